/*
 * Makes real edits in a package opened in a temporary directory and checks the ChangeLogEntry
 * objects, with their ChangeLogSubEntry children, that DatabaseChangesController adds to the same
 * context. A test edits, calls processPendingChanges to have the batch logged, and calls
 * closeUndoGroup so that the next edit begins a new undo step and a new entry; some tests call
 * settle instead, to let the event loop do this. The entries are then fetched and compared as
 * short texts. Each test function and data row gets a package of its own from init, and cleanup
 * takes it down.
 */
#include "support/TestSupport.h"

#include "core/database/DatabaseChangesController.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

namespace {

// "key:old>new" for each sub-entry of an entry, in order.
QStringList subEntryTexts(const BaseObject *entry)
{
    // The order of the sub-entries is kept as stored, so a caller that compares an undo, whose
    // changes come in reverse, has to sort first. A value that was never set reads as empty text:
    // a first name given for the first time is "firstName:>Ada".
    QStringList out;
    for (BaseObject *sub : entry->toMany(QStringLiteral("subEntries")))
        out << sub->value(QStringLiteral("key")).toString() + QLatin1Char(':')
                   + sub->value(QStringLiteral("oldValue")).toString() + QLatin1Char('>')
                   + sub->value(QStringLiteral("newValue")).toString();
    return out;
}

// Lets the context finish its step as the running program does: the open undo step closes
// and the batch of changes is written on the next turns of the event loop, in their order.
void settle()
{
    // Handling one posted event may post another, so several passes are made. Nothing here waits,
    // so a call with nothing pending returns at once.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
}

// What one step adds to the log: its entries (of any object) as "type|key:old>new|…".
QStringList entryTexts(const ObjectList &entries)
{
    QStringList out;
    for (BaseObject *e : entries) {
        // Sorting the changes within an entry, and the entries below, makes the text independent
        // of the order in which changes were recorded. An entry without sub-entries still gives
        // its type and the bar, such as "1|".
        QStringList subs = subEntryTexts(e);
        subs.sort();
        out << QString::number(e->value(QStringLiteral("changeType")).toInt()) + QLatin1Char('|') + subs.join(u'|');
    }
    out.sort();
    return out;
}

ObjectList entriesByDate(ManagedObjectContext *context)
{
    // Oldest first, so that a test can address an entry by the step that made it: the first
    // insertion is at the front and the latest change at the back.
    FetchRequest request;
    request.entityName = QStringLiteral("ChangeLogEntry");
    request.sortDescriptors = {{QStringLiteral("changeDateForSorting"), true, false}};
    return context->fetch(request);
}

} // namespace

class TestDatabaseChangesController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void editUndoAndSaveAreRecorded();
    void ownedObjectsGoIntoTheirOwnersEntry();
    void oneUndoStepIsOneEntry();
    void deletionAndDerivedKeys();
    void unrecordedWork_data();
    void unrecordedWork();
    void purgeAndDelete();
    void eachEditUndoAndRedoIsAnEntryOfItsOwn_data();
    void eachEditUndoAndRedoIsAnEntryOfItsOwn();
    void genderIsShownByName();
    void familyGoneByUndoKeepsItsName();
    void dateValuesReadAsQtWritesThem_data();
    void dateValuesReadAsQtWritesThem();

private:
    Person *namedPerson(const QString &name);
    // Declared before the package, so that implicit destruction would also take the package down
    // before the directory that holds its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CoreDataPackageController> m_package;
    // This pointer and the next are taken from m_package in init and must not be used once the
    // package has been reset.
    ManagedObjectContext *m_context = nullptr;
    DatabaseChangesController *m_changes = nullptr;
};

void TestDatabaseChangesController::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_package = std::make_unique<CoreDataPackageController>(
        QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("Log.alrpkg"))));
    // open returns an error, so a false value means success. The same holds for save and for
    // importFileAtPath below.
    QVERIFY(!m_package->open());
    m_context = m_package->managedObjectContext();
    m_changes = m_package->databaseChangesController();
    QVERIFY(m_changes);
    // Finishes the batch and the undo step that opening may have left pending, so that the first
    // edit of a test begins a step of its own.
    m_context->processPendingChanges();
    m_context->closeUndoGroup();
    // Opening a new database makes its standard objects without a log.
    QCOMPARE(m_context->countForEntity(QStringLiteral("ChangeLogEntry")), 0);
}

