/*
 * Asks the shared base for descendants only, then passes the gathered number of generations to the
 * tree layout with the direction set.
 */
#include "DescendantChartBuilder.h"

#include "BasePersonBasedChartBuilderConfiguration.h"

QString DescendantChartBuilder::configurationClassName() const
{
    return DescendantChartBuilderConfiguration::ClassName;
}

int DescendantChartBuilder::ancestorGenerationsToGather() const
{
    return 0;
}

int DescendantChartBuilder::descendantGenerationsToGather() const
{
    // Four generations apply when the configuration gives no number.
    return intValue(DescendantChartBuilderConfiguration::GenerationsKey, 4);
}

bool DescendantChartBuilder::layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                                    ChartCompositorGroupObject *group) const
{
    // The input is const, so this build's settings go into a copy.
    ChartTreeLayout::Options options = input.options;
    options.generations = input.descendantGenerations;
    options.depthSign = 1; // descendants run to the right, or downwards
    return layout.layOut(ChartTreeLayout::Descendants, options, group);
}
