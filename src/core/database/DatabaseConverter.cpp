/*
 * Builds a new package at a target path from an existing package or a single legacy database file,
 * leaving checks, copying, migration and verification to one shared routine. The blocking and the
 * background entry point both mark the source path as busy first, so a second conversion of the
 * same source is refused while the first runs. The database is copied before a registered
 * migration step changes it, so the step works on the copy. A step has to be registered before a
 * source older than the current schema version can be converted.
 */
#include "DatabaseConverter.h"

#include "BackgroundTask.h"
#include "DatabaseFileUtilities.h"
#include "DatabasesManager.h"
#include "PackageMetadata.h"
#include "SQLiteFile.h"
#include "core/CoreInfo.h"
#include "core/store/PackageFormat.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QUuid>

#include <atomic>
#include <memory>

namespace {

// Guards the migration step and the set of busy paths. The version override is atomic and is read
// without it.
QMutex s_mutex;
DatabaseConverter::MigrationStep s_migrationStep;
QSet<QString> s_migratingPaths;
std::atomic<int> s_schemaVersionOverride{-1};

// The path goes into the error's info only when there is one, so a reader of the info must expect
// the key to be absent.
Error converterError(int code, const QString &text, const QString &path = QString())
{
    QVariantMap info;
    if (!path.isEmpty())
        info.insert(QStringLiteral("path"), path);
    return Error(DatabaseConverter::ErrorDomain, code, text, info);
}

// Gives different spellings of one path the same key: "/a/b/../tree/" and "/a/tree" both become
// "/a/tree". Paths have to pass through here before they are put into or looked up in the busy
// set.
QString normalizedPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Looks only at the folder and its extension, in any case; whether a usable database lies inside
// shows when its version is read.
bool isPackagePath(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir()
           && info.suffix().compare(PackageFormat::PackageExtension, Qt::CaseInsensitive) == 0;
}

bool isLegacyFilePath(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && DatabasesManager::isDatabaseURLFromLegacyVersion(
                                QUrl::fromLocalFile(info.absoluteFilePath()));
}

QString databaseFileOf(const QString &path)
{
    return isPackagePath(path) ? path + QLatin1Char('/') + PackageFormat::DatabaseFileName : path;
}

// Marks a source as being converted for as long as the object lives.
class MigratingMark
{
public:
    // Test and insert happen under one lock, so of two threads marking the same path exactly one
    // becomes the owner.
    explicit MigratingMark(const QString &path)
        : m_path(normalizedPath(path))
    {
        QMutexLocker locker(&s_mutex);
        m_owned = !s_migratingPaths.contains(m_path);
        if (m_owned)
            s_migratingPaths.insert(m_path);
    }
    ~MigratingMark()
    {
        // A mark that was refused must not remove the path, which still belongs to the conversion
        // that owns it.
        if (!m_owned)
            return;
        QMutexLocker locker(&s_mutex);
        s_migratingPaths.remove(m_path);
    }
    bool owned() const { return m_owned; }

private:
    QString m_path;
    bool m_owned = false;
};

// Share of the whole progress that the copy takes; the migration step gets the rest.
constexpr double CopyShare = 0.2;

} // namespace

void DatabaseConverter::setMigrationStep(MigrationStep step)
{
    QMutexLocker locker(&s_mutex);
    s_migrationStep = std::move(step);
}

int DatabaseConverter::currentSchemaVersion()
{
    const int override = s_schemaVersionOverride.load();
    return override >= 0 ? override : CoreInfo::schemaVersion();
}

// Zero and above replace the real schema version; a negative number brings it back.
void DatabaseConverter::setCurrentSchemaVersionForTesting(int version)
{
    s_schemaVersionOverride.store(version);
}

bool DatabaseConverter::hasMigrationStep()
{
    QMutexLocker locker(&s_mutex);
    return bool(s_migrationStep);
}

// Returns the version to hand to the conversion, or -1 when there is nothing to convert. With a
// current version of 5, a package of version 3 gives 3 and one of version 5 gives -1. A package of
// version 7 gives 7, and the conversion then refuses it as newer.
int DatabaseConverter::checkIfDatabaseAtPathNeedsMigration(const QString &path)
{
    const int current = DatabaseConverter::currentSchemaVersion();
    if (isPackagePath(path)) {
        const int version = SQLiteFile::readUserVersion(databaseFileOf(path));
        // Our packages always carry a version; 0 or unreadable is not a database of ours.
        if (version <= 0 || version == current)
            return -1;
        return version;
    }
    if (isLegacyFilePath(path)) {
        // Unlike a package, a single file is reported even at version 0 or at the current version,
        // because it still has to be put into a package.
        const int version = SQLiteFile::readUserVersion(path);
        return version < 0 ? -1 : version;
    }
    return -1;
}

