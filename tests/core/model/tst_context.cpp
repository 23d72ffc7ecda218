/*
 * Checks how an object graph of persons, families, events and places behaves under a
 * ManagedObjectContext: delete rules, change notifications, undo, fetching, identifiers and
 * derived values. Each test builds its own context, makes objects through it, changes them and
 * compares what the context and the objects then report. Two things decide most results: which
 * changes fall into one notification batch, and which fall into one undo step. Tests therefore
 * place processPendingChanges(), closeUndoGroup() or a turn of the event loop exactly where a
 * batch or step has to end, and moving such a call changes what the later checks see.
 */
#include "support/TestSupport.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/Scope.h"
#include "core/model/SourceRelation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUndoStack>

namespace {

// Filled by position in ChangeRecorder's callback. All three lists have the same type, so
// reordering the fields would still compile and silently swap their meaning.
struct Batch
{
    ObjectList inserted, updated, deleted;
};

// Collects the change notifications a context posts.
class ChangeRecorder
{
public:
    // The callback captures this, so a recorder must stay where it was built and not be copied or
    // moved. Declare it after its context, as the tests do, so that it is destroyed first.
    explicit ChangeRecorder(ManagedObjectContext *context)
    {
        NotificationCenter::defaultCenter().addObserver(
            this, ManagedObjectContext::ObjectsDidChangeNotification, context,
            [this](const Notification &n) {
                batches.push_back(
                    {ManagedObjectContext::objectsForKey(n, ManagedObjectContext::InsertedObjectsKey),
                     ManagedObjectContext::objectsForKey(n, ManagedObjectContext::UpdatedObjectsKey),
                     ManagedObjectContext::objectsForKey(n, ManagedObjectContext::DeletedObjectsKey)});
            });
    }
    // Unregisters with the same pointer that was used to register. Without this the notification
    // center would keep a callback that writes into a destroyed vector.
    ~ChangeRecorder() { NotificationCenter::defaultCenter().removeObserver(this); }
    // One entry per notification in order of arrival, so a test can address a batch by its index.
    std::vector<Batch> batches;
};

// Compares by pointer, not by content. Meant for lists that may also hold other objects, where
// comparing the whole list would be too strict.
bool contains(const ObjectList &list, const BaseObject *o)
{
    return std::find(list.begin(), list.end(), o) != list.end();
}

// Goes through the ordinary setters, so creation and naming are recorded like user edits and land
// in whichever undo step is open. Undo tests close the group afterwards to keep this setup apart
// from the edit they examine.
Person *person(ManagedObjectContext &c, const QString &first, const QString &last, int gender)
{
    Person *p = c.createNewPerson();
    p->setFirstName(first);
    p->setLastName(last);
    p->setGender(gender);
    return p;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the test of the same name. No state is kept in the class, so tests can be added or
// moved freely.
class TestContext : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deleteRulesCascadeAndNullify();
    void removePersonOptionallyRemovesEmptyFamilies_data();
    void removePersonOptionallyRemovesEmptyFamilies();
    void changeNotificationSets();
    void changesArePostedOncePerEventLoopTurn();
    void undoAndRedoOfAnEdit();
    void undoOfDeleteRestoresRelationships();
    void undoGroupsFollowUserActions();
    void undoStepWithRepeatedChanges();
    void fetchWithPredicates_data();
    void fetchWithPredicates();
    void fetchSortsAndLimits();
    void fetchSortsDatesAndMixedValues();
    void objectIdentifiers();
    void cachedValuesFollowEvents();
    void manyEventsOnOnePerson();
    void startPerson();
    void valueObserversSeeEveryChange();
    void scopesPerEntity();
    void relativesHelpers();
};

void TestContext::deleteRulesCascadeAndNullify()
{
    ManagedObjectContext c;
    // Comes before any event is added: the tests that create events by type identifier all call
    // this first. Here the birth's type is also dereferenced after the delete, so it has to exist.
    c.addStandardObjectsIfMissing();
    Person *a = person(c, QStringLiteral("A"), QStringLiteral("X"), Person::Male);
    Person *b = person(c, QStringLiteral("B"), QStringLiteral("X"), Person::Female);
    Family *f = c.createNewFamilyWithMan(a, b);
    PersonEvent *birth = a->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    auto *place = static_cast<Place *>(c.createNewPlace());
    birth->setAssignedPlace(place);
    BaseObject *source = c.createNewSourceAndAssignDefaultTemplate(false);
    SourceRelation *citation = SourceRelation::createSourceRelation(birth, source);
    BaseObject *fact = a->addNewFactWithConclusionTypeIdentifier(QStringLiteral("_PersonFact_Occupation"),
                                                                 QStringLiteral("Miller"));
    // Fetched while the birth is still alive, because the check on the type's side of the
    // relationship runs after the birth has been deleted.
    BaseObject *type = birth->conclusionType();

    QVERIFY(c.deleteObject(a));
    // Cascade: the person's events, facts and the event's citations go too.
    for (BaseObject *gone : {static_cast<BaseObject *>(a), static_cast<BaseObject *>(birth),
                             fact, static_cast<BaseObject *>(citation)}) {
        // Reading these pointers after the delete is deliberate. A deleted object is marked and
        // detached from its context, and the test relies on it still being addressable.
        QVERIFY(gone->isDeleted());
        QVERIFY(!gone->managedObjectContext());
    }
    // Nullify: the family, place, source and type stay and no longer point at them.
    QVERIFY(!f->isDeleted());
    QVERIFY(!f->man());
    QCOMPARE(f->woman(), b);
    QVERIFY(place->events().empty());
    QVERIFY(!source->isDeleted());
    // Looks from the source's side: the deleted citation must have left the inverse relationship
    // as well, not just been marked deleted.
    QVERIFY(source->toMany(QStringLiteral("sourceContainerRelations")).empty());
    QVERIFY(!contains(type->toMany(QStringLiteral("events")), birth));
    // Two persons were made and one deleted, which leaves b. The birth was the only event, so its
    // count drops to 0.
    QCOMPARE(c.countForEntity(QStringLiteral("Person")), 1);
    QCOMPARE(c.countForEntity(QStringLiteral("Event")), 0);
    QVERIFY(!c.deleteObject(a)); // already gone
}

void TestContext::removePersonOptionallyRemovesEmptyFamilies_data()
{
    QTest::addColumn<bool>("removeEmpty");
    QTest::newRow("keep families") << false;
    QTest::newRow("remove empty families") << true;
}

void TestContext::removePersonOptionallyRemovesEmptyFamilies()
{
    QFETCH(bool, removeEmpty);
    ManagedObjectContext c;
    Person *a = person(c, QStringLiteral("A"), {}, Person::Male);
    Person *b = person(c, QStringLiteral("B"), {}, Person::Female);
    // With a as its only member this family becomes empty once a is removed, so its fate follows
    // the flag. The second family still has b and must survive in both rows.
    Family *onlyA = c.createNewFamilyWithMan(a, nullptr);
    Family *both = c.createNewFamilyWithMan(a, b);
    // Set explicitly so that the check at the end rests on removePerson() moving the start person,
    // not on which person was created first.
    c.setStartPerson(a);
    c.removePerson(a, removeEmpty);
    QCOMPARE(onlyA->isDeleted(), removeEmpty);
    QVERIFY(!both->isDeleted());
    QCOMPARE(c.startPerson(), b); // the start person moves on
}

void TestContext::changeNotificationSets()
{
    ManagedObjectContext c;
    ChangeRecorder rec(&c);
    Person *a = c.createNewPerson();
    Person *temp = c.createNewPerson();
    c.deleteObject(temp); // inserted and deleted in one batch: reported nowhere
    // Posts the batch at once, without waiting for the event loop, so the recorder can be read on
    // the next line.
    c.processPendingChanges();
    QCOMPARE(rec.batches.size(), size_t(1));
    QCOMPARE(rec.batches[0].inserted, ObjectList{a});
    QVERIFY(rec.batches[0].updated.empty());
    QVERIFY(rec.batches[0].deleted.empty());

    Family *f = c.createNewFamily();
    // The family is new in this batch, so it is reported as inserted only, although its man
    // changed too. The person was already reported as inserted in the batch before and therefore
    // counts as updated now.
    f->setMan(a); // both sides change
    c.processPendingChanges();
    QCOMPARE(rec.batches[1].inserted, ObjectList{f});
    QCOMPARE(rec.batches[1].updated, ObjectList{a});

    a->setFirstName(QStringLiteral("Eva"));
    c.processPendingChanges();
    QCOMPARE(rec.batches[2].updated, ObjectList{a});
    QVERIFY(rec.batches[2].inserted.empty());

    c.deleteObject(a);
    c.processPendingChanges();
    QCOMPARE(rec.batches[3].deleted, ObjectList{a});
    // The family was not touched directly. Deleting its man cleared the reference, and that alone
    // makes it an updated object.
    QCOMPARE(rec.batches[3].updated, ObjectList{f});
    c.processPendingChanges();
    QCOMPARE(rec.batches.size(), size_t(4)); // nothing new, nothing posted
}

void TestContext::changesArePostedOncePerEventLoopTurn()
{
    ManagedObjectContext c;
    ChangeRecorder rec(&c);
    Person *a = c.createNewPerson();
    a->setFirstName(QStringLiteral("X"));
    a->setLastName(QStringLiteral("Y"));
    // Three changes have been made, but nothing is posted while the current turn is still running.
    // The next turn delivers them as one batch, where the new person appears as inserted despite
    // the two setters.
    QVERIFY(rec.batches.empty());
    QCoreApplication::processEvents();
    QCOMPARE(rec.batches.size(), size_t(1));
    QCOMPARE(rec.batches[0].inserted, ObjectList{a});
    // A second turn without changes shows that the batch was cleared after posting and is not sent
    // again.
    QCoreApplication::processEvents();
    QCOMPARE(rec.batches.size(), size_t(1));
}

void TestContext::undoAndRedoOfAnEdit()
{
    ManagedObjectContext c;
    Person *p = person(c, QStringLiteral("Anna"), QStringLiteral("Berg"), Person::Female);
    // Makes creation and naming one step of their own. Otherwise the rename below would join it,
    // and a single undo would remove the person instead of restoring "Anna".
    c.closeUndoGroup();
    p->setFirstName(QStringLiteral("Anne"));
    QCOMPARE(p->value(QStringLiteral("cached_fullName")).toString(), QStringLiteral("Anne Berg"));
    ChangeRecorder rec(&c);
    // The rename is still in an open group here. Undo is expected to take it as a finished step
    // without a closeUndoGroup() call first.
    c.undo();
    QCOMPARE(p->firstName(), QStringLiteral("Anna"));
    QCOMPARE(p->value(QStringLiteral("cached_fullName")).toString(), QStringLiteral("Anna Berg"));
    QVERIFY(!rec.batches.empty());
    // Looks only at the last batch, so the test does not depend on how many notifications an undo
    // posts.
    QVERIFY(contains(rec.batches.back().updated, p));
    c.redo();
    QCOMPARE(p->firstName(), QStringLiteral("Anne"));
    QCOMPARE(p->value(QStringLiteral("cached_fullName")).toString(), QStringLiteral("Anne Berg"));
    // Undoing the creation removes the person; redo brings the same object back.
    c.undo();
    // The first undo took back the rename, this one the creation. The single redo below thus
    // restores the person but not the rename.
    c.undo();
    QVERIFY(p->isDeleted());
    QCOMPARE(c.countForEntity(QStringLiteral("Person")), 0);
    c.redo();
    QVERIFY(!p->isDeleted());
    // Compares pointers: redo must revive the same object under the same unique ID, because
    // callers may still hold the old pointer.
    QCOMPARE(c.objectForUniqueID(p->uniqueID(), QStringLiteral("Person")), p);
}

void TestContext::undoStepWithRepeatedChanges()
{
    // One step that sets the same values more than once: undo brings back the values from
    // before the step and redo those after it, every time, the worked-out values with them.
    ManagedObjectContext c;
    c.addStandardObjectsIfMissing();
    Person *p = person(c, QStringLiteral("Anna"), QStringLiteral("Berg"), Person::Female);
    auto *first = static_cast<Place *>(c.createNewPlace());
    first->setPlaceName(QStringLiteral("Oslo"));
    auto *second = static_cast<Place *>(c.createNewPlace());
    second->setPlaceName(QStringLiteral("Bergen"));
    PersonEvent *birth = p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    birth->setDate(QStringLiteral("1850"));
    birth->setAssignedPlace(first);
    BaseObject *source = c.insertNewObject(QStringLiteral("Source"));
    // The double space is intended. The description is expected with a single one, "Census 1850",
    // so the check covers a worked-out text and not merely the stored title.
    source->setValue(QStringLiteral("title"), QStringLiteral("Census  1850"));
    c.closeUndoGroup();

    c.beginUndoGrouping(QStringLiteral("Edit"));
    p->setLastName(QStringLiteral("Lund"));
    p->setLastName(QStringLiteral("Dahl"));
    birth->setDate(QStringLiteral("1851"));
    // The place goes from first to second, to none and back to first. The net change is nothing,
    // but replaying the steps in the wrong order could leave a stale entry in second or a
    // duplicate in first, which check() would notice.
    birth->setAssignedPlace(second);
    birth->setAssignedPlace(nullptr);
    birth->setAssignedPlace(first);
    birth->setDate(QStringLiteral("1852"));
    first->setValue(QStringLiteral("placeName"), QStringLiteral("Oslo  by"));
    source->setValue(QStringLiteral("title"), QStringLiteral("Census 1860"));
    c.endUndoGrouping();
    // One step for the setup above and one for the nine changes in the group.
    QCOMPARE(c.undoStack()->count(), 2);

    // Compares stored values, derived values and both sides of the place relationship with the
    // state before or after the step. The intermediate values "Lund" and 1851 must not show up in
    // either state.
    const auto check = [&](bool undone) {
        QCOMPARE(p->lastName(), undone ? QStringLiteral("Berg") : QStringLiteral("Dahl"));
        QCOMPARE(p->value(QStringLiteral("cached_fullName")).toString(),
                 undone ? QStringLiteral("Anna Berg") : QStringLiteral("Anna Dahl"));
        QCOMPARE(p->value(QStringLiteral("cached_fullNameForSorting")).toString(),
                 undone ? QStringLiteral("Berg, Anna") : QStringLiteral("Dahl, Anna"));
        QCOMPARE(p->cachedBirthDate(), undone ? QStringLiteral("1850") : QStringLiteral("1852"));
        QCOMPARE(p->cachedBirthDateAsDate().year(), undone ? 1850 : 1852);
        QCOMPARE(birth->assignedPlace(), first);
        QCOMPARE(first->events().size(), size_t(1));
        QVERIFY(second->events().empty());
        QCOMPARE(first->normalLocationString(), undone ? QStringLiteral("Oslo") : QStringLiteral("Oslo by"));
        QCOMPARE(source->objectDescription(), undone ? QStringLiteral("Census 1850") : QStringLiteral("Census 1860"));
    };
    check(false);
    // The second round starts from a state that undo and redo themselves produced, so it catches a
    // replay that works only once.
    for (int round = 0; round < 2; ++round) {
        c.undo();
        check(true);
        c.redo();
        check(false);
    }
}

void TestContext::undoOfDeleteRestoresRelationships()
{
    ManagedObjectContext c;
    c.addStandardObjectsIfMissing();
    Person *a = person(c, QStringLiteral("A"), {}, Person::Male);
    Person *b = person(c, QStringLiteral("B"), {}, Person::Female);
    Person *kid = person(c, QStringLiteral("K"), {}, Person::Male);
    Family *f = c.createNewFamilyWithMan(a, b);
    f->addChildToFamily(kid);
    PersonEvent *e = a->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    e->setDate(QStringLiteral("1900"));
    c.closeUndoGroup();
    // The explicit group holds the removal with all its consequences, so one undo has to bring
    // everything back.
    c.beginUndoGrouping(QStringLiteral("Delete"));
    c.removePerson(a, true);
    c.endUndoGrouping();
    QVERIFY(a->isDeleted() && e->isDeleted());
    c.undo();
    QVERIFY(!a->isDeleted() && !e->isDeleted());
    QCOMPARE(f->man(), a);
    QCOMPARE(a->events(), ObjectList{e});
    QCOMPARE(e->person(), a);
    // A date known only by its year is represented by the first of January of that year.
    QCOMPARE(a->cachedBirthDateAsDate(), QDate(1900, 1, 1));
    QCOMPARE(f->children(), ObjectList{kid});
    // As the first person created, a was the start person. Undo has to restore that role along
    // with the relationships.
    QCOMPARE(c.startPerson(), a);
}

void TestContext::undoGroupsFollowUserActions()
{
    ManagedObjectContext c;
    Person *p = c.createNewPerson();
    QCoreApplication::processEvents(); // end of the turn closes the step
    QCOMPARE(c.undoStack()->count(), 1);
    // Several changes in one turn, with processPendingChanges in between, are one step.
    p->setFirstName(QStringLiteral("A"));
    c.processPendingChanges();
    p->setLastName(QStringLiteral("B"));
    QCoreApplication::processEvents();
    QCOMPARE(c.undoStack()->count(), 2);
    c.undo();
    QVERIFY(p->firstName().isEmpty() && p->lastName().isEmpty());
    // Without registration nothing is recorded.
    c.setUndoRegistrationEnabled(false);
    p->setFirstName(QStringLiteral("Z"));
    c.setUndoRegistrationEnabled(true);
    QCoreApplication::processEvents();
    // Checks the index, not the count. After the undo the stack holds two steps with index 1; a
    // wrongly recorded change would replace the undone step, leaving the count at 2 but moving the
    // index to 2.
    QCOMPARE(c.undoStack()->index(), 1);
}

void TestContext::fetchWithPredicates_data()
{
    // Expected names are listed in first-name order, because the test sorts its fetch that way.
    QTest::addColumn<Predicate>("predicate");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all") << Predicate() << QStringList{"Anna", "Björn", "Carl", "Dora"};
    QTest::newRow("equal") << Predicate::equal("lastName", "Müller") << QStringList{"Anna", "Carl"};
    // Without options the comparison ignores both case and accents, so "MULL" is found in
    // "Müller".
    QTest::newRow("contains folds case and diacritics")
        << Predicate::contains("lastName", "MULL") << QStringList{"Anna", "Carl"};
    QTest::newRow("contains case-sensitive")
        << Predicate::contains("lastName", "mül", Predicate::CaseSensitive) << QStringList{};
    // Only accents are ignored here: "bjorn" would match "björn", but the capital B in "Björn"
    // still differs.
    QTest::newRow("diacritics only") << Predicate::contains("firstName", "bjorn", Predicate::DiacriticInsensitive)
                                     << QStringList{};
    QTest::newRow("begins") << Predicate::beginsWith("firstName", "bj") << QStringList{"Björn"};
    // Plain numbers for the genders the test assigns: Female and Intersex are the two in {1, 3},
    // and Male is 0, as the rows below confirm.
    QTest::newRow("gender in") << Predicate::in("gender", {1, 3}) << QStringList{"Anna", "Dora"};
    QTest::newRow("not") << Predicate::notOf(Predicate::equal("gender", 0))
                         << QStringList{"Anna", "Dora"};
    QTest::newRow("and") << Predicate::andOf({Predicate::equal("lastName", "Müller"),
                                              Predicate::equal("gender", 0)})
                         << QStringList{"Carl"};
    QTest::newRow("or") << Predicate::orOf({Predicate::equal("firstName", "Dora"),
                                            Predicate::equal("firstName", "Anna")})
                        << QStringList{"Anna", "Dora"};
    // Only Anna has a birth date. The other three have an unset one, which must not count as
    // earlier than 1900.
    QTest::newRow("date comparison")
        << Predicate::compare("cached_birthDateAsDate", Predicate::Operator::Less, QDate(1900, 1, 1))
        << QStringList{"Anna"};
    // The path crosses a to-many relationship, and a person matches when one of the events has
    // that type.
    QTest::newRow("through to-many")
        << Predicate::equal("events.conclusionType.identifier", "_PersonEvent_Death")
        << QStringList{"Björn"};
    // Björn belongs here too: his only event is a death, which does not give him a birth date.
    QTest::newRow("null key") << Predicate::isNull("cached_birthDate")
                              << QStringList{"Björn", "Carl", "Dora"};
    // The request itself asks for persons, so a predicate that demands families leaves nothing.
    QTest::newRow("entity in") << Predicate::entityIn({"Family"}) << QStringList{};
    QTest::newRow("false") << Predicate::falsePredicate() << QStringList{};
}

void TestContext::fetchWithPredicates()
{
    QFETCH(Predicate, predicate);
    QFETCH(QStringList, expected);
    ManagedObjectContext c;
    c.addStandardObjectsIfMissing();
    Person *anna = person(c, QStringLiteral("Anna"), QStringLiteral("Müller"), Person::Female);
    Person *bjorn = person(c, QStringLiteral("Björn"), QStringLiteral("Berg"), Person::Male);
    person(c, QStringLiteral("Carl"), QStringLiteral("Müller"), Person::Male);
    person(c, QStringLiteral("Dora"), QStringLiteral("Weiß"), Person::Intersex);
    anna->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
        ->setDate(QStringLiteral("3 MAY 1850"));
    bjorn->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"));
    FetchRequest r;
    r.entityName = QStringLiteral("Person");
    r.predicate = predicate;
    r.sortDescriptors = {{QStringLiteral("firstName")}};
    QStringList names;
    for (BaseObject *o : c.fetch(r))
        names << static_cast<Person *>(o)->firstName();
    QCOMPARE(names, expected);
    // Counting takes its own call, which must agree with the fetch for each row.
    QCOMPARE(c.countForFetchRequest(r), int(expected.size()));
}

void TestContext::fetchSortsAndLimits()
{
    ManagedObjectContext c;
    Person *x = person(c, QStringLiteral("X"), QStringLiteral("b"), 0);
    Person *y = person(c, QStringLiteral("Y"), QStringLiteral("A"), 0);
    Person *z = person(c, QStringLiteral("Z"), QStringLiteral("a"), 1);
    FetchRequest r;
    r.entityName = QStringLiteral("Person");
    // The fields are key, ascending and ignore case. "A" and "a" tie on the last name, so
    // descending gender decides: Z with 1 comes before Y with 0, and X with "b" is last.
    r.sortDescriptors = {{QStringLiteral("lastName"), true, true},
                         {QStringLiteral("gender"), false}};
    QCOMPARE(c.fetch(r), (ObjectList{z, y, x}));
    // The limit applies after sorting, so the one object returned is the first of the sorted list,
    // not the first one created.
    r.fetchLimit = 1;
    QCOMPARE(c.fetch(r), ObjectList{z});
    r = FetchRequest();
    // Asking for the base entity also finds persons. The exclusion below yields just Y because
    // this context holds nothing but the three persons; standard objects would appear in the
    // result as well.
    r.entityName = QStringLiteral("BaseObject");
    r.predicate = Predicate::objectIn({x, z});
    QCOMPARE(c.countForFetchRequest(r), 2);
    r.predicate = Predicate::objectNotIn({x, z});
    QCOMPARE(c.fetch(r), ObjectList{y});
}

// Dates sort as dates with unset ones first (last when descending); texts with or without
// regard to case, equal ones in the order they were fetched.
void TestContext::fetchSortsDatesAndMixedValues()
{
    ManagedObjectContext c;
    c.addStandardObjectsIfMissing();
    QList<Person *> made;
    // The position in this list is the index in made, and the empty text stands for a person
    // without a birth event. Year 850 shows that dates are compared as dates: as text, "850" would
    // sort after "3 MAY 1850".
    for (const char *birth : {"1 JAN 1900", "", "850", "3 MAY 1850"}) {
        Person *p = person(c, QStringLiteral("P%1").arg(made.size()), QStringLiteral("X"), 0);
        if (*birth)
            p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
                ->setDate(QString::fromLatin1(birth));
        made << p;
    }
    c.processPendingChanges();
    FetchRequest r;
    r.entityName = QStringLiteral("Person");
    r.sortDescriptors = {{QStringLiteral("cached_birthDateAsDate")}};
    QCOMPARE(c.fetch(r), (ObjectList{made[1], made[2], made[3], made[0]}));
    r.sortDescriptors = {{QStringLiteral("cached_birthDateAsDate"), false}};
    QCOMPARE(c.fetch(r), (ObjectList{made[0], made[3], made[2], made[1]}));

    // Texts: without case, equal ones keep their order; with case, capitals first.
    r.entityName = QStringLiteral("BaseObject");
    // The predicate is needed because the base entity would otherwise bring in the standard
    // objects too.
    r.predicate = Predicate::objectIn({made[0], made[1], made[2]});
    made[0]->setFirstName(QStringLiteral("b"));
    made[1]->setFirstName(QStringLiteral("B"));
    made[2]->setFirstName(QStringLiteral("a"));
    r.sortDescriptors = {{QStringLiteral("firstName"), true, true}};
    QCOMPARE(c.fetch(r), (ObjectList{made[2], made[0], made[1]}));
    // With case respected, "B" comes before "a" and "a" before "b", giving indexes 1, 2, 0.
    r.sortDescriptors = {{QStringLiteral("firstName"), true, false}};
    QCOMPARE(c.fetch(r), (ObjectList{made[1], made[2], made[0]}));
}

void TestContext::objectIdentifiers()
{
    ManagedObjectContext c;
    c.setDatabaseIdentifier(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
    Person *p = c.createNewPerson();
    Family *f = c.createNewFamily();
    // Kept as text before the delete, so the lookup at the end can show that an old identifier no
    // longer resolves.
    const QString id = c.idForObject(p);
    QCOMPARE(id, QStringLiteral("alr://1b4e28ba-2fa1-11d2-883f-0016d3cca427/Person/%1").arg(p->rowID()));
    QCOMPARE(c.objectForID(id), p);
    QCOMPARE(c.objectForID(c.idForObject(f)), f);
    // The row exists, but the identifier names another database, so it must not resolve to the
    // local object.
    QVERIFY(!c.objectForID(QStringLiteral("alr://other-db/Person/%1").arg(p->rowID())));
    // Database and row are right but the entity is wrong. The lookup must return null instead of a
    // person where a family was asked for.
    QVERIFY(!c.objectForID(QStringLiteral("alr://1b4e28ba-2fa1-11d2-883f-0016d3cca427/Family/%1")
                               .arg(p->rowID())));
    QVERIFY(!c.objectForID(QStringLiteral("garbage")));
    QCOMPARE(c.objectForUniqueID(p->uniqueID(), QStringLiteral("Person")), p);
    QCOMPARE(c.objectForUniqueID(p->uniqueID(), QStringLiteral("BaseObject")), p);
    QVERIFY(!c.objectForUniqueID(p->uniqueID(), QStringLiteral("Family")));
    c.deleteObject(p);
    QVERIFY(!c.objectForID(id));
    QVERIFY(!c.objectForUniqueID(p->uniqueID(), QStringLiteral("Person")));
}

void TestContext::cachedValuesFollowEvents()
{
    ManagedObjectContext c;
    c.addStandardObjectsIfMissing();
    Person *p = person(c, QStringLiteral("A"), QStringLiteral("B"), 0);
    PersonEvent *chr = p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Christening"));
    chr->setDate(QStringLiteral("5 JUN 1801"));
    QCOMPARE(p->cachedBirthDate(), QStringLiteral("5 JUN 1801")); // christening stands in
    PersonEvent *birth = p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    birth->setDate(QStringLiteral("1 JUN 1801"));
    QCOMPARE(p->cachedBirthDateAsDate(), QDate(1801, 6, 1));
    // Changing the type must rework both derived dates: the birth date falls back to the
    // christening, and 1 June 1801 becomes the death date.
    birth->setConclusionType(c.findConclusionTypeForIdentifier(QStringLiteral("_PersonEvent_Death")));
    QCOMPARE(p->cachedBirthDate(), QStringLiteral("5 JUN 1801"));
    QCOMPARE(p->cachedDeathDateAsDate(), QDate(1801, 6, 1));
    c.deleteObject(birth);
    QVERIFY(p->cachedDeathDate().isEmpty());

    Family *f = c.createNewFamilyWithMan(p, nullptr);
    FamilyEvent *m = f->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
    m->setDate(QStringLiteral("ABT 1825"));
    QCOMPARE(f->cachedMarriageDate(), QStringLiteral("ABT 1825"));
    // The text keeps its "ABT" qualifier, while the date form drops it and fills in the first of
    // January.
    QCOMPARE(f->value(QStringLiteral("cached_marriageDateAsDate")).toDate(), QDate(1825, 1, 1));
    QVERIFY(f->isMarried());
}

void TestContext::manyEventsOnOnePerson()
{
    // The cached dates are worked out once a batch, not once an event: 20 000 events on one
    // person stay linear (they took minutes when each event rescanned all the others).
    ManagedObjectContext c;
    c.addStandardObjectsIfMissing();
    // Flushes the standard objects before the timer starts, so that their processing is not part
    // of the measured time.
    c.processPendingChanges();
    c.closeUndoGroup();
    Person *p = person(c, QStringLiteral("A"), QStringLiteral("B"), 0);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 20000; ++i)
        p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Residence"))
            ->setDate(QStringLiteral("%1").arg(1800 + i % 100));
    p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Baptism"))
        ->setDate(QStringLiteral("3 MAR 1790"));
    p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Burial"))
        ->setDate(QStringLiteral("1850"));
    c.processPendingChanges();
    if (!TestSupport::runsUnderAddressSanitizer()) // far slower there, whatever the algorithm
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    // With no birth or death event present, the baptism and the burial supply the dates. The
    // residences, dated 1800 to 1899, must not influence either.
    QCOMPARE(p->value(QStringLiteral("cached_birthDate")).toString(), QStringLiteral("3 MAR 1790"));
    QCOMPARE(p->value(QStringLiteral("cached_deathDate")).toString(), QStringLiteral("1850"));
    c.closeUndoGroup();

    // A birth added later outranks the baptism; undo takes the derived date back with it.
    p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
        ->setDate(QStringLiteral("1 MAR 1790"));
    c.closeUndoGroup();
    QCOMPARE(p->value(QStringLiteral("cached_birthDate")).toString(), QStringLiteral("1 MAR 1790"));
    c.undo();
    QCOMPARE(p->cachedBirthDate(), QStringLiteral("3 MAR 1790"));
    // 20000 residences plus the baptism and the burial; the undone birth is no longer among them.
    QCOMPARE(p->events().size(), size_t(20002));
    c.redo();
    QCOMPARE(p->cachedBirthDate(), QStringLiteral("1 MAR 1790"));
}

void TestContext::startPerson()
{
    ManagedObjectContext c;
    QVERIFY(!c.startPerson());
    Person *first = c.createNewPerson();
    Person *second = c.createNewPerson();
    QCOMPARE(c.startPerson(), first); // the first person becomes it
    c.setStartPerson(second);
    QCOMPARE(c.startPerson(), second);
    // Choosing a new start person must clear the flag on the old one, so that two persons do not
    // both claim the role.
    QVERIFY(!first->isStartPerson());
    QVERIFY(second->value(QStringLiteral("isStartPerson")).toBool());
}

void TestContext::valueObserversSeeEveryChange()
{
    ManagedObjectContext c;
    Person *p = c.createNewPerson();
    Family *f = c.createNewFamily();
    c.closeUndoGroup();
    QStringList seen;
    c.observeValue(this, p, QStringLiteral("firstName"),
                   [&](BaseObject *o, const QString &key) { seen << key + QLatin1Char('=') + o->value(key).toString(); });
    c.observeValue(this, p, QStringLiteral("familiesAsMan"),
                   [&](BaseObject *, const QString &key) { seen << key; });
    p->setFirstName(QStringLiteral("Ida"));
    f->setMan(p); // changed from the other side
    c.closeUndoGroup();
    c.undo();
    // Undo runs the step backwards, so the family change is reported before the name. The name was
    // empty at first, hence nothing after the equals sign.
    QCOMPARE(seen, (QStringList{"firstName=Ida", "familiesAsMan", "familiesAsMan", "firstName="}));
    // Removal goes by the observer passed at registration, so this one call ends both
    // observations, and the next rename leaves seen at four entries.
    c.removeValueObservers(this);
    p->setFirstName(QStringLiteral("Other"));
    QCOMPARE(seen.size(), 4);
}

void TestContext::scopesPerEntity()
{
    ManagedObjectContext c;
    Scope *b = Scope::createScopeWithName(QStringLiteral("B"), QStringLiteral("Person"), &c);
    Scope *a = Scope::createScopeWithName(QStringLiteral("A"), QStringLiteral("Person"), &c);
    Scope::createScopeWithName(QStringLiteral("F"), QStringLiteral("Family"), &c);
    // The order is that of creation, not of name, and the scope made for families is left out.
    QCOMPARE(Scope::availableScopesForEntityName(QStringLiteral("Person"), &c), (ObjectList{b, a}));
    QCOMPARE(Scope::scopeForUniqueID(a->uniqueID(), &c), a);
    Scope::removeAllScopesInManagedObjectContext(&c);
    QCOMPARE(c.countForEntity(QStringLiteral("Scope")), 0);
}

void TestContext::relativesHelpers()
{
    ManagedObjectContext c;
    Person *dad = person(c, QStringLiteral("Dad"), {}, Person::Male);
    Person *mum = person(c, QStringLiteral("Mum"), {}, Person::Female);
    Person *kid = person(c, QStringLiteral("Kid"), {}, Person::Male);
    Person *sis = person(c, QStringLiteral("Sis"), {}, Person::Female);
    Family *f = c.createNewFamilyWithMan(dad, mum);
    f->addChildToFamily(kid);
    f->addChildToFamily(sis);
    QCOMPARE(kid->allParents(), (ObjectList{dad, mum}));
    // Parents come first, then siblings, without the person asked about. For the father the
    // partner comes first, then the children.
    QCOMPARE(kid->allDirectlyRelatedPersons(), (ObjectList{dad, mum, sis}));
    QCOMPARE(dad->allDirectlyRelatedPersons(), (ObjectList{mum, kid, sis}));
    QCOMPARE(kid->representativeFamily(), f);
    QCOMPARE(f->representativePerson(), dad);
    QCOMPARE(f->partnerForPerson(mum), dad);
    QCOMPARE(f->allPersonsInFamily(), (ObjectList{dad, mum, kid, sis}));
    // With neither a birth date nor a last name the text is just the first name, without stray
    // spaces or brackets.
    QCOMPARE(kid->fullNameWithBirthDateIfAvailable(), QStringLiteral("Kid"));
}

// The generated moc file is included below because the Q_OBJECT class is defined in a source file
// and not in a header.
ALR_TEST_MAIN(TestContext)
#include "tst_context.moc"
