/*
 * Drives SectionedListController through edits, searches, selections and drops, and compares the
 * result with fixed expectations, with a MirrorConnector or with a list built afresh. The usual
 * path is the same: edits to model objects stay pending in a ManagedObjectContext,
 * processPendingChanges hands them on, the controller pushes row changes or a reload, and the
 * mirror is compared with the controller. A test therefore has to process the changes before it
 * looks at the list. Selection tests put a RecordingListDelegate beside this, whose flags set the
 * selection rules and which records the selections reported to it. No state is shared between
 * tests, as each builds its own context.
 */
#include "ListTestSupport.h"
#include "support/TestSupport.h"

#include "core/lists/SectionedListController.h"
#include "core/lists/SectionedListSearchOptions.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"

#include <QApplication>
#include <QRandomGenerator>

using namespace ListTestSupport;

namespace {

// Includes initials outside ASCII and an empty name, so sorting and sectioning meet both. Repeated
// picks give many persons the same last name, which leaves the order to further sort keys.
const QStringList LastNames{"Adams", "Baker",  "Clark", "Davis", "Evans",
                            "Öberg", "Ånstad", "Smith", "",      "Young"};
const QStringList FirstNames{"Anna", "Bob", "Carl", "Dora", "Émile", "Fay", "Gus", "Hana"};

// bounded(n) yields 0 to n - 1, so the index is in range for a list that has entries. The list
// must not be empty.
QString pick(QRandomGenerator &random, const QStringList &list)
{
    return list.at(int(random.bounded(quint32(list.size()))));
}

QString failures(const MirrorConnector &mirror)
{
    return mirror.faults.join(u'\n');
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestSectionedListPushes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomReplayKeepsMirrorEqual_data();
    void randomReplayKeepsMirrorEqual();
    void massChangeYieldsOneReload();
    void unchangedKeysReloadTheRowOnly();
    void relatedChangesMoveRows();
    void validateProposedSelection_data();
    void validateProposedSelection();
    void objectsToSelectAfterReload();
    void deletedSelectedObjectLeavesSelection();
    void selectionFollowsMovedObject();
    void objectInSeveralSections();
    void dragData_data();
    void dragData();
};

void TestSectionedListPushes::randomReplayKeepsMirrorEqual_data()
{
    // Column names and types must agree with the QFETCH lines of the test, and the values of a row
    // follow the order of the columns.
    QTest::addColumn<QString>("information");
    QTest::addColumn<bool>("sections");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("delegateSections");
    QTest::newRow("last name, sectioned") << "lastName" << true << false << "" << false;
    QTest::newRow("last name, reversed") << "lastName" << true << true << "" << false;
    QTest::newRow("first name, one section") << "firstName" << false << false << "" << false;
    QTest::newRow("birth year") << "birthYear" << true << false << "" << false;
    QTest::newRow("gender, searching") << "gender" << true << false << "a" << false;
    // The last column also selects which attribute informations the controller gets;
    // relativesLastName is looked up in the set for relatives, not in the one for the Person
    // entity.
    QTest::newRow("several sections per object")
        << "relativesLastName" << true << false << "" << true;
}

// Applies random batches of edits and searches to one long-lived controller. After each batch the
// mirror must equal the controller, which tests the pushes, and the controller must equal a fresh
// one, which tests the controller's own state.
void TestSectionedListPushes::randomReplayKeepsMirrorEqual()
{
    QFETCH(QString, information);
    QFETCH(bool, sections);
    QFETCH(bool, reversed);
    QFETCH(QString, search);
    QFETCH(bool, delegateSections);
    ManagedObjectContext context;
    context.setUndoRegistrationEnabled(false);
    context.addStandardObjectsIfMissing();
    // The fixed seed makes a rerun replay the same edits, so a reported batch number can be found
    // again. Adding, removing or reordering a draw shifts all draws after it.
    QRandomGenerator random(19);
    std::vector<Person *> persons;
    // Gives a bare year from 1800 to 1919 as text.
    auto randomDate = [&] { return QString::number(1800 + random.bounded(120)); };
    // About one person in four gets a null date, since bounded(4) is 0 in one of four cases.
    // Sorting by birth year thus has to place persons without a date as well.
    for (int i = 0; i < 120; ++i)
        persons.push_back(addPerson(context, pick(random, FirstNames), pick(random, LastNames),
                                    int(random.bounded(3)),
                                    random.bounded(4) ? randomDate() : QString()));
    // Settles the creation of the persons before a controller exists, so that the replay starts
    // from a finished list and not from 120 pending insertions.
    context.processPendingChanges();

    RecordingListDelegate delegate;
    // An object lies in the section of its first name's initial and in that of its gender.
    delegate.sectionKeysFunction = [](BaseObject *o) {
        // Anna with gender 2 gets the keys "A" and "g2" and so has two rows. The small "g" keeps
        // gender keys apart from the initial of Gus, which is a capital "G".
        return QStringList{o->value(QStringLiteral("firstName")).toString().left(1),
                           QStringLiteral("g") + o->value(QStringLiteral("gender")).toString()};
    };
    const auto infos =
        delegateSections
            ? SectionedListObjectAttributeInformation::
                  defaultAttributeInformationsForPersonRelatives()
            : SectionedListObjectAttributeInformation::defaultAttributeInformationsForEntityName(
                  QStringLiteral("Person"));
    // Used for the long-lived controller and for each fresh one, so both get the same settings.
    // The capture is by reference: once the loop assigns a new search string, later fresh
    // controllers start with that string. The lambda has to return void because QVERIFY contains a
    // plain return.
    auto configure = [&](SectionedListController &c) {
        c.setDelegate(&delegate);
        QVERIFY(c.selectObjectAttributeInformationWithName(information));
        c.setShouldUseSections(sections);
        c.setUseReversedSorting(reversed);
        c.searchOptions()->setSearchString(search);
    };
    SectionedListController controller(&context, QStringLiteral("Person"), 0, infos);
    // Configured before the mirror is attached, so changes of settings do not reach the mirror as
    // reloads.
    configure(controller);
    MirrorConnector mirror;
    controller.setListConnector(&mirror);
    // Read after attaching, so a reload caused by attaching belongs to the starting value.
    const int reloadsAtStart = mirror.reloadCount;
    int searchReloads = 0;
    const QStringList searches{"", "a", "an", "ann", "d", "smith", "e", "o"};

    for (int batch = 0; batch < 80; ++batch) {
        // True for batches 7, 15 and so on up to 79, which makes ten search changes in the replay.
        if (batch % 8 == 7) {
            // Typing narrows, deleting widens: both are pushed (or reloaded when large).
            const int before = mirror.reloadCount;
            search = pick(random, searches);
            controller.searchOptions()->setSearchString(search);
            // Only a search may reload the list in this test. Its reloads are summed here so that
            // the final check can tell them from reloads caused by edits.
            searchReloads += mirror.reloadCount - before;
            // Checked before the edits of this batch, so a mismatch from the search is not
            // mistaken for one from the edits.
            QVERIFY2(mirror.matchesController(), qPrintable(failures(mirror)));
        }
        // One to six edits are gathered before they are processed. A single push can thus mix
        // insertions, deletions and moves, and the same person may be changed twice or be added
        // and deleted within one batch.
        const int operations = 1 + int(random.bounded(6));
        for (int op = 0; op < operations; ++op) {
            const quint32 kind = random.bounded(5);
            // Below 20 persons every operation inserts. This keeps the vector from running empty,
            // on which the random index below depends.
            if (kind == 0 || persons.size() < 20) {
                persons.push_back(addPerson(context, pick(random, FirstNames),
                                            pick(random, LastNames), int(random.bounded(3)),
                                            randomDate()));
            } else {
                const size_t index = random.bounded(quint32(persons.size()));
                Person *p = persons[index];
                if (kind == 1) {
                    context.deleteObject(p);
                    // The pointer leaves the vector together with the object, so no later
                    // operation can pick a deleted person.
                    persons.erase(persons.begin() + qsizetype(index));
                } else if (kind == 2) {
                    // The pick may return the name the person already has, so some of these edits
                    // change nothing.
                    p->setLastName(pick(random, LastNames));
                } else if (kind == 3) {
                    p->setFirstName(pick(random, FirstNames));
                    // Together with the new first name this can change both section keys of a
                    // person at once when the delegate supplies the sections.
                    p->setGender(int(random.bounded(3)));
                } else if (PersonEvent *birth = p->birthEvent()) {
                    // Changes the event and not the person. A list sorted by birth year still has
                    // to move the person's row.
                    birth->setDate(randomDate());
                } else {
                    // Reached for persons without a birth event; it gives them an edit that
                    // touches neither first nor last name.
                    p->setNameSuffix(QStringLiteral("Jr."));
                }
            }
        }
        context.processPendingChanges();
        // Tests the pushes alone: the mirror has to arrive at the controller's sections and rows.
        QVERIFY2(mirror.matchesController(),
                 qPrintable(QStringLiteral("batch %1: %2").arg(batch).arg(failures(mirror))));
        // The list is what a list built afresh shows.
        SectionedListController fresh(&context, QStringLiteral("Person"), 0, infos);
        configure(fresh);
        // A mirror equal to the controller proves little if the controller itself is wrong, so its
        // text and its object order are compared with a list that has seen no incremental change.
        QCOMPARE(sectionsText(controller), sectionsText(fresh));
        QCOMPARE(controller.allObjectsInList(), fresh.allObjectsInList());
    }
    // All reloads are accounted for by the start and the searches, so no batch of edits fell back
    // to a reload.
    QCOMPARE(mirror.reloadCount, reloadsAtStart + searchReloads);
    // Guards against passing without testing much: the replay must have pushed more than 100
    // changes.
    QVERIFY2(mirror.pushedChanges > 100, qPrintable(QString::number(mirror.pushedChanges)));
}

// Large changes must arrive as a single reload without row updates. Here 60 persons join a list of
// 100 in one processing step.
void TestSectionedListPushes::massChangeYieldsOneReload()
{
    ManagedObjectContext context;
    for (int i = 0; i < 100; ++i)
        addPerson(context, QStringLiteral("P%1").arg(i), QStringLiteral("Doe"));
    context.processPendingChanges();
    SectionedListController controller(&context, QStringLiteral("Person"), 0);
    MirrorConnector mirror;
    controller.setListConnector(&mirror);
    const int reloads = mirror.reloadCount;
    for (int i = 0; i < 60; ++i)
        addPerson(context, QStringLiteral("Q%1").arg(i), QStringLiteral("Roe"));
    context.processPendingChanges();
    QCOMPARE(mirror.reloadCount, reloads + 1);
    // A reload replaces the row updates; sending both would apply the change twice.
    QCOMPARE(mirror.updateBatches, 0);
    QCOMPARE(controller.numberOfListedObjects(), 160);
    QVERIFY(mirror.matchesController());

    // A search that takes most rows away is one reload too.
    controller.searchOptions()->setSearchString(QStringLiteral("q1"));
    QCOMPARE(mirror.reloadCount, reloads + 2);
    // "q1" is found in Q1 and in Q10 to Q19, which makes 1 + 10 = 11. None of the P names and
    // neither last name contains it, and the match ignores case.
    QCOMPARE(controller.numberOfListedObjects(), 11);
    QVERIFY(mirror.matchesController());
}

// A change that leaves sorting and sectioning as they were must redraw the one row and move
// nothing.
void TestSectionedListPushes::unchangedKeysReloadTheRowOnly()
{
    ManagedObjectContext context;
    Person *anna = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"));
    addPerson(context, QStringLiteral("Bob"), QStringLiteral("Smith"));
    context.processPendingChanges();
    SectionedListController controller(&context, QStringLiteral("Person"), 0);

    // The override only records the object and does not forward to MirrorConnector.
    struct ReloadRecorder : MirrorConnector
    {
        ObjectList reloaded;
        void reloadObject(BaseObject *o) override { reloaded.push_back(o); }
    } mirror;
    controller.setListConnector(&mirror);
    anna->setIsBookmarked(true);
    context.processPendingChanges();
    // Comparing the whole list also shows that Anna is reloaded once and Bob not at all.
    QCOMPARE(mirror.reloaded, ObjectList{anna});
    QCOMPARE(mirror.pushedChanges, 0);
}

// Rows can depend on other objects: a family is sectioned by a partner's name and an event by its
// place. Changing only those related objects has to move the rows.
void TestSectionedListPushes::relatedChangesMoveRows()
{
    ManagedObjectContext context;
    context.addStandardObjectsIfMissing();
    Person *adam = addPerson(context, QStringLiteral("Adam"), QStringLiteral("Baker"));
    Person *carl = addPerson(context, QStringLiteral("Carl"), QStringLiteral("Clark"));
    // With no second partner the man's last name alone decides the section: Baker gives B and
    // Clark gives C.
    context.createNewFamilyWithMan(adam, nullptr);
    context.createNewFamilyWithMan(carl, nullptr);
    auto *place = static_cast<Place *>(context.createNewPlace());
    place->setPlaceName(QStringLiteral("Aachen"));
    auto *other = static_cast<Place *>(context.createNewPlace());
    other->setPlaceName(QStringLiteral("Bonn"));
    static_cast<Event *>(
        adam->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth")))
        ->setAssignedPlace(place);
    static_cast<Event *>(
        carl->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth")))
        ->setAssignedPlace(other);
    context.processPendingChanges();

    SectionedListController families(&context, QStringLiteral("Family"), 0);
    SectionedListController events(&context, QStringLiteral("Event"), 0);
    QVERIFY(events.selectObjectAttributeInformationWithName(QStringLiteral("place")));
    MirrorConnector familyMirror, eventMirror;
    families.setListConnector(&familyMirror);
    events.setListConnector(&eventMirror);
    QCOMPARE(families.sectionKeys(), (QStringList{"B", "C"}));
    // Places use the whole name as key, not the initial as the families do.
    QCOMPARE(events.sectionKeys(), (QStringList{"Aachen", "Bonn"}));

    // Only the person and the place change; the family and the event follow them.
    adam->setLastName(QStringLiteral("Young"));
    place->setPlaceName(QStringLiteral("Zwickau"));
    context.processPendingChanges();
    // Baker became Young, so the only family under B moves to Y. The emptied section B disappears
    // and Y sorts after C.
    QCOMPARE(families.sectionKeys(), (QStringList{"C", "Y"}));
    QCOMPARE(events.sectionKeys(), (QStringList{"Bonn", "Zwickau"}));
    QVERIFY2(familyMirror.matchesController(), qPrintable(failures(familyMirror)));
    QVERIFY2(eventMirror.matchesController(), qPrintable(failures(eventMirror)));
    // This is the total since the mirror was created, not a difference. The moved family must
    // therefore come as a pushed change and not as a further reload.
    QCOMPARE(familyMirror.reloadCount, 1);
}

void TestSectionedListPushes::validateProposedSelection_data()
{
    QTest::addColumn<bool>("allowEmpty");
    QTest::addColumn<bool>("allowMulti");
    QTest::addColumn<bool>("allowSections");
    QTest::addColumn<bool>("preventEmpty");
    QTest::addColumn<QString>("rows"); // o: an object row, s: a section row
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one object") << false << false << false << false << "o" << true;
    QTest::newRow("two objects, single") << true << false << false << false << "oo" << false;
    QTest::newRow("two objects, multiple") << true << true << false << false << "oo" << true;
    QTest::newRow("section, not allowed") << true << true << false << false << "s" << false;
    // With several rows allowed, the section row is what makes the whole proposal fail; the object
    // beside it does not save it.
    QTest::newRow("section and object, not allowed")
        << true << true << false << false << "so" << false;
    QTest::newRow("section, allowed") << true << false << true << false << "s" << true;
    QTest::newRow("empty, allowed") << true << false << false << false << "" << true;
    // The other permissions are on, so the refusal can only come from allowEmpty being off.
    QTest::newRow("empty, not allowed") << false << true << true << false << "" << false;
    // preventEmpty wins over allowEmpty, which is on in this row.
    QTest::newRow("empty, prevented") << true << false << false << true << "" << false;
}

void TestSectionedListPushes::validateProposedSelection()
{
    QFETCH(bool, allowEmpty);
    QFETCH(bool, allowMulti);
    QFETCH(bool, allowSections);
    QFETCH(bool, preventEmpty);
    QFETCH(QString, rows);
    QFETCH(bool, accepted);
    ManagedObjectContext context;
    Person *a = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"));
    Person *b = addPerson(context, QStringLiteral("Bob"), QStringLiteral("Jones"));
    SectionedListController controller(&context, QStringLiteral("Person"), 0);
    RecordingListDelegate delegate;
    delegate.allowEmpty = allowEmpty;
    delegate.allowMulti = allowMulti;
    delegate.allowSections = allowSections;
    delegate.preventEmpty = preventEmpty;
    controller.setSelectionDelegate(&delegate);
    QList<SectionedListRowItem> items;
    ObjectList objects{a, b};
    for (const QChar c : rows) {
        // Each letter becomes one row item in order, and an empty string leaves an empty proposal.
        // A section row needs section 0 to exist, which the two persons provide.
        if (c == u's')
            items << SectionedListRowItem::forSection(controller.sectionAtIndex(0));
        else
            items << SectionedListRowItem::forObject(objects[size_t(items.size() % 2)]);
    }
    QCOMPARE(controller.validateProposedSelection(items), accepted);
}

// A wish to select objects waits for the next reload, is tried once there and is then dropped.
void TestSectionedListPushes::objectsToSelectAfterReload()
{
    ManagedObjectContext context;
    Person *a = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"));
    Person *b = addPerson(context, QStringLiteral("Bob"), QStringLiteral("Jones"));
    SectionedListController controller(&context, QStringLiteral("Person"), 1);
    RecordingListDelegate delegate;
    controller.setSelectionDelegate(&delegate);
    MirrorConnector mirror;
    controller.setListConnector(&mirror);
    // The contents of this list come from setObjects, and each call serves as the reload that the
    // wish waits for.
    controller.setObjects({a});
    controller.setObjectsToTryToSelectAfterReload({b});
    // Bob is not listed yet, so stating the wish must not select anything by itself.
    QVERIFY(controller.selectedObjects().empty());
    controller.setObjects({a, b});
    QCOMPARE(controller.selectedObjects(), ObjectList{b});
    QCOMPARE(delegate.reportedSelections.last(), ObjectList{b});
    QVERIFY(controller.objectsToTryToSelectAfterReload().empty());
    // An object that the reload does not list is not selected, and the wish is spent.
    controller.setObjectsToTryToSelectAfterReload({a});
    // This reload uses up the wish for Anna without listing her, and Bob keeps his selection. When
    // she is listed again below, nothing is left that would select her.
    controller.setObjects({b});
    QCOMPARE(controller.selectedObjects(), ObjectList{b});
    controller.setObjects({a, b});
    QCOMPARE(controller.selectedObjects(), ObjectList{b});
}

void TestSectionedListPushes::deletedSelectedObjectLeavesSelection()
{
    // The same deletion runs with and without the rule against an empty selection.
    for (bool prevent : {false, true}) {
        ManagedObjectContext context;
        Person *a = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"));
        Person *b = addPerson(context, QStringLiteral("Bob"), QStringLiteral("Jones"));
        context.processPendingChanges();
        SectionedListController controller(&context, QStringLiteral("Person"), 0);
        RecordingListDelegate delegate;
        delegate.allowMulti = true;
        delegate.preventEmpty = prevent;
        controller.setSelectionDelegate(&delegate);
        MirrorConnector mirror;
        controller.setListConnector(&mirror);
        controller.setSelectedObjects({a});
        QCOMPARE(controller.selectedObjects(), ObjectList{a});
        // Taken after the selection was set, so only updates that follow from the deletion count
        // below.
        const int updates = mirror.selectionUpdates;
        context.deleteObject(a);
        context.processPendingChanges();
        // With the rule against an empty selection the remaining person is selected.
        QCOMPARE(controller.selectedObjects(), prevent ? ObjectList{b} : ObjectList{});
        // The delegate must hear of the new selection even when it is empty.
        QCOMPARE(delegate.reportedSelections.last(), controller.selectedObjects());
        QVERIFY(mirror.selectionUpdates > updates);
        QVERIFY(mirror.matchesController());
    }
}

// A selection belongs to the object and not to its position, so it has to survive a change of
// section.
void TestSectionedListPushes::selectionFollowsMovedObject()
{
    ManagedObjectContext context;
    Person *a = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"));
    addPerson(context, QStringLiteral("Bob"), QStringLiteral("Jones"));
    context.processPendingChanges();
    SectionedListController controller(&context, QStringLiteral("Person"), 0);
    RecordingListDelegate delegate;
    controller.setSelectionDelegate(&delegate);
    MirrorConnector mirror;
    controller.setListConnector(&mirror);
    controller.setSelectedObjects({a});
    QCOMPARE(controller.selectedObjectPaths().first().sectionKey(), QStringLiteral("S"));
    // Smith to Adams takes the row from section S to section A while it is selected.
    a->setLastName(QStringLiteral("Adams"));
    context.processPendingChanges();
    QCOMPARE(controller.selectedObjects(), ObjectList{a});
    QCOMPARE(controller.selectedObjectPaths().first().sectionKey(), QStringLiteral("A"));
    // A path from before the change finds the object where it is now; a path of an object
    // that is not listed is not taken.
    controller.setSelectedObjectPaths({});
    // The selection was emptied just before, so the result cannot be left over from the earlier
    // one. The path still names S, yet Anna is found under A.
    controller.setSelectedObjectPaths(
        {SectionedListObjectPath::objectPathWithSectionKey(QStringLiteral("S"), a)});
    QCOMPARE(controller.selectedObjectPaths().first().sectionKey(), QStringLiteral("A"));
    controller.searchOptions()->setSearchString(QStringLiteral("bob"));
    QVERIFY(controller.selectedObjects().empty());
    // The section key is the right one this time, but the search for "bob" hides Anna, so the path
    // leads to no row and the selection stays empty.
    controller.setSelectedObjectPaths(
        {SectionedListObjectPath::objectPathWithSectionKey(QStringLiteral("A"), a)});
    QVERIFY(controller.selectedObjects().empty());
    QVERIFY(mirror.matchesController());
}

void TestSectionedListPushes::objectInSeveralSections()
{
    ManagedObjectContext context;
    Person *anna = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"));
    Person *bob = addPerson(context, QStringLiteral("Bob"), QStringLiteral("Jones"));
    RecordingListDelegate delegate;
    // Anna gets two keys and Bob one, which makes three rows for two objects.
    delegate.sectionKeysFunction = [anna](BaseObject *o) {
        return o == anna ? QStringList{"parents", "siblings"} : QStringList{"siblings"};
    };
    SectionedListController controller(
        &context, QStringLiteral("Person"), 1,
        SectionedListObjectAttributeInformation::defaultAttributeInformationsForPersonRelatives());
    controller.setDelegate(&delegate);
    controller.setObjects({anna, bob});
    // Within siblings Jones comes before Smith, which puts Anna second there.
    QCOMPARE(sectionsText(controller),
             QStringLiteral("parents: Anna Smith | siblings: Bob Jones, Anna Smith"));
    const QList<SectionedListIndexPath> paths = controller.indexPathsOfObject(anna);
    QCOMPARE(paths.size(), 2);
    QCOMPARE(paths.at(0), (SectionedListIndexPath{0, 0}));
    // Anna's second row comes after Bob's in the second section, counted from 0.
    QCOMPARE(paths.at(1), (SectionedListIndexPath{1, 1}));
    // Anna has two rows but appears once, as this list holds objects and not rows.
    QCOMPARE(controller.allObjectsInList(), (ObjectList{anna, bob}));
    controller.setSelectedObjects({anna});
    // Selecting by object names no row, and the first one, in parents, is taken.
    QCOMPARE(controller.selectedObjectPaths().first().sectionKey(), QStringLiteral("parents"));
    // Either row of the object may be the selected one.
    controller.setSelectedObjectPaths(
        {SectionedListObjectPath::objectPathWithSectionKey(QStringLiteral("siblings"), anna)});
    QCOMPARE(controller.selectedObjectPaths().first().sectionKey(), QStringLiteral("siblings"));
}

void TestSectionedListPushes::dragData_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<bool>("expectedSame");
    QTest::newRow("round trip") << "same" << 2 << true;
    // Objects and the flag are separate results: a different list on the same database still gets
    // both persons, but is told that they did not come from itself.
    QTest::newRow("another list of the database") << "other list" << 2 << false;
    QTest::newRow("another database") << "other database" << 0 << false;
    QTest::newRow("another entity's list") << "family list" << 0 << false;
    QTest::newRow("entity name changed to a person kind") << "mislabelled" << 0 << false;
    QTest::newRow("unknown entity") << "unknown entity" << 0 << false;
    QTest::newRow("ids that resolve to nothing") << "dangling" << 0 << false;
    QTest::newRow("garbage") << "garbage" << 0 << false;
    QTest::newRow("10 MB blob") << "blob" << 0 << false;
    QTest::newRow("not an object") << "array" << 0 << false;
    QTest::newRow("databases without identifier") << "no identifier" << 0 << false;
}

// Archives objects as bytes, alters or replaces the bytes according to the row, and lets a list
// read them back. Data that does not fit must give no objects and a false flag.
void TestSectionedListPushes::dragData()
{
    QFETCH(QString, kind);
    QFETCH(int, expectedCount);
    QFETCH(bool, expectedSame);
    ManagedObjectContext context;
    // The handwritten data further down contains this identifier, so both have to stay the same.
    context.setDatabaseIdentifier(QStringLiteral("DB-ONE"));
    Person *a = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Smith"));
    Person *b = addPerson(context, QStringLiteral("Bob"), QStringLiteral("Jones"));
    BaseObject *family = context.createNewFamilyWithMan(b, a);
    SectionedListController persons(&context, QStringLiteral("Person"), 0);
    SectionedListController families(&context, QStringLiteral("Family"), 0);
    QCOMPARE(persons.dragAndDropType(), SectionedListController::DragAndDropType);

    // The cases "same" and "other list" use this data unaltered; the others change or replace it.
    QByteArray data = persons.archivedDataFromObjects({a, b});
    if (kind == QLatin1String("other database")) {
        ManagedObjectContext other;
        other.setDatabaseIdentifier(QStringLiteral("DB-TWO"));
        // The person has the same name as Anna here, so only the database tells the two apart.
        // Context and controller end with this block, and just the bytes remain.
        Person *stranger = addPerson(other, QStringLiteral("Anna"), QStringLiteral("Smith"));
        SectionedListController elsewhere(&other, QStringLiteral("Person"), 0);
        data = elsewhere.archivedDataFromObjects({stranger});
    } else if (kind == QLatin1String("family list")) {
        data = families.archivedDataFromObjects({family});
    } else if (kind == QLatin1String("mislabelled")) {
        // Only the quoted entity name is replaced. The ids still lead to a family, so the reader
        // has to check the resolved object and not just trust the label.
        data = families.archivedDataFromObjects({family}).replace("\"Family\"", "\"Person\"");
    } else if (kind == QLatin1String("unknown entity")) {
        data.replace("\"Person\"", "\"Nonsense\"");
    } else if (kind == QLatin1String("dangling")) {
        // Database and entity are right, but each id fails in its own way: a number with no
        // person, a part that is no number, a JSON number in place of a string, and an empty
        // string.
        data = QByteArrayLiteral(
            "{\"databaseIdentifier\":\"DB-ONE\",\"entityName\":\"Person\","
            "\"objectIDs\":[\"alr://DB-ONE/Person/99999\",\"alr://DB-ONE/Person/x\",7,\"\"]}");
    } else if (kind == QLatin1String("garbage")) {
        // The explicit length of 20 covers the 19 bytes of the literal and its closing zero byte.
        data = QByteArray("\x01\x02{not json at all\xff", 20);
    } else if (kind == QLatin1String("blob")) {
        // These are 10485760 opening brackets, which a JSON reader sees as ever deeper nesting
        // that is never closed, so depth is tested along with size.
        data = QByteArray(10 * 1024 * 1024, '[');
    } else if (kind == QLatin1String("no identifier")) {
        // Cleared before archiving again, so the data and the reading list agree in having no
        // identifier. That agreement must not count as the same database.
        context.setDatabaseIdentifier(QString());
        data = persons.archivedDataFromObjects({a, b});
    } else if (kind == QLatin1String("array")) {
        // Valid JSON with an id in the usual form, but the outermost value is an array and not an
        // object.
        data = QByteArrayLiteral("[\"alr://DB-ONE/Person/1\"]");
    }
    // Starts as the opposite of the expected value, so the check below passes only if the call
    // really sets the flag, also when it rejects the data.
    bool same = !expectedSame;
    // The other list is a temporary controller on the same context; it exists until the end of
    // this statement, which is long enough for the call.
    const ObjectList dropped = kind == QLatin1String("other list")
                                   ? SectionedListController(&context, QStringLiteral("Person"), 0)
                                         .objectsFromArchivedData(data, &same)
                                   : persons.objectsFromArchivedData(data, &same);
    QCOMPARE(int(dropped.size()), expectedCount);
    QCOMPARE(same, expectedSame);
    // The order of the archived objects has to survive the round trip as well.
    if (expectedCount)
        QCOMPARE(dropped, (ObjectList{a, b}));
}

// The class carries Q_OBJECT inside a .cpp file, so the output of moc has to be included after it.
ALR_TEST_MAIN(TestSectionedListPushes)
#include "tst_sectionedlistpushes.moc"
