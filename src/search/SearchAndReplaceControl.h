#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

// The flat frame that the search-and-replace controls draw instead of the system's bezel, so
// that they sit well on the coloured group panels in light and dark appearance.
class SearchAndReplaceControl
{
public:
    // A rounded rectangle filled with the tint blended into the background, and a hairline
    // (one device pixel) stroke inset by half its width.
    static void drawBorderedFrameInRect(QPainter *painter, const QRectF &rect, const QWidget *view);
    // The shape of the focus ring: the rectangle inset by 1.5, corner radius 0.66.
    static void drawFocusBorderedFrameInRect(QPainter *painter, const QRectF &rect,
                                             const QWidget *view);
    // The width of the frame line: one device pixel.
    static qreal frameLineWidth(const QWidget *view);
    static QColor frameFillColor(const QWidget *view);
    static QColor frameStrokeColor(const QWidget *view);
    // Gives a text field the label colours of the appearance (its own background stays clear).
    static void applyTextColors(QWidget *field);
};
