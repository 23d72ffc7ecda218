/*
 * Builds the list reports from one small tree with known dates and checks their rows, grouping,
 * scopes, wording and CSV output. The free function build makes a builder and its options, runs it
 * once and returns the result; column, headings and shownLines then pick out what a test compares.
 * Rows in the items serve for CSV, while the container holds the page laid out from them, and
 * several tests check that the two agree. Reports that depend on the day take it from ReportClock,
 * which is reset after each test. The last test builds a large generated list in stages, part of
 * it on a second thread.
 */
#include "core/reports/BaseListReportBuilder.h"
#include "core/reports/PersonAnalysisAnalyzer.h"
#include "core/reports/LocalizationManager.h"
#include "core/reports/ReportClock.h"
#include "core/reports/ReportWriters.h"
#include "core/dates/DateParser.h"
#include "platform/UserDefaults.h"

#include "core/configuration/ConfigurationController.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/Label.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/Coordinate.h"
#include "core/model/Scope.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/query/QueryObjectsControllerCompoundFilter.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "core/query/QueryObjectsControllerLeafFilter.h"

#include "support/TestSupport.h"

#include <QFile>
#include <future>
#include <QTest>

namespace {

// A small tree with accented names and known dates:
//   Émile Durand (12 MAR 1900 Paris – 1980) ∞ 5 MAY 1925 Anne Roy (1905)
//     Paul Durand (3 JUN 1930), Zoë Durand (ABT 1932, no place)
//   Ólafur Björnsson (no events), Ida Adler (15 JAN 1950 – 10 JAN 1940: death before birth)
struct ListTree
{
    // The pointers below are borrowed from this context; nothing in the fixture deletes them, so
    // they are to be used no longer than the tree lives.
    ManagedObjectContext context;
    Person *emile, *anne, *paul, *zoe, *olafur, *ida;
    Family *family;
    BaseObject *paris;
    ListTree()
    {
        // Events, facts and to-do states are all looked up by the identifiers of standard types,
        // so these come first.
        ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
        // Names contain accented letters and are decoded as UTF-8; type identifiers and dates
        // further down are plain ASCII, for which Latin-1 is enough.
        auto person = [this](const char *first, const char *last, int gender) {
            Person *p = context.createNewPerson();
            p->setFirstName(QString::fromUtf8(first));
            p->setLastName(QString::fromUtf8(last));
            p->setGender(gender);
            return p;
        };
        // Returns the event so that a place can be added in the same statement, as for Émile's
        // birth.
        auto event = [](Person *p, const char *type, const char *date) {
            PersonEvent *e = p->addNewEventWithConclusionTypeIdentifier(QString::fromLatin1(type));
            e->setDate(QString::fromLatin1(date));
            return e;
        };
        paris = context.createNewPlace();
        static_cast<Place *>(paris)->setPlaceName(QStringLiteral("Paris"));
        // A latitude is set and no longitude; the places list needs no more than this one place
        // with a coordinate.
        static_cast<Place *>(paris)->createCoordinate()->setLatitude(48.85);
        emile = person("Émile", "Durand", Person::Male);
        event(emile, "_PersonEvent_Birth", "12 MAR 1900")->setAssignedPlace(paris);
        event(emile, "_PersonEvent_Death", "1980");
        anne = person("Anne", "Roy", Person::Female);
        event(anne, "_PersonEvent_Birth", "1905");
        paul = person("Paul", "Durand", Person::Male);
        event(paul, "_PersonEvent_Birth", "3 JUN 1930");
        zoe = person("Zoë", "Durand", Person::Female);
        event(zoe, "_PersonEvent_Birth", "ABT 1932");
        olafur = person("Ólafur", "Björnsson", Person::Male);
        ida = person("Ida", "Adler", Person::Female);
        event(ida, "_PersonEvent_Birth", "15 JAN 1950");
        event(ida, "_PersonEvent_Death", "10 JAN 1940");
        family = context.createNewFamilyWithMan(emile, anne);
        family->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"))
            ->setDate(QStringLiteral("5 MAY 1925"));
        family->addChildToFamily(paul);
        family->addChildToFamily(zoe);
        // Paul's fact is added before his father's, so the facts list, which is expected to show
        // Émile's first, can't simply follow the order of creation.
        paul->addNewFactWithConclusionTypeIdentifier(QStringLiteral("_PersonFact_Occupation"),
                                                     QStringLiteral("Baker"));
        emile->addNewFactWithConclusionTypeIdentifier(QStringLiteral("_PersonFact_Occupation"),
                                                      QStringLiteral("Miller"));
        BaseObject *source = context.createNewSourceAndAssignDefaultTemplate(false);
        source->setValue(QStringLiteral("title"), QStringLiteral("Parish book"));
        // A citation is an object between a source and the person it supports, and both ends have
        // to be set. Two citations of one source give the count "2" in the sources list and make
        // Émile and Paul the two persons with sources.
        for (BaseObject *owner : {static_cast<BaseObject *>(emile), static_cast<BaseObject *>(paul)}) {
            BaseObject *citation = context.insertNewObject(QStringLiteral("SourceRelation"));
            citation->setToOne(QStringLiteral("source"), source);
            citation->setToOne(QStringLiteral("sourceContainer"), owner);
        }
        auto toDo = [this](const char *title, const char *status, QDate due) {
            BaseObject *t = context.createNewToDo();
            t->setValue(QStringLiteral("title"), QString::fromLatin1(title));
            t->setValue(QStringLiteral("dueDate"), due);
            // The status is found by comparing identifiers. If none matched, the to-do would keep
            // whatever state it was created with.
            for (BaseObject *type : context.allObjectsOfEntity(QStringLiteral("ConclusionToDoStatusType")))
                if (type->value(QStringLiteral("identifier")).toString() == QLatin1String(status))
                    t->setToOne(QStringLiteral("statusConclusionType"), type);
        };
        // One to-do for each state that matters: open, done and in progress. The last has a null
        // due date, which has to sort after the dated ones.
        toDo("Find the will", "_ToDoStatus_Open", QDate(2026, 6, 1));
        toDo("Ask aunt", "_ToDoStatus_Done", QDate(2026, 1, 1));
        toDo("Order copies", "_ToDoStatus_InProgress", QDate());
        BaseObject *label = context.insertNewObject(QStringLiteral("Label"));
        label->setValue(QStringLiteral("name"), QStringLiteral("Check"));
        // One label on a person and on a family, because the labels list has to name both kinds of
        // owner.
        emile->assignLabel(label);
        family->assignLabel(label);
        context.processPendingChanges();
    }
};

ReportBuildResult build(ManagedObjectContext *context, const QString &builderName,
                        const QVariantMap &options = {}, bool asList = false,
                        bool firstRowsFirst = false)
{
    // An unknown name gives an empty result, which callers notice by its missing container. The
    // builder and its configuration end with this call, so the result must be usable without them;
    // the test that reads a list in stages makes its own builder for that reason.
    auto builder = ReportBuilderRegistry::createReportBuilder(builderName);
    if (!builder)
        return {};
    builder->setMayAnswerFirstRowsFirst(firstRowsFirst);
    // Showing entries as a list exists for list builders alone; for another builder the flag is
    // ignored.
    if (auto *list = dynamic_cast<BaseListReportBuilder *>(builder.get()))
        list->setShowsEntriesAsList(asList);
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    for (auto it = options.begin(); it != options.end(); ++it)
        configuration->setValue(it.key(), it.value());
    builder->setConfiguration(configuration.get());
    return builder->buildReport(context);
}

QStringList column(const ReportBuildResult &result, int index)
{
    // Missing items and an empty list both give no values, so a test that expects nothing should
    // check the container as well. A row that is too short gives an empty string, not an error.
    QStringList values;
    if (result.items)
        for (const QStringList &row : result.items->rows)
            values.append(row.value(index));
    return values;
}

// What a reader sees of a report, in order: headings, paragraphs, and each table row below its
// table's header.
QStringList shownLines(const ReportNodesContainer &container)
{
    // Table rows become their cells joined by "|", other nodes their text after the number of
    // their kind, so a heading and a paragraph with the same words differ.
    QStringList lines;
    for (const ReportNode &node : container.nodes()) {
        if (node.kind == ReportNode::Table) {
            // Header rows are skipped, as the partial and the complete report may split their rows
            // into tables differently without the reader's rows changing.
            for (qsizetype r = node.headerRowCount; r < node.rows.size(); ++r)
                lines.append(node.rows[r].join(u'|'));
        } else {
            lines.append(QString::number(node.kind) + u':' + node.plainText());
        }
    }
    return lines;
}

QStringList headings(const ReportNodesContainer &container, int level)
{
    // Group titles are at level 2, which is the level the callers ask for.
    QStringList out;
    for (const ReportNode &node : container.nodes())
        if (node.kind == ReportNode::Heading && node.level == level)
            out.append(node.plainText());
    return out;
}

// A minimal RFC 4180 reader: fields, quotes doubled, line breaks inside quotes.
QList<QStringList> readCsv(const QString &text)
{
    // A row is stored when its line break is met. Text after the last line break is dropped, so a
    // row that the writer did not finish would show up as a missing row.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Two quotes inside a quoted field stand for one: "O""Brien" is read as O"Brien. The
            // index moves past the second quote, which would otherwise be taken for the end of the
            // field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Commas and line breaks inside quotes end up here and belong to the field,
                // because the quoted state is tested before any separator.
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.append(field);
            field.clear();
        } else if (c == '\r') {
        } else if (c == '\n') {
            // Line feeds outside quotes end the row, and the carriage return before them is
            // ignored, so both kinds of line end are read.
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

QByteArray csvOf(const ReportBuildResult &result)
{
    QByteArray data;
    ReportCSVWriter writer(result.items, nullptr, nullptr);
    // The callback stores the bytes in a local variable that is returned right after, so this
    // relies on the export calling back before startExport returns. The error is not passed on; a
    // failed export shows in the compared text.
    writer.startExport([&](const Error &, const QByteArray &d) { data = d; });
    return data;
}

} // namespace

class TestListReports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Puts the clock back after each test and data row, as many of the tests fix a day for ages or
    // anniversaries.
    void cleanup() { ReportClock::setToday({}); }
    void listRows_data();
    void listRows();
    void groupingMakesOneTablePerGroup();
    void scopeAndPeriodLimitTheList();
    void everyListAnswersForCsvAndText();
    void everyListShowsItsEntriesAsAList();
    void personAnalysisModes_data();
    void personAnalysisModes();
    void personAnalysisModeListHasSeparators();
    void anniversariesInComingWeeksInOrder();
    void changesListRespectsItsPeriod();
    void csvGoldenFiles_data();
    void csvGoldenFiles();
    void csvRoundTripOfAwkwardNames();
    void emptyTreeGivesShortReports();
    void longListAnswersItsFirstRowsFirst_data();
    void longListAnswersItsFirstRowsFirst();
};

