/*
 * Looks after the databases in one local folder: it lists, names, renames, deletes and takes them
 * in, and supplies the data, backup and private temporary folders. startup makes the folders,
 * registers the migration step and begins watching. Changes made here or reported by the file
 * system watcher meet in noteAvailableDatabasesChanged, which restarts a short timer; when it runs
 * out, the watched paths are brought up to date and one notification is posted. m_customPath
 * decides which folder the listing, naming and watching work on. Renaming and deleting first check
 * the place, the kind and the open state of a database.
 */
#include "DatabasesManager.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/UnavailableFileVersionProvider.h"

#include "DatabaseConverter.h"
#include "core/store/StoreSchema.h"
#include "DatabaseFileUtilities.h"
#include "core/store/PackageFormat.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QUuid>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <QFileSystemWatcher>
#include <QSet>
#include <QMutex>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The text cut at the last character boundary (a letter keeps its accents) that fits both
// limits, and trimmed.
QString cutToLimits(QString text, int maximumLength, int maximumBytes)
{
    // Length counts UTF-16 units, bytes count UTF-8. "Zoë" has 3 units but 4 bytes, so with a
    // limit of 3 bytes it is cut to "Zo". Text that fits both limits comes back untouched, without
    // trimming.
    if (text.size() <= maximumLength && text.toUtf8().size() <= maximumBytes)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype cut = 0;
    qsizetype bytes = 0;
    qsizetype previous = 0;
    // toNextBoundary() answers -1 after the last boundary, which ends the loop.
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        bytes += QStringView(text).mid(previous, next - previous).toUtf8().size();
        if (next > maximumLength || bytes > maximumBytes)
            break;
        // cut moves only after both limits have been passed, so it marks the last character that
        // fits. If even the first does not fit, it stays 0 and the result is empty.
        cut = next;
        previous = next;
    }
    text.truncate(cut);
    return text.trimmed();
}

constexpr int CoalesceMilliseconds = 250;

Error managerError(int code, const QString &text, const QString &path = QString())
{
    QVariantMap info;
    if (!path.isEmpty())
        info.insert(QStringLiteral("path"), path);
    return Error(DatabasesManager::ErrorDomain, code, text, info);
}

bool isDatabaseSuffix(const QString &suffix)
{
    return suffix.compare(PackageFormat::PackageExtension, Qt::CaseInsensitive) == 0
           || suffix.compare(QLatin1String("alr"), Qt::CaseInsensitive) == 0
           || suffix.compare(QLatin1String("alrsql"), Qt::CaseInsensitive) == 0;
}

// A folder we may use as our temporary folder: a real folder (not a link), ours, owner-only.
bool isPrivateFolder(const QString &path)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    // lstat looks at the item itself; stat would follow a link and judge the folder behind it.
    if (lstat(name.constData(), &st) != 0)
        return false;
    // The mask 077 covers the rights of group and others: mode 0700 leaves 0 and passes, 0750
    // leaves 050 and is refused.
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

bool makePrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // A folder left by an earlier run is welcome, so EEXIST is no failure. Whether the item found
    // there may be used is decided by isPrivateFolder, which also refuses a file or a link of that
    // name.
    if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(path);
}

} // namespace

DatabasesManager &DatabasesManager::sharedDatabasesManager()
{
    // The shared manager is never deleted, so its destructor does not run at exit; an explicit
    // teardown releases its watcher and timer.
    static DatabasesManager *manager = new DatabasesManager;
    return *manager;
}

DatabasesManager::DatabasesManager() = default;

DatabasesManager::~DatabasesManager()
{
    teardown();
}

// Deleting the watcher and the timer also cuts their connections, whose lambdas hold this. With
// the pointers null, later changes are posted at once and startWatching can build both anew. May
// be called repeatedly.
void DatabasesManager::teardown()
{
    if (m_coalesceTimer)
        m_coalesceTimer->stop();
    delete m_watcher;
    m_watcher = nullptr;
    delete m_coalesceTimer;
    m_coalesceTimer = nullptr;
    m_isOpenHandler = nullptr;
}

