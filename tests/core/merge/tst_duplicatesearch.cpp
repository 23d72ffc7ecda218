/*
 * Drives the duplicate search from start to undo, mostly through MergeController and twice through
 * DuplicateFinder directly. A test opens its own copy of the fixture tree, starts a search and
 * lets the event loop run until the delegate has recorded a query, an end or a failure. It then
 * answers the recorded query by naming the duplicates to merge, which leads to the next query or
 * to the end. Results are checked on the objects themselves and by comparing text dumps of the
 * whole tree before a merge, after it and after undo. The last test plants known duplicates in
 * generated trees and measures how many the finder brings back.
 */
#include "MergeTestTrees.h"
#include "support/TestSupport.h"

#include "core/merge/ConflictResolutionControllerConflict.h"
#include "core/merge/DuplicateFinder.h"
#include "core/merge/MergeController.h"
#include "core/merge/MergeDuplicateObjectsUserQuery.h"
#include "core/model/BaseObject.h"
#include "core/model/Coordinate.h"
#include "core/model/DynastyTreeGenerator.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/Place.h"
#include "core/store/CoreDataPackageController.h"

#include <QCoreApplication>
#include <QSet>
#include <QUndoStack>

using namespace MergeTestTrees;

namespace {

// Records what the controller asks during a duplicate search; the test answers the queries.
class DuplicatesDelegate : public MergeControllerDelegateProtocol
{
public:
    // The package is borrowed; the tests declare the tree before the delegate, so it outlives it.
    explicit DuplicatesDelegate(CoreDataPackageController *package) : m_package(package) {}
    CoreDataPackageController *currentCoreDataPackageController() override { return m_package; }
    void mergeControllerStartedMerging(MergeController *) override { ++started; }
    void mergeControllerWillCollectDuplicateInformations(MergeController *, qint64 done, qint64 total,
                                                         const QString &, const QString &) override
    {
        // Keeps each report as a pair of done and total, so a test can check both the steps and
        // the last value.
        progress.append({done, total});
    }
    void presentUserQuery(MergeUserQuery *q, MergeController *) override
    {
        // Holds the latest query only, so it has to be read again after an answer. A query of
        // another kind leaves null here while the count still rises, and the checks on the pointer
        // then fail.
        query = dynamic_cast<MergeDuplicateObjectsUserQuery *>(q);
        ++queries;
    }
    void mergeControllerFinishedMerging(MergeController *) override {}
    void mergeControllerFinishedMergingFinishedByUser(MergeController *, bool byUser) override
    {
        // False is recorded when the search runs out of duplicates by itself, true when it was
        // stopped on request. A list is kept so that a second end would be noticed.
        finished.append(byUser);
    }
    void mergeControllerFailedMerging(MergeController *, const Error &error) override { failure = error; ++failed; }
    void mergeControllerWillCancelMerging(MergeController *) override {}
    void mergeControllerCanceledMerging(MergeController *) override {}
    void mergeControllerRequestsClose(MergeController *) override {}

