#include "BaseChartEditFunctionPaneController.h"

#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"

void BaseChartEditFunctionPaneController::configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
    ChartsPDFCGContextViewerConfiguration *configuration)
{
    BaseChartFunctionPaneController::configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
        configuration);
    // An edited chart is printed on the pages its editor laid out.
    if (configuration)
        configuration->setValue(ChartsPDFCGContextViewerConfiguration::RespectPaginationFromContainerKey, true);
}