void DatabasesManager::startup()
{
    QDir().mkpath(defaultDatabasesFolderPath());
    QDir().mkpath(backupsFolderPath());
    // Called for its effect: the folder and its lock are made now, and later calls get the cached
    // path.
    pathToArborloreTempFolder();
    // Conversions of older databases migrate their copy through the store's own migrations.
    if (!DatabaseConverter::hasMigrationStep()) {
        // A step registered before start-up is kept. The version argument goes unused, as
        // migrateDatabaseFile is given just the file and the progress callback.
        DatabaseConverter::setMigrationStep(
            [](const QString &databaseFile, int, std::function<void(double)> progress) {
                return StoreSchema::migrateDatabaseFile(databaseFile, progress);
            });
    }
    sharedDatabasesManager().startWatching();
}

QString DatabasesManager::dataFolderPath()
{
    // GenericDataLocation is shared by all programs of the user, so the program's own folder name
    // is added here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Arborlore");
}

QString DatabasesManager::defaultDatabasesFolderPath()
{
    return dataFolderPath() + QStringLiteral("/Databases");
}

QString DatabasesManager::backupsFolderPath()
{
    return dataFolderPath() + QStringLiteral("/Backups");
}

namespace {

constexpr QLatin1String InstancePrefix("instance-");
constexpr QLatin1String LockSuffix(".lock");

// The folder of all instances of this user: <temp>/arborlore-<uid>, or the next free name when
// someone else's item has that name.
QString userTempFolder()
{
    // For user 1000 and /tmp the names tried are arborlore-1000, then arborlore-1000-1 up to
    // arborlore-1000-99. If none can be made or used, the answer is empty and no instance folder
    // is made.
    const QString base = QDir::tempPath() + QStringLiteral("/arborlore-") + QString::number(getuid());
    for (int n = 0; n < 100; ++n) {
        const QString candidate = n == 0 ? base : base + QStringLiteral("-%1").arg(n);
        if (makePrivateFolder(candidate))
            return candidate;
    }
    return QString();
}

// Locks the lock file of an instance folder for as long as the process runs: the system
// releases the lock when the process ends, however it ends, so a lock that can be taken means
// the folder's owner is gone. Answers the descriptor, or -1.
int lockFile(const QString &path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    // With create the file must be new (O_EXCL), so two instances cannot settle on one name;
    // without it the file must exist already. O_NOFOLLOW refuses a link, and O_CLOEXEC keeps
    // programs started from here from inheriting the descriptor, which would hold the lock beyond
    // the end of this process.
    const int fd = ::open(name.constData(),
                          O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT | O_EXCL : 0), 0600);
    if (fd < 0)
        return -1;
    // LOCK_NB answers at once instead of waiting, so a lock held by a running instance comes back
    // as -1.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    // The file may have been taken away by a cleaner between the open and the lock.
    struct stat held;
    struct stat named;
    // If the name is gone or now belongs to another file, the lock just taken is on a file nobody
    // else can find, and a second process could lock a new file of the same name. Inode and device
    // together identify a file.
    if (fstat(fd, &held) != 0 || lstat(name.constData(), &named) != 0 || held.st_ino != named.st_ino
        || held.st_dev != named.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString DatabasesManager::pathToArborloreTempFolder()
{
    static QMutex mutex;
    static QString cached;
    // Serialises callers on different threads; without it two first calls could each make a folder
    // and hold a lock.
    QMutexLocker locker(&mutex);
    // The cached folder is examined on each call, because it may have been removed or had its
    // rights changed while the program ran. In that case a new folder with a new lock takes its
    // place.
    if (!cached.isEmpty() && isPrivateFolder(cached))
        return cached;
    // Each running instance has a folder of its own below the user's, held by a lock, so that
    // another instance (with another data folder, say) never empties it.
    const QString user = userTempFolder();
    for (int attempt = 0; !user.isEmpty() && attempt < 100; ++attempt) {
        // Gives names such as instance-4711-9f3a20c1. Process numbers are reused by the system, so
        // the random part keeps the name apart from leftovers of an ended process.
        const QString name = InstancePrefix + QString::number(QCoreApplication::applicationPid())
                             + u'-'
                             + QString::number(QRandomGenerator::global()->generate(), 16);
        const QString folder = user + u'/' + name;
        // The lock comes before the folder, so by the time anything is stored there, the clean-up
        // of another instance finds the lock held and passes by.
        const int fd = lockFile(folder + LockSuffix, true);
        if (fd < 0)
            continue;
        // makePrivateFolder also accepts a folder that was there already; the emptiness test makes
        // sure that nobody's old content is taken over. Giving up closes the descriptor and so
        // frees the lock, while the lock file remains for a later clean-up.
        if (!makePrivateFolder(folder) || !QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden
                                                                | QDir::System | QDir::NoDotAndDotDot)) {
            ::close(fd);
            continue;
        }
        // The descriptor stays open, and so the lock held, until the process ends.
        cached = folder;
        return cached;
    }
    qWarning("Could not create a private temporary folder below %s", qPrintable(QDir::tempPath()));
    return QString();
}

QString DatabasesManager::createTemporaryFileForData(const QByteArray &data, const QString &suffix)
{
    // Only a short plain extension survives: letters and digits, at most ten.
    QString extension;
    // ".tar.gz" becomes "targz", and a suffix without usable characters becomes "tmp". Dots and
    // slashes cannot get through, so the suffix cannot lead the path out of the folder.
    for (QChar c : suffix) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            extension.append(c);
        if (extension.size() == 10)
            break;
    }
    if (extension.isEmpty())
        extension = QStringLiteral("tmp");
    const QString folder = pathToArborloreTempFolder();
    if (folder.isEmpty())
        return {};
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString path = QDir(folder).filePath(
            QStringLiteral("Temp-%1.%2")
                .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), extension));
        QFile file(path);
        // NewOnly refuses an existing file, and the next round tries another name. Any other
        // reason for a failed open is retried the same way, five times at most.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        // The rights are narrowed to the owner before the data is written.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const bool complete = file.write(data) == data.size() && file.flush();
        file.close();
        // A partly written file is removed and the answer is empty; unlike a failed open, this is
        // not tried again.
        if (!complete || file.error() != QFileDevice::NoError) {
            QFile::remove(path);
            return {};
        }
        return path;
    }
    return {};
}

