#pragma once

#include "core/model/BaseMedia.h"

// A video file in the package's media folder.
class MediaVideo : public BaseMedia
{
public:
    using BaseMedia::BaseMedia;

    QString videoFilePath() const { return mediaFilePath(); }
};
