/*
 * Builds the address of a records search from what is known about a person. Names, years and
 * places are each encoded and put into a fixed query, which is added to the endpoint.
 */
#include "research/MyHeritageSearchEngine.h"

#include "platform/L10n.h"

QString MyHeritageSearchEngine::name() const
{
    return L10n::app(QStringLiteral("_SearchEngine_MyHeritageSearchEngine"), QStringLiteral("WebSearchPane"));
}

QString MyHeritageSearchEngine::urlForSearchInformation(const WebSearchInformation &information) const
{
    using namespace WebSearchKeys;
    const QString placeSeparator = QStringLiteral("%2F3");
    // The six values fill the six "%@" marks from left to right, so marks and list must keep the
    // same order. Dates are cut down to their year before they are encoded.
    return endpoint()
           + filled(QStringLiteral("/research?formId=bmd&formMode=&action=query&exactSearch=0"
                                   "&useTranslation=1&catId=2000&qname=Name+fn.%@+ln.%@"
                                   "&qbirth=Event+et.birth+ey.%@+ep.%@"
                                   "&qdeath=Event+et.death+ey.%@+ep.%@"),
                    {encoded(givenNames(information)), encoded(information.value(LastName)),
                     encoded(yearByParsing(information.value(BirthDate))),
                     encoded(information.value(BirthPlace), placeSeparator),
                     encoded(yearByParsing(information.value(DeathDate))),
                     encoded(information.value(DeathPlace), placeSeparator)});
}
