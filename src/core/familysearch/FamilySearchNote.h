/*
 * A plain value type, compared field by field; the length limits apply in fromJson() alone, so the
 * setters and toJson() take a text of any length.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// A note of the service: a subject and a text.
class FamilySearchNote
{
public:
    QString subject() const { return m_subject; }
    void setSubject(const QString &subject) { m_subject = subject; }
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    static FamilySearchNote fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const FamilySearchNote &other) const = default;

private:
    QString m_subject;
    QString m_text;
};
