/*
 * Converts a source description between the service's JSON and its fields, and picks the texts and
 * the web address that are shown for it. Reading caps the length of the strings it takes directly
 * and derives the editable flag from the attribution. Writing leaves that flag out, so it has to
 * be derived again on the next read.
 */
#include "FamilySearchSourceDescription.h"

#include "platform/L10n.h"

#include <QJsonArray>
#include <QUrl>

QString FamilySearchSourceDescription::titleToDisplay() const
{
    // Blank titles are skipped, but the chosen one is returned untrimmed: from "  " and " Census "
    // the result is " Census ".
    for (const QString &title : m_titles)
        if (!title.trimmed().isEmpty())
            return title;
    return L10n::core(QStringLiteral("_FamilySearchSourceDescription_Untitled"), QStringLiteral("CoreFamilySearch"));
}

QString FamilySearchSourceDescription::citationToDisplay() const
{
    return m_citations.isEmpty() ? QString() : m_citations.first().value();
}

QString FamilySearchSourceDescription::webPageAddress() const
{
    // Strict parsing makes malformed text invalid instead of repairing it. Text without a scheme
    // parses as a relative path with an empty host, so it gives an empty result too. QUrl keeps
    // the scheme in lower case, so "HTTPS" also passes the comparison below.
    const QUrl url(m_about.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

FamilySearchSourceDescription FamilySearchSourceDescription::fromJson(const QJsonObject &object,
                                                                      const QString &currentUserID)
{
    FamilySearchSourceDescription description;
    // Qt returns an empty string, array or object for a missing key or a wrong type, so incomplete
    // JSON gives empty fields, not an error.
    description.m_id = object.value(QStringLiteral("id")).toString().left(200);
    // An entry without a value still adds an empty title, so the list keeps the length of the
    // array.
    for (const QJsonValue &title : object.value(QStringLiteral("titles")).toArray())
        description.m_titles << title.toObject().value(QStringLiteral("value")).toString().left(2000);
    description.m_about = object.value(QStringLiteral("about")).toString().left(4000);
    for (const QJsonValue &note : object.value(QStringLiteral("notes")).toArray())
        description.m_notes << FamilySearchNote::fromJson(note.toObject());
    for (const QJsonValue &citation : object.value(QStringLiteral("citations")).toArray()) {
        FamilySearchSourceCitation c;
        c.setValue(citation.toObject().value(QStringLiteral("value")).toString().left(100000));
        description.m_citations << c;
    }
    const QJsonObject attribution = object.value(QStringLiteral("attribution")).toObject();
    description.m_attribution.contributorFamilySearchID =
        attribution.value(QStringLiteral("contributor")).toObject().value(QStringLiteral("resourceId")).toString().left(200);
    description.m_attribution.changeMessage = attribution.value(QStringLiteral("changeMessage")).toString().left(2000);
    // The test for an empty user ID is needed: with no known user and no contributor, two empty
    // strings would compare equal and make the description editable.
    description.m_userEditable = !currentUserID.isEmpty()
                                 && description.m_attribution.contributorFamilySearchID == currentUserID;
    return description;
}

QJsonObject FamilySearchSourceDescription::toJson() const
{
    QJsonObject object;
    if (!m_id.isEmpty())
        object.insert(QStringLiteral("id"), m_id);
    QJsonArray titles;
    for (const QString &title : m_titles)
        titles.append(QJsonObject{{QStringLiteral("value"), title}});
    // Titles, notes and citations are written even as empty arrays, while id, about and
    // attribution are left out when empty.
    object.insert(QStringLiteral("titles"), titles);
    if (!m_about.isEmpty())
        object.insert(QStringLiteral("about"), m_about);
    QJsonArray notes;
    for (const FamilySearchNote &note : m_notes)
        notes.append(note.toJson());
    object.insert(QStringLiteral("notes"), notes);
    QJsonArray citations;
    for (const FamilySearchSourceCitation &citation : m_citations)
        citations.append(QJsonObject{{QStringLiteral("value"), citation.value()}});
    object.insert(QStringLiteral("citations"), citations);
    // One filled field is enough: with only a change message, the object holds changeMessage and
    // no contributor.
    if (!m_attribution.contributorFamilySearchID.isEmpty() || !m_attribution.changeMessage.isEmpty()) {
        QJsonObject attribution;
        if (!m_attribution.contributorFamilySearchID.isEmpty())
            attribution.insert(QStringLiteral("contributor"),
                               QJsonObject{{QStringLiteral("resourceId"), m_attribution.contributorFamilySearchID}});
        if (!m_attribution.changeMessage.isEmpty())
            attribution.insert(QStringLiteral("changeMessage"), m_attribution.changeMessage);
        object.insert(QStringLiteral("attribution"), attribution);
    }
    return object;
}
