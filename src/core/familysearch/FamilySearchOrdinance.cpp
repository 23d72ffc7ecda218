/*
 * Turns the service's JSON into ordinance values and maps types and statuses between names and
 * numbers. Names may come bare or as URIs, since just the part after the last slash is compared.
 */
#include "FamilySearchOrdinance.h"

#include "FamilySearchDataConverter.h"

namespace {

// Indexed by the Type values, so the order must match the enum: entry 4 is the name for
// SealingToParents.
const char *const TypeNames[FamilySearchOrdinance::TypeCount] = {"Baptism", "Confirmation", "Initiatory",
                                                                 "Endowment", "SealingChildToParents",
                                                                 "SealingToSpouse"};

QString clipped(const QJsonValue &value, int length = 200)
{
    // Cuts first and trims afterwards, so the result can be shorter than the limit; a value that
    // is not a string gives an empty one.
    return value.toString().left(length).trimmed();
}

} // namespace

QImage FamilySearchOrdinance::platformIconWithSize(const QSize &size) const
{
    return FamilySearchDataConverter::platformStatusIconForOrdinanceOfType(type, status, assignee, size);
}

quint32 FamilySearchOrdinance::typeFromString(const QString &text)
{
    // A text ending in "/Endowment" gives 3. The comparison is case-sensitive, and no match gives
    // TypeCount.
    const QString name = text.section(QLatin1Char('/'), -1);
    for (quint32 i = 0; i < TypeCount; ++i)
        if (name == QLatin1String(TypeNames[i]))
            return i;
    return TypeCount;
}

QString FamilySearchOrdinance::stringFromType(quint32 type)
{
    return type < TypeCount ? QStringLiteral("http://lds.org/") + QLatin1String(TypeNames[type]) : QString();
}

quint32 FamilySearchOrdinance::statusFromString(const QString &text)
{
    static const QHash<QString, quint32> statuses = {
        {QStringLiteral("NotReady"), NotReady},     {QStringLiteral("Ready"), Ready},
        {QStringLiteral("Reserved"), Reserved},     {QStringLiteral("InProgress"), InProgress},
        {QStringLiteral("Completed"), Completed},   {QStringLiteral("NotAvailable"), NotAvailable},
    };
    // An unknown or empty status counts as NotAvailable, so it is not taken for one that can be
    // reserved.
    return statuses.value(text.section(QLatin1Char('/'), -1), NotAvailable);
}

FamilySearchOrdinance FamilySearchOrdinance::fromJson(const QJsonObject &object)
{
    FamilySearchOrdinance ordinance;
    ordinance.type = typeFromString(object.value(QStringLiteral("type")).toString());
    ordinance.status = statusFromString(object.value(QStringLiteral("status")).toString());
    ordinance.assignee = clipped(object.value(QStringLiteral("assignee")), 64);
    ordinance.date = clipped(object.value(QStringLiteral("date")));
    ordinance.templeCode = clipped(object.value(QStringLiteral("templeCode")), 16);
    // Each pair holds our key and the service's spelling. An empty ID is not inserted, so a
    // missing key means that none was given.
    for (const auto &[key, json] : {std::pair{"spouseID", "spouseId"}, std::pair{"fatherID", "fatherId"},
                                   std::pair{"motherID", "motherId"}}) {
        const QString id = clipped(object.value(QLatin1String(json)), 64);
        if (!id.isEmpty())
            ordinance.additionalInformation.insert(QLatin1String(key), id);
    }
    return ordinance;
}
