#pragma once

#include "platform/Error.h"

#include <QString>
#include <QVariantMap>

// The metadata file of a database package ("<package>/Metadata.json", keys in
// store/PackageFormat.h), read and written without opening the store.
namespace PackageMetadata {

inline const QString ErrorDomain = QStringLiteral("PackageMetadata");
enum ErrorCode { Missing = 1, Unreadable, Malformed, WriteFailed };

// The metadata of the package at packagePath. An empty map and, when error is given, the reason
// when the file is missing, too large, unreadable or not a JSON object.
QVariantMap readFromPackage(const QString &packagePath, Error *error = nullptr);

// Replaces the package's metadata file with the map, atomically (a reader sees the old or the
// new file, never a partial one). The package folder must exist.
Error writeToPackage(const QString &packagePath, const QVariantMap &metadata);

// Reads, changes the given keys (an invalid QVariant removes a key) and writes back.
Error updateInPackage(const QString &packagePath, const QVariantMap &changes);

QString metadataFilePath(const QString &packagePath);

} // namespace PackageMetadata
