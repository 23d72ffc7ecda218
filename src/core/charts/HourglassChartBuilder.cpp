/*
 * Lays out two trees through one ChartTreeLayout into one group, ancestors first and then
 * descendants. The sign of the depth sends them to opposite sides of the person.
 */
#include "HourglassChartBuilder.h"

#include "BasePersonBasedChartBuilderConfiguration.h"

QString HourglassChartBuilder::configurationClassName() const
{
    return HourglassChartBuilderConfiguration::ClassName;
}

int HourglassChartBuilder::ancestorGenerationsToGather() const
{
    return intValue(HourglassChartBuilderConfiguration::AncestorGenerationsKey, 4);
}

int HourglassChartBuilder::descendantGenerationsToGather() const
{
    return intValue(HourglassChartBuilderConfiguration::DescendantGenerationsKey, 3);
}

bool HourglassChartBuilder::layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                                   ChartCompositorGroupObject *group) const
{
    // Ancestors above (or to the left), descendants below (or to the right).
    ChartTreeLayout::Options up = input.options;
    up.generations = input.ancestorGenerations;
    up.depthSign = -1;
    // A false result ends the layout before any descendants are placed.
    if (!layout.layOut(ChartTreeLayout::Ancestors, up, group))
        return false;
    // Copied afresh from the input, so that nothing set for the ancestors carries over.
    ChartTreeLayout::Options down = input.options;
    down.generations = input.descendantGenerations;
    down.depthSign = 1;
    return layout.layOut(ChartTreeLayout::Descendants, down, group);
}
