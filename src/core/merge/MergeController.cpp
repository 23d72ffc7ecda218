/*
 * Runs two kinds of merge as a conversation with a delegate: bringing another database or GEDCOM
 * file into the open tree, and joining duplicates inside the open tree. A database merge makes its
 * backup, opens the other tree, indexes the open one and records a decision for each incoming
 * object; the objects are merged and copied only in apply, after the last answer. A duplicate
 * search runs its finder in steps and then alternates one question with one merge until no pairs
 * are left. The delegate may answer or cancel from inside a call, so m_running is tested again
 * after many of these calls. Work following an answer is mostly posted with a zero timer, which
 * lets the answering page return first.
 */
#include "MergeController.h"

#include "core/ProgressWindowProtocol.h"
#include "core/database/BackupRestoreManager.h"
#include "core/database/DatabaseChangesController.h"
#include "core/database/DatabaseConverter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/merge/DuplicateFinder.h"
#include "core/merge/MergeControllerDatabase.h"
#include "core/merge/MergeDuplicateObjectsUserQuery.h"
#include "core/merge/MergeControllerDelegateProtocol.h"
#include "core/merge/MergeMatchingObjectUserQuery.h"
#include "core/merge/MergeSelectCorrectObjectUserQuery.h"
#include "core/merge/MergeTreeCopier.h"
#include "core/merge/ObjectMerger.h"
#include "core/merge/ConflictResolutionControllerConflict.h"
#include "core/model/BaseObject.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"

#include "platform/L10n.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <array>
#include <optional>

namespace {

const QString Table = QStringLiteral("CoreMerge");

QString mergeText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), Table);
}

// Links are resolved, so that two paths to one file compare equal. Qt returns an empty canonical
// path for a file that does not exist; the plain path is kept then, and the caller's existence
// test can report it.
QString canonicalPath(const QUrl &url)
{
    const QString path = url.toLocalFile();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// Offered counterparts are capped: a list longer than this helps nobody choose.
constexpr size_t MaximumRows = 50;

} // namespace

// Defaults of the optional requests: what was set on the controller is taken.
void MergeControllerDelegateProtocol::askDelegateForMergeModeForMergeController(MergeController *controller)
{
    // The answer is given inside the request, so the next stage of the merge runs before the
    // asking method returns.
    controller->delegateDidSelectMergeMode(controller->mergeMode());
}

// Lets a merge go on without a conflict page: choices already made are kept, each undecided
// property takes the left value, and the conflict is reported as resolved.
void MergeControllerDelegateProtocol::presentConflict(ConflictResolutionControllerConflict *conflict, MergeController *)
{
    for (ConflictResolutionControllerConflictBaseProperty *property : conflict->conflictPropertiesToPresent())
        if (property->resolution() == ConflictResolutionControllerConflictBaseProperty::Undecided)
            property->setResolution(ConflictResolutionControllerConflictBaseProperty::UseLeft);
    conflict->markAsResolvedAndCallCompletionBlock();
}

// Answers with the URL set beforehand; if none was set, delegateDidSelectFileURL ends the merge
// with the message about a missing file.
void MergeControllerDelegateProtocol::askDelegateForFileURLForMergeMode(int, MergeController *controller)
{
    controller->delegateDidSelectFileURL(controller->fileURL());
}

// The empty folder makes openSecondary import the GEDCOM file without its media.
void MergeControllerDelegateProtocol::askDelegateForGedcomMediaFolderURLForMergeController(
    MergeController *controller, MergeControllerDatabase *database)
{
    controller->delegateDidSelectMediaFolderURLForGedcomImport(QUrl(), database);
}

// Both matchers look up decisions already made, so that objects linked to an incoming one can be
// compared through their counterparts. The first has a floor, since decideCurrent drops scores
// below ListThreshold anyway; the second has none and serves scoreForObjects, which must answer
// with any score.
MergeController::MergeController()
{
    m_matcher.setCounterpartLookup([this](BaseObject *incoming) { return counterpartFor(incoming); });
    m_matcher.setScoreFloor(ListThreshold);
    m_everyScore.setCounterpartLookup([this](BaseObject *incoming) { return counterpartFor(incoming); });
}

MergeController::~MergeController()
{
    teardown();
}

// Ends the controller for good and also runs from the destructor, so a second call does nothing.
// The delegate is dropped first and hears nothing of what follows. The other tree is closed last,
// after the queries, decisions and lists that refer to its objects.
void MergeController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_running = false;
    m_delegate = nullptr;
    m_pendingQuery = nullptr;
    for (auto &query : m_queries)
        query->teardown();
    m_index.clear();
    m_finder.reset();
    m_decisions.clear();
    m_taken.clear();
    m_currentObjects.clear();
    if (m_secondary)
        m_secondary->close();
}

// An object comes after the kinds its matching depends on: families stand last because their
// candidates are found through the counterparts decided for their partners. The index, the
// decisions and the result rows follow the same order.
QStringList MergeController::mergeEntitiesOrder() const
{
    return {QStringLiteral("PlaceTemplate"), QStringLiteral("Place"), QStringLiteral("SourceRepository"),
            QStringLiteral("Source"), QStringLiteral("Person"), QStringLiteral("Family")};
}

// The entity name is appended to a fixed prefix, so "Person" is looked up as
// "_Merge_EntityName_Person".
QString MergeController::localizedEntityNameToDisplayForEntityName(const QString &entityName)
{
    return L10n::core(QStringLiteral("_Merge_EntityName_") + entityName, Table);
}

// The package is asked of the delegate each time and not kept, so it is null once teardown has
// dropped the delegate.
CoreDataPackageController *MergeController::primaryPackage() const
{
    return m_delegate ? m_delegate->currentCoreDataPackageController() : nullptr;
}

ManagedObjectContext *MergeController::mainManagedObjectContextForPrimaryDatabase() const
{
    CoreDataPackageController *package = primaryPackage();
    return package ? package->managedObjectContext() : nullptr;
}

