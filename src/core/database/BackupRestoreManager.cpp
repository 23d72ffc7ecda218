/*
 * Makes, lists, restores and deletes backups of database packages. A backup is a zip file or a
 * package folder in a subfolder named after the database, next to a JSON description with the same
 * base name, through which it is found again. Making one takes a snapshot into a temporary folder,
 * stores it and then writes the description; runBackup does this on a worker thread. Restoring and
 * deleting first read the description again and refuse a backup that is gone or lies outside the
 * backups folder. The interval and the format are kept in the user defaults.
 */
#include "BackupRestoreManager.h"

#include "BackgroundTask.h"
#include "DatabaseFileUtilities.h"
#include "DatabasesManager.h"
#include "PackageMetadata.h"
#include "SQLiteFile.h"
#include "ZipArchive.h"
#include "core/store/PackageFormat.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

Error backupError(int code, const QString &text, const QString &path = QString())
{
    QVariantMap info;
    if (!path.isEmpty())
        info.insert(QStringLiteral("path"), path);
    return Error(BackupRestoreManager::ErrorDomain, code, text, info);
}

// Accepts a real folder, not a link to one, with the package extension in any letter case and a
// database file already inside. A package folder without that file holds nothing to back up.
bool isPackage(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink()
           && info.suffix().compare(PackageFormat::PackageExtension, Qt::CaseInsensitive) == 0
           && QFileInfo(path + QLatin1Char('/') + PackageFormat::DatabaseFileName).isFile();
}

// A month counts as 30 days, so 2,592,000 seconds, whatever the calendar says. NeverInterval and
// EverySaveInterval have no length and would get 0, so isAutomaticBackupDue settles both before it
// calls this.
qint64 intervalSeconds(BackupRestoreManager::BackupInterval interval)
{
    switch (interval) {
    case BackupRestoreManager::HourlyInterval:
        return 3600;
    case BackupRestoreManager::DailyInterval:
        return 24 * 3600;
    case BackupRestoreManager::WeeklyInterval:
        return 7 * 24 * 3600;
    case BackupRestoreManager::MonthlyInterval:
        return 30 * 24 * 3600;
    default:
        return 0;
    }
}

// A consistent copy of the package in a new folder <stagingParent>/<name>.alrpkg.
Error stagePackage(const QString &packagePath, const QString &stagedPath)
{
    // mkdir fails when the folder is already there, so the copy starts out empty and does not mix
    // with older files.
    if (!QDir().mkdir(stagedPath))
        return backupError(BackupRestoreManager::BackupFailed,
                           QStringLiteral("The backup could not be prepared."), stagedPath);
    // A plain file copy of a database in use could miss changes still in its journal files, so the
    // database is taken by snapshotDatabase and the loop below copies the rest.
    const QString database = PackageFormat::DatabaseFileName;
    if (const Error error = SQLiteFile::snapshotDatabase(packagePath + QLatin1Char('/') + database,
                                                         stagedPath + QLatin1Char('/') + database))
        return error;
    // Hidden entries must be asked for, since entryInfoList otherwise leaves them out and the
    // backup would lack them without notice.
    const QFileInfoList entries = QDir(packagePath).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().startsWith(database))
            continue; // the database and its journal files: the snapshot holds them
        if (const Error error = DatabaseFileUtilities::copyItem(
                entry.filePath(), stagedPath + QLatin1Char('/') + entry.fileName()))
            return error;
    }
    // Gives the copy a media folder even when the package has none; mkpath changes nothing when
    // the loop has already copied one.
    QDir(stagedPath).mkpath(PackageFormat::MediaFolderName);
    return {};
}

// QSaveFile writes to a temporary file and puts it in place on commit. After a failed or short
// write the unfinished file is dropped with the object, so a new description is there whole or not
// at all.
Error writeDescription(const QString &path, const QJsonObject &json)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return backupError(BackupRestoreManager::BackupFailed, file.errorString(), path);
    const QByteArray data = QJsonDocument(json).toJson();
    if (file.write(data) != data.size() || !file.commit())
        return backupError(BackupRestoreManager::BackupFailed, file.errorString(), path);
    return {};
}

} // namespace

BackupRestoreManager &BackupRestoreManager::sharedBackupRestoreManager()
{
    static BackupRestoreManager manager;
    return manager;
}

