/*
 * Describes the editable properties of a chart style: each entry has a key and a default, and the
 * first five also have a function that builds their control.
 * ChartCompositorStyle::styleFromConfiguration() looks the values up by the same keys, so a key
 * must be renamed in both places.
 */
#include "ChartCompositorStyleConfiguration.h"

#include "core/configuration/ChartFillSettingsConfigurationUserInterfaceConfiguration.h"
#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

QList<ConfigurationPropertyDescription> ChartCompositorStyleConfiguration::propertyDescriptions() const
{
    auto dark = [](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(L10n::core(QStringLiteral("_ChartStyle_DarkAppearance"),
                                     QStringLiteral("CoreCharts")));
        return control;
    };
    auto fontSize = [](const BaseConfiguration *) {
        auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(
            L10n::core(QStringLiteral("_ChartStyle_FontSize"), QStringLiteral("CoreCharts")));
        // This range lies within the 4 to 72 that styleFromConfiguration() accepts, so a size
        // inside it is not ignored there.
        control->setMinimumRange(6);
        control->setMaximumRange(36);
        control->setIncrement(1);
        return control;
    };
    auto fill = [](const char *titleKey) {
        // The inner lambda copies the pointer, not the text, so the key must outlive the returned
        // descriptions; string literals do.
        return [titleKey](const BaseConfiguration *) {
            auto control = std::make_shared<ChartFillSettingsConfigurationUserInterfaceConfiguration>();
            control->setTitle(L10n::core(QString::fromLatin1(titleKey), QStringLiteral("CoreCharts")));
            return control;
        };
    };
    // Empty maps and strings stand for "not chosen": the style reader skips them and the theme's
    // value stays.
    return {{QStringLiteral("darkAppearance"), false, dark},
            {QStringLiteral("maleBoxFill"), QVariantMap(), fill("_ChartStyle_MaleBoxFill")},
            {QStringLiteral("femaleBoxFill"), QVariantMap(), fill("_ChartStyle_FemaleBoxFill")},
            {QStringLiteral("otherBoxFill"), QVariantMap(), fill("_ChartStyle_OtherBoxFill")},
            {QStringLiteral("fontSize"), 10, fontSize},
            {QStringLiteral("fontFamily"), QString()},
            {QStringLiteral("backgroundColor"), QString()},
            {QStringLiteral("maleBoxColor"), QString()},
            {QStringLiteral("femaleBoxColor"), QString()},
            {QStringLiteral("lineColor"), QString()},
            {QStringLiteral("textColor"), QString()}};
}