ManagedObjectContext *MergeController::secondaryManagedObjectContext() const
{
    return m_secondary ? m_secondary->managedObjectContext() : nullptr;
}

// An empty ID or a missing context gives null without a search.
BaseObject *MergeController::managedObjectInMainContextForObjectFromPrimaryDatabaseWithUniqueID(
    const QString &uniqueID, const QString &entityName) const
{
    ManagedObjectContext *context = mainManagedObjectContextForPrimaryDatabase();
    return context && !uniqueID.isEmpty() ? context->objectForUniqueID(uniqueID, entityName) : nullptr;
}

BaseObject *MergeController::managedObjectInMainContextForObjectFromSecondaryDatabaseWithUniqueID(
    const QString &uniqueID, const QString &entityName) const
{
    ManagedObjectContext *context = secondaryManagedObjectContext();
    return context && !uniqueID.isEmpty() ? context->objectForUniqueID(uniqueID, entityName) : nullptr;
}

QString MergeController::objectDescriptionForManagedObject(const BaseObject *object)
{
    return object ? object->objectDescription() : QString();
}

MergeController::Decision MergeController::decisionFor(BaseObject *incoming) const
{
    return m_decisions.value(incoming).decision;
}

// Gives a counterpart only for an object that is to be merged; one that is added, dropped or still
// undecided gives null.
BaseObject *MergeController::counterpartFor(BaseObject *incoming) const
{
    const Decided d = m_decisions.value(incoming);
    return d.decision == MergeDecision ? d.counterpart : nullptr;
}

// Takes new fingerprints on each call, so the score reflects the objects as they are now. During a
// duplicate search the finder answers, so that the score follows the same rules as the list on
// show. A missing object scores 0.
double MergeController::scoreForObjects(BaseObject *incoming, BaseObject *candidate) const
{
    if (!incoming || !candidate)
        return 0;
    if (m_mode == DuplicateEntriesMode && m_finder)
        return m_finder->scoreForObjects(incoming, candidate);
    return m_everyScore.score(incoming->entityName(), MergeMatcher::fingerprint(incoming),
                              MergeMatcher::fingerprint(candidate));
}

// Opens the conversation: the mode is asked for first, then the file, then for GEDCOM the media
// folder, and the last answer leads to run.
void MergeController::startMergingDatabases()
{
    if (m_running || !m_delegate)
        return;
    // Set before the first request, because the methods taking the answers ignore them while
    // nothing is running, and an answer can come from inside the request.
    m_running = true;
    m_canceled = false;
    CoreDataPackageController *primary = primaryPackage();
    if (!primary || !primary->managedObjectContext()) {
        fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_NoDatabase"));
        return;
    }
    if (primary->isInReadOnlyMode()) {
        fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_ReadOnly"));
        return;
    }
    m_delegate->askDelegateForMergeModeForMergeController(this);
}

// The kinds a duplicate search accepts; startMergingDuplicateEntriesForEntity fails for any other.
QStringList MergeController::duplicateEntities()
{
    return {QStringLiteral("Person"), QStringLiteral("Family"), QStringLiteral("Source"), QStringLiteral("Place")};
}

// Reports the failure itself when it returns false, so the caller only has to return.
bool MergeController::checkPrimaryForDuplicateSearch()
{
    CoreDataPackageController *primary = primaryPackage();
    if (!primary || !primary->managedObjectContext()) {
        fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_NoDatabase"));
        return false;
    }
    if (primary->isInReadOnlyMode()) {
        fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_ReadOnly"));
        return false;
    }
    return true;
}

// Asks for the kind first; a caller that already knows it can start with
// startMergingDuplicateEntriesForEntity.
void MergeController::startMergingDuplicateEntries()
{
    if (m_running || !m_delegate)
        return;
    m_mode = DuplicateEntriesMode;
    m_running = true;
    m_canceled = false;
    if (!checkPrimaryForDuplicateSearch())
        return;
    m_delegate->askDelegateForEntityNameForDuplicateMergeForMergeController(this);
}

void MergeController::delegateDidSelectEntityNameForDuplicateMerge(const QString &entityName)
{
    if (!m_running || m_mode != DuplicateEntriesMode || entityName.isEmpty())
        return;
    // The method called next refuses to start while a merge is running, so the flag is lowered for
    // it and raised there again.
    m_running = false;
    startMergingDuplicateEntriesForEntity(entityName);
}

// Searches the whole kind, or only for duplicates of the objects whose unique IDs were set. The
// results come later, through the steps of continueDuplicateSearch.
void MergeController::startMergingDuplicateEntriesForEntity(const QString &entityName)
{
    if (m_running || !m_delegate)
        return;
    m_mode = DuplicateEntriesMode;
    m_running = true;
    m_canceled = false;
    // Cleared so that a controller whose last search has ended can search again and be cancelled
    // again.
    m_finished = false;
    if (!checkPrimaryForDuplicateSearch())
        return;
    if (!duplicateEntities().contains(entityName)) {
        fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_UnknownEntity"));
        return;
    }
    m_duplicateEntity = entityName;
    ManagedObjectContext *context = mainManagedObjectContextForPrimaryDatabase();
    QList<BaseObject *> only;
    for (const QString &uniqueID : std::as_const(m_objectsToUseUniqueIDs)) {
        BaseObject *object = context->objectForUniqueID(uniqueID, entityName);
        if (object && object->isKindOfEntity(entityName))
            only.append(object);
        else
            qInfo() << "Merge: no" << entityName << "with the unique ID" << uniqueID << "to search duplicates of";
    }
    m_delegate->mergeControllerStartedMerging(this);
    // The delegate may have cancelled while it was told of the start.
    if (!m_running)
        return;
    context->processPendingChanges();
    m_finder = std::make_unique<DuplicateFinder>();
    m_finder->begin(context, entityName, only);
    // An empty list means the whole tree to the finder, so without this test a request for objects
    // that are gone would turn into a search through everything.
    if (!m_objectsToUseUniqueIDs.isEmpty() && only.isEmpty()) {
        // None of the objects asked for is left: nothing to search.
        finishDuplicateSearch();
        return;
    }
    continueDuplicateSearch();
}

