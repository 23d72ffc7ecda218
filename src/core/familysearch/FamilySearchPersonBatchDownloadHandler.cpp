/*
 * Fetches the ancestors, descendants or both of one start person as GEDCOM X answers, one request
 * at a time, and writes persons and families into the database once the queue of routes is empty.
 * start() resets the counts and fills the queue, requestNext() sends a request and is called again
 * from its reply, addAnswers() changes the tree, and finish() closes the undo group and reports
 * the totals. With memories on, a second handler runs between those last two steps while the undo
 * group is still open. start() and stop() raise m_generation, so replies that belong to an earlier
 * run are ignored.
 */
#include "FamilySearchPersonBatchDownloadHandler.h"

#include "FamilySearchDataConverter.h"
#include "FamilySearchDocumentManager.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/L10n.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrlQuery>

#include <utility>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

// An answer of the ancestry or the descendancy: its persons and links, when it has them, are
// lists of objects (an answer without persons names nobody).
bool isPersonsAnswer(const QJsonObject &answer)
{
    // A missing list is accepted, a list of the wrong shape is not: {} passes, while {"persons":
    // null} and {"persons": [1]} both fail.
    for (const QLatin1String key : {QLatin1String("persons"), QLatin1String("childAndParentsRelationships")}) {
        const QJsonValue list = answer.value(key);
        if (list.isUndefined())
            continue;
        if (!list.isArray())
            return false;
        for (const QJsonValue &entry : list.toArray())
            if (!entry.isObject())
                return false;
    }
    return true;
}

} // namespace

FamilySearchPersonBatchDownloadHandler::FamilySearchPersonBatchDownloadHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

void FamilySearchPersonBatchDownloadHandler::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    // A start while busy is ignored, so the counts and the queue of a running download are not
    // reset under it.
    if (isBusy() || !manager)
        return;
    // A missing token, start person or database ends here with the same error, before any count of
    // the last download is touched.
    if (!manager->hasValidAccessToken() || m_startPersonFamilySearchID.isEmpty() || !manager->managedObjectContext()) {
        reportError(FamilySearchTransport::errorFor(FamilySearchTransport::UnauthorizedError), false, StateIdle);
        return;
    }
    ++m_generation;
    m_added = 0;
    m_present = 0;
    m_memories = 0;
    m_memoriesFailed = 0;
    releaseMemoriesHandler();
    m_addedIDs.clear();
    m_answers.clear();
    m_received = 0;
    m_pendingRoutes.clear();
    // AncestorsAndDescendants satisfies both tests and queues two routes, ancestry first; the
    // other two modes queue one each.
    if (m_mode == Ancestors || m_mode == AncestorsAndDescendants)
        m_pendingRoutes << FamilySearchRoutes::Ancestry;
    if (m_mode == Descendants || m_mode == AncestorsAndDescendants)
        m_pendingRoutes << FamilySearchRoutes::Descendancy;
    setState(StateWorking);
    forEachDelegateOf<FamilySearchPersonBatchDownloadHandlerDelegate>([this](FamilySearchPersonBatchDownloadHandlerDelegate *d) {
        d->familySearchPersonBatchDownloadHandlerDidUploadDownloadProgressString(this, text("_FamilySearchBatchDownload_Starting"));
    });
    requestNext();
}

void FamilySearchPersonBatchDownloadHandler::stop()
{
    // Raised first: a reply still on its way compares its captured number with this one and
    // returns without touching the handler.
    ++m_generation;
    m_pendingRoutes.clear();
    // Answers that were read but not yet added are dropped here. Persons already added, as when
    // the memories are running, stay in the tree; their undo group is closed below, not undone.
    m_answers.clear();
    // The memories first: their grouping sits inside the persons' one.
    releaseMemoriesHandler();
    closeUndoGroup();
    FamilySearchBaseHandler::stop();
}

void FamilySearchPersonBatchDownloadHandler::closeUndoGroup()
{
    // Both stop() and finish() come through here, and stop() also runs when no group was opened,
    // so the flag makes each beginUndoGrouping() meet one end.
    if (!m_undoGroupOpen)
        return;
    m_undoGroupOpen = false;
    if (ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr) {
        context->endUndoGrouping();
        context->closeUndoGroup();
    }
}

void FamilySearchPersonBatchDownloadHandler::releaseMemoriesHandler()
{
    // Detached first; it may be calling this handler right now, so it goes once that call is over.
    if (FamilySearchPersonMemoriesBatchDownloadHandler *handler = m_memoriesHandler.release()) {
        // release() has already emptied m_memoriesHandler, so a late callback from this handler
        // fails the pointer test in the two memories callbacks. The cast selects the privately
        // inherited delegate base, the same one that was registered.
        handler->removeDelegate(static_cast<FamilySearchPersonMemoriesBatchDownloadHandlerDelegate *>(this));
        handler->teardownAndReturnToDocumentManager();
        handler->deleteLater();
    }
}

