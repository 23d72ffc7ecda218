/*
 * Builds the map report for persons of the sample tree and checks its nodes, the colours in its
 * picture and the PDF written from it. The tests share one context, filled once before the first
 * of them, and get their report through buildFor. The person without places is added to that
 * shared context and stays there for the tests that follow.
 */
#include "core/configuration/ConfigurationController.h"
#include "core/maps/MapRenderer.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/MapReportBuilder.h"
#include "core/reports/ReportNodesContainer.h"
#include "core/reports/ReportWriters.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// Both names must match exactly. The first match in the context's order wins, and nullptr means
// that there is none.
Person *personNamed(ManagedObjectContext &context, const QString &first, const QString &last)
{
    for (BaseObject *object : context.allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *person = static_cast<Person *>(object);
        if (person->firstName() == first && person->lastName() == last)
            return person;
    }
    return nullptr;
}

// The person must not be null, since its unique ID is read unchecked. Builder and configuration
// end with this call, so callers work with the result after both are gone.
ReportBuildResult buildFor(ManagedObjectContext &context, Person *person)
{
    ReportBuilderRegistry::registerConfigurationClasses();
    std::unique_ptr<BaseReportBuilder> builder = ReportBuilderRegistry::createReportBuilder(MapReportBuilder::ClassName);
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    configuration->setValue(BasePersonBasedReportBuilderConfiguration::PersonKey, person->uniqueID());
    // The builder gets a plain pointer while the local variable keeps ownership, so the
    // configuration has to live until buildReport has returned.
    builder->setConfiguration(configuration.get());
    return builder->buildReport(&context);
}

} // namespace

class tst_MapReport : public QObject
{
    Q_OBJECT
private slots:
    // If the import fails here, Qt Test runs none of the test functions, so they can rely on a
    // filled context.
    void initTestCase() { QVERIFY(SampleTreeFixture::importSampleTree(&m_context)); }
    void mapAndPlacesOfAPerson();
    void personWithoutPlacesSaysSo();
    void pdfPage();

private:
    ManagedObjectContext m_context;
};

void tst_MapReport::mapAndPlacesOfAPerson()
{
    Person *edmund = personNamed(m_context, QStringLiteral("Edmund"), QStringLiteral("Ashgrove"));
    QVERIFY(edmund);
    const ReportBuildResult result = buildFor(m_context, edmund);
    QVERIFY(result.error.isNull());
    QVERIFY(result.container);
    const ReportNode *picture = nullptr, *table = nullptr;
    // Only the first picture and the first table are kept; later ones are passed over.
    for (const ReportNode &node : result.container->nodes()) {
        if (node.kind == ReportNode::Image && !picture)
            picture = &node;
        if (node.kind == ReportNode::Table && !table)
            table = &node;
    }
    QVERIFY(picture && !picture->image.isNull());
    QCOMPARE(picture->image.size(), QSize(MapReportBuilder::MapWidth, MapReportBuilder::MapHeight));
    QVERIFY(table);
    // Bristol (birth) and Truro at least; numbered as on the map.
    const QList<QStringList> rows = table->rows;
    // Row 0 holds the column headers, so three rows mean two places. The check also guards the
    // access to row 1 below.
    QVERIFY(rows.size() >= 3);
    QCOMPARE(rows.at(1).first(), QStringLiteral("1"));
    QVERIFY(rows.at(1).at(1).startsWith(QStringLiteral("Bristol")));
    // The map shows both land and water.
    bool land = false, water = false;
    const MapStyle style = MapStyle::light();
    // Samples every 25th pixel in both directions. A sample counts only when it equals the style's
    // colour exactly, so blended pixels along a coast count as neither land nor water.
    for (int y = 0; y < picture->image.height(); y += 25)
        for (int x = 0; x < picture->image.width(); x += 25) {
            const QColor colour = picture->image.pixelColor(x, y);
            land = land || colour == style.land;
            water = water || colour == style.water;
        }
    QVERIFY(land && water);
}

void tst_MapReport::personWithoutPlacesSaysSo()
{
    Person *lonely = m_context.createNewPerson();
    lonely->setFirstName(QStringLiteral("Nobody"));
    m_context.processPendingChanges();
    const ReportBuildResult result = buildFor(m_context, lonely);
    QVERIFY(result.container);
    bool said = false;
    // One word in any node is enough, so the message may be reworded or moved as long as
    // "coordinates" stays in it.
    for (const ReportNode &node : result.container->nodes())
        said = said || node.plainText().contains(QStringLiteral("coordinates"));
    QVERIFY(said);
}

void tst_MapReport::pdfPage()
{
    Person *edmund = personNamed(m_context, QStringLiteral("Edmund"), QStringLiteral("Ashgrove"));
    const ReportBuildResult result = buildFor(m_context, edmund);
    QByteArray pdf;
    // The writer is given the bare container pointer, so result must stay alive until the export
    // is done.
    ReportPDFWriter writer({ReportBaseWrapper(result.container.get())}, 0, ReportPageFormat());
    writer.startExport([&](const Error &error, const QByteArray &data) {
        // A failure here leaves only the lambda, not the test. The array then stays empty and the
        // check for the PDF header below ends the test.
        QVERIFY(error.isNull());
        pdf = data;
    });
    QVERIFY(pdf.startsWith("%PDF"));
    const QString path = TestSupport::outputDirectory() + QStringLiteral("/mapreport.pdf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    // Closing writes out buffered bytes, so that the external program finds the complete file.
    file.close();
    // A picture of the first page for a person to look at, where poppler is installed.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), path,
                           TestSupport::outputDirectory() + QStringLiteral("/mapreport-page")});
}

ALR_TEST_MAIN(tst_MapReport)
#include "tst_mapreport.moc"
