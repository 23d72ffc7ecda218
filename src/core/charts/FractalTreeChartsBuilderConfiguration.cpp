/*
 * Starts from the list of BasePersonBasedChartBuilderConfiguration, not the direct parent's, and
 * appends a generations option that defaults to 7.
 */
#include "FractalTreeChartsBuilderConfiguration.h"

QList<ConfigurationPropertyDescription> FractalTreeChartsBuilderConfiguration::propertyDescriptions() const
{
    auto list = BasePersonBasedChartBuilderConfiguration::propertyDescriptions();
    list.push_back(generationsProperty(GenerationsKey, DefaultGenerations, "_ChartBuilder_Generations"));
    return list;
}
