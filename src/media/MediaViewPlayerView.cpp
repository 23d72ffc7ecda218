/*
 * Wraps one QMediaPlayer with an optional video surface and a strip of controls. Signals of the
 * player drive the display: its state refreshes the button, duration and position refresh the
 * slider and the time, and frames or metadata give the picture size that videoSizeChanged passes
 * on. A change of the system's audio outputs attaches or drops the sound output and may put a note
 * into the strip. After teardown(), setSource() and updateAudioOutput() do nothing.
 */
#include "media/MediaViewPlayerView.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

// Whole seconds, rounded down, with negative times shown as zero. Minutes are padded to two digits
// only behind an hour: 65000 gives "1:05" and 3665000 gives "1:01:05".
QString timeText(qint64 milliseconds)
{
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg((seconds / 60) % 60, hours ? 2 : 1, 10, QLatin1Char('0'))
                                          .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours ? QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds) : minutesAndSeconds;
}

} // namespace

MediaViewPlayerView::MediaViewPlayerView(bool showsVideo, QWidget *parent)
    : QWidget(parent)
{
    m_player = new QMediaPlayer(this);
    if (showsVideo) {
        m_videoWidget = new QVideoWidget(this);
        m_player->setVideoOutput(m_videoWidget);
        // The size comes with each frame: the sink emits while it holds its own lock, so asking
        // it from here (videoSize()) would wait for that lock for good.
        connect(m_videoWidget->videoSink(), &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) {
                    // An invalid frame has no size to offer, so the last known one stays.
                    if (!frame.isValid())
                        return;
                    QSize size = frame.size();
                    // A quarter turn swaps the sides: a frame of 1920 by 1080 turned by 90 degrees
                    // is shown as 1080 by 1920.
                    if (frame.rotationAngle() == QVideoFrame::Rotation90 ||
                        frame.rotationAngle() == QVideoFrame::Rotation270)
                        size.transpose();
                    // From here on the metadata no longer changes the size, until setSource()
                    // clears the flag.
                    m_sizeFromFrames = true;
                    setVideoSize(size);
                });
        // Until the first frame, the size the file gives.
        connect(m_player, &QMediaPlayer::metaDataChanged, this, [this] {
            // Metadata without a resolution yields an invalid size, which setVideoSize() ignores.
            if (!m_sizeFromFrames)
                setVideoSize(m_player->metaData().value(QMediaMetaData::Resolution).toSize());
        });
    }
    m_strip = new QWidget(this);
    auto *layout = new QHBoxLayout(m_strip);
    layout->setContentsMargins(6, 2, 8, 2);
    layout->setSpacing(6);
    m_playPauseButton = new QToolButton(m_strip);
    m_playPauseButton->setAutoRaise(true);
    m_playPauseButton->setIconSize(QSize(18, 18));
    layout->addWidget(m_playPauseButton);
    m_positionSlider = new QSlider(Qt::Horizontal, m_strip);
    m_positionSlider->setRange(0, 0);
    layout->addWidget(m_positionSlider, 1);
    m_timeLabel = new QLabel(timeText(0), m_strip);
    layout->addWidget(m_timeLabel);
    m_noteLabel = new QLabel(m_strip);
    m_noteLabel->setWordWrap(false);
    m_noteLabel->hide();
    // The note has the same stretch as the slider because layoutStrip() shows at most one of the
    // two.
    layout->addWidget(m_noteLabel, 1);

    connect(m_playPauseButton, &QToolButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            m_player->play();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MediaViewPlayerView::updatePlayPause);
    connect(m_player, &QMediaPlayer::durationChanged, this, &MediaViewPlayerView::updatePosition);
    connect(m_player, &QMediaPlayer::positionChanged, this, &MediaViewPlayerView::updatePosition);
    // The player's own message is preferred; the localized text covers an error that comes without
    // one.
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        if (error != QMediaPlayer::NoError)
            showNote(text.isEmpty() ? L10n::app(QStringLiteral("_MediaPlayer_CannotPlay"), QStringLiteral("EditMediaPanes"))
                                    : text);
    });
    // sliderMoved is sent for a drag by the user and not for setValue(), so updatePosition() can
    // move the handle without causing a seek.
    connect(m_positionSlider, &QSlider::sliderMoved, this,
            [this](int position) { m_player->setPosition(position); });
    m_mediaDevices = new QMediaDevices(this);
    connect(m_mediaDevices, &QMediaDevices::audioOutputsChanged, this, &MediaViewPlayerView::updateAudioOutput);
    // These calls come last because they use the button, the labels and the strip created above.
    updateAudioOutput();
    updatePlayPause();
    layoutStrip();
}

