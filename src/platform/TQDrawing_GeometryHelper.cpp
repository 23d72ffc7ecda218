/*
 * Scales and centres rectangles in floating point, without rounding to pixels. The scaling
 * functions share one path: a size is checked, multiplied by a single factor, then placed around
 * the centre of the bounds.
 */
#include "TQDrawing_GeometryHelper.h"

#include <algorithm>

namespace {
bool isUsable(const QSizeF &size)
{
    return size.width() > 0 && size.height() > 0;
}
} // namespace

QSizeF TQDrawing_GeometryHelper::proportionallyScaleSize(const QSizeF &size,
                                                         const QSizeF &toFitInSize)
{
    if (!isUsable(size) || !isUsable(toFitInSize))
        return QSizeF(0, 0);
    // The tighter direction decides. For 200 x 100 into 50 x 50 the ratios are 0.25 and 0.5, so
    // the result is 50 x 25.
    const qreal factor = std::min(toFitInSize.width() / size.width(),
                                  toFitInSize.height() / size.height());
    return QSizeF(size.width() * factor, size.height() * factor);
}

QRectF TQDrawing_GeometryHelper::centeredRectInBounds(const QRectF &bounds, const QSizeF &size)
{
    // A size with a negative side counts as empty, which puts a zero rectangle at the centre.
    const QSizeF s = size.isValid() ? size : QSizeF(0, 0);
    const QPointF c = bounds.center();
    return QRectF(c.x() - s.width() / 2.0, c.y() - s.height() / 2.0, s.width(), s.height());
}

QRectF TQDrawing_GeometryHelper::scaledRectInBounds(const QRectF &bounds, const QSizeF &size)
{
    return centeredRectInBounds(bounds, proportionallyScaleSize(size, bounds.size()));
}

QRectF TQDrawing_GeometryHelper::fittedRectInBounds(const QRectF &bounds, const QSizeF &size)
{
    if (!isUsable(size) || !isUsable(bounds.size()))
        return centeredRectInBounds(bounds, QSizeF(0, 0));
    // In bounds of 100 x 100 at the origin, 40 x 20 keeps its size and lands at (30, 40), whereas
    // 200 x 100 shrinks to 100 x 50 at (0, 25).
    if (size.width() <= bounds.width() && size.height() <= bounds.height())
        return centeredRectInBounds(bounds, size);
    return scaledRectInBounds(bounds, size);
}

QRectF TQDrawing_GeometryHelper::boundsOfPoints(const QList<QPointF> &points)
{
    if (points.isEmpty())
        return QRectF();
    // Starting from the first point rather than zero keeps the origin out of the result; a single
    // point gives a rectangle of zero size.
    qreal minX = points.front().x(), maxX = minX, minY = points.front().y(), maxY = minY;
    for (const QPointF &p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

QPointF TQDrawing_GeometryHelper::findNearestPointOnRectangle(const QRectF &rect,
                                                              const QPointF &point)
{
    // std::clamp needs ordered limits, so the rectangle must not have a negative width or height.
    const qreal x = std::clamp(point.x(), rect.left(), rect.right());
    const qreal y = std::clamp(point.y(), rect.top(), rect.bottom());
    if (x != point.x() || y != point.y())
        return QPointF(x, y);
    // Inside: the nearest edge.
    const qreal left = x - rect.left(), right = rect.right() - x;
    const qreal top = y - rect.top(), bottom = rect.bottom() - y;
    // In a 10 x 10 rectangle at the origin, (3, 4) is 3 from the left edge and at least 4 from the
    // others, giving (0, 4). Ties go to top, bottom, left, then right.
    const qreal m = std::min({left, right, top, bottom});
    if (m == top)
        return QPointF(x, rect.top());
    if (m == bottom)
        return QPointF(x, rect.bottom());
    if (m == left)
        return QPointF(rect.left(), y);
    return QPointF(rect.right(), y);
}
