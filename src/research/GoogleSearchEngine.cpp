/*
 * Joins the names, dates and places of a person into a single free-text query.
 */
#include "research/GoogleSearchEngine.h"

#include "platform/L10n.h"

QString GoogleSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_GoogleSearchEngine"), QStringLiteral("WebSearchPane"));
}

QString GoogleSearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    // The joined text is one value for the single %@ mark. Dates go in without yearByReformatting,
    // so a full date is not cut down to its year here.
    return endpoint()
           + filled(QStringLiteral("/search?q=%@"),
                    {encodedJoinedQuery({information.value(FirstName), information.value(MiddleName),
                                         information.value(LastName), information.value(BirthDate),
                                         information.value(BirthPlace), information.value(DeathDate),
                                         information.value(DeathPlace)},
                                        QStringLiteral("+"))});
}
