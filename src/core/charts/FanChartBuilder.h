#pragma once

#include "AncestorChartBuilder.h"

// The ancestors of one person in rings around the person's box: each generation one ring,
// each ancestor one wedge of it (the father's half first), over a half, three-quarter or
// full circle. A person met again gets a link in the wedge and the ring stays empty above it.
class FanChartBuilder : public AncestorChartBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("FanChartBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    QString configurationClassName() const override;

protected:
    bool layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                ChartCompositorGroupObject *group) const override;
};
