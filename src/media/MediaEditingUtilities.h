#pragma once

#include <QPointF>

class QPainter;

// Small drawing helpers of the media views.
namespace MediaEditingUtilities {
// A handle of a rectangle: a black circle of diameter 12 at half opacity with a white dot of
// diameter 4 in its middle, centred on the point.
void drawHandleAtPoint(QPainter &painter, const QPointF &point);
}
