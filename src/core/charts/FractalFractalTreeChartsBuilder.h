#pragma once

#include "BaseFractalTreeChartsBuilder.h"

// The recursive tree: a trunk rising from the person, every branch splitting in two at the
// same angle, each branch as long as the room of its ancestors asks.
class FractalFractalTreeChartsBuilder : public BaseFractalTreeChartsBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("FractalFractalTreeChartsBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    std::vector<QPointF> centresForPedigree(const ChartPedigree &pedigree) const override;
    // Half the angle between the two branches of a fork.
    static constexpr double BranchAngleDegrees = 32;
};
