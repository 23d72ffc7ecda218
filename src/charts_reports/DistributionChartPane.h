#pragma once

#include "charts_reports/BaseFullSizeChartViewerFunctionPaneController.h"

// The distribution chart of the whole tree.
class DistributionChartPane : public BaseFullSizeChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("DistributionChartBuilder")
public:
    using BaseFullSizeChartViewerFunctionPaneController::BaseFullSizeChartViewerFunctionPaneController;
};
