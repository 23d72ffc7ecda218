#pragma once

#include "charts_reports/BaseChartViewerFunctionPaneController.h"

// A chart viewer pane whose chart fills the whole pane, without a list beside it.
class BaseFullSizeChartViewerFunctionPaneController : public BaseChartViewerFunctionPaneController
{
    Q_OBJECT
public:
    using BaseChartViewerFunctionPaneController::BaseChartViewerFunctionPaneController;
};
