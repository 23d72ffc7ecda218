#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The hourglass chart of a person: ancestors above, descendants below.
class HourglassChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("HourglassChartBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