    MergeDuplicateObjectsUserQuery *query = nullptr;
    int queries = 0, started = 0, failed = 0;
    QList<bool> finished;
    QList<QPair<qint64, qint64>> progress;
    Error failure;

private:
    CoreDataPackageController *m_package;
};

// Gives the text by which tests name an object: the full name of a person, the location string of
// a place, and the general description for other kinds. Answers are matched by this text, so the
// objects of one query need distinct ones.
QString describe(BaseObject *o)
{
    if (o->isKindOfEntity(QStringLiteral("Person")))
        return static_cast<Person *>(o)->fullName();
    if (o->isKindOfEntity(QStringLiteral("Place")))
        return static_cast<Place *>(o)->normalLocationString();
    return o->objectDescription();
}

// "Object: duplicate, duplicate" for every left row, in the query's order.
QStringList pairsOf(const MergeDuplicateObjectsUserQuery *query)
{
    // For one row this gives, for example, "Mary Carver: Mary Karver". Neither side is sorted, so
    // comparisons also check the order in which the query offers rows and candidates.
    QStringList out;
    for (const QVariantMap &row : query->objectsToMergeInformation()) {
        auto *object = row.value(MergeDuplicateObjectsUserQuery::ManagedObjectKey).value<BaseObject *>();
        QStringList names;
        for (const QVariantMap &p : query->possibleObjectsInformationForCurrentObjectToMergeUniqueID(
                 row.value(MergeDuplicateObjectsUserQuery::UniqueIDKey).toString()))
            names << describe(p.value(MergeDuplicateObjectsUserQuery::ManagedObjectKey).value<BaseObject *>());
        out << describe(object) + ": " + names.join(", ");
    }
    return out;
}

// Sets up the controller and waits for the first outcome. Limits such as the objects to use must
// be set on the controller before this call, because the search begins in here.
void startSearch(MergeController &controller, DuplicatesDelegate &delegate, const QString &entity)
{
    controller.setMergeControllerDelegate(&delegate);
    controller.setMergeMode(MergeController::DuplicateEntriesMode);
    // Small steps make even the little fixture tree report its progress several times.
    controller.setDuplicateSearchStepSize(2);
    // Both counts are taken before the start, so an outcome delivered during the call itself is
    // noticed as well, and a delegate that has already seen other searches can be used again.
    const int before = delegate.queries;
    const int ends = int(delegate.finished.size());
    controller.startMergingDuplicateEntriesForEntity(entity);
    // Waits with the event loop running. A refused search ends the wait through the failure count,
    // as it brings neither a query nor an end.
    QTRY_VERIFY(delegate.queries > before || delegate.finished.size() > ends || delegate.failed);
}

// Answers the query on show: merges the rows of `duplicates` into `kept` and waits for the next.
void answer(MergeController &controller, DuplicatesDelegate &delegate, BaseObject *kept,
            const QStringList &duplicates)
{
    MergeDuplicateObjectsUserQuery *query = delegate.query;
    QVERIFY(query);
    QList<int> rows;
    // The row numbers handed back later are positions in this list, so they are worked out from
    // the very query that is being answered.
    const QList<QVariantMap> possible = query->possibleObjectsInformationForCurrentObjectToMergeUniqueID(kept->uniqueID());
    for (int i = 0; i < possible.size(); ++i)
        if (duplicates.contains(describe(possible[i].value("ManagedObject").value<BaseObject *>())))
            rows << i;
    // A name that is missing from the list, or that fits two rows, fails here instead of merging
    // too little or too much.
    QCOMPARE(rows.size(), duplicates.size());
    query->userSelectedObjectToMergeUniqueID(kept->uniqueID(), rows);
    // Taken after the selection and before the answer: the merge may bring the next query at once,
    // and that has to count as new.
    const int before = delegate.queries;
    const int ends = int(delegate.finished.size());
    controller.delegateDidFinishUserQuery(query, false);
    QTRY_VERIFY(delegate.queries > before || delegate.finished.size() > ends);
}

// Collects the citations of a person with those of its events and facts as "title/page". Repeated
// entries stay in the list, so comparing two results notices a lost citation as well as a doubled
// one. A relation without a source gives an empty title.
QStringList citationsOf(BaseObject *person)
{
    QStringList out;
    auto add = [&out](BaseObject *container) {
        for (BaseObject *r : container->toMany(QStringLiteral("sourceRelations"))) {
            BaseObject *source = r->toOne(QStringLiteral("source"));
            // The page belongs to the relation and not to the source, so two citations of one
            // source with different pages stay apart.
            out << (source ? source->value("title").toString() : QString()) + "/" + r->value("page").toString();
        }
    };
    add(person);
    for (BaseObject *e : person->toMany(QStringLiteral("events")))
        add(e);
    for (BaseObject *f : person->toMany(QStringLiteral("facts")))
        add(f);
    out.sort();
    return out;
}

// Settles every conflict as told: each undecided property to one side, or cancels; records the
// rows it saw.
class ConflictDelegate : public DuplicatesDelegate
{
public:
    using DuplicatesDelegate::DuplicatesDelegate;
    // Plays the user in front of a conflict and settles it within the call. The rows are noted
    // first, so they show the resolutions the controller proposed and not the ones picked here.
    void presentConflict(ConflictResolutionControllerConflict *conflict, MergeController *) override
    {
        QStringList rows;
        for (auto *p : conflict->conflictPropertiesToPresent()) {
            auto *lr = static_cast<ConflictResolutionControllerConflictBaseLeftRightProperty *>(p);
            // A row reads, for example, "Last Name: Carver | Karver (1)": the property, the left
            // value, the right value and the number of its resolution.
            rows << QStringLiteral("%1: %2 | %3 (%4)")
                        .arg(p->localizedPropertyDescription(), lr->valueToDisplayAtLeftSide().toString(),
                             lr->valueToDisplayAtRightSide().toString())
                        .arg(p->resolution());
        }
        seen << rows;
        // Cancelling leaves the properties as they are and tells the controller to merge nothing.
        if (pick == 0) {
            conflict->cancelAndCallCompletionBlock();
            return;
        }
        // With a property still undecided the conflict must refuse to be settled: marking it as
        // resolved here has to leave it unfinished. This also means that a conflict without
        // undecided properties should not be presented at all.
        QVERIFY(!conflict->canBeResolved());
        conflict->markAsResolvedAndCallCompletionBlock();
        QVERIFY(!conflict->isFinished());
        // Only undecided properties take the pick; those already settled keep the resolution they
        // came with.
        for (auto *p : conflict->conflictPropertiesToPresent())
            if (p->resolution() == ConflictResolutionControllerConflictBaseProperty::Undecided)
                p->setResolution(pick);
        QVERIFY(conflict->canBeResolved());
        conflict->markAsResolvedAndCallCompletionBlock();
    }
    // 0 cancels, 3 settles for the left side and 4 for the right side. The left side is the object
    // that is kept in the merge.
    int pick = 3;
    QList<QStringList> seen;
};

} // namespace

// The tests share no state: each one opens or generates its own tree, so they can run alone and in
// any order. A function whose name ends in _data fills the table for the test of the same name.
class TestDuplicateSearch : public QObject
{
    Q_OBJECT
private slots:
    void findsDuplicatesWithTyposEachPairOnce_data();
    void findsDuplicatesWithTyposEachPairOnce();
    void mergeKeepsEveryFactCitationAndMediaLink();
    void oneUndoTakesOneMergeBack();
    void familiesOfMergedPartnersAreOfferedAfterwards();
    void searchIsLimitedToTheGivenObjects();
    void doneAndRefusals_data();
    void doneAndRefusals();
    void findsWhatMakesPersonsTheSameInADynastyTree_data();
    void findsWhatMakesPersonsTheSameInADynastyTree();
    void conflictsSettleWhatDisagrees_data();
    void conflictsSettleWhatDisagrees();
    void conflictsOfFamiliesSourcesAndPlaces_data();
    void conflictsOfFamiliesSourcesAndPlaces();
};