void TestDatabaseChangesController::cleanup()
{
    // The package works on files inside the directory, so it has to go first.
    m_package.reset();
    m_dir.reset();
}

Person *TestDatabaseChangesController::namedPerson(const QString &name)
{
    // The insertion and the name fall into one batch and one undo step, so each call leaves
    // exactly one entry, an insertion that already contains the name. The entry counts in the
    // tests rely on this.
    Person *p = m_context->createNewPerson();
    p->setFirstName(name);
    m_context->processPendingChanges();
    m_context->closeUndoGroup();
    return p;
}

void TestDatabaseChangesController::editUndoAndSaveAreRecorded()
{
    Person *ada = namedPerson(QStringLiteral("Ada"));
    // Both setters run before the batch is processed, so they share one entry with two
    // sub-entries.
    ada->setFirstName(QStringLiteral("Ida"));
    ada->setLastName(QStringLiteral("Lowe"));
    m_context->processPendingChanges();
    m_context->closeUndoGroup();
    QCOMPARE(m_context->undoStack()->count(), 2); // the log is not on the undo stack
    m_context->undo();
    // The undo changes the objects like any edit, and its entry is there to fetch only after this
    // batch has been processed.
    m_context->processPendingChanges();

    const ObjectList entries = entriesByDate(m_context);
    QCOMPARE(entries.size(), size_t(3));
    QCOMPARE(entries[0]->value(QStringLiteral("changeType")).toInt(),
             int(DatabaseChangesController::ObjectInserted));
    QVERIFY(subEntryTexts(entries[0]).contains(QStringLiteral("firstName:>Ada")));
    QCOMPARE(entries[1]->value(QStringLiteral("changeType")).toInt(),
             int(DatabaseChangesController::ObjectUpdated));
    QCOMPARE(subEntryTexts(entries[1]),
             (QStringList{QStringLiteral("firstName:Ada>Ida"), QStringLiteral("lastName:>Lowe")}));
    // The undo is a change of its own (undone in reverse order).
    QStringList undone = subEntryTexts(entries[2]);
    // The undo puts back the last name before the first name, so the texts are sorted before the
    // comparison.
    undone.sort();
    QCOMPARE(undone,
             (QStringList{QStringLiteral("firstName:Ida>Ada"), QStringLiteral("lastName:Lowe>")}));
    for (BaseObject *e : entries) {
        QCOMPARE(e->value(QStringLiteral("objectUniqueID")).toString(), ada->uniqueID());
        QCOMPARE(e->value(QStringLiteral("objectEntityName")).toString(), QStringLiteral("Person"));
    }
    // The entry made by the undo carries the name as it is after the undo, when the person is Ada
    // again and no longer Ida.
    QCOMPARE(entries[2]->value(QStringLiteral("objectName")).toString(), ada->objectDescription());
    // An insertion may record more than the first name, so its real size N is used: 1 + (N - 1)
    // for the insertion, 2 for the edit and 2 for the undo, N + 4 in all.
    QCOMPARE(m_changes->fetchAllChangeLogSubEntriesForObject(ada).size(), size_t(1 + 2 + 2)
             + size_t(subEntryTexts(entries[0]).size() - 1));

    // Undoing again leaves the log as it is and records the removal of the person.
    m_context->undo();
    m_context->processPendingChanges();
    // The second undo takes back the insertion of the person, which adds a fourth entry; the three
    // earlier ones stay.
    QCOMPARE(m_context->countForEntity(QStringLiteral("ChangeLogEntry")), 4);

    // The log is saved with the tree.
    const int insertionSubEntries = int(subEntryTexts(entries[0]).size());
    QVERIFY(!m_package->save());
    const QUrl url = m_package->url();
    // The first package is released before another one opens the same URL, so the counts below
    // come from what was saved.
    m_package.reset();
    CoreDataPackageController reopened(url);
    QVERIFY(!reopened.open());
    QCOMPARE(reopened.managedObjectContext()->countForEntity(QStringLiteral("ChangeLogEntry")), 4);
    // The N sub-entries of the insertion, 4 from the edit and its undo, and 1 from the removal of
    // the person.
    QCOMPARE(reopened.managedObjectContext()->countForEntity(QStringLiteral("ChangeLogSubEntry")),
             insertionSubEntries + 4 + 1);
}

