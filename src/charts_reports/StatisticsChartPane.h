#pragma once

#include "charts_reports/BaseFullSizeChartViewerFunctionPaneController.h"

// The statistics chart of the whole tree, drawn at full size.
class StatisticsChartPane : public BaseFullSizeChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("StatisticsChartBuilder")
public:
    using BaseFullSizeChartViewerFunctionPaneController::BaseFullSizeChartViewerFunctionPaneController;
};
