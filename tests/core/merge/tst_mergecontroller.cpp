/*
 * Runs whole merges of one family tree package into another and compares the open tree with what
 * it held before. Most tests build the open tree from a fixture, hand runMerge a scripted delegate
 * that plays the user, then check the controller's counters, the delegate's tallies and the
 * objects themselves. The second tree comes from packages that initTestCase writes once to a
 * temporary folder, or from one the test makes for itself. Calls such as open, save and
 * exportGedcom answer an error that tests true on failure, hence the many negated checks.
 */
#include "MergeTestTrees.h"
#include "support/TestSupport.h"

#include "core/gedcom/GedcomExporter.h"
#include "core/database/DatabaseChangesController.h"
#include "core/merge/MergeController.h"
#include "core/merge/ConflictResolutionControllerConflict.h"
#include "core/merge/MergeControllerDatabase.h"
#include "core/merge/MergeMatchingObjectUserQuery.h"
#include "core/model/BaseObject.h"
#include "core/model/DynastyTreeGenerator.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "core/store/CoreDataPackageController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUndoStack>

using namespace MergeTestTrees;

namespace {

// Answers the first place whose location string equals the given one exactly, or null when there
// is none. Of two equal places it finds just the first, so it cannot tell duplicates apart.
Place *placeNamed(ManagedObjectContext *context, const QString &location)
{
    for (BaseObject *o : context->allObjectsOfEntity(QStringLiteral("Place")))
        if (static_cast<Place *>(o)->normalLocationString() == location)
            return static_cast<Place *>(o);
    return nullptr;
}

// Turns the controller's result rows into entity name to {merged, added, dropped}, so a test can
// compare three numbers at once: {10, 5, 0} means ten merged, five added, none dropped. An entity
// without a row yields an empty list, which is not equal to {0, 0, 0}.
QMap<QString, QList<int>> resultsOf(const MergeController &controller)
{
    QMap<QString, QList<int>> out;
    for (const QVariant &v : controller.mergeDatabasesResults()) {
        const QVariantMap m = v.toMap();
        out.insert(m.value("entityName").toString(),
                   {m.value("merged").toInt(), m.value("added").toInt(), m.value("dropped").toInt()});
    }
    return out;
}

// The citations of a person and its events, as "source title/page".
QStringList citationsOf(BaseObject *person)
{
    QStringList out;
    // A relation without a source still gives an entry, "/" followed by its page, so it is not
    // silently skipped. Duplicates are kept too.
    auto add = [&out](BaseObject *container) {
        for (BaseObject *r : container->toMany(QStringLiteral("sourceRelations"))) {
            BaseObject *source = r->toOne(QStringLiteral("source"));
            out << (source ? source->value("title").toString() : QString()) + "/" + r->value("page").toString();
        }
    };
    // Citations hang on the person, on the events and on the facts; all three are gathered into
    // one list, so a citation that moves from one of these to another during a merge still counts
    // as present.
    add(person);
    for (BaseObject *e : person->toMany(QStringLiteral("events")))
        add(e);
    for (BaseObject *f : person->toMany(QStringLiteral("facts")))
        add(f);
    // Sorting makes the list independent of the order in which the relations are stored.
    out.sort();
    return out;
}

// Lists a person's events as "type identifier@date", sorted and without repeats. An undated event
// ends in "@", which mergesAnotherPackageLosingNothing relies on. Because repeats are removed, two
// births of the same date look like one here; use birthsOf or a count of your own to detect
// doubled events.
QStringList eventTypesOf(BaseObject *person)
{
    QStringList out;
    for (BaseObject *e : person->toMany(QStringLiteral("events"))) {
        BaseObject *type = e->toOne(QStringLiteral("conclusionType"));
        out << (type ? type->value("identifier").toString() : QString()) + "@" + e->value("date").toString();
    }
    out.removeDuplicates();
    out.sort();
    return out;
}

// Keeps the order of the events relation, which need not be by date; a caller that wants the
// earliest birth has to sort. Events without a type are passed over, and a person without a birth
// gives an empty vector.
std::vector<Event *> birthsOf(BaseObject *person)
{
    std::vector<Event *> out;
    for (BaseObject *e : person->toMany(QStringLiteral("events"))) {
        BaseObject *type = e->toOne(QStringLiteral("conclusionType"));
        if (type && type->value("identifier").toString() == QLatin1String("_PersonEvent_Birth"))
            out.push_back(static_cast<Event *>(e));
    }
    return out;
}

// Settles every conflict as a user would on the page: each undecided row takes one side; the
// rows are recorded as "<left person>|<row>|<left>|<right>".
class SettlingDelegate : public ScriptedMergeDelegate
{
public:
    using ScriptedMergeDelegate::ScriptedMergeDelegate;
    using Property = ConflictResolutionControllerConflictBaseProperty;
    // The resolution given to each undecided row, UseLeft for the open tree's value or UseRight
    // for the other tree's. Set it before the merge starts.
    int side = Property::UseLeft;
    // Answered to the controller as whether this delegate shows conflicts at all. With false the
    // tests expect presentConflict not to be called, and conflicts to stay 0.
    bool settles = true;
    int conflicts = 0;
    QStringList rows;

