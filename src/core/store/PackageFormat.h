#pragma once

#include <QString>

// The on-disk layout of a database package "<Name>.alrpkg" (a folder):
//   <Name>.alrpkg/
//     Database.sqlite       the store (SQLite; PRAGMA user_version = schema version)
//     Metadata.json         readable without opening the store (keys below)
//     Media/                the package's media files
// Everything that reads or writes packages uses these names.
namespace PackageFormat {

inline const QString PackageExtension = QStringLiteral("alrpkg");
inline const QString DatabaseFileName = QStringLiteral("Database.sqlite");
inline const QString MetadataFileName = QStringLiteral("Metadata.json");
inline const QString MediaFolderName = QStringLiteral("Media");
// Metadata is a handful of values; a larger file is not ours and is not read.
inline constexpr qint64 MaximumMetadataFileSize = 1024 * 1024;

// Metadata keys (JSON object members).
inline const QString MetadataSchemaVersion = QStringLiteral("schemaVersion");       // int
inline const QString MetadataDatabaseIdentifier = QStringLiteral("databaseIdentifier"); // uuid
inline const QString MetadataNumberOfPersons = QStringLiteral("numberOfPersons");   // int
inline const QString MetadataNumberOfFamilies = QStringLiteral("numberOfFamilies"); // int
inline const QString MetadataIsFavorite = QStringLiteral("isFavorite");             // bool
inline const QString MetadataLabelColor = QStringLiteral("labelColor");             // "#rrggbb"
inline const QString MetadataLastSaveDate = QStringLiteral("lastSaveDate");         // ISO 8601
inline const QString MetadataCreationDate = QStringLiteral("creationDate");         // ISO 8601
inline const QString MetadataApplicationVersion = QStringLiteral("applicationVersion");
inline const QString MetadataTreeName = QStringLiteral("treeName");
// Present (true) while an import has saved part of its records: a package that still carries
// it after the program ended was left by an import that did not finish.
inline const QString MetadataImportInProgress = QStringLiteral("importInProgress"); // bool

} // namespace PackageFormat
