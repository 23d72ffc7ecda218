/*
 * Adapts the chart viewer to timelines: the fit mode follows the chart's alignment, and printing
 * is switched to pages.
 */
#include "TimelineChartPane.h"

#include "core/charts/ChartsCreator.h"
#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/charts/BaseChartBuilder.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "panes/FunctionPaneRegistration.h"

int TimelineChartPane::sizeToFitMode() const
{
    // Left-to-right timelines fit their height and scroll across; others are very wide charts.
    BaseConfiguration *configuration = chartsCreator() && chartsCreator()->chartBuilder()
                                           ? chartsCreator()->chartBuilder()->configuration()
                                           : nullptr;
    // A missing creator, builder, configuration or value counts as alignment 0. Alignments 0 and 1
    // give mode 1, anything else mode 2; alignment 3, for example, gives 2.
    const int alignment = configuration ? configuration->value(QStringLiteral("alignment")).toInt() : 0;
    return alignment == 0 || alignment == 1 ? 1 : 2;
}

void TimelineChartPane::configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
    ChartsPDFCGContextViewerConfiguration *configuration)
{
    // The base goes first, so pagination set below wins over whatever the base put there.
    BaseChartViewerFunctionPaneController::configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
        configuration);
    if (configuration)
        configuration->setValue(ChartsPDFCGContextViewerConfiguration::PaginateKey, true);
}

ALR_REGISTER_CHART_PANE(TimelineChartPane)