void TestListReports::initTestCase()
{
    // Builders name their configuration classes as strings, so these have to be registered before
    // the first one is created. The class for the CSV writer has a registration of its own.
    ReportBuilderRegistry::registerConfigurationClasses();
    ReportCSVWriterConfiguration::registerConfigurationClass();
}

void TestListReports::listRows_data()
{
    // A row names the builder, its options, the column to read and the values expected in it, from
    // top to bottom.
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    // Names in collation order: accents sort with their letters.
    QTest::newRow("persons by name")
        << "PersonListReportBuilder" << QVariantMap() << 0
        << QStringList{"Adler, Ida", "Björnsson, Ólafur", "Durand, Émile", "Durand, Paul",
                       "Durand, Zoë", "Roy, Anne"};
    // "ABT 1932" sorts as 1932, between Paul's 1930 and Ida's 1950. Ólafur has no birth date and
    // comes last.
    QTest::newRow("persons by birth, unknown last")
        << "PersonListReportBuilder" << QVariantMap{{"sortColumn", 1}} << 0
        << QStringList{"Durand, Émile", "Roy, Anne", "Durand, Paul", "Durand, Zoë", "Adler, Ida",
                       "Björnsson, Ólafur"};
    // Descending order turns the dated persons round, but the unknown one stays last, so this is
    // not simply the list above read backwards.
    QTest::newRow("persons by birth, descending")
        << "PersonListReportBuilder" << QVariantMap{{"sortColumn", 1}, {"sortDescending", true}} << 0
        << QStringList{"Adler, Ida", "Durand, Zoë", "Durand, Paul", "Roy, Anne", "Durand, Émile",
                       "Björnsson, Ólafur"};
    // With places shown, column 2 is the place of birth. The order is by name, so Émile is third
    // and the other rows are empty.
    QTest::newRow("persons' birth places")
        << "PersonListReportBuilder" << QVariantMap{{"showPlaces", true}} << 2
        << QStringList{"", "", "Paris", "", "", ""};
    // Émile was born on 12 Mar 1900 and died in "1980"; with just the year known, his birthday is
    // not counted as reached, which gives 79. Ida's death lies before her birth and the others
    // have no death, so they have no age, and these empty cells stay below even in descending
    // order.
    QTest::newRow("ages")
        << "PersonListReportBuilder" << QVariantMap{{"sortColumn", 3}, {"sortDescending", true}} << 3
        << QStringList{"79", "", "", "", "", ""};
    QTest::newRow("marriages") << "MarriageListReportBuilder" << QVariantMap() << 2
                               << QStringList{"5 May 1925"};
    // Five births, two deaths and a marriage, sorted across their types. Ida's death stands before
    // her birth, since the list follows the dates as recorded.
    QTest::newRow("events by date")
        << "EventsListReportBuilder" << QVariantMap() << 0
        << QStringList{"12 Mar 1900", "1905",        "5 May 1925",  "3 Jun 1930",
                       "abt 1932",    "10 Jan 1940", "15 Jan 1950", "1980"};
    // By date, Ida's death in 1940 comes before Émile's in 1980.
    QTest::newRow("events of one type")
        << "EventsListReportBuilder" << QVariantMap{{"eventType", 4}} << 3 // the fourth: death
        << QStringList{"Ida Adler", "Émile Durand"};
    // Column 3 counts the uses of a place: Paris belongs to one event, Émile's birth.
    QTest::newRow("places with coordinates and uses")
        << "PlacesListReportBuilder" << QVariantMap() << 3 << QStringList{"1"};
    // Ida's death lies before her birth (found as such and as an event before the birth);
    // Anne, born 1905 and not known to have died, is over the maximum age.
    QTest::newRow("plausibility findings")
        << "PlausibilityListReportBuilder" << QVariantMap() << 1
        << QStringList{"Death before birth", "Event before birth", "Age above the maximum"};
    QTest::newRow("facts by person") << "FactsListReportBuilder" << QVariantMap() << 1
                                     << QStringList{"Miller", "Baker"};
    QTest::newRow("sources with citations") << "SourcesListReportBuilder" << QVariantMap() << 3
                                            << QStringList{"2"};
    QTest::newRow("to-dos by due date") << "ToDoListReportBuilder" << QVariantMap() << 0
                                        << QStringList{"Ask aunt", "Find the will", "Order copies"};
    // "Not done" takes in the to-do in progress as well as the open one.
    QTest::newRow("to-dos not done") << "ToDoListReportBuilder" << QVariantMap{{"status", 1}} << 0
                                     << QStringList{"Find the will", "Order copies"};
    // A family is named by both partners, joined with "&".
    QTest::newRow("labels") << "LabelsListReportBuilder" << QVariantMap() << 1
                            << QStringList{"Émile Durand", "Émile Durand & Anne Roy"};
    // Two a list: the living count with their age today (Anne, over the maximum age, does not).
    QTest::newRow("distinctive persons") << "DistinctivePersonsListReportBuilder" << QVariantMap{{"count", 2}} << 2
        << QStringList{"Paul Durand", "Zoë Durand", "Émile Durand", "Anne Roy", "Émile Durand",
                       "Anne Roy", "Émile Durand", "Émile Durand & Anne Roy"};
    // A list without rows still has to give a report; the check on the table rows then expects 0.
    QTest::newRow("LDS: nobody")
        << "LDSOrdinancesListReportBuilder" << QVariantMap() << 0 << QStringList();
}