void TestDuplicateSearch::conflictsSettleWhatDisagrees_data()
{
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("birthPlace");
    QTest::addColumn<QString>("additionalName");
    QTest::newRow("left") << 3 << "Carver" << "Bath, Somerset, England" << "Mary Karver";
    QTest::newRow("right") << 4 << "Karver" << "Bath, Somersett, England" << "Mary Carver";
    // The additional name is empty because the test returns before it looks at it; the other
    // values are those of the untouched Mary.
    QTest::newRow("cancelled") << 0 << "Carver" << "Bath, Somerset, England" << "";
}

// Merging Mary Karver into Mary Carver asks for the surname and the birth place only; the side
// chosen stays, the other name becomes an additional one, and the two births become one with
// both citations. A cancelled conflict merges nothing.
void TestDuplicateSearch::conflictsSettleWhatDisagrees()
{
    QFETCH(int, pick);
    QFETCH(QString, lastName);
    QFETCH(QString, birthPlace);
    QFETCH(QString, additionalName);
    auto tree = openTreeFromFixture(QStringLiteral("duplicates.ged"));
    QVERIFY(tree);
    ManagedObjectContext *context = tree->managedObjectContext();
    // Ends the undo group that the import may have left open. Without this the merge could join
    // that group, and the step count below would say nothing about the merge.
    context->closeUndoGroup();
    const int steps = context->undoStack()->count();
    const int persons = context->personCountInContext();
    auto *mary = static_cast<Person *>(personNamed(context, "Mary", "Carver"));
    // The pointer is still used after the merge: a deleted object can be asked whether it is
    // deleted, and undo brings the same object back.
    BaseObject *karver = personNamed(context, "Mary", "Karver");
    MergeController controller;
    ConflictDelegate delegate(tree.get());
    delegate.pick = pick;
    startSearch(controller, delegate, "Person");
    answer(controller, delegate, mary, {"Mary Karver"});
    QCOMPARE(delegate.seen.size(), 1);
    // Rows on which both sides agree are shown too, but with another resolution than the two that
    // disagree, the surname and the place of birth.
    QCOMPARE(delegate.seen.front(), (QStringList{"First Name: Mary | Mary (2)", "Last Name: Carver | Karver (1)",
                                                 "Gender: Female | Female (2)", "Birth: Date: 1824 | 1824 (2)",
                                                 "Birth: Place: Bath, Somerset, England | Bath, Somersett, England (1)"}));
    // After a cancelled conflict both persons are still there and no undo step was added, not even
    // an empty one.
    if (pick == 0) {
        QVERIFY(!karver->isDeleted());
        QCOMPARE(context->personCountInContext(), persons);
        QCOMPARE(context->undoStack()->count(), steps);
        return;
    }
    QVERIFY(karver->isDeleted());
    QCOMPARE(mary->lastName(), lastName);
    QCOMPARE(mary->birthPlace(), birthPlace);
    int births = 0;
    for (BaseObject *e : mary->toMany(QStringLiteral("events")))
        if (static_cast<Event *>(e)->conclusionTypeIdentifier() == QLatin1String("_PersonEvent_Birth"))
            ++births;
    // Both persons brought a birth. One event is left because the conflict settled the two as the
    // same event.
    QCOMPARE(births, 1);
    QStringList additional;
    for (BaseObject *name : mary->toMany(QStringLiteral("additionalNames")))
        additional << name->value("firstName").toString() + " " + name->value("lastName").toString();
    QCOMPARE(additional, QStringList{additionalName});
    // Settling the conflict and merging form one step, so a single undo brings back the second
    // person and the first surname together.
    QCOMPARE(context->undoStack()->count(), steps + 1);
    context->undo();
    QVERIFY(!karver->isDeleted());
    QCOMPARE(mary->lastName(), QStringLiteral("Carver"));
}

void TestDuplicateSearch::conflictsOfFamiliesSourcesAndPlaces_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("kept"); // what the kept object says afterwards
    // The row for the coordinates is missing here; the test adds it once it has created them.
    const QStringList placeRows{"Name: Bath, Somerset, England | Bath, Somersett, England (1)"};
    QTest::newRow("place, left") << "Place" << placeRows << 3 << "Bath, Somerset, England";
    QTest::newRow("place, right") << "Place" << placeRows << 4 << "Bath, Somersett, England";
    const QStringList sourceRows{"Title: Parish Register of St Mary, Bristol | Parish Register of St Mary, Bristoll (1)",
                                 "Author: Church of England | C. of E. (1)"};
    // The kept text is title and author joined by a slash. Both must come from the same side, so a
    // mixed result fails.
    QTest::newRow("source, left") << "Source" << sourceRows << 3 << "Parish Register of St Mary, Bristol/Church of England";
    QTest::newRow("source, right") << "Source" << sourceRows << 4 << "Parish Register of St Mary, Bristoll/C. of E.";
    // The left marriage has no place, so the place is settled without a question. That is why both
    // rows below expect Bristol while the year follows the pick.
    const QStringList familyRows{"Marriage: Date: 1845 | 1846 (1)",
                                 "Marriage: Place:  | Bristol, Gloucestershire, England (2)"};
    QTest::newRow("family, left") << "Family" << familyRows << 3 << "1845/Bristol, Gloucestershire, England";
    QTest::newRow("family, right") << "Family" << familyRows << 4 << "1846/Bristol, Gloucestershire, England";
}

