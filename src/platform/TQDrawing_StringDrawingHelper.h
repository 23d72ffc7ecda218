#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// Measuring and drawing plain strings.
class TQDrawing_StringDrawingHelper
{
public:
    // The size the string takes drawn in the font (line breaks in the string start new lines).
    static QSizeF sizeOfString(const QString &string, const QFont &font);
    // Draws the string in the rectangle (clipped to it), wrapping words when asked; alignment
    // takes Qt's horizontal and vertical flags.
    static void drawString(QPainter &painter, const QString &string, const QRectF &rect,
                           const QFont &font, const QColor &color,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop,
                           bool wordWrap = false);
};
