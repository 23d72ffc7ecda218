/*
 * Tests the operations that tidy up a whole tree: rewriting dates in one format, adjusting the
 * case of names, removing empty entries, swapping partners entered the wrong way round and listing
 * dates that cannot be read. A typical test builds a small context in memory, runs one operation
 * and compares its counts with the state of the objects. The date tests share DatedTree, whose
 * constructor leaves an empty undo stack so that later undo steps belong to the operation. Dry
 * runs are checked to count like real ones while changing nothing.
 */
#include "core/maintenance/MaintenanceFailedDates.h"
#include "core/maintenance/MaintenanceOperations.h"

#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Story.h"

#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QTest>
#include <QUndoStack>

namespace {

// Every kind of stored date once, each in one of the four states of a rewrite to "d MMM y".
struct DatedTree
{
    ManagedObjectContext context;
    Person *person;
    PersonEvent *gedcomBirth, *alreadyWritten, *words, *hebrew;
    Story *story;
    BaseObject *relation, *keyValue, *otherKeyValue;
    DatedTree()
    {
        // The standard types go in first, because the events below are created by the identifier
        // of their type.
        ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
        person = context.createNewPerson();
        person->setFirstName(QStringLiteral("Hans"));
        auto event = [this](const char *date) {
            PersonEvent *e = person->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
            e->setDate(QString::fromUtf8(date));
            return e;
        };
        // The spelling differs from the target only in the case of the month, which is enough to
        // count as reformatted.
        gedcomBirth = event("24 MAY 1819");
        alreadyWritten = event("24 May 1819");
        words = event("in his youth");
        // A date in the Hebrew calendar is recognised as a date but cannot be written in the
        // target format, so it has to be kept as it is.
        hebrew = event("@#DHEBREW@ 1 TSH 5784");
        story = context.insertNew<Story>(QStringLiteral("Story"));
        // The "from" date is left unset on purpose, to see that a rewrite does not fill it.
        story->setToDate(QStringLiteral("3 MAR 1850"));
        relation = context.insertNewObject(QStringLiteral("AssociateRelation"));
        relation->setToOne(QStringLiteral("person"), person);
        relation->setValue(QStringLiteral("date"), QStringLiteral("ABT 1821"));
        BaseObject *dateKey = context.insertNewObject(QStringLiteral("SourceTemplateKey"));
        // Type 1 marks the key as one for dates. The second key gets no type, and the same text
        // stored under it must stay untouched.
        dateKey->setValue(QStringLiteral("type"), 1);
        BaseObject *textKey = context.insertNewObject(QStringLiteral("SourceTemplateKey"));
        keyValue = context.insertNewObject(QStringLiteral("SourceKeyValue"));
        keyValue->setToOne(QStringLiteral("sourceTemplateKey"), dateKey);
        keyValue->setValue(QStringLiteral("value"), QStringLiteral("1 JAN 1900"));
        // Only keys of the date type hold dates.
        otherKeyValue = context.insertNewObject(QStringLiteral("SourceKeyValue"));
        otherKeyValue->setToOne(QStringLiteral("sourceTemplateKey"), textKey);
        otherKeyValue->setValue(QStringLiteral("value"), QStringLiteral("1 JAN 1900"));
        context.processPendingChanges();
        context.closeUndoGroup();
        // Drops the steps of the set-up, so that a test can count the undo steps of the operation
        // alone.
        context.undoStack()->clear();
    }
    // A snapshot in a fixed order, so that two states can be compared as a whole. The expected
    // list in the rewrite test follows the same order.
    QStringList dates() const
    {
        return {gedcomBirth->date(), alreadyWritten->date(), words->date(), hebrew->date(),
                story->fromDate(), story->toDate(), relation->value(QStringLiteral("date")).toString(),
                keyValue->value(QStringLiteral("value")).toString(),
                otherKeyValue->value(QStringLiteral("value")).toString()};
    }
};

} // namespace

class TestMaintenanceOperations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void rewriteCountsEveryStateAndStoresOnlyRewrittenDates();
    void rewriteIsOneUndoStep();
    void incompleteFormatChangesNothing();
    void storyDatesSortAndShowAsASpan();
    void nameCase_data();
    void nameCase();
    void adjustNamesCountsObjects();
    void emptyEntries();
    void genderSwitchedFamilies_data();
    void genderSwitchedFamilies();
    void failedDatesNameTheirRecords();
};