// A folder set in m_backupsFolder replaces the default for making, listing, restoring and deleting
// alike, because the methods below ask here.
QString BackupRestoreManager::backupsFolderPath() const
{
    return m_backupsFolder.isEmpty() ? DatabasesManager::backupsFolderPath() : m_backupsFolder;
}

// A missing key and a number outside the range both give DailyInterval. The test relies on
// NeverInterval being the lowest and MonthlyInterval the highest value; an interval added outside
// them would be read back as daily.
BackupRestoreManager::BackupInterval BackupRestoreManager::automaticBackupInterval() const
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (defaults.objectIsMissing(AutomaticBackupIntervalKey))
        return DailyInterval;
    const qint64 value = defaults.integerForKey(AutomaticBackupIntervalKey);
    return value >= NeverInterval && value <= MonthlyInterval ? BackupInterval(value)
                                                              : DailyInterval;
}

void BackupRestoreManager::setAutomaticBackupInterval(BackupInterval interval)
{
    UserDefaults::standardUserDefaults().setInteger(AutomaticBackupIntervalKey, interval);
}

// Zip is the fallback: a stored number other than PackageFolder's reads as ZipArchive.
BackupRestoreManagerAvailableBackup::StorageFormat BackupRestoreManager::backupFormat() const
{
    return UserDefaults::standardUserDefaults().integerForKey(BackupFormatKey)
                   == BackupRestoreManagerAvailableBackup::PackageFolder
               ? BackupRestoreManagerAvailableBackup::PackageFolder
               : BackupRestoreManagerAvailableBackup::ZipArchive;
}

void BackupRestoreManager::setBackupFormat(BackupRestoreManagerAvailableBackup::StorageFormat format)
{
    UserDefaults::standardUserDefaults().setInteger(BackupFormatKey, format);
}

bool BackupRestoreManager::canCreateBackupOfCoreDataPackageController(
    const BackupRestoreManagerPackageState &package) const
{
    return !package.isTemporary && !package.isReadOnly && isPackage(package.packagePath);
}

// Unlike the test for creating a backup, this one lets a read-only package through: its settings
// can be managed although no manual backup of it can be started.
bool BackupRestoreManager::canManageBackupSettingsOfCoreDataPackageController(
    const BackupRestoreManagerPackageState &package) const
{
    return !package.isTemporary && isPackage(package.packagePath);
}

// Only the last suffix is cut off, so "Tree.old.alrpkg" gives "Tree.old" before cleaning. The
// result names the backup folder and must not be empty, hence the fallback. The package's own
// folder plays no part in it.
QString BackupRestoreManager::packageNameForPath(const QString &packagePath)
{
    const QString name = DatabasesManager::cleanedDatabaseName(QFileInfo(packagePath)
                                                                   .completeBaseName());
    return name.isEmpty() ? QStringLiteral("Family Tree") : name;
}

bool BackupRestoreManager::isAutomaticBackupDue(const QString &packageName, int scope,
                                                bool contextWasDirtyBeforeSave,
                                                const QDateTime &now) const
{
    // These two scopes ignore the interval, even NeverInterval, and do not ask whether anything
    // was changed.
    if (scope == MigrationScope || scope == ManualScope)
        return true;
    if (!contextWasDirtyBeforeSave)
        return false; // nothing new since the last save
    const BackupInterval interval = automaticBackupInterval();
    if (interval == NeverInterval)
        return false;
    if (interval == EverySaveInterval)
        return true;
    // The list is newest first, so the first automatic entry is the latest and the loop can stop
    // there. Manual backups are passed over and do not put off the next automatic one; a migration
    // backup is stored as automatic and does.
    QDateTime last;
    for (const auto &backup : orderedAvailableBackupsForPackageName(packageName)) {
        if (backup.kind() == BackupRestoreManagerAvailableBackup::AutomaticBackup) {
            last = backup.creationDate();
            break;
        }
    }
    // With no automatic backup yet, last stays invalid and one is due at once. With DailyInterval
    // the limit is 86,400 seconds: 23 hours after the last backup (82,800) nothing is due, after
    // 24 hours it is.
    return !last.isValid() || last.secsTo(now) >= intervalSeconds(interval);
}

