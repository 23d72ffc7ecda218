#pragma once

#include "BaseChartCompositorObject.h"

#include <QColor>
#include <QPointF>

class ChartCompositorObjectsContainer;

// A straight line the user drew over a chart, from one point to another, with an optional
// arrow head at either end. Its frame is the rectangle around the two points (padded by the
// line's width and the heads); resizing the frame moves the points with it.
class EditorLineGeneratorChartCompositorObject : public BaseChartCompositorObject
{
public:
    // A line in the chart's line colour.
    EditorLineGeneratorChartCompositorObject(const ChartCompositorObjectsContainer *container,
                                             const QString &identifier);
    Kind kind() const override { return EditorLineKind; }

    QPointF fromPoint() const { return m_from; }
    QPointF toPoint() const { return m_to; }
    void setPoints(const QPointF &from, const QPointF &to);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    bool arrowHeadAtStart() const { return m_arrowAtStart; }
    void setArrowHeadAtStart(bool on);
    bool arrowHeadAtEnd() const { return m_arrowAtEnd; }
    void setArrowHeadAtEnd(bool on);
    // The length of an arrow head for the current width.
    double arrowHeadLength() const { return 4 + m_lineWidth * 3; }

    void setFrame(const QRectF &frame) override;
    void moveByDelta(const QPointF &delta) override;

    static constexpr double MaximumLineWidth = 100;

private:
    void updateFrame();
    double padding() const;

    QPointF m_from;
    QPointF m_to;
    double m_lineWidth = 2;
    QColor m_color;
    bool m_arrowAtStart = false;
    bool m_arrowAtEnd = false;
};
