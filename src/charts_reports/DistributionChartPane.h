#pragma once

#include "charts_reports/BaseChartViewerFunctionPaneController.h"

// The distribution chart of the whole tree.
class DistributionChartPane : public BaseChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("DistributionChartBuilder")
public:
    using BaseChartViewerFunctionPaneController::BaseChartViewerFunctionPaneController;
};
