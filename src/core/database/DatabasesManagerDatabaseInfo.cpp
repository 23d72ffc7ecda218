/*
 * Builds a value record describing one database, either by inspecting a path on disk or from
 * details passed in for a synchronised database that has no copy here. A record starts out invalid
 * and becomes valid only once its source passes the checks, so callers test validity before using
 * the rest. For packages the metadata is read once and kept; the later getters look values up in
 * that copy and do not touch the disk again. Older single-file databases carry no metadata, so
 * those getters return their fallback values.
 */
#include "DatabasesManagerDatabaseInfo.h"

#include "DatabaseFileUtilities.h"
#include "PackageMetadata.h"
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "core/store/PackageFormat.h"

#include <QFileInfo>

namespace {
bool isLegacyExtension(const QString &suffix)
{
    // The suffix comes without its dot and in any case, so both "Tree.alr" and "Tree.ALR" match.
    return suffix.compare(QLatin1String("alr"), Qt::CaseInsensitive) == 0
           || suffix.compare(QLatin1String("alrsql"), Qt::CaseInsensitive) == 0;
}
} // namespace

DatabasesManagerDatabaseInfo DatabasesManagerDatabaseInfo::readFromPath(
    const QString &path, const QString &databasesFolder)
{
    DatabasesManagerDatabaseInfo info;
    const QFileInfo file(path);
    // Links are refused first because the later isDir() and isFile() tests follow them and would
    // accept a link to a database elsewhere.
    if (file.isSymLink() || !file.exists())
        return info;
    const QString suffix = file.suffix();
    // Name and kind must agree: a plain file with the package extension, or a folder called
    // "Tree.alr", leaves the record invalid.
    const bool isPackage = file.isDir()
                           && suffix.compare(PackageFormat::PackageExtension, Qt::CaseInsensitive)
                                  == 0;
    const bool isLegacy = file.isFile() && isLegacyExtension(suffix);
    if (!isPackage && !isLegacy)
        return info;

    info.m_valid = true;
    info.m_legacy = isLegacy;
    info.m_path = file.absoluteFilePath();
    // Only the last extension is removed, so "Smith.v2.alr" is named "Smith.v2".
    info.m_name = file.completeBaseName();
    info.m_inValidContainer = DatabaseFileUtilities::isPathInsideFolder(info.m_path,
                                                                        databasesFolder);
    info.m_byteSize = DatabaseFileUtilities::byteSize(info.m_path);
    if (isPackage) {
        info.m_metadata = PackageMetadata::readFromPackage(info.m_path);
        info.m_treeName = info.m_metadata.value(PackageFormat::MetadataTreeName).toString();
        info.m_zonePrefix =
            info.m_metadata.value(CloudKitCoordinatorDatabaseHandler::ZonePrefixMetadataKey).toString();
        // A non-empty zone prefix in the metadata is what marks a local package as synchronised.
        if (!info.m_zonePrefix.isEmpty())
            info.m_type = SyncedWithCloudKit;
        // Writing to a file inside a folder does not change the folder's own date, so the database
        // file's date is preferred and the folder's is the fallback.
        const QFileInfo databaseFile(info.m_path + QLatin1Char('/')
                                     + PackageFormat::DatabaseFileName);
        info.m_modified = databaseFile.exists() ? databaseFile.lastModified() : file.lastModified();
    } else {
        info.m_modified = file.lastModified();
    }
    return info;
}

DatabasesManagerDatabaseInfo DatabasesManagerDatabaseInfo::notDownloadedCloudKitDatabase(
    const QString &zonePrefix, const QString &name, bool sharedInSharedZone, bool legacyContainer)
{
    DatabasesManagerDatabaseInfo info;
    // An empty prefix yields an invalid record even though the other fields are filled in. No path
    // is set in either case.
    info.m_valid = !zonePrefix.isEmpty();
    info.m_type = SyncedWithCloudKit;
    info.m_downloaded = false;
    info.m_zonePrefix = zonePrefix;
    info.m_name = name.isEmpty() ? zonePrefix : name;
    info.m_sharedInSharedZone = sharedInSharedZone;
    info.m_inLegacyCloudKitContainer = legacyContainer;
    return info;
}

void DatabasesManagerDatabaseInfo::setCloudKitZoneState(bool zoneFound, bool sharedInSharedZone)
{
    m_zonePrefixNotFound = !zoneFound;
    m_sharedInSharedZone = sharedInSharedZone;
}

QString DatabasesManagerDatabaseInfo::databaseIdentifier() const
{
    return m_metadata.value(PackageFormat::MetadataDatabaseIdentifier).toString();
}

int DatabasesManagerDatabaseInfo::schemaVersion() const
{
    // A missing or non-numeric version gives -1, which keeps it distinct from a stored 0.
    bool ok = false;
    const int version = m_metadata.value(PackageFormat::MetadataSchemaVersion).toInt(&ok);
    return ok ? version : -1;
}

int DatabasesManagerDatabaseInfo::numberOfPersons() const
{
    // A missing count reads as 0, the same as an empty tree.
    return m_metadata.value(PackageFormat::MetadataNumberOfPersons).toInt();
}

int DatabasesManagerDatabaseInfo::numberOfFamilies() const
{
    return m_metadata.value(PackageFormat::MetadataNumberOfFamilies).toInt();
}

bool DatabasesManagerDatabaseInfo::isFavorite() const
{
    return m_metadata.value(PackageFormat::MetadataIsFavorite).toBool();
}

QColor DatabasesManagerDatabaseInfo::labelColor() const
{
    const QString text = m_metadata.value(PackageFormat::MetadataLabelColor).toString();
    if (text.isEmpty())
        return {};
    // Text that is no known colour gives an invalid QColor, just as a missing label does.
    return QColor::fromString(text);
}

QDateTime DatabasesManagerDatabaseInfo::creationDate() const
{
    return QDateTime::fromString(m_metadata.value(PackageFormat::MetadataCreationDate).toString(),
                                 Qt::ISODateWithMs);
}

QDateTime DatabasesManagerDatabaseInfo::lastSaveDate() const
{
    return QDateTime::fromString(m_metadata.value(PackageFormat::MetadataLastSaveDate).toString(),
                                 Qt::ISODateWithMs);
}

bool DatabasesManagerDatabaseInfo::operator==(const DatabasesManagerDatabaseInfo &other) const
{
    // Size and modification date take part, so two readings of the same path differ once its
    // content has changed.
    return m_valid == other.m_valid && m_path == other.m_path && m_metadata == other.m_metadata
           && m_modified == other.m_modified && m_byteSize == other.m_byteSize && m_type == other.m_type
           && m_downloaded == other.m_downloaded && m_zonePrefix == other.m_zonePrefix
           && m_zonePrefixNotFound == other.m_zonePrefixNotFound
           && m_sharedInSharedZone == other.m_sharedInSharedZone && m_name == other.m_name
           && m_inLegacyCloudKitContainer == other.m_inLegacyCloudKitContainer;
}
