/*
 * Paints the sidebar's backdrop in three layers: an opaque-style base colour, the tint gradient,
 * then the shadow strip. backgroundTintStops works out the gradient from its arguments and the
 * current tint, and paintEvent scales its alphas down before drawing. Nothing is cached, so a
 * change of appearance, palette or window activation just needs a repaint.
 */
#include "WelcomeWindowSidebarView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

WelcomeWindowSidebarView::WelcomeWindowSidebarView(QWidget *parent)
    : QWidget(parent)
{
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { update(); });
}

WelcomeWindowSidebarView::~WelcomeWindowSidebarView()
{
    teardown();
}

// The destructor calls this too, so the flag makes a second call do nothing. The observer's
// callback captures this and has to be removed before the view is gone.
void WelcomeWindowSidebarView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
}

QList<WelcomeWindowSidebarView::GradientStop> WelcomeWindowSidebarView::backgroundTintStops(
    bool dark, bool main, qreal height)
{
    const QColor tint = CommonColorsHelper::generalAppTintColor();
    // An empty list tells paintEvent to leave the plain background.
    if (!tint.isValid())
        return {};
    if (!dark) {
        const qreal a = main ? 0.35 : 0.6;
        const qreal b = main ? 0.8 : 0.7;
        return {{0.0, CommonColorsHelper::colorWithAlpha(tint, a)},
                {1.0, CommonColorsHelper::colorWithAlpha(tint, b)}};
    }
    const QColor base = main ? tint : CommonColorsHelper::blendedColor(tint, 0.5, Qt::black);
    const qreal a = main ? 0.4 : 0.8;
    const qreal b = main ? 0.7 : 0.9;
    // The middle stop keeps its distance from the end whatever the height.
    const qreal middle = height > 0 ? 1.0 - 500.0 / height : 0.0;
    // At a height of 1000 the middle stop lies at 0.5, 500 above the bottom; at 400 it would be
    // -0.25, which paintEvent skips. At exactly 500 it falls on 0.0 and replaces the first stop.
    return {{0.0, CommonColorsHelper::colorWithAlpha(base, a)},
            {middle, CommonColorsHelper::colorWithAlpha(base, b)},
            {1.0, CommonColorsHelper::colorWithAlpha(base, 1.0)}};
}

void WelcomeWindowSidebarView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void WelcomeWindowSidebarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    // A window not on screen yet counts as active, so rendering it beforehand gives the active
    // look.
    const bool main = isActiveWindow() || !window()->isVisible();
    const QRect bounds = rect();
    painter.fillRect(bounds, CommonColorsHelper::predominentBackgroundColor());

    // The stops' strengths were made for a blend over a vibrant backdrop; over a flat
    // background they are scaled down so that the tint stays a hint.
    const qreal strength = dark ? 0.22 : 0.16;
    const QList<GradientStop> stops = backgroundTintStops(dark, main, bounds.height());
    if (!stops.isEmpty()) {
        QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
        for (const GradientStop &stop : stops) {
            // A location below 0 (a short view in the dark appearance) lies outside the view.
            if (stop.location < 0.0)
                continue;
            // The scaling multiplies the stop's own alpha: 0.8 in the light appearance becomes 0.8
            // * 0.16 = 0.128.
            gradient.setColorAt(qBound(0.0, stop.location, 1.0),
                                CommonColorsHelper::colorWithAlpha(stop.color,
                                                                   stop.color.alphaF() * strength));
        }
        painter.fillRect(bounds, gradient);
    }

    // QRect::right() is the last column, one less than the edge, hence the + 1. For a width of 240
    // the gradient runs from 234 to 240 and covers columns 234 to 239.
    QLinearGradient shadow(bounds.right() - ShadowWidth + 1, 0, bounds.right() + 1, 0);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 0));
    shadow.setColorAt(1.0, QColor(0, 0, 0, int(255 * shadowOpacity(dark))));
    painter.fillRect(QRect(bounds.right() - ShadowWidth + 1, 0, ShadowWidth, bounds.height()),
                     shadow);
}
