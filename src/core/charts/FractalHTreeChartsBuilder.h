#pragma once

#include "BaseFractalTreeChartsBuilder.h"

// The H-tree: the parents to the left and right of a person, the grandparents above and below
// each parent, and so on, the directions alternating, like the letter H repeated.
class FractalHTreeChartsBuilder : public BaseFractalTreeChartsBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("FractalHTreeChartsBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    std::vector<QPointF> centresForPedigree(const ChartPedigree &pedigree) const override;
    bool orthogonalLines() const override { return true; }
};
