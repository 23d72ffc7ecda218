#pragma once

#include "BaseChartCompositorObject.h"
#include "ChartFillSettings.h"

#include <QColor>

#include <algorithm>

// The background of an edited chart: a fill (none, a colour, a gradient) or else a colour (or,
// when unset, the chart style's) filling a rectangle around everything else, drawn behind all other objects. It is not hit by clicks;
// the editor selects it on request.
class BackgroundGeneratorChartCompositorObject : public BaseChartCompositorObject
{
public:
    explicit BackgroundGeneratorChartCompositorObject(const QString &identifier = {})
        : BaseChartCompositorObject(identifier)
    {
        setSelectableByClickingOnCanvas(false);
        setZOrder(BackgroundZOrder);
    }
    Kind kind() const override { return BackgroundKind; }

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    bool hasFillSettings() const { return m_hasFill; }
    // The fill chosen for it; without one, a solid fill of the colour it is drawn in.
    ChartFillSettings fillSettings() const { return m_fill; }
    void setFillSettings(const ChartFillSettings &fill)
    {
        m_fill = fill;
        m_hasFill = true;
    }
    void clearFillSettings() { m_hasFill = false; }
    // Free space kept around the other objects.
    double margin() const { return m_margin; }
    void setMargin(double margin) { m_margin = std::clamp(margin, 0.0, 1000.0); }

    static constexpr double BackgroundZOrder = -1e7;

private:
    QColor m_color;
    ChartFillSettings m_fill;
    bool m_hasFill = false;
    double m_margin = 40;
};
