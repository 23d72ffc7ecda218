/*
 * Shows a sound recording by giving its local file to a player view. buildContentViews() makes the
 * player and loads the file directly on the main thread, so the base class's background loading
 * has no work to do here. Resizes reach the player through layoutContentViews().
 */
#include "media/MediaViewAudioContentView.h"

#include "media/MediaViewPlayerView.h"

#include "core/model/MediaAudio.h"
#include "core/model/MediaRelation.h"

MediaViewAudioContentView::MediaViewAudioContentView(MediaRelation *mediaRelation, MediaView *mediaView)
    : MediaViewBaseContentView(mediaRelation, mediaView)
{
    BaseObject *media = mediaRelation ? mediaRelation->baseMedia() : nullptr;
    // The cast has no check of its own, so the entity is tested first; any other medium leaves the
    // pointer null and the player hidden.
    if (media && media->isKindOfEntity(QStringLiteral("MediaAudio")))
        m_mediaAudio = static_cast<MediaAudio *>(media);
}

MediaViewAudioContentView::~MediaViewAudioContentView()
{
    teardown();
}

void MediaViewAudioContentView::teardown()
{
    if (m_tornDown)
        return;
    // This flag is separate from the private one in the base class, which guards the base teardown
    // called below.
    m_tornDown = true;
    if (m_playerView)
        m_playerView->teardown();
    m_mediaAudio = nullptr;
    MediaViewBaseContentView::teardown();
}

MediaViewPlayerView *MediaViewAudioContentView::playerView() const
{
    return m_playerView;
}

void MediaViewAudioContentView::buildContentViews()
{
    m_playerView = new MediaViewPlayerView(false, this);
    m_playerView->setGeometry(contentRect());
    m_playerView->show();
    loadAudio();
}

void MediaViewAudioContentView::loadAudio()
{
    // Needs the player, so it must come after its creation in buildContentViews(). Without a
    // recording or a path the player is hidden and keeps its source.
    const QString path = m_mediaAudio ? m_mediaAudio->audioFilePath() : QString();
    if (path.isEmpty()) {
        m_playerView->hide();
        return;
    }
    m_playerView->show();
    m_playerView->setSource(QUrl::fromLocalFile(path));
}

void MediaViewAudioContentView::layoutContentViews()
{
    MediaViewBaseContentView::layoutContentViews();
    // A resize can arrive before buildContentViews() has made the player.
    if (!m_playerView)
        return;
    m_playerView->setGeometry(contentRect());
    m_playerView->setControlsStyle(MediaViewPlayerView::controlsStyleForWidth(width()));
}