void TestListReports::listRows()
{
    QFETCH(QString, builder);
    QFETCH(QVariantMap, options);
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    ListTree tree;
    // Ages of the living and the maximum age depend on the day, so a fixed one keeps the expected
    // values valid in later years.
    ReportClock::setToday(QDate(2026, 3, 1));
    const ReportBuildResult result = build(&tree.context, builder, options);
    QVERIFY(result.container);
    // The scope operator is needed because the fetched variable column hides the function of that
    // name.
    QCOMPARE(::column(result, column), expected);
    // The laid-out table holds the same rows under a header row.
    int tableRows = 0;
    // Adds up the rows of all tables, since a report may lay out several. Each table's header rows
    // are taken off before the sum is compared with the plain rows.
    for (const ReportNode &node : result.container->nodes())
        if (node.kind == ReportNode::Table)
            tableRows += int(node.rows.size()) - node.headerRowCount;
    QCOMPARE(tableRows, int(expected.size()));
}

void TestListReports::groupingMakesOneTablePerGroup()
{
    ListTree tree;
    const ReportBuildResult byInitial =
        build(&tree.context, "PersonListReportBuilder", {{"grouping", 1}});
    // Grouped by the initial of the last name: the three Durands share D, and Björnsson gives B.
    QCOMPARE(headings(*byInitial.container, 2), QStringList({"A", "B", "D", "R"}));
    const ReportBuildResult byYear =
        build(&tree.context, "PersonListReportBuilder", {{"grouping", 2}});
    // Grouped by year of birth. An "about" date counts with its year, 1932, and the person without
    // a date goes under "Unknown" at the end.
    QCOMPARE(headings(*byYear.container, 2),
             QStringList({"1900", "1905", "1930", "1932", "1950", "Unknown"}));
    const ReportBuildResult byType =
        build(&tree.context, "EventsListReportBuilder", {{"grouping", 3}});
    QCOMPARE(headings(*byType.container, 2), QStringList({"Birth", "Death", "Marriage"}));
    // The page leaves out the type (named by the headings) and the empty description; CSV
    // keeps both.
    for (const ReportNode &node : byType.container->nodes())
        if (node.kind == ReportNode::Table)
            QCOMPARE(node.rows.first(), QStringList({"Date", "Place", "Person or Family"}));
    // Five columns here against three on the page: leaving out columns is a matter of layout and
    // must not change the exported rows.
    QCOMPARE(byType.items->headerRow.size(), 5);
    // A grouping the list does not offer shows one table.
    const ReportBuildResult none =
        build(&tree.context, "PlacesListReportBuilder", {{"grouping", 2}});
    QVERIFY(headings(*none.container, 2).isEmpty());
}

