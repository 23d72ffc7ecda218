#pragma once

#include "BaseChartCompositorObject.h"

#include <QColor>
#include <QPointF>
#include <QVector>

// A drawn shape: a connector line through points, a closed polygon through points, or a
// rectangle (optionally rounded) or ellipse filling its frame. Colours left invalid take the style's line colour.
class ChartCompositorShapeObject : public BaseChartCompositorObject
{
public:
    enum ShapeType { PolylineShape, RectangleShape, EllipseShape, PolygonShape };

    explicit ChartCompositorShapeObject(ShapeType type = PolylineShape,
                                        const QString &identifier = {})
        : BaseChartCompositorObject(identifier)
        , m_shapeType(type)
    {
        setSelectableByClickingOnCanvas(false);
    }
    Kind kind() const override { return ShapeKind; }

    ShapeType shapeType() const { return m_shapeType; }
    const QVector<QPointF> &points() const { return m_points; }
    // Sets the points and the frame around them.
    void setPoints(const QVector<QPointF> &points);
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &c) { m_strokeColor = c; }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &c) { m_fillColor = c; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double w) { m_lineWidth = w; }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double r) { m_cornerRadius = r; }

private:
    ShapeType m_shapeType;
    QVector<QPointF> m_points;
    QColor m_strokeColor;
    QColor m_fillColor;
    double m_lineWidth = 1.0;
    double m_cornerRadius = 0;
};

inline void ChartCompositorShapeObject::setPoints(const QVector<QPointF> &points)
{
    m_points = points;
    if (points.isEmpty()) {
        setFrame({});
        return;
    }
    double x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
    for (const QPointF &p : points) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    // A straight line still gets an area, so that culling keeps it.
    const double pad = m_lineWidth / 2 + 0.5;
    setFrame(QRectF(QPointF(x0 - pad, y0 - pad), QPointF(x1 + pad, y1 + pad)));
}
