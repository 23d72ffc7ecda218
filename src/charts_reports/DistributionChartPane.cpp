/*
 * Connects the type column of the pane to the distribution chart builder. The builder supplies the
 * identifiers, their localized names and descriptions, and the configuration key names the entry
 * that holds the chosen one, so the pane keeps no list of its own.
 */
#include "DistributionChartPane.h"

#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/DistributionChartBuilder.h"
#include "panes/FunctionPaneRegistration.h"

QString DistributionChartPane::typeKeyInConfiguration() const
{
    return DistributionChartBuilderConfiguration::DistributionTypeIdentifierKey;
}

QStringList DistributionChartPane::allTypeIdentifiers() const
{
    return DistributionChartBuilder::allDistributionTypeIdentifiers();
}

QString DistributionChartPane::titleOfTypeIdentifier(const QString &identifier) const
{
    return DistributionChartBuilder::localizedNameOfDistributionTypeIdentifier(identifier);
}

QString DistributionChartPane::subTitleOfTypeIdentifier(const QString &identifier) const
{
    return DistributionChartBuilder::localizedDescriptionOfDistributionTypeIdentifier(identifier);
}

ALR_REGISTER_CHART_PANE(DistributionChartPane)
