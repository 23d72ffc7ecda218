/*
 * Supplies the page gap, shadow and background options with their defaults, editing controls and
 * typed getters. The base class holds the values under their keys; the getters read them through
 * value() and correct what is out of range or unreadable. Only the colour changes form on its way
 * to and from the store, where it is text.
 */
#include "ReportViewConfiguration.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ColorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

namespace {
// Serves as the option's default and as the fallback for an unreadable colour, both in the getter
// and when read from the store.
const QColor DefaultBackground(0x8a, 0x8d, 0x91);

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreReports"));
}
} // namespace

void ReportViewConfiguration::registerConfigurationClass()
{
    // Repeated calls leave the first registration in place.
    if (!ConfigurationController::isConfigurationClassRegistered(ClassName))
        ConfigurationController::registerConfigurationClass(
            ClassName, [] { return new ReportViewConfiguration; });
}

QList<ConfigurationPropertyDescription> ReportViewConfiguration::propertyDescriptions() const
{
    auto gap = [](const BaseConfiguration *) {
        auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text("_ReportViewConfiguration_PageGap"));
        // The same limits as in pageGap(); change them together.
        control->setMinimumRange(0);
        control->setMaximumRange(100);
        control->setIncrement(2);
        return control;
    };
    auto shadows = [](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text("_ReportViewConfiguration_DrawsShadows"));
        return control;
    };
    auto background = [](const BaseConfiguration *) {
        auto control = std::make_shared<ColorConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text("_ReportViewConfiguration_BackgroundColor"));
        return control;
    };
    // Each entry is a key, its default and the function that makes its control.
    return {{PageGapKey, 24.0, gap},
            {DrawsShadowsKey, true, shadows},
            {BackgroundColorKey, QVariant::fromValue(DefaultBackground), background}};
}

double ReportViewConfiguration::pageGap() const
{
    // Bounded here too, since a value need not have come from the control: 150 gives 100, and text
    // that is no number gives 0.
    return qBound(0.0, value(PageGapKey).toDouble(), 100.0);
}

bool ReportViewConfiguration::drawsShadows() const
{
    return value(DrawsShadowsKey).toBool();
}

QColor ReportViewConfiguration::backgroundColor() const
{
    const QColor color = value(BackgroundColorKey).value<QColor>();
    return color.isValid() ? color : DefaultBackground;
}

QVariant ReportViewConfiguration::valueForStore(const QString &name, const QVariant &value) const
{
    // Written as #AARRGGBB, so that the opacity is kept: the default becomes #ff8a8d91. Must stay
    // readable by valueFromStore().
    return name == BackgroundColorKey ? QVariant(value.value<QColor>().name(QColor::HexArgb)) : value;
}

QVariant ReportViewConfiguration::valueFromStore(const QString &name, const QVariant &stored) const
{
    if (name != BackgroundColorKey)
        return stored;
    // Text that names no colour, an empty one included, becomes the default, so an invalid colour
    // is not passed on.
    const QColor color(stored.toString());
    return QVariant::fromValue(color.isValid() ? color : DefaultBackground);
}
