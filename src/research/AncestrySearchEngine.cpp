/*
 * Builds the search address shared by the Ancestry engines from names, years and places.
 */
#include "research/AncestrySearchEngine.h"

QString AncestrySearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    // Empty values keep their underscore: Anna Berg, born 1850, gives
    // name=Anna_Berg&birth=1850_&death=_ after the question mark.
    return endpoint()
           + filled(QStringLiteral("/search/?name=%@_%@&birth=%@_%@&death=%@_%@"),
                    {encoded(givenNames(information)), encoded(information.value(LastName)),
                     encoded(yearByReformatting(information.value(BirthDate))),
                     encoded(information.value(BirthPlace)),
                     encoded(yearByReformatting(information.value(DeathDate))),
                     encoded(information.value(DeathPlace))});
}