MediaViewPlayerView::~MediaViewPlayerView()
{
    teardown();
}

void MediaViewPlayerView::teardown()
{
    if (m_tornDown)
        return;
    // Set before the player is touched, so that an audio output change arriving from now on leaves
    // it alone.
    m_tornDown = true;
    if (m_player) {
        m_player->stop();
        m_player->setSource(QUrl());
    }
}

QMediaPlayer *MediaViewPlayerView::player() const
{
    return m_player;
}

QVideoWidget *MediaViewPlayerView::videoWidget() const
{
    return m_videoWidget;
}

QToolButton *MediaViewPlayerView::playPauseButton() const
{
    return m_playPauseButton;
}

QSlider *MediaViewPlayerView::positionSlider() const
{
    return m_positionSlider;
}

QLabel *MediaViewPlayerView::timeLabel() const
{
    return m_timeLabel;
}

void MediaViewPlayerView::setSource(const QUrl &url)
{
    if (m_tornDown)
        return;
    // Nothing of the previous file's size may remain: the cleared flag lets metadata count again,
    // and the invalid size makes even an equal size of the new file count as a change and be
    // announced.
    m_sizeFromFrames = false;
    m_videoSize = QSize();
    showNote({});
    m_player->setSource(url);
    // Has to follow setSource(), because the note about a missing sound output depends on the
    // source being non-empty. It also refreshes the play button.
    updateAudioOutput();
}

bool MediaViewPlayerView::hasSoundOutput() const
{
    return m_audioOutput != nullptr;
}

QString MediaViewPlayerView::note() const
{
    return m_noteLabel ? m_noteLabel->text() : QString();
}

// Announces real changes only, so a stream of frames of one size causes one signal instead of one
// for each frame.
void MediaViewPlayerView::setVideoSize(const QSize &size)
{
    if (!size.isValid() || size.isEmpty() || size == m_videoSize)
        return;
    m_videoSize = size;
    emit videoSizeChanged(size);
}

// The sound goes to an output only where there is one: a player given an output without a
// sound server behind it waits for the server and never starts, and a video then plays
// silently instead. A sound file without an output says so instead of seeming to play.
void MediaViewPlayerView::updateAudioOutput()
{
    if (m_tornDown)
        return;
    const bool available = !QMediaDevices::audioOutputs().isEmpty();
    if (available && !m_audioOutput) {
        m_audioOutput = new QAudioOutput(this);
        m_player->setAudioOutput(m_audioOutput);
    } else if (!available && m_audioOutput) {
        // The player lets go of the output before it is deleted. The QPointer then reads null,
        // which is what hasSoundOutput() and the next call here test.
        m_player->setAudioOutput(nullptr);
        delete m_audioOutput.data();
    }
    const bool silentSound = !m_videoWidget && !available && !m_player->source().isEmpty();
    if (silentSound) {
        m_player->stop();
        showNote(L10n::app(QStringLiteral("_MediaPlayer_NoSoundOutput"), QStringLiteral("EditMediaPanes")));
    } else if (m_noteIsAboutSoundOutput) {
        showNote({});
    }
    // Assigned after the calls above, since showNote() clears the flag. It lets a returning output
    // remove just this note and leave an error text of the player in place.
    m_noteIsAboutSoundOutput = silentSound;
    updatePlayPause();
}

