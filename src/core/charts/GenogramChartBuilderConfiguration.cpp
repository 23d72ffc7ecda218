/*
 * Appends the two generation options to the base list, ancestors first, each defaulting to 2 like
 * the fallbacks in GenogramChartBuilder.
 */
#include "GenogramChartBuilderConfiguration.h"

QList<ConfigurationPropertyDescription> GenogramChartBuilderConfiguration::propertyDescriptions() const
{
    auto list = BasePersonBasedChartBuilderConfiguration::propertyDescriptions();
    list.push_back(generationsProperty(AncestorGenerationsKey, 2, "_ChartBuilder_AncestorGenerations"));
    list.push_back(generationsProperty(DescendantGenerationsKey, 2, "_ChartBuilder_DescendantGenerations"));
    return list;
}