void TestListReports::scopeAndPeriodLimitTheList()
{
    ListTree tree;
    const ReportBuildResult period = build(&tree.context, "PersonListReportBuilder",
                                           {{"fromYear", 1901}, {"toYear", 1940}});
    // The period applies to the year of birth. Émile, born in 1900, is just outside; Ida is
    // outside with 1950 although she has a death in 1940; Ólafur has no year to compare.
    QCOMPARE(column(period, 0), QStringList({"Durand, Paul", "Durand, Zoë", "Roy, Anne"}));

    // A scope of persons named Durand: a structured filter, not text for a query.
    Scope *scope = Scope::createScopeWithName(QStringLiteral("Durands"), QStringLiteral("Person"),
                                              &tree.context);
    QueryObjectsControllerFiltersContainer filters(QStringLiteral("Person"), QStringLiteral("id"),
                                                   &tree.context);
    auto filter = QueryObjectsControllerBaseFilter::createFilter(
        QStringLiteral("QueryObjectsControllerTextFilter"), 2, QStringLiteral("Person"));
    QVERIFY(filter);
    // The searched name is stored as a value in the filter's dictionary under its own key.
    filter->selectionDictionary().insert(FilterComponentKeys::Text, QStringLiteral("Durand"));
    // The filter has to be in the container before the scope stores it; the option then refers to
    // the scope by its unique ID.
    filters.rootCompoundFilter()->appendSubFilter(filter);
    scope->storeFiltersContainer(filters);
    const ReportBuildResult scoped =
        build(&tree.context, "PersonListReportBuilder", {{"scope", scope->uniqueID()}});
    QCOMPARE(column(scoped, 0), QStringList({"Durand, Émile", "Durand, Paul", "Durand, Zoë"}));
    // The report also tells its reader which scope limits it.
    QVERIFY(ReportTextWriter::plainTextFromNodesContainer(*scoped.container).contains("Scope: Durands"));
    // The scope pop-up of the options: every person, then the persons' scopes.
    auto builder = ReportBuilderRegistry::createReportBuilder("PersonListReportBuilder");
    std::unique_ptr<BaseConfiguration> options(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    builder->setConfiguration(options.get());
    // The options are created without a context, and this build is what connects them with one. It
    // has to come before the pop-up is asked for, or the tree's scopes could not be among its
    // items.
    builder->buildReport(&tree.context);
    // A list does not offer the option for notes, although its configuration is asked by the same
    // general call.
    QVERIFY(!options->propertyNamesToRequestControlConfigurations().contains("includeNotes"));
    auto popup = std::dynamic_pointer_cast<PopupConfigurationUserInterfaceControlConfiguration>(
        options->userInterfaceControlConfigurationForPropertyName("scope"));
    QVERIFY(popup);
    QStringList titles;
    for (const auto &item : popup->popupItems())
        titles.append(item.title());
    QCOMPARE(titles, QStringList({"All", "Durands"}));
    // The item carries the unique ID, the same value that the "scope" option takes, so a choice in
    // the pop-up can be stored as it is.
    QCOMPARE(popup->popupItems().last().representedObject().toString(), scope->uniqueID());
    // A scope of another entity leaves the list whole.
    Scope *places = Scope::createScopeWithName(QStringLiteral("P"), QStringLiteral("Place"), &tree.context);
    // A scope for places can't select persons, so all six are listed instead of none.
    QCOMPARE(column(build(&tree.context, "PersonListReportBuilder", {{"scope", places->uniqueID()}}), 0).size(), 6);
}

void TestListReports::everyListAnswersForCsvAndText()
{
    ListTree tree;
    // The names are written out here, so a new list builder has to be added by hand to be covered.
    const QStringList lists = {"PersonListReportBuilder", "MarriageListReportBuilder",
                               "EventsListReportBuilder", "FactsListReportBuilder",
                               "PlacesListReportBuilder", "SourcesListReportBuilder",
                               "ToDoListReportBuilder", "AnniversaryListReportBuilder",
                               "PlausibilityListReportBuilder", "DistinctivePersonsListReportBuilder",
                               "PersonAnalysisListReportBuilder", "LDSOrdinancesListReportBuilder",
                               "LabelsListReportBuilder", "ChangesListReportBuilder"};
    for (const QString &name : lists) {
        auto builder = ReportBuilderRegistry::createReportBuilder(name);
        QVERIFY2(builder, qPrintable(name));
        QVERIFY(builder->itemContainerIsSuitableForCSVExport());
        QVERIFY(builder->itemContainerIsSuitableForPlainTextExport());
        // The name shown to the user must be real wording and not the class name handed back.
        QVERIFY(!builder->reportName().isEmpty() && builder->reportName() != name);
        std::unique_ptr<BaseConfiguration> configuration(
            ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
        QVERIFY2(configuration, qPrintable(builder->configurationClassName()));
        builder->setConfiguration(configuration.get());
        const ReportBuildResult result = builder->buildReport(&tree.context);
        QVERIFY2(result.container && result.items, qPrintable(name));
        // Holds for lists without entries too, such as the one for LDS ordinances: their CSV still
        // begins with column titles.
        QVERIFY(!result.items->headerRow.isEmpty());
        QByteArray text;
        // The text writer is given the builder's name and makes the report itself, so this is a
        // second path to the same list and not a conversion of the result above.
        ReportTextWriter writer(name, {configuration.get()}, &tree.context, ReportTextWriter::PlainTextMode);
        writer.startExport([&](const Error &, const QByteArray &data) { text = data; });
        // The text has to open with the report's title, of which the first four bytes are
        // compared.
        QVERIFY2(text.startsWith(builder->reportName().toUtf8().left(4)), text.constData());
    }
}

// Asked to, every list shows each entry as a paragraph instead of a table row: its first cell
// in bold, then the other cells with a value after their column's title; the groups keep their
// headings, and the rows for CSV stay the same.
void TestListReports::everyListShowsItsEntriesAsAList()
{
    ListTree tree;
    // Goes through the registry rather than a fixed list, so a newly registered builder that
    // supports list mode is tested without a change here.
    for (const QString &name : ReportBuilderRegistry::allReportBuilderClassNames()) {
        if (!ReportBuilderRegistry::supportsListModeConfiguration(name))
            continue;
        // Events are grouped by type and the others with grouping 1. A list that doesn't offer the
        // grouping shows one table, which is compared in the same way.
        const QVariantMap grouped{{"grouping", name == "EventsListReportBuilder" ? 3 : 1}};
        const ReportBuildResult table = build(&tree.context, name, grouped);
        const ReportBuildResult list = build(&tree.context, name, grouped, true);
        QVERIFY2(table.container && list.container, qPrintable(name));
        // The form of display must leave the exported rows untouched.
        QCOMPARE(list.items->rows, table.items->rows);
        QCOMPARE(headings(*list.container, 2), headings(*table.container, 2));
        QStringList tableEntries, listEntries;
        for (const ReportNode &node : table.container->nodes())
            if (node.kind == ReportNode::Table) {
                const QStringList &header = node.rows.first();
                // Rebuilds from the table the text that list mode should print: the first cell, a
                // dash, then "title: value" pairs joined by semicolons. Empty cells are left out,
                // and so is the dash if either side of it is missing. Row 0 holds the titles.
                for (qsizetype r = 1; r < node.rows.size(); ++r) {
                    QStringList details;
                    for (qsizetype c = 1; c < node.rows[r].size(); ++c)
                        if (!node.rows[r][c].isEmpty())
                            details << header[c] + ": " + node.rows[r][c];
                    const QString first = node.rows[r].value(0);
                    tableEntries << (details.isEmpty() ? first
                                     : first.isEmpty() ? details.join("; ")
                                                       : first + QString::fromUtf8(" \u2014 ") + details.join("; "));
                }
            }
        // The intro lines are italic; an empty list (or group) says so in a plain paragraph.
        const QString empty = LocalizationManager::localizationManagerForLocaleIdentifier(
                                  LocalizationManager::defaultLocalizationIdentifier())
                                  ->string(QStringLiteral("ListIsEmpty"));
        // What remains after leaving out the introduction and the sentence for an empty list are
        // the entries. That sentence is fetched in the default language, because build sets no
        // other.
        for (const ReportNode &node : list.container->nodes()) {
            QVERIFY2(node.kind != ReportNode::Table, qPrintable(name));
            if (node.kind == ReportNode::Paragraph && !node.runs.isEmpty() && !node.runs.first().italic
                && node.plainText() != empty)
                listEntries << node.plainText();
        }
        QCOMPARE(listEntries, tableEntries);
        // Two empty lists would compare as equal, so this makes sure that entries were found
        // wherever the report has rows.
        QVERIFY(!tableEntries.isEmpty() || table.items->rows.isEmpty());
    }
    // Emile's entry in the person list: the name in bold, then the birth.
    const ReportBuildResult persons = build(&tree.context, "PersonListReportBuilder", {}, true);
    // Without this flag the loop would pass even if no paragraph for Émile existed.
    bool found = false;
    for (const ReportNode &node : persons.container->nodes())
        if (node.kind == ReportNode::Paragraph && node.plainText().startsWith(QString::fromUtf8("Durand, Émile"))) {
            found = true;
            // The name is a text run of its own, in bold, and the dash already belongs to the run
            // after it.
            QCOMPARE(node.runs.first(), (ReportTextRun{QString::fromUtf8("Durand, Émile"), true, false}));
            QVERIFY2(node.runs.value(1).text.startsWith(QString::fromUtf8(" \u2014 Birth: ")), qPrintable(node.plainText()));
        }
    QVERIFY(found);
}

void TestListReports::personAnalysisModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");
    using A = PersonAnalysisAnalyzer;
    // Just Paul and Zoë are children of a family in this tree.
    QTest::newRow("without parents") << int(A::WithoutParents)
                                     << QStringList{"Adler, Ida", "Björnsson, Ólafur", "Durand, Émile", "Roy, Anne"};
    // The couple, Émile and Anne, are missing here; the next mode leaves the two persons who are
    // in no family at all.
    QTest::newRow("without partners") << int(A::WithoutPartners)
                                      << QStringList{"Adler, Ida", "Björnsson, Ólafur", "Durand, Paul", "Durand, Zoë"};
    QTest::newRow("without any relative") << int(A::WithoutAnyRelative)
                                          << QStringList{"Adler, Ida", "Björnsson, Ólafur"};
    QTest::newRow("without events") << int(A::WithoutEvents) << QStringList{"Björnsson, Ólafur"};
    QTest::newRow("without birth date") << int(A::WithoutBirthDate) << QStringList{"Björnsson, Ólafur"};
    // One birth has a place, Émile's, so the other five persons are listed.
    QTest::newRow("without birth place") << int(A::WithoutBirthPlace)
                                         << QStringList{"Adler, Ida", "Björnsson, Ólafur", "Durand, Paul", "Durand, Zoë", "Roy, Anne"};
    // Zoë's single event is dated "ABT 1932". Ólafur has no dates whatever and does not count as
    // having estimated ones.
    QTest::newRow("only estimated dates") << int(A::WithOnlyEstimatedDates) << QStringList{"Durand, Zoë"};
    // Needs the fixed day: Anne has no recorded death, and it is her age on that day that makes
    // her probably deceased. Émile and Ida have a death recorded and are not listed.
    QTest::newRow("probably deceased") << int(A::ProbablyDeceased)
                                       << QStringList{"Roy, Anne"};
    // The two missing persons, Émile and Paul, are those with a citation in the fixture.
    QTest::newRow("without sources") << int(A::WithoutSources)
                                     << QStringList{"Adler, Ida", "Björnsson, Ólafur", "Durand, Zoë", "Roy, Anne"};
}

void TestListReports::personAnalysisModes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    ListTree tree;
    ReportClock::setToday(QDate(2026, 3, 1));
    // Anne (born 1905) is over the maximum age by now; Paul and Zoë are not.
    const ReportBuildResult result =
        build(&tree.context, "PersonAnalysisListReportBuilder", {{"dataMode", mode}});
    QCOMPARE(column(result, 0), expected);
    const LocalizationManager *en = LocalizationManager::localizationManagerForLocaleIdentifier("en");
    // The report's title ends with the name of the mode, so a printed list shows what was looked
    // for. The comparison is with the English title, the language in which the report is built
    // here.
    QVERIFY(result.container->title().endsWith(PersonAnalysisAnalyzer::titleOfDataMode(mode, en)));
}

