#pragma once

#include <QJsonObject>
#include <QString>

// One of the service's standard places, as its places search answers it.
class FamilySearchPlace
{
public:
    FamilySearchPlace() = default;

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    // The standard name ("Bergen, Hordaland, Norway").
    QString fullName() const { return m_fullName; }
    void setFullName(const QString &name) { m_fullName = name; }
    // The kind of place ("City", "County" ...), may be empty.
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }

    bool isValid() const { return !m_fullName.isEmpty(); }
    bool operator==(const FamilySearchPlace &other) const
    {
        return m_identifier == other.m_identifier && m_fullName == other.m_fullName;
    }

    // An entry of the places search ({"id", "content": {"gedcomx": {"places": [...]}}}).
    static FamilySearchPlace fromSearchEntry(const QJsonObject &entry);

private:
    QString m_identifier;
    QString m_fullName;
    QString m_type;
};
