/*
 * Describes the settings of a book, each with its key, its default value and the control that
 * edits it, and registers the class with ConfigurationController. The language list comes from
 * LocalizationManager both for the pop-up and for checking a stored choice.
 */
#include "BookConfiguration.h"

#include "core/configuration/ConfigurationController.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupItemConfigurationUserInterfaceControlConfiguration.h"
#include "core/reports/LocalizationManager.h"
#include "core/reports/ReportControlDescriptions.h"

#include "platform/L10n.h"

namespace {

// A pop-up of the report languages, each writing its identifier.
ConfigurationPropertyDescription::ControlConfigurationMaker languagePopup()
{
    // Returns a function that builds the control, so the titles and the language list are fetched
    // when the control is made and not when the properties are described.
    return [](const BaseConfiguration *) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(L10n::core(QStringLiteral("_BookSettings_OutputLanguage"), QStringLiteral("CoreReports")));
        QList<PopupItemConfigurationUserInterfaceControlConfiguration> items;
        for (const QString &identifier : LocalizationManager::availableReportLocalizationIdentifiers()) {
            PopupItemConfigurationUserInterfaceControlConfiguration item;
            item.setTitle(LocalizationManager::localizationNameForIdentifier(identifier));
            // The tag goes with the represented object set next: the item stands for a language
            // identifier and not for a number.
            item.setTag(PopupConfigurationUserInterfaceControlConfiguration::RepresentedObjectTag);
            item.setRepresentedObject(identifier);
            items.append(item);
        }
        control->setPopupItems(items);
        return control;
    };
}

} // namespace

QList<ConfigurationPropertyDescription> BookConfiguration::propertyDescriptions() const
{
    using namespace ReportControlDescriptions;
    return {{LocalizationIdentifierKey, LocalizationManager::defaultLocalizationIdentifier(), languagePopup()},
            {HidePrivateInformationKey, false, checkbox("_BookSettings_HidePrivateInformation")},
            {ShowCitationsKey, true, checkbox("_BookSettings_ShowCitations")},
            {ListModeKey, int(ListsListMode),
             popup("_BookSettings_ListMode", {"_BookSettings_ListMode_Lists", "_BookSettings_ListMode_Tables"})}};
}

QString BookConfiguration::localizationIdentifier() const
{
    const QString identifier = value(LocalizationIdentifierKey).toString();
    // A stored language that is no longer offered falls back to the default here. The stored value
    // itself stays as it is.
    return LocalizationManager::availableReportLocalizationIdentifiers().contains(identifier)
               ? identifier
               : LocalizationManager::defaultLocalizationIdentifier();
}

void BookConfiguration::registerConfigurationClass()
{
    // The test lets this be called repeatedly, with the class registered once.
    if (!ConfigurationController::isConfigurationClassRegistered(ClassName))
        ConfigurationController::registerConfigurationClass(ClassName, [] { return new BookConfiguration; });
}
