/*
 * Keeps the two end points as the line's real geometry and derives the frame from them. Changes to
 * points, width or heads end in updateFrame, because each can alter the space needed. Setting a
 * frame from outside works backwards: it maps the points into the new rectangle, and the frame is
 * then derived again.
 */
#include "EditorLineGeneratorChartCompositorObject.h"

#include "ChartCompositorObjectsContainer.h"

#include <algorithm>

EditorLineGeneratorChartCompositorObject::EditorLineGeneratorChartCompositorObject(
    const ChartCompositorObjectsContainer *container, const QString &identifier)
    : BaseChartCompositorObject(identifier)
    , m_color(container ? container->chartCompositorStyle().lineColor() : QColor(Qt::black))
{
    updateFrame();
}

double EditorLineGeneratorChartCompositorObject::padding() const
{
    const bool heads = m_arrowAtStart || m_arrowAtEnd;
    // With width 2 a head is 10 long, so the padding is 7 with a head and 2 without.
    return std::max(m_lineWidth / 2, heads ? arrowHeadLength() * 0.6 : 0.0) + 1;
}

void EditorLineGeneratorChartCompositorObject::updateFrame()
{
    const double pad = padding();
    // The base version is called by name: the override here would map the points and come back to
    // updateFrame without end.
    BaseChartCompositorObject::setFrame(QRectF(m_from, m_to).normalized().adjusted(-pad, -pad, pad, pad));
}

void EditorLineGeneratorChartCompositorObject::setPoints(const QPointF &from, const QPointF &to)
{
    m_from = from;
    m_to = to;
    updateFrame();
}

void EditorLineGeneratorChartCompositorObject::setLineWidth(double width)
{
    m_lineWidth = std::clamp(width, 0.25, MaximumLineWidth);
    updateFrame();
}

void EditorLineGeneratorChartCompositorObject::setArrowHeadAtStart(bool on)
{
    m_arrowAtStart = on;
    updateFrame();
}

void EditorLineGeneratorChartCompositorObject::setArrowHeadAtEnd(bool on)
{
    m_arrowAtEnd = on;
    updateFrame();
}

void EditorLineGeneratorChartCompositorObject::setFrame(const QRectF &frame)
{
    // The points keep their places relative to the frame less its padding.
    const double pad = padding();
    const QRectF oldInner = QRectF(m_from, m_to).normalized();
    const QRectF newInner = frame.adjusted(pad, pad, -pad, -pad).normalized();
    const auto map = [&](const QPointF &p) {
        // A vertical line has no inner width to divide by, so its points go to the middle of the
        // new one.
        const double fx = oldInner.width() > 0 ? (p.x() - oldInner.left()) / oldInner.width() : 0.5;
        const double fy = oldInner.height() > 0 ? (p.y() - oldInner.top()) / oldInner.height() : 0.5;
        return QPointF(newInner.left() + fx * newInner.width(), newInner.top() + fy * newInner.height());
    };
    setPoints(map(m_from), map(m_to));
}

void EditorLineGeneratorChartCompositorObject::moveByDelta(const QPointF &delta)
{
    setPoints(m_from + delta, m_to + delta);
}