// Blocks the caller until the backup is stored or has failed. It reads the folder and the format
// from the settings itself, whereas runBackup reads them beforehand and passes them to the worker.
Error BackupRestoreManager::createBackupSynchronously(
    const QString &packagePath, BackupRestoreManagerAvailableBackup::BackupKind kind, int scope,
    BackupRestoreManagerAvailableBackup *created) const
{
    return createBackupInFolder(packagePath, kind, scope, backupsFolderPath(), backupFormat(),
                                created);
}

// Works from its arguments alone, without member state, so runBackup can call it on a worker
// thread. The order is snapshot, store, describe; a failure at any step leaves no new backup in
// the list.
Error BackupRestoreManager::createBackupInFolder(
    const QString &packagePath, BackupRestoreManagerAvailableBackup::BackupKind kind, int scope,
    const QString &backupsFolder, BackupRestoreManagerAvailableBackup::StorageFormat format,
    BackupRestoreManagerAvailableBackup *created)
{
    // A caller's own check may be out of date by the time the worker starts, so the package is
    // tested again.
    if (!isPackage(packagePath))
        return backupError(CannotBackUp, QStringLiteral("There is no saved database to back up."),
                           packagePath);
    const QString packageName = packageNameForPath(packagePath);
    const QString folder = backupsFolder + QLatin1Char('/') + packageName;
    if (!QDir().mkpath(folder))
        return backupError(BackupFailed, QStringLiteral("The backups folder could not be made."),
                           folder);
    // The temporary folder and whatever is left in it are deleted when staging goes out of scope,
    // after success as after failure.
    QTemporaryDir staging(DatabasesManager::pathToArborloreTempFolder()
                          + QStringLiteral("/Backup-XXXXXX"));
    if (!staging.isValid())
        return backupError(BackupFailed, QStringLiteral("The backup could not be prepared."));
    const QString staged = staging.path() + QLatin1Char('/') + packageName + QLatin1Char('.')
                           + PackageFormat::PackageExtension;
    if (const Error error = stagePackage(packagePath, staged))
        return backupError(BackupFailed, QStringLiteral("The backup could not be made."),
                           packagePath)
            .setUnderlyingError(error);

    // One UTC time serves both the file name and the CreationDate entry, so the two agree and a
    // change of time zone or daylight saving does not upset the order. The name uses dashes in the
    // time because Windows forbids colons in file names.
    const QDateTime date = QDateTime::currentDateTimeUtc();
    const QString kindName = kind == BackupRestoreManagerAvailableBackup::AutomaticBackup
                                 ? QStringLiteral("Automatic")
                                 : QStringLiteral("Manual");
    const QString baseName = date.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss-zzz")) + QLatin1Char(' ')
                             + kindName;
    const bool asFolder = format == BackupRestoreManagerAvailableBackup::PackageFolder;
    const QString extension = asFolder ? QLatin1Char('.') + PackageFormat::PackageExtension
                                       : QStringLiteral(".zip");
    const QString backupPath = DatabaseFileUtilities::freePath(folder, baseName, extension);
    // freePath may have picked another name than baseName, so the description's path is cut from
    // its result to keep the pair together. Normally 23 characters of time, a space, "Manual" and
    // ".zip" make 34; dropping 4 leaves 30, to which ".json" is added.
    const QString descriptionPath = backupPath.left(backupPath.size() - extension.size())
                                    + QStringLiteral(".json");
    Error error;
    if (asFolder) {
        error = DatabaseFileUtilities::moveItem(staged, backupPath);
    } else {
        // The zip grows under a .part name and gets its final name only when complete, so a run
        // that breaks off leaves no half-written .zip. A leftover .part of the same name is
        // cleared first.
        const QString partial = backupPath + QStringLiteral(".part");
        DatabaseFileUtilities::removeItem(partial);
        error = ZipArchive::zipFolder(staged, partial);
        // QFile::rename does not replace an existing file: if the name was taken in the meantime,
        // that file survives and this backup fails.
        if (!error && !QFile::rename(partial, backupPath)) {
            QFile::remove(partial);
            error = backupError(BackupFailed, QStringLiteral("The backup could not be stored."),
                                backupPath);
        }
    }
    if (error)
        return backupError(BackupFailed, QStringLiteral("The backup could not be made."),
                           packagePath)
            .setUnderlyingError(error);

    // The description is written last: a backup without one is never listed.
    const QVariantMap metadata = PackageMetadata::readFromPackage(packagePath);
    namespace K = BackupDescriptionKeys;
    // The counts are -1 when the package's metadata lacks them, which keeps "unknown" apart from a
    // real 0. ByteSize is measured on the stored backup, so it is the zip's size for a zip and
    // needs the file in its final place.
    QJsonObject json{
        {K::PackageName, packageName},
        {K::BackupFileName, QFileInfo(backupPath).fileName()},
        {K::CreationDate, date.toString(Qt::ISODateWithMs)},
        {K::Kind, int(kind)},
        {K::Scope, scope},
        {K::SchemaVersion, SQLiteFile::readUserVersion(packagePath + QLatin1Char('/')
                                                       + PackageFormat::DatabaseFileName)},
        {K::NumberOfPersons, metadata.value(PackageFormat::MetadataNumberOfPersons, -1).toInt()},
        {K::NumberOfFamilies, metadata.value(PackageFormat::MetadataNumberOfFamilies, -1).toInt()},
        {K::DatabaseIdentifier, metadata.value(PackageFormat::MetadataDatabaseIdentifier).toString()},
        {K::ByteSize, DatabaseFileUtilities::byteSize(backupPath)},
    };
    // Without its description the stored backup could be neither listed nor deleted through this
    // class, so it is taken away again.
    if (const Error descriptionError = writeDescription(descriptionPath, json)) {
        DatabaseFileUtilities::removeItem(backupPath);
        return backupError(BackupFailed, QStringLiteral("The backup could not be made."),
                           packagePath)
            .setUnderlyingError(descriptionError);
    }
    // Read back from the file just written, so the caller holds the same data that a later listing
    // gives.
    if (created)
        *created = BackupRestoreManagerAvailableBackup::readFromDescriptionFile(descriptionPath);
    return {};
}

