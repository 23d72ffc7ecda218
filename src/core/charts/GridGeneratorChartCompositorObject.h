#pragma once

#include "ChartCompositorGroupObject.h"

#include <QTransform>

// The year grid of a timeline: the years it spans (its date hints), the rectangle its lines are
// drawn over, and the mapping between years and chart x. Its lines and labels are its
// sub-objects. Without alignment on the calendar the hints are years of age (or years before
// death) rather than calendar years.
class GridGeneratorChartCompositorObject : public ChartCompositorGroupObject
{
public:
    using ChartCompositorGroupObject::ChartCompositorGroupObject;

    double fromDateHint() const { return m_from; }
    double toDateHint() const { return m_to; }
    void setDateHints(double from, double to)
    {
        m_from = from;
        m_to = std::max(to, from + 1); // never an empty span: no division by zero
    }
    // Whether earlier years are at the left (the grid's only direction so far).
    bool dateHintsRepresentLeftToRight() const { return true; }

    // The part of bounds the years span: bounds less the room for the year labels.
    static QRectF innerRectForChartInBounds(const QRectF &bounds, double labelHeight)
    {
        return bounds.adjusted(0, labelHeight, 0, 0);
    }
    QRectF innerRect() const { return m_inner; }
    void setInnerRect(const QRectF &inner) { m_inner = inner; }

    // Maps (year, 0…1 across the inner height) into chart coordinates.
    QTransform transformFromBoundsToGlobal() const
    {
        const double sx = m_inner.width() / (m_to - m_from);
        return QTransform(sx, 0, 0, m_inner.height(), m_inner.left() - m_from * sx, m_inner.top());
    }
    double xForDate(double year) const { return transformFromBoundsToGlobal().map(QPointF(year, 0)).x(); }
    // The year at a chart x, or NaN outside the inner rectangle.
    double dateAtX(double x) const
    {
        if (x < m_inner.left() || x > m_inner.right() || m_inner.width() <= 0)
            return NAN;
        return m_from + (x - m_inner.left()) / m_inner.width() * (m_to - m_from);
    }

    // The date at a point of the chart: the fraction across the inner rectangle (down it when
    // the dates do not run left to right) between the two hints; NaN outside the rectangle.
    double dateAtPoint(const QPointF &point) const
    {
        const QRectF r = m_inner;
        if (r.width() <= 0 || r.height() <= 0 || point.x() < r.left() || point.x() > r.right()
            || point.y() < r.top() || point.y() > r.bottom())
            return NAN;
        const double fraction = dateHintsRepresentLeftToRight() ? (point.x() - r.left()) / r.width()
                                                                : (point.y() - r.top()) / r.height();
        return m_from + fraction * (m_to - m_from);
    }

private:
    double m_from = 0;
    double m_to = 1;
    QRectF m_inner;
};
