/*
 * Drives SectionedListController over small in-memory contexts and compares the listed names and
 * section texts with written-out expectations. A test usually builds a fixture, creates a
 * controller for an entity in fetch mode (0) or object mode (1), changes predicates, sorting,
 * search, scope or data, and reads the list again. Data edits are followed by
 * processPendingChanges() before a list already built is read. A mirror connector attached to many
 * of the controllers rebuilds the list from the notifications alone, so a missing or wrong
 * notification shows even when the controller's own list is right. Several tests also hold a list
 * changed step by step against a newly made one.
 */
#include "ListTestSupport.h"
#include "support/TestSupport.h"

#include "core/lists/SectionedListController.h"
#include "core/lists/SectionedListFiltersContainer.h"
#include "core/lists/SectionedListSearchConfiguration.h"
#include "core/lists/SectionedListSearchOptions.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/Scope.h"

#include <QApplication>

using namespace ListTestSupport;

namespace {

// A filters container whose predicate a test sets.
class TestFiltersContainer : public SectionedListFiltersContainer
{
public:
    // Assigning this directly tells no observer, which suits setting a start value before the
    // container is handed over. Once a controller follows the container, use setPredicate().
    Predicate predicate;
    Predicate filterPredicate() const override { return predicate; }
    void setPredicate(const Predicate &p)
    {
        // The assignment has to sit between the two calls: observers are told before and after,
        // and a controller that reads the predicate on the second call must find the new one.
        willChangeValueForKey(FilterPredicateKey);
        predicate = p;
        didChangeValueForKey(FilterPredicateKey);
    }
};

// Six persons covering names, missing names, dates, places, genders and a label.
struct PersonsFixture
{
    // The context is declared before the lookup table and owns the persons; byName only points to
    // them and is not updated when a person is renamed or deleted.
    ManagedObjectContext context;
    QHash<QString, Person *> byName;

    PersonsFixture()
    {
        context.setDatabaseIdentifier(QStringLiteral("TESTDB"));
        // The setup is not something to undo, so registration is switched off before the first
        // object is made.
        context.setUndoRegistrationEnabled(false);
        context.addStandardObjectsIfMissing();
        add(QStringLiteral("Anna"), QStringLiteral("Smith"), Person::Female,
            QStringLiteral("1850"));
        add(QStringLiteral("Bob"), QStringLiteral("Smith"), Person::Male, QStringLiteral("1852"));
        add(QStringLiteral("Carl"), QStringLiteral("Jones"), Person::Male, QStringLiteral("1901"));
        // Dora has no birth date and Zoe below has no last name. They are the ones who land under
        // "Unknown" when sorting by birth year and by last name.
        add(QStringLiteral("Dora"), QStringLiteral("Jones"), Person::Female);
        add(QStringLiteral("Eve"), QStringLiteral("Adams"), Person::Female, QStringLiteral("1849"));
        add(QStringLiteral("Zoe"), QString(), Person::Female, QStringLiteral("1900"));
        placeBirth(QStringLiteral("Anna Smith"), QStringLiteral("Boston"));
        placeBirth(QStringLiteral("Carl Jones"), QStringLiteral("Austin"));
        BaseObject *label = context.insertNewObject(QStringLiteral("Label"));
        label->setValue(QStringLiteral("name"), QStringLiteral("Family"));
        // One man and one woman with different last names carry the label, so label sections
        // cannot be mistaken for name or gender sections.
        byName.value(QStringLiteral("Bob Smith"))->assignLabel(label);
        byName.value(QStringLiteral("Dora Jones"))->assignLabel(label);
        // Leaves no setup changes pending, so what a test processes later is its own edits.
        context.processPendingChanges();
    }
    void add(const QString &first, const QString &last, int gender, const QString &birth = {})
    {
        Person *p = addPerson(context, first, last, gender, birth);
        // Trimming turns "Zoe " into "Zoe", the key the tests use. Two persons with the same full
        // name would share a key, and the later one would replace the earlier.
        byName.insert((first + QLatin1Char(' ') + last).trimmed(), p);
    }
    // The name must be a key of byName, and the person must have a birth event to take the place;
    // neither is checked here. Each call makes a new place, even for a name already used.
    void placeBirth(const QString &name, const QString &placeName)
    {
        auto *place = static_cast<Place *>(context.createNewPlace());
        place->setPlaceName(placeName);
        static_cast<Event *>(byName.value(name)->birthEvent())->setAssignedPlace(place);
    }
    // Gives nullptr for an unknown name. Names are those from the setup: after a rename the person
    // is still found under the old one.
    Person *operator[](const QString &name) const { return byName.value(name); }
};

QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, whose rows it is run with. A new test must be declared here to run.
class TestSectionedListController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contents_data();
    void contents();
    void predicatesChangedLaterApplyAtOnce();
    void otherEntities_data();
    void otherEntities();
    void sortingAndSections_data();
    void sortingAndSections();
    void paddedPlacesSectionByTheirFirstNamedPart();
    void attributeChangesMatchAFreshList();
    void equalKeysKeepRowOrder();
    void eventsByTypeThenDate();
    void builtAtOnceAsAddedOneByOne_data();
    void builtAtOnceAsAddedOneByOne();
    void localeCollation_data();
    void localeCollation();
    void selectAttributeInformationByNameOrIdentifier();
    void search_data();
    void search();
    void searchOptionsConfiguration();
    void scopes();
    void scopeFiltersAndUnnamedScopes();
    void filtersContainer();
    void teardownTwice();
};

void TestSectionedListController::contents_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("fetchSmiths");
    QTest::addColumn<bool>("filterFemales");
    QTest::addColumn<QStringList>("expected");
    // Default order: last name, then first name, with a missing last name at the end. Anna
    // therefore comes before Bob among the Smiths, and Zoe closes the list.
    const QStringList all{"Eve Adams",  "Carl Jones", "Dora Jones",
                          "Anna Smith", "Bob Smith",  "Zoe"};
    QTest::newRow("fetch mode, everything") << 0 << false << false << all;
    QTest::newRow("fetch predicate")
        << 0 << true << false << QStringList{"Anna Smith", "Bob Smith"};
    QTest::newRow("filter predicate")
        << 0 << false << true << QStringList{"Eve Adams", "Dora Jones", "Anna Smith", "Zoe"};
    QTest::newRow("both") << 0 << true << true << QStringList{"Anna Smith"};
    // The test hands the objects over as Zoe, Anna, Carl; the expected order shows that object
    // mode sorts them just as fetch mode does.
    QTest::newRow("object mode") << 1 << false << false
                                 << QStringList{"Carl Jones", "Anna Smith", "Zoe"};
    QTest::newRow("object mode, filtered")
        << 1 << false << true << QStringList{"Anna Smith", "Zoe"};
}

