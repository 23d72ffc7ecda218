/*
 * Picks the fit mode by comparing the width of the chart's top-level objects with that of the
 * viewport; without a viewer or a chart it falls back to fitting everything.
 */
#include "BaseFullSizeChartViewerFunctionPaneController.h"

#include "core/charts/ChartCompositorObjectsContainer.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"

int BaseFullSizeChartViewerFunctionPaneController::sizeToFitMode() const
{
    ChartsCoreAnimationViewer *viewer = chartsView();
    if (!viewer || !viewer->chartCompositorObjectsContainer())
        return ChartsCoreAnimationViewer::FitAll;
    return sizeToFitModeForObjectsInViewer(viewer->chartCompositorObjectsContainer()->boundsOfTopLevelObjects().size(),
                                           viewer->viewport()->size());
}

int BaseFullSizeChartViewerFunctionPaneController::sizeToFitModeForObjectsInViewer(const QSizeF &objects,
                                                                                   const QSizeF &viewer)
{
    // Only widths count and equality still fits whole: 1200 in a viewer of 1000 is fitted by
    // height, 1000 in 1000 is fitted whole.
    return objects.width() > viewer.width() ? ChartsCoreAnimationViewer::FitHeightOfWideChart
                                            : ChartsCoreAnimationViewer::FitAll;
}
