#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

// The sociogram of a person's relations.
class SociogramChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("SociogramChartBuilder")
public:
    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;
};
