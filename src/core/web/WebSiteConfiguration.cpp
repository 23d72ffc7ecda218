/*
 * Declares the settings of a web site with their defaults and controls, and reads back those that
 * need a check: the two choices are bounded to their enums, and a pinned key is given out only for
 * the server it belongs to.
 */
#include "WebSiteConfiguration.h"

#include "WebSiteControlDescriptions.h"

#include <algorithm>

QList<ConfigurationPropertyDescription> WebSiteConfiguration::propertyDescriptions() const
{
    using namespace WebSiteControlDescriptions;
    // Popup entries follow the order of their enum values. The entries without a control still
    // need their place here for their defaults, such as port 21, the standard one of FTP.
    return {
        {TitleKey, text("_WebSiteSettings_DefaultTitle"), textField("_WebSiteSettings_Title")},
        {IntroductionKey, QString(), textField("_WebSiteSettings_Introduction")},
        {FooterKey, QString(), textField("_WebSiteSettings_Footer")},
        {PersonsSelectionKey, int(AllPersons),
         popup("_WebSiteSettings_Persons",
               {"_WebSiteSettings_Persons_All", "_WebSiteSettings_Persons_Ancestors",
                "_WebSiteSettings_Persons_Descendants"})},
        {LivingPersonsKey, int(HideLivingPersonsDetails),
         popup("_WebSiteSettings_LivingPersons",
               {"_WebSiteSettings_LivingPersons_HideDetails", "_WebSiteSettings_LivingPersons_LeaveOut",
                "_WebSiteSettings_LivingPersons_Show"})},
        {IncludeMediaKey, true, checkbox("_WebSiteSettings_IncludeMedia")},
        {IncludeSourcesKey, true, checkbox("_WebSiteSettings_IncludeSources")},
        // Kept for the upload sheet, which has its own controls for them.
        {FtpServerKey, QString()},
        {FtpPortKey, 21},
        {FtpPathKey, QString()},
        {FtpUseTLSKey, true},
        {FtpPinnedPublicKeyKey, QString()},
        {FtpPinnedServerKey, QString()},
    };
}

int WebSiteConfiguration::personsSelection() const
{
    // A value that is not a number reads as 0 and so selects all persons.
    return std::clamp(value(PersonsSelectionKey).toInt(), int(AllPersons), int(DescendantsOfStartPerson));
}

int WebSiteConfiguration::livingPersonsPrivacy() const
{
    // Here 0 means names only, so an unreadable value hides the details of living persons.
    return std::clamp(value(LivingPersonsKey).toInt(), int(HideLivingPersonsDetails), int(ShowLivingPersons));
}

QString WebSiteConfiguration::ftpPinnedPublicKeyForServer(const QString &server) const
{
    // An empty name must not match a pinned server that was never set. Only the given name is
    // trimmed and the comparison is exact, so the pinned name has to be stored without outer
    // spaces.
    if (server.trimmed().isEmpty() || value(FtpPinnedServerKey).toString() != server.trimmed())
        return QString();
    return value(FtpPinnedPublicKeyKey).toString();
}
