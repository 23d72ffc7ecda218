/*
 * Answers the type column's questions for statistics charts by forwarding each one to the builder
 * or its configuration. The identifiers listed here are the same strings later passed back for a
 * title and a description, so the builder must know every one it lists.
 */
#include "StatisticsChartPane.h"

#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/StatisticsChartBuilder.h"
#include "panes/FunctionPaneRegistration.h"

QString StatisticsChartPane::typeKeyInConfiguration() const
{
    return StatisticsChartBuilderConfiguration::StatisticTypeIdentifierKey;
}

QStringList StatisticsChartPane::allTypeIdentifiers() const
{
    return StatisticsChartBuilder::allStatisticsTypeIdentifiers();
}

QString StatisticsChartPane::titleOfTypeIdentifier(const QString &identifier) const
{
    return StatisticsChartBuilder::localizedNameOfStatisticsTypeIdentifier(identifier);
}

QString StatisticsChartPane::subTitleOfTypeIdentifier(const QString &identifier) const
{
    return StatisticsChartBuilder::localizedDescriptionOfStatisticsTypeIdentifier(identifier);
}

ALR_REGISTER_CHART_PANE(StatisticsChartPane)