void TestSectionedListController::contents()
{
    QFETCH(int, mode);
    QFETCH(bool, fetchSmiths);
    QFETCH(bool, filterFemales);
    QFETCH(QStringList, expected);
    PersonsFixture f;
    // Object mode starts without objects and lists only what setObjects() gives it. Fetch mode
    // finds its persons in the context by itself.
    SectionedListController controller(&f.context, QStringLiteral("Person"), mode);
    if (mode == 1)
        controller.setObjects({f["Zoe"], f["Anna Smith"], f["Carl Jones"]});
    if (fetchSmiths)
        controller.setAdditionalFetchPredicates(
            {Predicate::equal(QStringLiteral("lastName"), QStringLiteral("Smith"))});
    if (filterFemales)
        controller.setAdditionalFilterPredicates(
            {Predicate::equal(QStringLiteral("gender"), int(Person::Female))});
    QCOMPARE(listedNames(controller), expected);
    // Families, events and labels of the context are never listed as persons.
    for (BaseObject *o : controller.allObjectsInList())
        QVERIFY(o->isKindOfEntity(QStringLiteral("Person")));

    // A deleted object leaves the list in both modes; an inserted one joins in fetch mode only.
    f.context.deleteObject(f["Zoe"]);
    // Ann is female and a Smith, so she passes the predicates of every fetch mode row and one
    // expectation fits them all.
    addPerson(f.context, QStringLiteral("Ann"), QStringLiteral("Smith"), Person::Female);
    f.context.processPendingChanges();
    expected.removeAll(QStringLiteral("Zoe"));
    // Every fetch mode row lists Anna Smith, so indexOf() finds her and "Ann" goes directly before
    // "Anna". In rows without Zoe the removal above changes nothing.
    if (mode == 0)
        expected.insert(expected.indexOf(QStringLiteral("Anna Smith")),
                        QStringLiteral("Ann Smith"));
    QCOMPARE(listedNames(controller), expected);
    // Counts the objects given, not those shown. In the filtered row Carl is hidden, yet he still
    // counts: three given minus the deleted Zoe makes two.
    if (mode == 1)
        QCOMPARE(controller.objects().size(), size_t(2));
}

void TestSectionedListController::otherEntities_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("information");
    QTest::addColumn<QString>("sections");
    // A family goes by the man's last name here: Carl Jones and Eve Adams stand under J and not
    // under A.
    QTest::newRow("families by name") << "Family"
                                      << "familyName"
                                      << "J: Carl Jones & Eve Adams | S: Bob Smith & Dora Jones";
    // Neither family has a marriage date, so both fall into one "Unknown" section and keep the
    // order of their names.
    QTest::newRow("families by marriage")
        << "Family"
        << "marriageYear"
        << "Unknown: Carl Jones & Eve Adams, Bob Smith & Dora Jones";
    QTest::newRow("places by name") << "Place"
                                    << "name"
                                    << "A: Austin | B: Boston";
    // Sections follow the kinds and not the order of the objects, which are given as place,
    // person, family.
    QTest::newRow("mixed objects by kind")
        << "BaseObject"
        << "entityKind"
        << "Families: Carl Jones & Eve Adams | Persons: Anna Smith | Places: Boston";
}

void TestSectionedListController::otherEntities()
{
    QFETCH(QString, entity);
    QFETCH(QString, information);
    QFETCH(QString, sections);
    PersonsFixture f;
    Family *joneses = f.context.createNewFamilyWithMan(f["Carl Jones"], f["Eve Adams"]);
    f.context.createNewFamilyWithMan(f["Bob Smith"], f["Dora Jones"]);
    f.context.processPendingChanges();
    // Only the mixed row uses object mode, because its list is a hand-picked set of three
    // different entities.
    const bool objectMode = entity == QLatin1String("BaseObject");
    SectionedListController controller(&f.context, entity, objectMode ? 1 : 0);
    if (objectMode) {
        const Event *birth = static_cast<const Event *>(f["Anna Smith"]->birthEvent());
        controller.setObjects({birth->assignedPlace(), f["Anna Smith"], joneses});
    }
    // Selecting by identifier must succeed before the sections are read; otherwise the default
    // sorting would be compared with the row.
    QVERIFY(controller.selectObjectAttributeInformationWithName(information));
    QCOMPARE(sectionsText(controller), sections);
}

void TestSectionedListController::predicatesChangedLaterApplyAtOnce()
{
    PersonsFixture f;
    SectionedListController controller(&f.context, QStringLiteral("Person"), 0);
    MirrorConnector mirror;
    // Attached before the first change, so the mirror has to follow each later change through the
    // notifications it gets.
    controller.setListConnector(&mirror);
    QCOMPARE(controller.numberOfListedObjects(), 6);

    // No processPendingChanges() follows: a new predicate has to take effect within the setter,
    // unlike an edit of the data.
    controller.setAdditionalFilterPredicates(
        {Predicate::equal(QStringLiteral("gender"), int(Person::Male))});
    QCOMPARE(listedNames(controller), (QStringList{"Carl Jones", "Bob Smith"}));
    QVERIFY2(mirror.matchesController(), qPrintable(mirror.faults.join(u'\n')));

    // Fetch and filter predicates hold together. Jones gives Carl and Dora, and the male filter
    // still in force leaves only Carl.
    controller.setAdditionalFetchPredicates(
        {Predicate::equal(QStringLiteral("lastName"), QStringLiteral("Jones"))});
    QCOMPARE(listedNames(controller), QStringList{"Carl Jones"});
    // Empty lists remove the restrictions, and all six persons are back without a new controller.
    controller.setAdditionalFilterPredicates({});
    controller.setAdditionalFetchPredicates({});
    QCOMPARE(controller.numberOfListedObjects(), 6);
    QVERIFY2(mirror.matchesController(), qPrintable(mirror.faults.join(u'\n')));

    // A person that comes to pass the fetch predicate by an edit is listed.
    controller.setAdditionalFetchPredicates(
        {Predicate::equal(QStringLiteral("lastName"), QStringLiteral("Jones"))});
    // Eve was outside the fetched set until now, so watching only the listed persons would miss
    // her. After the rename she sorts as "Jones, Eve", behind Carl and Dora.
    f["Eve Adams"]->setLastName(QStringLiteral("Jones"));
    f.context.processPendingChanges();
    QCOMPARE(listedNames(controller), (QStringList{"Carl Jones", "Dora Jones", "Eve Jones"}));
    QVERIFY2(mirror.matchesController(), qPrintable(mirror.faults.join(u'\n')));
}