// Looks at one batch, reports it, and posts itself again while objects are left. After the last
// batch the finder's results become the first question.
void MergeController::continueDuplicateSearch()
{
    if (!m_running || !m_finder || m_mode != DuplicateEntriesMode)
        return;
    const bool more = m_finder->step(m_duplicateStep);
    if (m_delegate) {
        BaseObject *current = m_finder->currentObject();
        m_delegate->mergeControllerWillCollectDuplicateInformations(
            this, m_finder->objectsDone(), m_finder->objectCount(), current ? current->uniqueID() : QString(),
            m_duplicateEntity);
    }
    // A cancel from inside the progress call resets the finder, so both are tested again before it
    // is used.
    if (!m_running || !m_finder)
        return;
    if (more) {
        // The progress page is drawn between the steps.
        QTimer::singleShot(0, this, [this] { continueDuplicateSearch(); });
        return;
    }
    auto query = std::make_unique<MergeDuplicateObjectsUserQuery>(this, m_duplicateEntity);
    query->addObjectsToMerge(m_finder->results());
    presentDuplicateQuery(std::move(query));
}

// Takes over the query and shows it. A query with nothing left to merge ends the search, and this
// is how the chain of question and merge comes to its end.
void MergeController::presentDuplicateQuery(std::unique_ptr<MergeDuplicateObjectsUserQuery> query)
{
    if (!m_running)
        return;
    if (query->objectToMergeCount() == 0) {
        finishDuplicateSearch();
        return;
    }
    // Of the earlier queries only the newest stays, as its page may still be on screen, so at most
    // two are held after the new one is added.
    if (m_queries.size() > 1)
        m_queries.erase(m_queries.begin(), m_queries.end() - 1);
    // Set before the query is shown, because delegateDidFinishUserQuery accepts an answer only for
    // the pending query, and the answer may come from inside the call.
    m_pendingQuery = query.get();
    m_queries.push_back(std::move(query));
    if (m_delegate)
        m_delegate->presentUserQuery(m_pendingQuery, this);
}

// Gathers the kept object and the chosen duplicates in members, since the conflicts are settled
// over several turns of the event loop. If the user chose not to merge, the list stays empty and
// performDuplicateMerge only prepares the next question.
void MergeController::mergeDuplicates(MergeDuplicateObjectsUserQuery *query)
{
    m_mergingQuery = query;
    m_mergingKept = nullptr;
    m_mergingOthers.clear();
    m_mergingConflict = 0;
    BaseObject *kept = query->selectedObjectToMerge();
    if (kept && !kept->isDeleted() && query->result() == MergeUserQuery::MergeWithSelectedObject) {
        m_mergingKept = kept;
        // Where the objects disagree the user settles each value first.
        for (BaseObject *other : query->selectedPossiblyDuplicateObjects())
            if (other && !other->isDeleted() && other != kept)
                m_mergingOthers.push_back({other, ConflictResolutionControllerConflict::conflictForMergingObjects(kept, other)});
    }
    settleNextDuplicateConflict();
}

// Passes over duplicates that disagree in nothing and shows the next conflict. With none left, or
// no delegate to show one, the merge is carried out.
void MergeController::settleNextDuplicateConflict()
{
    while (m_mergingConflict < m_mergingOthers.size() && !m_mergingOthers[m_mergingConflict].conflict)
        ++m_mergingConflict;
    if (m_mergingConflict >= m_mergingOthers.size() || !m_delegate) {
        performDuplicateMerge();
        return;
    }
    DuplicateToMerge &entry = m_mergingOthers[m_mergingConflict];
    entry.conflict->setCompletionBlock([this](ConflictResolutionControllerConflict *, bool resolved) {
        // Nothing is left to mark once the list has been used up or emptied, so the answer is
        // dropped.
        if (m_mergingConflict >= m_mergingOthers.size())
            return;
        // A cancelled conflict leaves that object out of the merge.
        m_mergingOthers[m_mergingConflict].skipped = !resolved;
        ++m_mergingConflict;
        // The page that answered is still on the stack.
        QTimer::singleShot(0, this, [this] {
            if (m_running && !m_canceled)
                settleNextDuplicateConflict();
        });
    });
    m_delegate->presentConflict(entry.conflict.get(), this);
}

