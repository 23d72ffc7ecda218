/*
 * Draws icon, title artwork and version line as functions of one clock, m_elapsed, which counts
 * the seconds into the entrance. A delayed call starts a single animation that advances the clock,
 * and paintEvent derives each part's opacity, position and scale from it. When the clock stands at
 * its end value, the same code paints the finished state. The window's activation adds a common
 * dimming factor, and the tinted artwork is cached until the appearance or the band's size
 * changes.
 */
#include "WelcomeWindowTitleView.h"

#include "platform/ApplicationInfo.h"
#include "platform/CommonColorsHelper.h"
#include "platform/DelayedPerform.h"
#include "platform/GraphicsAdditions.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr qreal EntranceDuration = 2.5; // seconds, the end of the last animation
constexpr int AppIconSize = 72;

// Maps the clock to 0..1 for one part of the entrance, held at 0 before it begins and at 1 after
// it ends. With begin 0.2 and duration 1.2, an elapsed 0.8 gives 0.5. The duration must not be
// zero.
qreal progress(qreal elapsed, qreal begin, qreal duration)
{
    return qBound(0.0, (elapsed - begin) / duration, 1.0);
}
} // namespace

WelcomeWindowTitleView::WelcomeWindowTitleView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Mouse events pass through to the widget underneath, so the view does not block clicks there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { updateLayersForChangedAppearance(); });
    m_entrance = new QVariantAnimation(this);
    // The animated value is the time in seconds itself and runs linearly; the easing is applied
    // for each part in paintEvent.
    m_entrance->setStartValue(0.0);
    m_entrance->setEndValue(EntranceDuration);
    m_entrance->setDuration(int(EntranceDuration * 1000));
    connect(m_entrance, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_elapsed = value.toReal();
        update();
    });
    DelayedPerform::cancelPreviousPerformRequests(this);
    DelayedPerform::performAfterDelay(this, QStringLiteral("addOrderInAnimations"), 0.1,
                                      [this] { addOrderInAnimations(); });
}

WelcomeWindowTitleView::~WelcomeWindowTitleView()
{
    teardown();
}

// Cancels a start that is still pending, stops a running entrance and removes the observer, whose
// callback captures this. The flag makes the destructor's call harmless after an explicit one.
void WelcomeWindowTitleView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    DelayedPerform::cancelPreviousPerformRequests(this);
    NotificationCenter::defaultCenter().removeObserver(this);
    m_entrance->stop();
}

QString WelcomeWindowTitleView::versionText()
{
    return L10n::app("_WelcomeWindow_VersionFormat", "WelcomeWindowStrings")
        .arg(ApplicationInfo::version());
}

QSize WelcomeWindowTitleView::sizeHint() const
{
    return QSize(240, IconAreaHeight + TitleBandHeight + VersionLineHeight);
}

void WelcomeWindowTitleView::addOrderInAnimations()
{
    if (m_tornDown)
        return;
    m_entrance->start();
}

// The pending start must be cancelled as well; otherwise it would still fire and replay the
// entrance from 0. Setting the clock to its end makes the next paint show the final state.
void WelcomeWindowTitleView::finishOrderInAnimations()
{
    DelayedPerform::cancelPreviousPerformRequests(this);
    m_entrance->stop();
    m_elapsed = EntranceDuration;
    update();
}

bool WelcomeWindowTitleView::isOrderInAnimationRunning() const
{
    return m_entrance->state() == QAbstractAnimation::Running;
}

void WelcomeWindowTitleView::updateLayersForChangedAppearance()
{
    // The cached artwork carries the old label colour; a null image makes the next paint load and
    // tint it again.
    m_titleArt = QImage();
    update();
}

void WelcomeWindowTitleView::windowStateDidChange()
{
    const qreal alpha = isActiveWindow() ? 1.0 : 0.7;
    // Repaints only on a real change between 1.0 and 0.7.
    if (!qFuzzyCompare(alpha, m_windowAlpha)) {
        m_windowAlpha = alpha;
        update();
    }
}

void WelcomeWindowTitleView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        windowStateDidChange();
    else if (event->type() == QEvent::PaletteChange)
        updateLayersForChangedAppearance();
    QWidget::changeEvent(event);
}

void WelcomeWindowTitleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    const qreal dpr = devicePixelRatioF();

    // The application's icon rises into place first.
    const qreal iconProgress = QEasingCurve(QEasingCurve::OutCubic)
                                   .valueForProgress(progress(m_elapsed, 0.2, 1.2));
    // The icon is complete at 0.2 + 1.2 = 1.4 seconds. Meanwhile its top moves from 28 to 18 below
    // the view's top, so it ends at 90, inside the 96 of the icon area.
    painter.setOpacity(m_windowAlpha * iconProgress);
    const QImage icon = ImageCatalog::imageNamed(QStringLiteral("AppIcon"),
                                                 QSize(AppIconSize, AppIconSize), dpr);
    const QRectF iconRect(bounds.center().x() - AppIconSize / 2.0,
                          bounds.top() + 18 + (1.0 - iconProgress) * 10, AppIconSize,
                          AppIconSize);
    painter.drawImage(iconRect, icon);

    // Title artwork: a band above the version line, scaled from 0.9 and faded in.
    const QRectF band(bounds.left() + 8, bounds.top() + IconAreaHeight, bounds.width() - 16,
                      TitleBandHeight);
    const QSize artSize = band.size().toSize();
    // Loading and tinting are too much to repeat for every animation frame, so the result is kept
    // for as long as the band keeps its size.
    if (m_titleArt.isNull() || m_titleArtSize != artSize) {
        QImage art = ImageCatalog::imageNamed(QStringLiteral("WelcomeWindowTitleArt"),
                                              QSize(), dpr);
        if (!art.isNull()) {
            // The first load supplies the proportions; the second asks for the size that fits the
            // band. The fit is made in device pixels: for a band of 224 x 50 at ratio 2, artwork
            // of 800 x 200 is fitted into 448 x 100 as 400 x 100 and requested as 200 x 50.
            const QSize fitted = art.size().scaled(artSize * dpr, Qt::KeepAspectRatio);
            art = ImageCatalog::imageNamed(QStringLiteral("WelcomeWindowTitleArt"),
                                           fitted / dpr, dpr);
            m_titleArt = GraphicsAdditions::imageTintedWithColor(art,
                                                                 CommonColorsHelper::labelColor());
        }
        m_titleArtSize = artSize;
    }
    if (!m_titleArt.isNull()) {
        const qreal scaleProgress = QEasingCurve(QEasingCurve::OutCubic)
                                        .valueForProgress(progress(m_elapsed, 0.0, 1.5));
        const qreal scale = 0.9 + 0.1 * scaleProgress;
        // Back from pixels to logical units, or the artwork would be drawn twice as large at ratio
        // 2.
        const QSizeF artPoints = QSizeF(m_titleArt.size()) / m_titleArt.devicePixelRatio();
        QRectF target(QPointF(), artPoints * scale);
        target.moveCenter(band.center());
        // The fade runs from 0.5 to 2.5 seconds and so sets the least EntranceDuration; a shorter
        // one would leave the artwork partly faded. At 1.5 seconds the factor is 0.5 * 0.92 =
        // 0.46.
        painter.setOpacity(m_windowAlpha * progress(m_elapsed, 0.5, 2.0) * 0.92);
        painter.drawImage(target, m_titleArt);
    }

    // Version line: slides in from the left once the artwork is there.
    const qreal versionProgress = QEasingCurve(QEasingCurve::OutCubic)
                                      .valueForProgress(progress(m_elapsed, 2.0, 0.45));
    QFont versionFont = font();
    versionFont.setPixelSize(11);
    versionFont.setWeight(QFont::DemiBold);
    painter.setFont(versionFont);
    painter.setOpacity(m_windowAlpha * versionProgress * 0.8);
    painter.setPen(CommonColorsHelper::blendedColor(
        CommonColorsHelper::generalAppTintColor(), 0.5,
        CommonColorsHelper::invertedPredominantBackgroundColor()));
    // The line starts 100 to the left, fully transparent, and settles at 2.45 seconds, just before
    // the clock ends.
    const QRectF versionRect(band.left() - (1.0 - versionProgress) * 100,
                             band.bottom(), band.width(), VersionLineHeight);
    painter.drawText(versionRect, Qt::AlignHCenter | Qt::AlignTop, versionText());
}