void TestListReports::personAnalysisModeListHasSeparators()
{
    // The list is meant for a menu: a null entry stands for a separator line and anything else is
    // the number of a mode.
    const QVariantList modes = PersonAnalysisAnalyzer::allDataModes();
    const LocalizationManager *en = LocalizationManager::localizationManagerForLocaleIdentifier("en");
    int separators = 0;
    QSet<QString> titles;
    for (const QVariant &mode : modes) {
        if (mode.isNull()) {
            ++separators;
            continue;
        }
        const QString title = PersonAnalysisAnalyzer::titleOfDataMode(mode.toInt(), en);
        // A title that begins with this prefix would be a string key shown instead of its text.
        QVERIFY(!title.startsWith("PersonAnalysis"));
        QVERIFY(!PersonAnalysisAnalyzer::descriptionOfDataMode(mode.toInt(), en).isEmpty());
        titles.insert(title);
    }
    QVERIFY(separators >= 2);
    // The titles were collected in a set, so equal sizes mean that no two modes have the same
    // title.
    QCOMPARE(titles.size(), int(modes.size()) - separators);
    // A separator at either end would divide nothing.
    QVERIFY(!modes.first().isNull() && !modes.last().isNull());
    // A number that is no mode gives an empty title.
    QVERIFY(PersonAnalysisAnalyzer::titleOfDataMode(99, en).isEmpty());
}