void TestMaintenanceOperations::initTestCase()
{
    DateParser::initDateParser();
    // Month names depend on the language, so it is fixed to English to make the results
    // independent of the user's settings.
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, QStringLiteral("en"));
}

void TestMaintenanceOperations::rewriteCountsEveryStateAndStoresOnlyRewrittenDates()
{
    DatedTree tree;
    const QStringList before = tree.dates();
    // The nine strings give 7 counted dates. Reformatted are the first birth, the story's "to"
    // date, the relation and the date key's value; the empty "from" date and the text key's value
    // are not counted at all.
    const MaintenanceDateFormats::Counts expected{/*notADate*/ 1, /*reformatted*/ 4, /*unchanged*/ 1,
                                                  /*notWritable*/ 1};
    // The dry run counts alike and changes nothing.
    QCOMPARE(MaintenanceDateFormats::rewriteDates(&tree.context, QStringLiteral("d MMM y"),
                                                  QStringLiteral("en"), true),
             expected);
    // Compared before the real rewrite, as the same tree is used for both.
    QCOMPARE(tree.dates(), before);

    QCOMPARE(MaintenanceDateFormats::rewriteDates(&tree.context, QStringLiteral("d MMM y"),
                                                  QStringLiteral("en"), false),
             expected);
    // The story had only a "to" date: its "from" date stays empty.
    QCOMPARE(tree.dates(),
             (QStringList{QStringLiteral("24 May 1819"), QStringLiteral("24 May 1819"),
                          QStringLiteral("in his youth"), QStringLiteral("@#DHEBREW@ 1 TSH 5784"), QString(),
                          QStringLiteral("3 Mar 1850"), QStringLiteral("abt 1821"), QStringLiteral("1 Jan 1900"),
                          QStringLiteral("1 JAN 1900")}));
    // The snapshot shows a null as an empty string, so only this check tells that no empty string
    // was stored.
    QVERIFY(tree.story->value(QStringLiteral("fromDate")).isNull());
    // Writing a date anew keeps the day it sorts on.
    QCOMPARE(tree.gedcomBirth->dateForSorting(), QDate(1819, 5, 24));
    QCOMPARE(tree.story->value(QStringLiteral("cached_toDateAsDate")).toDate(), QDate(1850, 3, 3));

    // A second run finds the dates already written so.
    const MaintenanceDateFormats::Counts again = MaintenanceDateFormats::rewriteDates(
        &tree.context, QStringLiteral("d MMM y"), QStringLiteral("en"), false);
    // The 4 dates rewritten before join the one that was already right, which makes 5 unchanged.
    QCOMPARE(again.reformatted, 0);
    QCOMPARE(again.unchanged, 5);
}

void TestMaintenanceOperations::rewriteIsOneUndoStep()
{
    DatedTree tree;
    const QStringList before = tree.dates();
    // The group is opened by the caller, and all changes made by the rewrite inside it become one
    // step.
    tree.context.beginUndoGrouping(QStringLiteral("Dates"));
    MaintenanceDateFormats::rewriteDates(&tree.context, QStringLiteral("dd.MM.yyyy"), QStringLiteral("en"), false);
    tree.context.endUndoGrouping();
    QVERIFY(tree.dates() != before);
    QCOMPARE(tree.context.undoStack()->count(), 1);
    tree.context.undo();
    QCOMPARE(tree.dates(), before);
}

void TestMaintenanceOperations::incompleteFormatChangesNothing()
{
    DatedTree tree;
    const QStringList before = tree.dates();
    // A format with the year alone would lose day and month of every date, so it is refused: the
    // counts stay at zero and nothing is put on the undo stack.
    QVERIFY(!DateParser::isFullDateFormatForStringFromDate(QStringLiteral("yyyy")));
    QCOMPARE(MaintenanceDateFormats::rewriteDates(&tree.context, QStringLiteral("yyyy"), QStringLiteral("en"), false),
             MaintenanceDateFormats::Counts());
    QCOMPARE(tree.dates(), before);
    QVERIFY(!tree.context.canUndo());
}

