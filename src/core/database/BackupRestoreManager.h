#pragma once

#include "BackupRestoreManagerAvailableBackup.h"
#include "Question.h"
#include "platform/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// The keys of a backup's description file "<backups>/<package name>/<backup>.json".
namespace BackupDescriptionKeys {
inline const QString PackageName = QStringLiteral("packageName");
inline const QString BackupFileName = QStringLiteral("backupFileName");
inline const QString CreationDate = QStringLiteral("creationDate");
inline const QString Kind = QStringLiteral("kind");
inline const QString Scope = QStringLiteral("scope");
inline const QString SchemaVersion = QStringLiteral("schemaVersion");
inline const QString NumberOfPersons = QStringLiteral("numberOfPersons");
inline const QString NumberOfFamilies = QStringLiteral("numberOfFamilies");
inline const QString DatabaseIdentifier = QStringLiteral("databaseIdentifier");
inline const QString ByteSize = QStringLiteral("byteSize");
} // namespace BackupDescriptionKeys

// What the backup manager needs to know of an open database (the seam to the package
// controller): where its package is and whether it may be backed up now.
struct BackupRestoreManagerPackageState
{
    QString packagePath;
    bool isTemporary = false; // an untitled database that was never saved
    bool isReadOnly = false;
};

// Backups of databases: made by the user ("backup now") or automatically after saves when an
// interval has passed, and before a conversion. A backup is a consistent snapshot of the saved
// package (the SQLite file is copied with SQLite's backup, so it can be taken from an open
// database right after a save), kept as a zip archive or a package folder in the backups folder
// with a description file beside it. Restoring makes a new database in the databases folder
// under a free name and never replaces one. All results are reported as Error values; the long
// work runs on a worker thread and completions come on the main thread.
class BackupRestoreManager
{
public:
    static inline const QString ErrorDomain = QStringLiteral("BackupRestoreManager");
    enum ErrorCode {
        CannotBackUp = 1,   // no saved package at the path, or it may not be backed up now
        BackupFailed = 2,   // underlying error attached
        NotABackup = 3,     // the backup is gone or its description is not ours
        RestoreFailed = 4,  // underlying error attached
        DeleteFailed = 5,
        NotAvailable = 6,   // iCloud backups do not exist here
    };

    // Why a backup is asked for.
    enum BackupScope {
        AfterSaveScope = 0,
        AfterAutoSaveScope = 1,
        ManualScope = 2,
        MigrationScope = 3, // around a conversion: always made
    };
    enum BackupInterval {
        NeverInterval = 0,
        EverySaveInterval = 1,
        HourlyInterval = 2,
        DailyInterval = 3,
        WeeklyInterval = 4,
        MonthlyInterval = 5,
    };

    // User defaults.
    static inline const QString AutomaticBackupIntervalKey =
        QStringLiteral("BackupRestoreManager_AutomaticBackupInterval");
    static inline const QString BackupFormatKey = QStringLiteral("BackupRestoreManager_BackupFormat");
    static inline const QString AskedToConfigureBackupKey =
        QStringLiteral("BackupRestoreManager_AskedToConfigureBackupPackageNames");

    // (progress 0...100, negative when unknown); called on the main thread.
    using ProgressHandler = std::function<void(double progress)>;
    using CompletionHandler = std::function<void(const Error &)>;

    static BackupRestoreManager &sharedBackupRestoreManager();

    // DatabasesManager::backupsFolderPath() unless another folder was set (tests).
    QString backupsFolderPath() const;
    void setBackupsFolderPath(const QString &path) { m_backupsFolder = path; }

    BackupInterval automaticBackupInterval() const; // default: daily
    void setAutomaticBackupInterval(BackupInterval interval);
    BackupRestoreManagerAvailableBackup::StorageFormat backupFormat() const; // default: zip
    void setBackupFormat(BackupRestoreManagerAvailableBackup::StorageFormat format);