// progress gets -1 before the work starts and 100 when it is over, also after an error, with
// nothing in between. Only the Error passed to completion tells success from failure.
void BackupRestoreManager::runBackup(const QString &packagePath,
                                     BackupRestoreManagerAvailableBackup::BackupKind kind,
                                     int scope, ProgressHandler progress,
                                     CompletionHandler completion)
{
    if (progress)
        progress(-1);
    // The settings are read here, on the main thread; the worker gets plain values.
    const QString folder = backupsFolderPath();
    const auto format = backupFormat();
    // Neither function captures this. The worker has its own copies of the path and the settings,
    // so a setting changed while it runs counts from the next backup on.
    BackgroundTask::run(
        [packagePath, kind, scope, folder, format] {
            return createBackupInFolder(packagePath, kind, scope, folder, format, nullptr);
        },
        [progress = std::move(progress), completion = std::move(completion)](const Error &error) {
            if (progress)
                progress(100);
            if (completion)
                completion(error);
        });
}

void BackupRestoreManager::createBackupOfCoreDataPackageController(
    const BackupRestoreManagerPackageState &package, bool, ProgressHandler progress,
    CompletionHandler completion)
{
    if (!canCreateBackupOfCoreDataPackageController(package)) {
        const Error error = backupError(CannotBackUp,
                                        QStringLiteral("This database cannot be backed up now."),
                                        package.packagePath);
        // The refusal is posted, not reported on the spot, so in a running application completion
        // comes after this method has returned, just as it does for a backup that is made.
        BackgroundTask::postToMainThread([completion = std::move(completion), error] {
            if (completion)
                completion(error);
        });
        return;
    }
    runBackup(package.packagePath, BackupRestoreManagerAvailableBackup::ManualBackup, ManualScope,
              std::move(progress), std::move(completion));
}

void BackupRestoreManager::createAutomaticBackupOfCoreDataPackageControllerIfNecessary(
    const BackupRestoreManagerPackageState &package, int scope, bool contextWasDirtyBeforeSave,
    ProgressHandler progress, CompletionHandler completion)
{
    // The cheap tests come first, since isAutomaticBackupDue may have to read all descriptions in
    // the package's backup folder.
    const bool due = !package.isTemporary && isPackage(package.packagePath)
                     && isAutomaticBackupDue(packageNameForPath(package.packagePath), scope,
                                             contextWasDirtyBeforeSave);
    // Not being due counts as success: completion gets an empty Error and progress is not called
    // at all.
    if (!due) {
        BackgroundTask::postToMainThread([completion = std::move(completion)] {
            if (completion)
                completion(Error());
        });
        return;
    }
    runBackup(package.packagePath, BackupRestoreManagerAvailableBackup::AutomaticBackup, scope,
              std::move(progress), std::move(completion));
}