bool DatabasesManager::cleanupArborloreTempFolder()
{
    const QString folder = pathToArborloreTempFolder();
    if (folder.isEmpty())
        return false;
    bool ok = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // The removal stands before "&& ok", so one failure does not stop the remaining entries from
    // being removed. Only the content goes: the folder itself stays, since its path is cached and
    // its lock held.
    for (const QFileInfo &entry : entries)
        ok = DatabaseFileUtilities::removeItem(entry.filePath()).isNull() && ok;
    // The folders of instances that have ended go too; those of running ones stay untouched.
    const QDir user(QFileInfo(folder).absolutePath());
    const QString own = QFileInfo(folder).fileName();
    // Ended instances are found through their lock files; the name without ".lock" is the name of
    // the folder.
    const QStringList locks = user.entryList({InstancePrefix + u'*' + LockSuffix},
                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &lock : locks) {
        const QString name = lock.chopped(LockSuffix.size());
        if (name == own)
            continue;
        const int fd = lockFile(user.filePath(lock), false);
        if (fd < 0)
            continue; // its owner runs
        const QString other = user.filePath(name);
        // Only a real folder is emptied and removed; a link or a file of that name is left alone.
        if (!QFileInfo(other).isSymLink() && QFileInfo(other).isDir())
            ok = DatabaseFileUtilities::removeItem(other).isNull() && ok;
        // The lock file is removed while its lock is still held. A process that opened it in the
        // meantime then fails the inode comparison in lockFile and does not go on with a nameless
        // file.
        QFile::remove(user.filePath(lock));
        ::close(fd);
    }
    return ok;
}

