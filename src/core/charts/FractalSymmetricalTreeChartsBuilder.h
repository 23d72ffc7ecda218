#pragma once

#include "BaseFractalTreeChartsBuilder.h"

// The person at the foot, the ancestors rising above in rows, every person's two halves equally
// wide, so that the tree is symmetrical around each line.
class FractalSymmetricalTreeChartsBuilder : public BaseFractalTreeChartsBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("FractalSymmetricalTreeChartsBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    std::vector<QPointF> centresForPedigree(const ChartPedigree &pedigree) const override;
};