    bool presentsConflictsOfDatabaseMerge() const override { return settles; }
    void presentConflict(ConflictResolutionControllerConflict *conflict, MergeController *) override
    {
        ++conflicts;
        for (Property *p : conflict->conflictPropertiesToPresent()) {
            // Rows that arrive with a decision keep it and are not recorded, so rows holds just
            // what was really left open.
            if (p->resolution() != Property::Undecided)
                continue;
            // Only rows with a left and a right value can be written down as text. Other kinds of
            // undecided rows are still resolved below, they just leave no trace in rows.
            if (auto *lr = dynamic_cast<ConflictResolutionControllerConflictBaseLeftRightProperty *>(p))
                rows << conflict->leftSideUserIdentification() + "|" + p->localizedPropertyDescription() + "|"
                            + lr->valueToDisplayAtLeftSide().toString() + "|" + lr->valueToDisplayAtRightSide().toString();
            p->setResolution(side);
        }
        // Comes after the loop, so the conflict is handed back with no row left undecided by this
        // delegate.
        conflict->markAsResolvedAndCallCompletionBlock();
    }
};

// Sets delegate, mode and file before starting, then lets the event loop run until the controller
// has stopped, by success, failure or cancel alike. A timeout of QTRY_VERIFY leaves only this
// function and not the calling test, so callers check delegate.finished, failed or canceled
// themselves.
void runMerge(MergeController &controller, ScriptedMergeDelegate &delegate, int mode, const QUrl &url)
{
    controller.setMergeControllerDelegate(&delegate);
    controller.setMergeMode(mode);
    controller.setFileURL(url);
    controller.startMergingDatabases();
    QTRY_VERIFY(!controller.isRunning());
}


// Another researcher's tree that shares persons with the open one: each written a little
// differently (a given name with one letter changed, a surname, a death or the day left out, a
// title added), without the relatives; and persons of its own. Answers the open tree's person
// for each shared person's unique ID.
QHash<QString, BaseObject *> makeOverlappingPackage(ManagedObjectContext *open, const QString &path, int shared,
                                                   int ownPersons)
{
    QHash<QString, BaseObject *> truth;
    // Clears a package left by an earlier run, so that the tree starts out empty.
    QDir(path).removeRecursively();
    CoreDataPackageController package{QUrl::fromLocalFile(path)};
    // A true value is an error here. The empty map that is returned then fails the caller's check
    // on its size.
    if (package.open())
        return truth;
    ManagedObjectContext *c = package.managedObjectContext();
    c->addStandardObjectsIfMissing();
    // A fixed seed draws the same persons and the same changes in each run, so the thresholds in
    // proposesTheRightCounterpartFirst are measured against a steady input.
    QRandomGenerator rng(11);
    ObjectList persons;
    // Only persons with a known birth date qualify, since one of the variations below reduces that
    // date to its year.
    for (BaseObject *o : open->allObjectsOfEntity(QStringLiteral("Person")))
        if (!static_cast<Person *>(o)->cachedBirthDate().isEmpty())
            persons.push_back(o);
    QSet<BaseObject *> used;
    // Draws until the wanted number of different persons is reached. The open tree must therefore
    // hold at least that many persons with a birth date, or the loop would not end.
    while (int(truth.size()) < shared) {
        auto *p = static_cast<Person *>(persons[size_t(rng.bounded(int(persons.size())))]);
        if (used.contains(p))
            continue;
        used.insert(p);
        Person *copy = c->createNewPerson();
        copy->setGender(p->gender());
        QString given = p->firstName();
        QString surname = p->lastName();
        QString birth = p->cachedBirthDate();
        QString death = p->cachedDeathDate();
        // Each copy gets one of five changes with equal chance; the other fields stay as in the
        // open tree. A person without a death date who draws the third case ends up unchanged.
        switch (rng.bounded(5)) {
        case 0:
            // Replaces the second letter by "e", or by "a" where it is an "e" already, so the name
            // is sure to differ: "Henry" becomes "Hanry" and "Maria" becomes "Meria". The given
            // name needs at least two letters.
            given[1] = given[1] == QLatin1Char('e') ? QLatin1Char('a') : QLatin1Char('e');
            break;
        case 1:
            surname.clear();
            break;
        case 2:
            death.clear();
            break;
        case 3:
            // Leaves the year alone, so a full date such as 3 May 1710 becomes "1710".
            birth = QString::number(p->cachedBirthDateAsDate().year());
            break;
        default:
            given += QStringLiteral(" of Hesse");
            break;
        }
        copy->setFirstName(given);
        copy->setLastName(surname);
        copy->setBirthDate(birth);
        copy->setBirthPlace(p->birthPlace());
        copy->setDeathDate(death);
        copy->setDeathPlace(p->deathPlace());
        // The key is the unique ID of the new copy and not of the original, because the copy is
        // what the merge later asks about. The value points into the open tree and is valid only
        // as long as that tree stays open.
        truth.insert(copy->uniqueID(), p);
    }
    // Adds the unrelated persons after the copies. They are not entered in truth, so the caller
    // does not judge how they are matched.
    DynastyTreeGenerator::generate(c, {ownPersons, 99});
    c->processPendingChanges();
    // A package that was not saved must not be used for a merge, so the map is emptied and the
    // caller's size check fails.
    if (package.save())
        truth.clear();
    package.close();
    return truth;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before the
// others, and calls a slot once for each row of the function of the same name ending in _data. The
// tests share only the folder and the two packages below; each builds its own open tree, so none
// depends on the outcome of another.
class TestMergeController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mergesAnotherPackageLosingNothing();
    void oneUndoTakesTheMergeBack();
    void proposesTheRightCounterpartFirst();
    void changeLogFollowsTheDisableFlag_data();
    void changeLogFollowsTheDisableFlag();
    void gedcomExportOfTheOtherTreeGivesTheSame();
    void cancelOrFailedBackupLeavesTheTreeAsItWas_data();
    void cancelOrFailedBackupLeavesTheTreeAsItWas();
    void refusesWhatCannotBeMerged_data();
    void refusesWhatCannotBeMerged();
    void equalUniqueIDsMergeWithoutAQuestion();
    void severalEqualPlacesAskWhichOne();
    void dropAndAddAnswersAreCarriedOut();
    void conflictsAreSettledByTheUser_data();
    void conflictsAreSettledByTheUser();

private:
    // Folder for the packages, links and exports of all tests, below the temporary home. Names of
    // files in it must differ between tests unless the test removes the old file first.
    QString m_folder;
    // Path of the package made from tree-b.ged, written once by initTestCase and merged by most of
    // the tests.
    QString m_packageB;
    QString m_packageBLater; // B where Mary's birth says 1825 in Bristol and her marriage 1845
};

// Writes both variants of tree B before any test runs. If a check fails here, Qt Test skips all
// the test functions, so they can take the two packages for granted.
void TestMergeController::initTestCase()
{
    m_folder = TestSupport::temporaryHome() + QStringLiteral("/merge");
    QDir().mkpath(m_folder);
    m_packageB = m_folder + QStringLiteral("/Tree B.alrpkg");
    // B's Bath has a detail of its own; A's (given in the tests) another.
    QVERIFY(makePackageFromFixture(QStringLiteral("tree-b.ged"), m_packageB, [](ManagedObjectContext *c) {
        // The fixture has to contain a place spelled exactly like this, since the result is used
        // at once.
        placeNamed(c, QStringLiteral("Bath, Somerset, England"))->addNewPlaceDetail(QStringLiteral("Abbey Churchyard"));
    }));
    m_packageBLater = m_folder + QStringLiteral("/Tree B later.alrpkg");
    QVERIFY(makePackageFromFixture(QStringLiteral("tree-b.ged"), m_packageBLater, [](ManagedObjectContext *c) {
        // Changes Mary's only in ways that collide with tree A: birth 1824 in Bath against 1825 in
        // Bristol, and marriage 1844 against 1845. These are the values that
        // conflictsAreSettledByTheUser expects as left and right.
        const std::vector<Event *> births = birthsOf(personNamed(c, QStringLiteral("Mary"), QStringLiteral("Karver")));
        births.front()->setDate(QStringLiteral("1825"));
        births.front()->setAssignedPlace(placeNamed(c, QStringLiteral("Bristol, Gloucestershire, England")));
        auto *mary = static_cast<Person *>(personNamed(c, QStringLiteral("Mary"), QStringLiteral("Karver")));
        auto *family = static_cast<Family *>(mary->familiesWithPersonAsParent().front());
        family->firstEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"))->setDate(QStringLiteral("1845"));
        // Gives the register a call number that differs from the "PR/21" which the conflict test
        // writes into the open tree, so that sources collide as well as persons and families.
        for (BaseObject *source : c->allObjectsOfEntity(QStringLiteral("Source")))
            if (source->value("title").toString() == QLatin1String("Parish Register of St Mary, Bath"))
                source->setValue(QStringLiteral("callNumber"), QStringLiteral("PR/12"));
    }));
}

// Merges tree B into tree A with the scripted answers and checks from several sides that B's data
// arrived once and that A's own survived: counters, names, citations, events, media, place details
// and family links.
void TestMergeController::mergesAnotherPackageLosingNothing()
{
    auto a = openTreeFromFixture(QStringLiteral("tree-a.ged"));
    QVERIFY(a);
    ManagedObjectContext *context = a->managedObjectContext();
    placeNamed(context, QStringLiteral("Bath, Somerset, England"))->addNewPlaceDetail(QStringLiteral("Guildhall"));
    context->processPendingChanges();
    const int personsBefore = context->personCountInContext();

    // What B's matched persons carry, read from B itself.
    CoreDataPackageController b{QUrl::fromLocalFile(m_packageB)};
    QVERIFY(!b.open());
    QMap<QString, QStringList> bCitations, bEvents;
    QMap<QString, int> bMedia;
    // The names are spelled as in B, but the results are stored under the first name alone. That
    // lets the check after the merge find them again under A's spelling, for example "Karver" here
    // and "Carver" there.
    for (const auto &[first, last] : std::vector<std::pair<QString, QString>>{
             {"Thomas", "Whitfeld"}, {"Mary", "Karver"}, {"George", "Whitfield"}}) {
        BaseObject *p = personNamed(b.managedObjectContext(), first, last);
        QVERIFY(p);
        bCitations[first] = citationsOf(p);
        bEvents[first] = eventTypesOf(p);
        bMedia[first] = int(p->toMany(QStringLiteral("mediaRelations")).size());
    }
    // Closed before the merge opens the same package.
    b.close();

    MergeController controller;
    ScriptedMergeDelegate delegate(a.get());
    runMerge(controller, delegate, MergeController::DatabasePackageMode, QUrl::fromLocalFile(m_packageB));
    QCOMPARE(delegate.failed, 0);
    QCOMPARE(delegate.finished, 1);

    const auto results = resultsOf(controller);
    // Ten and five account for the fifteen persons of B. Only the five added ones may raise the
    // person count of the open tree, which is checked below.
    QCOMPARE(results.value("Person"), (QList<int>{10, 5, 0}));
    QCOMPARE(results.value("Family"), (QList<int>{3, 1, 0}));
    QCOMPARE(results.value("Source"), (QList<int>{1, 1, 0}));
    QCOMPARE(results.value("Place"), (QList<int>{6, 0, 0}));
    QCOMPARE(context->personCountInContext(), personsBefore + 5);
    // Alfred and Florence Whitfield are the same in both trees, as are the six places, a source
    // and two families (once their partners are merged): merged without a question.
    QCOMPARE(delegate.queryEntities.count("Person"), 8);
    QCOMPARE(delegate.queryEntities.count("Place"), 0);
    // Two persons, six places, one source and two families make 11. The other eight of the ten
    // merged persons are those that were asked about.
    QCOMPARE(controller.mergedWithoutQuestionCount(), 11);

    // The spellings of the open tree stay; B's become additional names.
    Person *thomas = static_cast<Person *>(personNamed(context, "Thomas", "Whitfield"));
    QVERIFY(thomas);
    // B's spelling must not survive as a person of its own beside the merged one.
    QVERIFY(!personNamed(context, "Thomas", "Whitfeld"));
    QStringList otherNames;
    for (BaseObject *n : thomas->additionalNames())
        otherNames << n->value("firstName").toString() + " " + n->value("lastName").toString();
    QCOMPARE(otherNames, QStringList{"Thomas Whitfeld"});

    // Every citation, event and media link of B's matched persons is on the merged person.
    const std::vector<std::pair<QString, QString>> merged{{"Thomas", "Whitfield"}, {"Mary", "Carver"}, {"George", "Whitfield"}};
    for (const auto &[first, last] : merged) {
        BaseObject *p = personNamed(context, first, last);
        QVERIFY2(p, qPrintable(first));
        const QStringList citations = citationsOf(p);
        for (const QString &c : bCitations.value(first))
            QVERIFY2(citations.contains(c), qPrintable(first + ": " + c));
        const QStringList events = eventTypesOf(p);
        // Events without a date end in "@" and pass even when no equal entry is found, so this
        // check proves the survival of dated events only.
        for (const QString &e : bEvents.value(first))
            QVERIFY2(events.contains(e) || e.endsWith("@"), qPrintable(first + ": " + e));
        // Asks for equality and not just for "at least", so a media link that was carried over
        // twice would fail too.
        QCOMPARE(int(p->toMany(QStringLiteral("mediaRelations")).size()), bMedia.value(first));
    }
    // Agreeing events became one: Thomas has one birth (with B's citation) and one occupation.
    int births = 0;
    // Counted directly, because eventTypesOf drops repeats and would hide a second birth with the
    // same date. Each comparison adds 0 or 1.
    for (BaseObject *e : thomas->events())
        births += e->toOne("conclusionType")->value("identifier").toString() == QLatin1String("_PersonEvent_Birth");
    QCOMPARE(births, 1);
    QVERIFY(citationsOf(thomas).contains("Parish Register of St Mary, Bath/page 12"));
    // The picture's file came over into A's media folder.
    BaseObject *relation = thomas->mediaRelations().front();
    const QString file = relation->toOne("baseMedia")->value("fileName").toString();
    // Checks the file on disk and not just the record, since a link without its picture would
    // satisfy the count above.
    QVERIFY(QFile::exists(QDir(a->mediaFolderPath()).filePath(file)));

    // The place kept its own detail and took B's.
    QStringList details;
    for (BaseObject *d : placeNamed(context, "Bath, Somerset, England")->placeDetails())
        details << d->value("name").toString();
    details.sort();
    QCOMPARE(details, (QStringList{"Abbey Churchyard", "Guildhall"}));
    // The new child joined the merged family.
    BaseObject *horace = personNamed(context, "Horace", "Whitfield");
    QVERIFY(horace);
    QCOMPARE(int(horace->toMany("childFamilies").size()), 1);
    // Compares pointers: the father has to be the very object of the open tree, not a copy with
    // the same name.
    QCOMPARE(static_cast<Person *>(horace->toMany("childFamilies").front()->toOne("man")), thomas);
}

// The whole merge has to form a single undo step, and undo and redo have to restore the full
// content of the tree as dump shows it.
void TestMergeController::oneUndoTakesTheMergeBack()
{
    auto a = openTreeFromFixture(QStringLiteral("tree-a.ged"));
    QVERIFY(a);
    ManagedObjectContext *context = a->managedObjectContext();
    // Ends the group that loading the fixture may have left open. Otherwise those changes could
    // share a step with the merge, and the comparison after undo would not start from the state
    // dumped here.
    context->closeUndoGroup();
    const QStringList before = dump(context);
    const int steps = context->undoStack()->count();

    MergeController controller;
    ScriptedMergeDelegate delegate(a.get());
    runMerge(controller, delegate, MergeController::DatabasePackageMode, QUrl::fromLocalFile(m_packageB));
    QCOMPARE(delegate.finished, 1);
    const QStringList after = dump(context);
    // Without this, a merge that changed nothing would pass the undo and redo comparisons.
    QVERIFY(after != before);
    QCOMPARE(context->undoStack()->count(), steps + 1);
    QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Merge Databases"));

    context->undo();
    QCOMPARE(dump(context), before);
    context->redo();
    QCOMPARE(dump(context), after);
}

void TestMergeController::changeLogFollowsTheDisableFlag_data()
{
    QTest::addColumn<bool>("disable");
    QTest::newRow("disabled (the default)") << true;
    QTest::newRow("kept on") << false;
}

// Merges once with the default setting and once with the log kept on, and compares the number of
// log entries before and after.
void TestMergeController::changeLogFollowsTheDisableFlag()
{
    QFETCH(bool, disable);
    auto a = openTreeFromFixture(QStringLiteral("tree-a.ged"));
    QVERIFY(a);
    ManagedObjectContext *context = a->managedObjectContext();
    // Pending changes of the fixture are settled before counting, so entries they may cause are
    // not put down to the merge.
    context->processPendingChanges();
    context->closeUndoGroup();
    const int before = context->countForEntity(QStringLiteral("ChangeLogEntry"));
    MergeController controller;
    ScriptedMergeDelegate delegate(a.get());
    // The flag is touched only for the row that keeps the log on; the other row thereby tests the
    // default value and not the setter.
    if (!disable)
        controller.setDisableChangeLog(false);
    runMerge(controller, delegate, MergeController::DatabasePackageMode, QUrl::fromLocalFile(m_packageB));
    QCOMPARE(delegate.finished, 1);
    context->processPendingChanges();
    const int after = context->countForEntity(QStringLiteral("ChangeLogEntry"));
    if (disable)
        QCOMPARE(after, before);
    else
        QVERIFY(after > before);
    // Recording is on again for the user's next change.
    QVERIFY(a->databaseChangesController()->isRecording());
}

// Merges tree B twice into fresh copies of tree A, once as a package and once through a GEDCOM
// export of it, and expects the same counters. What the export loses or the import reads
// differently would show up as a difference in merged, added or dropped.
void TestMergeController::gedcomExportOfTheOtherTreeGivesTheSame()
{
    const QString gedcom = m_folder + QStringLiteral("/tree-b-export.ged");
    {
        // The block ends the use of the package before the first merge opens it.
        CoreDataPackageController b{QUrl::fromLocalFile(m_packageB)};
        QVERIFY(!b.open());
        GedcomExporter exporter(gedcom, &b);
        exporter.useAllSources();
        QVERIFY(!exporter.exportGedcom());
        b.close();
    }
    auto viaPackage = openTreeFromFixture(QStringLiteral("tree-a.ged"));
    auto viaGedcom = openTreeFromFixture(QStringLiteral("tree-a.ged"));
    MergeController first, second;
    ScriptedMergeDelegate d1(viaPackage.get()), d2(viaGedcom.get());
    runMerge(first, d1, MergeController::DatabasePackageMode, QUrl::fromLocalFile(m_packageB));
    runMerge(second, d2, MergeController::GedcomFileMode, QUrl::fromLocalFile(gedcom));
    QCOMPARE(d2.failed, 0);
    QCOMPARE(d2.finished, 1);
    for (const QString &entity : {"Person", "Family", "Source", "Place"})
        QCOMPARE(resultsOf(second).value(entity), resultsOf(first).value(entity));
    QCOMPARE(viaGedcom->managedObjectContext()->personCountInContext(),
             viaPackage->managedObjectContext()->personCountInContext());
    // The temporary tree the file was read into is gone once the merge is done with.
    const QString temporary = second.secondaryDatabase()->packageController()->packagePath();
    QVERIFY(QFileInfo::exists(temporary));
    // Finishing the merge does not remove the temporary tree, as the check above shows; this call
    // does, and it also asks the delegate once to close.
    second.delegateDidHitDone();
    QCOMPARE(d2.closeRequests, 1);
    QVERIFY(!second.secondaryManagedObjectContext());
    QVERIFY(!QFileInfo::exists(temporary));
}

void TestMergeController::cancelOrFailedBackupLeavesTheTreeAsItWas_data()
{
    QTest::addColumn<int>("cancelAtQuery");
    QTest::addColumn<bool>("backupFails");
    // cancelAtQuery counts from zero: 0 cancels at the first question and 6 at the seventh. With
    // -1 no question matches, which leaves the failing backup as the only cause of the stop.
    QTest::newRow("cancel at the first question") << 0 << false;
    QTest::newRow("cancel half-way") << 6 << false;
    QTest::newRow("backup fails") << -1 << true;
}

// Stops a merge before or during the questions and expects no trace of it, neither in the content
// of the tree nor on the undo stack.
void TestMergeController::cancelOrFailedBackupLeavesTheTreeAsItWas()
{
    QFETCH(int, cancelAtQuery);
    QFETCH(bool, backupFails);
    auto a = openTreeFromFixture(QStringLiteral("tree-a.ged"));
    QVERIFY(a);
    ManagedObjectContext *context = a->managedObjectContext();
    context->closeUndoGroup();
    const QStringList before = dump(context);
    const int steps = context->undoStack()->count();

    MergeController controller;
    // Replaces the real backup by one that reports an error at once, so the failure needs no full
    // disk.
    if (backupFails)
        controller.setBackupFunction([](CoreDataPackageController *) { return Error("Test", 7, "disk full"); });
    ScriptedMergeDelegate delegate(a.get());
    delegate.cancelAtQuery = cancelAtQuery;
    runMerge(controller, delegate, MergeController::DatabasePackageMode, QUrl::fromLocalFile(m_packageB));
    QCOMPARE(delegate.finished, 0);
    if (backupFails) {
        QCOMPARE(delegate.failed, 1);
        // No question and no start: the backup has to come before both, so that a tree which could
        // not be backed up is never touched.
        QCOMPARE(delegate.queries, 0);
        QCOMPARE(delegate.started, 0);
        QCOMPARE(delegate.failure.userInfo().value(MergeController::FailedHeaderTextKey).toString(),
                 QStringLiteral("The family tree could not be backed up"));
    } else {
        QCOMPARE(delegate.willCancel, 1);
        QCOMPARE(delegate.canceled, 1);
        // The question that is cancelled counts as well, so cancelling at index 6 gives 7
        // questions. A higher number would mean the merge went on asking after the cancel.
        QCOMPARE(delegate.queries, cancelAtQuery + 1);
    }
    QCOMPARE(dump(context), before);
    QCOMPARE(context->undoStack()->count(), steps);
}

void TestMergeController::refusesWhatCannotBeMerged_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("read-only tree") << "readonly";
    QTest::newRow("the open tree itself") << "self";
    QTest::newRow("the open tree through a link") << "symlink";
    QTest::newRow("a missing file") << "missing";
}

