#pragma once

#include "BasePersonBasedChartBuilder.h"

// One family tree around a person: the ancestors on one side, the descendants (with their
// partners named) on the other, and the brothers and sisters beside the person.
class TreeChartBuilder : public BasePersonBasedChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("TreeChartBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    QString configurationClassName() const override;

protected:
    int ancestorGenerationsToGather() const override;
    int descendantGenerationsToGather() const override;
    bool siblingsToGather() const override;
    bool layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                ChartCompositorGroupObject *group) const override;
};
