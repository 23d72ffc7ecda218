#pragma once

#include "BaseChartCompositorObject.h"

// Holds other objects; draws nothing of its own and is not hit by clicks itself.
class ChartCompositorGroupObject : public BaseChartCompositorObject
{
public:
    explicit ChartCompositorGroupObject(const QString &identifier = {})
        : BaseChartCompositorObject(identifier)
    {
        setSelectableByClickingOnCanvas(false);
    }
    Kind kind() const override { return GroupKind; }
};