// Each row has to end in one failure with a message, before any question is asked and with the
// open tree unchanged.
void TestMergeController::refusesWhatCannotBeMerged()
{
    QFETCH(QString, what);
    // The row's name is part of the path, so each case works on a package of its own.
    const QString pathA = m_folder + QStringLiteral("/Tree A ") + what + QStringLiteral(".alrpkg");
    QVERIFY(makePackageFromFixture(QStringLiteral("tree-a.ged"), pathA));
    CoreDataPackageController a{QUrl::fromLocalFile(pathA)};
    // Set before open, so the package is opened as read-only from the start.
    if (what == QLatin1String("readonly"))
        a.setIsInReadOnlyMode(true);
    QVERIFY(!a.open());
    const QStringList before = dump(a.managedObjectContext());
    QUrl other = QUrl::fromLocalFile(m_packageB);
    if (what == QLatin1String("self"))
        other = QUrl::fromLocalFile(pathA);
    if (what == QLatin1String("symlink")) {
        const QString link = m_folder + QStringLiteral("/Link.alrpkg");
        // QFile::link does not replace an existing file, so a link from an earlier run has to go
        // first. The link leads to the open package under another path, which a plain comparison
        // of paths would not notice.
        QFile::remove(link);
        QVERIFY(QFile::link(pathA, link));
        other = QUrl::fromLocalFile(link);
    }
    if (what == QLatin1String("missing"))
        other = QUrl::fromLocalFile(m_folder + QStringLiteral("/Nothing.alrpkg"));

    MergeController controller;
    ScriptedMergeDelegate delegate(&a);
    runMerge(controller, delegate, MergeController::DatabasePackageMode, other);
    QCOMPARE(delegate.failed, 1);
    QCOMPARE(delegate.finished, 0);
    QCOMPARE(delegate.queries, 0);
    QVERIFY(!delegate.failure.localizedDescription().isEmpty());
    QCOMPARE(dump(a.managedObjectContext()), before);
    a.close();
}