void TestSectionedListController::sortingAndSections_data()
{
    QTest::addColumn<QString>("information");
    QTest::addColumn<QString>("sections");
    QTest::newRow("last name")
        << "lastName"
        << "A: Eve Adams | J: Carl Jones, Dora Jones | S: Anna Smith, Bob Smith | Unknown: Zoe";
    QTest::newRow("first name")
        << "firstName"
        << "A: Anna Smith | B: Bob Smith | C: Carl Jones | D: Dora Jones | E: Eve Adams | Z: Zoe";
    // Sections are decades: 1849 ends one and 1850 begins the next. Within a decade the year
    // decides before the name, so Zoe (1900) precedes Carl (1901) although she has no last name.
    QTest::newRow("birth year") << "birthYear"
                                << "1840 – 1849: Eve Adams | 1850 – 1859: Anna Smith, Bob Smith"
                                   " | 1900 – 1909: Zoe, Carl Jones | Unknown: Dora Jones";
    // Nobody has a death date. With equal sort values the order falls back to last name and first
    // name.
    QTest::newRow("death year")
        << "deathYear"
        << "Unknown: Eve Adams, Carl Jones, Dora Jones, Anna Smith, Bob Smith, Zoe";
    QTest::newRow("birth place") << "birthPlace"
                                 << "Austin: Carl Jones | Boston: Anna Smith | Unknown: Eve Adams, "
                                    "Dora Jones, Bob Smith, Zoe";
    QTest::newRow("gender")
        << "gender"
        << "Male: Carl Jones, Bob Smith | Female: Eve Adams, Dora Jones, Anna Smith, Zoe";
    // Persons without a label come after the labelled ones, under a section text of their own
    // instead of "Unknown".
    QTest::newRow("label")
        << "label"
        << "Family: Dora Jones, Bob Smith | No Label: Eve Adams, Carl Jones, Anna Smith, Zoe";
}

void TestSectionedListController::paddedPlacesSectionByTheirFirstNamedPart()
{
    // Files pad places to a fixed number of parts; the padding names no section.
    PersonsFixture f;
    // Three empty parts are passed over, so the section is "Boston", the same as for Anna, whose
    // place is the plain name.
    f.placeBirth(QStringLiteral("Bob Smith"), QStringLiteral(",,,Boston,Massachusetts"));
    // A part of a single space counts as empty too. Eve's "Austin, Texas" shares one section with
    // Carl's "Austin", although the two are different places.
    f.placeBirth(QStringLiteral("Eve Adams"), QStringLiteral(", ,Austin,Texas"));
    // Only padding and no named part: the section key is the empty string, shown as "Unknown" and
    // sorted last.
    f.placeBirth(QStringLiteral("Zoe"), QStringLiteral(",,,"));
    f.context.processPendingChanges();
    SectionedListController controller(&f.context, QStringLiteral("Person"), 0);
    MirrorConnector mirror;
    controller.setListConnector(&mirror);
    QVERIFY(controller.selectObjectAttributeInformationWithName(QStringLiteral("birthPlace")));
    QCOMPARE(controller.sectionKeys(), (QStringList{"Austin", "Boston", ""}));
    // Counts the headings, since two sections with the same title would both be shown if the key
    // came from the padded text.
    QCOMPARE(sectionsText(controller).count(QStringLiteral("Austin:")), 1);
    QVERIFY2(sectionsText(controller).contains(QStringLiteral("Unknown: ")),
             qPrintable(sectionsText(controller)));
}

void TestSectionedListController::sortingAndSections()
{
    QFETCH(QString, information);
    QFETCH(QString, sections);
    PersonsFixture f;
    SectionedListController controller(&f.context, QStringLiteral("Person"), 0);
    MirrorConnector mirror;
    controller.setListConnector(&mirror);
    QVERIFY(controller.selectObjectAttributeInformationWithName(information));
    QVERIFY(controller.usesSections());
    QCOMPARE(sectionsText(controller), sections);
    // Kept as the reference: each later order in this test must be this list or its exact reverse.
    const QStringList ascending = listedNames(controller);

    controller.setUseReversedSorting(true);
    QCOMPARE(listedNames(controller), reversed(ascending));
    // Each bar in the expected text separates two sections, so bars plus one is their number.
    // Reversing must neither split nor merge sections.
    QCOMPARE(controller.sectionKeys().size(), sections.count(QLatin1Char('|')) + 1);

    // Unsectioned, the same order in one section.
    controller.setShouldUseSections(false);
    QVERIFY(!controller.usesSections());
    QCOMPARE(controller.sectionKeys(), QStringList{SectionedListController::SingleSectionKey});
    QCOMPARE(listedNames(controller), reversed(ascending));
    controller.setUseReversedSorting(false);
    QCOMPARE(listedNames(controller), ascending);
    QVERIFY2(mirror.matchesController(), qPrintable(mirror.faults.join(u'\n')));
}