void TestListReports::anniversariesInComingWeeksInOrder()
{
    ListTree tree;
    // 2026-02-27: Émile's birthday (12 Mar) and the wedding (5 May) lie ahead; four weeks
    // reach only the birthday, ten weeks both. Year-only dates never count.
    ReportClock::setToday(QDate(2026, 2, 27));
    // No number of weeks is given, so the default period applies; it ends before the wedding day.
    // Émile has died, which is why the limit to living persons must be switched off.
    ReportBuildResult result = build(&tree.context, "AnniversaryListReportBuilder", {{"onlyLiving", false}});
    QCOMPARE(column(result, 2), QStringList({"Émile Durand"}));
    // Counted to the day in the coming period: 2026 - 1900 = 126.
    QCOMPARE(column(result, 3), QStringList({"126"}));
    // Fourteen weeks are 98 days and reach from 27 February to 5 June, so Paul's birthday on 3
    // June is included as well. The rows follow the coming days, not the years of the events.
    result = build(&tree.context, "AnniversaryListReportBuilder", {{"onlyLiving", false}, {"weeks", 14}});
    QCOMPARE(column(result, 1), QStringList({"Birthday", "Wedding anniversary", "Birthday"}));
    QCOMPARE(column(result, 2), QStringList({"Émile Durand", "Émile Durand & Anne Roy", "Paul Durand"}));
    // Only the living: Émile died, so neither his birthday nor the couple's day.
    result = build(&tree.context, "AnniversaryListReportBuilder", {{"weeks", 14}});
    QCOMPARE(column(result, 2), QStringList({"Paul Durand"}));
}

