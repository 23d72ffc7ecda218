#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The symmetrical fractal tree of a person's descendants.
class FractalSymmetricalTreeChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("FractalSymmetricalTreeChartsBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
