#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The fan chart of a person's ancestors; it may be zoomed in further than other charts.
class FanChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("FanChartBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
    double maximumZoomFactor() const override { return 20.0; }
};
