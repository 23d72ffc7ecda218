#pragma once

#include "BaseFractalTreeChartsBuilder.h"

// The person in the centre and every generation on a circle around it, each branch taking a
// share of the circle by the number of its ancestors; the circles grow as far as their boxes
// need.
class FractalCircularTreeChartsBuilder : public BaseFractalTreeChartsBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("FractalCircularTreeChartsBuilder");
    QString chartBuilderClassName() const override { return ClassName; }
    std::vector<QPointF> centresForPedigree(const ChartPedigree &pedigree) const override;
};
