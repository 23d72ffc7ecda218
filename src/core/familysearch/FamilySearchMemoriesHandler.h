/*
 * Declares the handler that holds a list of memories and their pictures, with a delegate told when
 * the list or single pictures change. Callers set the list and start the handler in either order.
 */
#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchMemory.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>

class FamilySearchMemoriesHandler;

// Both methods do nothing by default, so a delegate overrides just what it needs.
class FamilySearchMemoriesHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchMemoriesHandlerDidUpdateMemories(FamilySearchMemoriesHandler *handler) { Q_UNUSED(handler) }
    virtual void familySearchMemoriesHandlerDidUpdateThumbnailsForMemories(FamilySearchMemoriesHandler *handler,
                                                                           const QList<FamilySearchMemory> &memories)
    {
        Q_UNUSED(handler) Q_UNUSED(memories)
    }
};

// A person's memories with their thumbnails, which arrive one by one once started.
class FamilySearchMemoriesHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    static constexpr int ThumbnailSide = 256;
    // Checked against the size of the received body; a larger answer counts as a failed thumbnail.
    static constexpr qint64 MaximumThumbnailBytes = 8 * 1024 * 1024;

    explicit FamilySearchMemoriesHandler(FamilySearchDocumentManager *documentManager);

    const QList<FamilySearchMemory> &memories() const { return m_memories; }
    void setMemories(const QList<FamilySearchMemory> &memories);
    // Null while the thumbnail is loading (or could not be read).
    QImage platformThumbnailForMemory(const FamilySearchMemory &memory) const;
    bool isThumbnailPendingForMemory(const FamilySearchMemory &memory) const;

    void start() override;
    void stop() override;

private:
    void requestMissingThumbnails();

    QList<FamilySearchMemory> m_memories;
    QHash<QString, QImage> m_thumbnails;
    // IDs with a request under way; when it empties after an answer, the state becomes finished.
    QSet<QString> m_requested;
    // IDs without a usable picture; they are not tried again by this handler.
    QSet<QString> m_failed;
    bool m_started = false;
    quint64 m_generation = 0;
};
