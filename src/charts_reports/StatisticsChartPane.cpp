#include "StatisticsChartPane.h"

#include "core/charts/ChartBuilderRegistry.h"
#include "panes/FunctionPaneRegistration.h"

ALR_REGISTER_CHART_PANE(StatisticsChartPane)
