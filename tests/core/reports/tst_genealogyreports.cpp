/*
 * Builds genealogy reports from trees held in memory and compares their lines, rows and chart
 * pages with expected values. A small wrapper pairs a report builder with its options; two
 * fixtures supply persons looked up by first name, the second with a marriage between cousins,
 * while other trees are imported or generated. Trees made by hand are settled with
 * processPendingChanges before a report is built. The results are read either from the container,
 * which is the laid-out page, or from the items, which are plain rows. Configuration classes must
 * be registered before the first builder is made.
 */
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/LocalizationManager.h"
#include "core/reports/NarrativeReportBuilder.h"
#include "core/reports/NarrativeReportGenerator.h"
#include "core/reports/ReportClock.h"
#include "core/reports/ReportWriters.h"

#include "core/configuration/ConfigurationController.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/RoyalLinesTreeGenerator.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Owns both the builder and its options. The builder is handed a bare pointer to the
// configuration, so the two have to stay together for as long as reports are built. The name must
// be one the registry knows, since the new builder is used at once without a check.
struct Builder
{
    std::unique_ptr<BaseReportBuilder> builder;
    std::unique_ptr<BaseConfiguration> configuration;
    Builder(const QString &name, const QVariantMap &options)
        : builder(ReportBuilderRegistry::createReportBuilder(name))
    {
        // The builder itself names the configuration class that fits it, which is why it is
        // created first, in the initializer list. The class is looked up by name, so this depends
        // on the registration done in initTestCase.
        configuration.reset(
            ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
        // Options are set by property name; whatever a test leaves out keeps the default of the
        // configuration class.
        for (auto it = options.begin(); it != options.end(); ++it)
            configuration->setValue(it.key(), it.value());
        builder->setConfiguration(configuration.get());
    }
    ReportBuildResult build(ManagedObjectContext *context) { return builder->buildReport(context); }
};

// The paragraphs of a report, without the indentation.
QStringList paragraphs(const ReportNodesContainer &container)
{
    // Headings are taken along with paragraphs, so a report's title is normally the first line and
    // callers that don't want it drop it with mid(1). Em spaces (U+2003) are removed and en spaces
    // (U+2002) become plain spaces, which lets the expected lines be written with ordinary blanks.
    // Tables, images and page breaks are left out.
    QStringList lines;
    for (const ReportNode &node : container.nodes())
        if (node.kind == ReportNode::Paragraph || node.kind == ReportNode::Heading)
            lines.append(node.plainText().remove(QChar(0x2003)).replace(QChar(0x2002), u' ').trimmed());
    return lines;
}

struct People
{
    // The context is declared first because the constructor fills it and the hash below merely
    // points at persons made through it.
    ManagedObjectContext context;
    // Persons by first name. A second person with the same first name would replace the first one
    // here, and a name that was not added yields a null pointer, so the helpers below need names
    // that were added before.
    QHash<QString, Person *> p;
    // The standard conclusion types have to exist before events are added, because events are
    // requested by type identifiers such as "_PersonEvent_Birth".
    People() { ConclusionType::addOrUpdateStandardConclusionTypes(&context, false); }
    Person *add(const QString &first, int gender, const QString &last = {})
    {
        Person *person = context.createNewPerson();
        person->setFirstName(first);
        person->setLastName(last);
        person->setGender(gender);
        p.insert(first, person);
        return person;
    }
    // Takes the date as GEDCOM-style text ("12 MAR 1850", "ABT 1938") and returns the event for
    // further changes. Without a place name no place is created at all.
    PersonEvent *event(const QString &who, const char *type, const QString &date, const QString &place = {})
    {
        PersonEvent *e = p.value(who)->addNewEventWithConclusionTypeIdentifier(QString::fromLatin1(type));
        e->setDate(date);
        if (!place.isEmpty())
            e->setAssignedPlace(placeNamed(place));
        return e;
    }
    // Makes a new place on each call, even for a name used before: two events in "Boston" get two
    // places. This matters to tests that count places.
    BaseObject *placeNamed(const QString &name)
    {
        auto *place = static_cast<Place *>(context.createNewPlace());
        place->setPlaceName(name);
        return place;
    }
    // Links persons that were added earlier. The children are attached in the order given, which
    // need not be their order of birth; no marriage event is created, so a test that needs one
    // adds it to the returned family.
    Family *couple(const QString &man, const QString &woman, const QStringList &children)
    {
        Family *f = context.createNewFamilyWithMan(p.value(man), p.value(woman));
        for (const QString &child : children)
            f->addChildToFamily(p.value(child));
        return f;
    }
};

// Root's grandchildren C and D (cousins) marry: their child E descends from Root twice.
struct DoubleDescent : People
{
    // Makes nine persons, five male and four female, in four families and without any event.
    // Root's line splits at A and B and meets again in E, by Root-A-C-E and Root-B-D-E, so reports
    // that walk the tree come upon E twice.
    DoubleDescent()
    {
        for (const char *m : {"Root", "A", "C", "Bhusband", "E"})
            add(QString::fromLatin1(m), Person::Male);
        for (const char *f : {"Rootwife", "B", "Awife", "D"})
            add(QString::fromLatin1(f), Person::Female);
        // All persons exist by now, as couple looks them up by name. A stands before B, and this
        // order gives them the numbers 1.1 and 1.2 in the descendancy tests.
        couple("Root", "Rootwife", {"A", "B"});
        couple("A", "Awife", {"C"});
        couple("Bhusband", "B", {"D"});
        couple("C", "D", {"E"});
        context.processPendingChanges();
    }
};

} // namespace

