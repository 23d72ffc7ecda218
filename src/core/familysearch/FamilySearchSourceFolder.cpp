/*
 * Reads and writes a source folder as JSON and supplies a localized name for a default folder
 * whose title is blank.
 */
#include "FamilySearchSourceFolder.h"

#include "platform/L10n.h"

QString FamilySearchSourceFolder::titleToDisplay() const
{
    if (m_default && m_title.trimmed().isEmpty())
        return L10n::core(QStringLiteral("_FamilySearchSourceFolder_DefaultFolderTitle"), QStringLiteral("CoreFamilySearch"));
    return m_title;
}

FamilySearchSourceFolder FamilySearchSourceFolder::fromJson(const QJsonObject &object)
{
    FamilySearchSourceFolder folder;
    folder.m_id = object.value(QStringLiteral("id")).toString().left(200);
    folder.m_title = object.value(QStringLiteral("title")).toString().left(2000);
    folder.m_default = object.value(QStringLiteral("defaultCollection")).toBool();
    // A missing size reads as 0, and a negative one such as -3 is raised to 0.
    folder.m_count = qMax(0, object.value(QStringLiteral("size")).toInt());
    return folder;
}

QJsonObject FamilySearchSourceFolder::toJson() const
{
    // The default flag and the count are not written; the title always is, even when empty.
    QJsonObject object{{QStringLiteral("title"), m_title}};
    if (!m_id.isEmpty())
        object.insert(QStringLiteral("id"), m_id);
    return object;
}
