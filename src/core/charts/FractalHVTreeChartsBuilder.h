#pragma once

#include "BaseFractalTreeChartsBuilder.h"

// The HV-tree: one parent to the right of a person, the other below, alternating by
// generation, each branch in its own rectangle.
class FractalHVTreeChartsBuilder : public BaseFractalTreeChartsBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("FractalHVTreeChartsBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    std::vector<QPointF> centresForPedigree(const ChartPedigree &pedigree) const override;
    bool orthogonalLines() const override { return true; }
};
