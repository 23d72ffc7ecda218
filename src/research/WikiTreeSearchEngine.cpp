/*
 * Runs a WikiTree person search as a POST: the address is the same for every search, and the
 * search terms travel in the form body.
 */
#include "research/WikiTreeSearchEngine.h"

#include "platform/L10n.h"

QString WikiTreeSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_WikiTreeSearchEngine"), QStringLiteral("WebSearchPane"));
}

QString WikiTreeSearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    Q_UNUSED(information)
    return endpoint() + QStringLiteral("/wiki/Special:SearchPerson");
}

std::optional<QByteArray> WikiTreeSearchEngine::postDataForSearchInformation(
    const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    // The list fills the %@ marks in order, so the template and the list must change together.
    // Both dates go through yearByReformatting first.
    return formBody(QStringLiteral("wpFirst=%@&wpLast=%@&wpBirthDate=%@&wpDeathDate=%@"
                                   "&wpSearch=Search"),
                    {givenNames(information), information.value(LastName),
                     yearByReformatting(information.value(BirthDate)),
                     yearByReformatting(information.value(DeathDate))});
}
