/*
 * Paints a two-tone handle with the translucent disc first, as the dot would otherwise be dimmed,
 * and hands the painter back unchanged.
 */
#include "media/MediaEditingUtilities.h"

#include <QPainter>

void MediaEditingUtilities::drawHandleAtPoint(QPainter &painter, const QPointF &point)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 128));
    painter.drawEllipse(point, 6.0, 6.0);
    painter.setBrush(Qt::white);
    painter.drawEllipse(point, 2.0, 2.0);
    painter.restore();
}