bool DatabaseConverter::isDatabaseAtURLCurrentlyMigrating(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    QMutexLocker locker(&s_mutex);
    return s_migratingPaths.contains(normalizedPath(url.toLocalFile()));
}

bool DatabaseConverter::isAnyDatabaseCurrentlyMigrating()
{
    QMutexLocker locker(&s_mutex);
    return !s_migratingPaths.isEmpty();
}

QString DatabaseConverter::changesStringForConversionFromVersion(int)
{
    return QString();
}

// Only makes up a name and creates nothing, which suits the conversion: it refuses a target that
// exists. The package extension lets the finished folder be recognised as a package.
QString DatabaseConverter::randomIntermediateTargetPathForMigration()
{
    return DatabasesManager::pathToArborloreTempFolder() + QStringLiteral("/Migration-")
           + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.')
           + PackageFormat::PackageExtension;
}

namespace {

// Expects the caller to hold the mark for the source. The checks up to the target tests return
// directly, without the cleanup used later, so a refused call never removes something that already
// stood at the target path.
Error convertMarkedSource(const QString &sourcePath, int version, const QString &targetPath,
                          const DatabaseConverter::ProgressHandler &progressHandler)
{
    using DC = DatabaseConverter;
    // The handler may be empty. It gets the progress both as whole steps out of 100, rounded down,
    // and as a fraction.
    auto report = [&](const QString &text, double fraction) {
        if (progressHandler)
            progressHandler(text, qint64(fraction * 100), 100, fraction);
    };
    const int current = DatabaseConverter::currentSchemaVersion();
    const bool package = isPackagePath(sourcePath);
    if (!package && !isLegacyFilePath(sourcePath))
        return converterError(DC::NotConvertible, QStringLiteral("This is not a family tree database."),
                              sourcePath);
    const QString sourceDatabase = databaseFileOf(sourcePath);
    // The version is read again because the caller's number may come from an earlier check.
    // Version 0 is accepted for a single file but not for a package.
    const int actualVersion = SQLiteFile::readUserVersion(sourceDatabase);
    if (actualVersion < 0 || (package && actualVersion == 0))
        return converterError(DC::NotConvertible, QStringLiteral("This is not a family tree database."),
                              sourcePath);
    if (actualVersion != version)
        return converterError(DC::NotConvertible,
                              QStringLiteral("The database is not of the expected version."),
                              sourcePath);
    if (version > current)
        return converterError(DC::NewerVersion,
                              QStringLiteral("The database was written by a newer version."),
                              sourcePath);
    // The step is copied under the lock and called later without it, so a long migration does not
    // block the other users of the mutex, and the step itself may call functions that lock it.
    DC::MigrationStep step;
    {
        QMutexLocker locker(&s_mutex);
        step = s_migrationStep;
    }
    // A source that is already current needs no step.
    if (version < current && !step)
        return converterError(DC::NoMigrationStep,
                              QStringLiteral("This version of the database cannot be converted."),
                              sourcePath);
    // exists() follows links and says no for a link whose target is gone, hence the separate test
    // for a link.
    if (QFileInfo::exists(targetPath) || QFileInfo(targetPath).isSymLink())
        return converterError(DC::TargetExists, QStringLiteral("The target exists already."),
                              targetPath);
    // A target inside the source would be copied into itself. The added slash keeps siblings
    // apart: "/a/tree2" does not count as lying inside "/a/tree".
    if (normalizedPath(targetPath).startsWith(normalizedPath(sourcePath) + QLatin1Char('/')))
        return converterError(DC::TargetExists, QStringLiteral("The target lies inside the source."),
                              targetPath);

    // Everything below writes only below targetPath; any failure removes it.
    auto failed = [&](const Error &error) {
        DatabaseFileUtilities::removeItem(targetPath);
        return error;
    };
    const QString copyText = QStringLiteral("Copying");
    report(copyText, 0.0);
    if (!QDir().mkpath(QFileInfo(targetPath).absolutePath()) || !QDir().mkdir(targetPath))
        return failed(converterError(DC::CopyFailed, QStringLiteral("The new package could not be made."),
                                     targetPath));
    const QString targetDatabase = targetPath + QLatin1Char('/') + PackageFormat::DatabaseFileName;
    // An Error counts as true when something failed; the empty one returned at the end means
    // success.
    if (const Error error = SQLiteFile::snapshotDatabase(sourceDatabase, targetDatabase))
        return failed(converterError(DC::CopyFailed, QStringLiteral("The database could not be copied."),
                                     sourcePath)
                          .setUnderlyingError(error));
    QVariantMap metadata;
    if (package) {
        // Everything else of the package (media, settings) comes along.
        const QFileInfoList entries = QDir(sourcePath).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo &entry : entries) {
            const QString name = entry.fileName();
            if (name.startsWith(PackageFormat::DatabaseFileName))
                continue; // the database and its journal files: the snapshot holds them
            if (const Error error = DatabaseFileUtilities::copyItem(
                    entry.filePath(), targetPath + QLatin1Char('/') + name))
                return failed(converterError(DC::CopyFailed,
                                             QStringLiteral("The package could not be copied."),
                                             entry.filePath())
                                  .setUnderlyingError(error));
        }
        // Read from the copy, after the loop has brought the file along. The map is written back
        // at the end with the schema version replaced.
        metadata = PackageMetadata::readFromPackage(targetPath);
    } else {
        // Only the last extension is cut off: a file "smith.2020.db" gives the tree name
        // "smith.2020".
        metadata.insert(PackageFormat::MetadataTreeName, QFileInfo(sourcePath).completeBaseName());
        metadata.insert(PackageFormat::MetadataCreationDate,
                        QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    }
    // mkpath also succeeds when the folder came along with the copied package.
    QDir(targetPath).mkpath(PackageFormat::MediaFolderName);
    report(copyText, CopyShare);

    if (version < current) {
        const QString migrateText = QStringLiteral("Converting");
        // The step's own progress from 0 to 1 is mapped onto what the copy left: 0.5 becomes 0.2 +
        // 0.8 * 0.5 = 0.6. Values outside the range are clamped, so the total stays between 0.2
        // and 1.
        const Error error = step(targetDatabase, version, [&](double fraction) {
            report(migrateText, CopyShare + (1.0 - CopyShare) * qBound(0.0, fraction, 1.0));
        });
        if (error)
            return failed(converterError(DC::MigrationFailed,
                                         QStringLiteral("The database could not be converted."),
                                         sourcePath)
                              .setUnderlyingError(error));
    } else {
        // A single file of the current version only changes its container.
        if (const Error error = SQLiteFile::setUserVersion(targetDatabase, current))
            return failed(converterError(DC::CopyFailed, error.localizedDescription(), targetPath)
                              .setUnderlyingError(error));
    }

    // After a migration nothing here sets the version, so the step itself must leave the database
    // at the current one; otherwise the conversion fails and the target is removed.
    if (SQLiteFile::readUserVersion(targetDatabase) != current)
        return failed(converterError(DC::VerificationFailed,
                                     QStringLiteral("The converted database is not current."),
                                     targetPath));
    if (const Error error = SQLiteFile::checkIntegrity(targetDatabase))
        return failed(converterError(DC::VerificationFailed,
                                     QStringLiteral("The converted database is damaged."),
                                     targetPath)
                          .setUnderlyingError(error));
    // Written only after the database has passed both checks, so the metadata never names a
    // version the database was not found to have.
    metadata.insert(PackageFormat::MetadataSchemaVersion, current);
    if (const Error error = PackageMetadata::writeToPackage(targetPath, metadata))
        return failed(converterError(DC::CopyFailed, error.localizedDescription(), targetPath)
                          .setUnderlyingError(error));
    report(QString(), 1.0);
    return {};
}

} // namespace

