/*
 * Builds a search address from the first, middle and last name, in that order, with "+" handed
 * over as the joiner; the result fills the single q parameter after the endpoint, and no other
 * search criterion is read.
 */
#include "research/CollectionsCanadaSearchEngine.h"

#include "platform/L10n.h"

QString CollectionsCanadaSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_CollectionsCanadaSearchEngine"), QStringLiteral("WebSearchPane"));
}

QString CollectionsCanadaSearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    return endpoint()
           + filled(QStringLiteral("/eng/collectionsearch/Pages/collectionsearch.aspx?q=%@"),
                    {encodedJoinedQuery({information.value(FirstName), information.value(MiddleName),
                                         information.value(LastName)},
                                        QStringLiteral("+"))});
}
