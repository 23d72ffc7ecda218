#pragma once

#include "charts_reports/BaseChartFunctionPaneController.h"

// The base of the chart editor: a chart pane whose printing also keeps the pagination stored in
// the chart it edits.
class BaseChartEditFunctionPaneController : public BaseChartFunctionPaneController
{
    Q_OBJECT
public:
    using BaseChartFunctionPaneController::BaseChartFunctionPaneController;

    void configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
        ChartsPDFCGContextViewerConfiguration *configuration) override;
};