void FamilySearchPersonBatchDownloadHandler::requestNext()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // An empty queue means that each requested answer has arrived and passed the checks, so this
    // is the one place of a download where the tree starts to change.
    if (m_pendingRoutes.isEmpty()) {
        addAnswers();
        if (m_downloadMemories)
            downloadMemoriesOfArrivedPersons();
        else
            finish();
        return;
    }
    const QString route = m_pendingRoutes.takeFirst();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("person"), m_startPersonFamilySearchID);
    query.addQueryItem(QStringLiteral("generations"), QString::number(m_generations));
    // The reply gets the number of its own run and a guarded pointer, since the handler may be
    // stopped, restarted or destroyed before it comes.
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonBatchDownloadHandler> self(this);
    manager->transport()->get(route + QLatin1Char('?') + query.toString(QUrl::FullyEncoded),
                              FamilySearchRoutes::GedcomXMediaType, [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        // stop() comes before the error report and discards what was collected: when the
        // descendancy fails, an ancestry that had arrived is not added either.
        if (!response.isSuccess()) {
            self->stop();
            self->reportError(response.error, false, StateIdle);
            return;
        }
        QJsonObject answer;
        if (!response.readJsonObject(answer) || !isPersonsAnswer(answer)) {
            self->stop();
            self->reportError(FamilySearchTransport::errorFor(FamilySearchTransport::UnreadableAnswerError), false, StateIdle);
            return;
        }
        self->m_answers << answer;
        // A running number for the progress text: 7 persons in the ancestry and 5 in the
        // descendancy show 7, then 12. Persons named in both answers are not merged here.
        self->m_received += int(answer.value(QStringLiteral("persons")).toArray().size());
        self->forEachDelegateOf<FamilySearchPersonBatchDownloadHandlerDelegate>(
            [&self](FamilySearchPersonBatchDownloadHandlerDelegate *d) {
                d->familySearchPersonBatchDownloadHandlerDidUploadDownloadProgressString(
                    self, text("_FamilySearchBatchDownload_Progress").arg(self->m_received));
            });
        // Sends the next route or, when none is left, moves on to adding the answers.
        self->requestNext();
    });
}

void FamilySearchPersonBatchDownloadHandler::addAnswers()
{
    // The list is moved out of the member before the tree changes, so the answers cannot be added
    // a second time.
    const QList<QJsonObject> answers = std::exchange(m_answers, {});
    for (const QJsonObject &answer : answers) {
        int present = 0;
        m_added += addPersonsFromGedcomX(answer, &present);
        m_present += present;
    }
}

// Works in two passes: the persons first, so that the IDs named by the relationships can be found
// in `linked`, then the families.
int FamilySearchPersonBatchDownloadHandler::addPersonsFromGedcomX(const QJsonObject &answer, int *alreadyPresent)
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    if (alreadyPresent)
        *alreadyPresent = 0;
    if (!context)
        return 0;
    // The first answer opens the group and leaves it open, so that a second answer and the
    // memories fall into the same undo step. It ends in closeUndoGroup().
    if (!m_undoGroupOpen) {
        context->beginUndoGrouping(text("_FamilySearchBatchDownload_UndoName"));
        m_undoGroupOpen = true;
    }
    // The database's linked persons, found once.
    QHash<QString, Person *> linked;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *person = static_cast<Person *>(object);
        // Persons without an ID are left out, so an empty ID finds nobody in this table later.
        if (!person->familySearchID().isEmpty())
            linked.insert(person->familySearchID(), person);
    }
    QSet<QString> newlyAdded;
    int added = 0;
    for (const QJsonValue &value : answer.value(QStringLiteral("persons")).toArray()) {
        const FamilySearchDataConverter::PersonSummary summary =
            FamilySearchDataConverter::summaryFromGedcomX(value.toObject());
        // Without an ID the person could not be recognised in a later answer or download; it is
        // skipped and enters neither count.
        if (summary.familySearchID.isEmpty())
            continue;
        if (linked.contains(summary.familySearchID)) {
            // A person repeated within one answer is found in `linked` after its first turn, and
            // newlyAdded keeps it out of this count. With B in the database, the IDs A, B, A give
            // one added and one present.
            if (alreadyPresent && !newlyAdded.contains(summary.familySearchID))
                ++*alreadyPresent;
            continue;
        }
        Person *person = context->createNewPerson();
        FamilySearchDataConverter::applyToLocalPerson(summary, person);
        linked.insert(summary.familySearchID, person);
        newlyAdded.insert(summary.familySearchID);
        // Collected over all answers of the download, unlike newlyAdded, because the memories are
        // fetched for all of them together.
        m_addedIDs << summary.familySearchID;
        ++added;
    }
    // Parents and children, where one of them is new (links among persons that were all
    // there already are left as the user has them).
    QHash<QString, Family *> families;
    // An absent parent runs through empty objects to an empty string, which `linked` does not
    // contain, so its lookup gives null.
    auto resourceId = [](const QJsonObject &relationship, const char *key) {
        return relationship.value(QLatin1String(key)).toObject().value(QStringLiteral("resourceId")).toString();
    };
    for (const QJsonValue &value : answer.value(QStringLiteral("childAndParentsRelationships")).toArray()) {
        const QJsonObject relationship = value.toObject();
        const QString childId = resourceId(relationship, "child");
        const QString firstId = resourceId(relationship, "parent1");
        const QString secondId = resourceId(relationship, "parent2");
        if (!newlyAdded.contains(childId) && !newlyAdded.contains(firstId) && !newlyAdded.contains(secondId))
            continue;
        Person *child = linked.value(childId);
        Person *first = linked.value(firstId);
        Person *second = linked.value(secondId);
        // One known parent is enough for a family; a child that is not in the tree, or two unknown
        // parents, leave nothing to join.
        if (!child || (!first && !second))
            continue;
        // The first parent takes the man's place unless recorded as female, and the other parent
        // takes what is left. A female first parent without a second gives a null man and her as
        // the woman.
        Person *man = first && first->gender() != Person::Female ? first : second;
        Person *woman = man == first ? second : first;
        // Children with the same pair of parents share one family: two relationships keyed "P1+P2"
        // create it once and add two children.
        const QString key = firstId + QLatin1Char('+') + secondId;
        Family *family = families.value(key);
        if (!family) {
            family = context->createNewFamilyWithMan(man, woman);
            families.insert(key, family);
        }
        family->addChildToFamily(child);
    }
    context->processPendingChanges();
    return added;
}