// Changing the sort attribute keeps the collation keys of texts that come from the same key
// paths; whatever the way there, the list is the one a new controller makes, also after names
// changed on the way.
void TestSectionedListController::attributeChangesMatchAFreshList()
{
    PersonsFixture f;
    SectionedListController chained(&f.context, QStringLiteral("Person"), 0);
    MirrorConnector mirror;
    chained.setListConnector(&mirror);
    // Last name, first name and birth year come up more than once, so a text seen earlier is
    // needed again after other sortings. The repeats after steps 3 and 6 would show a stale name.
    const QStringList route{"birthYear", "lastName", "firstName", "birthYear", "gender",
                            "lastName", "deathYear", "birthPlace", "firstName", "lastName"};
    for (int step = 0; step < route.size(); ++step) {
        // Eve becomes "Young" while the list is sorted by first name. When step 5 sorts by last
        // name, she has to stand under Y and no longer under A.
        if (step == 3)
            f.byName.value(QStringLiteral("Eve Adams"))->setLastName(QStringLiteral("Young"));
        // Both lookups use the names from the setup, which stay the keys of byName. Abby has to
        // show in step 8, when the first name is the sort key again.
        if (step == 6)
            f.byName.value(QStringLiteral("Anna Smith"))->setFirstName(QStringLiteral("Abby"));
        f.context.processPendingChanges();
        QVERIFY(chained.selectObjectAttributeInformationWithName(route.at(step)));
        SectionedListController fresh(&f.context, QStringLiteral("Person"), 0);
        QVERIFY(fresh.selectObjectAttributeInformationWithName(route.at(step)));
        QCOMPARE(sectionsText(chained), sectionsText(fresh));
        // Ends the comparison list before the next edit, so only the chained controller lives
        // through all the changes.
        fresh.teardown();
    }
    QVERIFY2(mirror.matchesController(), qPrintable(mirror.faults.join(u'\n')));
}

void TestSectionedListController::equalKeysKeepRowOrder()
{
    ManagedObjectContext context;
    QList<Person *> made;
    // Five persons with the same name leave nothing to sort by but the order in which they were
    // made.
    for (int i = 0; i < 5; ++i)
        made << addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"));
    SectionedListController controller(&context, QStringLiteral("Person"), 0);
    const ObjectList listed = controller.allObjectsInList();
    // Compares pointers, because the names would look the same in any order.
    QCOMPARE(ObjectList(made.begin(), made.end()), listed);
    controller.setUseReversedSorting(true);
    // Reversing turns equal entries round as well: the person made last comes first. A stable sort
    // with only the comparison swapped would leave them in place.
    QCOMPARE(ObjectList(made.rbegin(), made.rend()), controller.allObjectsInList());
}

// Events are listed by their type, then by date with undated ones first; a year before 1000
// goes by its value; events added to the built list, and names that differ in case only, go
// where a fresh list puts them.
void TestSectionedListController::eventsByTypeThenDate()
{
    ManagedObjectContext context;
    context.setUndoRegistrationEnabled(false);
    context.addStandardObjectsIfMissing();
    Person *anna = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"));
    const auto addResidence = [&](const char *date) {
        PersonEvent *e = anna->addNewEventWithConclusionTypeIdentifier(
            QStringLiteral("_PersonEvent_Residence"));
        e->setDate(QString::fromLatin1(date));
        return e;
    };
    // Added out of order on purpose. As plain text "850" would come after "1 JAN 1850"; by year it
    // comes before.
    for (const char *date : {"12 MAR 1850", "", "ABT 1900", "850", "1 JAN 1850"})
        addResidence(date);
    context.processPendingChanges();
    // Leaves out events of other types and keeps the list order, so the expected dates describe
    // the residences alone.
    const auto residenceDates = [](const SectionedListController &list) {
        QStringList dates;
        for (BaseObject *o : list.allObjectsInList()) {
            const auto *event = static_cast<const Event *>(o);
            if (event->conclusionTypeIdentifier() == QLatin1String("_PersonEvent_Residence"))
                dates << o->value(QStringLiteral("date")).toString();
        }
        return dates;
    };
    SectionedListController events(&context, QStringLiteral("Event"), 0);
    QVERIFY(events.selectObjectAttributeInformationWithName(QStringLiteral("eventType")));
    QCOMPARE(residenceDates(events),
             QStringList({"", "850", "1 JAN 1850", "12 MAR 1850", "ABT 1900"}));

    // The events list has already been read, so these two have to be placed into it one by one:
    // 1851 between 1850 and 1900, the undated one beside the other undated one.
    addResidence("1851");
    addResidence("");
    context.processPendingChanges();
    SectionedListController fresh(&context, QStringLiteral("Event"), 0);
    QVERIFY(fresh.selectObjectAttributeInformationWithName(QStringLiteral("eventType")));
    QCOMPARE(residenceDates(fresh),
             QStringList({"", "", "850", "1 JAN 1850", "12 MAR 1850", "1851", "ABT 1900"}));
    // The dates of the two undated events read alike, so only comparing the objects shows whether
    // they stand in the same order in both lists.
    QCOMPARE(events.allObjectsInList(), fresh.allObjectsInList());

    for (const char *last : {"Smith", "smith", "SMITH", "Smith", "Smyth"})
        addPerson(context, QStringLiteral("Bo"), QString::fromLatin1(last));
    SectionedListController persons(&context, QStringLiteral("Person"), 0);
    // Asking for the sections makes sure the list is built before the next persons are added, so
    // that they are inserted into it.
    persons.numberOfSections();
    // Al comes before Bo under the same last name, so these persons have to be placed within the
    // run of Smiths and not behind it.
    for (const char *last : {"smith", "Smith", "SMYTH", "Smith"})
        addPerson(context, QStringLiteral("Al"), QString::fromLatin1(last));
    context.processPendingChanges();
    SectionedListController freshPersons(&context, QStringLiteral("Person"), 0);
    QCOMPARE(listedNames(persons), listedNames(freshPersons));
    // Names such as the two "Al Smith" cannot tell which person is which; the objects can.
    QCOMPARE(persons.allObjectsInList(), freshPersons.allObjectsInList());
}

namespace {

// Objects made from specs, each known by a letter; a list shows as the letters in its order.
struct LetteredObjects
{
    ManagedObjectContext context;
    // The key is the object itself, so several objects may carry the same letter. That lets a spec
    // be added more than once, but the text then no longer tells the copies apart.
    QHash<const BaseObject *, QString> letters;

