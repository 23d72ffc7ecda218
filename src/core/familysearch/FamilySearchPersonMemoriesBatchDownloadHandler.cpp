/*
 * Fetches the memories of a list of FamilySearch persons one request at a time and adds the
 * missing ones to their local persons. Control runs as a chain of answers: requestNextList reads a
 * person's list into m_pending, requestNextMemory empties it, personDone reports and moves to the
 * next list, and finish reports the totals once no person is left. Both start and stop raise
 * m_generation, and an answer that carries an older number is dropped. A failed request is counted
 * and the chain goes on; a cancelled one ends it there.
 */
#include "FamilySearchPersonMemoriesBatchDownloadHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchMemoryHandler.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/L10nCount.h"
#include "platform/L10n.h"

#include <QJsonDocument>
#include <QPointer>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

// The count in the form the table has for it ("1 person", "2 persons").
QString count(const char *key, qint64 n)
{
    // The number goes in twice: coreCount needs it to choose the text, arg to fill it in.
    return L10n::coreCount(QLatin1String(key), n, QStringLiteral("CoreFamilySearch")).arg(n);
}

} // namespace

FamilySearchPersonMemoriesBatchDownloadHandler::FamilySearchPersonMemoriesBatchDownloadHandler(
    FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

bool FamilySearchPersonMemoriesBatchDownloadHandler::areAllMemoriesAlreadyPresentLocallyForPerson(
    const QList<FamilySearchMemory> &memories, const Person *person)
{
    // Without a local person nothing can be present. Memories that cannot be downloaded are passed
    // over below, so an empty list, or one with only such memories, gives true.
    if (!person)
        return false;
    for (const FamilySearchMemory &memory : memories)
        if (memory.isDownloadable() && !FamilySearchMemory::isPresentLocallyForPerson(memory.familySearchID, person))
            return false;
    return true;
}

void FamilySearchPersonMemoriesBatchDownloadHandler::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager || isBusy())
        return;
    ++m_generation;
    // The run uses up a copy; m_personIDs keeps the full list for the total in the reports and for
    // another start.
    m_remainingPersons = m_personIDs;
    m_pending.clear();
    m_downloaded = m_failed = m_alreadyPresent = m_personsDone = 0;
    // Taken before the state is reported, because a delegate may stop the run or release the
    // handler in answer to it. The first request goes out only if this run is still the current
    // one.
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonMemoriesBatchDownloadHandler> self(this);
    setState(StateWorking);
    if (self && generation == m_generation)
        requestNextList();
}

void FamilySearchPersonMemoriesBatchDownloadHandler::stop()
{
    // Raised first, so that the answer to a request still under way finds another number and adds
    // nothing. The counts stay readable until the next start.
    ++m_generation;
    m_remainingPersons.clear();
    m_pending.clear();
    closeUndoGroup();
    FamilySearchBaseHandler::stop();
}

void FamilySearchPersonMemoriesBatchDownloadHandler::closeUndoGroup()
{
    if (!m_undoGroupOpen)
        return;
    // Cleared before the context is called, so each beginUndoGrouping is matched by one
    // endUndoGrouping even if this method is entered again.
    m_undoGroupOpen = false;
    // Ending the outermost grouping closes the step; inside a caller's group the memories stay
    // in the caller's step.
    if (ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr)
        context->endUndoGrouping();
}

void FamilySearchPersonMemoriesBatchDownloadHandler::requestNextList()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // An empty list of persons comes straight here from start and finishes with all counts at
    // zero.
    if (m_remainingPersons.isEmpty()) {
        finish();
        return;
    }
    const QString personID = m_remainingPersons.takeFirst();
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonMemoriesBatchDownloadHandler> self(this);
    manager->transport()->get(FamilySearchRoutes::path(FamilySearchRoutes::PersonMemories, personID),
                              FamilySearchRoutes::JsonMediaType, [self, generation, personID](const FamilySearchResponse &response) {
        // A cancelled request belongs to a sign-out, which stops the download next.
        if (!self || generation != self->m_generation || response.wasCancelled())
            return;
        if (!response.isSuccess()) {
            // A list that cannot be read counts as one failure, however many memories it would
            // have named. m_pending is then empty, so requestNextMemory goes on to personDone and
            // the person still counts as done.
            ++self->m_failed;
        } else {
            ManagedObjectContext *context = self->documentManager()->managedObjectContext();
            Person *person = context ? context->personForFamilySearchID(personID) : nullptr;
            // Of five memories, one not downloadable and one already present, three are queued and
            // m_alreadyPresent grows by one; the one that cannot be downloaded appears in no
            // count.
            for (const FamilySearchMemory &memory : FamilySearchMemory::listFromJson(QJsonDocument::fromJson(response.body).object())) {
                if (!memory.isDownloadable())
                    continue;
                if (FamilySearchMemory::isPresentLocallyForPerson(memory.familySearchID, person))
                    ++self->m_alreadyPresent;
                else
                    self->m_pending << Pending{personID, memory};
            }
        }
        self->requestNextMemory();
    });
}

