#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The descendant chart of a person.
class DescendantChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("DescendantChartBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
