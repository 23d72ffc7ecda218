/*
 * Describes the settings of the virtual tree: how many generations to collect, and whether photos
 * and fog are shown. Each property pairs a key and a default with a function that builds its
 * control, and the titles come from one localization table. Reading the collect mode goes through
 * a range check, so callers get a usable mode even from a bad stored value.
 */
#include "VirtualTreeConfiguration.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupItemConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

namespace {
QString text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreVirtualTree"));
}

ConfigurationPropertyDescription::ControlConfigurationMaker checkbox(const QString &titleKey)
{
    // The key is captured by value because the returned function outlives this call. The title is
    // looked up when the control is built, not when the property is described.
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(titleKey));
        return control;
    };
}
} // namespace

void VirtualTreeConfiguration::registerConfigurationClass()
{
    // Makes repeated calls harmless: only the first one registers the factory.
    if (ConfigurationController::isConfigurationClassRegistered(ClassName))
        return;
    ConfigurationController::registerConfigurationClass(ClassName,
                                                        [] { return new VirtualTreeConfiguration; });
}

QString VirtualTreeConfiguration::titleForCollectMode(int mode)
{
    switch (mode) {
    case TwoGenerations:
        return text(QStringLiteral("_VirtualTreeConfiguration_CollectMode_TwoGenerations"));
    case ThreeGenerations:
        return text(QStringLiteral("_VirtualTreeConfiguration_CollectMode_ThreeGenerations"));
    // Covers AllGenerations and also unknown numbers, unlike collectMode(), which turns unknown
    // numbers into TwoGenerations.
    default:
        return text(QStringLiteral("_VirtualTreeConfiguration_CollectMode_AllGenerations"));
    }
}

QString VirtualTreeConfiguration::configurationTitle() const
{
    return text(QStringLiteral("_VirtualTreeConfiguration_Title"));
}

int VirtualTreeConfiguration::collectMode() const
{
    const int mode = value(CollectModeKey).toInt();
    // Relies on AllGenerations being the lowest mode and ThreeGenerations the highest. A mode
    // added outside that range would read back as TwoGenerations until these bounds change.
    return mode >= AllGenerations && mode <= ThreeGenerations ? mode : TwoGenerations;
}

QList<ConfigurationPropertyDescription> VirtualTreeConfiguration::propertyDescriptions() const
{
    auto collectModeControl = [](const BaseConfiguration *) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(QStringLiteral("_VirtualTreeConfiguration_CollectMode")));
        QList<PopupItemConfigurationUserInterfaceControlConfiguration> items;
        // This is the order of the popup items, not the numeric order. Each item carries its mode
        // as a tag, so a new mode has to be added here and in titleForCollectMode().
        for (int mode : {TwoGenerations, ThreeGenerations, AllGenerations}) {
            PopupItemConfigurationUserInterfaceControlConfiguration item;
            item.setTitle(titleForCollectMode(mode));
            item.setTag(mode);
            items.append(item);
        }
        control->setPopupItems(items);
        return control;
    };
    // The default mode matches the fallback in collectMode(); change both together, or an invalid
    // value and an unset one will behave differently.
    return {
        {CollectModeKey, int(TwoGenerations), collectModeControl},
        {ShowPhotosKey, true, checkbox(QStringLiteral("_VirtualTreeConfiguration_ShowPhotos"))},
        {ShowFogKey, true, checkbox(QStringLiteral("_VirtualTreeConfiguration_ShowFog"))},
    };
}
