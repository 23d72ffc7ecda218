/*
 * Describes three checkbox options under their keys, with titles looked up in the CoreEdit
 * strings, and registers a factory so that ConfigurationController can create the configuration by
 * class name.
 */
#include "MiniTimelineViewConfiguration.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"

#include "platform/L10n.h"

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreEdit"));
}

ConfigurationPropertyDescription::ControlConfigurationMaker checkbox(const char *titleKey)
{
    // The title is looked up when the maker runs, not when the description is built. The lambda
    // keeps only the pointer, so titleKey must outlive it; the string literals passed below do.
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(titleKey));
        return control;
    };
}
} // namespace

void MiniTimelineViewConfiguration::registerConfigurationClass()
{
    // Makes repeated calls harmless: the factory is registered once.
    if (ConfigurationController::isConfigurationClassRegistered(ClassName))
        return;
    ConfigurationController::registerConfigurationClass(ClassName,
                                                        [] { return new MiniTimelineViewConfiguration; });
}

QString MiniTimelineViewConfiguration::configurationTitle() const
{
    return text("_MiniTimelineView_ConfigurationTitle");
}

QList<ConfigurationPropertyDescription> MiniTimelineViewConfiguration::propertyDescriptions() const
{
    return {
        {ShowPersonEventsKey, true, checkbox("_MiniTimelineView_ShowPersonEvents")},
        {ShowFamilyEventsKey, true, checkbox("_MiniTimelineView_ShowFamilyEvents")},
        {ShowEventsWithoutDateKey, true, checkbox("_MiniTimelineView_ShowEventLabels")},
    };
}
