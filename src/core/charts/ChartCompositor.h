#pragma once

#include "ChartCompositorStyle.h"

// Puts a chart's looks together: today the style (colours, fonts) that builds and drawing use.
class ChartCompositor
{
public:
    const ChartCompositorStyle *chartCompositorStyle() const { return &m_style; }
    void setChartCompositorStyle(const ChartCompositorStyle &style) { m_style = style; }

private:
    ChartCompositorStyle m_style;
};
