/*
 * Converts notes from and to JSON: reading cuts the subject to 1000 and the text to 100000
 * characters, while writing leaves out an empty subject.
 */
#include "FamilySearchNote.h"

FamilySearchNote FamilySearchNote::fromJson(const QJsonObject &object)
{
    FamilySearchNote note;
    note.m_subject = object.value(QStringLiteral("subject")).toString().left(1000);
    note.m_text = object.value(QStringLiteral("text")).toString().left(100000);
    return note;
}

QJsonObject FamilySearchNote::toJson() const
{
    QJsonObject object{{QStringLiteral("text"), m_text}};
    if (!m_subject.isEmpty())
        object.insert(QStringLiteral("subject"), m_subject);
    return object;
}
