#pragma once

#include <QList>
#include <QPointF>

#include <QRectF>
#include <QSizeF>

// Fitting sizes and rectangles while keeping proportions. Empty or invalid sizes answer an
// empty size (or an empty rectangle at the centre of the bounds).
class TQDrawing_GeometryHelper
{
public:
    // A rectangle of the size's proportions, scaled up or down to the largest that fits the
    // bounds, centred in them.
    static QRectF scaledRectInBounds(const QRectF &bounds, const QSizeF &size);
    // A rectangle of the size itself when it fits the bounds, otherwise scaled down
    // proportionally until it fits; centred in the bounds.
    static QRectF fittedRectInBounds(const QRectF &bounds, const QSizeF &size);
    // The size scaled proportionally (up or down) to the largest that fits the other size.
    static QSizeF proportionallyScaleSize(const QSizeF &size, const QSizeF &toFitInSize);
    // A rectangle of the size centred on the bounds' centre.
    static QRectF centeredRectInBounds(const QRectF &bounds, const QSizeF &size);
    // The smallest rectangle holding all points; the zero rectangle for none.
    static QRectF boundsOfPoints(const QList<QPointF> &points);
    // The point on the rectangle's outline nearest to point (point itself when outside is
    // clamped onto the outline; a point inside goes to the nearest edge).
    static QPointF findNearestPointOnRectangle(const QRectF &rect, const QPointF &point);
};