void FamilySearchPersonMemoriesBatchDownloadHandler::requestNextMemory()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // The queue holds the memories of one person at a time, so an empty one means that this person
    // is done.
    if (m_pending.isEmpty()) {
        personDone();
        return;
    }
    const Pending next = m_pending.takeFirst();
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonMemoriesBatchDownloadHandler> self(this);
    manager->transport()->get(next.memory.artifactLink, "*/*", [self, generation, next](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation || response.wasCancelled())
            return;
        FamilySearchDocumentManager *manager = self->documentManager();
        ManagedObjectContext *context = manager ? manager->managedObjectContext() : nullptr;
        // Looked up again for each memory, since the person may have been deleted or unlinked
        // while the request ran. The download then counts as failed.
        Person *person = context ? context->personForFamilySearchID(next.personID) : nullptr;
        if (!response.isSuccess() || !person) {
            ++self->m_failed;
        } else {
            // Opened at the first memory to be added, not in start, so a run with nothing to add
            // opens no undo group. It stays open across persons until finish or stop closes it.
            if (!self->m_undoGroupOpen) {
                context->beginUndoGrouping(text("_FamilySearchMemory_BatchUndoName"));
                self->m_undoGroupOpen = true;
            }
            QString failure;
            if (FamilySearchMemoryHandler::addDownloadedMemoryToPerson(manager->packageController(), person, next.memory,
                                                                       response.body, &failure))
                ++self->m_downloaded;
            else
                ++self->m_failed;
        }
        self->requestNextMemory();
    });
}

void FamilySearchPersonMemoriesBatchDownloadHandler::personDone()
{
    // Raised before the report: after the second of three persons the delegates get 2 of 3, with
    // the memories added in the whole run so far.
    ++m_personsDone;
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonMemoriesBatchDownloadHandler> self(this);
    forEachDelegateOf<FamilySearchPersonMemoriesBatchDownloadHandlerDelegate>(
        [this](FamilySearchPersonMemoriesBatchDownloadHandlerDelegate *d) {
            d->familySearchPersonMemoriesBatchDownloadHandlerDidDownloadMemoriesForPerson(this, m_personsDone, m_personIDs.size(),
                                                                                          m_downloaded);
        });
    // A delegate may have stopped the download, or released the handler.
    if (self && generation == m_generation && isBusy())
        requestNextList();
}

void FamilySearchPersonMemoriesBatchDownloadHandler::finish()
{
    // Closed before the state is reported, so the undo step is complete when the delegates hear of
    // the end.
    closeUndoGroup();
    QPointer<FamilySearchPersonMemoriesBatchDownloadHandler> self(this);
    setState(StateFinished);
    if (!self || isReturnedToDocumentManager())
        return;
    const QString message = m_failed == 0 ? text("_FamilySearchMemory_BatchDoneMessage")
                                          : text("_FamilySearchMemory_BatchDoneWithFailuresMessage");
    // Each count in its own form: "1 memory was added to the family tree, 2 were there already, 0 failed."
    const QString informative = text("_FamilySearchMemory_BatchDoneInformative")
                                    .arg(count("_FamilySearchMemory_BatchDoneAdded", m_downloaded),
                                         count("_FamilySearchMemory_BatchDonePresent", m_alreadyPresent),
                                         count("_FamilySearchMemory_BatchDoneFailed", m_failed));
    forEachDelegateOf<FamilySearchPersonMemoriesBatchDownloadHandlerDelegate>(
        [&](FamilySearchPersonMemoriesBatchDownloadHandlerDelegate *d) {
            d->familySearchPersonMemoriesBatchDownloadHandlerDidCompleteDownload(this, message, informative);
        });
}
