/*
 * Paints the footer from the current tint and background colours, then draws the hairline over the
 * fill. The line is drawn even when there is no valid fill.
 */
#include "BaseSheetFooterView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QPainter>

BaseSheetFooterView::BaseSheetFooterView(QWidget *parent)
    : QWidget(parent)
{
}

QColor BaseSheetFooterView::backgroundFillColor() const
{
    const QColor tint = tintColorIfAvailableOrDefaultColor(this);
    if (!tint.isValid())
        return QColor();
    const QColor background = CommonColorsHelper::predominentBackgroundColor();
    if (CommonColorsHelper::isDarkAppearance()) {
        // The tint is blended with the background first and that result with black; the light case
        // needs only one blend.
        return CommonColorsHelper::blendedColor(
            CommonColorsHelper::blendedColor(tint, 0.85, background), 0.4, Qt::black);
    }
    return CommonColorsHelper::blendedColor(tint, 0.9, background);
}

void BaseSheetFooterView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill = backgroundFillColor();
    if (fill.isValid())
        painter.fillRect(rect(), fill);
    // Our y grows downwards: the top edge is the first pixel row.
    painter.setPen(QPen(CommonColorsHelper::colorWithAlpha(
                            CommonColorsHelper::invertedPredominantBackgroundColor(), 0.075),
                        1.0));
    // A pen 1 wide centred on 0.5 covers exactly the row from 0 to 1.
    painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}