void TestListReports::changesListRespectsItsPeriod()
{
    ListTree tree;
    // The real date is needed here, because the changes were stamped when the fixture was made and
    // not by the clock of the reports.
    const QDate today = QDate::currentDate();
    ReportClock::setToday(today);
    // Everything was just made: within the last day. Moving "today" back two weeks puts the
    // changes in its future, outside the period.
    ReportBuildResult result = build(&tree.context, "ChangesListReportBuilder", {{"days", 1}});
    QVERIFY(column(result, 1).contains("Émile Durand"));
    // Kept for the last check, where a longer period must bring back the same number of rows.
    const int all = int(column(result, 1).size());
    // Six persons and the family make seven; other changed objects may add to them.
    QVERIFY(all >= 7);
    // The day of a change is written in the form chosen for dates.
    DateParser::initDateParser();
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Pairs a date format with the text it should give for today. Both are tried, so a fixed
    // format in the report would fail one of them.
    for (const auto &[format, day] :
         {std::pair{QStringLiteral("d MMM y"), QLocale(QLocale::English).toString(today, "d MMM yyyy")},
          std::pair{QStringLiteral("y-MM-dd"), today.toString(Qt::ISODate)}}) {
        defaults.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "en");
        defaults.setString(DateParser::DefaultStringFromDateFormatString, format);
        result = build(&tree.context, "ChangesListReportBuilder", {{"days", 1}});
        // The day is followed by a space and more text, so just the beginning of the cell is
        // compared.
        for (const QString &cell : column(result, 0))
            QVERIFY2(cell.startsWith(day + QLatin1Char(' ')), qPrintable(cell));
    }
    // The defaults are shared by the whole process, so both keys are removed before other tests
    // format dates.
    defaults.removeObjectForKey(DateParser::DefaultStringFromDateFormatString);
    defaults.removeObjectForKey(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier);
    ReportClock::setToday(today.addDays(-14));
    result = build(&tree.context, "ChangesListReportBuilder", {{"days", 7}});
    QVERIFY(column(result, 1).isEmpty());
    // Seen from 20 days later, a period of 7 days begins after the changes and finds none, while
    // one of 30 days reaches back to them. With the step before, both ends of the period are
    // tested.
    ReportClock::setToday(today.addDays(20));
    QCOMPARE(column(build(&tree.context, "ChangesListReportBuilder", {{"days", 7}}), 1).size(), 0);
    QCOMPARE(column(build(&tree.context, "ChangesListReportBuilder", {{"days", 30}}), 1).size(), all);
}

void TestListReports::csvGoldenFiles_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("golden");
    // The name of the stored file also decides the options: csvGoldenFiles turns on places and
    // parents if the name contains "places". A renamed file would change what is built.
    QTest::newRow("persons") << "PersonListReportBuilder" << "personlist.csv";
    QTest::newRow("persons with places and parents")
        << "PersonListReportBuilder" << "personlist-places-parents.csv";
    QTest::newRow("marriages") << "MarriageListReportBuilder" << "marriagelist.csv";
}

void TestListReports::csvGoldenFiles()
{
    QFETCH(QString, builder);
    QFETCH(QString, golden);
    ListTree tree;
    const QVariantMap options = golden.contains("places")
                                    ? QVariantMap{{"showPlaces", true}, {"showParents", true}}
                                    : QVariantMap();
    const QByteArray csv = csvOf(build(&tree.context, builder, options));
    // Read without text conversion, so the line ends of the stored file have to match those of the
    // writer too.
    QFile file(TestSupport::fixturePath(QStringLiteral("reports/") + golden));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QCOMPARE(QString::fromUtf8(csv), QString::fromUtf8(file.readAll()));
}

void TestListReports::csvRoundTripOfAwkwardNames()
{
    ManagedObjectContext context;
    // A comma, a quote, a line break and a leading equals sign are the cases CSV has to treat
    // specially. As the last name comes first in the cell, the "=" is the first character of its
    // field.
    const QStringList lastNames = {"Smith, Jr.", "O\"Brien", "Line\nBreak", "=SUM(A1)", "Plain"};
    for (const QString &last : lastNames) {
        Person *p = context.createNewPerson();
        p->setFirstName(QStringLiteral("Al"));
        p->setLastName(last);
    }
    context.processPendingChanges();
    const ReportBuildResult result = build(&context, "PersonListReportBuilder");
    const QList<QStringList> back = readCsv(QString::fromUtf8(csvOf(result)));
    // One more than the persons, for the header row. A line break that was not quoted would split
    // a row and raise the count.
    QCOMPARE(back.size(), lastNames.size() + 1);
    QCOMPARE(back.first(), result.items->headerRow);
    for (int i = 0; i < result.items->rows.size(); ++i) {
        // Taken from the result and not from the names above, because the list is sorted while
        // those are in the order of creation.
        QString expected = result.items->rows[i].first();
        // The writer puts an apostrophe before a leading "=", so a spreadsheet shows the name as
        // text and does not compute it. It is part of the field and is still there after reading.
        if (expected.startsWith('='))
            expected.prepend('\''); // the formula guard
        QCOMPARE(back[i + 1].first(), expected);
    }
}

