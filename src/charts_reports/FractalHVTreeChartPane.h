#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The fractal H-V tree of a person's descendants.
class FractalHVTreeChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("FractalHVTreeChartsBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
