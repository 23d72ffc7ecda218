/*
 * Measures strings and draws them with Qt, either as a block or as one line laid out by hand.
 * drawString sets font and pen itself and restores the painter afterwards, while
 * drawSingleLineIfItFits relies on the font and pen already set and leaves the fallback to its
 * caller when it answers false.
 */
#include "TQDrawing_StringDrawingHelper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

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

bool TQDrawing_StringDrawingHelper::drawSingleLineIfItFits(QPainter &painter, const QString &string,
                                                           const QRect &rect, Qt::Alignment alignment)
{
    // Tabs and line breaks lie below 0x20, so a string holding one is refused before any layout is
    // made.
    for (const QChar c : string) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) || c.unicode() >= 0x590)
            return false;
    }
    // As drawText lays out one line: its text option, the painter's font for the painter's
    // device, the line as high as ascent and descent, placed by the alignment.
    QTextLayout layout(string, painter.font(), painter.device());
    QTextOption option;
    // With no wrapping at the width, the whole string stays in the one line and its natural width
    // can be compared with the rectangle's.
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(qMax(0, rect.width()));
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (line.naturalTextWidth() > rect.width())
        return false;
    const qreal height = line.ascent() + line.descent();
    qreal x = 0, y = 0;
    if (alignment & Qt::AlignBottom)
        y = rect.height() - height;
    else if (alignment & Qt::AlignVCenter)
        y = (rect.height() - height) / 2;
    const qreal advance = line.horizontalAdvance();
    if (alignment & Qt::AlignRight)
        x = rect.width() - advance;
    else if (alignment & Qt::AlignHCenter)
        x = (rect.width() - advance) / 2;
    line.draw(&painter, QPointF(rect.x() + x, rect.y() + y));
    return true;
}
