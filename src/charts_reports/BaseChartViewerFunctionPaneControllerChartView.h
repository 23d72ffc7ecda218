#pragma once

#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "corewidgets/ChartsCoreAnimationViewerDelegate.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QPointer>

#include <optional>

class BaseChartViewerFunctionPaneController;
class ChartsCoreAnimationViewer;

// The chart column of a chart viewer pane: the core's viewer filling the column, its zoom
// reported to the pane's slider, its margins following the pane's bars, and its clicks turned
// into the pane's popovers.
class BaseChartViewerFunctionPaneControllerChartView : public BaseFunctionPaneContainerSubViewController,
                                                       public ChartsCoreAnimationViewerDelegate
{
    Q_OBJECT
public:
    explicit BaseChartViewerFunctionPaneControllerChartView(FunctionPaneContainerView *containerView);
    ~BaseChartViewerFunctionPaneControllerChartView() override;

    ChartsCoreAnimationViewer *chartsView() const { return m_chartsView; }
    BaseChartViewerFunctionPaneController *chartPane() const;
    void closeAllWidgetsAttachedToChartView();

    int backgroundMode() const override { return 20; }
    bool showHeaderTab() const override { return false; }
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void teardown() override;

    // ChartsCoreAnimationViewerDelegate
    void chartsViewerDidClickOnChartObject(ChartsCoreAnimationViewer *viewer, BaseChartCompositorObject *object,
                                           int clickCount) override;
    void chartsViewerDidClickOnDatabaseObjectWithUniqueID(ChartsCoreAnimationViewer *viewer,
                                                          const QString &uniqueID,
                                                          int clickCount) override;
    bool chartsViewerDidClickOnLinkObject(ChartsCoreAnimationViewer *viewer,
                                          ChartCompositorLinkObject *link) override;
    // A click on a timeline's year grid asks for that year's historical events.
    void chartsViewerDidClickAtPointInObjectsContainerSpace(ChartsCoreAnimationViewer *viewer,
                                                           const QPointF &point) override;
    // The year of the grid at a point of the viewer's chart (none off the grid).
    static std::optional<int> yearOfGridAtPoint(ChartsCoreAnimationViewer *viewer, const QPointF &point);

protected:
    bool manuallyCreateContentView() override;

private:
    QPointer<ChartsCoreAnimationViewer> m_chartsView;
    bool m_observingZoom = false;
    bool m_columnTornDown = false;
};
