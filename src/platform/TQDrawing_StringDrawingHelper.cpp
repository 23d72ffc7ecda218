#include "TQDrawing_StringDrawingHelper.h"

#include <QFontMetricsF>
#include <QPainter>

QSizeF TQDrawing_StringDrawingHelper::sizeOfString(const QString &string, const QFont &font)
{
    if (string.isEmpty())
        return QSizeF(0, 0);
    return QFontMetricsF(font).size(0, string);
}

void TQDrawing_StringDrawingHelper::drawString(QPainter &painter, const QString &string,
                                               const QRectF &rect, const QFont &font,
                                               const QColor &color, Qt::Alignment alignment,
                                               bool wordWrap)
{
    if (string.isEmpty() || rect.isEmpty())
        return;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    int flags = int(alignment);
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    painter.drawText(rect, flags, string);
    painter.restore();
}
