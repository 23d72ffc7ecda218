/*
 * Picks the document's scanner for ordinance opportunities and turns a person's stored scan result
 * into a set of ordinance types.
 */
#include "FamilySearchPersonOrdinanceOpportunitiesHandler.h"

#include <QJsonArray>

FamilySearchBackgroundScanner *FamilySearchPersonOrdinanceOpportunitiesHandler::backgroundScanner() const
{
    return documentManager() ? documentManager()->ordinanceOpportunitiesBackgroundScanner() : nullptr;
}

QSet<int> FamilySearchPersonOrdinanceOpportunitiesHandler::ordinanceOpportunitiesIdentifiersForPerson(
    const Person *person) const
{
    QSet<int> types;
    // toInt(-1) turns text or a fraction into -1, so ["3", 4, 6] yields {4}.
    for (const QJsonValue &type : resultForPerson(person).details.value(QStringLiteral("types")).toArray())
        if (type.toInt(-1) >= 0 && type.toInt() <= 5)
            types.insert(type.toInt());
    return types;
}
