#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>
#include <QWidget>

class SlideshowView;

// The panel at the bottom of the slideshow: previous, play or pause, next, the counter and the
// button that leaves the show. Its opacity fades; the slideshow decides when.
class SlideshowControllerView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int FadeOutMilliseconds = 250;
    static constexpr int FadeInMilliseconds = 250;

    explicit SlideshowControllerView(SlideshowView *slideshowView);
    ~SlideshowControllerView() override;
    void teardown();

    void buildContentViews();
    // Counter, enabled buttons and the play or pause picture from the slideshow's state.
    void update();

    void closeButtonPressed();
    void nextButtonPressed();
    void previousButtonPressed();
    void playPauseButtonPressed();

    QPushButton *closeButton() const { return m_closeButton; }
    QToolButton *nextButton() const { return m_nextButton; }
    QToolButton *previousButton() const { return m_previousButton; }
    QToolButton *playPauseButton() const { return m_playPauseButton; }
    QLabel *countLabel() const { return m_countLabel; }
    // "SlideshowPlayButton" while paused, else "SlideshowPauseButton".
    QString playPauseImageName() const { return m_playPauseImageName; }

    double opacity() const { return m_opacity; }
    double targetOpacity() const { return m_targetOpacity; }
    void fadeTo(double opacity, int milliseconds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *makeButton(const QString &imageName, const QString &toolTip);
    void setImage(QToolButton *button, const QString &imageName);
    void applyOpacity(double opacity);

    QPointer<SlideshowView> m_slideshowView;
    QPointer<QPushButton> m_closeButton;
    QPointer<QToolButton> m_nextButton;
    QPointer<QToolButton> m_previousButton;
    QPointer<QToolButton> m_playPauseButton;
    QPointer<QLabel> m_countLabel;
    QString m_playPauseImageName;
    QVariantAnimation m_fade;
    double m_opacity = 1;
    double m_targetOpacity = 1;
    bool m_tornDown = false;
};