namespace {
// The values go through the data table as int, so the enum needs no registration as a meta type.
enum LogEdit { Rename, Regender, AddEvent, ChangeEventDate, SetPartner, AddChild, AddPerson, RemovePerson };
}

void TestDatabaseChangesController::eachEditUndoAndRedoIsAnEntryOfItsOwn_data()
{
    // The entries of the edit, its undo and its redo: change type (1 inserted, 2 updated,
    // 3 deleted) and the key:old>new of the changes that must be among them.
    QTest::addColumn<int>("edit");
    // The column for the edit serves the redo as well, since a redo has to log the same change as
    // the edit did.
    QTest::addColumn<QStringList>("done");
    QTest::addColumn<QStringList>("undone");
    const QString u = QStringLiteral("2|");
    QTest::newRow("a name") << int(Rename) << QStringList{u + "firstName:Ada>Ida"} << QStringList{u + "firstName:Ida>Ada"};
    // The gender is logged as its number: the set-up makes Ada male, which is 0, and the edit
    // makes her female, which is 1.
    QTest::newRow("the gender") << int(Regender) << QStringList{u + "gender:0>1"} << QStringList{u + "gender:1>0"};
    // Ada already has a birth event, so the list grows from 1 to 2. The undo is matched by the
    // count alone, as the added event is gone by then.
    QTest::newRow("an event added") << int(AddEvent) << QStringList{u + "events:1>2|events.conclusionType:>Death"}
                                    << QStringList{u + "events:2>1"};
    QTest::newRow("an event's date") << int(ChangeEventDate) << QStringList{u + "events.date:1850>abt 1852"}
                                     << QStringList{u + "events.date:abt 1852>1850"};
    // For this row and the next the entry belongs to the family, not to the person who joins it.
    QTest::newRow("a partner") << int(SetPartner) << QStringList{u + "woman:>Bea"} << QStringList{u + "woman:Bea>"};
    QTest::newRow("a child") << int(AddChild) << QStringList{u + "children:0>1"} << QStringList{u + "children:1>0"};
    // Undoing the creation is logged as a deletion, whose objectDeleted sub-entry has neither an
    // old nor a new value. The redo is an insertion again, with the name.
    QTest::newRow("a new person") << int(AddPerson) << QStringList{QStringLiteral("1|firstName:>New")}
                                  << QStringList{QStringLiteral("3|objectDeleted:>")};
    // Bringing the person back is checked by its type only, so the insertion entry may hold
    // whatever changes the return of her values makes.
    QTest::newRow("a person removed") << int(RemovePerson) << QStringList{QStringLiteral("3|objectDeleted:>")}
                                      << QStringList{QStringLiteral("1|")};
}

