#pragma once

#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaDevices;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

// Plays a video or a sound file with our control strip below it: play or pause, the position
// and the time. The strip follows the width it gets: everything (Floating), the play button
// only (Minimal) or nothing (None).
class MediaViewPlayerView : public QWidget
{
    Q_OBJECT
public:
    enum class ControlsStyle { None, Minimal, Floating };
    static constexpr int StripHeight = 32;

    MediaViewPlayerView(bool showsVideo, QWidget *parent = nullptr);
    ~MediaViewPlayerView() override;
    void teardown();

    void setSource(const QUrl &url);
    QUrl source() const;
    QMediaPlayer *player() const;
    QVideoWidget *videoWidget() const;
    // The size of the video's picture as it is shown (turned as the file says); invalid
    // before it is known or without video.
    QSize videoSize() const { return m_videoSize; }

    ControlsStyle controlsStyle() const { return m_controlsStyle; }
    void setControlsStyle(ControlsStyle style);
    // Floating above 300 points, Minimal above 100, else None.
    static ControlsStyle controlsStyleForWidth(int width);

    // Whether the sound goes to an output (false where the system has none).
    bool hasSoundOutput() const;
    // Why the file does not play, shown in place of the position and the time; empty while
    // nothing is wrong.
    QString note() const;

    QToolButton *playPauseButton() const;
    QSlider *positionSlider() const;
    QLabel *timeLabel() const;

signals:
    void videoSizeChanged(const QSize &size);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutStrip();
    void updatePlayPause();
    void updatePosition();
    void updateAudioOutput();
    void setVideoSize(const QSize &size);
    void showNote(const QString &text);

    QPointer<QMediaPlayer> m_player;
    QPointer<QAudioOutput> m_audioOutput;
    QPointer<QVideoWidget> m_videoWidget;
    QPointer<QWidget> m_strip;
    QPointer<QToolButton> m_playPauseButton;
    QPointer<QSlider> m_positionSlider;
    QPointer<QLabel> m_timeLabel;
    QPointer<QLabel> m_noteLabel;
    QPointer<QMediaDevices> m_mediaDevices;
    ControlsStyle m_controlsStyle = ControlsStyle::Floating;
    QSize m_videoSize;
    bool m_sizeFromFrames = false;
    bool m_noteIsAboutSoundOutput = false;
    bool m_tornDown = false;
};