// Families, sources and places that disagree are settled too: a family's marriage date (its
// place is only on one side and comes along), a source's texts, a place's name and coordinates. The events of
// both places stay, on the kept one; the families keep one marriage.
void TestDuplicateSearch::conflictsOfFamiliesSourcesAndPlaces()
{
    QFETCH(QString, entity);
    QFETCH(QStringList, rows);
    QFETCH(int, pick);
    QFETCH(QString, kept);
    auto tree = openTreeFromFixture(QStringLiteral("duplicates.ged"));
    QVERIFY(tree);
    ManagedObjectContext *context = tree->managedObjectContext();
    BaseObject *left = nullptr;
    BaseObject *right = nullptr;
    if (entity == QLatin1String("Place")) {
        // Both spellings are in the fixture. The order in which the context lists the places does
        // not matter, as each one is recognised by its text.
        for (BaseObject *p : context->allObjectsOfEntity(QStringLiteral("Place"))) {
            if (describe(p) == QLatin1String("Bath, Somerset, England"))
                left = p;
            else if (describe(p) == QLatin1String("Bath, Somersett, England"))
                right = p;
        }
        QVERIFY(left && right);
        // Entered twice, a little apart.
        Coordinate *a = static_cast<Place *>(left)->createCoordinate();
        // The two points lie 0.0011 degrees of latitude and 0.0010 of longitude apart: near each
        // other but not equal, so the coordinates turn into a question.
        a->setLatitude(51.3811);
        a->setLongitude(-2.3590);
        Coordinate *b = static_cast<Place *>(right)->createCoordinate();
        b->setLatitude(51.3800);
        b->setLongitude(-2.3600);
        // The expected row is built from the strings the coordinates themselves give, so the test
        // does not depend on how they are written out.
        rows << QStringLiteral("Coordinates: %1, %2 | %3, %4 (1)")
                    .arg(a->latitudeString(), a->longitudeString(), b->latitudeString(), b->longitudeString());
    } else if (entity == QLatin1String("Source")) {
        for (BaseObject *s : context->allObjectsOfEntity(QStringLiteral("Source")))
            if (s->value("title").toString() == QLatin1String("Parish Register of St Mary, Bristol"))
                left = s;
        QVERIFY(left);
        left->setValue(QStringLiteral("author"), QStringLiteral("Church of England"));
        // The second source is made here with a title one letter longer and a shorter form of the
        // author, so that both texts disagree.
        right = context->insertNew<BaseObject>(QStringLiteral("Source"));
        right->setValue(QStringLiteral("title"), QStringLiteral("Parish Register of St Mary, Bristoll"));
        right->setValue(QStringLiteral("author"), QStringLiteral("C. of E."));
    } else {
        auto *thomas = static_cast<Person *>(personNamed(context, "Thomas", "Whitfield"));
        auto *mary = static_cast<Person *>(personNamed(context, "Mary", "Carver"));
        QVERIFY(thomas && mary);
        const ObjectList families = thomas->familiesWithPersonAsParent();
        // QCOMPARE needs the same type on both sides, hence the size_t. With exactly one family,
        // the front one is surely the one to keep.
        QCOMPARE(families.size(), size_t(1));
        left = families.front();
        // Gives the same couple a second family, since families are offered as duplicates when
        // they share partners. Its marriage is a year later and has the place that the first one
        // lacks.
        auto *second = context->insertNew<Family>(QStringLiteral("Family"));
        second->setMan(thomas);
        second->setWoman(mary);
        FamilyEvent *marriage = second->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
        QVERIFY(marriage);
        marriage->setDate(QStringLiteral("1846"));
        BaseObject *bristol = nullptr;
        for (BaseObject *p : context->allObjectsOfEntity(QStringLiteral("Place")))
            if (describe(p) == QLatin1String("Bristol, Gloucestershire, England"))
                bristol = p;
        marriage->setAssignedPlace(bristol);
        right = second;
    }
    QVERIFY(left && right);
    // The preparations are processed and their undo group closed before the dump. The merge then
    // forms a step of its own, and the undo at the end takes back the merge but not the
    // preparations.
    context->processPendingChanges();
    context->closeUndoGroup();
    const QStringList before = dump(context);
    // Counted before the merge, because afterwards the events of the right object have moved. The
    // place branch alone uses the sum: events at both places must all be found on the kept one.
    const size_t events = left->toMany(QStringLiteral("events")).size() + right->toMany(QStringLiteral("events")).size();

    MergeController controller;
    ConflictDelegate delegate(tree.get());
    delegate.pick = pick;
    startSearch(controller, delegate, entity);
    // The left object is named as the one to keep, which fixes the sides of the conflict and so
    // the meaning of the pick.
    answer(controller, delegate, left, {describe(right)});
    QCOMPARE(delegate.seen.size(), 1);
    QCOMPARE(delegate.seen.front(), rows);
    QVERIFY(right->isDeleted());
    if (entity == QLatin1String("Place")) {
        QCOMPARE(describe(left), kept);
        QCOMPARE(left->toMany(QStringLiteral("events")).size(), events);
        Coordinate *coordinate = static_cast<Place *>(left)->coordinate();
        QVERIFY(coordinate);
        // QCOMPARE allows doubles a tiny relative difference, far smaller than the 0.001 degrees
        // between the two points, so the wrong side cannot pass.
        QCOMPARE(coordinate->latitude(), pick == 4 ? 51.3800 : 51.3811);
        QCOMPARE(coordinate->longitude(), pick == 4 ? -2.3600 : -2.3590);
    } else if (entity == QLatin1String("Source")) {
        QCOMPARE(left->value("title").toString() + "/" + left->value("author").toString(), kept);
    } else {
        // The two marriages have become one, with the year from the picked side and the place from
        // the side that had one.
        QCOMPARE(left->toMany(QStringLiteral("events")).size(), size_t(1));
        auto *marriage = static_cast<Event *>(left->toMany(QStringLiteral("events")).front());
        QCOMPARE(marriage->date() + "/" + describe(marriage->assignedPlace()), kept);
    }
    context->undo();
    // Undo must restore every value and link, including those of the removed object, not only
    // bring the object back.
    QCOMPARE(dump(context), before);
}

