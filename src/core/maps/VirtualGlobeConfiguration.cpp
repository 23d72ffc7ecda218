/*
 * Describes the two globe configurations for the settings interface: each gives a title and a list
 * of rows made of a key, a default value and a maker for the control that edits it. Texts are
 * looked up in the string table when a title or a control is asked for. Registration goes through
 * registerOnce, so it can be repeated.
 */
#include "core/maps/VirtualGlobeConfiguration.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "platform/L10n.h"

namespace {

// The maker keeps just the pointer and looks the text up when the control is made, so the key must
// outlive the description; string literals do.
ConfigurationPropertyDescription::ControlConfigurationMaker checkbox(const char *titleKey)
{
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(coreVirtualGlobeText(QLatin1String(titleKey)));
        return control;
    };
}

// The registration methods can be called many times, and VirtualGlobeSearchOptions does so in its
// constructor; the test lets the first call win.
template<typename T>
void registerOnce(const QString &className)
{
    if (!ConfigurationController::isConfigurationClassRegistered(className))
        ConfigurationController::registerConfigurationClass(className, [] { return new T; });
}

} // namespace

QString coreVirtualGlobeText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreVirtualGlobe"));
}

void VirtualGlobeConfiguration::registerConfigurationClass()
{
    registerOnce<VirtualGlobeConfiguration>(ClassName);
}

QString VirtualGlobeConfiguration::configurationTitle() const
{
    return coreVirtualGlobeText(QStringLiteral("_VirtualGlobeConfiguration_Title"));
}

QList<ConfigurationPropertyDescription> VirtualGlobeConfiguration::propertyDescriptions() const
{
    auto background = [](const BaseConfiguration *) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(coreVirtualGlobeText(QStringLiteral("_VirtualGlobeConfiguration_BackgroundMode")));
        // Each item pairs its text with the number that backgroundMode() gives back once it is
        // chosen.
        control->setPopupItems(
            {{coreVirtualGlobeText(QStringLiteral("_VirtualGlobeConfiguration_BackgroundMode_Space")), DarkSpaceBackground},
             {coreVirtualGlobeText(QStringLiteral("_VirtualGlobeConfiguration_BackgroundMode_Light")), LightBackground}});
        return control;
    };
    // The keys are the ones the getters in the header read, so a new property needs a row here and
    // a key and getter there.
    return {
        {BackgroundModeKey, int(DarkSpaceBackground), background},
        {ShowBordersKey, true, checkbox("_VirtualGlobeConfiguration_ShowBorders")},
        {ShowGraticuleKey, true, checkbox("_VirtualGlobeConfiguration_ShowGraticule")},
        {ShowLabelsKey, true, checkbox("_VirtualGlobeConfiguration_ShowLabels")},
        {ShowRoutesKey, true, checkbox("_VirtualGlobeConfiguration_ShowRoutes")},
        {ColorsByEventTypeKey, true, checkbox("_VirtualGlobeConfiguration_ColorsByEventType")},
    };
}

void VirtualGlobeSearchConfiguration::registerConfigurationClass()
{
    registerOnce<VirtualGlobeSearchConfiguration>(ClassName);
}

QString VirtualGlobeSearchConfiguration::configurationTitle() const
{
    return coreVirtualGlobeText(QStringLiteral("_VirtualGlobeSearchConfiguration_Title"));
}

QList<ConfigurationPropertyDescription> VirtualGlobeSearchConfiguration::propertyDescriptions() const
{
    // By default a search looks at names alone; places and dates have to be switched on.
    return {
        {SearchNamesKey, true, checkbox("_VirtualGlobeSearchConfiguration_SearchNames")},
        {SearchPlacesKey, false, checkbox("_VirtualGlobeSearchConfiguration_SearchPlaces")},
        {SearchDatesKey, false, checkbox("_VirtualGlobeSearchConfiguration_SearchDates")},
    };
}