// Merges the duplicates into the kept object as one undo step, then builds the next question from
// the old one without the merged objects.
void MergeController::performDuplicateMerge()
{
    MergeDuplicateObjectsUserQuery *query = m_mergingQuery;
    if (!query)
        return;
    // Taken out of the member at once, so that a second call finds no query and does nothing.
    m_mergingQuery = nullptr;
    ManagedObjectContext *context = mainManagedObjectContextForPrimaryDatabase();
    BaseObject *kept = m_mergingKept;
    // Nothing is changed (and no undo step made) when every object was left out.
    const bool anyToMerge = std::any_of(m_mergingOthers.begin(), m_mergingOthers.end(),
                                        [](const DuplicateToMerge &entry) { return !entry.skipped; });
    if (context && kept && !kept->isDeleted() && anyToMerge) {
        context->processPendingChanges();
        context->beginUndoGrouping(mergeText("_Merge_MergeDuplicates_UndoActionName"));
        qint64 merged = 0;
        const qint64 total = qint64(m_mergingOthers.size());
        for (DuplicateToMerge &entry : m_mergingOthers) {
            BaseObject *other = entry.object;
            // The state is tested again here, since an object may have been deleted while
            // conflicts were being settled or an earlier entry was merged.
            if (entry.skipped || other->isDeleted() || other == kept)
                continue;
            // The chosen values are applied while both objects still exist, before the merge takes
            // the other one in.
            if (entry.conflict && entry.conflict->wasResolved())
                entry.conflict->applyResolutions();
            // Read before the merge, which may delete the object, because the delegate is told the
            // ID afterwards.
            const QString otherID = other->uniqueID();
            if (!ObjectMerger::merge(kept, other))
                continue;
            ++merged;
            if (m_delegate)
                m_delegate->mergeControllerDidMerge(this, merged, total, kept->uniqueID(), otherID, m_duplicateEntity,
                                                    false);
        }
        context->processPendingChanges();
        context->updatePendingCachedValues();
        context->endUndoGrouping();
    }
    // The conflicts move to a longer-lived list instead of being destroyed when the entries are
    // cleared.
    for (DuplicateToMerge &entry : m_mergingOthers)
        if (entry.conflict)
            m_settledConflicts.push_back(std::move(entry.conflict));
    m_mergingOthers.clear();
    m_mergingKept = nullptr;
    // The next question: the same objects without the merged ones; the kept object's pairs are
    // scored again, as it has taken the others' values.
    auto next = std::make_unique<MergeDuplicateObjectsUserQuery>(this, m_duplicateEntity);
    // The user's sorting of both lists carries over to the next question. The old query can still
    // be read here, as m_queries owns it until a later question replaces it.
    next->setCurrentSortingIdentifierForObjectsToMerge(query->currentSortingIdentifierForObjectsToMerge());
    next->setUseReversedSortingForObjectsToMerge(query->useReversedSortingForObjectsToMerge());
    next->setCurrentSortingIdentifierForPossibleObjects(query->currentSortingIdentifierForPossibleObjects());
    next->setUseReversedSortingForPossibleObjects(query->useReversedSortingForPossibleObjects());
    std::vector<std::pair<BaseObject *, MergeDuplicateObjectsUserQuery::ScoredObjects>> remaining;
    std::vector<BaseObject *> order;
    for (const QVariantMap &row : query->objectsToMergeInformation()) {
        BaseObject *object = row.value(MergeDuplicateObjectsUserQuery::ManagedObjectKey).value<BaseObject *>();
        // Rows of deleted objects are noted too, so that the kept object's place among its former
        // neighbours is known when the next selection is sought.
        order.push_back(object);
        if (!object || object->isDeleted())
            continue;
        MergeDuplicateObjectsUserQuery::ScoredObjects possible;
        for (const auto &[score, other] : query->possibleObjectsForObjectToMergeUniqueID(object->uniqueID())) {
            if (other->isDeleted())
                continue;
            // Only pairs touching the kept object are scored anew; for the others neither side
            // took part in the merge, and the old score is used.
            possible.emplace_back(object == kept || other == kept ? m_finder->scoreForObjects(object, other) : score,
                                  other);
        }
        // An object whose possible duplicates are all gone has nothing left to ask and drops out
        // of the list.
        if (!possible.empty())
            remaining.emplace_back(object, std::move(possible));
    }
    next->addObjectsToMerge(remaining);
    // The list stays where the user was: the kept object while it has possible duplicates left,
    // else the next row after it, else the row before it.
    QSet<BaseObject *> listed;
    for (const auto &entry : remaining)
        listed.insert(entry.first);
    const auto at = std::find(order.begin(), order.end(), kept);
    BaseObject *select = nullptr;
    if (at != order.end()) {
        // The search starts at the kept object itself. With rows A, B, C, D and B kept, it tries
        // B, C, D and then A.
        for (auto it = at; it != order.end() && !select; ++it)
            if (listed.contains(*it))
                select = *it;
        // A reverse iterator made from a position points at the element before it, so this walk
        // begins with the row just above the kept object.
        for (auto it = std::make_reverse_iterator(at); it != order.rend() && !select; ++it)
            if (listed.contains(*it))
                select = *it;
    }
    next->setObjectToMergeToSelect(select);
    presentDuplicateQuery(std::move(next));
}

// Ends a search that ran out of questions. The state is settled before the delegate is told, and
// the false says that it was not the user who ended it.
void MergeController::finishDuplicateSearch()
{
    m_running = false;
    m_finished = true;
    m_pendingQuery = nullptr;
    m_finder.reset();
    if (m_delegate)
        m_delegate->mergeControllerFinishedMergingFinishedByUser(this, false);
}

// Ends the search at the user's wish, which the true tells the delegate. Merges already made stay
// in the tree, each as its own undo step.
void MergeController::delegateRequestsStopMergingDuplicateObjects()
{
    if (m_mode != DuplicateEntriesMode || m_canceled)
        return;
    m_running = false;
    m_finished = true;
    finishCleanup();
    if (m_delegate)
        m_delegate->mergeControllerFinishedMergingFinishedByUser(this, true);
}

void MergeController::delegateDidSelectMergeMode(int mode)
{
    if (!m_running || !m_delegate)
        return;
    m_mode = mode;
    m_delegate->askDelegateForFileURLForMergeMode(mode, this);
}

// A controller opens one other tree at most: once one is set, further URLs are ignored. A database
// goes straight on to run, a GEDCOM file first has its media folder asked for.
void MergeController::delegateDidSelectFileURL(const QUrl &url)
{
    if (!m_running || !m_delegate || m_secondary)
        return;
    if (!url.isValid() || url.toLocalFile().isEmpty()) {
        fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_NoFile"));
        return;
    }
    m_fileURL = url;
    m_secondary = std::make_unique<MergeControllerDatabase>(url, m_mode == GedcomFileMode);
    if (m_mode == GedcomFileMode) {
        m_delegate->askDelegateForGedcomMediaFolderURLForMergeController(this, m_secondary.get());
        return;
    }
    run();
}

void MergeController::delegateDidSelectMediaFolderURLForGedcomImport(const QUrl &folder,
                                                                     MergeControllerDatabase *database)
{
    // Only an answer about the database now being merged counts; one that comes late, for another,
    // is dropped.
    if (!m_running || !database || database != m_secondary.get())
        return;
    database->setMediaFolderURL(folder);
    run();
}

// The common way out for errors: it stops the merge, closes the other tree and only then tells the
// delegate, so the delegate hears of it with everything already put away. The reason is added only
// where there is one.
void MergeController::fail(const QString &header, const QString &description, const QString &reason)
{
    m_running = false;
    Error error(ErrorDomain, 1, description);
    error.setUserInfoValue(FailedHeaderTextKey, header);
    if (!reason.isEmpty())
        error.setUserInfoValue(QStringLiteral("NSLocalizedFailureReason"), reason);
    finishCleanup();
    if (m_delegate)
        m_delegate->mergeControllerFailedMerging(this, error);
}