void TestDuplicateSearch::findsDuplicatesWithTyposEachPairOnce_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QStringList>("pairs");
    // Each pair is expected under one of its two objects; "Mary Karver: Mary Carver" as a further
    // row would fail the test.
    QTest::newRow("persons") << "Person"
                             << QStringList{"Mary Carver: Mary Karver", "Thomas Whitfield: Tomas Whitfeld"};
    QTest::newRow("places") << "Place"
                            << QStringList{"Bath, Somerset, England: Bath, Somersett, England"};
    // The two families share no partner until the persons are merged.
    QTest::newRow("families") << "Family" << QStringList{};
}

void TestDuplicateSearch::findsDuplicatesWithTyposEachPairOnce()
{
    QFETCH(QString, entity);
    QFETCH(QStringList, pairs);
    auto tree = openTreeFromFixture(QStringLiteral("duplicates.ged"));
    QVERIFY(tree);
    ManagedObjectContext *context = tree->managedObjectContext();

    MergeController controller;
    DuplicatesDelegate delegate(tree.get());
    startSearch(controller, delegate, entity);
    QCOMPARE(delegate.started, 1);
    QCOMPARE(delegate.failed, 0);
    // Progress in steps of two, up to every object of the kind.
    const qint64 total = qint64(context->allObjectsOfEntity(entity).size());
    QVERIFY(!delegate.progress.isEmpty());
    QCOMPARE(delegate.progress.last(), (QPair<qint64, qint64>(total, total)));
    if (total > 2)
        QVERIFY(delegate.progress.size() > 1);
    // Without duplicates no query is presented, and the search ends by itself, which is recorded
    // as false.
    if (pairs.isEmpty()) {
        QCOMPARE(delegate.queries, 0);
        QCOMPARE(delegate.finished, QList<bool>{false});
        return;
    }
    QVERIFY(delegate.query);
    QCOMPARE(pairsOf(delegate.query), pairs);
    for (const QVariantMap &row : delegate.query->objectsToMergeInformation())
        QCOMPARE(row.value("PossibleObjectsCount").toInt(), 1);

    // Each pair is scored once: the finder over the whole tree scores no pair twice.
    DuplicateFinder finder;
    // A second search over the same tree, run directly and to its end in one call, gives access to
    // the scores and counts that the query does not show.
    finder.begin(context, entity);
    finder.run();
    QSet<QPair<BaseObject *, BaseObject *>> seen;
    for (const auto &[object, possible] : finder.results())
        for (const auto &[score, other] : possible) {
            QVERIFY(score >= finder.threshold());
            // The set holds pairs as (object, other). Looking up the reverse order finds a pair
            // that was offered from both sides.
            QVERIFY(!seen.contains(qMakePair(other, object)));
            seen.insert(qMakePair(object, other));
        }
    QCOMPARE(int(seen.size()), int(pairs.size()));
    // Among n objects there are n(n - 1)/2 unordered pairs, for example 45 for 10 objects. More
    // computations than that would mean that some pair was scored twice.
    QVERIFY(finder.matcher().scoreComputations() <= quint64(total * (total - 1) / 2));
}

