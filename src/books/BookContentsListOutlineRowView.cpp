/*
 * Fills the selection and draws the chapter line of an outline row; the outline's drawRow calls
 * the first before the row's content and the second after it.
 */
#include "BookContentsListOutlineRowView.h"

#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"

#include <QPainter>

QColor BookContentsListOutlineRowView::selectionColor(const QWidget *view, bool emphasized)
{
    QColor base = PaneColors::tintColorIfAvailableOrNull(view);
    // Without a tint from the view, a fixed blue is used.
    if (!base.isValid())
        base = QColor(0, 122, 255);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    if (emphasized)
        return CommonColorsHelper::blendedColor(
            base, 0.5, CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(dark ? 0.2 : 0.0));
    // Without emphasis, the dark appearance uses a plain grey and ignores the tint.
    if (dark)
        return QColor::fromRgbF(70.0 / 255.0, 70.0 / 255.0, 70.0 / 255.0, 1.0);
    return CommonColorsHelper::blendedColor(base, 0.9,
                                            CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.0));
}

void BookContentsListOutlineRowView::drawSelectionInRect(QPainter &painter, const QRectF &rect, const QWidget *view,
                                                         bool emphasized)
{
    painter.fillRect(rect, selectionColor(view, emphasized));
}

void BookContentsListOutlineRowView::drawSeparatorInRect(QPainter &painter, const QRectF &rowRect)
{
    painter.save();
    // A secondary separator: a little stronger than the tertiary one of lists.
    const QColor color = CommonColorsHelper::isDarkAppearance() ? QColor(255, 255, 255, 48) : QColor(0, 0, 0, 48);
    painter.setPen(QPen(color, 1));
    // QRectF::bottom() is top plus height: a row at 20 with height 30 has its bottom at 50, so the
    // line is centred on 50.5.
    const qreal y = rowRect.bottom() + 0.5;
    painter.drawLine(QPointF(rowRect.left() + 10, y), QPointF(rowRect.right() + 1, y));
    painter.restore();
}
