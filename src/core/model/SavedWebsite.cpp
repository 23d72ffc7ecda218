/*
 * Turns the record's stored bytes into a web site and back, keeping a copy of the title beside
 * them for display.
 */
#include "SavedWebsite.h"

#include "core/model/ManagedObjectContext.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteConfiguration.h"

#include "platform/L10n.h"

QString SavedWebsite::titleToDisplay() const
{
    // A title of blanks alone counts as untitled.
    const QString text = title().trimmed();
    return text.isEmpty() ? L10n::core(QStringLiteral("_WebSites_UntitledWebSite"), QStringLiteral("CoreWebSiteExport"))
                          : text;
}

std::unique_ptr<WebSite> SavedWebsite::restoreWebSite() const
{
    // A site must come back even for empty data, as it is dereferenced below without a test.
    std::unique_ptr<WebSite> site = WebSite::webSiteFromStoredData(configurationData());
    // A record made before its site was first stored carries only its title.
    if (configurationData().isEmpty() && !title().isEmpty())
        site->webSiteConfiguration()->setValue(WebSiteConfiguration::TitleKey, title());
    return site;
}

bool SavedWebsite::storeWebSite(const WebSite &webSite)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly())
        return false;
    const QByteArray data = webSite.storedData();
    // Values are set only when they differ, so storing an unchanged site sets neither of them.
    if (data != configurationData())
        setValue(QStringLiteral("configurationData"), data);
    const QString newTitle = webSite.webSiteConfiguration()->websiteTitle();
    if (newTitle != title())
        setTitle(newTitle);
    context->processPendingChanges();
    return true;
}
