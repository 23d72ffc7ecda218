#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// One backup in the backups folder, as its description file tells it (the archive or folder
// itself is not read). A value.
class BackupRestoreManagerAvailableBackup
{
public:
    enum BackupKind { ManualBackup = 0, AutomaticBackup = 1 };
    enum StorageFormat { ZipArchive = 0, PackageFolder = 1 };

    BackupRestoreManagerAvailableBackup() = default;
    // Reads the description file "<backup>.json"; isValid() is false when it is not one of ours
    // or its backup is missing.
    static BackupRestoreManagerAvailableBackup readFromDescriptionFile(const QString &path);

    bool isValid() const { return !m_backupPath.isEmpty(); }

    // The database's file name without extension.
    const QString &packageNameWithoutSuffix() const { return m_packageName; }
    const QDateTime &creationDate() const { return m_creationDate; }
    QString userReadableCreationDate() const;
    int version() const { return m_version; }
    int numberOfPersons() const { return m_persons; }
    int numberOfFamilies() const { return m_families; }
    QString userReadablePersonsCount() const; // empty when the count is unknown
    BackupKind kind() const { return m_kind; }
    int scope() const { return m_scope; }
    StorageFormat storageFormat() const { return m_format; }
    qint64 byteSize() const { return m_byteSize; }

    // Where the backup is kept: 0 in the local backups folder (no other kind exists here).
    int backupType() const { return 0; }
    QString platformIconForBackupType() const { return QStringLiteral("LargeBackupIcon"); }
    bool isDownloaded() const { return true; }
    bool isDownloading() const { return false; }
    double downloadProgress() const { return 100.0; }
    // Set by the organiser while its deletion of this backup runs.
    bool isCurrentlyDeleting() const { return m_isDeleting; }
    void setCurrentlyDeleting(bool deleting) { m_isDeleting = deleting; }

    // The archive (zip) or package folder holding the backup.
    const QString &backupPath() const { return m_backupPath; }
    QUrl urlToBackupPackageController() const { return QUrl::fromLocalFile(m_backupPath); }
    const QString &descriptionFilePath() const { return m_descriptionPath; }

    bool operator==(const BackupRestoreManagerAvailableBackup &other) const
    {
        return m_descriptionPath == other.m_descriptionPath;
    }

private:
    QString m_packageName;
    QDateTime m_creationDate;
    int m_version = -1;
    int m_persons = -1;
    int m_families = -1;
    BackupKind m_kind = ManualBackup;
    int m_scope = 0;
    StorageFormat m_format = ZipArchive;
    qint64 m_byteSize = 0;
    QString m_backupPath;
    QString m_descriptionPath;
    bool m_isDeleting = false;
};
