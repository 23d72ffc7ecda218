/*
 * Builds reports from model objects, lays them out in a view and checks clicks, page formats,
 * zoom, the progress indicator and the written PDF. The report tests pick a person and a family
 * with much to show, have a creator make the nodes and hand these to a view, whose picture is
 * saved. The creator has to outlive that view, which works on the creator's nodes and, in one
 * test, on its pages too. Building ends in a callback, so the helper runs the event loop until it
 * comes.
 */
#include "corewidgets/ReportView.h"

#include "core/configuration/ConfigurationController.h"
#include "core/database/SampleTree.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/reports/ReportConfigurations.h"
#include "core/reports/ReportCreator.h"
#include "core/reports/ReportWriters.h"
#include "core/store/CoreDataPackageController.h"

#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Writes each click down as the id and the entity name with a space between, so a test can compare
// the whole list of clicks at once.
struct RecordingDelegate : ReportViewDelegateProtocol
{
    QStringList clicked;
    int scrolls = 0;
    void reportViewDidScroll(ReportView *) override { ++scrolls; }
    void reportViewMouseDownOnNodeRepresentingObjectWithUniqueIDAndEntityName(
        ReportView *, const QString &uniqueID, const QString &entityName) override
    {
        clicked << uniqueID + QLatin1Char(' ') + entityName;
    }
};

// Gives the report much to lay out. The first person wins a tie, as only a higher count replaces
// the best so far, and the answer is null when there are no persons.
Person *personWithMostEvents(ManagedObjectContext *context)
{
    Person *best = nullptr;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *person = static_cast<Person *>(object);
        if (!best || person->events().size() > best->events().size())
            best = person;
    }
    return best;
}

Family *familyWithMostChildren(ManagedObjectContext *context)
{
    Family *best = nullptr;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Family"))) {
        auto *family = static_cast<Family *>(object);
        // Only couples count, so that the report has both partners to show. A couple without
        // children can still be chosen, and null means that there was no couple at all.
        if (family->man() && family->woman()
            && (!best || family->children().size() > best->children().size()))
            best = family;
    }
    return best;
}

// Builds one report through a creator, as a pane does, and answers the creator when done.
std::unique_ptr<ReportCreator> buildReport(ManagedObjectContext *context, const QString &builder,
                                           const QString &key, const QString &uniqueID,
                                           bool dark)
{
    auto creator = std::make_unique<ReportCreator>(context);
    // The creator asks for its configurations one class at a time. The object's id goes to
    // whichever of them has a property named key, so the helper need not know which class belongs
    // to which builder.
    creator->setConfigurationRequestCallback(
        [&](ReportCreator *, const QString &className, const QString &) {
            BaseConfiguration *c = ConfigurationController::createConfigurationOfClass(className);
            if (c && c->hasPropertyName(key))
                c->setValue(key, uniqueID);
            if (dark && className == ReportPageBackgroundRendererConfiguration::ClassName)
                c->setValue(ReportPageBackgroundRendererConfiguration::BackgroundColorKey,
                            QVariant::fromValue(QColor(0x26, 0x28, 0x2b)));
            if (c && className == ReportPageBackgroundRendererConfiguration::ClassName)
                c->setValue(ReportPageBackgroundRendererConfiguration::HeaderTextKey,
                            QStringLiteral("Arborlore"));
            if (dark && className == ReportNodesCompositorConfiguration::ClassName)
                c->setValue(ReportNodesCompositorConfiguration::AccentColorKey,
                            QVariant::fromValue(QColor(0x7f, 0xb6, 0xf0)));
            return c;
        });
    bool done = false;
    // Fires on failure too, and the error is not looked at here; callers therefore check the nodes
    // container as well as the creator. Both callbacks are in place before rebuild starts.
    creator->setDidRebuildCallback(
        [&](ReportCreator *, const Error &, bool, ReportNodesContainer *) { done = true; });
    creator->setReportBuilder(ReportBuilderRegistry::createReportBuilder(builder));
    creator->rebuild();
    // Runs the event loop for up to 10 seconds. When the time is up the answer is null and the
    // creator is destroyed.
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return nullptr;
    // The callback writes to done, a local of this function, so it is taken away before the
    // creator leaves.
    creator->setDidRebuildCallback({});
    return creator;
}

} // namespace

class TestReportView : public QObject
{
    Q_OBJECT
private slots:
    // Resources in a static library are not registered by themselves, so the sample tree has to be
    // named once before a test opens it.
    void initTestCase() { Q_INIT_RESOURCE(arborlore_sample_tree); }
    void clickOnNodeGivesObject();
    void pageFormatChangeLaysOutAgain();
    void zoomIsBoundedAndObservable();
    void sampleTreeReports();
    void largeTreeReports();
};