    LetteredObjects()
    {
        context.setUndoRegistrationEnabled(false);
        context.addStandardObjectsIfMissing();
    }
    // "a Residence 12 MAR 1850" (an event, of a person of its own: type and date) or
    // "a Bo Smith" (a person).
    void add(const QString &entity, const QString &spec)
    {
        const QString letter = spec.section(u' ', 0, 0);
        if (entity == QLatin1String("Person")) {
            // A missing word gives an empty string: "f Ed" becomes a person without a last name.
            letters.insert(addPerson(context, spec.section(u' ', 1, 1), spec.section(u' ', 2, 2)), letter);
            return;
        }
        // Each event gets a new person, so events of the same type do not share an owner.
        PersonEvent *e = context.createNewPerson()->addNewEventWithConclusionTypeIdentifier(
            QStringLiteral("_PersonEvent_") + spec.section(u' ', 1, 1));
        // Takes everything from the third word on, so "12 MAR 1850" stays whole; "b Residence" has
        // no third word and gives an empty date.
        e->setDate(spec.section(u' ', 2));
        letters.insert(e, letter);
    }
    QString order(const SectionedListController &list) const
    {
        QStringList out;
        for (BaseObject *o : list.allObjectsInList()) {
            // The context also holds objects that were not made by add(), and a list may show
            // them. They are skipped, since only the order of the lettered ones is compared.
            if (letters.contains(o))
                out << letters.value(o);
        }
        return out.join(u' ');
    }
};

} // namespace

void TestSectionedListController::builtAtOnceAsAddedOneByOne_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("information");
    QTest::addColumn<QStringList>("objects");
    QTest::addColumn<QString>("order");
    // Equal pairs are included on purpose: a and e share type and date, as do c and j, and b and k
    // are both undated residences. Their order can only come from the row.
    const QStringList events{"a Residence 12 MAR 1850", "b Residence", "c Birth 1 JAN 1850",
                             "d Residence 44 BC",       "e Residence 12 MAR 1850",
                             "f Birth",                 "g Residence 100 BC",
                             "h Death 1900",            "i Residence 850",
                             "j Birth 1 JAN 1850",      "k Residence"};
    const QStringList persons{"a Bo Smith", "b Al smith", "c Cy SMITH", "d Al Smith",
                              "e Di Adams", "f Ed",        "g Al Smyth", "h Bo smith"};
    // Every object once, and each three times: a build sorts texts that repeat by their
    // places among the build's texts, and others by their collation keys.
    for (const int copies : {1, 3}) {
        // Copies of a spec follow each other directly, so equal objects have neighbouring rows and
        // their letters stay together in the expected order.
        const auto each = [copies](const QStringList &specs) {
            QStringList out;
            for (const QString &spec : specs)
                for (int i = 0; i < copies; ++i)
                    out << spec;
            return out;
        };
        // Expands the expected order in the same way: with three copies "f c" becomes "f f f c c
        // c".
        const auto times = [copies](const char *order) {
            QStringList out;
            for (const QString &letter : QString::fromLatin1(order).split(u' '))
                for (int i = 0; i < copies; ++i)
                    out << letter;
            return out.join(u' ');
        };
        const QByteArray suffix = copies > 1 ? ", each three times" : "";
        // Undated events first within their type; equal keys by row; before year 0 by value.
        QTest::newRow(QByteArray("events by type" + suffix).constData())
            << "Event" << "eventType" << each(events) << times("f c j h b k g d i a e");
        // Undated events last; decades before year 0 first; equal dates by their descriptions,
        // then by row.
        QTest::newRow(QByteArray("events by date" + suffix).constData())
            << "Event" << "date" << each(events) << times("g d i c j a e h f b k");
        // Names that differ in case only are equal and go by row.
        QTest::newRow(QByteArray("persons by last name" + suffix).constData())
            << "Person" << "lastName" << each(persons) << times("e b d a h c g f");
        QTest::newRow(QByteArray("persons by first name" + suffix).constData())
            << "Person" << "firstName" << each(persons) << times("b d g a h c e f");
    }
}

// A list built at once sorts its entries in one go; one that takes its objects one at a time
// places each among those listed. Both give the same order, and reversed the exact reverse.
void TestSectionedListController::builtAtOnceAsAddedOneByOne()
{
    QFETCH(QString, entity);
    QFETCH(QString, information);
    QFETCH(QStringList, objects);
    QFETCH(QString, order);
    // Collated as in an English-speaking locale: case-insensitive, numbers by value.
    const QLocale previous;
    // The default locale belongs to the whole program, so it is set before any controller is made
    // and put back by the guard. The guard also runs when a failed comparison returns early.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });

    LetteredObjects oneByOne;
    SectionedListController growing(&oneByOne.context, entity, 0);
    MirrorConnector mirror;
    growing.setListConnector(&mirror);
    QVERIFY(growing.selectObjectAttributeInformationWithName(information));
    // In one section, all the parts of the order meet in one sort.
    SectionedListController growingFlat(&oneByOne.context, entity, 0);
    growingFlat.setShouldUseSections(false);
    QVERIFY(growingFlat.selectObjectAttributeInformationWithName(information));
    // Builds the flat list while it has no lettered objects, so that it too takes them one at a
    // time. It has no connector that would ask for its contents.
    growingFlat.numberOfSections();
    // Read after the sorting is chosen, because that may reload the list. From here on the count
    // must not move.
    const int reloads = mirror.reloadCount;
    for (const QString &spec : objects) {
        oneByOne.add(entity, spec);
        // Processing after each object gives the list a single insertion each time; processing
        // once after the loop would hand it all of them together.
        oneByOne.context.processPendingChanges();
    }
    QCOMPARE(mirror.reloadCount, reloads); // each object pushed on its own

    LetteredObjects atOnce;
    for (const QString &spec : objects)
        atOnce.add(entity, spec);
    // All objects are there before the controller exists, so its first build sorts them in one go.
    atOnce.context.processPendingChanges();
    SectionedListController built(&atOnce.context, entity, 0);
    QVERIFY(built.selectObjectAttributeInformationWithName(information));
    QCOMPARE(atOnce.order(built), order);
    QCOMPARE(oneByOne.order(growing), order);
    SectionedListController flat(&atOnce.context, entity, 0);
    flat.setShouldUseSections(false);
    QVERIFY(flat.selectObjectAttributeInformationWithName(information));
    // No fixed order is written down for the flat lists; it is enough that both ways of building
    // agree.
    QCOMPARE(atOnce.order(flat), oneByOne.order(growingFlat));

    QStringList back = order.split(u' ');
    std::reverse(back.begin(), back.end());
    // Reversal is tried in two ways: switched on for a list already built, and set before the
    // first build. Both must give the same reversed letters.
    built.setUseReversedSorting(true);
    QCOMPARE(atOnce.order(built), back.join(u' '));
    SectionedListController builtReversed(&atOnce.context, entity, 0);
    builtReversed.setUseReversedSorting(true);
    QVERIFY(builtReversed.selectObjectAttributeInformationWithName(information));
    QCOMPARE(atOnce.order(builtReversed), back.join(u' '));
    QVERIFY2(mirror.matchesController(), qPrintable(mirror.faults.join(u'\n')));

    // The built list (its entries keep their places among the build's texts, some no keys)
    // takes each object once more, one at a time, where a fresh list puts it.
    built.setUseReversedSorting(false);
    MirrorConnector builtMirror;
    built.setListConnector(&builtMirror);
    for (const QString &spec : objects) {
        // Reuses the same specs and letters, so each object arrives with exact equals already
        // listed and has to be placed after them by its row.
        atOnce.add(entity, spec);
        atOnce.context.processPendingChanges();
    }
    SectionedListController fresh(&atOnce.context, entity, 0);
    QVERIFY(fresh.selectObjectAttributeInformationWithName(information));
    // Compares objects, since the letters now repeat and could not show two equal entries in
    // swapped places.
    QCOMPARE(built.allObjectsInList(), fresh.allObjectsInList());
    QCOMPARE(sectionsText(built), sectionsText(fresh));
    QVERIFY2(builtMirror.matchesController(), qPrintable(builtMirror.faults.join(u'\n')));
}