    bool canCreateBackupOfCoreDataPackageController(const BackupRestoreManagerPackageState &package) const;
    bool canManageBackupSettingsOfCoreDataPackageController(
        const BackupRestoreManagerPackageState &package) const;

    // Whether an automatic backup of the scope is due for the package name now.
    bool isAutomaticBackupDue(const QString &packageName, int scope, bool contextWasDirtyBeforeSave,
                              const QDateTime &now = QDateTime::currentDateTimeUtc()) const;

    // "Backup now". forceLocalBackupIfNoBackupTypeHasBeenSpecified has no effect: every backup
    // here is local.
    void createBackupOfCoreDataPackageController(const BackupRestoreManagerPackageState &package,
                                                 bool forceLocalBackupIfNoBackupTypeHasBeenSpecified,
                                                 ProgressHandler progress,
                                                 CompletionHandler completion);
    // After a save (scope 0 or 1) or around a conversion (scope 3). Completes with no error when
    // no backup was due.
    void createAutomaticBackupOfCoreDataPackageControllerIfNecessary(
        const BackupRestoreManagerPackageState &package, int scope, bool contextWasDirtyBeforeSave,
        ProgressHandler progress, CompletionHandler completion);
    // The same for a package that is not open (the conversion path).
    void createAutomaticBackupOfCoreDataPackageControllerAtURLIfNecessary(
        const QUrl &packageURL, int scope, bool contextWasDirtyBeforeSave, ProgressHandler progress,
        CompletionHandler completion);

    // The work itself, on the calling thread.
    Error createBackupSynchronously(const QString &packagePath,
                                    BackupRestoreManagerAvailableBackup::BackupKind kind, int scope,
                                    BackupRestoreManagerAvailableBackup *created = nullptr) const;

    QStringList availableBackupsPackageNames() const;
    // Newest first.
    QList<BackupRestoreManagerAvailableBackup> orderedAvailableBackupsForPackageName(
        const QString &packageName) const;
    QString lastBackupDateStringForPackageName(const QString &packageName) const;

    // Restores into a new package in the databases folder (free name from the backup's name);
    // the completion gets the new package's URL.
    void restoreAvailableBackup(const BackupRestoreManagerAvailableBackup &backup,
                                ProgressHandler progress,
                                std::function<void(const Error &, const QUrl &restored)> completion);
    Error restoreSynchronously(const BackupRestoreManagerAvailableBackup &backup,
                               QUrl *restoredURL = nullptr) const;

    Error deleteAvailableBackup(const BackupRestoreManagerAvailableBackup &backup) const;
    Error deleteAllAvailableBackupsOfPackageName(const QString &packageName) const;
    // After a database was deleted: when it has backups, asks whether to delete them too.
    void askToDeleteBackupsIfAvailableOfJustDeletedFamilyTreeWithPackageName(
        const QString &packageName, ProgressHandler progress, QuestionHandler questionHandler,
        CompletionHandler completion);
    // Once per database, while the user never chose an interval: asks whether to configure
    // backups; completion(true) when the user wants to.
    void checkIfUserShouldBeAskedToConfigureBackupForCoreDataPackageController(
        const BackupRestoreManagerPackageState &package, QuestionHandler questionHandler,
        std::function<void(bool)> completion);

    Error startiCloudDownloadOfAvailableBackup(const BackupRestoreManagerAvailableBackup &backup) const;

private:
    BackupRestoreManager() = default;
    static QString packageNameForPath(const QString &packagePath);
    static Error createBackupInFolder(const QString &packagePath,
                                      BackupRestoreManagerAvailableBackup::BackupKind kind,
                                      int scope, const QString &backupsFolder,
                                      BackupRestoreManagerAvailableBackup::StorageFormat format,
                                      BackupRestoreManagerAvailableBackup *created);
    void runBackup(const QString &packagePath, BackupRestoreManagerAvailableBackup::BackupKind kind,
                   int scope, ProgressHandler progress, CompletionHandler completion);

    QString m_backupsFolder;
};