// An address that is not a local file gives an empty path, which isPackage turns down, so
// completion then gets an empty Error and no backup is made.
void BackupRestoreManager::createAutomaticBackupOfCoreDataPackageControllerAtURLIfNecessary(
    const QUrl &packageURL, int scope, bool contextWasDirtyBeforeSave, ProgressHandler progress,
    CompletionHandler completion)
{
    BackupRestoreManagerPackageState package;
    package.packagePath = packageURL.toLocalFile();
    createAutomaticBackupOfCoreDataPackageControllerIfNecessary(
        package, scope, contextWasDirtyBeforeSave, std::move(progress), std::move(completion));
}

namespace {
// The newest backup comes first, and callers rely on that when they take the first entry as the
// latest. A missing folder gives an empty list, and descriptions that do not read as valid are
// left out.
QList<BackupRestoreManagerAvailableBackup> backupsInFolder(const QString &folder)
{
    QList<BackupRestoreManagerAvailableBackup> backups;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.json")},
                                                           QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        const auto backup = BackupRestoreManagerAvailableBackup::readFromDescriptionFile(
            file.filePath());
        if (backup.isValid())
            backups.append(backup);
    }
    std::sort(backups.begin(), backups.end(), [](const auto &a, const auto &b) {
        return a.creationDate() > b.creationDate();
    });
    return backups;
}
} // namespace

QStringList BackupRestoreManager::availableBackupsPackageNames() const
{
    QStringList names;
    const QFileInfoList folders = QDir(backupsFolderPath())
                                      .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot
                                                         | QDir::NoSymLinks,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &folder : folders) {
        // The name shown comes from the newest backup's description, not from the folder; a folder
        // without a valid backup is passed over.
        const auto backups = backupsInFolder(folder.filePath());
        if (!backups.isEmpty())
            names.append(backups.first().packageNameWithoutSuffix());
    }
    return names;
}

QList<BackupRestoreManagerAvailableBackup>
BackupRestoreManager::orderedAvailableBackupsForPackageName(const QString &packageName) const
{
    // A name that cleaning would change is refused, not mapped to the cleaned one. Otherwise
    // deleting all backups of one name could empty the folder of another.
    const QString cleaned = DatabasesManager::cleanedDatabaseName(packageName);
    if (cleaned.isEmpty() || cleaned != packageName)
        return {};
    return backupsInFolder(backupsFolderPath() + QLatin1Char('/') + cleaned);
}

// The newest backup of either kind counts, manual or automatic; without one the string is empty.
QString BackupRestoreManager::lastBackupDateStringForPackageName(const QString &packageName) const
{
    const auto backups = orderedAvailableBackupsForPackageName(packageName);
    return backups.isEmpty() ? QString() : backups.first().userReadableCreationDate();
}

