/*
 * Declares a chart pane that overrides two points of its base viewer: the fit mode, worked out on
 * each call, and the viewer configuration adjusted before printing.
 */
#pragma once

#include "charts_reports/BaseChartViewerFunctionPaneController.h"

// The timeline chart: fitted by its height, printed over pages.
class TimelineChartPane : public BaseChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("TimelineChartBuilder")
public:
    using BaseChartViewerFunctionPaneController::BaseChartViewerFunctionPaneController;
    int sizeToFitMode() const override;
    void configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
        ChartsPDFCGContextViewerConfiguration *configuration) override;
};
