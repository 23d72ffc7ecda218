#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <tuple>
#include <vector>

struct sqlite3;
class EntityDescription;

// The store's table layout and its version (PRAGMA user_version), plus the registry of
// migrations from older versions. A file is ours when its Z_META table carries our format
// marker; its version is then its user_version.
class StoreSchema
{
public:
    static inline const QString ErrorDomain = QStringLiteral("ALRStore");
    enum ErrorCode {
        NoStoreError = 1,
        ReadOnlyError = 2,
        CannotOpenError = 10,
        NotOurDatabaseError = 11,
        NewerVersionError = 12,
        MissingMigrationError = 13,
        MigrationFailedError = 14,
        DamagedDatabaseError = 15,
        WriteFailedError = 16,
        DiskFullError = 17,
        NeedsMigrationError = 18, // older version: migrate a copy with migrateDatabaseFile
        PackageMissingError = 20,
        MetadataMissingError = 21,
        MetadataDamagedError = 22,
        PackageExistsError = 23,
        FileOperationError = 24,
        NotOpenError = 25,
        DatabaseInUseError = 26,
        // The data was saved, but the metadata summary beside it could not be updated; the
        // next save tries again.
        MetadataNotUpdatedError = 27,
    };

    static int currentVersion();
    // -1 when the file is missing, not SQLite or not one of our stores.
    static int schemaVersionOfDatabaseFile(const QString &path);

    using ProgressCallback = std::function<void(double fraction)>;
    // Migrates the file in place, one registered step per version, each in its own
    // transaction; the caller passes a copy and keeps the original until this succeeds.
    static Error migrateDatabaseFile(const QString &path, const ProgressCallback &progress);

    // A step takes an open database from `fromVersion` to `fromVersion + 1`.
    using MigrationStep = std::function<Error(sqlite3 *db)>;
    static void registerMigration(int fromVersion, MigrationStep step);
    static void unregisterMigration(int fromVersion);

    // Creates the current tables in an empty database and stamps the version.
    static Error createSchema(sqlite3 *db, const QString &databaseIdentifier);
    // The statements that make the current tables, and the relationship keys a new store
    // records (key, entity, name).
    static QByteArray createTableStatements();
    // The indexes beside the tables: the owner column of each list the store reads for one
    // owner (a person's events and facts, a family's events), and the unique IDs of the kinds
    // looked up by unique ID without reading them all (uniqueIDIsIndexed()).
    static QByteArray createIndexStatements();
    // The statements that drop those indexes, for a first fill that makes them once afterwards.
    static QByteArray dropIndexStatements();
    static bool uniqueIDIsIndexed(const EntityDescription *entity);
    static std::vector<std::tuple<int, QByteArray, QByteArray>> relationshipKeyRows();

    // A new store is a copy of a template of the empty store where one made for the current
    // tables is at hand, which spares the work of creating them. The template is made by the
    // build (share/arborlore/store beside the program's bin folder); it carries the digest of
    // everything createSchema() writes apart from the identifier (format, version, tables,
    // relationship keys) and is used only while that digest is the current one.
    static QByteArray emptyStoreDigest();
    static QString emptyStoreTemplatePath(); // empty: none
    static Error writeEmptyStoreTemplate(const QString &path);
    static inline const char *TemplateDigestKey = "emptyStoreDigest";
    // Tests point new stores at another template (or, with an empty path, at none); overriding
    // false restores the build's.
    static void setEmptyStoreTemplatePathForTesting(const QString &path, bool overriding = true);

    static inline const char *FormatMarkerKey = "storeFormat";
    static inline const char *FormatMarkerValue = "ArborloreStore";

    // Helpers shared by the store.
    static Error execute(sqlite3 *db, const char *sql);
    static Error sqliteError(sqlite3 *db, int rc, const QString &what);
    static int userVersion(sqlite3 *db);
    static bool hasFormatMarker(sqlite3 *db);

private:
    static QByteArray indexStatements(bool create);
};
