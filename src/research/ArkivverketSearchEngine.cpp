/*
 * Builds the address of an advanced person search from the names, the birth year and the birth
 * place.
 */
#include "research/ArkivverketSearchEngine.h"

#include "platform/L10n.h"

QString ArkivverketSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_ArkivverketSearchEngine"), QStringLiteral("WebSearchPane"));
}

QString ArkivverketSearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    // The site takes a range of years; the same year fills both ends, so 1850 searches from 1850
    // to 1850.
    const QString year = encoded(yearByParsing(information.value(BirthDate)));
    return endpoint()
           + filled(QStringLiteral("/search/persons/advanced?firstname=%@&lastname=%@"
                                   "&birth_year_from=%@&birth_year_to=%@&birth_place=%@"),
                    {encoded(givenNames(information)), encoded(information.value(LastName)), year,
                     year, encoded(information.value(BirthPlace))});
}