// Unpacks into a temporary folder, checks the database there and only then moves it to its target,
// so a damaged backup does not get among the databases. restoredURL is emptied first and set only
// on success.
Error BackupRestoreManager::restoreSynchronously(const BackupRestoreManagerAvailableBackup &backup,
                                                 QUrl *restoredURL) const
{
    if (restoredURL)
        *restoredURL = QUrl();
    // The caller's object may be older than the files on disk, so the description is read afresh.
    // The folder test refuses a description whose backup lies outside the backups folder.
    const auto current = BackupRestoreManagerAvailableBackup::readFromDescriptionFile(
        backup.descriptionFilePath());
    if (!current.isValid()
        || !DatabaseFileUtilities::isPathInsideFolder(current.backupPath(), backupsFolderPath()))
        return backupError(NotABackup, QStringLiteral("The backup is no longer available."),
                           backup.backupPath());
    QTemporaryDir staging(DatabasesManager::pathToArborloreTempFolder()
                          + QStringLiteral("/Restore-XXXXXX"));
    if (!staging.isValid())
        return backupError(RestoreFailed, QStringLiteral("The backup could not be restored."));
    QString unpacked;
    if (current.storageFormat() == BackupRestoreManagerAvailableBackup::PackageFolder) {
        unpacked = staging.path() + QStringLiteral("/Restored.")
                   + PackageFormat::PackageExtension;
        // Copied, not moved, so the backup stays in place and can be restored again. The name
        // "Restored" is only temporary; the target below sets the final one.
        if (const Error error = DatabaseFileUtilities::copyItem(current.backupPath(), unpacked))
            return backupError(RestoreFailed, QStringLiteral("The backup could not be restored."),
                               current.backupPath())
                .setUnderlyingError(error);
    } else {
        if (const Error error = ZipArchive::unzipToFolder(current.backupPath(), staging.path()))
            return backupError(RestoreFailed, QStringLiteral("The backup could not be restored."),
                               current.backupPath())
                .setUnderlyingError(error);
        // The archive must hold exactly one folder at its top. Hidden entries count too, so one
        // stray file beside the folder leaves unpacked empty, and the backup is reported as
        // damaged.
        const QFileInfoList top = QDir(staging.path())
                                      .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                     | QDir::Hidden);
        if (top.size() == 1 && top.first().isDir())
            unpacked = top.first().filePath();
    }
    const QString database = unpacked + QLatin1Char('/') + PackageFormat::DatabaseFileName;
    // unpacked is tested first, because with an empty one the database path would point to the
    // root of the disk. checkIntegrity returns an Error, so a true value means that the check
    // failed.
    if (unpacked.isEmpty() || SQLiteFile::checkIntegrity(database))
        return backupError(RestoreFailed, QStringLiteral("The backup is damaged."),
                           current.backupPath());
    // The name comes from the backup's description; the name of the unpacked folder is not used.
    const QUrl target = DatabasesManager::sharedDatabasesManager().urlForLocalDatabaseName(
        current.packageNameWithoutSuffix());
    if (target.isEmpty())
        return backupError(RestoreFailed, QStringLiteral("The backup could not be restored."),
                           current.backupPath());
    QDir().mkpath(QFileInfo(target.toLocalFile()).absolutePath());
    // moveItem never replaces an existing item.
    if (const Error error = DatabaseFileUtilities::moveItem(unpacked, target.toLocalFile()))
        return backupError(RestoreFailed, QStringLiteral("The backup could not be restored."),
                           target.toLocalFile())
            .setUnderlyingError(error);
    if (restoredURL)
        *restoredURL = target;
    return {};
}

void BackupRestoreManager::restoreAvailableBackup(
    const BackupRestoreManagerAvailableBackup &backup, ProgressHandler progress,
    std::function<void(const Error &, const QUrl &)> completion)
{
    if (progress)
        progress(-1);
    // Restoring chooses the free name through the databases manager, which lives on the main
    // thread, so it runs here; the completion still comes on a later turn of the event loop.
    auto restored = std::make_shared<QUrl>();
    // The restore is finished, or has failed, before this method returns, and the caller waits for
    // it. Only the report is posted.
    const Error error = restoreSynchronously(backup, restored.get());
    BackgroundTask::postToMainThread(
        [progress = std::move(progress), completion = std::move(completion), error, restored] {
            if (progress)
                progress(100);
            // Announced before completion runs, so the change of databases is already known when
            // the caller reacts to the new address. After an error there is nothing to announce.
            if (!error)
                DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
            if (completion)
                completion(error, *restored);
        });
}

Error BackupRestoreManager::deleteAvailableBackup(
    const BackupRestoreManagerAvailableBackup &backup) const
{
    const auto current = BackupRestoreManagerAvailableBackup::readFromDescriptionFile(
        backup.descriptionFilePath());
    // Without the folder test, a description naming an item outside the backups folder would get
    // that item removed below.
    if (!current.isValid()
        || !DatabaseFileUtilities::isPathInsideFolder(current.backupPath(), backupsFolderPath()))
        return backupError(NotABackup, QStringLiteral("The backup is no longer available."),
                           backup.backupPath());
    // The description goes first, so a half-deleted backup is never listed.
    if (!QFile::remove(current.descriptionFilePath()))
        return backupError(DeleteFailed, QStringLiteral("The backup could not be deleted."),
                           current.descriptionFilePath());
    if (const Error error = DatabaseFileUtilities::removeItem(current.backupPath()))
        return backupError(DeleteFailed, QStringLiteral("The backup could not be deleted."),
                           current.backupPath())
            .setUnderlyingError(error);
    const QString folder = QFileInfo(current.descriptionFilePath()).absolutePath();
    QDir().rmdir(folder); // only when empty
    return {};
}

