/*
 * Declares the content view for sound recordings, which fills the base class's hooks for building
 * and layout and adds loadAudio() to hand the file to the player.
 */
#pragma once

#include "media/MediaViewBaseContentView.h"

#include <QPointer>

class MediaAudio;
class MediaViewPlayerView;

// A sound recording: the player's controls over the content rectangle, as wide as it allows.
class MediaViewAudioContentView : public MediaViewBaseContentView
{
    Q_OBJECT
public:
    MediaViewAudioContentView(MediaRelation *mediaRelation, MediaView *mediaView);
    ~MediaViewAudioContentView() override;
    void teardown() override;

    MediaAudio *mediaAudio() const { return m_mediaAudio; }
    MediaViewPlayerView *playerView() const;

    void buildContentViews() override;
    // The file is set while building, so a spinner would have nothing to wait for.
    bool showProgressIndicatorDuringLoading() const override { return false; }
    void layoutContentViews() override;
    void loadAudio();

private:
    MediaAudio *m_mediaAudio = nullptr;
    // Guarded pointer: the player is a child widget, and this turns null when it is deleted.
    QPointer<MediaViewPlayerView> m_playerView;
    bool m_tornDown = false;
};
