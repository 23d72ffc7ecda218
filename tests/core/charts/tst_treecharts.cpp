/*
 * Checks the statistics, distribution and timeline charts against a tree of five persons whose
 * figures can be worked out by hand. The figures tests compare bars computed from a snapshot of
 * the tree, without laying out a chart. The others run build, which takes a builder from the
 * registry through configuration, input gathering and container building, and then inspect the
 * objects in the container. The tree is set up once in initTestCase and shared, so a test that
 * needs other persons creates its own context.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorTextObject.h"
#include "core/charts/DistributionChartBuilder.h"
#include "core/charts/GridGeneratorChartCompositorObject.h"
#include "core/charts/StatisticsChartBuilder.h"
#include "core/charts/TimelineChartBuilder.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/FamilyEvent.h"
#include "core/model/PersonEvent.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Place.h"

#include "platform/L10n.h"

#include <cmath>

// The whole-tree charts: their figures on a small tree with known answers, and sound charts.
class TestTreeCharts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void figures_data();
    void figures();
    void birthCountryIsTheLastNamedPart_data();
    void birthCountryIsTheLastNamedPart();
    void datesCountByKind_data();
    void datesCountByKind();
    void emptyDatabaseGivesMessage_data();
    void emptyDatabaseGivesMessage();
    void unknownKindFallsBackToFirst();
    void kindListsHaveNamesAndSeparators();
    void timelineGridMapsYears();
    void timelineCapsEveryone();
    void textObjectsSurviveStoring();

private:
    // Shared by the tests that build charts from the five persons. They read it without changing
    // it, which keeps the tests independent of their order.
    ManagedObjectContext m_context;
    // Gathered once at the end of initTestCase and read by figures. The expected values there
    // count on exactly these five persons, so adding one changes several rows.
    TreeChartSnapshot m_snapshot;
};

namespace {
// A null birth or death leaves the event out altogether, which is not the same as an event with an
// empty date. Dates are given as GEDCOM text.
Person *addPerson(ManagedObjectContext &c, const char *first, const char *last, int gender,
                  const char *birth, const char *death)
{
    Person *p = c.createNewPerson();
    p->setFirstName(QString::fromLatin1(first));
    p->setLastName(QString::fromLatin1(last));
    p->setGender(gender);
    if (birth)
        p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(QString::fromLatin1(birth));
    if (death)
        p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))->setDate(QString::fromLatin1(death));
    return p;
}

// Keeps the configuration together with the chart built from it, since the builder is handed a
// plain pointer to it. Members are destroyed in reverse order, so the container goes first.
struct Built
{
    std::unique_ptr<BaseConfiguration> configuration;
    std::unique_ptr<ChartCompositorObjectsContainer> container;
};

// Takes the path from a builder's class name to a finished chart. The container stays null when no
// input can be gathered, so callers verify it before using it.
Built build(const QString &className, ManagedObjectContext *context, const QVariantMap &values)
{
    Built result;
    auto builder = ChartBuilderRegistry::createBuilderOfClass(className);
    result.configuration.reset(ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    // The values are set before the builder sees the configuration and before the input is
    // gathered.
    for (auto it = values.begin(); it != values.end(); ++it)
        result.configuration->setValue(it.key(), it.value());
    builder->setConfiguration(result.configuration.get());
    Error error;
    auto input = builder->gatherBuildInput(context, &error);
    if (!input)
        return result;
    // Never set to true, so the build runs to its end.
    std::atomic_bool cancelled{false};
    result.container = builder->buildContainer(*input, cancelled);
    return result;
}

// Walks the object tree with an explicit stack and collects the text of its text objects. Children
// come out last to first, but the order is the same for equal trees, so two results can be
// compared as lists.
QStringList texts(const ChartCompositorObjectsContainer &c)
{
    QStringList out;
    std::vector<const BaseChartCompositorObject *> stack{c.rootNode()};
    while (!stack.empty()) {
        const BaseChartCompositorObject *o = stack.back();
        stack.pop_back();
        // The kind decides whether the cast is valid, so it has to be tested first.
        if (o->kind() == BaseChartCompositorObject::TextKind)
            out << static_cast<const ChartCompositorTextObject *>(o)->text();
        for (const auto &s : o->subObjects())
            stack.push_back(s.get());
    }
    return out;
}

// Checks the frame of an object and then those of its descendants, so that a division by zero in a
// layout shows up as an infinite or undefined number. A failing QVERIFY returns from this call
// alone; the failure is recorded and the caller goes on.
void verifyFinite(const BaseChartCompositorObject *o)
{
    const QRectF f = o->frame();
    QVERIFY(std::isfinite(f.x()) && std::isfinite(f.y()) && std::isfinite(f.width()) && std::isfinite(f.height()));
    for (const auto &s : o->subObjects())
        verifyFinite(s.get());
}
} // namespace

void TestTreeCharts::initTestCase()
{
    registerChartConfigurationClasses();
    // Added before the persons, whose events are created by the identifiers of these types.
    ConclusionType::addOrUpdateStandardConclusionTypes(&m_context, false, QString());
    // Ann and Bob married in 1928 at 28 and 23; Cid is born about 1931, Dee between 1930 and
    // 1935 (no single year), Eve has no dates.
    Person *ann = addPerson(m_context, "Ann", "Marsh", 1, "1 JAN 1900", "1 JAN 1970");
    Person *bob = addPerson(m_context, "Bob", "Reed", 0, "15 MAR 1905", "1 JAN 1965");
    Person *cid = addPerson(m_context, "Cid", "Marsh", 0, "ABT 1931", nullptr);
    Person *dee = addPerson(m_context, "Dee", "Marsh", 1, "BET 1930 AND 1935", nullptr);
    // Eve counts in the totals but has no dates, no family and a gender value of her own, so she
    // tests the remainder in the gender and share figures.
    addPerson(m_context, "Eve", "Lane", 2, nullptr, nullptr);
    // The man comes first. The marriage is the only family event, and it dates the family to the
    // 1920s.
    Family *f = m_context.createNewFamilyWithMan(bob, ann);
    f->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"))->setDate(QStringLiteral("1 JUN 1928"));
    f->addChildToFamily(cid);
    f->addChildToFamily(dee);
    m_context.processPendingChanges();
    // Taken after the pending changes are processed, when the persons, events and children are
    // complete.
    m_snapshot = TreeChartSnapshot::gather(&m_context, true);
}

// An empty label list means that labels are not compared for that row. A list that is not empty
// needs an entry for each value, because figures reads both with the same index.
void TestTreeCharts::figures_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<double>>("values");
    const QString s = StatisticsChartBuilder::ClassName, d = DistributionChartBuilder::ClassName;
    // Ann and Bob fall into the 1900s and Cid into the 1930s, while Dee's range is not counted.
    // The empty decades in between still get a bar of 0.
    QTest::newRow("persons per decade") << s << "personsPerDecade"
                                        << QStringList{"1900s", "1910s", "1920s", "1930s"}
                                        << QList<double>{2, 0, 0, 1};
    // Ages are completed years: Ann reached 70, and Bob, who died before his birthday in March,
    // 59. The mean is 64.5, where subtracting bare years would give 65.
    QTest::newRow("mean age at death") << s << "lifeExpectancy" << QStringList{"1900s"} << QList<double>{64.5};
    // The mean of 28 and 23. Both were born in the 1900s, so there is one bar for the decade of
    // birth.
    QTest::newRow("mean age at first marriage") << s << "ageAtFirstMarriage" << QStringList{"1900s"}
                                                << QList<double>{25.5};
    QTest::newRow("children per family") << s << "childrenPerFamily" << QStringList{"1920s"} << QList<double>{2};
    // With five persons one person is worth 20 percent, so 60 stands for three of them and 40 for
    // two.
    QTest::newRow("shares") << s << "knownData" << QStringList{} << QList<double>{60, 40, 0, 40, 0};
    // Marsh is shared by Ann, Cid and Dee. Lane and Reed have one person each, and the tie is
    // settled by name.
    QTest::newRow("last names") << d << "lastName" << QStringList{"Marsh", "Lane", "Reed"}
                                << QList<double>{3, 1, 1};
    QTest::newRow("gender") << d << "gender" << QStringList{} << QList<double>{2, 2, 1};
    // The position of a bar is the number of children, so the one family with two children is
    // counted in the third bar.
    QTest::newRow("children") << d << "numberOfChildren" << QStringList{} << QList<double>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    // None of the five has a place of birth, so no bars are expected, not a bar of 0.
    QTest::newRow("no places") << d << "birthCountry" << QStringList{} << QList<double>{};
}

void TestTreeCharts::figures()
{
    QFETCH(QString, builder);
    QFETCH(QString, kind);
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, values);
    const QList<TreeChartBar> bars = builder == StatisticsChartBuilder::ClassName
                                         ? StatisticsChartBuilder::barsForSnapshot(kind, m_snapshot, nullptr)
                                         : DistributionChartBuilder::barsForSnapshot(kind, m_snapshot);
    // Compared before the loop, which would otherwise read past the end of the expected values.
    QCOMPARE(bars.size(), values.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
        if (!labels.isEmpty())
            QCOMPARE(bars[i].label, labels[i]);
        // Means and percentages are fractions, so they are compared with a tolerance. The label is
        // printed on failure to tell which bar is wrong.
        QVERIFY2(std::abs(bars[i].value - values[i]) < 1e-9, qPrintable(bars[i].label));
    }
}

void TestTreeCharts::birthCountryIsTheLastNamedPart_data()
{
    QTest::addColumn<QStringList>("birthPlaces");
    QTest::addColumn<QStringList>("countries"); // by count, then name
    // One birth in each country, so the order between them comes from the names.
    QTest::newRow("last part") << QStringList{"Leeds, Yorkshire, England", "Paris, France"}
                               << QStringList{"England", "France"};
    // Trailing commas leave empty parts that are passed over. Both places give England, which
    // makes one bar and not two.
    QTest::newRow("empty last part") << QStringList{"Leeds, Yorkshire, England, ", "York, England,,"}
                                     << QStringList{"England"};
    QTest::newRow("empty middle part") << QStringList{"Lyon, , France"} << QStringList{"France"};
    // A single named part does not count as a country, even when empty parts surround it: " ,
    // London" has London as its last part but nothing named before it.
    QTest::newRow("a place without a country") << QStringList{"London", " , London", ", , "}
                                               << QStringList{};
}

// The distribution of countries of birth names the last part of a place that is not empty,
// and leaves out places that name no country.
void TestTreeCharts::birthCountryIsTheLastNamedPart()
{
    QFETCH(QStringList, birthPlaces);
    QFETCH(QStringList, countries);
    // A context of its own, because the births added here would change the figures of the shared
    // tree.
    ManagedObjectContext context;
    ConclusionType::addOrUpdateStandardConclusionTypes(&context, false, QString());
    for (const QString &name : birthPlaces) {
        Person *p = addPerson(context, "Ann", "Marsh", 1, "1900", nullptr);
        auto *place = static_cast<Place *>(context.createNewPlace());
        place->setPlaceName(name);
        // The birth event exists because addPerson was given a birth date.
        p->birthEvent()->setAssignedPlace(place);
    }
    context.processPendingChanges();
    const TreeChartSnapshot snapshot = TreeChartSnapshot::gather(&context, TreeChartSnapshot::BirthCountries);
    QStringList labels;
    for (const TreeChartBar &bar : DistributionChartBuilder::barsForSnapshot(QStringLiteral("birthCountry"), snapshot))
        labels << bar.label;
    QCOMPARE(labels, countries);
}

// Exact and estimated dates count towards a year. Dates that are open to one side, ranges, phrases
// and empty texts do not, since they name no single year.
void TestTreeCharts::datesCountByKind_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<bool>("estimated");
    QTest::addColumn<int>("year");
    QTest::newRow("exact") << "3 FEB 1850" << true << false << 1850;
    QTest::newRow("year only") << "1850" << true << false << 1850;
    QTest::newRow("about") << "ABT 1850" << true << true << 1850;
    QTest::newRow("estimated") << "EST 1850" << true << true << 1850;
    QTest::newRow("before") << "BEF 1850" << false << false << 1849;
    QTest::newRow("after") << "AFT 1850" << false << false << 1850;
    QTest::newRow("range") << "BET 1850 AND 1860" << false << false << 1850;
    QTest::newRow("phrase") << "(sometime)" << false << false << 0;
    QTest::newRow("empty") << "" << false << false << 0;
}

void TestTreeCharts::datesCountByKind()
{
    QFETCH(QString, date);
    QFETCH(bool, counted);
    QFETCH(bool, estimated);
    QFETCH(int, year);
    const TreeChartDate d = TreeChartDate::fromGedcomText(date);
    QCOMPARE(d.counted, counted);
    QCOMPARE(d.estimated, estimated);
    // The year is compared for counted dates alone. In the other rows the year column takes no
    // part in the test.
    if (counted)
        QCOMPARE(d.year, year);
}

// The rows come from the builders' own lists, so a kind added there is covered without a change
// here. The "---" entries are separators between groups of kinds and cannot be built.
void TestTreeCharts::emptyDatabaseGivesMessage_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kind");
    for (const QString &k : DistributionChartBuilder::allDistributionTypeIdentifiers())
        if (k != QLatin1String("---"))
            QTest::newRow(qPrintable(k)) << DistributionChartBuilder::ClassName
                                         << DistributionChartBuilderConfiguration::DistributionTypeIdentifierKey << k;
    for (const QString &k : StatisticsChartBuilder::allStatisticsTypeIdentifiers())
        if (k != QLatin1String("---"))
            QTest::newRow(qPrintable(k)) << StatisticsChartBuilder::ClassName
                                         << StatisticsChartBuilderConfiguration::StatisticTypeIdentifierKey << k;
    // The timeline has no kinds, so its row passes a person selection through the same key and
    // value columns.
    QTest::newRow("timeline") << TimelineChartBuilder::ClassName
                              << TimelineChartBuilderConfiguration::PersonSelectionKey << "1";
}

void TestTreeCharts::emptyDatabaseGivesMessage()
{
    QFETCH(QString, builder);
    QFETCH(QString, key);
    QFETCH(QString, kind);
    ManagedObjectContext empty;
    Built b = build(builder, &empty, {{key, kind}});
    // An empty database is no failure: input is still gathered and a container built, with a
    // message in place of the figures.
    QVERIFY(b.container);
    // With no persons, sums and maxima are zero, which is where a scale computed by division could
    // become infinite.
    verifyFinite(b.container->rootNode());
    const QStringList shown = texts(*b.container);
    const QString message = builder == TimelineChartBuilder::ClassName
                                ? L10n::core(QStringLiteral("_TimelineChart_NoPersons"), QStringLiteral("CoreCharts"))
                                : L10n::core(QStringLiteral("_DistributionChart_NoData"), QStringLiteral("CoreCharts"));
    QVERIFY2(shown.contains(message), qPrintable(shown.join(QLatin1Char('|'))));
}

// A stored configuration can hold an identifier that is not in the list. The title shows which
// kind was really built, and it has to be that of the first one.
void TestTreeCharts::unknownKindFallsBackToFirst()
{
    Built b = build(StatisticsChartBuilder::ClassName, &m_context,
                    {{StatisticsChartBuilderConfiguration::StatisticTypeIdentifierKey, "noLongerAKind"}});
    QVERIFY(b.container);
    QCOMPARE(b.container->title(), StatisticsChartBuilder::localizedNameOfStatisticsTypeIdentifier(
                                       StatisticsChartBuilder::allStatisticsTypeIdentifiers().first()));
    // A separator is in the list but is not a kind, so it has to fall back in the same way as an
    // unknown identifier.
    Built d = build(DistributionChartBuilder::ClassName, &m_context,
                    {{DistributionChartBuilderConfiguration::DistributionTypeIdentifierKey, "---"}});
    QVERIFY(d.container);
    QCOMPARE(d.container->title(), DistributionChartBuilder::localizedNameOfDistributionTypeIdentifier(
                                       DistributionChartBuilder::allDistributionTypeIdentifiers().first()));
}

void TestTreeCharts::kindListsHaveNamesAndSeparators()
{
    QStringList all = DistributionChartBuilder::allDistributionTypeIdentifiers();
    all << StatisticsChartBuilder::allStatisticsTypeIdentifiers();
    // Looked up in the joined lists, so a separator in either of them is enough.
    QVERIFY(all.contains(QStringLiteral("---")));
    for (const QString &k : DistributionChartBuilder::allDistributionTypeIdentifiers())
        if (k != QLatin1String("---")) {
            // A name or description that starts with an underscore is a translation key for which
            // no text was found.
            QVERIFY2(!DistributionChartBuilder::localizedNameOfDistributionTypeIdentifier(k).startsWith(QLatin1Char('_')), qPrintable(k));
            QVERIFY2(!DistributionChartBuilder::localizedDescriptionOfDistributionTypeIdentifier(k).startsWith(QLatin1Char('_')), qPrintable(k));
        }
    for (const QString &k : StatisticsChartBuilder::allStatisticsTypeIdentifiers())
        if (k != QLatin1String("---")) {
            QVERIFY2(!StatisticsChartBuilder::localizedNameOfStatisticsTypeIdentifier(k).startsWith(QLatin1Char('_')), qPrintable(k));
            QVERIFY2(!StatisticsChartBuilder::localizedDescriptionOfStatisticsTypeIdentifier(k).startsWith(QLatin1Char('_')), qPrintable(k));
        }
}

void TestTreeCharts::timelineGridMapsYears()
{
    Built b = build(TimelineChartBuilder::ClassName, &m_context,
                    {{TimelineChartBuilderConfiguration::PersonSelectionKey, TimelineChartBuilder::Everyone},
                     {TimelineChartBuilderConfiguration::AlignmentKey, TimelineChartBuilder::AlignOnCalendar}});
    QVERIFY(b.container);
    verifyFinite(b.container->rootNode());
    // The pointer is null both when no object has this identifier and when it has another type, so
    // the check below covers the two cases.
    auto *grid = dynamic_cast<GridGeneratorChartCompositorObject *>(
        b.container->rootNode()->findSubObjectWithIdentifier(QStringLiteral("grid")));
    QVERIFY(grid);
    QVERIFY(grid->dateHintsRepresentLeftToRight());
    // Ann (1900) to Cid (about 1931, drawn some decades on): the grid spans whole steps.
    QVERIFY(grid->fromDateHint() <= 1900 && grid->toDateHint() > 1970);
    QCOMPARE(grid->dateAtX(grid->innerRect().left()), grid->fromDateHint());
    // One unit left of the inner rectangle there is no date. The answer is not a number instead of
    // a year extrapolated past the grid.
    QVERIFY(std::isnan(grid->dateAtX(grid->innerRect().left() - 1)));
    // The opposite direction at the opposite edge: the last year has to land on the right side of
    // the inner rectangle.
    QCOMPARE(grid->xForDate(grid->toDateHint()), grid->innerRect().right());
    // Dee (a range), Eve (no dates) are not drawn; Ann, Bob and Cid are.
    QCOMPARE(b.container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable().size(), 3);
}

// Uses the larger sample tree to check that selecting everyone is held to MaximumPersons for three
// alignment settings, and that at least one person is left in the chart.
void TestTreeCharts::timelineCapsEveryone()
{
    ManagedObjectContext context;
    if (!SampleTreeFixture::importSampleTree(&context))
        QSKIP("sample tree missing");
    for (int alignment : {0, 1, 2}) {
        Built b = build(TimelineChartBuilder::ClassName, &context,
                        {{TimelineChartBuilderConfiguration::PersonSelectionKey, TimelineChartBuilder::Everyone},
                         {TimelineChartBuilderConfiguration::AlignmentKey, alignment}});
        QVERIFY(b.container);
        verifyFinite(b.container->rootNode());
        const auto boxes = b.container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
        QVERIFY(!boxes.isEmpty());
        QVERIFY(boxes.size() <= TimelineChartBuilder::MaximumPersons);
    }
}

// Writes a chart to bytes and reads it back. The text lists are compared in order, so a lost text,
// a changed one or a different order of the objects would fail.
void TestTreeCharts::textObjectsSurviveStoring()
{
    Built b = build(StatisticsChartBuilder::ClassName, &m_context,
                    {{StatisticsChartBuilderConfiguration::StatisticTypeIdentifierKey, "knownData"}});
    // Verified before serialize is called through the pointer, which is null when no input was
    // gathered.
    QVERIFY(b.container);
    Error error;
    auto read = ChartCompositorObjectsContainer::deserializeFromData(b.container->serialize(), &error);
    QVERIFY(read);
    QCOMPARE(texts(*read), texts(*b.container));
}

ALR_TEST_MAIN(TestTreeCharts)
#include "tst_treecharts.moc"
