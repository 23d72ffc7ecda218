/*
 * Reads one entry of a places search into a place, cutting overlong texts.
 */
#include "FamilySearchPlace.h"

#include <QJsonArray>

FamilySearchPlace FamilySearchPlace::fromSearchEntry(const QJsonObject &entry)
{
    FamilySearchPlace place;
    const QJsonObject gedcomx = entry.value(QStringLiteral("content")).toObject().value(QStringLiteral("gedcomx")).toObject();
    // An empty array yields an undefined value here and thus an empty object, so the place ends up
    // without a name and isValid is false.
    const QJsonObject description = gedcomx.value(QStringLiteral("places")).toArray().first().toObject();
    place.setIdentifier(entry.value(QStringLiteral("id")).toString().left(64));
    place.setFullName(description.value(QStringLiteral("display")).toObject().value(QStringLiteral("fullName")).toString().left(300).trimmed());
    const QString type = description.value(QStringLiteral("display")).toObject().value(QStringLiteral("type")).toString();
    place.setType(type.left(64));
    return place;
}
