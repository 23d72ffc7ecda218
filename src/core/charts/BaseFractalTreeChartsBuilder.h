#pragma once

#include "AncestorChartBuilder.h"
#include "ChartPedigree.h"
#include "FractalTreeChartsBuilderConfiguration.h"

#include <vector>

// A pedigree drawn by a fractal rule instead of the tidy tree: subclasses answer the centre of
// every node's box; the boxes, links and lines are placed alike for all of them. Every
// subclass computes the room of each branch from its ancestors' room first, so that no two
// boxes overlap however many generations are shown.
class BaseFractalTreeChartsBuilder : public AncestorChartBuilder
{
public:
    QString configurationClassName() const override
    {
        return chartBuilderClassName() + QStringLiteral("Configuration");
    }

    // The centres of the nodes' boxes.
    virtual std::vector<QPointF> centresForPedigree(const ChartPedigree &pedigree) const = 0;
    // Whether the lines to the parents bend at a right angle (else they run straight).
    virtual bool orthogonalLines() const { return false; }

protected:
    int ancestorGenerationsToGather() const override;
    bool layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                ChartCompositorGroupObject *group) const override;
    // The space kept between the rooms of two branches.
    static constexpr double Gap = 16;
};
