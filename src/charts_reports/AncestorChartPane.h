#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The ancestor chart of a person.
class AncestorChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("AncestorChartBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