// Every kind of edit, its undo and its redo each leave an entry of their own with the values
// before and after; the entry of the edit keeps its values through the undo and the redo.
// The steps run through the event loop as in the program, where the undo step is closed
// before the batch is written.
void TestDatabaseChangesController::eachEditUndoAndRedoIsAnEntryOfItsOwn()
{
    QFETCH(int, edit);
    QFETCH(QStringList, done);
    QFETCH(QStringList, undone);
    Person *ada = namedPerson(QStringLiteral("Ada"));
    Person *bea = namedPerson(QStringLiteral("Bea"));
    // The gender, the family and the birth form the common starting point of all rows. They are
    // settled before the known entries are collected, so none of them is mistaken for an entry of
    // the edit.
    ada->setGender(Person::Male);
    Family *family = m_context->createNewFamilyWithMan(ada, nullptr);
    PersonEvent *birth = ada->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    birth->setDate(QStringLiteral("1850"));
    settle();
    m_context->closeUndoGroup();
    settle();
    // The object whose entries are looked at.
    BaseObject *object = edit == SetPartner || edit == AddChild ? static_cast<BaseObject *>(family) : ada;
    Person *added = nullptr;
    // Everything is captured by reference because two of the cases replace the object looked at.
    // That works since a step compares IDs only after the edit has run.
    auto act = [&] {
        switch (edit) {
        case Rename: ada->setFirstName(QStringLiteral("Ida")); break;
        case Regender: ada->setGender(Person::Female); break;
        case AddEvent: ada->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death")); break;
        case ChangeEventDate: birth->setDate(QStringLiteral("abt 1852")); break;
        case SetPartner: family->setWoman(bea); break;
        case AddChild: family->addChildToFamily(bea); break;
        case AddPerson:
            added = m_context->createNewPerson();
            added->setFirstName(QStringLiteral("New"));
            object = added;
            break;
        // Her unique ID is still read after the removal, so the test relies on a deleted object
        // staying readable.
        case RemovePerson: m_context->removePerson(bea); object = bea; break;
        }
    };
    // The entries a step adds, for the object looked at.
    QSet<BaseObject *> seen;
    // Entries of the set-up are marked as known, so that the first step returns only what it
    // added.
    for (BaseObject *e : m_context->allObjectsOfEntity(QStringLiteral("ChangeLogEntry")))
        seen.insert(e);
    auto step = [&](const std::function<void()> &work) {
        work();
        settle();
        ObjectList fresh;
        for (BaseObject *e : m_context->allObjectsOfEntity(QStringLiteral("ChangeLogEntry")))
            if (!seen.contains(e)) {
                // Every new entry is marked, also one that belongs to another object. Otherwise it
                // would be looked at again in each later step.
                seen.insert(e);
                if (e->value(QStringLiteral("objectUniqueID")).toString() == object->uniqueID())
                    fresh.push_back(e);
            }
        return fresh;
    };
    // Each expected text is one entry's type and some of its changes.
    auto matches = [](const ObjectList &entries, const QStringList &expected) {
        const QStringList texts = entryTexts(entries);
        // The number of entries has to be exact, so an edit that is split over two entries fails
        // even if the expected changes are among them.
        if (texts.size() != expected.size())
            return false;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Empty parts are dropped so that "1|" asks for the type alone. Kept, the empty part
            // would have to be found too, and an entry with changes, such as "1|firstName:>Bea",
            // has none.
            const QStringList parts = expected.at(i).split(u'|', Qt::SkipEmptyParts);
            const QStringList have = texts.at(i).split(u'|');
            for (const QString &part : parts)
                if (!have.contains(part))
                    return false;
        }
        return true;
    };
    const ObjectList first = step(act);
    QVERIFY2(matches(first, done), qPrintable(entryTexts(first).join(u'\n')));
    // A copy of the texts as they are now. The entries themselves are live objects, so reading
    // them again at the end shows whether an undo or redo has altered them.
    const QStringList firstTexts = entryTexts(first);
    const ObjectList afterUndo = step([&] { m_context->undo(); });
    QVERIFY2(matches(afterUndo, undone), qPrintable(entryTexts(afterUndo).join(u'\n')));
    const ObjectList afterRedo = step([&] { m_context->redo(); });
    QVERIFY2(matches(afterRedo, done), qPrintable(entryTexts(afterRedo).join(u'\n')));
    // A second undo is an entry again; the entry of the edit never changed.
    const ObjectList again = step([&] { m_context->undo(); });
    QVERIFY2(matches(again, undone), qPrintable(entryTexts(again).join(u'\n')));
    QCOMPARE(entryTexts(first), firstTexts);
    // The log is not part of the undo step: after two undos and a redo the entry still exists and
    // has kept its sub-entries.
    for (BaseObject *e : first)
        QVERIFY(!e->isDeleted() && !e->toMany(QStringLiteral("subEntries")).empty());
}

