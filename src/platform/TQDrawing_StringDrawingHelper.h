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
    // Draws the string on one line into rect with the painter's font and pen, pixel for pixel as
    // painter.drawText(rect, alignment | Qt::TextSingleLine, string) does, if it fits into the
    // width as it stands (eliding would leave it unchanged): one layout measures and draws it,
    // where eliding and drawing lay it out twice. Answers false and draws nothing when it does
    // not fit, or when it is not plain left-to-right text (control characters, scripts from
    // Hebrew on), which the caller then elides and draws as usual.
    static bool drawSingleLineIfItFits(QPainter &painter, const QString &string, const QRect &rect,
                                       Qt::Alignment alignment);
};