// Opens the other tree and, for GEDCOM, imports the file into it. A false result means that the
// failure was already reported, or that the user cancelled, so run just returns. The tests on a
// database come before it is opened.
bool MergeController::openSecondary()
{
    CoreDataPackageController *primary = primaryPackage();
    if (!m_secondary->isGedcomFile()) {
        // Never a database into itself, whatever path leads to it.
        const QString path = canonicalPath(m_secondary->url());
        if (path == canonicalPath(primary->url())) {
            fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_SameDatabase"));
            return false;
        }
        if (!QFileInfo::exists(path)) {
            fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_NoFile"));
            return false;
        }
        // -1 stands for a database that needs no conversion; for any other answer the user is
        // asked to convert it first.
        if (DatabaseConverter::checkIfDatabaseAtPathNeedsMigration(path) != -1) {
            fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_SelectDatabaseView_Warning_Database_Must_Be_Converted"));
            return false;
        }
        const QString identifier = CoreDataPackageController::metadataForPackageAtURL(m_secondary->url())
                                       .value(PackageFormat::MetadataDatabaseIdentifier)
                                       .toString();
        // The paths differ for a copy of the open database, but the identifier is the same. A file
        // without an identifier is let through, as nothing can be compared.
        if (!identifier.isEmpty() && identifier == primary->databaseIdentifier()) {
            fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_SameDatabase"));
            return false;
        }
    }
    if (Error e = m_secondary->open()) {
        fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_OpenDatabase"), e.localizedDescription());
        return false;
    }
    // A database is ready once it is open; what follows fills the new tree of a GEDCOM file.
    if (!m_secondary->isGedcomFile())
        return true;

    ManagedObjectContext *context = m_secondary->managedObjectContext();
    GedcomImporter importer(context);
    const QString mediaFolder = m_secondary->mediaFolderURL().toLocalFile();
    // Without a folder there is nowhere to take media from, so the importer is told to leave it
    // out.
    importer.setShouldImportMedia(!mediaFolder.isEmpty());
    if (!mediaFolder.isEmpty())
        importer.setPathToImportMedia(mediaFolder);
    importer.setMediaTargetFolder(m_secondary->mediaFolderPath());
    ProgressWindowProtocol *progress = m_delegate->showAndReturnProgressForGedcomImportForMergeController(this);
    // The delegate may have no progress window; the import then runs without one.
    if (progress) {
        progress->setHeadlineTextString(mergeText("_Merge_GedcomImport_HeadlineText"));
        progress->setProgress(-1);
        importer.setProgressWindow(progress);
    }
    m_delegate->mergeControllerWillImportGedcom(this, &importer);
    const Error e = importer.importFileAtPath(m_secondary->url().toLocalFile());
    // Tested before the error, because a cancel has already cleaned up and told the delegate, and
    // an import broken off may return an error that would be reported as a second ending.
    if (!m_running)
        return false; // cancelled from inside the import
    if (e) {
        fail(mergeText("_Merge_Failed_GedcomHeaderText"), e.localizedDescription());
        return false;
    }
    context->processPendingChanges();
    // The incoming tree is only read from here on (its pages show it without editing).
    context->setReadOnly(true);
    return true;
}

// Carries out everything up to the first decision: backup, opening the other tree, indexing the
// open one, then advance. Each stage may fail or be cancelled, and the next starts only while the
// merge is still running.
void MergeController::run()
{
    CoreDataPackageController *primary = primaryPackage();
    if (!primary) {
        fail(mergeText("_Merge_Failed_HeaderText"), mergeText("_Merge_Failed_NoDatabase"));
        return;
    }
    // The backup comes first; without it nothing is changed.
    ProgressWindowProtocol *progress = m_delegate->showAndReturnProgressForInitialBackupForMergeController(this);
    if (progress) {
        progress->setHeadlineTextString(mergeText("_Merge_Backup_HeadlineText"));
        progress->setInformativeTextString(mergeText("_Merge_Backup_InformativeText"));
        progress->setProgress(-1);
    }
    Error backupError;
    // A backup function set on the controller replaces the built-in backup; without one, a
    // temporary package is not backed up.
    if (m_backup) {
        backupError = m_backup(primary);
    } else if (!primary->isTemporary()) {
        backupError = BackupRestoreManager::sharedBackupRestoreManager().createBackupSynchronously(
            primary->packagePath(), BackupRestoreManagerAvailableBackup::ManualBackup,
            BackupRestoreManager::ManualScope);
    }
    // A cancel during the backup has been reported already, so it is tested before the error.
    if (!m_running)
        return;
    if (backupError) {
        fail(mergeText("_Merge_Failed_Backup_HeaderText"), mergeText("_Merge_Failed_Backup_Description"),
             backupError.localizedDescription());
        return;
    }
    if (!openSecondary())
        return;

    m_delegate->mergeControllerStartedMerging(this);
    if (!m_running)
        return;
    ManagedObjectContext *context = primary->managedObjectContext();
    // Both trees bring their cached values up to date before fingerprints are taken, from the open
    // tree just below and from the incoming objects in decideCurrent.
    context->updatePendingCachedValues();
    secondaryManagedObjectContext()->updatePendingCachedValues();
    // Only the open tree is indexed; the incoming objects are looked up in it one by one.
    for (const QString &entity : mergeEntitiesOrder())
        m_index.indexEntity(context, entity);
    m_entityPosition = 0;
    m_objectPosition = 0;
    m_currentObjects = secondaryManagedObjectContext()->allObjectsOfEntity(mergeEntitiesOrder().at(0));
    advance();
}