void TestDuplicateSearch::mergeKeepsEveryFactCitationAndMediaLink()
{
    auto tree = openTreeFromFixture(QStringLiteral("duplicates.ged"));
    QVERIFY(tree);
    ManagedObjectContext *context = tree->managedObjectContext();
    BaseObject *thomas = personNamed(context, "Thomas", "Whitfield");
    BaseObject *tomas = personNamed(context, "Tomas", "Whitfeld");
    QVERIFY(thomas && tomas);
    // The expected list is taken before the merge, while each person still has its own citations,
    // and sorted again because joining two sorted lists does not give a sorted one.
    QStringList citations = citationsOf(thomas) + citationsOf(tomas);
    citations.sort();
    const int persons = context->personCountInContext();

    MergeController controller;
    DuplicatesDelegate delegate(tree.get());
    startSearch(controller, delegate, "Person");
    answer(controller, delegate, thomas, {"Tomas Whitfeld"});

    QVERIFY(tomas->isDeleted());
    QCOMPARE(context->personCountInContext(), persons - 1);
    QCOMPARE(citationsOf(thomas), citations);
    QCOMPARE(int(thomas->toMany("mediaRelations").size()), 1);
    QCOMPARE(int(thomas->toMany("facts").size()), 1);
    QCOMPARE(int(thomas->toMany("notes").size()), 1);
    // Birth (said the same by both), death.
    QCOMPARE(int(thomas->toMany("events").size()), 2);
    QCOMPARE(int(thomas->toMany("childFamilies").size()), 1);
    // Merging two persons does not merge their families: the kept one now has both, and a separate
    // search for families can join them.
    QCOMPARE(int(thomas->toMany("familiesAsMan").size()), 2);
    // The other spelling of the name is not lost but becomes an additional name.
    QCOMPARE(int(thomas->toMany("additionalNames").size()), 1);

    // The page comes back without the merged person.
    QVERIFY(delegate.query);
    // The next query is a new one in the delegate, and the search goes on until it is answered or
    // stopped.
    QCOMPARE(pairsOf(delegate.query), QStringList{"Mary Carver: Mary Karver"});
    QVERIFY(controller.isRunning());
}

void TestDuplicateSearch::oneUndoTakesOneMergeBack()
{
    auto tree = openTreeFromFixture(QStringLiteral("duplicates.ged"));
    QVERIFY(tree);
    ManagedObjectContext *context = tree->managedObjectContext();
    // Separates the import from what follows, so that the step count and the first dump describe
    // the tree just before the first merge.
    context->closeUndoGroup();
    const QStringList before = dump(context);
    const int steps = context->undoStack()->count();

    MergeController controller;
    DuplicatesDelegate delegate(tree.get());
    startSearch(controller, delegate, "Person");
    answer(controller, delegate, personNamed(context, "Thomas", "Whitfield"), {"Tomas Whitfeld"});
    // Taken between the two merges; the first undo has to lead exactly here, which shows that the
    // steps are not mixed.
    const QStringList afterFirst = dump(context);
    answer(controller, delegate, personNamed(context, "Mary", "Carver"), {"Mary Karver"});
    // No duplicates are left: the search ends on its own.
    QCOMPARE(delegate.finished, QList<bool>{false});
    const QStringList afterBoth = dump(context);

    // Two answers give two steps, one for each merge, and nothing is added for the search itself.
    QCOMPARE(context->undoStack()->count(), steps + 2);
    QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Merge Duplicate Entries"));
    context->undo();
    QCOMPARE(dump(context), afterFirst);
    context->undo();
    QCOMPARE(dump(context), before);
    // Redoing both steps must give the same tree as the merges did, unique IDs included, since the
    // dump contains them.
    context->redo();
    context->redo();
    QCOMPARE(dump(context), afterBoth);
}

void TestDuplicateSearch::familiesOfMergedPartnersAreOfferedAfterwards()
{
    auto tree = openTreeFromFixture(QStringLiteral("duplicates.ged"));
    QVERIFY(tree);
    ManagedObjectContext *context = tree->managedObjectContext();
    {
        // The first controller and its delegate end with this block. The family search below
        // starts with new ones, on a tree whose partners are already merged.
        MergeController controller;
        DuplicatesDelegate delegate(tree.get());
        startSearch(controller, delegate, "Person");
        answer(controller, delegate, personNamed(context, "Thomas", "Whitfield"), {"Tomas Whitfeld"});
        answer(controller, delegate, personNamed(context, "Mary", "Carver"), {"Mary Karver"});
    }
    MergeController controller;
    DuplicatesDelegate delegate(tree.get());
    startSearch(controller, delegate, "Family");
    QVERIFY(delegate.query);
    QCOMPARE(delegate.query->objectToMergeCount(), 1);
    const QVariantMap row = delegate.query->objectsToMergeInformation().first();
    auto *kept = row.value("ManagedObject").value<BaseObject *>();
    // The entries are pairs of score and object. The families now share both partners, so a score
    // of at least 0.9 is expected.
    const auto possible = delegate.query->possibleObjectsForObjectToMergeUniqueID(kept->uniqueID());
    QCOMPARE(int(possible.size()), 1);
    QVERIFY(possible.front().first >= 0.9);
    // Fetched before the answer, as the query no longer needs to offer the family once it is
    // merged.
    BaseObject *other = possible.front().second;
    const int families = int(context->allObjectsOfEntity("Family").size());
    // Row 0 is the only candidate, as the size check above makes sure.
    delegate.query->userSelectedObjectToMergeUniqueID(kept->uniqueID(), {0});
    controller.delegateDidFinishUserQuery(delegate.query, false);
    QTRY_COMPARE(delegate.finished, QList<bool>{false});
    QVERIFY(other->isDeleted());
    QCOMPARE(int(context->allObjectsOfEntity("Family").size()), families - 1);
    // Merging the persons had left Thomas with two families as man; after this merge it is one.
    QCOMPARE(int(personNamed(context, "Thomas", "Whitfield")->toMany("familiesAsMan").size()), 1);
}

