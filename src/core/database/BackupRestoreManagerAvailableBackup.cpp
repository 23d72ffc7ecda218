/*
 * Turns one JSON description file into a value, provided that the backup it names lies beside it.
 * A failed check returns the still default object, whose empty backup path makes isValid() false.
 * The two text methods format the date and the person count in the user's locale.
 */
#include "BackupRestoreManagerAvailableBackup.h"

#include "BackupRestoreManager.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

BackupRestoreManagerAvailableBackup
BackupRestoreManagerAvailableBackup::readFromDescriptionFile(const QString &path)
{
    BackupRestoreManagerAvailableBackup backup;
    QFile file(path);
    // A description over 64 KiB (65,536 bytes) is refused before it is opened, so a huge file is
    // not loaded into memory.
    if (QFileInfo(path).size() > 64 * 1024 || !file.open(QIODevice::ReadOnly))
        return backup;
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    namespace K = BackupDescriptionKeys;
    const QString storedName = json.value(K::BackupFileName).toString();
    // The backup lies beside its description; a name with a path in it is not ours.
    if (storedName.isEmpty() || storedName.contains(QLatin1Char('/'))
        || storedName.startsWith(QLatin1Char('.')))
        return backup;
    const QString backupPath = QFileInfo(path).absolutePath() + QLatin1Char('/') + storedName;
    const QFileInfo backupInfo(backupPath);
    if (!backupInfo.exists() || backupInfo.isSymLink())
        return backup;
    backup.m_packageName = json.value(K::PackageName).toString();
    backup.m_creationDate = QDateTime::fromString(json.value(K::CreationDate).toString(),
                                                  Qt::ISODateWithMs);
    backup.m_version = json.value(K::SchemaVersion).toInt(-1);
    backup.m_persons = json.value(K::NumberOfPersons).toInt(-1);
    backup.m_families = json.value(K::NumberOfFamilies).toInt(-1);
    // A missing or unknown number counts as a manual backup, which keeps m_kind within its enum.
    backup.m_kind = json.value(K::Kind).toInt() == AutomaticBackup ? AutomaticBackup : ManualBackup;
    backup.m_scope = json.value(K::Scope).toInt();
    // The format follows what lies on disk, not what the JSON says.
    backup.m_format = backupInfo.isDir() ? PackageFolder : ZipArchive;
    backup.m_byteSize = json.value(K::ByteSize).toInteger();
    // isValid() tests this path, so it is set only after the checks above have passed.
    backup.m_backupPath = backupInfo.absoluteFilePath();
    backup.m_descriptionPath = QFileInfo(path).absoluteFilePath();
    return backup;
}

QString BackupRestoreManagerAvailableBackup::userReadableCreationDate() const
{
    return QLocale().toString(m_creationDate.toLocalTime(), QLocale::ShortFormat);
}

QString BackupRestoreManagerAvailableBackup::userReadablePersonsCount() const
{
    return m_persons < 0 ? QString() : QLocale().toString(m_persons);
}