// Merges a tree with a copy of itself. Since the copied objects keep their unique IDs, each should
// find its twin without help from the user.
void TestMergeController::equalUniqueIDsMergeWithoutAQuestion()
{
    const QString pathA = m_folder + QStringLiteral("/Tree A same.alrpkg");
    const QString copyPath = m_folder + QStringLiteral("/Tree A copy.alrpkg");
    QVERIFY(makePackageFromFixture(QStringLiteral("tree-a.ged"), pathA));
    {
        CoreDataPackageController a{QUrl::fromLocalFile(pathA)};
        QVERIFY(!a.open());
        QDir(copyPath).removeRecursively();
        QVERIFY(!a.copyToURL(QUrl::fromLocalFile(copyPath), true));
        a.close();
    }
    // The copy is another database now (its own identifier) with the same objects.
    QVariantMap metadata = CoreDataPackageController::metadataForPackageAtURL(QUrl::fromLocalFile(copyPath));
    CoreDataPackageController copy{QUrl::fromLocalFile(copyPath)};
    QVERIFY(!copy.open());
    // Without an identifier of its own the copy could be taken for the open tree, which
    // refusesWhatCannotBeMerged expects to be turned down.
    copy.setMetadataValue(QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("databaseIdentifier"));
    QVERIFY(!copy.save());
    copy.close();

    CoreDataPackageController a{QUrl::fromLocalFile(pathA)};
    QVERIFY(!a.open());
    const QStringList before = dump(a.managedObjectContext());
    MergeController controller;
    ScriptedMergeDelegate delegate(&a);
    runMerge(controller, delegate, MergeController::DatabasePackageMode, QUrl::fromLocalFile(copyPath));
    QCOMPARE(delegate.finished, 1);
    QCOMPARE(delegate.queries, 0);
    // All thirty persons were merged by ID; one that missed its twin would appear as added or
    // cause a question.
    QCOMPARE(resultsOf(controller).value("Person"), (QList<int>{30, 0, 0}));
    // Merging a tree with itself adds nothing: every owned object found its twin.
    QCOMPARE(dump(a.managedObjectContext()), before);
    a.close();
}

