#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The circular fractal tree of a person's descendants.
class FractalCircularTreeChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("FractalCircularTreeChartsBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
