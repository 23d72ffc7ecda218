/*
 * Adds the two limits of the network to the base chart options, each with a number field from 1 to
 * its hard maximum.
 */
#include "SociogramChartBuilderConfiguration.h"

#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

namespace {
// The returned function keeps the bare pointer to the key, so pass string literals or other text
// that outlives it. The title is translated only when the control is made.
ConfigurationPropertyDescription::ControlConfigurationMaker number(const char *titleKey, int maximum)
{
    return [titleKey, maximum](const BaseConfiguration *) {
        auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(L10n::core(QString::fromLatin1(titleKey), QStringLiteral("CoreCharts")));
        control->setMinimumRange(1);
        control->setMaximumRange(maximum);
        control->setIncrement(1);
        return control;
    };
}
} // namespace

QList<ConfigurationPropertyDescription> SociogramChartBuilderConfiguration::propertyDescriptions() const
{
    auto list = BasePersonBasedChartBuilderConfiguration::propertyDescriptions();
    // The defaults 30 and 2 are also the fallbacks in SociogramChartBuilder::gatherSnapshot;
    // change them together.
    list.push_back({MaximumAssociatesKey, 30, number("_ChartBuilder_MaximumAssociates", HardMaximumAssociates)});
    list.push_back({AssociateLevelsKey, 2, number("_ChartBuilder_AssociateLevels", HardMaximumLevels)});
    return list;
}
