#pragma once

#include "platform/Error.h"

#include <QString>

// Small checks and copies of SQLite files that the database services do without going through
// the store: reading the schema version, taking a consistent snapshot of a database that may be
// open elsewhere, and checking a file's integrity. Safe to call from worker threads (each call
// opens its own connection).
namespace SQLiteFile {

inline const QString ErrorDomain = QStringLiteral("SQLiteFile");

// True when the file starts with the SQLite header. Nothing else is read.
bool hasSQLiteHeader(const QString &path);

// PRAGMA user_version of the file, opened read-only. -1 when the file is missing, is not an
// SQLite database or cannot be read.
int readUserVersion(const QString &path);

// Writes PRAGMA user_version (migration steps and test fixtures).
Error setUserVersion(const QString &path, int version);

// Creates a new, empty database file (fails when the file exists) with the given user_version.
Error createDatabase(const QString &path, int userVersion);

// Copies the database at sourcePath into a new file at targetPath with SQLite's online backup,
// so that the copy is consistent even while another connection has the source open (a write-ahead
// log is taken into the copy). The target must not exist.
Error snapshotDatabase(const QString &sourcePath, const QString &targetPath);

// PRAGMA quick_check; a null Error when the database answers "ok".
Error checkIntegrity(const QString &path);

} // namespace SQLiteFile