Error DatabaseConverter::convertSynchronously(const QString &sourcePath, int version,
                                              const QString &targetPath,
                                              const ProgressHandler &progressHandler)
{
    // The mark is a local object, so the source is released on every way out, after the conversion
    // has returned.
    MigratingMark mark(sourcePath);
    if (!mark.owned())
        return converterError(AlreadyMigrating, QStringLiteral("The database is being converted."),
                              sourcePath);
    return convertMarkedSource(sourcePath, version, targetPath, progressHandler);
}

void DatabaseConverter::convertDatabaseAtPath(const QString &sourcePath, int version,
                                              const QString &targetPath, bool skippingChangeLog,
                                              ProgressHandler progressHandler,
                                              CompletionHandler completionHandler)
{
    Q_UNUSED(skippingChangeLog)
    // The source counts as migrating from this call until the completion has run.
    auto mark = std::make_shared<MigratingMark>(sourcePath);
    if (!mark->owned()) {
        // The refusal is posted to the main thread instead of being called from here. The mark
        // that goes out of scope on return owns nothing and leaves the running conversion's entry
        // alone.
        BackgroundTask::postToMainThread([completionHandler = std::move(completionHandler),
                                          sourcePath] {
            if (completionHandler)
                completionHandler(converterError(AlreadyMigrating,
                                                 QStringLiteral("The database is being converted."),
                                                 sourcePath));
        });
        return;
    }
    // The completion closure holds the mark, because the local pointer ends with this function
    // while the work may still be running. Without that capture the source would be released too
    // early.
    BackgroundTask::run(
        [sourcePath, version, targetPath, progressHandler = std::move(progressHandler)] {
            return convertMarkedSource(sourcePath, version, targetPath, progressHandler);
        },
        [mark, completionHandler = std::move(completionHandler)](const Error &error) mutable {
            // Drops the closure's hold on the mark before the handler is called instead of waiting
            // for the closure to be destroyed; this is why the lambda is mutable.
            mark.reset();
            if (completionHandler)
                completionHandler(error);
        });
}
