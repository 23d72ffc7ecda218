#pragma once

#include "AncestorChartBuilder.h"

// A person in the middle with the father's ancestors on one side and the mother's on the
// other, each person drawn once.
class DoubleAncestorChartBuilder : public AncestorChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("DoubleAncestorChartBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    QString configurationClassName() const override;

protected:
    bool layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                ChartCompositorGroupObject *group) const override;
};
