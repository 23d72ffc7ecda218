#pragma once

#include "charts_reports/BaseChartViewerFunctionPaneController.h"

// A chart viewer pane whose chart fills the whole pane, without a list beside it. A chart wider
// than the viewer is fitted by its height (and scrolled across), a narrower one whole.
class BaseFullSizeChartViewerFunctionPaneController : public BaseChartViewerFunctionPaneController
{
    Q_OBJECT
public:
    using BaseChartViewerFunctionPaneController::BaseChartViewerFunctionPaneController;

    int sizeToFitMode() const override;
    // The mode for top-level objects of a size in a viewer of a size.
    static int sizeToFitModeForObjectsInViewer(const QSizeF &objects, const QSizeF &viewer);
};
