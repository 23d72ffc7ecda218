/*
 * Loads one preview picture, either from the media file of a local relation or over the network
 * from a link of the memory. start() picks the source, and finishWithImage() stores the result,
 * limits its size and tells the delegates. A counter raised by both start() and stop() makes
 * replies to earlier requests stale, so they are dropped.
 */
#include "FamilySearchMemoryPreviewHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchTransport.h"
#include "core/media/RasterImageReader.h"
#include "core/model/BaseMedia.h"
#include "core/model/MediaPicture.h"
#include "core/model/MediaRelation.h"

#include <QPointer>

FamilySearchMemoryPreviewHandler::FamilySearchMemoryPreviewHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

MediaRelation *FamilySearchMemoryPreviewHandler::alrMediaRelationToPreview() const
{
    // The cast holds because the setter, the one place that writes m_relation, takes nothing but a
    // MediaRelation.
    return static_cast<MediaRelation *>(m_relation);
}

void FamilySearchMemoryPreviewHandler::setAlrMediaRelationToPreview(MediaRelation *relation)
{
    m_relation = relation;
}

void FamilySearchMemoryPreviewHandler::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // A start() during a running load takes over: the earlier reply carries the old number and is
    // ignored.
    const quint64 generation = ++m_generation;
    m_image = QImage();
    setState(StateWorking);
    forEachDelegateOf<FamilySearchMemoryPreviewHandlerDelegate>([this](FamilySearchMemoryPreviewHandlerDelegate *d) {
        d->familySearchMemoryPreviewHandlerDidStartLoadingPreviewImage(this);
    });
    // A relation that is not deleted wins over the memory. This path ends within start(), so the
    // delegates get both calls before it returns.
    if (auto *relation = alrMediaRelationToPreview(); relation && !relation->isDeleted()) {
        auto *medium = static_cast<BaseMedia *>(relation->baseMedia());
        finishWithImage(medium && medium->entityName() == QLatin1String("MediaPicture")
                            ? MediaPicture::decodePictureFile(medium->mediaFilePath())
                            : QImage());
        return;
    }
    // The full artifact is fetched for images alone; other kinds, and an image without an artifact
    // link, use the thumbnail.
    const QString link = m_memory.kind == QLatin1String("Image") && !m_memory.artifactLink.isEmpty()
                             ? m_memory.artifactLink
                             : m_memory.thumbnailLink;
    if (link.isEmpty()) {
        finishWithImage(QImage());
        return;
    }
    QPointer<FamilySearchMemoryPreviewHandler> self(this);
    manager->transport()->get(link, "image/*", [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        // Raster pictures only: a drawing could show files of this computer, a PDF would go
        // to the PDF engine unchecked.
        self->finishWithImage(response.isSuccess() ? RasterImageReader::readImage(response.body, response.contentType,
                                                                                  MaximumPreviewSide)
                                                   : QImage());
    });
}

void FamilySearchMemoryPreviewHandler::stop()
{
    ++m_generation;
    FamilySearchBaseHandler::stop();
}

void FamilySearchMemoryPreviewHandler::finishWithImage(const QImage &image)
{
    m_image = image;
    // A 4096 x 3072 picture becomes 2048 x 1536, and smaller ones are not enlarged. A null image
    // has sides of 0 and passes through: a failed load also ends as finished, with a null preview.
    if (m_image.width() > MaximumPreviewSide || m_image.height() > MaximumPreviewSide)
        m_image = m_image.scaled(MaximumPreviewSide, MaximumPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setState(StateFinished);
    forEachDelegateOf<FamilySearchMemoryPreviewHandlerDelegate>([this](FamilySearchMemoryPreviewHandlerDelegate *d) {
        d->familySearchMemoryPreviewHandlerDidUpdatePreviewImage(this);
    });
}
