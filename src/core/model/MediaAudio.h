#pragma once

#include "core/model/BaseMedia.h"

// A sound recording in the package's media folder.
class MediaAudio : public BaseMedia
{
public:
    using BaseMedia::BaseMedia;

    QString audioFilePath() const { return mediaFilePath(); }
};
