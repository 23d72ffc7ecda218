/*
 * Splits a search into two parts that belong together: a fixed address, and a form body that
 * carries the last name and birth place.
 */
#include "research/GermanGenealogyMetaSearchEngine.h"

#include "platform/L10n.h"

QString GermanGenealogyMetaSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_GermanGenealogyMetaSearchEngine"), QStringLiteral("WebSearchPane"));
}

QString GermanGenealogyMetaSearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    Q_UNUSED(information)
    return endpoint() + QStringLiteral("/search/index");
}

std::optional<QByteArray> GermanGenealogyMetaSearchEngine::postDataForSearchInformation(
    const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    // The marks take the last name first, then the birth place. The partner fields are constants,
    // so each search selects the same ten partners.
    return formBody(
        QStringLiteral(
            "lastname=%@&placename=%@&search=Suche+starten&_partner1=&partner1=on&_partner2="
            "&partner2=on&_partner3=&partner3=on&_partner4=&partner4=on&_partner6=&partner6=on"
            "&_partner7=&partner7=on&_partner8=&partner8=on&_partner9=&partner9=on&_partner10="
            "&partner10=on&_partner11=&partner11=on"),
        {information.value(LastName), information.value(BirthPlace)});
}