// The log stores the code and shows its name, so that a search finds it by name too.
void TestDatabaseChangesController::genderIsShownByName()
{
    Person *p = namedPerson(QStringLiteral("Alex"));
    p->setGender(Person::Male);
    settle();
    // Ends the step that made the person male, so that the next change gets an entry of its own
    // with Male as its old value.
    m_context->closeUndoGroup();
    p->setGender(Person::Intersex);
    settle();
    // The key alone would not do, as the gender was set before. With the new value added, the
    // search finds the change to Intersex, or gives null if there is none.
    const auto subNamed = [&](const QString &key, const QString &newValue) -> BaseObject * {
        for (BaseObject *sub : m_changes->fetchAllChangeLogSubEntriesForObject(p))
            if (sub->value(QStringLiteral("key")).toString() == key
                && sub->value(QStringLiteral("newValue")).toString() == newValue)
                return sub;
        return nullptr;
    };
    BaseObject *gender = subNamed(QStringLiteral("gender"), QString::number(Person::Intersex));
    QVERIFY(gender);
    // The flag picks the side: false shows the old value, true the new one.
    QCOMPARE(DatabaseChangesController::displayTextForSubEntryValue(gender, false), QStringLiteral("Male"));
    QCOMPARE(DatabaseChangesController::displayTextForSubEntryValue(gender, true), QStringLiteral("Intersex"));
    // Other keys show as stored.
    BaseObject *name = subNamed(QStringLiteral("firstName"), QStringLiteral("Alex"));
    QVERIFY(name);
    QCOMPARE(DatabaseChangesController::displayTextForSubEntryValue(name, true), QStringLiteral("Alex"));
}

// A family made in one step (as a merge makes them, without the log) and taken away by its
// undo is logged under the names of its partners, though its links go before it does.
void TestDatabaseChangesController::familyGoneByUndoKeepsItsName()
{
    Person *man = namedPerson(QStringLiteral("Otto"));
    Person *woman = namedPerson(QStringLiteral("Rita"));
    Family *family = nullptr;
    {
        // The batch has to be processed inside this scope. If it were left until the suspension
        // ends, recording would be on again and the family would be logged as created.
        DatabaseChangesController::Suspension noLog(m_changes);
        family = m_context->createNewFamilyWithMan(man, woman);
        m_context->processPendingChanges();
        m_context->closeUndoGroup();
    }
    // Taken while the family still exists; the entry is searched by this ID after the undo.
    const QString id = family->uniqueID();
    QVERIFY(m_changes->fetchAllChangeLogEntriesForObject(family).empty());
    // Recording is on again here, so the removal is logged although the creation was not, and the
    // family ends up with a single entry.
    m_context->undo();
    settle();
    QVERIFY(family->isDeleted());
    ObjectList gone;
    for (BaseObject *e : m_context->allObjectsOfEntity(QStringLiteral("ChangeLogEntry")))
        if (e->value(QStringLiteral("objectUniqueID")).toString() == id)
            gone.push_back(e);
    QCOMPARE(gone.size(), size_t(1));
    QCOMPARE(gone.front()->value(QStringLiteral("changeType")).toInt(), int(DatabaseChangesController::ObjectDeleted));
    QCOMPARE(gone.front()->value(QStringLiteral("objectName")).toString(), QStringLiteral("Otto & Rita"));
}