QString DatabasesManager::localDatabasesPath() const
{
    return m_customPath.isEmpty() ? defaultDatabasesFolderPath() : m_customPath;
}

Error DatabasesManager::setCustomDatabasesPath(const QString &path)
{
    // A relative path is made absolute, so a later change of the working directory does not move
    // the folder. An empty path stays empty and brings back the default folder.
    QString cleaned = path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!cleaned.isEmpty() && !QDir().mkpath(cleaned))
        return managerError(OperationFailed, QStringLiteral("The folder could not be created."),
                            cleaned);
    // Setting the same path again sends no notification, though the folder has been made anew if
    // it was missing. A folder that could not be created leaves the former setting in place.
    if (cleaned == m_customPath)
        return {};
    m_customPath = cleaned;
    // Done now instead of when the timer runs out, so that the old folder is no longer watched in
    // the meantime.
    if (m_watcher)
        updateWatchedPaths();
    noteAvailableDatabasesChanged();
    return {};
}

QString DatabasesManager::cleanedDatabaseName(const QString &name)
{
    // Dots are among the replaced characters, so a cleaned name has no suffix of its own and
    // cannot be "..". "Smith/Jones.2" becomes "Smith Jones 2".
    static const QString replaced = QStringLiteral("/\\:.~*?\"<>|");
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        // Dropped without a space in their place: "A", a tab and "B" give "AB". The loop sees
        // UTF-16 units, so both halves of a character beyond the basic plane, an emoji for
        // instance, count as surrogates and disappear.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Other_Surrogate)
            continue;
        if (replaced.contains(c) || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            result.append(QLatin1Char(' '));
        else
            result.append(c);
    }
    return cutToLimits(result.trimmed(), MaximumNameLength, MaximumNameBytes);
}

QString DatabasesManager::numberedDatabaseName(const QString &cleanedName, int number)
{
    // Room for the number is taken from the name, not added to the limit: " 12" needs three
    // characters, so the name may keep MaximumNameLength - 3. The cut name is trimmed, which
    // avoids two spaces before the number.
    const QString suffix = QStringLiteral(" %1").arg(number);
    // The suffix is ASCII: as many characters as bytes.
    return cutToLimits(cleanedName, MaximumNameLength - int(suffix.size()),
                       MaximumNameBytes - int(suffix.size()))
           + suffix;
}

QStringList DatabasesManager::databasePathsInFolder() const
{
    QStringList paths;
    // Both kinds are wanted: packages are folders, older databases single files. Hidden items are
    // not listed, and links are skipped below.
    const QFileInfoList entries = QDir(localDatabasesPath())
                                      .entryInfoList(QDir::Dirs | QDir::Files
                                                         | QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (!entry.isSymLink() && isDatabaseSuffix(entry.suffix()))
            paths.append(entry.absoluteFilePath());
    }
    return paths;
}

bool DatabasesManager::isDatabaseNameAlreadyInUse(const QString &name) const
{
    const QString cleaned = cleanedDatabaseName(name);
    if (cleaned.isEmpty())
        return false;
    const QStringList paths = databasePathsInFolder();
    return std::any_of(paths.cbegin(), paths.cend(), [&](const QString &path) {
        // The suffix plays no part: "Smith.alr" also occupies the name "smith" for a package.
        // Upper and lower case count as equal, whatever the file system does.
        return QFileInfo(path).completeBaseName().compare(cleaned, Qt::CaseInsensitive) == 0;
    });
}