// When two places of the open tree fit equally well, the merge must not pick one by itself but has
// to ask.
void TestMergeController::severalEqualPlacesAskWhichOne()
{
    auto a = std::make_unique<CoreDataPackageController>();
    QVERIFY(!a->open());
    ManagedObjectContext *context = a->managedObjectContext();
    QList<Place *> springfields;
    // The same county twice is on purpose: it yields two places with an identical name, so the one
    // in B has two equal candidates.
    for (const QString &county : {"Sangamon", "Sangamon"}) {
        auto *place = static_cast<Place *>(context->createNewPlace());
        place->setPlaceName("Springfield, " + county + ", Illinois");
        springfields << place;
    }
    context->processPendingChanges();

    const QString pathB = m_folder + QStringLiteral("/Springfield.alrpkg");
    QDir(pathB).removeRecursively();
    {
        CoreDataPackageController b{QUrl::fromLocalFile(pathB)};
        QVERIFY(!b.open());
        static_cast<Place *>(b.managedObjectContext()->createNewPlace())->setPlaceName("Springfield, Sangamon, Illinois");
        QVERIFY(!b.save());
        b.close();
    }
    MergeController controller;
    ScriptedMergeDelegate delegate(a.get());
    runMerge(controller, delegate, MergeController::DatabasePackageMode, QUrl::fromLocalFile(pathB));
    QCOMPARE(delegate.selectQueries, 1);
    // The place of B is merged into the chosen one. The two that were there before remain two,
    // since the merge does not join duplicates within the open tree.
    QCOMPARE(resultsOf(controller).value("Place"), (QList<int>{1, 0, 0}));
    QCOMPARE(context->countForEntity("Place"), 2);
}

