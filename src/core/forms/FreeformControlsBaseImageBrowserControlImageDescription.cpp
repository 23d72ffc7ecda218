/*
 * Requests a thumbnail from the shared cache and stores a non-null result through
 * setPlatformImage, which notifies observers.
 */
#include "core/forms/FreeformControlsBaseImageBrowserControlImageDescription.h"

#include "core/model/ThumbnailCache.h"

void FreeformControlsBaseImageBrowserControlImageDescription::loadPlatformImageFromFile(
    const QString &filePath, const QSize &size)
{
    if (filePath.isEmpty() || size.isEmpty())
        return;
    // Made on the first load and reused; the callback captures this, so its context object must
    // die with the description.
    if (!m_loadGuard.object)
        m_loadGuard.object = std::make_unique<QObject>();
    ThumbnailCache::sharedCache().requestThumbnailForFile(
        filePath, size, QRectF(), m_loadGuard.object.get(), [this](const QImage &image) {
            if (!image.isNull())
                setPlatformImage(image);
        });
}
