/*
 * Paints the header in layers: the tinted fill, then the hairline, then the title on top. The
 * setters only store a value and request a repaint, and the colours are looked up at each paint.
 */
#include "BaseSheetHeaderView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QPainter>

BaseSheetHeaderView::BaseSheetHeaderView(QWidget *parent)
    : QWidget(parent)
{
}

void BaseSheetHeaderView::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    update();
}

void BaseSheetHeaderView::setStyle(int style)
{
    if (m_style == style)
        return;
    m_style = style;
    update();
}

QColor BaseSheetHeaderView::backgroundFillColor() const
{
    const QColor tint = tintColorIfAvailableOrDefaultColor(this);
    if (!tint.isValid())
        return QColor();
    QColor fill = CommonColorsHelper::blendedColor(
        tint, 0.8, CommonColorsHelper::predominentBackgroundColor());
    if (CommonColorsHelper::isDarkAppearance())
        fill = CommonColorsHelper::blendedColor(fill, 0.4, Qt::black);
    return fill;
}

void BaseSheetHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill = backgroundFillColor();
    if (fill.isValid())
        painter.fillRect(rect(), fill);
    // Style 2 also gets no line here, though BaseSheet makes no header view at all for it.
    if (m_style == 0) {
        painter.setPen(QPen(CommonColorsHelper::colorWithAlpha(
                                CommonColorsHelper::invertedPredominantBackgroundColor(), 0.05),
                            1.0));
        // Half a pixel above the bottom edge: at a height of 38 the line is centred on 37.5 and
        // fills the last row.
        const qreal y = height() - 0.5;
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
    }
    if (!m_title.isEmpty()) {
        // Set before the title is shortened below, since the painter's font metrics follow its
        // current font.
        painter.setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(15));
        painter.setPen(CommonColorsHelper::labelColor());
        // In a header of 300 by 38 the text gets 280 by 26, and a title wider than 280 ends in an
        // ellipsis.
        const QRect textRect(10, 10, width() - 20, height() - 12);
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(m_title, Qt::ElideRight,
                                                          textRect.width()));
    }
}
