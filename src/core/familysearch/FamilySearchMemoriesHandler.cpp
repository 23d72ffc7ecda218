/*
 * Fetches a small picture for each memory in the list and caches it by memory ID. An ID without a
 * picture moves from requested to either thumbnails or failed, and those two sets outlive stop()
 * and a new list, so no picture is fetched twice. Requests go out only between start() and stop(),
 * and delegates hear of each answer separately.
 */
#include "FamilySearchMemoriesHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchTransport.h"
#include "core/media/RasterImageReader.h"

#include <QPointer>

FamilySearchMemoriesHandler::FamilySearchMemoriesHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

// The caches stay as they are: memories known from an earlier list show their pictures at once,
// and only new IDs are requested.
void FamilySearchMemoriesHandler::setMemories(const QList<FamilySearchMemory> &memories)
{
    m_memories = memories;
    forEachDelegateOf<FamilySearchMemoriesHandlerDelegate>([this](FamilySearchMemoriesHandlerDelegate *d) {
        d->familySearchMemoriesHandlerDidUpdateMemories(this);
    });
    if (m_started)
        requestMissingThumbnails();
}

QImage FamilySearchMemoriesHandler::platformThumbnailForMemory(const FamilySearchMemory &memory) const
{
    return m_thumbnails.value(memory.familySearchID);
}

// Also true before start() and after stop(), since it only means that neither a picture nor a
// failure is recorded yet.
bool FamilySearchMemoriesHandler::isThumbnailPendingForMemory(const FamilySearchMemory &memory) const
{
    return !m_thumbnails.contains(memory.familySearchID) && !m_failed.contains(memory.familySearchID);
}

void FamilySearchMemoriesHandler::start()
{
    m_started = true;
    requestMissingThumbnails();
}

void FamilySearchMemoriesHandler::stop()
{
    m_started = false;
    // Answers to requests sent before the stop carry the old number and are dropped, so they
    // cannot disturb m_requested after a restart.
    ++m_generation;
    m_requested.clear();
    FamilySearchBaseHandler::stop();
}

void FamilySearchMemoriesHandler::requestMissingThumbnails()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    const quint64 generation = m_generation;
    QPointer<FamilySearchMemoriesHandler> self(this);
    for (const FamilySearchMemory &memory : std::as_const(m_memories)) {
        const QString id = memory.familySearchID;
        if (m_thumbnails.contains(id) || m_requested.contains(id) || m_failed.contains(id))
            continue;
        if (memory.thumbnailLink.isEmpty()) {
            // Without a link there is nothing to wait for, so the memory stops counting as
            // pending.
            m_failed.insert(id);
            continue;
        }
        m_requested.insert(id);
        setState(StateWorking);
        manager->transport()->get(memory.thumbnailLink, "image/*", [self, generation, id](const FamilySearchResponse &response) {
            if (!self || generation != self->m_generation)
                return;
            self->m_requested.remove(id);
            QImage image;
            if (response.isSuccess() && response.body.size() <= MaximumThumbnailBytes)
                image = RasterImageReader::readImage(response.body, response.contentType, ThumbnailSide);
            if (image.isNull()) {
                self->m_failed.insert(id);
            } else {
                // Larger pictures shrink to fit the square, so 1024 x 512 becomes 256 x 128;
                // smaller ones are not enlarged.
                if (image.width() > ThumbnailSide || image.height() > ThumbnailSide)
                    image = image.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                self->m_thumbnails.insert(id, image);
            }
            // The list may have been replaced while the request ran, so the memories to report are
            // looked up in the current one.
            QList<FamilySearchMemory> updated;
            for (const FamilySearchMemory &memory : std::as_const(self->m_memories))
                if (memory.familySearchID == id)
                    updated << memory;
            if (self->m_requested.isEmpty())
                self->setState(StateFinished);
            if (!updated.isEmpty())
                self->forEachDelegateOf<FamilySearchMemoriesHandlerDelegate>([&](FamilySearchMemoriesHandlerDelegate *d) {
                    d->familySearchMemoriesHandlerDidUpdateThumbnailsForMemories(self, updated);
                });
        });
    }
}