void MediaViewPlayerView::showNote(const QString &text)
{
    m_noteIsAboutSoundOutput = false;
    m_noteLabel->setText(text);
    m_noteLabel->setToolTip(text);
    layoutStrip();
}

QUrl MediaViewPlayerView::source() const
{
    return m_player ? m_player->source() : QUrl();
}

// Both limits are exclusive: 301 gives Floating, 300 and 101 give Minimal, 100 gives None.
MediaViewPlayerView::ControlsStyle MediaViewPlayerView::controlsStyleForWidth(int width)
{
    if (width > 300)
        return ControlsStyle::Floating;
    if (width > 100)
        return ControlsStyle::Minimal;
    return ControlsStyle::None;
}

void MediaViewPlayerView::setControlsStyle(ControlsStyle style)
{
    if (style == m_controlsStyle)
        return;
    m_controlsStyle = style;
    layoutStrip();
}

void MediaViewPlayerView::updatePlayPause()
{
    const bool playing = m_player->playbackState() == QMediaPlayer::PlayingState;
    // Nothing to play: no file, or a sound file with no sound output.
    m_playPauseButton->setEnabled(!m_player->source().isEmpty() && !(!m_videoWidget && !m_audioOutput));
    const QString name = playing ? QStringLiteral("SlideshowPauseButton") : QStringLiteral("SlideshowPlayButton");
    m_playPauseButton->setIcon(QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageForDisplayNamed(
        name, QSize(18, 18), palette().color(QPalette::WindowText), devicePixelRatioF()))));
}

void MediaViewPlayerView::updatePosition()
{
    const qint64 duration = m_player->duration();
    // While the user drags, the slider is left alone, or playback would pull the handle away. The
    // time label goes on following the player.
    if (!m_positionSlider->isSliderDown()) {
        // The slider counts milliseconds in an int, so longer media are capped at INT_MAX, nearly
        // 25 days.
        m_positionSlider->setRange(0, int(std::min<qint64>(duration, INT_MAX)));
        m_positionSlider->setValue(int(std::min<qint64>(m_player->position(), INT_MAX)));
    }
    m_timeLabel->setText(QStringLiteral("%1 / %2").arg(timeText(m_player->position()), timeText(duration)));
}

// The one place that sets the strip's visibility and geometry; it runs again after a change of
// size, style or note.
void MediaViewPlayerView::layoutStrip()
{
    const bool strip = m_controlsStyle != ControlsStyle::None;
    m_strip->setVisible(strip);
    // A note (why the file does not play) takes the place of the position and the time.
    const bool noted = !m_noteLabel->text().isEmpty();
    m_positionSlider->setVisible(m_controlsStyle == ControlsStyle::Floating && !noted);
    m_timeLabel->setVisible(m_controlsStyle == ControlsStyle::Floating && !noted);
    m_noteLabel->setVisible(m_controlsStyle == ControlsStyle::Floating && noted);
    const int stripHeight = strip ? StripHeight : 0;
    // A view of 640 by 392 gives the picture 640 by 360 and leaves 32 for the strip; without a
    // strip the picture gets the full height. The lower bound keeps the height from going negative
    // in a view flatter than the strip.
    if (m_videoWidget)
        m_videoWidget->setGeometry(0, 0, width(), std::max(0, height() - stripHeight));
    if (strip) {
        // Without video the strip sits in the middle of the view.
        const int y = m_videoWidget ? height() - stripHeight : (height() - stripHeight) / 2;
        m_strip->setGeometry(0, y, width(), stripHeight);
    }
}

void MediaViewPlayerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutStrip();
}

void MediaViewPlayerView::paintEvent(QPaintEvent *)
{
    // The rounded panel is the background of a sound file only. Its inset of half a pixel keeps
    // the smoothed edge inside the widget.
    if (m_videoWidget)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::AlternateBase));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
