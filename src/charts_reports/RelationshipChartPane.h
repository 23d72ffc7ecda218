#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The relationship chart between two persons.
class RelationshipChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("RelationshipChartBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
