#pragma once

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QStringList>
#include <QVector>

#include <vector>

class BaseChartCompositorObject;
class ChartCompositorObjectsContainer;
class QPaintDevice;
class QPainter;

// Draws a container, or the part of it that is exposed, on any QPainter (a widget, a QImage, a
// PDF or SVG writer) and answers hit tests. The objects that draw are kept in a grid of cells
// over the chart, so a repaint of a small region or a click looks at a few cells only.
// The index is made when the renderer is given a container; call invalidate() after the
// container's objects moved.
class ChartRenderer
{
public:
    explicit ChartRenderer(const ChartCompositorObjectsContainer *container = nullptr);

    void setContainer(const ChartCompositorObjectsContainer *container);
    const ChartCompositorObjectsContainer *container() const { return m_container; }
    void invalidate();

    // Draws what lies in exposedRect (container coordinates; a null rect draws everything) with
    // the painter's current transform. The background is filled when fillBackground is set.
    void draw(QPainter *painter, const QRectF &exposedRect = {}, bool fillBackground = true) const;
    // The topmost object hit at point that is selectable by clicking, else null.
    BaseChartCompositorObject *objectAtPoint(const QPointF &point) const;
    // The drawing objects whose frame meets rect, in drawing order.
    QVector<BaseChartCompositorObject *> objectsInRect(const QRectF &rect) const;

    static constexpr double CellSize = 512.0;

    // A person's name fitted into a box's text width and height: the name font made smaller
    // (down to 70 %), then the name set on two lines, then its given names cut to initials;
    // only what still does not fit is elided when drawn.
    struct FittedName
    {
        QFont font;
        QStringList lines;
    };
    static FittedName fitName(const QString &name, const QFont &font, double width, double height,
                              QPaintDevice *device = nullptr);

private:
    void buildIndex();
    void drawObject(QPainter *painter, const BaseChartCompositorObject *object) const;

    const ChartCompositorObjectsContainer *m_container = nullptr;
    // Every drawing object in drawing order; cells hold indexes into it.
    std::vector<BaseChartCompositorObject *> m_drawOrder;
    QHash<quint64, std::vector<int>> m_cells;
    QRectF m_bounds;
};