void TestMaintenanceOperations::storyDatesSortAndShowAsASpan()
{
    ManagedObjectContext context;
    auto *story = context.insertNew<Story>(QStringLiteral("Story"));
    story->setValue(QStringLiteral("subtitle"), QStringLiteral("The early years"));
    // Without any date the subtitle is shown; as soon as there is one, the span takes its place.
    QCOMPARE(story->fromToDateString(), QStringLiteral("The early years"));
    story->setFromDate(QStringLiteral("12 MAR 1850"));
    // Setting the text also updates the stored date used for sorting, so the two cannot drift
    // apart.
    QCOMPARE(story->value(QStringLiteral("cached_fromDateAsDate")).toDate(), QDate(1850, 3, 12));
    QVERIFY(story->fromToDateString().contains(QStringLiteral("1850")));
    QVERIFY(!story->fromToDateString().contains(QStringLiteral("early")));
    story->setToDate(QStringLiteral("1920"));
    // The two ends are joined by an en dash with a space after it.
    QVERIFY(story->fromToDateString().endsWith(QStringLiteral("\u2013 1920")));
    story->setFromDate(QString());
    // Clearing the text has to clear the cached date too, or the story would go on sorting by a
    // date it no longer has.
    QVERIFY(story->value(QStringLiteral("cached_fromDateAsDate")).isNull());
    QVERIFY(story->fromToDateString().contains(QStringLiteral("1920")));
}

// The case numbers are 1 for capitalised, 2 for upper and 3 for lower; 0 and numbers above 3
// return the value as it is.
void TestMaintenanceOperations::nameCase_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("nameCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("particles stay lower case") << "van der berg" << 1 << "van der Berg";
    QTest::newRow("particles from upper case") << "JEAN DE LA FONTAINE" << 1 << "Jean de la Fontaine";
    // A particle stays lower case only next to other words. Alone it is the whole name and gets
    // its capital.
    QTest::newRow("a particle alone is a name") << "le" << 1 << "Le";
    QTest::newRow("Mc from upper case") << "MCDONALD" << 1 << "McDonald";
    QTest::newRow("Mc kept") << "McDonald" << 1 << "McDonald";
    // After "Mac" a capital cannot be derived, since both MacLeod and Macey exist. A capital in
    // mixed case is therefore kept, while "MACEY", which gives no hint, gets only its first one.
    // "Mc" is always followed by a capital.
    QTest::newRow("Mac keeps a stored capital") << "MacLeod" << 1 << "MacLeod";
    QTest::newRow("Mac without one") << "Macey" << 1 << "Macey";
    QTest::newRow("Mac from upper case") << "MACEY" << 1 << "Macey";
    QTest::newRow("O'") << "o'brien" << 1 << "O'Brien";
    QTest::newRow("hyphen") << "anna-lena" << 1 << "Anna-Lena";
    // Both spaces survive, so the words are not simply split and joined again.
    QTest::newRow("spaces kept") << "anna  maria" << 1 << "Anna  Maria";
    QTest::newRow("upper") << "Anna-Lena van Dijk" << 2 << "ANNA-LENA VAN DIJK";
    QTest::newRow("lower") << "Anna-Lena McDonald" << 3 << "anna-lena mcdonald";
    QTest::newRow("0 leaves alone") << "mcDONALD" << 0 << "mcDONALD";
    QTest::newRow("above 3 leaves alone") << "mcDONALD" << 4 << "mcDONALD";
}

void TestMaintenanceOperations::nameCase()
{
    QFETCH(QString, value);
    QFETCH(int, nameCase);
    QFETCH(QString, expected);
    QCOMPARE(MaintenanceNameFormats::valueInCase(value, nameCase), expected);
}