// Decides objects until a question is waiting, the step is used up or the last kind is done.
// m_advancing keeps out a nested call: when the delegate answers from inside a question, the
// answer is only recorded, and the loop already running goes on.
void MergeController::advance()
{
    if (m_advancing)
        return;
    m_advancing = true;
    const QStringList order = mergeEntitiesOrder();
    // Objects merged without a question come in runs of thousands: the progress page is drawn,
    // and Cancel heard, between steps.
    constexpr int ObjectsPerStep = 250;
    int decided = 0;
    while (m_running && !m_pendingQuery) {
        // After 250 turns the loop leaves and posts itself again. The flag prevents two posted
        // calls from being under way at once.
        if (++decided > ObjectsPerStep) {
            if (!m_advanceScheduled) {
                m_advanceScheduled = true;
                QTimer::singleShot(0, this, [this] {
                    m_advanceScheduled = false;
                    advance();
                });
            }
            break;
        }
        // This kind is done. A kind without objects ends here at once too, since position 0 is not
        // below size 0, and continue looks at the next kind.
        if (m_objectPosition >= m_currentObjects.size()) {
            m_mergedEntities.append(order.at(m_entityPosition));
            if (++m_entityPosition >= order.size()) {
                // Lowered before the conflicts are settled, because the return below skips the
                // line at the end of the method that would do it.
                m_advancing = false;
                settleDatabaseConflicts();
                return;
            }
            m_objectPosition = 0;
            m_currentObjects = secondaryManagedObjectContext()->allObjectsOfEntity(order.at(m_entityPosition));
            continue;
        }
        decideCurrent();
    }
    m_advancing = false;
}

// The place where a decision is stored and the position moves on, so it must be called once for
// each incoming object. A merged counterpart is marked as taken, which stops decideCurrent from
// choosing it a second time without a question.
void MergeController::record(BaseObject *incoming, Decision decision, BaseObject *counterpart)
{
    m_decisions.insert(incoming, {decision, counterpart});
    if (decision == MergeDecision && counterpart)
        m_taken.insert(counterpart);
    // Counted before the delegate is told, so that the first of ten objects is reported as 1 of
    // 10. Dropped objects are reported as well, with the last argument false.
    ++m_objectPosition;
    if (m_delegate)
        m_delegate->mergeControllerDidMerge(this, qint64(m_objectPosition), qint64(m_currentObjects.size()),
                                            counterpart ? counterpart->uniqueID() : QString(),
                                            incoming->uniqueID(), incoming->entityName(),
                                            decision == AddDecision);
}

// Tries the certain answers first: the same unique ID, then a single object that agrees in
// everything, and only then the scores. Each path either records a decision or leaves a question
// pending, so advance does not meet the same object again unasked.
void MergeController::decideCurrent()
{
    BaseObject *incoming = m_currentObjects[m_objectPosition];
    const QString entity = mergeEntitiesOrder().at(m_entityPosition);
    const QString uniqueID = incoming->uniqueID();
    if (uniqueID.isEmpty()) {
        // Matching needs an identity; the object comes over as it is.
        qInfo() << "Merge: an incoming" << entity << "without unique ID is added without matching";
        record(incoming, AddDecision, nullptr);
        return;
    }
    ManagedObjectContext *context = mainManagedObjectContextForPrimaryDatabase();
    // One ID in both trees marks the same object, whatever its values, so it is merged without
    // being scored. The kind is tested as well, so that an object of another kind is not taken for
    // it.
    if (BaseObject *same = context->objectForUniqueID(uniqueID, entity);
        same && same->isKindOfEntity(entity)) {
        ++m_mergedWithoutQuestion;
        record(incoming, MergeDecision, same);
        return;
    }
    const MergeFingerprint fingerprint = MergeMatcher::fingerprint(incoming);
    std::vector<const MergeFingerprint *> candidates;
    // Partners have been decided by now, so a family is compared with those of its partners'
    // counterparts. If both partners are new, both look-ups give null, no candidate is found and
    // the family is added.
    if (entity == QLatin1String("Family")) {
        candidates = m_index.familyCandidates(counterpartFor(fingerprint.man),
                                              counterpartFor(fingerprint.woman));
    } else {
        candidates = m_index.candidates(entity, fingerprint);
    }
    std::vector<std::pair<double, BaseObject *>> scored;
    BaseObject *twin = nullptr;
    int twins = 0;
    for (const MergeFingerprint *candidate : candidates) {
        const double score = m_matcher.score(entity, fingerprint, *candidate);
        if (score >= ListThreshold)
            scored.emplace_back(score, candidate->object);
        // Full agreement is tested apart from the score, and counted, because only a single match
        // can be taken without asking.
        if (m_matcher.agreesInEverything(entity, fingerprint, *candidate)) {
            ++twins;
            twin = candidate->object;
        }
    }
    // The one object that agrees in everything is this one: no question. Two such objects, or
    // one another incoming object was merged into, are for the user to tell apart.
    if (twins == 1 && !m_taken.contains(twin)) {
        ++m_mergedWithoutQuestion;
        record(incoming, MergeDecision, twin);
        return;
    }
    // Best first; the stable sort leaves equal scores in index order, so that the same trees give
    // the same list.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    if (scored.size() > MaximumRows)
        scored.resize(MaximumRows);
    // Two limits work together: ListThreshold decides what is listed, QueryThreshold whether there
    // is a question at all. If the best candidate stays below the second, the object is added and
    // the weaker ones are not shown.
    if (scored.empty() || scored.front().first < QueryThreshold) {
        record(incoming, AddDecision, nullptr);
        return;
    }
    std::unique_ptr<MergeUserQuery> query;
    // Several places or templates with a full score leave only the choice of which one is meant.
    // Scores of 1.0, 1.0 and 0.7 offer the first two; 1.0 and 0.7 lead to the ordinary question
    // with both listed.
    if ((entity == QLatin1String("Place") || entity == QLatin1String("PlaceTemplate"))
        && scored.size() > 1 && scored[1].first >= 1.0) {
        QList<BaseObject *> equal;
        for (const auto &[score, object] : scored)
            if (score >= 1.0)
                equal.append(object);
        query = std::make_unique<MergeSelectCorrectObjectUserQuery>(this, entity, incoming, equal);
    } else {
        auto matching = std::make_unique<MergeMatchingObjectUserQuery>(this, entity, incoming);
        matching->setCompareObjects(scored);
        query = std::move(matching);
    }
    // Answered queries go, except the last, which the page on show may still hold until it is
    // given this one.
    if (m_queries.size() > 1)
        m_queries.erase(m_queries.begin(), m_queries.end() - 1);
    // A pending query stops the loop in advance until the answer clears it.
    m_pendingQuery = query.get();
    m_queries.push_back(std::move(query));
    m_delegate->presentUserQuery(m_pendingQuery, this);
}