void TestSectionedListController::localeCollation_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("sections");
    // Accents are folded in all three locales for É, which stays under E. Ø has a section of its
    // own after O even in English, while Å belongs to A only there.
    QTest::newRow("English") << "en_US"
                             << "A: Abel, Åberg | E: Émile, Eve | O: Ostby | Ø: Øster";
    QTest::newRow("Danish") << "da_DK"
                            << "A: Abel | E: Émile, Eve | O: Ostby | Ø: Øster | Å: Åberg";
    // Swedish places Å before Ø and Danish the other way round, so the order of the sections must
    // come from the locale and not from the character codes.
    QTest::newRow("Swedish") << "sv_SE"
                             << "A: Abel | E: Émile, Eve | O: Ostby | Å: Åberg | Ø: Øster";
}

void TestSectionedListController::localeCollation()
{
    QFETCH(QString, locale);
    QFETCH(QString, sections);
    const QLocale previous;
    QLocale::setDefault(QLocale(locale));
    ManagedObjectContext context;
    // Added out of order in every locale, and as last names only, so the last name alone decides
    // section and place.
    for (const char *name : {"Øster", "Åberg", "Émile", "Ostby", "Abel", "Eve"})
        addPerson(context, QString(), QString::fromUtf8(name));
    SectionedListController controller(&context, QStringLiteral("Person"), 0);
    // The text is taken while the tested locale is in force and compared only after the old one is
    // back. A failed comparison returns at once and would otherwise leave the locale changed for
    // later tests.
    const QString text = sectionsText(controller);
    QLocale::setDefault(previous);
    QCOMPARE(text, sections);
}

void TestSectionedListController::selectAttributeInformationByNameOrIdentifier()
{
    PersonsFixture f;
    SectionedListController controller(&f.context, QStringLiteral("Person"), 0);
    QCOMPARE(controller.currentObjectAttributeInformation().identifier(),
             QStringLiteral("lastName"));
    // Takes the display name of the sixth sorting, which must be the one for gender; moving
    // entries in that list breaks this line. The call then has to accept the shown name as well as
    // the identifier used below.
    const QString genderName = controller.objectAttributeInformations().at(5).name();
    QVERIFY(controller.selectObjectAttributeInformationWithName(genderName));
    QCOMPARE(controller.currentObjectAttributeInformation().identifier(), QStringLiteral("gender"));
    QVERIFY(controller.selectObjectAttributeInformationWithName(QStringLiteral("birthYear")));
    QCOMPARE(controller.currentObjectAttributeInformation().identifier(),
             QStringLiteral("birthYear"));
    // Null, empty and unknown names are refused, and a refusal leaves the earlier choice in force
    // instead of going back to the default.
    for (const QString &unknown : {QString(), QString(""), QStringLiteral("no such sorting")}) {
        QVERIFY(!controller.selectObjectAttributeInformationWithName(unknown));
        QCOMPARE(controller.currentObjectAttributeInformation().identifier(),
                 QStringLiteral("birthYear"));
    }
    // Every entity the lists show has informations with names, identifiers and sections.
    for (const char *entity : {"Person", "Family", "Event", "Source", "BaseObject", "BaseMedia",
                               "Story", "PersonGroup", "Place", "ToDo"}) {
        const auto infos =
            SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
                QString::fromLatin1(entity));
        QVERIFY2(!infos.isEmpty(), entity);
        QSet<QString> identifiers;
        for (const auto &info : infos) {
            // A name must be a text fit to show: not empty and without a leading underscore.
            QVERIFY2(!info.name().isEmpty() && !info.name().startsWith(u'_'), entity);
            // Selection goes by identifier, so two sortings of one entity with the same identifier
            // would leave one of them out of reach.
            QVERIFY2(!identifiers.contains(info.identifier()), entity);
            identifiers.insert(info.identifier());
        }
    }
    for (const auto &info :
         SectionedListObjectAttributeInformation::defaultAttributeInformationsForPersonRelatives())
        QVERIFY(info.usesDelegateSectionKeys());
}