QUrl DatabasesManager::urlForLocalDatabaseName(const QString &name) const
{
    const QString cleaned = cleanedDatabaseName(name);
    if (cleaned.isEmpty())
        return {};
    const QString folder = localDatabasesPath();
    QString baseName = cleaned;
    if (isDatabaseNameAlreadyInUse(cleaned)) {
        // With "Smith" and "Smith 2" taken, the answer is "Smith 3". The loop ends because the
        // folder holds a finite number of databases.
        for (int n = 2;; ++n) {
            baseName = numberedDatabaseName(cleaned, n);
            if (!isDatabaseNameAlreadyInUse(baseName))
                break;
        }
    }
    // The name check sees listed databases only; freePath also steps round other items at that
    // path, such as links. Nothing is created here, so the name is free only until someone takes
    // it.
    const QString path = DatabaseFileUtilities::freePath(
        folder, baseName, QLatin1Char('.') + PackageFormat::PackageExtension);
    if (!DatabaseFileUtilities::isPathInsideFolder(path, folder))
        return {};
    return QUrl::fromLocalFile(path);
}

bool DatabasesManager::isURLInDatabasesFolder(const QUrl &url) const
{
    return url.isLocalFile()
           && DatabaseFileUtilities::isPathInsideFolder(url.toLocalFile(), localDatabasesPath());
}

bool DatabasesManager::isDatabaseURLFromLegacyVersion(const QUrl &url)
{
    // Goes by the suffix alone; the file is neither opened nor required to exist.
    const QString suffix = QFileInfo(url.toLocalFile()).suffix();
    return suffix.compare(QLatin1String("alr"), Qt::CaseInsensitive) == 0
           || suffix.compare(QLatin1String("alrsql"), Qt::CaseInsensitive) == 0;
}

QList<DatabasesManagerDatabaseInfo> DatabasesManager::allDatabaseInfos() const
{
    QList<DatabasesManagerDatabaseInfo> infos;
    const QString folder = localDatabasesPath();
    for (const QString &path : databasePathsInFolder()) {
        const auto info = DatabasesManagerDatabaseInfo::readFromPath(path, folder);
        // A path with a fitting suffix whose information cannot be read as valid is left out of
        // the list.
        if (info.isValid())
            infos.append(info);
    }
    addCloudKitDatabaseInfos(infos);
    return infos;
}

void DatabasesManager::addCloudKitDatabaseInfos(QList<DatabasesManagerDatabaseInfo> &infos) const
{
    const CloudKitCoordinator *coordinator = CloudKitCoordinator::sharedCloudKitCoordinator();
    const std::vector<CloudDatabaseInfo> kept = coordinator->availableCloudKitDatabaseInfos();
    // Without the service nothing is known of the zones: synchronised packages are not "gone".
    const bool known = coordinator->isCloudKitAvailable();
    // Collects the zone prefixes already listed. A zone with a local package is therefore not
    // added a second time as not downloaded, and a prefix that occurs twice among the kept zones
    // is added once.
    QSet<QString> here;
    for (DatabasesManagerDatabaseInfo &info : infos) {
        const QString prefix = info.cloudKitZonePrefix();
        if (prefix.isEmpty())
            continue;
        here.insert(prefix);
        const auto it = std::find_if(kept.begin(), kept.end(),
                                     [&](const CloudDatabaseInfo &cloud) { return cloud.zonePrefix == prefix; });
        // The first argument is true if the zone was found or nothing can be known; the second
        // needs a zone that was found. The comparison with end() must come first, as it guards the
        // access through the iterator.
        info.setCloudKitZoneState(!known || it != kept.end(), it != kept.end() && it->inSharedDatabase);
    }
    for (const CloudDatabaseInfo &cloud : kept) {
        if (!cloud.isValid() || here.contains(cloud.zonePrefix))
            continue;
        here.insert(cloud.zonePrefix);
        infos.append(DatabasesManagerDatabaseInfo::notDownloadedCloudKitDatabase(
            cloud.zonePrefix, QFileInfo(cloud.databaseName).completeBaseName(), cloud.inSharedDatabase,
            cloud.inLegacyContainer));
    }
}

