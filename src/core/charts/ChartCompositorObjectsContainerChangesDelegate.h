#pragma once

#include <QList>

class BaseChartCompositorObject;
class ChartCompositorObjectsContainer;

// Told when a chart's objects change: once per transaction, with the kinds of change it made
// (ChartCompositorObjectsContainer::ChangeType bits) and the objects it touched.
class ChartCompositorObjectsContainerChangesDelegate
{
public:
    virtual ~ChartCompositorObjectsContainerChangesDelegate() = default;
    virtual void chartCompositorObjectsContainerDidChange(ChartCompositorObjectsContainer *container,
                                                          int changeTypes,
                                                          const QList<BaseChartCompositorObject *> &objects) = 0;
};
