/*
 * Converts a person's source reference between the service's JSON and the program's value type,
 * and names its tags for display. Reading is tolerant and bounded: missing keys become empty
 * values, long texts are cut and tags outside the known list are dropped. Writing covers less than
 * reading, because the contributor is read but not sent back.
 */
#include "FamilySearchSourceReference.h"

#include "platform/L10n.h"

#include <QJsonArray>

QStringList FamilySearchSourceReference::knownTags()
{
    static const QStringList tags = {QStringLiteral("http://gedcomx.org/Name"), QStringLiteral("http://gedcomx.org/Gender"),
                                     QStringLiteral("http://gedcomx.org/Birth"), QStringLiteral("http://gedcomx.org/Christening"),
                                     QStringLiteral("http://gedcomx.org/Death"), QStringLiteral("http://gedcomx.org/Burial")};
    return tags;
}

QString FamilySearchSourceReference::localizedTitleForTag(const QString &tag)
{
    const QString name = tag.section(QLatin1Char('/'), -1);
    return L10n::core(QStringLiteral("_FamilySearchSourceReferenceTag_") + name, QStringLiteral("CoreFamilySearch"));
}

FamilySearchSourceReference FamilySearchSourceReference::fromJson(const QJsonObject &object)
{
    FamilySearchSourceReference reference;
    reference.m_id = object.value(QStringLiteral("id")).toString().left(200);
    reference.m_descriptionID = object.value(QStringLiteral("descriptionId")).toString().left(200);
    // The set folds duplicate tags into one, and an entry without a "resource" yields an empty
    // string, which is not a known tag.
    for (const QJsonValue &tag : object.value(QStringLiteral("tags")).toArray())
        if (knownTags().contains(tag.toObject().value(QStringLiteral("resource")).toString()))
            reference.m_tags.insert(tag.toObject().value(QStringLiteral("resource")).toString());
    const QJsonObject attribution = object.value(QStringLiteral("attribution")).toObject();
    reference.m_attribution.contributorFamilySearchID =
        attribution.value(QStringLiteral("contributor")).toObject().value(QStringLiteral("resourceId")).toString().left(200);
    reference.m_attribution.changeMessage = attribution.value(QStringLiteral("changeMessage")).toString().left(2000);
    return reference;
}

QJsonObject FamilySearchSourceReference::toJson() const
{
    QJsonObject object{{QStringLiteral("descriptionId"), m_descriptionID},
                       {QStringLiteral("description"), QStringLiteral("#") + m_descriptionID}};
    // A reference without an ID is written without the key, which is how a new attachment differs
    // from a change to an existing one.
    if (!m_id.isEmpty())
        object.insert(QStringLiteral("id"), m_id);
    // A QSet has no fixed order, so sorting makes equal references give the same JSON.
    QStringList sorted(m_tags.cbegin(), m_tags.cend());
    sorted.sort();
    QJsonArray tags;
    for (const QString &tag : std::as_const(sorted))
        tags.append(QJsonObject{{QStringLiteral("resource"), tag}});
    object.insert(QStringLiteral("tags"), tags);
    if (!m_attribution.changeMessage.isEmpty())
        object.insert(QStringLiteral("attribution"), QJsonObject{{QStringLiteral("changeMessage"), m_attribution.changeMessage}});
    return object;
}