DatabasesManagerDatabaseInfo DatabasesManager::databaseInfoForDatabaseURL(const QUrl &url) const
{
    if (!url.isLocalFile())
        return {};
    return DatabasesManagerDatabaseInfo::readFromPath(url.toLocalFile(), localDatabasesPath());
}

void DatabasesManager::setIsDatabaseOpenHandler(std::function<bool(const QString &)> handler)
{
    m_isOpenHandler = std::move(handler);
}

bool DatabasesManager::isOpenOrMigrating(const QString &path) const
{
    if (DatabaseConverter::isDatabaseAtURLCurrentlyMigrating(QUrl::fromLocalFile(path)))
        return true;
    // Without a handler no database counts as open, and only a running migration holds back a
    // rename or a deletion.
    return m_isOpenHandler && m_isOpenHandler(path);
}

Error DatabasesManager::renameDatabaseAtURL(const QUrl &url, const QString &newName, QUrl *newURL)
{
    // Emptied at the start, so that on any failure the caller does not keep a stale URL.
    if (newURL)
        *newURL = QUrl();
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString folder = localDatabasesPath();
    if (!isURLInDatabasesFolder(url))
        return managerError(OutsideFolder,
                            QStringLiteral("Only databases in the databases folder can be renamed."),
                            path);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists() || !isDatabaseSuffix(info.suffix()))
        return managerError(NotADatabase, QStringLiteral("There is no database to rename."), path);
    if (isOpenOrMigrating(path))
        return managerError(DatabaseIsOpen,
                            QStringLiteral("A database cannot be renamed while it is open."), path);
    const QString cleaned = cleanedDatabaseName(newName);
    if (cleaned.isEmpty())
        return managerError(InvalidName, QStringLiteral("The name is not usable."));
    // An unchanged name is a success without a rename and without a notification.
    if (cleaned == info.completeBaseName()) {
        if (newURL)
            *newURL = QUrl::fromLocalFile(info.absoluteFilePath());
        return {};
    }
    // The suffix and the parent folder are kept, so an older single-file database stays one and a
    // database in a subfolder stays there.
    const QString target = info.absolutePath() + QLatin1Char('/') + cleaned + QLatin1Char('.')
                           + info.suffix();
    // Only a change of case of the same database may reuse its own name.
    const bool onlyCaseChanges = cleaned.compare(info.completeBaseName(), Qt::CaseInsensitive) == 0;
    // Renaming "smith" to "Smith" would otherwise fail on the database itself: the name check
    // ignores case, and a case-insensitive file system finds the target existing. For other names
    // the second test also catches items that are not listed as databases.
    if ((!onlyCaseChanges && isDatabaseNameAlreadyInUse(cleaned))
        || (!onlyCaseChanges && QFileInfo::exists(target)))
        return managerError(NameInUse, QStringLiteral("A database of that name exists already."),
                            target);
    if (!DatabaseFileUtilities::isPathInsideFolder(target, folder))
        return managerError(OutsideFolder, QStringLiteral("The name is not usable."), target);
    if (!QDir().rename(path, target))
        return managerError(OperationFailed, QStringLiteral("The database could not be renamed."),
                            path);
    if (newURL)
        *newURL = QUrl::fromLocalFile(target);
    noteAvailableDatabasesChanged();
    return {};
}

void DatabasesManager::renameDatabaseAtURL(
    const QUrl &url, const QString &newName,
    const std::function<void(const Error &, bool success)> &completion)
{
    // The null pointer selects the overload taking a QUrl pointer, so this is no recursion. The
    // work is done on the spot, and completion runs before this method returns.
    const Error error = renameDatabaseAtURL(url, newName, nullptr);
    if (completion)
        completion(error, error.isNull());
}

