#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The tree chart of a person: ancestors and descendants in one tree.
class TreeChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("TreeChartBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