void TestListReports::emptyTreeGivesShortReports()
{
    // Nothing is set up, not even the standard conclusion types, so the builders have to manage
    // without those as well.
    ManagedObjectContext context;
    for (const char *name : {"PersonListReportBuilder", "PlausibilityListReportBuilder",
                             "DistinctivePersonsListReportBuilder"}) {
        const ReportBuildResult result = build(&context, name);
        QVERIFY2(result.container && result.error.isNull(), name);
        // An empty list is not an error: the reader gets a sentence in place of a table.
        QVERIFY(ReportTextWriter::plainTextFromNodesContainer(*result.container)
                    .contains("There are no entries"));
    }
}

void TestListReports::longListAnswersItsFirstRowsFirst_data()
{
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<bool>("asList");
    // The options vary what decides which rows come first (order, grouping, period) and how they
    // look, since the partial report must agree with the complete one in each case.
    QTest::newRow("by name") << QVariantMap() << false;
    QTest::newRow("by birth, descending") << QVariantMap{{"sortColumn", 1}, {"sortDescending", true}} << false;
    QTest::newRow("by death") << QVariantMap{{"sortColumn", 2}} << false;
    QTest::newRow("grouped by initial") << QVariantMap{{"grouping", 1}} << false;
    QTest::newRow("grouped by year, by age") << QVariantMap{{"grouping", 2}, {"sortColumn", 3}} << false;
    QTest::newRow("as a list") << QVariantMap{{"sortColumn", 1}} << true;
    // The period ends far in the future. It switches the filter on but drops nobody, as the test
    // expects the full 1500 rows for this case too.
    QTest::newRow("in a period, by age descending")
        << QVariantMap{{"toYear", 2100}, {"sortColumn", 3}, {"sortDescending", true}} << false;
    QTest::newRow("places and parents, no death") << QVariantMap{{"showPlaces", true}, {"showParents", true},
                                                                 {"showDeath", false}} << false;
}

void TestListReports::longListAnswersItsFirstRowsFirst()
{
    QFETCH(QVariantMap, options);
    QFETCH(bool, asList);
    ManagedObjectContext context;
    SyntheticTreeOptions tree;
    tree.personCount = 1500;
    SyntheticTreeGenerator::generate(&context, tree);
    // Built in one go as the measure for the rest. The flag for partial answers is off, so nothing
    // may be left to complete.
    const ReportBuildResult whole = build(&context, "PersonListReportBuilder", options, asList);
    QVERIFY(whole.container);
    QVERIFY(!whole.completion);
    const QStringList wholeLines = shownLines(*whole.container);

    // The builder and its options stay while the rest of the list is read.
    auto builder = ReportBuilderRegistry::createReportBuilder("PersonListReportBuilder");
    // Both settings have to be made before buildReport, which decides on the partial answer.
    builder->setMayAnswerFirstRowsFirst(true);
    static_cast<BaseListReportBuilder *>(builder.get())->setShowsEntriesAsList(asList);
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    for (auto it = options.begin(); it != options.end(); ++it)
        configuration->setValue(it.key(), it.value());
    builder->setConfiguration(configuration.get());
    ReportBuildResult first = builder->buildReport(&context);
    QVERIFY(first.container);
    QVERIFY(!first.completion);
    // The partial result offers a function that reads the rest, but no completion yet; that is
    // what calling the function returns.
    QVERIFY(first.readWhole);
    // The first rows are those the whole report begins with, dates shown as in it.
    const QStringList firstLines = shownLines(*first.container);
    // Less than half the lines, to make sure that it really is a partial answer.
    QVERIFY(firstLines.size() < wholeLines.size() / 2);
    // The first answer must be an exact beginning of the whole, so that nothing the reader already
    // sees changes when the rest arrives.
    QCOMPARE(firstLines, wholeLines.mid(0, firstLines.size()));
    // The last line has to be a table row, so the answer holds more than a title and headings.
    // Entries shown as a list are paragraphs without the bar.
    QVERIFY(firstLines.last().contains(u'|') || asList);
    // The rest is read from the tree on this thread; the completion, on a thread of its own,
    // then makes exactly the report built in one go.
    const std::function<ReportBuildResult()> completion = first.readWhole();
    QVERIFY(completion);
    // The async launch policy forces a new thread, and get waits for it, so the builder, options
    // and context outlive the work done there. The tree has been read before this point; the
    // completion should work from what was collected.
    ReportBuildResult completed = std::async(std::launch::async, completion).get();
    QVERIFY(completed.container);
    // Compares nodes and not just their text, so the completed page must have the same structure
    // and formatting too.
    QVERIFY(completed.container->nodes() == whole.container->nodes());
    QVERIFY(completed.items->rows == whole.items->rows);
    // The count is checked on its own, as two lists that both lost persons would still be equal.
    QCOMPARE(completed.items->rows.size(), qsizetype(1500));
}


ALR_TEST_MAIN(TestListReports)
#include "tst_listreports.moc"
