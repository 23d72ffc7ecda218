#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The fractal tree of a person's descendants.
class FractalFractalTreeChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("FractalFractalTreeChartsBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