void TestReportView::clickOnNodeGivesObject()
{
    // The container is declared before the view, which is given its address, so it outlives the
    // view.
    ReportNodesContainer container;
    container.addNode(ReportNode::heading(QStringLiteral("Anne Roy"))
                          .representing(QStringLiteral("alr://db/Person/7"), QStringLiteral("Person")));
    container.addNode(ReportNode::paragraph(QStringLiteral("Nothing behind this one.")));
    ReportView view;
    RecordingDelegate delegate;
    view.setReportViewDelegate(&delegate);
    view.resize(800, 600);
    view.setReportNodesContainer(&container);
    QVERIFY(view.layout());
    const ReportPage page = *view.layout()->page(0);
    // The first round clicks the heading, which stands for a person, and the second the paragraph,
    // which stands for nothing.
    for (int i = 0; i < 2; ++i) {
        // Map the item's page point into the viewport through the view's own mapping.
        const QPointF target = page.items[i].rect.center();
        QPoint hit;
        // Scans the viewport, every second column of each row, until a point maps to within 2
        // units of the item's middle. A null hit means not found yet and ends both loops once it
        // is set.
        for (int y = 0; y < 600 && hit.isNull(); ++y)
            for (int x = 0; x < 800; x += 2) {
                int p;
                QPointF pt;
                if (view.pagePointForViewportPoint(QPoint(x, y), &p, &pt)
                    && (pt - target).manhattanLength() < 2) {
                    hit = QPoint(x, y);
                    break;
                }
            }
        QVERIFY(!hit.isNull());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, hit);
    }
    // Exactly one entry: the click on the paragraph must not have reached the delegate.
    QCOMPARE(delegate.clicked, QStringList{"alr://db/Person/7 Person"});
    // Called twice because tearing down a view that is already torn down must be harmless.
    view.teardown();
    view.teardown();
}

void TestReportView::pageFormatChangeLaysOutAgain()
{
    ReportNodesContainer container;
    // Each paragraph is nine letters, a space and then 290 letters without a break, so sixty of
    // them fill several pages and a change of page shape shows in the count.
    for (int i = 0; i < 60; ++i)
        container.addNode(ReportNode::paragraph(QString(300, QLatin1Char('a')).replace(9, 1, " ")));
    ReportView view;
    view.setReportNodesContainer(&container);
    const int before = view.layout()->pageCount();
    QPageLayout landscape(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                          QPageLayout::Millimeter);
    view.setPageFormat(ReportPageFormat::pageFormatForPrintInfo(landscape));
    // The format is read from the layout and not from the view, which shows that the pages
    // themselves were made anew.
    QVERIFY(view.layout()->pageFormat.pageSize.width() > view.layout()->pageFormat.pageSize.height());
    QVERIFY(view.layout()->pageCount() != before);
    // Taking the container away must take the layout with it, as its pages were made from those
    // nodes.
    view.setReportNodesContainer(nullptr);
    QVERIFY(!view.layout());
}

void TestReportView::zoomIsBoundedAndObservable()
{
    ReportView view;
    QSignalSpy spy(&view, &ReportView::zoomFactorChanged);
    view.setZoomFactor(2.0, true);
    view.setZoomFactor(2.0, true);
    view.setZoomFactor(50, false);
    // Two signals for three calls: the first 2.0 changes the zoom, the second changes nothing and
    // stays silent, and 50 is cut down to 6.0 and reported.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(view.zoomFactor(), 6.0);

    view.setProgressIndicatorIsVisible(true, true);
    QVERIFY(!view.progressIndicatorIsVisible()); // a quick build shows nothing
    QTRY_VERIFY(view.progressIndicatorIsVisible());
    // Hidden first, so that the next call starts afresh; with false as its second argument the
    // indicator is there at once, without the delay seen above.
    view.setProgressIndicatorIsVisible(false, false);
    view.setProgressIndicatorIsVisible(true, false);
    QVERIFY(view.progressIndicatorIsVisible());
    view.resize(600, 400);
    TestSupport::grabToPng(&view, QStringLiteral("report_view_building"));
}