// One failure does not stop the rest. If the second and third of three backups fail, the first is
// still deleted and the second's error is returned. Having no backups counts as success.
Error BackupRestoreManager::deleteAllAvailableBackupsOfPackageName(const QString &packageName) const
{
    Error first;
    for (const auto &backup : orderedAvailableBackupsForPackageName(packageName)) {
        const Error error = deleteAvailableBackup(backup);
        if (error && !first)
            first = error;
    }
    return first;
}

void BackupRestoreManager::askToDeleteBackupsIfAvailableOfJustDeletedFamilyTreeWithPackageName(
    const QString &packageName, ProgressHandler progress, QuestionHandler questionHandler,
    CompletionHandler completion)
{
    const int count = int(orderedAvailableBackupsForPackageName(packageName).size());
    // With nothing to delete or no way to ask, the backups are kept and completion runs before
    // this method returns, not on a later turn of the event loop.
    if (count == 0 || !questionHandler) {
        if (completion)
            completion(Error());
        return;
    }
    Question question(QStringLiteral("Delete the backups of “%1” too?").arg(packageName),
                      QStringLiteral("The family tree has %n backup(s). Deleted backups cannot be "
                                     "brought back.")
                          .replace(QStringLiteral("%n"), QString::number(count)));
    question.setIconName(QStringLiteral("LargeBackupIcon"));
    question.setOkButtonTitle(QStringLiteral("Delete Backups"));
    question.setCancelButtonTitle(QStringLiteral("Keep Backups"));
    // The answer may come long after this method has returned, and the manager must still exist
    // then, since this is captured. The backups are looked up again at that point, so count serves
    // only the text: a backup made while the question is open is deleted too.
    questionHandler(question, [this, packageName, progress = std::move(progress),
                               completion = std::move(completion)](int answer) {
        Error error;
        if (answer == Question::OKAnswer) {
            if (progress)
                progress(-1);
            error = deleteAllAvailableBackupsOfPackageName(packageName);
            if (progress)
                progress(100);
        }
        // Keeping the backups is no error: error is still empty then, and progress was never
        // called.
        if (completion)
            completion(error);
    });
}

void BackupRestoreManager::checkIfUserShouldBeAskedToConfigureBackupForCoreDataPackageController(
    const BackupRestoreManagerPackageState &package, QuestionHandler questionHandler,
    std::function<void(bool)> completion)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QString name = packageNameForPath(package.packagePath);
    QStringList asked = defaults.stringArrayForKey(AskedToConfigureBackupKey);
    // A package name is asked about once at most, and not at all when an interval has been stored,
    // since the user has then already chosen.
    if (package.isTemporary || package.isReadOnly || !questionHandler || asked.contains(name)
        || !defaults.objectIsMissing(AutomaticBackupIntervalKey)) {
        if (completion)
            completion(false);
        return;
    }
    // Noted before the question is shown, so closing it or quitting without an answer does not
    // bring it back the next time.
    asked.append(name);
    defaults.setObject(AskedToConfigureBackupKey, asked);
    // "Once a day" holds because automaticBackupInterval gives DailyInterval while the key is
    // missing, which was tested above. Whoever changes that default must change this text too.
    Question question(QStringLiteral("Do you want to choose how “%1” is backed up?").arg(name),
                      QStringLiteral("Backups are made once a day after saving. You can choose "
                                     "another interval in the backup settings."));
    question.setIconName(QStringLiteral("LargeBackupIcon"));
    question.setOkButtonTitle(QStringLiteral("Backup Settings…"));
    question.setCancelButtonTitle(QStringLiteral("Not Now"));
    // No setting is changed here; true only tells the caller that the user chose the backup
    // settings.
    questionHandler(question, [completion = std::move(completion)](int answer) {
        if (completion)
            completion(answer == Question::OKAnswer);
    });
}

// Starts nothing: every call returns NotAvailable, with the backup's path in the error's info if
// it has one.
Error BackupRestoreManager::startiCloudDownloadOfAvailableBackup(
    const BackupRestoreManagerAvailableBackup &backup) const
{
    return backupError(NotAvailable, QStringLiteral("iCloud is not available."),
                       backup.backupPath());
}
