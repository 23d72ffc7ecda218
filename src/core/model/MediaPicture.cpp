/*
 * Decodes picture files in one place, so that picture() and direct callers share the same
 * orientation handling and memory limit.
 */
#include "MediaPicture.h"

#include <QImageReader>

QImage MediaPicture::picture() const
{
    return decodePictureFile(pictureFilePath());
}

QImage MediaPicture::decodePictureFile(const QString &filePath)
{
    if (filePath.isEmpty())
        return {};
    QImageReader reader(filePath);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(AllocationLimitMegabytes);
    return reader.read();
}
