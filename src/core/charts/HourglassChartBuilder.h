#pragma once

#include "BasePersonBasedChartBuilder.h"

// Ancestors on one side of a person and descendants on the other, sharing the person's box.
class HourglassChartBuilder : public BasePersonBasedChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("HourglassChartBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    QString configurationClassName() const override;

protected:
    int ancestorGenerationsToGather() const override;
    int descendantGenerationsToGather() const override;
    bool layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                ChartCompositorGroupObject *group) const override;
};
