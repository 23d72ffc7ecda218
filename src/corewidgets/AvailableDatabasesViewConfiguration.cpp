/*
 * Supplies the one setting of the list, its sort order: the stored default, the popup that edits
 * it, and the way back from the stored number to the enum.
 */
#include "AvailableDatabasesViewConfiguration.h"

#include "core/configuration/ConfigurationController.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreStartupWindow"));
}
} // namespace

void AvailableDatabasesViewConfiguration::registerConfigurationClass()
{
    if (ConfigurationController::isConfigurationClassRegistered(ClassName))
        return;
    // Registered under ClassName, the same string configurationClassName() returns; the check
    // above makes repeated calls harmless.
    ConfigurationController::registerConfigurationClass(ClassName, [] { return new AvailableDatabasesViewConfiguration; });
}

QString AvailableDatabasesViewConfiguration::configurationTitle() const
{
    return text("_StartupWindow_ListConfigurationTitle");
}

QList<ConfigurationPropertyDescription> AvailableDatabasesViewConfiguration::propertyDescriptions() const
{
    return {
        {SortOrderKey, int(SortByName),
         [](const BaseConfiguration *) {
             auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
             control->setTitle(text("_StartupWindow_ListSortOrder"));
             control->setPopupItems({{text("_StartupWindow_ListSortOrderByName"), SortByName},
                                     {text("_StartupWindow_ListSortOrderByDateLastOpened"), SortByDateLastOpened}});
             return control;
         }},
    };
}

AvailableDatabasesViewConfiguration::SortOrder AvailableDatabasesViewConfiguration::sortOrder() const
{
    // Only a stored 1 gives the date order; 0, 7 or a value that toInt() cannot convert reads as
    // SortByName.
    return value(SortOrderKey).toInt() == SortByDateLastOpened ? SortByDateLastOpened : SortByName;
}
