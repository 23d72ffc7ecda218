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
    const qreal factor = std::min(toFitInSize.width() / size.width(),
                                  toFitInSize.height() / size.height());
    return QSizeF(size.width() * factor, size.height() * factor);
}

QRectF TQDrawing_GeometryHelper::centeredRectInBounds(const QRectF &bounds, const QSizeF &size)
{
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
    if (size.width() <= bounds.width() && size.height() <= bounds.height())
        return centeredRectInBounds(bounds, size);
    return scaledRectInBounds(bounds, size);
}