// Takes the answer to the pending question; one for an older query, or a second one for the same,
// is ignored. Cancelling a question cancels the whole merge.
void MergeController::delegateDidFinishUserQuery(MergeUserQuery *query, bool hasBeenCanceled)
{
    if (!m_running || !query || query != m_pendingQuery)
        return;
    if (hasBeenCanceled) {
        delegateRequestsCancelingMerge();
        return;
    }
    if (auto *duplicates = dynamic_cast<MergeDuplicateObjectsUserQuery *>(query)) {
        // Cleared right away, so that a second answer to this query is ignored while the merge
        // waits for its turn. The query itself stays owned by m_queries.
        m_pendingQuery = nullptr;
        // The page that answered is still on the stack: the merge and the next question come
        // once it has returned.
        QTimer::singleShot(0, this, [this, duplicates] {
            if (m_running && !m_canceled)
                mergeDuplicates(duplicates);
        });
        return;
    }
    // The position moves only in record, so it still points at the object the question was about.
    BaseObject *incoming = m_currentObjects[m_objectPosition];
    Decision decision = AddDecision;
    BaseObject *counterpart = nullptr;
    if (auto *select = dynamic_cast<MergeSelectCorrectObjectUserQuery *>(query)) {
        counterpart = select->selectedObject();
        // No selection means that none of the offered objects is the right one, so the incoming
        // one is added.
        decision = counterpart ? MergeDecision : AddDecision;
    } else if (auto *matching = dynamic_cast<MergeMatchingObjectUserQuery *>(query)) {
        switch (matching->result()) {
        case MergeUserQuery::MergeWithSelectedObject:
            counterpart = matching->selectedObject();
            // An answer to merge without a selected object counts as adding, since there is
            // nothing to merge into.
            decision = counterpart ? MergeDecision : AddDecision;
            break;
        case MergeUserQuery::DropObject:
            decision = DropDecision;
            break;
        default:
            decision = AddDecision;
            break;
        }
    }
    m_pendingQuery = nullptr;
    record(incoming, decision, counterpart);
    // If the loop is running or already posted, it picks up the recorded answer itself; posting
    // again would start it twice.
    if (m_advancing || m_advanceScheduled)
        return;
    // The page that answered is still on the stack: go on once it has returned.
    m_advanceScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_advanceScheduled = false;
        advance();
    });
}

// Runs once every incoming object is decided, because comparing two objects may need the
// counterparts of objects of other kinds. If the delegate shows no conflicts, the list stays empty
// and the merge is applied at once.
void MergeController::settleDatabaseConflicts()
{
    m_databaseConflicts.clear();
    m_databaseConflictPosition = 0;
    if (m_delegate && m_delegate->presentsConflictsOfDatabaseMerge()) {
        // Shared by all conflicts of this merge: it translates incoming objects into open ones now
        // and receives the two callbacks that apply sets later.
        m_across = std::make_shared<ConflictMergeAcrossTrees>();
        m_across->counterpart = [this](BaseObject *incoming) -> BaseObject * {
            const Decided decided = m_decisions.value(incoming);
            return decided.decision == MergeDecision ? decided.counterpart : nullptr;
        };
        // Templates and repositories are left out, so no question about their values comes up.
        static const QStringList withConflicts = {QStringLiteral("Place"), QStringLiteral("Source"),
                                                  QStringLiteral("Person"), QStringLiteral("Family")};
        for (const QString &entity : mergeEntitiesOrder()) {
            if (!withConflicts.contains(entity))
                continue;
            for (BaseObject *incoming : secondaryManagedObjectContext()->allObjectsOfEntity(entity)) {
                const Decided decided = m_decisions.value(incoming);
                if (decided.decision != MergeDecision || !decided.counterpart)
                    continue;
                // The open tree's object goes first and the incoming one second, as the kept
                // object does in a duplicate merge. No conflict comes back where there is nothing
                // to settle.
                if (auto conflict = ConflictResolutionControllerConflict::conflictForMergingObjects(decided.counterpart,
                                                                                                  incoming, m_across))
                    m_databaseConflicts.push_back(std::move(conflict));
            }
        }
    }
    presentNextDatabaseConflict();
}

// Shows one conflict after another and calls apply after the last, or straight away when there are
// none.
void MergeController::presentNextDatabaseConflict()
{
    if (!m_running || m_canceled)
        return;
    if (m_databaseConflictPosition >= m_databaseConflicts.size()) {
        apply();
        return;
    }
    // The list keeps owning the conflict after its answer, as apply reads the choices from it.
    ConflictResolutionControllerConflict *conflict = m_databaseConflicts[m_databaseConflictPosition].get();
    conflict->setCompletionBlock([this](ConflictResolutionControllerConflict *, bool) {
        // A cancelled conflict keeps the open tree's values for that person.
        ++m_databaseConflictPosition;
        // The page that answered is still on the stack.
        QTimer::singleShot(0, this, [this] { presentNextDatabaseConflict(); });
    });
    m_delegate->presentConflict(conflict, this);
}

