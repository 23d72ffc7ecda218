/*
 * Builds the address of a site search whose single query term holds the given names, the last name
 * and the birth place, joined by "+".
 */
#include "research/NationalArchivesSearchEngine.h"

#include "platform/L10n.h"

QString NationalArchivesSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_NationalArchivesSearchEngine"), QStringLiteral("WebSearchPane"));
}

QString NationalArchivesSearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    // Only these three values go into the term, which matches the header: it turns off both dates
    // and the death place.
    return endpoint()
           + filled(QStringLiteral("/search?affiliate=national-archives&sort_by=&query=%@"),
                    {encodedJoinedQuery({givenNames(information), information.value(LastName),
                                         information.value(BirthPlace)},
                                        QStringLiteral("+"))});
}
