/*
 * Looks up a chart kind's name and icon in the registry by the subclass's class name; an
 * unregistered class gets an empty icon name.
 */
#include "BaseChartBuilder.h"

#include "ChartBuilderRegistry.h"

QString BaseChartBuilder::chartName() const
{
    return ChartBuilderRegistry::localizedChartNameForClassName(chartBuilderClassName());
}

QString BaseChartBuilder::chartMaskIconName() const
{
    const ChartBuilderRegistry::Entry *e =
        ChartBuilderRegistry::entryForClassName(chartBuilderClassName());
    return e ? e->chartMaskIconName : QString();
}