// The memories of the persons that arrived come into the tree through the memories download,
// inside this download's undo step.
void FamilySearchPersonBatchDownloadHandler::downloadMemoriesOfArrivedPersons()
{
    FamilySearchDocumentManager *manager = documentManager();
    // With nobody new there is nothing to fetch, and the closing message reports zero memories.
    if (!manager || m_addedIDs.isEmpty()) {
        finish();
        return;
    }
    releaseMemoriesHandler();
    m_memoriesHandler = manager->newHandler<FamilySearchPersonMemoriesBatchDownloadHandler>();
    // The IDs and the delegate are set before start(), so that no report of the memories download
    // is missed.
    m_memoriesHandler->setPersonIDsToDownloadMemories(m_addedIDs);
    m_memoriesHandler->addDelegate(static_cast<FamilySearchPersonMemoriesBatchDownloadHandlerDelegate *>(this));
    forEachDelegateOf<FamilySearchPersonBatchDownloadHandlerDelegate>([this](FamilySearchPersonBatchDownloadHandlerDelegate *d) {
        d->familySearchPersonBatchDownloadHandlerDidUploadDownloadProgressString(
            this, text("_FamilySearchBatchDownload_MemoriesProgress").arg(0));
    });
    // A delegate told of the progress just above may have called stop(), which empties the
    // pointer.
    if (m_memoriesHandler)
        m_memoriesHandler->start();
}

void FamilySearchPersonBatchDownloadHandler::familySearchPersonMemoriesBatchDownloadHandlerDidDownloadMemoriesForPerson(
    FamilySearchPersonMemoriesBatchDownloadHandler *handler, qint64, qint64, qint64 totalDownloadedMemories)
{
    if (handler != m_memoriesHandler.get())
        return;
    // The handler reports a running total, so it is assigned, not added.
    m_memories = int(totalDownloadedMemories);
    forEachDelegateOf<FamilySearchPersonBatchDownloadHandlerDelegate>([this](FamilySearchPersonBatchDownloadHandlerDelegate *d) {
        d->familySearchPersonBatchDownloadHandlerDidUploadDownloadProgressString(
            this, text("_FamilySearchBatchDownload_MemoriesProgress").arg(m_memories));
    });
}

void FamilySearchPersonBatchDownloadHandler::familySearchPersonMemoriesBatchDownloadHandlerDidCompleteDownload(
    FamilySearchPersonMemoriesBatchDownloadHandler *handler, const QString &, const QString &)
{
    if (handler != m_memoriesHandler.get())
        return;
    // Both counts are read before the handler is torn down; finish() then closes the undo group
    // around persons and memories.
    m_memories = handler->downloadedMemoriesCount();
    m_memoriesFailed = handler->failedMemoriesCount();
    releaseMemoriesHandler();
    finish();
}

void FamilySearchPersonBatchDownloadHandler::finish()
{
    // The group is closed and the state set before the delegates hear of the end, so they meet a
    // handler that has finished its work.
    closeUndoGroup();
    setState(StateFinished);
    const QString message = text("_FamilySearchBatchDownload_DoneMessage");
    QString informative = text("_FamilySearchBatchDownload_DoneInformative").arg(m_added).arg(m_present);
    if (m_downloadMemories) {
        informative += QLatin1Char(' ') + text("_FamilySearchBatchDownload_MemoriesAdded").arg(m_memories);
        if (m_memoriesFailed > 0)
            informative += QLatin1Char(' ') + text("_FamilySearchBatchDownload_MemoriesFailed").arg(m_memoriesFailed);
    }
    forEachDelegateOf<FamilySearchPersonBatchDownloadHandlerDelegate>(
        [&](FamilySearchPersonBatchDownloadHandlerDelegate *d) {
            d->familySearchPersonBatchDownloadHandlerIsDoneDownloadingWithStatusMessage(this, message, informative);
        });
}
