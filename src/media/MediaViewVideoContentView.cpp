/*
 * Plays the file of a MediaVideo in a MediaViewPlayerView. buildContentViews() creates the player
 * and loads the file; once the player learns the picture's size, its signal runs
 * layoutContentViews(), which fits the player to that size and chooses the controls. Until then
 * the player takes the whole content rectangle.
 */
#include "media/MediaViewVideoContentView.h"

#include "media/MediaViewPlayerView.h"

#include "core/model/MediaRelation.h"
#include "core/model/MediaVideo.h"
#include "platform/TQDrawing_GeometryHelper.h"

MediaViewVideoContentView::MediaViewVideoContentView(MediaRelation *mediaRelation, MediaView *mediaView)
    : MediaViewBaseContentView(mediaRelation, mediaView)
{
    BaseObject *media = mediaRelation ? mediaRelation->baseMedia() : nullptr;
    if (media && media->isKindOfEntity(QStringLiteral("MediaVideo")))
        m_mediaVideo = static_cast<MediaVideo *>(media);
}

MediaViewVideoContentView::~MediaViewVideoContentView()
{
    teardown();
}

void MediaViewVideoContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_playerView)
        m_playerView->teardown();
    m_mediaVideo = nullptr;
    MediaViewBaseContentView::teardown();
}

MediaViewPlayerView *MediaViewVideoContentView::playerView() const
{
    return m_playerView;
}

void MediaViewVideoContentView::buildContentViews()
{
    m_playerView = new MediaViewPlayerView(true, this);
    m_playerView->setGeometry(rect());
    m_playerView->show();
    // Connected before loadVideo(), so that a size reported during loading is not missed.
    connect(m_playerView, &MediaViewPlayerView::videoSizeChanged, this,
            &MediaViewVideoContentView::layoutContentViews);
    loadVideo();
}

void MediaViewVideoContentView::loadVideo()
{
    const QString path = m_mediaVideo ? m_mediaVideo->videoFilePath() : QString();
    if (path.isEmpty()) {
        m_playerView->hide();
        return;
    }
    m_playerView->show();
    m_playerView->setSource(QUrl::fromLocalFile(path));
}

QRect MediaViewVideoContentView::playerFrameForVideoSize(const QSize &videoSize) const
{
    if (!videoSize.isValid() || videoSize.isEmpty())
        return contentRect();
    // Room for the controls below the picture.
    QSizeF withStrip(videoSize.width(), videoSize.height());
    // Despite its name, withStrip holds the plain video size. The strip's 32 are taken off the
    // bounds for the fit and added back below: a content rectangle of 640 by 392 leaves 360 in
    // height for the picture.
    const QRectF picture = TQDrawing_GeometryHelper::scaledRectInBounds(
        QRectF(contentRect()).adjusted(0, 0, 0, -MediaViewPlayerView::StripHeight), withStrip);
    return picture.adjusted(0, 0, 0, MediaViewPlayerView::StripHeight).toAlignedRect();
}

void MediaViewVideoContentView::layoutContentViews()
{
    MediaViewBaseContentView::layoutContentViews();
    if (!m_playerView)
        return;
    m_playerView->setGeometry(playerFrameForVideoSize(m_playerView->videoSize()));
    // The style follows the width of this view, not that of the player, so an upright video in a
    // wide view keeps its full controls.
    m_playerView->setControlsStyle(MediaViewPlayerView::controlsStyleForWidth(width()));
}