// Checks that answers other than merging are obeyed: dropped objects stay out completely, added
// ones come in.
void TestMergeController::dropAndAddAnswersAreCarriedOut()
{
    auto a = openTreeFromFixture(QStringLiteral("tree-a.ged"));
    QVERIFY(a);
    ManagedObjectContext *context = a->managedObjectContext();
    const int persons = context->personCountInContext();

    // A user who leaves out every person asked about and adds every family.
    class Dropper : public ScriptedMergeDelegate
    {
    public:
        using ScriptedMergeDelegate::ScriptedMergeDelegate;
        int personQueries = 0;
        void presentUserQuery(MergeUserQuery *query, MergeController *controller) override
        {
            // Questions about families and other entities keep the scripted answer of the base
            // class; only persons are dropped.
            if (query->entityName() != QLatin1String("Person"))
                return ScriptedMergeDelegate::presentUserQuery(query, controller);
            ++personQueries;
            // Proposals are counted from 0, so -1 names none of them. Selection and result are
            // both set before the query is handed back, as the controller goes on from there.
            static_cast<MergeMatchingObjectUserQuery *>(query)->selectCompareObjectInformationAtIndex(-1);
            query->setResult(MergeUserQuery::DropObject);
            controller->delegateDidFinishUserQuery(query, false);
        }
    };
    MergeController controller;
    Dropper delegate(a.get());
    runMerge(controller, delegate, MergeController::DatabasePackageMode, QUrl::fromLocalFile(m_packageB));
    QCOMPARE(delegate.finished, 1);
    // The eight asked about are left out, the two the same in both trees merged; the four
    // Angwins and Horace (who shares no blocking key with anyone of A) come in without a
    // question.
    QCOMPARE(resultsOf(controller).value("Person"), (QList<int>{2, 5, 8}));
    QCOMPARE(delegate.personQueries, 8);
    QCOMPARE(context->personCountInContext(), persons + 5);
    QVERIFY(personNamed(context, "Horace", "Whitfield"));
    QVERIFY(personNamed(context, "Percival", "Angwin"));
    // Dropped persons take what they own along: no event of theirs came over.
    for (BaseObject *e : context->allObjectsOfEntity("PersonEvent"))
        QVERIFY(e->toOne("person"));
}


