/*
 * Sends the search as a form body: the address is the same for every person, and the criteria
 * travel in the post data.
 */
#include "research/EllisIslandSearchEngine.h"

#include "platform/L10n.h"

QString EllisIslandSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_EllisIslandSearchEngine"), QStringLiteral("WebSearchPane"));
}

QString EllisIslandSearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    Q_UNUSED(information)
    return endpoint() + QStringLiteral("/passenger-result");
}

std::optional<QByteArray> EllisIslandSearchEngine::postDataForSearchInformation(
    const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    // The one birth year fills both ends of the range, so 1892 gives birth_year_from=1892 and
    // birth_year_to=1892. The four arguments must keep the order of the four "%@" marks; all other
    // form fields are constants.
    const QString year = yearByReformatting(information.value(BirthDate));
    return formBody(
        QStringLiteral(
            "initital_name=%@&last_name=%@&submit=Results&birth_year_from=%@&birth_year_to=%@"
            "&current_age_from=40&current_age_to=230&arrival_age_from=0&arrival_age_to=140"
            "&year_of_arrival_from=1879&year_of_arrival_to=1960&month_of_arrival_from=1"
            "&month_of_arrival_to=12&day_of_arrival_from=1&day_of_arrival_to=31&town=&ship_name="
            "&port_of_departure=&arrival_port=+&passenger_id=&first_name=&companion_name="
            "&place_of_birth=&ethnicity_search="),
        {givenNames(information), information.value(LastName), year, year});
}
