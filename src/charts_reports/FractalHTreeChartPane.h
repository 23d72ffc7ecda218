#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The fractal H tree of a person's descendants (listed in no sidebar category).
class FractalHTreeChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("FractalHTreeChartsBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
