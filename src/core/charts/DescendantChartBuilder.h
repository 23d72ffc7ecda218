#pragma once

#include "BasePersonBasedChartBuilder.h"

// The descendants of one person as a tree of boxes, each person drawn once.
class DescendantChartBuilder : public BasePersonBasedChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("DescendantChartBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    QString configurationClassName() const override;

protected:
    int ancestorGenerationsToGather() const override;
    int descendantGenerationsToGather() const override;
    bool layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                ChartCompositorGroupObject *group) const override;
};