// Where merged persons, families and sources disagree the user settles each value: the chosen
// name, dates, place and call number stay, two births (two marriages) become one carrying both
// sides' citations, and one undo takes it all back. A delegate that settles nothing keeps the
// open tree's values and adds the other tree's differing events beside them.
void TestMergeController::conflictsAreSettledByTheUser_data()
{
    QTest::addColumn<bool>("settles");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("additionalName");
    QTest::addColumn<QStringList>("birthDates");
    QTest::addColumn<QString>("birthPlace");
    QTest::addColumn<QStringList>("marriageDates");
    QTest::addColumn<QString>("callNumber");
    using P = ConflictResolutionControllerConflictBaseProperty;
    // The name that is not chosen has to reappear as additional name: with the left side Carver
    // stays and "Mary Karver" is kept beside it, with the right side it is the other way round.
    QTest::newRow("left values") << true << int(P::UseLeft) << "Carver" << "Mary Karver" << QStringList{"1824"}
                                 << "Bath, Somerset, England" << QStringList{"1844"} << "PR/21";
    QTest::newRow("right values") << true << int(P::UseRight) << "Karver" << "Mary Carver" << QStringList{"1825"}
                                  << "Bristol, Gloucestershire, England" << QStringList{"1845"} << "PR/12";
    // Nothing is asked here, so both births and both marriages remain. The expected birth place
    // belongs to the earliest birth, that of 1824; the side given in this row has no effect.
    QTest::newRow("nobody settles") << false << int(P::UseLeft) << "Carver" << "Mary Karver"
                                    << QStringList{"1824", "1825"} << "Bath, Somerset, England"
                                    << QStringList{"1844", "1845"} << "PR/21";
}

// Merges the later variant of tree B with one side taken throughout, or with conflicts left alone,
// and compares the surviving values with the row. Objects of the open tree are looked up before
// the merge and read again afterwards, so they must be the ones that survive.
void TestMergeController::conflictsAreSettledByTheUser()
{
    QFETCH(bool, settles);
    QFETCH(int, side);
    QFETCH(QString, lastName);
    QFETCH(QString, additionalName);
    QFETCH(QStringList, birthDates);
    QFETCH(QString, birthPlace);
    QFETCH(QStringList, marriageDates);
    QFETCH(QString, callNumber);
    auto a = openTreeFromFixture(QStringLiteral("tree-a.ged"));
    QVERIFY(a);
    ManagedObjectContext *context = a->managedObjectContext();
    // Ends in an underscore because register is a reserved word in C++.
    BaseObject *register_ = nullptr;
    for (BaseObject *source : context->allObjectsOfEntity(QStringLiteral("Source")))
        if (source->value("title").toString() == QLatin1String("Parish Register of St Mary, Bath"))
            register_ = source;
    QVERIFY(register_);
    // Sets up the source conflict. It has to happen before the undo group is closed and the dump
    // taken, so that undoing the merge brings back "PR/21" and does not remove it as well.
    register_->setValue(QStringLiteral("callNumber"), QStringLiteral("PR/21"));
    context->processPendingChanges();
    context->closeUndoGroup();
    const QStringList before = dump(context);
    CoreDataPackageController b{QUrl::fromLocalFile(m_packageBLater)};
    QVERIFY(!b.open());
    // Taken from the package itself and under B's spelling, as the reference for the check that no
    // citation is lost.
    const QStringList bCitations = citationsOf(personNamed(b.managedObjectContext(), "Mary", "Karver"));
    b.close();
    BaseObject *mary = personNamed(context, "Mary", "Carver");
    QVERIFY(mary);
    // Read before the merge because it is built from name and birth date, which the settled
    // conflict may change. The recorded rows start with the text as it was when the conflict was
    // shown.
    const QString who = static_cast<Person *>(mary)->fullNameWithBirthDateIfAvailable();
    auto *family = static_cast<Family *>(static_cast<Person *>(mary)->familiesWithPersonAsParent().front());
    const QString couple = family->objectDescription();

    MergeController controller;
    SettlingDelegate delegate(a.get());
    delegate.settles = settles;
    delegate.side = side;
    runMerge(controller, delegate, MergeController::DatabasePackageMode, QUrl::fromLocalFile(m_packageBLater));
    QCOMPARE(delegate.finished, 1);
    if (settles) {
        QVERIFY(delegate.conflicts >= 2); // Thomas and Mary at least
        QVERIFY2(delegate.rows.contains(who + "|Last Name|Carver|Karver"), qPrintable(delegate.rows.join("\n")));
        QVERIFY2(delegate.rows.contains(who + "|Birth: Date|1824|1825"), qPrintable(delegate.rows.join("\n")));
        QVERIFY2(delegate.rows.contains(who + "|Birth: Place|Bath, Somerset, England|Bristol, Gloucestershire, England"),
                 qPrintable(delegate.rows.join("\n")));
        QVERIFY2(delegate.rows.contains(couple + "|Marriage: Date|1844|1845"), qPrintable(delegate.rows.join("\n")));
        QVERIFY2(delegate.rows.contains("Parish Register of St Mary, Bath|Call Number|PR/21|PR/12"),
                 qPrintable(delegate.rows.join("\n")));
    } else {
        QCOMPARE(delegate.conflicts, 0);
    }

    QCOMPARE(mary->value("lastName").toString(), lastName);
    QStringList otherNames;
    for (BaseObject *n : static_cast<Person *>(mary)->additionalNames())
        otherNames << n->value("firstName").toString() + " " + n->value("lastName").toString();
    QCOMPARE(otherNames, QStringList{additionalName});
    QStringList dates;
    for (Event *birth : birthsOf(mary))
        dates << birth->date();
    dates.sort();
    QCOMPARE(dates, birthDates);
    std::vector<Event *> births = birthsOf(mary);
    // Puts the earliest birth first. The dates are compared as text, which gives the right order
    // here because they are plain four-digit years.
    std::sort(births.begin(), births.end(), [](Event *x, Event *y) { return x->date() < y->date(); });
    BaseObject *place = births.front()->assignedPlace();
    // The place must be the open tree's own object, so a second place with the same name would
    // fail the test if it were the one assigned.
    QCOMPARE(place, static_cast<BaseObject *>(placeNamed(context, birthPlace)));
    QStringList marriages;
    for (BaseObject *e : family->events())
        marriages << static_cast<Event *>(e)->date();
    marriages.sort();
    QCOMPARE(marriages, marriageDates);
    QCOMPARE(register_->value("callNumber").toString(), callNumber);
    // Nothing of B's Mary is lost: every citation is on the merged person.
    const QStringList citations = citationsOf(mary);
    for (const QString &c : bCitations)
        QVERIFY2(citations.contains(c), qPrintable(c));

    const QStringList after = dump(context);
    QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Merge Databases"));
    context->undo();
    QCOMPARE(dump(context), before);
    context->redo();
    QCOMPARE(dump(context), after);
}