void TestDuplicateSearch::searchIsLimitedToTheGivenObjects()
{
    auto tree = openTreeFromFixture(QStringLiteral("duplicates.ged"));
    QVERIFY(tree);
    ManagedObjectContext *context = tree->managedObjectContext();
    BaseObject *karver = personNamed(context, "Mary", "Karver");
    MergeController controller;
    DuplicatesDelegate delegate(tree.get());
    // The limit has to be in place before the search starts. It restricts the objects on the left,
    // while the candidates still come from the whole tree: Mary Carver is not in the list and is
    // found all the same.
    controller.setObjectsToUseUniqueIDs({karver->uniqueID()});
    startSearch(controller, delegate, "Person");
    // The given object is the one on the left, whichever comes first in the tree.
    QVERIFY(delegate.query);
    QCOMPARE(pairsOf(delegate.query), QStringList{"Mary Karver: Mary Carver"});

    // A picked object is scored and put first; the object itself or one listed is not added.
    BaseObject *eliza = personNamed(context, "Eliza", "Penrose");
    // Of these three calls only the first adds something: the second offers the object to itself,
    // the third repeats a candidate already listed.
    delegate.query->addPossiblyDuplicateObjectToUserQuery(eliza, karver->uniqueID());
    delegate.query->addPossiblyDuplicateObjectToUserQuery(karver, karver->uniqueID());
    delegate.query->addPossiblyDuplicateObjectToUserQuery(eliza, karver->uniqueID());
    QCOMPARE(pairsOf(delegate.query), QStringList{"Mary Karver: Eliza Penrose, Mary Carver"});
    const auto possible = delegate.query->possibleObjectsForObjectToMergeUniqueID(karver->uniqueID());
    // The picked person comes first although the score is below 0.5: the choice of the user
    // outranks the order by score.
    QVERIFY(possible.front().first < 0.5);
}

void TestDuplicateSearch::doneAndRefusals_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("failsAtStart");
    QTest::newRow("done ends the search") << "Person" << false << false;
    // In the last two rows the search is refused for different reasons, the state of the tree and
    // the kind of object, but the outcome must be the same.
    QTest::newRow("read-only tree") << "Person" << true << true;
    QTest::newRow("other kind") << "Repository" << false << true;
}

void TestDuplicateSearch::doneAndRefusals()
{
    QFETCH(QString, entity);
    QFETCH(bool, readOnly);
    QFETCH(bool, failsAtStart);
    auto tree = openTreeFromFixture(QStringLiteral("duplicates.ged"));
    QVERIFY(tree);
    // Set after the fixture was imported, since the import itself has to write to the tree.
    tree->setIsInReadOnlyMode(readOnly);
    const QStringList before = dump(tree->managedObjectContext());
    MergeController controller;
    DuplicatesDelegate delegate(tree.get());
    startSearch(controller, delegate, entity);
    if (failsAtStart) {
        QCOMPARE(delegate.failed, 1);
        // A refusal comes before the start is announced, so a delegate that reacts to the start
        // has nothing to undo.
        QCOMPARE(delegate.started, 0);
        QVERIFY(!controller.isRunning());
        return;
    }
    // The query is kept from before the stop, to answer it later when the controller is no longer
    // running.
    MergeDuplicateObjectsUserQuery *query = delegate.query;
    QVERIFY(query);
    controller.delegateRequestsStopMergingDuplicateObjects();
    QCOMPARE(delegate.finished, QList<bool>{true});
    QVERIFY(!controller.isRunning());
    // An answer after Done changes nothing.
    query->userSelectedObjectToMergeUniqueID(query->objectsToMergeInformation().first().value("UniqueID").toString(), {0});
    controller.delegateDidFinishUserQuery(query, false);
    // Lets queued work run, so that a merge put off to the event loop would show in the dump.
    QCoreApplication::processEvents();
    QCOMPARE(dump(tree->managedObjectContext()), before);
}

void TestDuplicateSearch::findsWhatMakesPersonsTheSameInADynastyTree_data()
{
    QTest::addColumn<quint32>("seed");
    // The values carry the suffix u because the type streamed into a row must be that of its
    // column, here quint32.
    QTest::newRow("first tree") << 1u;
    QTest::newRow("second tree") << 2u;
}

