/*
 * Declares the preview loader and the delegate that hears about its progress. The caller sets a
 * memory or a relation, calls start(), and reads the image once the update call has come.
 */
#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchMemory.h"

#include <QImage>
#include <QPointer>

class BaseObject;
class FamilySearchMemoryPreviewHandler;
class MediaRelation;

// Both calls have empty bodies, so a delegate overrides just those it needs.
class FamilySearchMemoryPreviewHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchMemoryPreviewHandlerDidStartLoadingPreviewImage(FamilySearchMemoryPreviewHandler *handler)
    {
        Q_UNUSED(handler)
    }
    virtual void familySearchMemoryPreviewHandlerDidUpdatePreviewImage(FamilySearchMemoryPreviewHandler *handler)
    {
        Q_UNUSED(handler)
    }
};

// The large picture of a memory on the service, or of a local picture about to be uploaded.
class FamilySearchMemoryPreviewHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    static constexpr int MaximumPreviewSide = 2048;

    explicit FamilySearchMemoryPreviewHandler(FamilySearchDocumentManager *documentManager);

    const FamilySearchMemory &memoryToPreview() const { return m_memory; }
    // Stores the memory without loading it; start() must follow. A relation that is still set
    // takes precedence, so pass null there to preview a memory.
    void setMemoryToPreview(const FamilySearchMemory &memory) { m_memory = memory; }
    MediaRelation *alrMediaRelationToPreview() const;
    void setAlrMediaRelationToPreview(MediaRelation *relation);

    void start() override;
    void stop() override;
    QImage platformImageToUseAsPreview() const { return m_image; }

private:
    void finishWithImage(const QImage &image);

    FamilySearchMemory m_memory;
    // Not owned; it must stay alive while set, as start() reads it.
    BaseObject *m_relation = nullptr;
    QImage m_image;
    quint64 m_generation = 0;
};