Error DatabasesManager::deleteDatabaseAtURL(const QUrl &url)
{
    const QString path = QDir::cleanPath(url.toLocalFile());
    if (!isURLInDatabasesFolder(url))
        return managerError(OutsideFolder,
                            QStringLiteral("Only databases in the databases folder can be deleted."),
                            path);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists() || !isDatabaseSuffix(info.suffix()))
        return managerError(NotADatabase, QStringLiteral("There is no database to delete."), path);
    if (isOpenOrMigrating(path))
        return managerError(DatabaseIsOpen,
                            QStringLiteral("A database cannot be deleted while it is open."), path);
    if (const Error error = DatabaseFileUtilities::removeItem(path)) {
        // A failed removal may have taken part of a package with it, so the list is refreshed in
        // this case too.
        noteAvailableDatabasesChanged();
        return managerError(OperationFailed, QStringLiteral("The database could not be deleted."),
                            path)
            .setUnderlyingError(error);
    }
    noteAvailableDatabasesChanged();
    return {};
}

QUrl DatabasesManager::bringIntoContainer(const QUrl &url, bool move, Error *error)
{
    // Stores the error if the caller asked for it and supplies the empty URL that stands for
    // failure.
    auto fail = [&](const Error &e) {
        if (error)
            *error = e;
        return QUrl();
    };
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QFileInfo info(path);
    if (!url.isLocalFile() || info.isSymLink() || !info.exists() || !isDatabaseSuffix(info.suffix()))
        return fail(managerError(NotADatabase, QStringLiteral("There is no database to take in."),
                                 path));
    const QString folder = localDatabasesPath();
    // freePath only composes a name, and the copy does not create parent folders, so the folder
    // has to exist first.
    if (!QDir().mkpath(folder))
        return fail(managerError(OperationFailed,
                                 QStringLiteral("The databases folder could not be created."),
                                 folder));
    QString baseName = cleanedDatabaseName(info.completeBaseName());
    // Used when cleaning leaves nothing of the name, for example when it consists of question
    // marks.
    if (baseName.isEmpty())
        baseName = QStringLiteral("Family Tree");
    // The kind of database is kept, since nothing is converted here; only its suffix is put in
    // lower case.
    const QString extension = QLatin1Char('.') + info.suffix().toLower();
    QString target = DatabaseFileUtilities::freePath(folder, baseName, extension);
    // freePath compares whole paths with one extension, while a name must be unique across all
    // suffixes and regardless of case. If the folder holds Smith.alr and smith.alrsql comes in,
    // freePath finds smith.alrsql free, the name check refuses it, and the result is "smith
    // 2.alrsql".
    for (int n = 2; isDatabaseNameAlreadyInUse(QFileInfo(target).completeBaseName()); ++n)
        target = DatabaseFileUtilities::freePath(folder, numberedDatabaseName(baseName, n),
                                                 extension);
    const Error result = move ? DatabaseFileUtilities::moveItem(path, target)
                              : DatabaseFileUtilities::copyItem(path, target);
    if (result)
        return fail(managerError(OperationFailed,
                                 QStringLiteral("The database could not be taken into the "
                                                "databases folder."),
                                 path)
                        .setUnderlyingError(result));
    // Clears whatever an earlier call left in the caller's variable, so that error and URL agree.
    if (error)
        *error = Error();
    noteAvailableDatabasesChanged();
    return QUrl::fromLocalFile(target);
}

QUrl DatabasesManager::copyDatabaseAtURLtoContainer(const QUrl &url, Error *error)
{
    return bringIntoContainer(url, false, error);
}

QUrl DatabasesManager::moveDatabaseAtURLtoContainer(const QUrl &url, Error *error)
{
    return bringIntoContainer(url, true, error);
}

