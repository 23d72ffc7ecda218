/*
 * Describes the interactive tree's settings to the configuration system: each property has a key,
 * a default value and, where the user may edit it, a function that makes its control. The helpers
 * checkbox() and generations() return such functions, so controls and their translated titles are
 * made only when one is called. registerConfigurationClass() supplies the factory under which the
 * class is known by name.
 */
#include "InteractiveTreeViewConfiguration.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreInteractiveTreeView"));
}

ConfigurationPropertyDescription::ControlConfigurationMaker checkbox(const char *titleKey)
{
    // The lambda keeps only the pointer, so the key must outlive it; the string literals passed
    // below do.
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(titleKey));
        return control;
    };
}

ConfigurationPropertyDescription::ControlConfigurationMaker generations(const char *titleKey)
{
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(titleKey));
        // Zero is allowed, so a direction can be set to show no further generations.
        control->setMinimumRange(0);
        control->setMaximumRange(InteractiveTreeViewConfiguration::MaximumGenerations);
        control->setIncrement(1);
        return control;
    };
}
} // namespace

void InteractiveTreeViewConfiguration::registerConfigurationClass()
{
    // Makes repeated calls harmless: only the first one registers the factory.
    if (ConfigurationController::isConfigurationClassRegistered(ClassName))
        return;
    ConfigurationController::registerConfigurationClass(
        ClassName, [] { return new InteractiveTreeViewConfiguration; });
}

QString InteractiveTreeViewConfiguration::configurationTitle() const
{
    return text("_InteractiveTreeView_ConfigurationTitle");
}

QList<ConfigurationPropertyDescription> InteractiveTreeViewConfiguration::propertyDescriptions() const
{
    // Entries without a maker, the viewer's class name and the card limit, have a default but
    // supply no control. The limit's default is the same constant the associates builder falls
    // back on when it has no configuration.
    return {
        {ViewerClassNameKey, QStringLiteral("InteractiveTreeViewFlatViewer")},
        {GenerationsUpKey, 4, generations("_InteractiveTreeView_GenerationsUp")},
        {GenerationsDownKey, 4, generations("_InteractiveTreeView_GenerationsDown")},
        {ShowSiblingsKey, true, checkbox("_InteractiveTreeView_ShowSiblings")},
        {ShowPartnersKey, true, checkbox("_InteractiveTreeView_ShowPartners")},
        {ShowAddRelativeCardsKey, true, checkbox("_InteractiveTreeView_ShowAddRelativeCards")},
        {ShowPhotosKey, true, checkbox("_InteractiveTreeView_ShowPhotos")},
        {ShowDatesKey, true, checkbox("_InteractiveTreeView_ShowDates")},
        {ShowPlacesKey, true, checkbox("_InteractiveTreeView_ShowPlaces")},
        {AutomaticallySelectInsertedObjectsKey, true,
         checkbox("_InteractiveTreeView_AutomaticallySelectInsertedObjects")},
        {MaximumNumberOfCardsKey, DefaultMaximumNumberOfCards},
        {MaximumFamilySearchExtentLevelKey, 1, [](const BaseConfiguration *) {
             // Built here rather than with generations() because this number has its own upper
             // bound, MaximumFamilySearchExtent.
             auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
             control->setTitle(text("_InteractiveTreeView_FamilySearchGenerations"));
             control->setMinimumRange(0);
             control->setMaximumRange(MaximumFamilySearchExtent);
             control->setIncrement(1);
             return control;
         }},
    };
}