void TestSectionedListController::search_data()
{
    QTest::addColumn<QString>("searchString");
    QTest::addColumn<QStringList>("expected");
    // Each word has to match, at the beginning of a name part or further on, whatever the case or
    // accents: "sm" finds both Smith and Smíth.
    QTest::newRow("words in any order, folded")
        << "anna sm" << QStringList{"Anna Smith", "Ånna Smíth"};
    QTest::newRow("second word first") << "SMITH an" << QStringList{"Anna Smith", "Ånna Smíth"};
    // This row and the next ones use characters with a meaning in SQL patterns, quoting or regular
    // expressions. Each must be taken literally: "%" finds the one name that contains it, not
    // everybody.
    QTest::newRow("percent") << "%" << QStringList{"Ed 50%"};
    QTest::newRow("underscore") << "_" << QStringList{"Al_Bundy"};
    QTest::newRow("quote") << "'" << QStringList{"Pat O'Brien"};
    QTest::newRow("backslash") << "\\" << QStringList{"Back\\Slash"};
    QTest::newRow("regex characters") << ".*" << QStringList{};
    // "anna" alone would find two persons; the second word matches nobody, and one failed word is
    // enough to exclude a person.
    QTest::newRow("no match") << "anna xyz" << QStringList{};
    // The names given here are not compared: for a blank search the test uses the full list it
    // read beforehand. The row only has to be non-empty, which keeps the check for the empty-list
    // text from running.
    QTest::newRow("blank") << "   " << QStringList{"Al_Bundy",    "Back\\Slash", "Ed 50%",
                                                   "Pat O'Brien", "Anna Smith",  "Ånna Smíth"};
}

void TestSectionedListController::search()
{
    QFETCH(QString, searchString);
    QFETCH(QStringList, expected);
    ManagedObjectContext context;
    addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"));
    addPerson(context, QStringLiteral("Ånna"), QStringLiteral("Smíth"));
    addPerson(context, QStringLiteral("Pat"), QStringLiteral("O'Brien"));
    addPerson(context, QStringLiteral("Ed"), QStringLiteral("50%"));
    addPerson(context, QStringLiteral("Al_Bundy"), QString());
    addPerson(context, QStringLiteral("Back\\Slash"), QString());
    SectionedListController controller(&context, QStringLiteral("Person"), 0);
    // Without sections the list is one plain run of names, so only the search decides what is
    // seen.
    controller.setShouldUseSections(false);
    RecordingListDelegate delegate;
    controller.setSelectionDelegate(&delegate);
    MirrorConnector mirror;
    controller.setListConnector(&mirror);
    // Read before any search, as the reference for the blank row and for the list after clearing.
    const QStringList all = listedNames(controller);

    int announced = 0;
    controller.searchOptions()->addObserver(
        this, SectionedListSearchOptions::SearchStringKey,
        [&](const QString &, bool prior) { announced += prior ? 0 : 1; });
    controller.searchOptions()->setSearchString(searchString);
    // Setting the string must announce exactly one change, also for a blank string that does not
    // narrow the list.
    QCOMPARE(announced, 1);
    QStringList found = listedNames(controller);
    if (!searchString.trimmed().isEmpty())
        QCOMPARE(found, expected);
    else
        QCOMPARE(found, all);
    // An empty result has to be explained to the user, and the latest text sent to the delegate
    // must repeat what was searched for.
    if (expected.isEmpty())
        QVERIFY(delegate.emptyListTexts.last().contains(searchString));
    QVERIFY2(mirror.matchesController(), qPrintable(mirror.faults.join(u'\n')));

    controller.searchOptions()->setSearchString(QString());
    QCOMPARE(listedNames(controller), all);
    // value() with an index out of range gives a null string, so this also holds when no text was
    // ever sent. If one was sent, the last must be empty now that persons are listed again.
    QCOMPARE(delegate.emptyListTexts.value(delegate.emptyListTexts.size() - 1), QString());
    QVERIFY2(mirror.matchesController(), qPrintable(mirror.faults.join(u'\n')));
    // The observer refers to the local counter, so it is taken off before that counter goes away.
    controller.searchOptions()->removeObserver(this);
}

void TestSectionedListController::searchOptionsConfiguration()
{
    PersonsFixture f;
    SectionedListController controller(&f.context, QStringLiteral("Person"), 0);
    SectionedListSearchOptions *options = controller.searchOptions();
    QVERIFY(options->searchConfiguration());
    // The configuration is looked up by class name elsewhere, so the name it reports has to be
    // known to the ConfigurationController.
    QVERIFY(ConfigurationController::isConfigurationClassRegistered(
        options->searchConfiguration()->configurationClassName()));
    // An options panel shows both choices.
    QCOMPARE(options->searchConfiguration()->propertyNamesToRequestControlConfigurations(),
             (QStringList{"searchInNames", "searchInDates"}));
    options->setSearchString(QStringLiteral("1850"));
    // No name contains "1850", and dates are not searched by default.
    QCOMPARE(controller.numberOfListedObjects(), 0);
    // Searching the dates too finds the person born in 1850, at once.
    options->searchConfiguration()->setValue(QStringLiteral("searchInDates"), true);
    QCOMPARE(listedNames(controller), QStringList{"Anna Smith"});
    options->searchConfiguration()->setValue(QStringLiteral("searchInDates"), false);
    QCOMPARE(controller.numberOfListedObjects(), 0);
}

void TestSectionedListController::scopes()
{
    PersonsFixture f;
    Scope *women =
        Scope::createScopeWithName(QStringLiteral("Women"), QStringLiteral("Person"), &f.context);
    Scope *families =
        Scope::createScopeWithName(QStringLiteral("Big"), QStringLiteral("Family"), &f.context);
    f.context.processPendingChanges();
    SectionedListController controller(&f.context, QStringLiteral("Person"), 0);
    // Only scopes for the controller's own entity are offered; the one for families is left out.
    QCOMPARE(controller.availableScopes(), ObjectList{women});

    QList<Scope *> announced;
    controller.addObserver(this, SectionedListController::ScopeKey,
                           [&](const QString &, bool prior) {
                               // The scope is read from the controller inside the callback, so the
                               // list also shows that the new value is already in place when the
                               // change is announced.
                               if (!prior)
                                   announced << controller.scope();
                           });
    controller.setScope(women);
    QCOMPARE(controller.scope(), women);
    QCOMPARE(announced, QList<Scope *>{women});
    // Without the search subsystem's filters a scope restricts nothing and keeps its data.
    QCOMPARE(controller.numberOfListedObjects(), 6);
    controller.setScope(families); // another entity's scope is refused
    QCOMPARE(controller.scope(), women);

    QCOMPARE(controller.scopeForUniqueID(women->uniqueID()), women);
    // The lookup gives null for a scope of another entity, an unknown or empty identifier, and an
    // object that is no scope at all.
    QCOMPARE(controller.scopeForUniqueID(families->uniqueID()), nullptr);
    QCOMPARE(controller.scopeForUniqueID(QStringLiteral("no-such-id")), nullptr);
    QCOMPARE(controller.scopeForUniqueID(QString()), nullptr);
    QCOMPARE(controller.scopeForUniqueID(f["Anna Smith"]->uniqueID()), nullptr);

    f.context.deleteObject(women);
    f.context.processPendingChanges();
    // Deleting the scope in use takes it away from the controller, which announces this as a
    // change to null.
    QCOMPARE(controller.scope(), nullptr);
    // Two entries only: the refused families scope in between announced nothing. The deleted scope
    // is compared as a pointer and not used otherwise.
    QCOMPARE(announced, (QList<Scope *>{women, nullptr}));
    controller.removeObserver(this);
}