// A tree of royal houses (many persons without surnames, a few given names shared by all,
// siblings of one name a year apart) with 30 second records of one letter changed in a given
// name and 30 written as a second source would: the search finds the planted pairs, its best
// pairs are planted ones, and it offers few pairs besides.
void TestDuplicateSearch::findsWhatMakesPersonsTheSameInADynastyTree()
{
    QFETCH(quint32, seed);
    // The finder needs no package or controller, so a bare context is enough.
    ManagedObjectContext context;
    DynastyTreeGenerator::generate(&context, {3000, seed});
    // The two sets of duplicates use seeds of their own, 11 and 21 for the first tree, 12 and 22
    // for the second, so no two sets are drawn with the same numbers.
    std::vector<PlantedDuplicate> planted = DynastyTreeGenerator::plantDuplicates(&context, 30, true, seed + 10);
    const std::vector<PlantedDuplicate> secondSource = DynastyTreeGenerator::plantDuplicates(&context, 30, false, seed + 20);
    planted.insert(planted.end(), secondSource.begin(), secondSource.end());
    QCOMPARE(int(planted.size()), 60);
    int withoutSurname = 0;
    for (BaseObject *o : context.allObjectsOfEntity("Person"))
        withoutSurname += static_cast<Person *>(o)->lastName().isEmpty();
    // Makes sure the tree is a hard one: with most surnames present, the search could do well on
    // the names alone.
    QVERIFY(withoutSurname > 1000);

    DuplicateFinder finder;
    finder.begin(&context, "Person");
    finder.run();
    // Each planted pair goes in both ways round, because the finder may put either the original or
    // the copy on the left. The value tells which of the two kinds of change was planted.
    QHash<QPair<BaseObject *, BaseObject *>, bool> truth; // pair -> one letter changed
    for (const PlantedDuplicate &d : planted) {
        truth.insert(qMakePair<BaseObject *, BaseObject *>(d.original, d.copy), d.oneLetter);
        truth.insert(qMakePair<BaseObject *, BaseObject *>(d.copy, d.original), d.oneLetter);
    }
    std::vector<std::pair<double, bool>> pairs; // score, planted
    int oneLetterFound = 0, secondSourceFound = 0;
    QStringList falsePairs;
    for (const auto &[object, possible] : finder.results())
        for (const auto &[score, other] : possible) {
            // A hit counts for the kind of change it was planted with. Anything else is noted with
            // names, dates and score, to be shown when a limit below fails.
            const auto it = truth.constFind(qMakePair(object, other));
            pairs.emplace_back(score, it != truth.constEnd());
            if (it == truth.constEnd())
                falsePairs << QStringLiteral("%1 (%2 – %3) / %4 (%5 – %6) %7")
                                  .arg(static_cast<Person *>(object)->fullName(), object->value("cached_birthDate").toString(),
                                       object->value("cached_deathDate").toString(),
                                       static_cast<Person *>(other)->fullName(), other->value("cached_birthDate").toString(),
                                       other->value("cached_deathDate").toString())
                                  .arg(score, 0, 'f', 2);
            else
                ++(*it ? oneLetterFound : secondSourceFound);
        }
    // Setting SHOW_PAIRS prints the planted pairs that were not found, with the score the finder
    // gives them. This helps to tell a pair that scores too low from one that was not compared. It
    // does not influence the checks.
    if (qEnvironmentVariableIsSet("SHOW_PAIRS")) {
        QSet<QPair<BaseObject *, BaseObject *>> found;
        for (const auto &[object, possible] : finder.results())
            for (const auto &[score, other] : possible)
                found << qMakePair(object, other) << qMakePair(other, object);
        for (const PlantedDuplicate &d : planted)
            if (!found.contains(qMakePair<BaseObject *, BaseObject *>(d.original, d.copy)))
                qInfo().noquote() << "missed" << d.original->fullName() << d.original->cachedBirthDate()
                                  << d.original->cachedDeathDate() << d.original->birthPlace() << "/" << d.copy->fullName()
                                  << d.copy->cachedBirthDate() << d.copy->cachedDeathDate() << d.copy->birthPlace()
                                  << finder.scoreForObjects(d.original, d.copy);
    }
    // Best scores come first. The sort is stable, so equal scores keep the order of the finder and
    // the best 30 do not depend on the sorting.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    int topPlanted = 0;
    // With fewer than 30 pairs the loop ends early; the check for 27 planted ones then still
    // applies to what is there.
    for (size_t i = 0; i < std::min<size_t>(30, pairs.size()); ++i)
        topPlanted += pairs[i].second;
    const int persons = context.personCountInContext();
    qInfo("%d persons: one letter changed %d of 30, second source %d of 30, planted among the best 30 pairs %d, "
          "pairs %d (%.1f per hundred persons), not planted %lld",
          persons, oneLetterFound, secondSourceFound, topPlanted, int(pairs.size()), 100.0 * double(pairs.size()) / persons,
          qsizetype(falsePairs.size()));
    if (qEnvironmentVariableIsSet("SHOW_PAIRS"))
        qInfo().noquote() << falsePairs.join("\n");
    // The two kinds have different limits: of 30 each, one changed letter may be missed once,
    // while a record written as a second source may be missed six times.
    QVERIFY2(oneLetterFound >= 29, qPrintable(QString::number(oneLetterFound)));
    QVERIFY2(secondSourceFound >= 24, qPrintable(QString::number(secondSourceFound)));
    QVERIFY2(topPlanted >= 27, qPrintable(falsePairs.mid(0, 10).join("\n")));
    // The limit is three pairs for a hundred persons, rounded down. With 3060 persons that is 91
    // pairs, so if all 60 planted ones are found, 31 others are allowed.
    QVERIFY2(pairs.size() <= size_t(persons * 3 / 100), qPrintable(falsePairs.mid(0, 10).join("\n")));
}

int main(int argc, char *argv[])
{
    // The environment is isolated before the application object exists, so nothing set up with it
    // can pick up the settings of the user.
    TestSupport::isolateEnvironment();
    // The waiting checks need an application object for their event loop; the search runs without
    // a window, so the core one is enough.
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Arborlore"));
    QCoreApplication::setApplicationName(QStringLiteral("Arborlore"));
    TestDuplicateSearch tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_duplicatesearch.moc"
