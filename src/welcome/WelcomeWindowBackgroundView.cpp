/*
 * Paints one flat colour behind the database list. The colour is worked out afresh in each paint,
 * so changes of appearance, palette or window activation only have to request a repaint.
 */
#include "WelcomeWindowBackgroundView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"

#include <QEvent>
#include <QPainter>

WelcomeWindowBackgroundView::WelcomeWindowBackgroundView(QWidget *parent)
    : QWidget(parent)
{
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { update(); });
}

WelcomeWindowBackgroundView::~WelcomeWindowBackgroundView()
{
    teardown();
}

void WelcomeWindowBackgroundView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Ends the subscription made in the constructor, whose callback uses this object.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QColor WelcomeWindowBackgroundView::backgroundColor(bool dark, bool main)
{
    if (!dark)
        return CommonColorsHelper::predominentBackgroundColor();
    // Only the dark appearance looks at main: 0.025 for an active window, 0.035 for an inactive
    // one.
    return CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(main ? 0.025
                                                                                        : 0.035);
}

void WelcomeWindowBackgroundView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void WelcomeWindowBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A window that is not visible yet counts as active, so it is not painted in the inactive
    // shade beforehand.
    const bool main = isActiveWindow() || !window()->isVisible();
    painter.fillRect(rect(), backgroundColor(CommonColorsHelper::isDarkAppearance(), main));
}