void TestDatabaseChangesController::ownedObjectsGoIntoTheirOwnersEntry()
{
    Person *p = namedPerson(QStringLiteral("Ben"));
    PersonEvent *birth = p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    birth->setDate(QStringLiteral("1900"));
    m_context->processPendingChanges();
    m_context->closeUndoGroup();

    const ObjectList entries = entriesByDate(m_context);
    // One entry for the insertion of Ben and one for the event with its date. The event gets no
    // entry of its own, since its changes are listed under the person who owns it.
    QCOMPARE(entries.size(), size_t(2));
    for (BaseObject *e : entries)
        QCOMPARE(e->value(QStringLiteral("objectEntityName")).toString(), QStringLiteral("Person"));
    // The list itself is logged by its size, and the values of the event under the name of the
    // list: "events:0>1" beside "events.date:>1900".
    const QStringList texts = subEntryTexts(entries[1]);
    QVERIFY2(texts.contains(QStringLiteral("events:0>1")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("events.date:>1900")), qPrintable(texts.join(u'|')));
    // The conclusion type is another object, so what the log keeps of it is its description.
    QVERIFY2(texts.contains(QStringLiteral("events.conclusionType:>")
                            + birth->toOne(QStringLiteral("conclusionType"))->objectDescription()),
             qPrintable(texts.join(u'|')));

    // Removing the event is one change of the person's list, no entry for a lost event.
    m_context->deleteObject(birth);
    m_context->processPendingChanges();
    m_context->closeUndoGroup();
    const ObjectList after = entriesByDate(m_context);
    QCOMPARE(after.size(), size_t(3));
    QCOMPARE(subEntryTexts(after[2]), QStringList{QStringLiteral("events:1>0")});
}

void TestDatabaseChangesController::oneUndoStepIsOneEntry()
{
    Person *p = namedPerson(QStringLiteral("Cy"));
    // The grouping holds the undo step open over both batches below, so the entry is extended by
    // the second batch and not followed by another.
    m_context->beginUndoGrouping(QStringLiteral("Rename"));
    p->setFirstName(QStringLiteral("Cyd"));
    m_context->processPendingChanges();
    // The entry keeps the value from before the step and takes the latest one. Cy to Cyd and Cyd
    // to Cyril become "firstName:Cy>Cyril", and Cyd leaves no trace.
    p->setFirstName(QStringLiteral("Cyril"));
    p->setLastName(QStringLiteral("Ode"));
    m_context->processPendingChanges();
    m_context->endUndoGrouping();
    m_context->closeUndoGroup();
    // The next step is an entry of its own.
    p->setLastName(QStringLiteral("Odell"));
    m_context->processPendingChanges();
    m_context->closeUndoGroup();

    const ObjectList entries = entriesByDate(m_context);
    QCOMPARE(entries.size(), size_t(3));
    QCOMPARE(subEntryTexts(entries[1]),
             (QStringList{QStringLiteral("firstName:Cy>Cyril"), QStringLiteral("lastName:>Ode")}));
    QCOMPARE(subEntryTexts(entries[2]), QStringList{QStringLiteral("lastName:Ode>Odell")});
}

void TestDatabaseChangesController::deletionAndDerivedKeys()
{
    Person *kept = namedPerson(QStringLiteral("Dora"));
    Person *gone = namedPerson(QStringLiteral("Eli"));
    // Copied before the removal, so the comparison below does not need the deleted person.
    const QString goneID = gone->uniqueID();
    m_context->removePerson(gone);
    m_context->processPendingChanges();
    m_context->closeUndoGroup();

    FetchRequest request;
    request.entityName = QStringLiteral("ChangeLogEntry");
    // Whether the object is present is judged at the time of the fetch. That is why the insertion
    // entry of Eli is found too, although he existed when it was written.
    request.predicate = Predicate::equal(QStringLiteral("isObjectStillPresent"), false);
    const ObjectList deleted = m_context->fetch(request);
    QCOMPARE(deleted.size(), size_t(2)); // the insertion and the deletion of Eli
    for (BaseObject *e : deleted) {
        QCOMPARE(e->value(QStringLiteral("objectUniqueID")).toString(), goneID);
        // With the person gone there is nothing to open for an edit, so the answer is null for
        // both entries.
        QVERIFY(!DatabaseChangesController::objectToPresentForEdit(e));
    }
    const ObjectList byDate = entriesByDate(m_context);
    QCOMPARE(byDate.back()->value(QStringLiteral("changeType")).toInt(),
             int(DatabaseChangesController::ObjectDeleted));
    // The name is kept in the entry itself and can still be shown after the person is gone.
    QCOMPARE(byDate.back()->value(QStringLiteral("objectName")).toString(), QStringLiteral("Eli"));
    QCOMPARE(DatabaseChangesController::objectToPresentForEdit(byDate.front()), kept);
    QVERIFY(DatabaseChangesController::objectIDString(byDate.front()).startsWith(QStringLiteral("alr://")));
}

