#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The double ancestor chart: the ancestors of a person and of their partner.
class DoubleAncestorChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("DoubleAncestorChartBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
