/*
 * Draws a small rounded control panel and passes its button clicks on to the slideshow that is its
 * parent. The panel keeps no playing state of its own: update() reads position, limits and pause
 * state from the show and adjusts the counter, buttons and icon. Fading runs through one
 * animation, whose values reach the opacity effect by way of applyOpacity. After teardown the link
 * to the show is cut and clicks do nothing.
 */
#include "media/SlideshowControllerView.h"

#include "media/SlideshowView.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

SlideshowControllerView::SlideshowControllerView(SlideshowView *slideshowView)
    : QWidget(slideshowView)
    , m_slideshowView(slideshowView)
{
    // The size must be set before buildContentViews, which works out the positions from width()
    // and height().
    resize(300, 100);
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(1);
    setGraphicsEffect(effect);
    connect(&m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyOpacity(value.toDouble()); });
    buildContentViews();
}

SlideshowControllerView::~SlideshowControllerView()
{
    teardown();
}

void SlideshowControllerView::teardown()
{
    // Runs once, whether called directly or from the destructor. Stopping the animation ends the
    // calls to applyOpacity, and the null pointer turns the button handlers into no-ops.
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_fade.stop();
    m_slideshowView = nullptr;
}

QToolButton *SlideshowControllerView::makeButton(const QString &imageName, const QString &toolTip)
{
    auto *button = new QToolButton(this);
    button->setAutoRaise(true);
    // A click on the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    button->setIconSize(QSize(24, 24));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    setImage(button, imageName);
    return button;
}

void SlideshowControllerView::setImage(QToolButton *button, const QString &imageName)
{
    // Rendered for the screen's pixel ratio at the time of the call. The disabled picture is the
    // same shape in white at 80 of 255, about 31 percent; without it QIcon would derive a disabled
    // look from the style.
    const qreal ratio = devicePixelRatioF();
    QImage enabled = TQDrawing_ImagesHelper::imageForDisplayNamed(imageName, QSize(24, 24), Qt::white, ratio);
    QImage disabled = TQDrawing_ImagesHelper::imageForDisplayNamed(imageName, QSize(24, 24),
                                                                  QColor(255, 255, 255, 80), ratio);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(enabled), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(disabled), QIcon::Disabled);
    button->setIcon(icon);
}

// Call once, after the size is set, since each call creates new child widgets. At 300 by 100 the
// buttons lie at x 16, 134 and 252, all at y 30, which leaves 16 pixels free on both sides.
void SlideshowControllerView::buildContentViews()
{
    const int w = width();
    const int h = height();
    m_closeButton = new QPushButton(L10n::app(QStringLiteral("_SlideshowControllerLayer_QuitFullscreen")), this);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    QFont small = m_closeButton->font();
    // A font sized in pixels reports a point size of -1, so the lower limit of 7 also covers that
    // case. A 13 point font becomes 11.
    small.setPointSizeF(std::max(7.0, small.pointSizeF() - 2));
    m_closeButton->setFont(small);
    m_closeButton->adjustSize();
    // Centring needs the final size, so adjustSize comes first. The lower edge ends 14 pixels
    // above the panel's.
    m_closeButton->move(w / 2 - m_closeButton->width() / 2, h - 14 - m_closeButton->height());
    connect(m_closeButton, &QPushButton::clicked, this, &SlideshowControllerView::closeButtonPressed);

    m_previousButton = makeButton(QStringLiteral("SlideshowPreviousButton"),
                                  L10n::app(QStringLiteral("_SlideshowControllerLayer_PreviousToolTip")));
    m_previousButton->setGeometry(16, h / 2 - 20, 32, 32);
    connect(m_previousButton, &QToolButton::clicked, this, &SlideshowControllerView::previousButtonPressed);
    m_nextButton = makeButton(QStringLiteral("SlideshowNextButton"),
                              L10n::app(QStringLiteral("_SlideshowControllerLayer_NextToolTip")));
    m_nextButton->setGeometry(w - 48, h / 2 - 20, 32, 32);
    connect(m_nextButton, &QToolButton::clicked, this, &SlideshowControllerView::nextButtonPressed);
    // Recorded to match the icon created next, as update() compares names to decide whether to
    // change it.
    m_playPauseImageName = QStringLiteral("SlideshowPauseButton");
    m_playPauseButton = makeButton(m_playPauseImageName,
                                   L10n::app(QStringLiteral("_SlideshowControllerLayer_PlayPauseToolTip")));
    m_playPauseButton->setGeometry(w / 2 - 16, h / 2 - 20, 32, 32);
    connect(m_playPauseButton, &QToolButton::clicked, this, &SlideshowControllerView::playPauseButtonPressed);

    m_countLabel = new QLabel(this);
    m_countLabel->setAlignment(Qt::AlignCenter);
    m_countLabel->setFont(small);
    m_countLabel->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 160);"));
    m_countLabel->setGeometry(w / 2 - 100, 8, 200, 16);
}