void TestReportView::sampleTreeReports()
{
    // Declared before the package, so the folder is removed only after the package that lives in
    // it is gone.
    QTemporaryDir dir;
    const auto package = SampleTreeFixture::openShippedSamplePackage(dir.path());
    QVERIFY(package);
    ManagedObjectContext *context = package->managedObjectContext();
    Person *person = personWithMostEvents(context);
    Family *family = familyWithMostChildren(context);
    const ObjectList stories = context->allObjectsOfEntity(QStringLiteral("Story"));
    QVERIFY(person && family && !stories.empty());
    // One row per report: the builder's name, the configuration property that takes the object,
    // the object's id and the word used in file names.
    struct Case { const char *builder; const char *key; QString id; const char *name; };
    const QList<Case> cases = {
        {"PersonReportBuilder", "person", person->uniqueID(), "person"},
        {"PersonEventsReportBuilder", "person", person->uniqueID(), "personevents"},
        {"FamilyGroupReportBuilder", "family", family->uniqueID(), "familygroup"},
        {"StoryReportBuilder", "story", stories.front()->uniqueID(), "story"},
    };
    // The two tools may be missing on a machine. The PDF is still written then, but its text is
    // not checked.
    const bool havePoppler = !QStandardPaths::findExecutable("pdftotext").isEmpty()
                             && !QStandardPaths::findExecutable("pdftoppm").isEmpty();
    for (const Case &c : cases) {
        for (bool dark : {false, true}) {
            auto creator = buildReport(context, c.builder, c.key, c.id, dark);
            QVERIFY(creator && creator->reportNodesContainer());
            ReportView view;
            if (dark)
                view.reportViewConfiguration()->setValue(ReportViewConfiguration::BackgroundColorKey,
                                                         QColor(0x1e, 0x1e, 0x1e));
            view.resize(900, 1180);
            // The creator's pages are for the view's format, so the view takes them as they are.
            view.setReportNodesContainer(creator->reportNodesContainer(), creator->layout());
            // The same pointer, not merely equal pages: the view took the creator's layout and did
            // not lay out again.
            QCOMPARE(view.layout(), creator->layout());
            QVERIFY(view.layout()->pageCount() >= 1);
            TestSupport::grabToPng(&view, QStringLiteral("report_sample_%1_%2")
                                              .arg(c.name, dark ? "dark" : "light"));
            // One PDF per report is enough, and its file name does not tell light from dark, so a
            // second pass would overwrite the first.
            if (dark)
                continue;
            QByteArray pdf;
            ReportPDFWriter writer({ReportBaseWrapper(creator->reportNodesContainer())}, 0,
                                   ReportPageFormat());
            // The file is written right after this call, so the code relies on the callback having
            // filled pdf by the time startExport returns.
            writer.startExport([&](const Error &e, const QByteArray &data) {
                QVERIFY(e.isNull());
                pdf = data;
            });
            const QString pdfPath = TestSupport::outputDirectory()
                                    + QStringLiteral("/report_sample_%1.pdf").arg(c.name);
            QFile file(pdfPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(pdf);
            // Closed so that all bytes are on disk before another process reads the file.
            file.close();
            if (!havePoppler)
                continue;
            QProcess text;
            text.start("pdftotext", {pdfPath, "-"});
            QVERIFY(text.waitForFinished(20000));
            const QString extracted = QString::fromUtf8(text.readAllStandardOutput());
            const QString title = creator->reportNodesContainer()->title();
            // A long title may be broken over lines in the PDF. Simplifying both sides turns line
            // breaks and runs of spaces into single spaces; on failure the whole text is printed.
            QVERIFY2(extracted.simplified().contains(title.simplified()), qPrintable(extracted));
            // Ties the PDF to the screen: its footer must give the same number of pages as the
            // view's layout.
            QVERIFY(extracted.contains(QStringLiteral("Page 1 of %1").arg(view.layout()->pageCount())));
            // Draws page 1 at 60 dots per inch for looking at. Cutting off the four characters of
            // .pdf leaves the stem, to which the tool adds the page number and its own ending.
            QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdfPath,
                                           pdfPath.chopped(4)});
        }
    }
}

void TestReportView::largeTreeReports()
{
    // Here the context stands alone, without a package, since the generated tree is never saved.
    ManagedObjectContext context;
    SyntheticTreeOptions options;
    options.personCount = 10000;
    SyntheticTreeGenerator::generate(&context, options);
    Person *person = personWithMostEvents(&context);
    Family *family = familyWithMostChildren(&context);
    QVERIFY(person && family);
    for (auto [builder, key, id, name] :
         {std::tuple{"PersonReportBuilder", "person", person->uniqueID(), "person"},
          std::tuple{"FamilyGroupReportBuilder", "family", family->uniqueID(), "familygroup"}}) {
        auto creator = buildReport(&context, builder, key, id, false);
        QVERIFY(creator && creator->reportNodesContainer());
        ReportView view;
        view.resize(900, 1180);
        // No layout is passed, unlike with the sample tree, so the view has to lay out the pages
        // itself.
        view.setReportNodesContainer(creator->reportNodesContainer());
        TestSupport::grabToPng(&view, QStringLiteral("report_10000_%1").arg(name));
    }
}

ALR_TEST_MAIN(TestReportView)
#include "tst_reportview.moc"
