/*
 * Builds the address of a person search with one name term, in which the names are followed by the
 * years that are known. Places are left out.
 */
#include "research/OpenArchSearchEngine.h"

#include "platform/L10n.h"

QString OpenArchSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_OpenArchSearchEngine"), QStringLiteral("WebSearchPane"));
}

QString OpenArchSearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    const QString birthYear = yearByReformatting(information.value(BirthDate));
    const QString deathYear = yearByReformatting(information.value(DeathDate));
    // Two known years make a range, such as "1850-1910". With one known year that year stands
    // alone, without a hyphen, and with none the text stays empty.
    QString years;
    if (!birthYear.isEmpty() && !deathYear.isEmpty())
        years = birthYear + u'-' + deathYear;
    else
        years = birthYear.isEmpty() ? deathYear : birthYear;
    return endpoint()
           + filled(QStringLiteral("/search.php?name=%@&zm1=1&zm2=1&number_show=10&sourcetype="
                                   "&relationtype=&archive=&sort=-1"),
                    {encodedJoinedQuery({givenNames(information), information.value(LastName), years},
                                        QStringLiteral("+"))});
}
