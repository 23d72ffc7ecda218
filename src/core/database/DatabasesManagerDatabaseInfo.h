#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// What the databases list knows about one database, read from the package's metadata file and
// the file system without opening the store. A value; it does not follow later changes.
class DatabasesManagerDatabaseInfo
{
public:
    // databaseType values.
    enum DatabaseType { SyncedWithCloudKit = 0, KeptOniCloudDrive = 1, LocalOnly = 2 };

    DatabasesManagerDatabaseInfo() = default;

    // Reads the package (or older single file) at path. An item that is not a database gives an
    // info whose isValid() is false.
    static DatabasesManagerDatabaseInfo readFromPath(const QString &path,
                                                     const QString &databasesFolder);

    bool isValid() const { return m_valid; }

    QUrl databaseURL() const { return QUrl::fromLocalFile(m_path); }
    const QString &databasePath() const { return m_path; }
    // The file name without its extension.
    const QString &name() const { return m_name; }
    // The tree name stored in the metadata, else name().
    QString treeName() const { return m_treeName.isEmpty() ? m_name : m_treeName; }

    int databaseType() const { return m_type; }
    // False for a database that the cloud service keeps without a copy on this computer.
    bool isDownloaded() const { return m_downloaded; }
    bool isUploaded() const { return false; }
    // Transfers of the synchronised folder (none here).
    bool isDownloading() const { return false; }
    bool isUploading() const { return false; }
    double percentageDownloaded() const { return 100.0; }
    double percentageUploaded() const { return 0.0; }
    bool isInValidContainer() const { return m_inValidContainer; }
    bool isInLegacyFamilyTreeContainer() const { return false; }
    // An older single-file database ("alr", "alrsql") that must be converted before it opens.
    bool isLegacyDatabase() const { return m_legacy; }
    // Synchronised databases: the zone the package names is no longer on the service.
    bool zonePrefixNotFoundOnCloudKit() const { return m_zonePrefixNotFound; }
    // A database that another user shares with this one.
    bool isSharedDatabaseInSharedZone() const { return m_sharedInSharedZone; }
    bool isCurrentlyQueryingCloudKitName() const { return false; }
    // A database kept only by the service, in its older container.
    bool isInLegacyCloudKitContainer() const { return m_inLegacyCloudKitContainer; }
    QString cloudKitZonePrefix() const { return m_zonePrefix; }

    // A database the cloud service keeps and this computer does not have.
    static DatabasesManagerDatabaseInfo notDownloadedCloudKitDatabase(const QString &zonePrefix, const QString &name,
                                                                      bool sharedInSharedZone, bool legacyContainer);
    // What the service says of the zone a synchronised package names.
    void setCloudKitZoneState(bool zoneFound, bool sharedInSharedZone);

    bool hasMetadata() const { return !m_metadata.isEmpty(); }
    const QVariantMap &metadata() const { return m_metadata; }
    QString databaseIdentifier() const;
    int schemaVersion() const; // -1 when the metadata does not say
    int numberOfPersons() const;
    int numberOfFamilies() const;
    bool isFavorite() const;
    QColor labelColor() const; // invalid when the database has no label
    QDateTime creationDate() const;
    QDateTime lastSaveDate() const;
    QDateTime fileModificationDate() const { return m_modified; }
    qint64 byteSize() const { return m_byteSize; }

    bool operator==(const DatabasesManagerDatabaseInfo &other) const;

private:
    bool m_valid = false;
    bool m_legacy = false;
    bool m_inValidContainer = false;
    bool m_downloaded = true;
    bool m_zonePrefixNotFound = false;
    bool m_sharedInSharedZone = false;
    bool m_inLegacyCloudKitContainer = false;
    int m_type = LocalOnly;
    QString m_zonePrefix;
    QString m_path;
    QString m_name;
    QString m_treeName;
    QVariantMap m_metadata;
    QDateTime m_modified;
    qint64 m_byteSize = 0;
};

using DatabaseInfo = DatabasesManagerDatabaseInfo;
