#pragma once

#include <QString>

class BaseChartCompositorObject;
class ChartCompositorLinkObject;
class ChartsCoreAnimationViewer;

// What a chart viewer tells its owner. Every operation is optional.
class ChartsCoreAnimationViewerDelegate
{
public:
    virtual ~ChartsCoreAnimationViewerDelegate() = default;
    // Any selectable object was clicked (before the more specific calls below).
    virtual void chartsViewerDidClickOnChartObject(ChartsCoreAnimationViewer *viewer,
                                                   BaseChartCompositorObject *object,
                                                   int clickCount)
    {
        Q_UNUSED(viewer) Q_UNUSED(object) Q_UNUSED(clickCount)
    }
    // A person box was clicked: the person's unique ID.
    virtual void chartsViewerDidClickOnDatabaseObjectWithUniqueID(ChartsCoreAnimationViewer *viewer,
                                                                  const QString &uniqueID,
                                                                  int clickCount)
    {
        Q_UNUSED(viewer) Q_UNUSED(uniqueID) Q_UNUSED(clickCount)
    }
    // A link to a box drawn elsewhere was clicked; the viewer reveals that box afterwards
    // unless this answers false.
    virtual bool chartsViewerDidClickOnLinkObject(ChartsCoreAnimationViewer *viewer,
                                                  ChartCompositorLinkObject *link)
    {
        Q_UNUSED(viewer) Q_UNUSED(link)
        return true;
    }
    // A click that hit no selectable object: the point in the container's space (the
    // timeline's year grid answers such clicks).
    virtual void chartsViewerDidClickAtPointInObjectsContainerSpace(ChartsCoreAnimationViewer *viewer,
                                                                   const QPointF &point)
    {
        Q_UNUSED(viewer) Q_UNUSED(point)
    }
    // The person box under the pointer changed (null: none).
    virtual void chartsViewerDidHoverOverObject(ChartsCoreAnimationViewer *viewer,
                                                BaseChartCompositorObject *object)
    {
        Q_UNUSED(viewer) Q_UNUSED(object)
    }
};