void DatabasesManager::startWatching()
{
    // The timer is set up before the watcher, because without it a reported change would be posted
    // at once instead of being gathered. Both are made only if missing, so a second call just
    // refreshes the paths.
    if (!m_coalesceTimer) {
        m_coalesceTimer = new QTimer;
        m_coalesceTimer->setSingleShot(true);
        m_coalesceTimer->setInterval(CoalesceMilliseconds);
        // The timer is also the context of the connection, so deleting it in teardown ends the
        // connection that captured this.
        QObject::connect(m_coalesceTimer, &QTimer::timeout, m_coalesceTimer,
                         [this] { postChangedNotification(); });
    }
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher;
        auto changed = [this](const QString &) { noteAvailableDatabasesChanged(); };
        QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_watcher, changed);
        QObject::connect(m_watcher, &QFileSystemWatcher::fileChanged, m_watcher, changed);
    }
    updateWatchedPaths();
}

void DatabasesManager::updateWatchedPaths()
{
    if (!m_watcher)
        return;
    // The folder itself (databases added, removed, renamed) and every package (its metadata is
    // replaced by a rename inside the package folder when it is written).
    QStringList wanted{localDatabasesPath()};
    // Single-file databases are not watched themselves; their coming and going shows in the folder
    // above.
    for (const QString &path : databasePathsInFolder())
        if (QFileInfo(path).isDir())
            wanted.append(path);
    // Only the differences are handed to the watcher, so paths that stay wanted are watched
    // without interruption.
    QStringList watched = m_watcher->directories();
    QStringList toRemove;
    for (const QString &path : watched)
        if (!wanted.contains(path))
            toRemove.append(path);
    if (!toRemove.isEmpty())
        m_watcher->removePaths(toRemove);
    QStringList toAdd;
    // The databases folder may be missing at this moment, and a package may vanish after being
    // listed; the folder test keeps such paths from being added.
    for (const QString &path : wanted)
        if (!watched.contains(path) && QFileInfo(path).isDir())
            toAdd.append(path);
    if (!toAdd.isEmpty())
        m_watcher->addPaths(toAdd);
}

void DatabasesManager::noteAvailableDatabasesChanged()
{
    if (!m_coalesceTimer) {
        // Not watching yet (before start-up): tell at once.
        postChangedNotification();
        return;
    }
    // Starting a running timer begins its interval again. Changes at 0, 100 and 200 ms thus lead
    // to one notification at about 450 ms.
    m_coalesceTimer->start();
}

void DatabasesManager::postChangedNotification()
{
    // Comes before the notification, so that a package which has just appeared is already watched
    // when the observers react.
    updateWatchedPaths();
    NotificationCenter::defaultCenter().postNotification(AvailableDatabasesChangedNotification,
                                                         this);
}

bool DatabasesManager::isDatabaseAtURLInICloud(const QUrl &url) const
{
    return fileVersionProvider().keepsVersionsOfItemAtURL(url);
}

FileVersionProvider &DatabasesManager::fileVersionProvider() const
{
    if (!m_fileVersionProvider)
        const_cast<DatabasesManager *>(this)->m_fileVersionProvider =
            std::make_unique<UnavailableFileVersionProvider>();
    return *m_fileVersionProvider;
}

void DatabasesManager::setFileVersionProvider(std::unique_ptr<FileVersionProvider> provider)
{
    // Passing null drops the current provider, and the next access creates the unavailable one
    // again.
    m_fileVersionProvider = std::move(provider);
}

Error DatabasesManager::moveDatabaseAtURLToiCloud(const QUrl &url, QUrl *newURL)
{
    // The operation always ends in OperationFailed, so the target URL is emptied and the database
    // is left untouched. The two methods below pass their calls on to this one and give the same
    // answer.
    if (newURL)
        *newURL = QUrl();
    return managerError(OperationFailed, QStringLiteral("There is no synchronised folder on this computer."),
                        url.toLocalFile());
}

Error DatabasesManager::moveDatabaseAtURLFromiCloud(const QUrl &url, QUrl *newURL)
{
    return moveDatabaseAtURLToiCloud(url, newURL);
}

Error DatabasesManager::beginDownloadOfDatabaseFromICloudAtURL(const QUrl &url)
{
    return moveDatabaseAtURLToiCloud(url, nullptr);
}