// Persons the open tree shares with another researcher's are put to the user with the right
// counterpart first, and none of them comes in without a question.
void TestMergeController::proposesTheRightCounterpartFirst()
{
    CoreDataPackageController open;
    QVERIFY(!open.open());
    ManagedObjectContext *context = open.managedObjectContext();
    // Generates a tree large enough that many persons resemble one another, which makes finding
    // the right counterpart a real choice.
    DynastyTreeGenerator::generate(context, {3000, 5});
    const QHash<QString, BaseObject *> truth =
        makeOverlappingPackage(context, m_folder + QStringLiteral("/Overlapping.alrpkg"), 150, 300);
    // Catches a package that could not be opened or saved, for which the map comes back empty.
    QCOMPARE(int(truth.size()), 150);

    // Notes the first proposal for each person asked about and then leaves the answer to the base
    // class, so that recording does not alter the course of the merge.
    class Recorder : public ScriptedMergeDelegate
    {
    public:
        using ScriptedMergeDelegate::ScriptedMergeDelegate;
        QHash<QString, BaseObject *> firstProposed;
        void presentUserQuery(MergeUserQuery *query, MergeController *controller) override
        {
            // Other kinds of queries have no list of proposals and fail the cast; they are passed
            // on unrecorded.
            if (auto *matching = dynamic_cast<MergeMatchingObjectUserQuery *>(query);
                matching && query->entityName() == QLatin1String("Person"))
                firstProposed.insert(matching->objectToMergeForMainContext()->uniqueID(),
                                     matching->possibleObjectForMainContextAtIndex(0));
            ScriptedMergeDelegate::presentUserQuery(query, controller);
        }
    };
    MergeController controller;
    Recorder delegate(&open);
    delegate.mergeAtOrAbove = 2; // adds every person asked about
    runMerge(controller, delegate, MergeController::DatabasePackageMode,
             QUrl::fromLocalFile(m_folder + QStringLiteral("/Overlapping.alrpkg")));
    QCOMPARE(delegate.finished, 1);
    int asked = 0, right = 0;
    QStringList wrong;
    for (auto it = truth.cbegin(); it != truth.cend(); ++it) {
        // A shared person who was never asked about is left out of both counts. Such cases are
        // limited by the lower bound on asked and not by the share of right proposals.
        if (!delegate.firstProposed.contains(it.key()))
            continue;
        ++asked;
        BaseObject *first = delegate.firstProposed.value(it.key());
        // Right means the same object that the copy was made from, not merely a person with equal
        // data.
        if (first == it.value())
            ++right;
        else if (wrong.size() < 10)
            wrong << static_cast<Person *>(it.value())->fullNameWithBirthDateIfAvailable() + " got "
                         + (first ? static_cast<Person *>(first)->fullNameWithBirthDateIfAvailable() : QString());
    }
    qInfo("shared persons asked about %d of %lld, the right counterpart first %d", asked, truth.size(), right);
    // At least 145 of the 150 shared persons must lead to a question, so five may go unasked.
    QVERIFY2(asked >= 145, qPrintable(QString::number(asked)));
    // Nine in ten without fractions: with 150 asked, 135 must be right, and with 145 asked it
    // takes 131, since 1310 reaches 1305 and 1300 does not. On failure up to ten wrong pairs are
    // printed.
    QVERIFY2(right * 10 >= asked * 9, qPrintable(wrong.join("; ")));
}

// Written out instead of using a Qt Test macro so that the environment is isolated before the
// application object exists. The application object provides the event loop that runMerge waits
// on, and the result of qExec, zero when all tests pass, becomes the exit code.
int main(int argc, char *argv[])
{
    TestSupport::isolateEnvironment();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Arborlore"));
    QCoreApplication::setApplicationName(QStringLiteral("Arborlore"));
    TestMergeController tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mergecontroller.moc"