void TestMaintenanceOperations::adjustNamesCountsObjects()
{
    ManagedObjectContext context;
    Person *upper = context.createNewPerson();
    upper->setFirstName(QStringLiteral("ANNA"));
    upper->setLastName(QStringLiteral("VAN DER BERG"));
    Person *fine = context.createNewPerson();
    fine->setFirstName(QStringLiteral("Lisa"));
    fine->setLastName(QStringLiteral("Berg"));
    // An additional name is an object of its own and is counted apart from the person it belongs
    // to.
    BaseObject *additional = context.insertNewObject(QStringLiteral("AdditionalName"));
    additional->setToOne(QStringLiteral("person"), fine);
    additional->setValue(QStringLiteral("lastName"), QStringLiteral("o'brien"));
    context.processPendingChanges();

    // All pop-ups at 0: nothing changes, every object is unchanged.
    MaintenanceNameFormats::Counts counts = MaintenanceNameFormats::adjustNames(&context, {0, 0, 0, 0, 0}, false);
    QCOMPARE(counts.changed, 0);
    // The three objects are the two persons and the additional name.
    QCOMPARE(counts.unchanged, 3);
    QCOMPARE(upper->lastName(), QStringLiteral("VAN DER BERG"));

    // The first number applies to first names and the second to last names, those of additional
    // names included; 0 leaves the other parts alone.
    const MaintenanceNameFormats::Cases cases = {1, 1, 0, 0, 0};
    counts = MaintenanceNameFormats::adjustNames(&context, cases, true);
    // Objects are counted, not fields: the upper case person has two names to change but adds one,
    // and "o'brien" adds the other.
    QCOMPARE(counts.changed, 2);
    QCOMPARE(counts.unchanged, 1);
    QCOMPARE(upper->firstName(), QStringLiteral("ANNA")); // a dry run
    counts = MaintenanceNameFormats::adjustNames(&context, cases, false);
    QCOMPARE(counts.changed, 2);
    QCOMPARE(upper->firstName(), QStringLiteral("Anna"));
    QCOMPARE(upper->lastName(), QStringLiteral("van der Berg"));
    QCOMPARE(additional->value(QStringLiteral("lastName")).toString(), QStringLiteral("O'Brien"));
    QCOMPARE(fine->lastName(), QStringLiteral("Berg"));
}

void TestMaintenanceOperations::emptyEntries()
{
    ManagedObjectContext context;
    ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
    // The standard types that have just been added do not count as empty entries.
    QCOMPARE(int(MaintenanceEmptyEntries::findEmptyEntries(&context).size()), 0);
    QCOMPARE(MaintenanceEmptyEntries::removeEntries(&context, {}), 0);

    Person *blank = context.createNewPerson();
    Person *named = context.createNewPerson();
    named->setLastName(QStringLiteral("Berg"));
    Person *onlyEvent = context.createNewPerson();
    // An event is enough to keep a person, even with no name.
    onlyEvent->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    Person *onlyNote = context.createNewPerson();
    // The note has no content, yet while it exists its person is not empty.
    context.insertNewObject(QStringLiteral("Note"))->setToOne(QStringLiteral("noteContainer"), onlyNote);
    Family *noOne = context.createNewFamily();
    Family *withEvent = context.createNewFamily();
    withEvent->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
    Family *withChild = context.createNewFamily();
    withChild->addChildToFamily(named);
    BaseObject *namelessPlace = context.createNewPlace();
    BaseObject *namedPlace = context.createNewPlace();
    namedPlace->setValue(QStringLiteral("placeName"), QStringLiteral("Bern"));
    BaseObject *usedPlace = context.createNewPlace();
    // A place without a name is kept as long as an event refers to it.
    onlyEvent->events().front()->setToOne(QStringLiteral("assignedPlace"), usedPlace);
    context.processPendingChanges();

    // The note itself has neither title nor text.
    const ObjectList found = MaintenanceEmptyEntries::findEmptyEntries(&context);
    QCOMPARE(int(found.size()), 4);
    // The order is fixed: persons, families, places, then notes.
    QCOMPARE(found.at(0), blank);
    QCOMPARE(found.at(1), noOne);
    QCOMPARE(found.at(2), namelessPlace);
    QCOMPARE(found.at(3)->entityName(), QStringLiteral("Note"));
    for (BaseObject *kept : {static_cast<BaseObject *>(named), static_cast<BaseObject *>(onlyEvent),
                             static_cast<BaseObject *>(withEvent), static_cast<BaseObject *>(withChild), usedPlace})
        QVERIFY(!MaintenanceEmptyEntries::isEmptyEntry(kept));

    QCOMPARE(MaintenanceEmptyEntries::removeEntries(&context, found), 4);
    // The object can still be asked after its removal, which is also how a second removal of the
    // same list can skip it.
    QVERIFY(blank->isDeleted());
    QVERIFY(!named->isDeleted());
    // The person whose only note was removed has become empty.
    QCOMPARE(MaintenanceEmptyEntries::findEmptyEntries(&context), ObjectList{onlyNote});
    // The list still holds the four removed objects; they are passed over and not counted again.
    QCOMPARE(MaintenanceEmptyEntries::removeEntries(&context, found), 0); // already gone
}

