/*
 * Builds the address of a memorial search from the names, birth year and death year of a person.
 */
#include "research/FindAGraveSearchEngine.h"

#include "platform/L10n.h"

QString FindAGraveSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_FindAGraveSearchEngine"), QStringLiteral("WebSearchPane"));
}

QString FindAGraveSearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    // The list must keep the order of the %@ marks: first, middle and last name, then birth and
    // death, with both dates passed through yearByReformatting before encoding.
    return endpoint()
           + filled(QStringLiteral("/cgi-bin/fg.cgi?page=gsr&GSfn=%@&GSmn=%@&GSln=%@&GSby=%@"
                                   "&GSbyrel=in&GSdy=%@&GSdyrel=in&GScntry=0&GSst=0&GSgrid=&GSob=n"),
                    {encoded(information.value(FirstName)), encoded(information.value(MiddleName)),
                     encoded(information.value(LastName)),
                     encoded(yearByReformatting(information.value(BirthDate))),
                     encoded(yearByReformatting(information.value(DeathDate)))});
}