void TestSectionedListController::scopeFiltersAndUnnamedScopes()
{
    PersonsFixture f;
    Scope *scope =
        Scope::createScopeWithName(QStringLiteral("Men"), QStringLiteral("Person"), &f.context);
    // Stored before the factory is set, to show at the end that filtering through a container
    // leaves these bytes as they were.
    scope->storeFiltersContainerData(QByteArrayLiteral("stored filters"));
    auto container = std::make_shared<TestFiltersContainer>();
    container->predicate = Predicate::equal(QStringLiteral("gender"), int(Person::Male));
    // The factory is shared by all controllers, and it refers to locals of this test. It is
    // therefore set before the scope is chosen and cleared before the locals go away.
    SectionedListFiltersContainer::setScopeFiltersContainerFactory(
        [&](Scope *s) { return s == scope ? container : nullptr; });
    SectionedListController controller(&f.context, QStringLiteral("Person"), 0);
    MirrorConnector mirror;
    controller.setListConnector(&mirror);
    controller.setScope(scope);
    QCOMPARE(listedNames(controller), (QStringList{"Carl Jones", "Bob Smith"}));
    // The controller follows the container of its scope: a changed predicate refilters the list at
    // once, from the two men to the two Joneses.
    container->setPredicate(Predicate::equal(QStringLiteral("lastName"), QStringLiteral("Jones")));
    QCOMPARE(listedNames(controller), (QStringList{"Carl Jones", "Dora Jones"}));
    // Without a scope its filter no longer applies, even though the factory is still set.
    controller.setScope(nullptr);
    QCOMPARE(controller.numberOfListedObjects(), 6);
    QVERIFY2(mirror.matchesController(), qPrintable(mirror.faults.join(u'\n')));
    SectionedListFiltersContainer::setScopeFiltersContainerFactory({});
    QCOMPARE(scope->filtersContainerData(), QByteArrayLiteral("stored filters"));

    QCOMPARE(scope->scopeNameToDisplay(), QStringLiteral("Men"));
    scope->setScopeName(QString());
    // The stored name stays empty; only the name for display is replaced. Writing the replacement
    // into the scope would turn it into a real name.
    QCOMPARE(scope->scopeName(), QString());
    QCOMPARE(scope->scopeNameToDisplay(), QStringLiteral("Unnamed Scope"));
    scope->setScopeName(QStringLiteral("   "));
    // A name of spaces would be invisible in a list, so it counts as unnamed too.
    QCOMPARE(scope->scopeNameToDisplay(), QStringLiteral("Unnamed Scope"));
}

void TestSectionedListController::filtersContainer()
{
    PersonsFixture f;
    SectionedListController controller(&f.context, QStringLiteral("Person"), 0);
    MirrorConnector mirror;
    controller.setListConnector(&mirror);
    auto container = std::make_shared<TestFiltersContainer>();
    container->predicate = Predicate::equal(QStringLiteral("lastName"), QStringLiteral("Smith"));
    // The predicate was assigned before this call, so it has to be read on attaching, without
    // waiting for a change.
    controller.setAdditionalFiltersContainer(container);
    QCOMPARE(listedNames(controller), (QStringList{"Anna Smith", "Bob Smith"}));
    container->setPredicate(Predicate::falsePredicate());
    QCOMPARE(controller.numberOfListedObjects(), 0);
    // With nothing listed there are no sections either, not one empty section.
    QCOMPARE(controller.numberOfSections(), 0);
    controller.setAdditionalFiltersContainer(nullptr);
    QCOMPARE(controller.numberOfListedObjects(), 6);
    QVERIFY2(mirror.matchesController(), qPrintable(mirror.faults.join(u'\n')));
    // A container that is let go is no longer followed.
    container->setPredicate(Predicate::truePredicate());
    // Counting the observers proves that the controller has unsubscribed; an unchanged list would
    // not, because a true predicate hides nobody.
    QCOMPARE(container->observerCount(), 0);
}

void TestSectionedListController::teardownTwice()
{
    PersonsFixture f;
    // Held by pointer so that the controller can be destroyed at a chosen moment, while the
    // fixture and the mirror still exist.
    auto controller =
        std::make_unique<SectionedListController>(&f.context, QStringLiteral("Person"), 0);
    MirrorConnector mirror;
    controller->setListConnector(&mirror);
    controller->teardown();
    QVERIFY(mirror.tornDown);
    // Teardown cuts the link from both sides: here the connector forgets its controller, and
    // further down the controller has no connector any more.
    QCOMPARE(mirror.sectionedListController(), nullptr);
    // A second call must do no harm, since an owner may tear the list down before something else
    // does so again.
    controller->teardown();
    // Changes after teardown reach nothing.
    addPerson(f.context, QStringLiteral("Late"), QStringLiteral("Comer"));
    // Delivers the late insertion while the controller object still exists, which is when a
    // leftover subscription would be called.
    f.context.processPendingChanges();
    QCOMPARE(controller->listConnector(), nullptr);
    // Destroying a controller that has been torn down already must work as well.
    controller.reset();
}

ALR_TEST_MAIN(TestSectionedListController)
#include "tst_sectionedlistcontroller.moc"