void TestDatabaseChangesController::unrecordedWork_data()
{
    // The text selects the branch in the test; whatever is not one of the first three falls
    // through to the log objects.
    QTest::addColumn<QString>("work");
    QTest::newRow("GEDCOM import") << QStringLiteral("import");
    QTest::newRow("generated tree") << QStringLiteral("generated");
    QTest::newRow("suspended (merge)") << QStringLiteral("suspended");
    QTest::newRow("log objects themselves") << QStringLiteral("log");
}

void TestDatabaseChangesController::unrecordedWork()
{
    QFETCH(QString, work);
    if (work == QLatin1String("import")) {
        const QString path = m_dir->filePath(QStringLiteral("in.ged"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A single person is enough. The count after the import shows that objects were really
        // made, so an empty log means that they were left out of it.
        f.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Fay /Gale/\n1 BIRT\n2 DATE 1901\n0 TRLR\n");
        f.close();
        GedcomImporter importer(m_context);
        QVERIFY(!importer.importFileAtPath(path));
        QCOMPARE(m_context->personCountInContext(), 1);
    } else if (work == QLatin1String("generated")) {
        SyntheticTreeOptions options;
        options.personCount = 50;
        SyntheticTreeGenerator::generate(m_context, options);
        QVERIFY(m_context->personCountInContext() > 0);
    } else if (work == QLatin1String("suspended")) {
        // Lasts until the end of this branch, so recording is back on when it is checked below,
        // while the batch is processed with recording off.
        DatabaseChangesController::Suspension noLog(m_changes);
        QVERIFY(!m_changes->isRecording());
        m_context->createNewPerson()->setFirstName(QStringLiteral("Gus"));
        m_context->processPendingChanges();
    } else {
        // An entry inserted by hand must not be logged in turn, so the count is 1 and not 2. The
        // branch returns early because the check for an empty log at the end would not hold here.
        BaseObject *entry = m_context->insertNewObject(QStringLiteral("ChangeLogEntry"));
        entry->setValue(QStringLiteral("objectDescriptionText"), QStringLiteral("by hand"));
        m_context->processPendingChanges();
        QCOMPARE(m_context->countForEntity(QStringLiteral("ChangeLogEntry")), 1);
        return;
    }
    m_context->processPendingChanges();
    QVERIFY(m_changes->isRecording());
    QCOMPARE(m_context->countForEntity(QStringLiteral("ChangeLogEntry")), 0);
}

void TestDatabaseChangesController::purgeAndDelete()
{
    Person *a = namedPerson(QStringLiteral("Hal"));
    namedPerson(QStringLiteral("Ivy"));
    Person *gone = namedPerson(QStringLiteral("Jo"));
    m_context->removePerson(gone);
    m_context->processPendingChanges();
    m_context->closeUndoGroup();
    ObjectList entries = entriesByDate(m_context);
    // Three insertions and the deletion of Jo.
    QCOMPARE(entries.size(), size_t(4));
    // Hal's entry is two hours old.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Kept out of undo recording because it only prepares the test and is no edit of the tree.
    m_context->withoutUndoRecording([&] {
        entries[0]->setValue(QStringLiteral("date"), now.addSecs(-7200));
    });
    m_context->processPendingChanges();

    QVERIFY(!m_changes->securityQuestionToPurgeAllChangesBeforeDate(now).message().isEmpty());
    // An invalid date is accepted too and still has to give a question with text.
    QVERIFY(!m_changes->securityQuestionToPurgeAllChangesBeforeDate({}).message().isEmpty());
    QVERIFY(!m_changes->securityQuestionToPurgeAllChangeLogEntriesOfAlreadyDeletedObjects()
                 .message()
                 .isEmpty());
    // Taken before the purges, to show that they add no undo step.
    const int undoSteps = m_context->undoStack()->count();
    // Of the four entries only the one set back by 7200 seconds lies before the limit of 3600
    // seconds ago; the others were made just now.
    QCOMPARE(m_changes->purgeAllChangesBeforeDate(now.addSecs(-3600)), 1);
    QVERIFY(m_changes->fetchAllChangeLogEntriesForObject(a).empty());
    // Both the insertion and the deletion of Jo go, because what counts is that the person no
    // longer exists, not the type of the entry.
    QCOMPARE(m_changes->purgeAllChangeLogEntriesOfAlreadyDeletedObjects(), 2);
    m_context->processPendingChanges();
    QCOMPARE(m_context->undoStack()->count(), undoSteps);
    entries = entriesByDate(m_context);
    QCOMPARE(entries.size(), size_t(1));
    QCOMPARE(entries[0]->value(QStringLiteral("objectName")).toString(), QStringLiteral("Ivy"));

    const int subs = int(entries[0]->toMany(QStringLiteral("subEntries")).size());
    m_changes->deleteChangeLogSubEntry(entries[0]->toMany(QStringLiteral("subEntries")).front());
    // Deleting one sub-entry leaves the entry and its other changes in place.
    QCOMPARE(int(entries[0]->toMany(QStringLiteral("subEntries")).size()), subs - 1);
    m_changes->deleteChangeLogSubEntry(entries[0]); // not a sub-entry: nothing
    QCOMPARE(m_context->countForEntity(QStringLiteral("ChangeLogEntry")), 1);
    // The sub-entries go with their entry, so both counts drop to 0.
    m_changes->deleteChangeLogEntry(entries[0]);
    QCOMPARE(m_context->countForEntity(QStringLiteral("ChangeLogEntry")), 0);
    QCOMPARE(m_context->countForEntity(QStringLiteral("ChangeLogSubEntry")), 0);
    // With the log already empty, a purge without a date finds nothing and returns 0.
    QCOMPARE(m_changes->purgeAllChangesBeforeDate({}), 0);
}

void TestDatabaseChangesController::dateValuesReadAsQtWritesThem_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    const QDateTime utc(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC);
    QTest::newRow("day") << QVariant(QDate(2024, 5, 1)) << QStringLiteral("2024-05-01");
    QTest::newRow("early day") << QVariant(QDate(7, 1, 9)) << QStringLiteral("0007-01-09");
    QTest::newRow("last day") << QVariant(QDate(9999, 12, 31)) << QStringLiteral("9999-12-31");
    // For years outside the range of four digits the expected text is asked of Qt itself, so the
    // row holds whatever Qt gives for such a day.
    QTest::newRow("day past 9999") << QVariant(QDate(10000, 1, 1)) << QDate(10000, 1, 1).toString(Qt::ISODate);
    QTest::newRow("day before year 1") << QVariant(QDate(-44, 3, 15)) << QDate(-44, 3, 15).toString(Qt::ISODate);
    // An invalid day, like the invalid moment in the last row, gives empty text.
    QTest::newRow("no day") << QVariant(QDate()) << QString();
    QTest::newRow("moment") << QVariant(utc) << QStringLiteral("2024-05-01T10:20:30Z");
    // Qt::ISODate writes no milliseconds, so the 45 are dropped and the text is the same as in the
    // row before.
    QTest::newRow("moment with milliseconds")
        << QVariant(utc.addMSecs(45)) << utc.addMSecs(45).toString(Qt::ISODate);
    // The offset is 7200 seconds, so 12:20:30 local time is written as 10:20:30 in UTC.
    QTest::newRow("moment at another offset")
        << QVariant(QDateTime(QDate(2024, 5, 1), QTime(12, 20, 30), Qt::OffsetFromUTC, 7200))
        << QStringLiteral("2024-05-01T10:20:30Z");
    QTest::newRow("midnight") << QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC))
                              << QStringLiteral("1900-01-01T00:00:00Z");
    QTest::newRow("no moment") << QVariant(QDateTime()) << QString();
}

void TestDatabaseChangesController::dateValuesReadAsQtWritesThem()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // textForValue is static and needs no log, so the value goes in directly, without an edit or a
    // fetch.
    QCOMPARE(DatabaseChangesController::textForValue(value), expected);
}

ALR_TEST_MAIN(TestDatabaseChangesController)
#include "tst_databasechangescontroller.moc"
