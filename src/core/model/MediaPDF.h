#pragma once

#include "core/model/BaseMedia.h"

// A PDF document in the package's media folder.
class MediaPDF : public BaseMedia
{
public:
    using BaseMedia::BaseMedia;

    QString pdfFilePath() const { return mediaFilePath(); }
};
