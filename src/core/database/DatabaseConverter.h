#pragma once

#include "platform/Error.h"

#include <QString>
#include <QUrl>

#include <functional>

// Brings databases of older schema versions to the current one (CoreInfo::schemaVersion()).
// Conversion always writes a new package: the source is copied first (a consistent snapshot of
// its SQLite file), the copy is migrated and verified, and the source is never written. A
// failed conversion removes everything it made. Older single-file databases ("alr", "alrsql")
// are SQLite files of an older version and are converted the same way into a new package.
//
// The schema changes themselves belong to the store, which registers them as the migration step.
class DatabaseConverter
{
public:
    static inline const QString ErrorDomain = QStringLiteral("DatabaseConverter");
    enum ErrorCode {
        NotConvertible = 1,    // not a database of ours
        NewerVersion = 2,      // written by a newer version of the program
        NoMigrationStep = 3,   // the store registered no migration step
        TargetExists = 4,      // the target path is taken
        CopyFailed = 5,
        MigrationFailed = 6,   // the migration step reported an error (underlying error)
        VerificationFailed = 7,// the migrated copy is not at the current version or is damaged
        AlreadyMigrating = 8,
    };

    // Migrates the SQLite file in place from fromVersion to the current schema version, calling
    // progress with fractions from 0 to 1. Runs on a worker thread; it gets a private copy.
    using MigrationStep = std::function<Error(const QString &databaseFile, int fromVersion,
                                              std::function<void(double)> progress)>;
    // (step text or empty, current count, total count, fraction 0...1 or negative when unknown)
    using ProgressHandler = std::function<void(const QString &stepText, qint64 current,
                                               qint64 total, double fraction)>;
    using CompletionHandler = std::function<void(const Error &)>;

    static void setMigrationStep(MigrationStep step);
    // CoreInfo::schemaVersion(), unless a test has put another one in its place (-1 resets).
    static int currentSchemaVersion();
    static void setCurrentSchemaVersionForTesting(int version);
    static bool hasMigrationStep();

    // -1 when the database at path needs no conversion: a package of the current version, or
    // anything that is not a database of ours (not SQLite, no schema version). Otherwise the
    // database's version, which may be older or newer than the current one; an older
    // single-file database always answers its version, as it must become a package.
    static int checkIfDatabaseAtPathNeedsMigration(const QString &path);

    static bool isDatabaseAtURLCurrentlyMigrating(const QUrl &url);
    static bool isAnyDatabaseCurrentlyMigrating();
    // The text that tells what a conversion from the version changes; empty when there is none.
    static QString changesStringForConversionFromVersion(int version);
    // A fresh path for a conversion's result inside the program's temporary folder.
    static QString randomIntermediateTargetPathForMigration();

    DatabaseConverter() = default;

    // Converts the database (package or single file) at sourcePath, of the given version, into a
    // new package at targetPath. progressHandler is called from the worker thread;
    // completionHandler on the main thread, once. skippingChangeLog is handed to the store's
    // change log through the migration step's caller and has no effect here.
    void convertDatabaseAtPath(const QString &sourcePath, int version, const QString &targetPath,
                               bool skippingChangeLog, ProgressHandler progressHandler,
                               CompletionHandler completionHandler);

    // The same work on the calling thread (used by the asynchronous form and by tests).
    static Error convertSynchronously(const QString &sourcePath, int version,
                                      const QString &targetPath,
                                      const ProgressHandler &progressHandler);
};