void TestMaintenanceOperations::genderSwitchedFamilies_data()
{
    QTest::addColumn<int>("man"); // -1: none
    QTest::addColumn<int>("woman");
    QTest::addColumn<bool>("switched");
    // -1 can stand for a missing partner because the helper in the test treats negative numbers as
    // no person, so no gender constant may be negative.
    const int m = Person::Male, f = Person::Female, none = -1, u = Person::UnknownGender;
    // A family counts as switched when one partner at least has the gender of the other role and
    // the second is either missing or wrong as well. An unknown gender is not taken as wrong, and
    // two partners of the same gender are left alone, as a swap would not help.
    QTest::newRow("man F, woman M") << f << m << true;
    QTest::newRow("man F, no woman") << f << none << true;
    QTest::newRow("no man, woman M") << none << m << true;
    QTest::newRow("F and F") << f << f << false;
    QTest::newRow("M and M") << m << m << false;
    QTest::newRow("M and F") << m << f << false;
    QTest::newRow("man F, woman unknown") << f << u << false;
    QTest::newRow("no one") << none << none << false;
}

void TestMaintenanceOperations::genderSwitchedFamilies()
{
    QFETCH(int, man);
    QFETCH(int, woman);
    QFETCH(bool, switched);
    ManagedObjectContext context;
    // The return type is spelled out because the lambda returns either nullptr or a Person
    // pointer.
    auto person = [&](int gender) -> Person * {
        if (gender < 0)
            return nullptr;
        Person *p = context.createNewPerson();
        p->setGender(gender);
        return p;
    };
    Person *first = person(man);
    Person *second = person(woman);
    Family *family = context.createNewFamilyWithMan(first, second);
    context.processPendingChanges();
    const ObjectList found = MaintenanceFamilyGenderSwitch::findGenderSwitchedFamilies(&context);
    QCOMPARE(found.size() == 1, switched);
    if (!switched)
        return;
    QCOMPARE(MaintenanceFamilyGenderSwitch::switchFamilies(found), 1);
    // Also holds with one partner missing: a woman entered alone as the man becomes the woman, and
    // the man's role is empty afterwards.
    QCOMPARE(family->man(), second);
    QCOMPARE(family->woman(), first);
    // A second search finds nothing, so repeating the operation does not swap the partners back.
    QVERIFY(MaintenanceFamilyGenderSwitch::findGenderSwitchedFamilies(&context).empty());
}

void TestMaintenanceOperations::failedDatesNameTheirRecords()
{
    DatedTree tree;
    tree.story->setFromDate(QStringLiteral("long ago"));
    // Has the form of a date, but February has no day 31, so it must be reported like plain words.
    tree.relation->setValue(QStringLiteral("date"), QStringLiteral("31 FEB 1850"));
    const QList<MaintenanceFailedDatesItem> failed = MaintenanceFailedDates(&tree.context).findFailedDates();
    // The third is the event with "in his youth". The Hebrew date is not among them: it can be
    // read, even though it cannot be rewritten.
    QCOMPARE(failed.size(), 3);
    QCOMPARE(failed.at(0).object, tree.words);
    QCOMPARE(failed.at(0).dateString, QStringLiteral("in his youth"));
    QCOMPARE(failed.at(1).object, tree.relation);
    QCOMPARE(failed.at(2).object, tree.story);
    // A story has two dates, so the key is needed to tell which of them failed; the "to" date is a
    // good one.
    QCOMPARE(failed.at(2).key, QStringLiteral("fromDate"));
}

ALR_TEST_MAIN(TestMaintenanceOperations)
#include "tst_maintenanceoperations.moc"
