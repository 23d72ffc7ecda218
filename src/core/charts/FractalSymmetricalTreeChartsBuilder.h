#pragma once

#include "BaseFractalTreeChartsBuilder.h"

// The person at the foot, the ancestors rising above in rows, the two parents of everyone at
// the same distance on either side, so that each fork is symmetrical.
class FractalSymmetricalTreeChartsBuilder : public BaseFractalTreeChartsBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("FractalSymmetricalTreeChartsBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    std::vector<QPointF> centresForPedigree(const ChartPedigree &pedigree) const override;
};
