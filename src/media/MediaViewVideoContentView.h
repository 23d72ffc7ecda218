#pragma once

#include "media/MediaViewBaseContentView.h"

#include <QPointer>

class MediaVideo;
class MediaViewPlayerView;

// A video: the player fitted to the video's proportions within the content rectangle, with
// controls that follow the width.
class MediaViewVideoContentView : public MediaViewBaseContentView
{
    Q_OBJECT
public:
    MediaViewVideoContentView(MediaRelation *mediaRelation, MediaView *mediaView);
    ~MediaViewVideoContentView() override;
    void teardown() override;

    MediaVideo *mediaVideo() const { return m_mediaVideo; }
    MediaViewPlayerView *playerView() const;

    void buildContentViews() override;
    bool showProgressIndicatorDuringLoading() const override { return false; }
    void layoutContentViews() override;
    void loadVideo();
    // The frame of the player for a video of that size (turned as it is shown).
    QRect playerFrameForVideoSize(const QSize &videoSize) const;

private:
    MediaVideo *m_mediaVideo = nullptr;
    QPointer<MediaViewPlayerView> m_playerView;
    bool m_tornDown = false;
};
