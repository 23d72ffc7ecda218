/*
 * Draws a count as digits centred on a rounded plate 16 pixels high. Measuring and painting take
 * the same font from one helper, so a plate sized for a count fits the digits drawn on it.
 */
#include "CountBadgeView.h"

#include "platform/CommonColorsHelper.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
QFont badgeFont()
{
    QFont font;
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    return font;
}
} // namespace

CountBadgeView::CountBadgeView(QWidget *parent)
    : QWidget(parent)
{
}

void CountBadgeView::setCountToDisplay(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    updateGeometry();
    update();
}

QSize CountBadgeView::requiredSizeForCount(int count)
{
    const QFontMetrics metrics(badgeFont());
    // Digits 6 wide give 16, a circle; digits 20 wide give 30.
    const int text = metrics.horizontalAdvance(QString::number(count));
    // At least round; a little wider than the digits otherwise.
    return QSize(qMax(16, text + 10), 16);
}

void CountBadgeView::paintBadge(QPainter &painter, const QRectF &rect, int count,
                                const QColor &fill, const QColor &text)
{
    // The painter may be a caller's, so pen, brush, font and hints are restored at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.setFont(badgeFont());
    painter.setPen(text);
    painter.drawText(rect, Qt::AlignCenter, QString::number(count));
    painter.restore();
}

void CountBadgeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QSize size = requiredSize();
    // The plate stays centred at its required size, however large the widget is.
    const QRectF rect(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0),
                      size);
    paintBadge(painter, rect, m_count,
               CommonColorsHelper::colorWithAlpha(CommonColorsHelper::secondaryLabelColor(), 0.25),
               CommonColorsHelper::labelColor());
}
