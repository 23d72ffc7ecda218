#pragma once

#include <QJsonObject>
#include <QString>

// A folder of the user's source box on the service. The default folder holds what was put in
// no other; it keeps its title.
class FamilySearchSourceFolder
{
public:
    QString familySearchID() const { return m_id; }
    void setFamilySearchID(const QString &id) { m_id = id; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // The title, or the default folder's name.
    QString titleToDisplay() const;
    bool isDefaultFolder() const { return m_default; }
    void setDefaultFolder(bool isDefault) { m_default = isDefault; }
    int numberOfSourceDescriptions() const { return m_count; }
    void setNumberOfSourceDescriptions(int count) { m_count = count; }

    static FamilySearchSourceFolder fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const FamilySearchSourceFolder &other) const = default;

private:
    QString m_id;
    QString m_title;
    bool m_default = false;
    int m_count = 0;
};
