/*
 * Lays out one tree in three passes over a shared layout and group: descendants, ancestors, then
 * siblings. The overrides tell the base class how much to gather, and layOut draws from the
 * gathered input.
 */
#include "TreeChartBuilder.h"

#include "BasePersonBasedChartBuilderConfiguration.h"

QString TreeChartBuilder::configurationClassName() const
{
    return TreeChartBuilderConfiguration::ClassName;
}

int TreeChartBuilder::ancestorGenerationsToGather() const
{
    return intValue(TreeChartBuilderConfiguration::AncestorGenerationsKey, 4);
}

int TreeChartBuilder::descendantGenerationsToGather() const
{
    return intValue(TreeChartBuilderConfiguration::DescendantGenerationsKey, 3);
}

// Siblings are included when there is no configuration, just as the generation counts fall back to
// 4 and 3.
bool TreeChartBuilder::siblingsToGather() const
{
    return !configuration()
           || configuration()->value(TreeChartBuilderConfiguration::ShowSiblingsKey).toBool();
}

bool TreeChartBuilder::layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                              ChartCompositorGroupObject *group) const
{
    // Descendants first, so that the person's own box names the partners too.
    ChartTreeLayout::Options down = input.options;
    down.generations = input.descendantGenerations;
    down.depthSign = 1;
    if (!layout.layOut(ChartTreeLayout::Descendants, down, group))
        return false;
    // Starts again from the input's options, so nothing set for the descendants carries over; the
    // opposite sign sends the ancestors to the other side.
    ChartTreeLayout::Options up = input.options;
    up.generations = input.ancestorGenerations;
    up.depthSign = -1;
    if (!layout.layOut(ChartTreeLayout::Ancestors, up, group))
        return false;
    // The siblings only reach the snapshot when asked for.
    return layout.addSiblings(down, group);
}