// QWidget::update is not virtual, so this hides it: a call through a QWidget pointer only repaints
// and leaves the counter and buttons as they are.
void SlideshowControllerView::update()
{
    if (!m_slideshowView || m_tornDown)
        return;
    const SlideshowView *show = m_slideshowView;
    // The index counts from 0 and the display from 1: index 0 of 12 objects gives 1 and 12.
    m_countLabel->setText(L10n::app(QStringLiteral("_SlideshowControllerLayer_CountString"))
                              .arg(quint32(show->currentObjectIndex() + 1))
                              .arg(quint64(show->objects().size())));
    m_nextButton->setEnabled(show->canShowNextObject());
    m_previousButton->setEnabled(show->canShowPreviousObject());
    const QString name = show->isPaused() ? QStringLiteral("SlideshowPlayButton")
                                          : QStringLiteral("SlideshowPauseButton");
    // The icon is rendered again only when the pause state has changed since the last call.
    if (name != m_playPauseImageName) {
        m_playPauseImageName = name;
        setImage(m_playPauseButton, name);
    }
    // The qualified name is needed; a plain update() would call this method again without end.
    QWidget::update();
}

void SlideshowControllerView::closeButtonPressed()
{
    if (m_slideshowView)
        m_slideshowView->closeFullscreenWindow();
}

void SlideshowControllerView::nextButtonPressed()
{
    if (m_slideshowView)
        m_slideshowView->showNextObject();
}

void SlideshowControllerView::previousButtonPressed()
{
    if (m_slideshowView)
        m_slideshowView->showPreviousObject();
}

// Like the other handlers, this leaves the panel's look alone; the icon changes when update() next
// reads the show's state.
void SlideshowControllerView::playPauseButtonPressed()
{
    if (m_slideshowView)
        m_slideshowView->playPause();
}

// Starts from the opacity reached so far, so a fade can be reversed midway without a jump: at 0.4,
// fadeTo(1, 250) runs from 0.4 to 1. The target is known at once, while m_opacity follows with the
// animation.
void SlideshowControllerView::fadeTo(double opacity, int milliseconds)
{
    m_targetOpacity = opacity;
    m_fade.stop();
    m_fade.setStartValue(m_opacity);
    m_fade.setEndValue(opacity);
    // Zero or a negative duration counts as 1 millisecond.
    m_fade.setDuration(std::max(1, milliseconds));
    m_fade.start();
}

void SlideshowControllerView::applyOpacity(double opacity)
{
    m_opacity = opacity;
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect()))
        effect->setOpacity(opacity);
    // A panel faded out takes no clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents, opacity <= 0.01);
}

void SlideshowControllerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Pulled in by 1 pixel on each side, 298 by 98 at the usual size, so that the smoothed edge is
    // not cut off.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    painter.fillPath(path, QColor(30, 30, 30, 210));
}
