/*
 * Settles what an ancestor chart gathers and how it is laid out: ancestors but no descendants,
 * growing in one direction from the orientation option.
 */
#include "AncestorChartBuilder.h"

#include "BasePersonBasedChartBuilderConfiguration.h"

QString AncestorChartBuilder::configurationClassName() const
{
    return AncestorChartBuilderConfiguration::ClassName;
}

int AncestorChartBuilder::ancestorGenerationsToGather() const
{
    return intValue(AncestorChartBuilderConfiguration::GenerationsKey, 5);
}

int AncestorChartBuilder::descendantGenerationsToGather() const
{
    return 0;
}

bool AncestorChartBuilder::layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                                  ChartCompositorGroupObject *group) const
{
    // A copy, because the input is const; options other than generations and depthSign reach the
    // layout as the caller set them.
    ChartTreeLayout::Options options = input.options;
    // Taken from the input rather than read again from the configuration.
    options.generations = input.ancestorGenerations;
    // Ancestors run to the right, or upwards.
    options.depthSign = options.horizontal ? 1 : -1;
    return layout.layOut(ChartTreeLayout::Ancestors, options, group);
}
