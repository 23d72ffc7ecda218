#include "DoubleAncestorChartBuilder.h"

#include "BasePersonBasedChartBuilderConfiguration.h"

QString DoubleAncestorChartBuilder::configurationClassName() const
{
    return DoubleAncestorChartBuilderConfiguration::ClassName;
}

bool DoubleAncestorChartBuilder::layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                                        ChartCompositorGroupObject *group) const
{
    // The father's line to the left (or above), the mother's to the right (or below).
    for (int branch : {0, 1}) {
        ChartTreeLayout::Options options = input.options;
        options.generations = input.ancestorGenerations;
        options.rootBranch = branch;
        options.depthSign = branch == 0 ? -1 : 1;
        if (!layout.layOut(ChartTreeLayout::Ancestors, options, group))
            return false;
    }
    return true;
}
