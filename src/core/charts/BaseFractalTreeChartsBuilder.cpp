/*
 * Turns a gathered snapshot into a pedigree, asks the subclass for the box centres and lets the
 * pedigree place boxes and lines around them.
 */
#include "BaseFractalTreeChartsBuilder.h"

int BaseFractalTreeChartsBuilder::ancestorGenerationsToGather() const
{
    return intValue(AncestorChartBuilderConfiguration::GenerationsKey,
                    FractalTreeChartsBuilderConfiguration::DefaultGenerations);
}

bool BaseFractalTreeChartsBuilder::layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                                          ChartCompositorGroupObject *group) const
{
    const ChartPedigree pedigree(input.snapshot, input.ancestorGenerations);
    // Nothing to draw still counts as success; false would make buildContainer answer null as if
    // cancelled.
    if (pedigree.isEmpty())
        return true;
    const std::vector<QPointF> centres = centresForPedigree(pedigree);
    if (layout.isCancelled())
        return false;
    return pedigree.place(centres, layout, input.options, group, orthogonalLines());
}
