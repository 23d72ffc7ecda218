/*
 * Fills its area with a darkened tint in the dark appearance and paints nothing in the light one.
 * The colour is worked out anew at each paint, so an appearance or palette change needs only a
 * repaint.
 */
#include "BaseSheetContentBackgroundView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/WindowTint.h"

#include <QEvent>
#include <QPainter>

BaseSheetContentBackgroundView::BaseSheetContentBackgroundView(QWidget *parent)
    : QWidget(parent)
{
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { update(); });
}

BaseSheetContentBackgroundView::~BaseSheetContentBackgroundView()
{
    // The registered callback captures this view, so it must not stay behind after it.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QColor BaseSheetContentBackgroundView::backgroundFillColor() const
{
    if (!CommonColorsHelper::isDarkAppearance())
        return QColor();
    // Without a tint the view stays unpainted, where the header and footer ask for a default
    // colour instead.
    const QColor tint = tintColorIfAvailableOrNull(this);
    if (!tint.isValid())
        return QColor();
    return CommonColorsHelper::blendedColor(tint, 0.925, Qt::black);
}

void BaseSheetContentBackgroundView::paintEvent(QPaintEvent *)
{
    const QColor fill = backgroundFillColor();
    if (!fill.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), fill);
}

void BaseSheetContentBackgroundView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}
