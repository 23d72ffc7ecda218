#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The genogram of a person's family.
class GenogramChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("GenogramChartBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
