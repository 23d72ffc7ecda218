#pragma once

#include "FamilySearchSourceDescription.h"

#include <QJsonObject>
#include <QSet>
#include <QString>

// A source attached to a person on the service: the description it points to, the tags that
// say what it supports (name, birth, death, ...; the service's tag addresses) and who made it.
class FamilySearchSourceReference
{
public:
    QString familySearchID() const { return m_id; }
    void setFamilySearchID(const QString &id) { m_id = id; }
    QString sourceDescriptionID() const { return m_descriptionID; }
    void setSourceDescriptionID(const QString &id) { m_descriptionID = id; }
    QSet<QString> tags() const { return m_tags; }
    void setTags(const QSet<QString> &tags) { m_tags = tags; }
    FamilySearchAttribution attribution() const { return m_attribution; }
    void setAttribution(const FamilySearchAttribution &attribution) { m_attribution = attribution; }

    // The tags the program offers, in their order.
    static QStringList knownTags();
    static QString localizedTitleForTag(const QString &tag);

    static FamilySearchSourceReference fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const FamilySearchSourceReference &other) const = default;

private:
    QString m_id;
    QString m_descriptionID;
    QSet<QString> m_tags;
    FamilySearchAttribution m_attribution;
};
