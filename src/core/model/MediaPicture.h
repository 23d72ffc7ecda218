#pragma once

#include "core/model/BaseMedia.h"

#include <QImage>

// A picture file in the package's media folder.
class MediaPicture : public BaseMedia
{
public:
    using BaseMedia::BaseMedia;

    // Pictures whose decoding would take more memory than this are not decoded.
    static constexpr int AllocationLimitMegabytes = 256;

    // The decoded picture, turned as its EXIF data asks; a null image without file, for a file
    // that is not a picture or one too large for the allocation limit. Blocks: call it off the
    // main thread for anything but small pictures.
    QImage picture() const;
    // Decodes a picture file under the same limit (usable from any thread).
    static QImage decodePictureFile(const QString &filePath);
};