class TestGenealogyReports : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots; without it the configurations could not be
    // created by class name.
    void initTestCase() { ReportBuilderRegistry::registerConfigurationClasses(); }
    // Qt Test runs this after each test function and each data row, even a failed one, so a day
    // fixed by one test does not leak into the next.
    void cleanup() { ReportClock::setToday({}); }
    void ahnentafelOfTheSampleTree();
    void ahnentafelListsEachAncestorOnce();
    void descendancyNumbering_data();
    void descendancyNumbering();
    void registerNumbersEachDescendantOnce();
    void kinshipReportGroupsByDegree();
    void kinshipPrefersBloodBeyondTheGenerations();
    void narrativeAndItsSpeechString();
    void databaseTextPrintsAsWritten();
    void personWithoutDataGivesShortReports();
    void timelineWeavesInFamilyEvents();
    void todayListsExactlyTheMatchingDays();
    void statusCountsAreTheContextsCounts();
    void chartPageOnRequest();
};

// Imports the sample tree without its media and compares the numbered lines of one person's
// ancestors with a stored text. The importer returns an error object, and a null one means
// success.
void TestGenealogyReports::ahnentafelOfTheSampleTree()
{
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    importer.setShouldImportMedia(false);
    QVERIFY(importer.importFileAtPath(TestSupport::fixturePath("../../resources/sample/Sample Tree.ged")).isNull());
    Person *casper = nullptr;
    for (BaseObject *o : context.allObjectsOfEntity("Person"))
        if (static_cast<Person *>(o)->fullName() == QLatin1String("Casper Ashgrove"))
            casper = static_cast<Person *>(o);
    QVERIFY(casper);
    Builder b("AhnentafelReportBuilder", {{"person", casper->uniqueID()}, {"generations", 8}});
    const ReportBuildResult result = b.build(&context);
    QVERIFY(result.container);
    QStringList numbered;
    // Keeps just the generation headings and the numbered entries. The title and the sentences
    // about events are dropped, so the stored text does not depend on them.
    static const QRegularExpression entry("^(Generation \\d+|\\d+\\. .*)$");
    for (const QString &line : paragraphs(*result.container))
        if (entry.match(line).hasMatch())
            numbered.append(line);
    // The file is read without text conversion and split at line feeds, so carriage returns in it
    // would make the comparison fail. A final line break does no harm, as empty parts are skipped.
    QFile golden(TestSupport::fixturePath("reports/ahnentafel-sample.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(numbered, QString::fromUtf8(golden.readAll()).split('\n', Qt::SkipEmptyParts));
}

// Compares the report with an independent walk over the same tree. The generated tree has
// ancestors in common, so a person can hold several ancestor numbers; the report should print one
// full entry for that person and a "see" line at the other numbers.
void TestGenealogyReports::ahnentafelListsEachAncestorOnce()
{
    ManagedObjectContext context;
    RoyalLinesTreeOptions options;
    options.generations = 32;
    const auto generations = RoyalLinesTreeGenerator::generate(&context, options);
    Person *youngest = generations.last().first();
    // The distinct ancestors within 30 generations.
    QSet<Person *> distinct{youngest};
    // The walk goes one generation at a time and puts a person into the next layer just once, at
    // the nearest distance. Following each line of descent separately could mean up to 2^29 places
    // in the last generation.
    QList<Person *> layer{youngest};
    // The youngest person counts as generation 1 and the loop adds 29 more, which makes the 30
    // generations asked of the report below.
    for (int g = 1; g < 30; ++g) {
        QList<Person *> next;
        for (Person *p : layer)
            for (BaseObject *parent : p->allParents())
                if (!distinct.contains(static_cast<Person *>(parent))) {
                    distinct.insert(static_cast<Person *>(parent));
                    next.append(static_cast<Person *>(parent));
                }
        layer = next;
    }
    Builder b("AhnentafelReportBuilder", {{"person", youngest->uniqueID()}, {"generations", 30}, {"includeEvents", false}});
    const ReportBuildResult result = b.build(&context);
    QSet<QString> entries;
    QStringList references;
    // A reference line such as "12. Name – see 6" also fits the pattern for entries, so it has to
    // be tested first and skipped; otherwise its number would be counted as an entry.
    static const QRegularExpression see("^(\\d+)\\. .* – see (\\d+)$");
    static const QRegularExpression number("^(\\d+)\\. ");
    for (const QString &line : paragraphs(*result.container)) {
        const auto s = see.match(line);
        if (s.hasMatch()) {
            references.append(s.captured(2));
            continue;
        }
        const auto n = number.match(line);
        if (n.hasMatch())
            entries.insert(n.captured(1));
    }
    // An ancestor with full entries under two numbers would make this count too high, and a
    // missing one would make it too low.
    QCOMPARE(entries.size(), int(distinct.size()));
    // Without at least one reference the tree would not have tested repeated ancestors, and the
    // loop below would pass without checking anything.
    QVERIFY(!references.isEmpty());
    for (const QString &target : references)
        QVERIFY2(entries.contains(target), qPrintable(target));
}

void TestGenealogyReports::descendancyNumbering_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("d'Aboville") << 0 << QStringList{
        "1 Root", "sp. Rootwife", "1.1 A", "sp. Awife", "1.1.1 C", "sp. D", "1.1.1.1 E",
        "1.2 B", "sp. Bhusband", "1.2.1 D", "sp. C", "1.2.1.1 E – see 1.1.1.1"};
    QTest::newRow("Henry") << 1 << QStringList{
        "1 Root", "sp. Rootwife", "11 A", "sp. Awife", "111 C", "sp. D", "1111 E",
        "12 B", "sp. Bhusband", "121 D", "sp. C", "1211 E – see 1111"};
}

void TestGenealogyReports::descendancyNumbering()
{
    QFETCH(int, style);
    QFETCH(QStringList, expected);
    DoubleDescent tree;
    Builder b("DescendancyReportBuilder", {{"person", tree.p.value("Root")->uniqueID()},
                                           {"numberingStyle", style}});
    // The first line is the report's title and is not part of the numbering.
    const QStringList lines = paragraphs(*b.build(&tree.context).container).mid(1);
    QCOMPARE(lines, expected);
}

// Numbers run on through the generations: Root is 1, A and B are 2 and 3, C and D are 4 and 5, E
// is 6. A "+" marks a child with a section of his or her own further down, which E lacks as he has
// no children. Roman numerals count the children within one family. When D's section reaches E, he
// already has a number, so the line refers to 6 instead of giving a new one.
void TestGenealogyReports::registerNumbersEachDescendantOnce()
{
    DoubleDescent tree;
    Builder b("RegisterReportBuilder", {{"person", tree.p.value("Root")->uniqueID()}});
    const QStringList lines = paragraphs(*b.build(&tree.context).container).mid(1);
    QCOMPARE(lines, (QStringList{
        "Generation 1", "1. Root", "Root married Rootwife.", "Children of Root and Rootwife:",
        "+ 2 i. A", "+ 3 ii. B",
        "Generation 2", "2. A", "A married Awife.", "Children of A and Awife:", "+ 4 i. C",
        "3. B", "B married Bhusband.", "Children of B and Bhusband:", "+ 5 i. D",
        "Generation 3", "4. C", "C married D.", "Children of C and D:", "6 i. E",
        "5. D", "D married C.", "Children of D and C:", "i. E – see 6"}));
}

void TestGenealogyReports::kinshipReportGroupsByDegree()
{
    DoubleDescent tree;
    Builder b("KinshipReportBuilder", {{"person", tree.p.value("C")->uniqueID()}});
    const ReportBuildResult result = b.build(&tree.context);
    // Level 2 headings are the groups; the title is on another level.
    QStringList headings;
    for (const ReportNode &node : result.container->nodes())
        if (node.kind == ReportNode::Heading && node.level == 2)
            headings.append(node.plainText());
    // The degree counts the steps between two relatives through their common ancestor: from C to
    // his cousin D it is A, Root, B, D, hence 4. The aunt B is at 3, the grandparents at 2,
    // parents and son at 1.
    QCOMPARE(headings, QStringList({"Degree 1", "Degree 2", "Degree 3", "Degree 4", "Relatives by Marriage"}));
    QHash<QString, QString> kin;
    QMultiHash<QString, QString> all;
    for (const QStringList &row : result.items->rows) {
        // Column 1 holds the name and column 2 the relationship. The first row for a name is kept
        // here, which shows the order of the rows; the second hash keeps each row, as D has two.
        if (!kin.contains(row.value(1)))
            kin.insert(row.value(1), row.value(2));
        all.insert(row.value(1), row.value(2));
    }
    QCOMPARE(kin.value("A"), QStringLiteral("father"));
    QCOMPARE(kin.value("E"), QStringLiteral("son"));
    QCOMPARE(kin.value("D"), QStringLiteral("first cousin")); // by blood before by marriage
    // The cousin is the wife too, and listed as such.
    const QStringList wife = all.values("D");
    // Compared as sets because the order of values in a QMultiHash is not the order in which the
    // report lists them.
    QCOMPARE(QSet<QString>(wife.begin(), wife.end()), QSet<QString>({"first cousin", "wife"}));
    QCOMPARE(kin.value("B"), QStringLiteral("aunt"));
    // The aunt's husband is also the wife's father: the nearer relationship names him.
    QCOMPARE(kin.value("Bhusband"), QStringLiteral("father-in-law"));
    QCOMPARE(kin.value("Root"), QStringLiteral("grandfather"));
}

// With one generation walked, the wife's mother is found first as mother-in-law; she is the
// aunt by blood, which is preferred; the wife (a first cousin) is listed as both.
void TestGenealogyReports::kinshipPrefersBloodBeyondTheGenerations()
{
    DoubleDescent tree;
    // C's aunt is three steps away by blood, beyond the one generation asked for, yet one step
    // from his wife. That is how she gets into the report.
    Builder b("KinshipReportBuilder", {{"person", tree.p.value("C")->uniqueID()}, {"generations", 1}});
    const ReportBuildResult result = b.build(&tree.context);
    QVERIFY(result.container);
    QMultiHash<QString, QString> kin;
    for (const QStringList &row : result.items->rows)
        kin.insert(row.value(1), row.value(2));
    // Compares the whole list of values, so a second row that called B the mother-in-law would
    // fail as well.
    QCOMPARE(kin.values("B"), QStringList{"aunt"});
    const QStringList wife = kin.values("D");
    QCOMPARE(QSet<QString>(wife.begin(), wife.end()), QSet<QString>({"first cousin", "wife"}));
    QCOMPARE(kin.values("Bhusband"), QStringList{"father-in-law"});
    QCOMPARE(kin.values("A"), QStringList{"father"});
}

void TestGenealogyReports::narrativeAndItsSpeechString()
{
    People t;
    t.add("John", Person::Male, "Smith");
    t.add("Mary", Person::Female, "Jones");
    // The children's gender is left unknown, and the family sentence speaks of them as "children".
    for (const char *child : {"Anna", "Ben", "Carl"})
        t.add(QString::fromLatin1(child), Person::UnknownGender, "Smith");
    t.event("John", "_PersonEvent_Birth", "12 MAR 1850", "Boston");
    t.event("Anna", "_PersonEvent_Birth", "1876");
    t.event("Ben", "_PersonEvent_Birth", "1878");
    t.event("Carl", "_PersonEvent_Birth", "1880");
    // The children are attached as Carl, Anna, Ben, but born in 1880, 1876 and 1878. The prose has
    // to name them by birth: Anna, Ben and Carl.
    Family *f = t.couple("John", "Mary", {"Carl", "Anna", "Ben"});
    FamilyEvent *m = f->addNewEventWithConclusionTypeIdentifier("_FamilyEvent_Marriage");
    m->setDate("4 JUN 1875");
    m->setAssignedPlace(t.placeNamed("Salem"));
    t.event("John", "_PersonEvent_Death", "1 FEB 1920", "Boston");
    t.event("John", "_PersonEvent_Burial", "BET 2 FEB 1920 AND 9 FEB 1920", "Salem");
    t.context.processPendingChanges();

    // John dies on 1 Feb 1920, some weeks before his birthday on 12 March, so his age is 1920 -
    // 1850 - 1 = 69. The first sentence of each paragraph but the opening one uses a pronoun.
    const QStringList expected{"John Smith was born on 12 Mar 1850 in Boston.",
                               "He married Mary Jones on 4 Jun 1875 in Salem. Together they had "
                               "three children: Anna, Ben and Carl.",
                               "He died on 1 Feb 1920 in Boston, at the age of 69. He was buried "
                               "between 2 Feb 1920 and 9 Feb 1920 in Salem."};
    Builder b("NarrativeReportBuilder", {{"person", t.p.value("John")->uniqueID()}});
    const ReportBuildResult result = b.build(&t.context);
    // The page starts with the name as a heading; the text for speech holds the paragraphs alone,
    // joined by blank lines.
    QCOMPARE(paragraphs(*result.container), QStringList{"John Smith"} + expected);
    auto *narrative = static_cast<NarrativeReportBuilder *>(b.builder.get());
    QCOMPARE(narrative->narrativeReportStringToUseForSpeech(), expected.join("\n\n"));
    // The generator alone gives the same prose (the slideshow uses it).
    NarrativeReportGenerator generator(LocalizationManager::localizationManagerForLocaleIdentifier("en"));
    QCOMPARE(generator.narrativeTextForPerson(t.p.value("John")), expected.join("\n\n"));
    // Qualified dates read as words.
    t.add("Amy", Person::Female);
    t.event("Amy", "_PersonEvent_Birth", "ABT 1938");
    t.event("Amy", "_PersonEvent_Death", "BEF 2001");
    t.context.processPendingChanges();
    // The same generator serves a second person. With a birth "about" and a death "before" a year,
    // no age is written.
    QCOMPARE(generator.paragraphsForPerson(t.p.value("Amy")),
             QStringList({"Amy was born about 1938.", "She died before 2001."}));
    // No locale was set in the options, so this checks that English is the default on which the
    // expected sentences rest.
    QCOMPARE(static_cast<GenealogyReportBuilderConfiguration *>(b.configuration.get())->localizationIdentifier(),
             QStringLiteral("en"));
}

void TestGenealogyReports::databaseTextPrintsAsWritten()
{
    People t;
    // Names and places that look like placeholders. QString::arg replaces the lowest numbered
    // marker in the whole string, so filling a sentence in several steps could put a later value
    // into a "%1" that came from a name.
    const QString odd = QStringLiteral("100% {Brace} %1 %2");
    t.add(odd, Person::Female, "%3");
    t.add("Kid", Person::Male, "X");
    t.event(odd, "_PersonEvent_Birth", "1 JAN 1900", "%1 Town");
    t.couple("Kid", odd, {});
    t.context.processPendingChanges();
    const QString full = odd + QStringLiteral(" %3");
    Builder narrative("NarrativeReportBuilder", {{"person", t.p.value(odd)->uniqueID()}});
    const QString text = QString::fromUtf8(
        ReportTextWriter::plainTextFromNodesContainer(*narrative.build(&t.context).container));
    QVERIFY2(text.contains(full + " was born on 1 Jan 1900 in %1 Town."), qPrintable(text));
    // The couple has neither a marriage event nor children, hence "partner" rather than "married".
    QVERIFY2(text.contains("She was the partner of Kid X."), qPrintable(text));
    Builder reg("RegisterReportBuilder", {{"person", t.p.value(odd)->uniqueID()}});
    QVERIFY(paragraphs(*reg.build(&t.context).container).contains("1. " + full));
}

void TestGenealogyReports::personWithoutDataGivesShortReports()
{
    People t;
    t.add("Lone", Person::UnknownGender);
    t.context.processPendingChanges();
    const QString id = t.p.value("Lone")->uniqueID();
    // One sentence for each kind of report when the person exists but nothing is recorded. It
    // counts as a proper report: the container is there and the error is null.
    const QList<QPair<QString, QString>> cases = {
        {"NarrativeReportBuilder", "Nothing is known yet of the life of Lone."},
        {"AhnentafelReportBuilder", "No ancestors of this person are known."},
        {"DescendancyReportBuilder", "No descendants of this person are known."},
        {"RegisterReportBuilder", "No descendants of this person are known."},
        {"KinshipReportBuilder", "No relatives of this person are known."},
        {"TimelineReportBuilder", "No events of this person are known."}};
    for (const auto &[name, says] : cases) {
        Builder b(name, {{"person", id}});
        const ReportBuildResult result = b.build(&t.context);
        QVERIFY2(result.container && result.error.isNull(), qPrintable(name));
        QVERIFY2(paragraphs(*result.container).contains(says), qPrintable(name));
        // Without a person there is an error, not an empty report.
        Builder none(name, {});
        QVERIFY(!none.build(&t.context).error.isNull());
    }
}

void TestGenealogyReports::timelineWeavesInFamilyEvents()
{
    DoubleDescent tree;
    auto birth = [&](const char *who, const char *date) {
        tree.p.value(who)->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Birth")->setDate(date);
    };
    // The fixture has no events of its own, so these three are the only ones the timeline can
    // show, and the rows can be compared in full.
    birth("C", "1 JAN 1900");
    birth("E", "1 JAN 1925");
    tree.p.value("A")->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Death")->setDate("1 JUN 1930");
    tree.context.processPendingChanges();
    Builder b("TimelineReportBuilder", {{"person", tree.p.value("C")->uniqueID()}});
    const ReportBuildResult result = b.build(&tree.context);
    // The columns are date, age of the report's person, event and place. The ages are C's, not the
    // relative's: born on 1 Jan 1900, he is 25 when his son is born and 30 when his father dies.
    QCOMPARE(result.items->rows,
             (QList<QStringList>{{"1 Jan 1900", "0", "Birth", ""},
                                 {"1 Jan 1925", "25", "Birth of son E", ""},
                                 {"1 Jun 1930", "30", "Death of father A", ""}}));
}

void TestGenealogyReports::todayListsExactlyTheMatchingDays()
{
    People t;
    // The first four give a day, even if qualified as about, as the start of a range or with a
    // double year, and match 5 May. "MAY 1900" and "1900" lack a day and must not match. "Other"
    // is born a day later, but her death and marriage fall on the day.
    const QList<QPair<const char *, const char *>> births = {
        {"Exact", "5 MAY 1900"},  {"About", "ABT 5 MAY 1901"}, {"Range", "BET 5 MAY 1902 AND 1903"},
        {"Dual", "5 MAY 1700/01"}, {"Month", "MAY 1900"},      {"Year", "1900"},
        {"Other", "6 MAY 1900"},   {"NewYear", "1 JAN 1899"}};
    for (const auto &[name, date] : births) {
        t.add(QString::fromLatin1(name), Person::Female);
        t.event(QString::fromLatin1(name), "_PersonEvent_Birth", QString::fromLatin1(date));
    }
    t.event("Other", "_PersonEvent_Death", "5 MAY 1950");
    t.add("Husband", Person::Male);
    t.couple("Husband", "Other", {})->addNewEventWithConclusionTypeIdentifier("_FamilyEvent_Marriage")->setDate("5 MAY 1925");
    BaseObject *due = t.context.createNewToDo();
    due->setValue("title", "Visit the archive");
    due->setValue("dueDate", QDate(2026, 5, 5));
    // Due one day later, so it must be missing from the rows for 5 May.
    BaseObject *later = t.context.createNewToDo();
    later->setValue("title", "Later");
    later->setValue("dueDate", QDate(2026, 5, 6));
    t.context.processPendingChanges();

    ReportClock::setToday(QDate(2026, 5, 5));
    Builder b("TodayReportBuilder", {});
    ReportBuildResult result = b.build(&t.context);
    QStringList found;
    for (const QStringList &row : result.items->rows)
        found.append(row.value(0) + ": " + row.value(1));
    // Sorted here, so the test does not fix the order in which the report puts its sections.
    found.sort();
    QCOMPARE(found, (QStringList{"Born on This Day: About", "Born on This Day: Dual", "Born on This Day: Exact",
                                 "Born on This Day: Range", "Died on This Day: Other",
                                 "Married on This Day: Husband & Other", "To-Dos Due Today: Visit the archive"}));
    // The 1st of January shows whether missing parts of a date are taken for 1: "1900" would then
    // count as 1 Jan 1900. Only the one birth with that full date may appear, with 2026 - 1899 =
    // 127 years.
    ReportClock::setToday(QDate(2026, 1, 1));
    result = b.build(&t.context);
    QCOMPARE(result.items->rows.size(), 1);
    QCOMPARE(result.items->rows.first().value(1), QStringLiteral("NewYear"));
    QCOMPARE(result.items->rows.first().value(3), QStringLiteral("127"));
}

void TestGenealogyReports::statusCountsAreTheContextsCounts()
{
    DoubleDescent tree;
    tree.context.createNewToDo();
    // This place gets a coordinate and the next one does not, so one place is left without.
    static_cast<Place *>(tree.placeNamed("Somewhere"))->createCoordinate();
    tree.placeNamed("Nowhere");
    tree.context.processPendingChanges();
    Builder b("StatusReportBuilder", {});
    const ReportBuildResult result = b.build(&tree.context);
    QHash<QString, QString> counts;
    for (const QStringList &row : result.items->rows)
        counts.insert(row.value(0), row.value(1));
    // Pairs the label of a row with the entity counted in the context. A label missing from the
    // report gives an empty string, which equals no number, so a dropped row fails too.
    const QList<QPair<QString, QString>> expected = {
        {"Persons", "Person"}, {"Families", "Family"}, {"Events", "Event"}, {"Places", "Place"},
        {"Sources", "Source"}, {"Media", "BaseMedia"}, {"To-Dos", "ToDo"}};
    for (const auto &[label, entity] : expected)
        QCOMPARE(counts.value(label), QString::number(tree.context.countForEntity(entity)));
    // None of the nine persons of the fixture has any event.
    QCOMPARE(counts.value("Persons without birth date"), QStringLiteral("9"));
    QCOMPARE(counts.value("Places without coordinates"), QStringLiteral("1"));
    QCOMPARE(counts.value("Open to-dos"), QStringLiteral("1"));
}

void TestGenealogyReports::chartPageOnRequest()
{
    DoubleDescent tree;
    Builder b("AhnentafelReportBuilder", {{"person", tree.p.value("E")->uniqueID()}});
    QVERIFY(b.builder->chartIDs().isEmpty());
    // Changed after the builder received the configuration: it reads the option when asked and
    // keeps no copy of it.
    b.configuration->setValue("includeChart", true);
    QCOMPARE(b.builder->chartIDs(), QStringList{"AncestorChart"});
    QCOMPARE(b.builder->titleForChartWithID("AncestorChart"), QStringLiteral("Ancestor Chart"));
    // The chart page: a page break, its title and the chart engine's drawing of E's ancestors.
    const ReportBuildResult result = b.build(&tree.context);
    const QList<ReportNode> &nodes = result.container->nodes();
    QCOMPARE(nodes.last().kind, ReportNode::Image);
    // Lower bounds that tell a drawn chart from an empty image, without fixing its exact size.
    QVERIFY(nodes.last().image.width() > 200 && nodes.last().image.height() > 100);
    // The chart page is the last three nodes: page break, title, image.
    QCOMPARE(nodes[nodes.size() - 3].kind, ReportNode::PageBreak);
    Error error;
    // A report with an image must also be readable again after it was written out; the nodes
    // themselves are not compared here.
    QVERIFY(ReportNodesContainer::deserializeFromData(result.container->serialize(), &error));
    QVERIFY(error.isNull());
    Builder other("RegisterReportBuilder", {});
    QVERIFY(other.builder->chartIDs().isEmpty());
}

ALR_TEST_MAIN(TestGenealogyReports)
#include "tst_genealogyreports.moc"