// Carries out all decisions in one undo step: the copier is told what is merged, shared or
// dropped, the user's choices are applied, the objects are copied, and links that need the copies
// are set last. Then it counts the results and ends the merge.
void MergeController::apply()
{
    ManagedObjectContext *context = mainManagedObjectContextForPrimaryDatabase();
    ManagedObjectContext *incoming = secondaryManagedObjectContext();
    if (!context || !incoming || !m_running)
        return;
    MergeTreeCopier copier(incoming, context);
    if (CoreDataPackageController *primary = primaryPackage())
        copier.setMediaFolders(m_secondary->mediaFolderPath(), primary->mediaFolderPath());
    // For each kind the merged, added and dropped objects, in this order.
    QHash<QString, std::array<int, 3>> counts;
    // The hash gives the objects in no particular order, which does no harm because this loop only
    // notes instructions for the copier.
    for (auto it = m_decisions.cbegin(); it != m_decisions.cend(); ++it) {
        BaseObject *object = it.key();
        const QString entity = object->entityName();
        switch (it->decision) {
        case MergeDecision:
            ++counts[entity][0];
            // A template's structure is the open tree's: the incoming one is only mapped.
            if (entity == QLatin1String("PlaceTemplate"))
                copier.setShared(object, it->counterpart);
            else
                copier.setMerged(object, it->counterpart);
            break;
        case DropDecision:
            ++counts[entity][2];
            copier.setDropped(object);
            break;
        default:
            // An added object is only counted; the copier gets no instruction for it.
            ++counts[entity][1];
            break;
        }
    }
    context->processPendingChanges();
    {
        // The change log gets none of the merge's changes when asked so.
        DatabaseChangesController *changes =
            primaryPackage() ? primaryPackage()->databaseChangesController() : nullptr;
        // Lives until the end of this block, so the log stays suspended until the last changes are
        // processed and the undo step is closed.
        std::optional<DatabaseChangesController::Suspension> noLog;
        if (m_disableChangeLog)
            noLog.emplace(changes);
        context->beginUndoGrouping(mergeText("_Merge_UndoActionName"));
        // The user's choices first: they change the open tree's objects and say which events
        // become one; links to the other tree's objects follow once those are copied.
        std::vector<std::function<void(const ConflictMergeAcrossTrees::Counterpart &)>> afterCopying;
        QSet<BaseObject *> unified;
        if (m_across) {
            m_across->unify = [&copier, &unified](BaseObject *otherEvent, BaseObject *keptEvent) {
                // The first kept event named for an incoming one stands; later calls for the same
                // event change nothing.
                if (!unified.contains(otherEvent)) {
                    unified.insert(otherEvent);
                    copier.setMerged(otherEvent, keptEvent);
                }
            };
            // These actions need the copies of incoming objects, so they are collected here and
            // run after the copier.
            m_across->afterCopying = [&afterCopying](std::function<void(const ConflictMergeAcrossTrees::Counterpart &)> f) {
                afterCopying.push_back(std::move(f));
            };
        }
        // A conflict the user cancelled is passed over and applies nothing.
        for (const auto &conflict : m_databaseConflicts)
            if (conflict->wasResolved())
                conflict->applyResolutions();
        copier.run();
        // Unlike the look-up used for the conflicts, this one asks the copier after its run, so it
        // can also find objects that were copied as new.
        const ConflictMergeAcrossTrees::Counterpart copied = [&copier](BaseObject *incoming) {
            return copier.counterpart(incoming);
        };
        for (const auto &f : afterCopying)
            f(copied);
        // Both callbacks refer to local variables of this block, while m_across lives on, so they
        // are removed before those variables go.
        if (m_across) {
            m_across->unify = nullptr;
            m_across->afterCopying = nullptr;
        }
        // Processed before the group is closed, so that the changes belong to this undo step.
        context->processPendingChanges();
        context->endUndoGrouping();
    }

    m_results.clear();
    for (const QString &entity : mergeEntitiesOrder()) {
        // Each kind gets a row, in the fixed order; one without decisions shows three zeros.
        const std::array<int, 3> c = counts.value(entity, {0, 0, 0});
        m_results.append(QVariantMap{{QStringLiteral("entityName"), entity},
                                     {QStringLiteral("localizedEntityName"),
                                      localizedEntityNameToDisplayForEntityName(entity)},
                                     {QStringLiteral("merged"), c[0]},
                                     {QStringLiteral("added"), c[1]},
                                     {QStringLiteral("dropped"), c[2]}});
    }
    m_running = false;
    // From here on a cancel request does nothing, since the open tree has been changed.
    m_finished = true;
    // The other tree stays open until the sheet closes: the page that asked the last question
    // may still be on screen, showing its objects, while the finished page comes in.
    m_pendingQuery = nullptr;
    // The index and the decisions have served their purpose and are released before the delegate
    // hears of the end.
    m_decisions.clear();
    m_taken.clear();
    m_currentObjects.clear();
    m_index.clear();
    if (m_delegate)
        m_delegate->mergeControllerFinishedMerging(this);
}

// Shared by failing, cancelling, stopping and closing. Unlike teardown it keeps the delegate,
// which is still to be told, and the queries, which a page may still show. What points at incoming
// objects is cleared before their tree is closed. It may run more than once.
void MergeController::finishCleanup()
{
    // The incoming objects go with the other tree.
    m_pendingQuery = nullptr;
    m_decisions.clear();
    m_taken.clear();
    m_currentObjects.clear();
    m_index.clear();
    m_finder.reset();
    if (m_secondary)
        m_secondary->close();
}

// Takes effect once, and not after the merge has finished. Both flags are set before the delegate
// is told, so that a nested request returns at once and posted steps find the merge stopped.
void MergeController::delegateRequestsCancelingMerge()
{
    if (m_canceled || m_finished)
        return;
    m_canceled = true;
    m_running = false;
    if (m_delegate)
        m_delegate->mergeControllerWillCancelMerging(this);
    // Nothing of the open tree has changed before every question is answered, so a cancel
    // leaves it as it was.
    finishCleanup();
    if (m_delegate)
        m_delegate->mergeControllerCanceledMerging(this);
}

// The user has seen the result, so the other tree, left open by apply, can be closed before the
// delegate closes the sheet.
void MergeController::delegateDidHitDone()
{
    finishCleanup();
    if (m_delegate)
        m_delegate->mergeControllerRequestsClose(this);
}
