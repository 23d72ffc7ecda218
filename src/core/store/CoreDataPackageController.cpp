/*
 * Manages database packages, which are folders holding a database file, a JSON metadata file and a
 * media folder. A registry shares one controller per path and counts its users, while a second set
 * tracks the controllers whose store is open. Opening builds a store, loads it into an object
 * context and keeps both; saving commits the context first and rewrites the metadata afterwards.
 * Moving, relocating and switching the read-only mode open a new store before they replace the old
 * one, so a failed open leaves the controller working as before. Closing takes the helpers down
 * before the context, and the context before the store.
 */
#include "CoreDataPackageController.h"

#include "core/database/DatabaseChangesController.h"
#include "core/database/DatabasesManagerDatabaseInfo.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "core/media/VisionMediaScanner.h"

#include "core/configuration/ConfigurationController.h"
#include "core/CoreInfo.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ThumbnailCache.h"
#include "core/store/PackageFormat.h"
#include "core/store/SqliteStore.h"
#include "core/store/StoreSchema.h"
#include "core/web/CoreNetworkServices.h"

#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Every controller with an open store, registered or not.
QSet<const CoreDataPackageController *> &openControllers()
{
    // Holds bare pointers without owning them: opening inserts the controller and close() removes
    // it. The function-local static is built on first use, so it does not depend on the
    // initialization order of other globals.
    static QSet<const CoreDataPackageController *> s;
    return s;
}

// Maps the normalized path of a package to its shared controller. The map owns a reference, so a
// registered controller stays alive until removePackageController drops it, even when no caller
// holds a pointer.
std::map<QString, CoreDataPackageController::Pointer> &registry()
{
    static std::map<QString, CoreDataPackageController::Pointer> r;
    return r;
}

Error packageError(int code, const QString &text, const QString &path = {})
{
    Error e(StoreSchema::ErrorDomain, code, text);
    if (!path.isEmpty())
        e.setUserInfoValue(QStringLiteral("path"), path);
    return e;
}

// Gives different spellings of one path the same form, as the registry key needs: "/a/x/../b/" and
// "/a/b" both become "/a/b". A URL that is not a local file gives an empty string, which callers
// treat as no place at all.
QString localPath(const QUrl &url)
{
    return url.isLocalFile() ? QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath())
                             : QString();
}

// Copies a folder tree; stops at the first failure.
bool copyFolder(const QString &from, const QString &to)
{
    // An existing target folder is accepted, but QFile::copy does not overwrite, so an existing
    // file of the same name ends the copy with false. What was copied until then stays; copyToURL
    // removes it together with its staging folder.
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo &info :
         source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(info.fileName());
        if (info.isSymLink())
            continue; // never follow links out of the package
        if (info.isDir() ? !copyFolder(info.filePath(), target)
                         : !QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

// --- registry ------------------------------------------------------------------------------

QString CoreDataPackageController::keyForURL(const QUrl &url)
{
    return localPath(url);
}

// Each call adds one use, which the caller gives back through removePackageController. An empty
// URL skips the lookup and gets a new temporary package each time. The controller is returned
// unopened if it is new.
CoreDataPackageController::Pointer
CoreDataPackageController::getOrCreatePackageControllerForURL(const QUrl &url)
{
    if (!url.isEmpty()) {
        if (Pointer existing = getPackageControllerForURL(url)) {
            ++existing->m_usageCount;
            return existing;
        }
    }
    auto controller = std::make_shared<CoreDataPackageController>(url);
    controller->m_usageCount = 1;
    // The key comes from the controller's own URL, not from the argument, because the constructor
    // makes up a path when the argument is empty.
    registry()[keyForURL(controller->m_url)] = controller;
    return controller;
}

// A plain lookup that leaves the usage count alone, so the caller gets no use to give back.
CoreDataPackageController::Pointer
CoreDataPackageController::getPackageControllerForURL(const QUrl &url)
{
    const QString key = keyForURL(url);
    if (key.isEmpty())
        return nullptr;
    const auto it = registry().find(key);
    return it == registry().end() ? nullptr : it->second;
}

void CoreDataPackageController::increaseUsageCountForPackageController(
    CoreDataPackageController *controller)
{
    if (controller)
        ++controller->m_usageCount;
}

// Gives back one use. With a count of 2, the first call lowers it to 1 and returns; the second
// reaches 0, unregisters the controller and closes it. A controller that is not in the registry is
// left as it is, neither counted down nor closed.
void CoreDataPackageController::removePackageController(CoreDataPackageController *controller)
{
    if (!controller)
        return;
    for (auto it = registry().begin(); it != registry().end(); ++it) {
        if (it->second.get() != controller)
            continue;
        if (--controller->m_usageCount > 0)
            return;
        Pointer keep = it->second; // keep alive until closed
        // Erased before closing, so that a lookup made during close() no longer finds this
        // controller. The iterator is invalid from here on, hence the copy of the pointer above.
        registry().erase(it);
        keep->close();
        return;
    }
}

// Returns a copy with shared pointers, so a caller can release controllers while walking the list
// without disturbing the iteration or losing the objects.
std::vector<CoreDataPackageController::Pointer>
CoreDataPackageController::allInUseCoreDataPackageControllers()
{
    std::vector<Pointer> out;
    for (const auto &[key, controller] : registry())
        out.push_back(controller);
    return out;
}

// Looks at registered controllers, whether their store is open or not. A controller constructed
// directly does not count here, even while it is open.
bool CoreDataPackageController::isAnyPackageControllerInUse()
{
    return !registry().empty();
}

// --- packages on disk ----------------------------------------------------------------------

QVariantMap CoreDataPackageController::metadataForPackageAtURL(const QUrl &url, Error *error)
{
    const QString path = localPath(url);
    const QString metadataPath = QDir(path).filePath(PackageFormat::MetadataFileName);
    // Only a regular file is opened: a named pipe or device in its place would block the read.
    const QFileInfo info(metadataPath);
    QFile file(metadataPath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = packageError(StoreSchema::MetadataMissingError,
                                  QStringLiteral("The database package has no metadata file."), path);
        return {};
    }
    // Reads one byte more than the limit, so a file that grew after its size was taken is still
    // noticed by the check below. A file already too large is not read at all; its empty data
    // fails to parse and ends in the same "damaged" error.
    const QByteArray data = info.size() <= PackageFormat::MaximumMetadataFileSize
                                ? file.read(PackageFormat::MaximumMetadataFileSize + 1)
                                : QByteArray();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (data.size() > PackageFormat::MaximumMetadataFileSize
        || parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = packageError(StoreSchema::MetadataDamagedError,
                                  QStringLiteral("The metadata file of the database package is damaged."),
                                  path);
        return {};
    }
    // Success resets the caller's error, so an Error object reused from an earlier call does not
    // keep its old value.
    if (error)
        *error = Error();
    return doc.object().toVariantMap();
}

bool CoreDataPackageController::isValidCoreDataPackageAtURL(const QUrl &url)
{
    const QString path = localPath(url);
    // The cheap checks come first: a local path, a folder, and the package extension in either
    // case. Only then are the metadata parsed and the database file examined, where a negative
    // schema version means it is not accepted.
    if (path.isEmpty() || !QFileInfo(path).isDir()
        || QFileInfo(path).suffix().compare(PackageFormat::PackageExtension, Qt::CaseInsensitive) != 0)
        return false;
    Error e;
    metadataForPackageAtURL(url, &e);
    return !e && StoreSchema::schemaVersionOfDatabaseFile(
                     QDir(path).filePath(PackageFormat::DatabaseFileName))
                     >= 0;
}

bool CoreDataPackageController::needsVacuumForDatabaseAtPackageURL(const QUrl &url)
{
    const QString db = QDir(localPath(url)).filePath(PackageFormat::DatabaseFileName);
    if (StoreSchema::schemaVersionOfDatabaseFile(db) < 0)
        return false;
    // Both counts start at 0 and stay there if the open or a query fails, so every failure ends in
    // "no vacuum needed". Finalizing a null statement and closing a null handle are harmless
    // no-ops in SQLite.
    sqlite3 *handle = nullptr;
    qint64 pages = 0, free = 0;
    if (sqlite3_open_v2(db.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (auto [sql, out] : {std::pair<const char *, qint64 *>{"PRAGMA page_count", &pages},
                                {"PRAGMA freelist_count", &free}}) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) == SQLITE_OK
                && sqlite3_step(st) == SQLITE_ROW)
                *out = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(handle);
    // Worth it once a fifth of the file is free pages, and not for tiny files.
    return free > 256 && free * 5 > pages;
}

Error CoreDataPackageController::performVacuumOnClosedDatabaseAtPackageURL(const QUrl &url)
{
    // Searches the set of open controllers instead of the registry, so an open controller that was
    // never registered also blocks the vacuum. Both sides are compared as keys, which makes
    // different spellings of the same path match.
    for (const CoreDataPackageController *c : openControllers()) {
        if (keyForURL(c->url()) == keyForURL(url))
            return packageError(StoreSchema::DatabaseInUseError,
                                QStringLiteral("The database is open and cannot be compacted now."));
    }
    const QString db = QDir(localPath(url)).filePath(PackageFormat::DatabaseFileName);
    if (StoreSchema::schemaVersionOfDatabaseFile(db) < 0)
        return packageError(StoreSchema::NotOurDatabaseError,
                            QStringLiteral("The file is not an Arborlore database."), db);
    sqlite3 *handle = nullptr;
    Error e;
    // Without SQLITE_OPEN_CREATE a missing file gives an error instead of a new empty database.
    const int rc = sqlite3_open_v2(db.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        e = StoreSchema::sqliteError(handle, rc, QString());
    else
        e = StoreSchema::execute(handle, "VACUUM");
    // Closed after a failed open too, since SQLite usually hands out a handle even then, and only
    // after its error message has been read.
    sqlite3_close(handle);
    return e;
}

// For a package folder, adds up the files at all levels, hidden ones included. A path that is a
// plain file gives that file's size, and a path that does not exist gives 0 because the iterator
// finds nothing.
qint64 CoreDataPackageController::byteSizeOfPackageAtURL(const QUrl &url)
{
    const QString path = localPath(url);
    if (QFileInfo(path).isFile())
        return QFileInfo(path).size();
    qint64 total = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

QString CoreDataPackageController::temporaryPackagesFolderPath()
{
    // The user name in the path keeps the untitled databases of several users apart when they
    // share one temporary folder.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QStringLiteral("user");
    return QDir(QDir::tempPath()).filePath(QStringLiteral("Arborlore-%1/UntitledDatabases").arg(user));
}

// --- one controller ------------------------------------------------------------------------

CoreDataPackageController::CoreDataPackageController(const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_url(url)
{
    // An empty URL means a new untitled package. Only its path is chosen here, with a UUID so that
    // two untitled packages do not collide; the folder itself is made when the package is first
    // opened.
    if (m_url.isEmpty()) {
        m_isTemporary = true;
        const QString name = QStringLiteral("Untitled-%1.%2")
                                 .arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                      PackageFormat::PackageExtension);
        m_url = QUrl::fromLocalFile(QDir(temporaryPackagesFolderPath()).filePath(name));
    }
}

CoreDataPackageController::~CoreDataPackageController()
{
    teardown();
}

// Can be called explicitly and again by the destructor. The flag is set before close(), so a
// nested call during closing returns at once.
void CoreDataPackageController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    close();
    m_prepareHandlers.clear();
}

QString CoreDataPackageController::databasePath() const
{
    return QDir(packagePath()).filePath(PackageFormat::DatabaseFileName);
}

QString CoreDataPackageController::metadataPath() const
{
    return QDir(packagePath()).filePath(PackageFormat::MetadataFileName);
}

QString CoreDataPackageController::mediaFolderPath() const
{
    return QDir(packagePath()).filePath(PackageFormat::MediaFolderName);
}

namespace {

// Letters and digits only, lower case, at most ten: what may follow the dot of a media file.
QString plainSuffix(const QString &suffix)
{
    // For example "J.P-G" becomes "jpg", and a suffix of nothing but other characters becomes
    // empty. As dots and slashes are dropped, the result cannot add a second extension or a folder
    // to the file name.
    QString out;
    for (const QChar c : suffix) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            out.append(c.toLower());
        if (out.size() == 10)
            break;
    }
    return out;
}

Error mediaFileError(const QString &key, const QString &argument, const QString &path)
{
    return packageError(StoreSchema::FileOperationError,
                        L10n::core(key, QStringLiteral("CorePackageController")).arg(argument),
                        path);
}

} // namespace

// An empty result means that the type says too little to name a file, and addMediaFileToFolder
// then falls back on another suffix. Plain text counts as such a case because content detection
// reports it for many text-based formats.
QString CoreDataPackageController::mediaFileSuffixForMimeTypeName(const QString &mimeTypeName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeTypeName);
    if (!type.isValid() || type.isDefault() || type.name() == QLatin1String("text/plain"))
        return {};
    // Types derived from JPEG or TIFF get one fixed suffix each, whatever suffix the MIME database
    // prefers for them.
    if (type.inherits(QStringLiteral("image/jpeg")))
        return QStringLiteral("jpg");
    if (type.inherits(QStringLiteral("image/tiff")))
        return QStringLiteral("tif");
    return plainSuffix(type.preferredSuffix());
}

// The empty source path makes addMediaFileToFolder take the bytes from data. The result is the
// file name inside the media folder, not a full path, and is empty on failure.
QString CoreDataPackageController::addMediaFileWithData(const QByteArray &data,
                                                        const QString &fallbackSuffix,
                                                        Error *error) const
{
    return addMediaFileToFolder(mediaFolderPath(), QString(), data, fallbackSuffix, QString(), error);
}

QString CoreDataPackageController::addMediaFileFromPath(const QString &sourcePath, Error *error) const
{
    return addMediaFileToFolder(mediaFolderPath(), sourcePath, QByteArray(), QString(), QString(),
                                error);
}

// Takes the content from sourcePath if that is not empty, and from data otherwise. The name is the
// preferred one, numbered if taken, or else a new UUID with a suffix found from the content. It
// needs no open package, just a folder. The source is opened before the folder is made, so an
// unreadable source leaves no new folder behind.
QString CoreDataPackageController::addMediaFileToFolder(const QString &mediaFolder,
                                                        const QString &sourcePath,
                                                        const QByteArray &data,
                                                        const QString &fallbackSuffix,
                                                        const QString &preferredFileName,
                                                        Error *error)
{
    // Each failure passes through here: it fills the error if the caller wants one and returns the
    // empty name that signals failure.
    const auto fail = [error](const Error &e) {
        if (error)
            *error = e;
        return QString();
    };
    const bool fromFile = !sourcePath.isEmpty();
    QFile source(sourcePath);
    if (fromFile) {
        const QFileInfo info(sourcePath);
        if (!info.isFile() || !source.open(QIODevice::ReadOnly))
            return fail(mediaFileError(QStringLiteral("_PackageController_MediaSourceNotReadable"),
                                       info.fileName(), sourcePath));
    }
    if (mediaFolder.isEmpty() || !QDir().mkpath(mediaFolder) || !QFileInfo(mediaFolder).isDir())
        return fail(mediaFileError(QStringLiteral("_PackageController_MediaFolderNotWritable"),
                                   QDir::toNativeSeparators(mediaFolder), mediaFolder));

    const QDir folder(mediaFolder);
    QString name;
    if (!preferredFileName.isEmpty()) {
        // Only a plain name of this folder: nothing that could lead elsewhere.
        const QString plain = QFileInfo(preferredFileName).fileName();
        // "sub/a.jpg" is refused because its last part, "a.jpg", differs from the whole. Names
        // with a leading dot are refused as well; removeMediaFilesNotReferencedByAnyMedia skips
        // such files, so they would never be cleaned up.
        if (plain != preferredFileName || plain == QLatin1String("..") || plain.startsWith(u'.'))
            return fail(mediaFileError(QStringLiteral("_PackageController_MediaFileNotWritten"),
                                       preferredFileName, mediaFolder));
        const QFileInfo wanted(plain);
        name = plain;
        // Counting starts at 2: if "photo.jpg" is taken, "photo 2.jpg" is tried, then "photo
        // 3.jpg". The number goes before the last suffix only, so "scan.tar.gz" becomes "scan.tar
        // 2.gz".
        for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
            name = wanted.completeBaseName() + QStringLiteral(" %1").arg(n)
                   + (wanted.suffix().isEmpty() ? QString() : u'.' + wanted.suffix());
    } else {
        const QMimeDatabase mimes;
        // Judged by content instead of by name, so a PNG picture called "scan.jpg" is stored with
        // the suffix png. The suffix of the source, or the caller's fallback, is used only when
        // the content gives none.
        const QMimeType type = fromFile ? mimes.mimeTypeForFile(sourcePath, QMimeDatabase::MatchContent)
                                        : mimes.mimeTypeForData(data);
        QString suffix = mediaFileSuffixForMimeTypeName(type.name());
        if (suffix.isEmpty())
            suffix = plainSuffix(fromFile ? QFileInfo(sourcePath).suffix() : fallbackSuffix);
        do {
            name = QUuid::createUuid().toString(QUuid::WithoutBraces)
                   + (suffix.isEmpty() ? QString() : u'.' + suffix);
        } while (QFileInfo::exists(folder.filePath(name)));
    }

    const QString target = folder.filePath(name);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a copy that breaks
    // off leaves no half-written file under the target name.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(mediaFileError(QStringLiteral("_PackageController_MediaFileNotWritten"),
                                   file.errorString(), target));
    qint64 written = 0;
    if (fromFile) {
        QByteArray chunk;
        // Copies in blocks of 1 MiB (1 << 20 bytes), so a large video does not have to fit into
        // memory. A failed read or a short write just leaves the loop; the check after it decides
        // between success and failure.
        while (!source.atEnd()) {
            chunk = source.read(1 << 20);
            if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
                break;
            if (file.write(chunk) != chunk.size())
                break;
            written += chunk.size();
        }
        // Comparing the total with the source size catches a short write as well as a source that
        // changed its length during the copy. The read error is reported first, and the write
        // error only when reading went well.
        if (written != source.size() || source.error() != QFileDevice::NoError) {
            file.cancelWriting();
            const QString reason = source.error() != QFileDevice::NoError ? source.errorString()
                                                                          : file.errorString();
            return fail(mediaFileError(QStringLiteral("_PackageController_MediaFileNotWritten"),
                                       reason, target));
        }
    } else {
        written = file.write(data);
        if (written != data.size()) {
            file.cancelWriting();
            return fail(mediaFileError(QStringLiteral("_PackageController_MediaFileNotWritten"),
                                       file.errorString(), target));
        }
    }
    if (!file.commit())
        return fail(mediaFileError(QStringLiteral("_PackageController_MediaFileNotWritten"),
                                   file.errorString(), target));
    // What is on the disk now is what was meant to be written.
    if (QFileInfo(target).size() != written) {
        // The caller gets no name on failure, so the file has to go: no medium could refer to it.
        QFile::remove(target);
        return fail(mediaFileError(QStringLiteral("_PackageController_MediaFileNotWritten"),
                                   QDir::toNativeSeparators(target), target));
    }
    if (error)
        *error = Error();
    return name;
}

// Reads the metadata, not the store. openSkippingMaintenanceFunctions brings the two into line, so
// once a package is open this is the identifier of the store.
QString CoreDataPackageController::databaseIdentifier() const
{
    return m_metadata.value(PackageFormat::MetadataDatabaseIdentifier).toString();
}

// Makes the media folder first, which creates the package folder along with it, then the database,
// then the metadata. The same new identifier goes into the database and the metadata. On failure
// the parts already made stay on disk, and the caller removes them.
Error CoreDataPackageController::createPackageAt(const QString &path, SqliteStore &store)
{
    if (!QDir().mkpath(QDir(path).filePath(PackageFormat::MediaFolderName)))
        return packageError(StoreSchema::FileOperationError,
                            QStringLiteral("The database package could not be created."), path);
    const QString identifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (Error e = store.create(identifier))
        return e;
    m_metadata.clear();
    m_metadata.insert(PackageFormat::MetadataSchemaVersion, StoreSchema::currentVersion());
    m_metadata.insert(PackageFormat::MetadataDatabaseIdentifier, identifier);
    m_metadata.insert(PackageFormat::MetadataCreationDate,
                      QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    m_metadata.insert(PackageFormat::MetadataNumberOfPersons, 0);
    m_metadata.insert(PackageFormat::MetadataNumberOfFamilies, 0);
    m_metadata.insert(PackageFormat::MetadataIsFavorite, false);
    // The tree name starts as the folder name without its last suffix, until
    // updateMetadataFromContext finds a name in the database itself.
    m_metadata.insert(PackageFormat::MetadataTreeName, QFileInfo(path).completeBaseName());
    return writeMetadata(false);
}

// Opens the package, creating it if nothing exists at its path. Store and context are built in
// local variables and become members only after loading has worked, so an error before that point
// leaves the controller closed. Calling it on an open controller does nothing and succeeds.
Error CoreDataPackageController::openSkippingMaintanenceFunctions(bool skipMaintenance)
{
    if (isCurrentlyOpen())
        return {};
    const QString path = packagePath();
    auto store = std::make_unique<SqliteStore>(databasePath());
    bool created = false;
    if (!QFileInfo::exists(path)) {
        // The new store stays open from its making on.
        if (Error e = createPackageAt(path, *store)) {
            // The store is closed before its file is deleted. Removing the whole folder cannot hit
            // earlier data, because this branch runs only if nothing existed at the path.
            store->close();
            QDir(path).removeRecursively();
            return e;
        }
        created = true;
    } else if (!QFileInfo(path).isDir()) {
        return packageError(StoreSchema::PackageMissingError,
                            QStringLiteral("The database package is not a folder."), path);
    }
    if (!QFileInfo::exists(databasePath()))
        return packageError(StoreSchema::PackageMissingError,
                            QStringLiteral("The database package has no database file."), path);
    Error metadataError;
    // Read from disk for a new package too, so both ways of opening continue with what is really
    // in the file.
    QVariantMap metadata = metadataForPackageAtURL(m_url, &metadataError);
    if (metadataError)
        return metadataError;

    const QFileInfo folder(path);
    const QFileInfo file(databasePath());
    // The folder must be writable as well as the file, because SQLite creates its journal next to
    // the database. If either is not, the package opens read-only instead of failing.
    const bool writable = folder.isWritable() && file.isWritable();
    const bool readOnly = m_requestedReadOnly || !writable;
    // A store that was just created is already open for writing and is used as it is. It is opened
    // again only when read-only mode was asked for or the place cannot be written.
    if (!store->isOpen() || readOnly)
        if (Error e = store->open(readOnly))
            return e;
    auto context = std::make_unique<ManagedObjectContext>();
    if (Error e = created ? store->loadNewStoreInto(context.get()) : store->loadInto(context.get()))
        return e;
    m_metadata = metadata;
    // If the two identifiers differ, the one in the database wins. The correction is made in
    // memory and reaches the file with the next metadata write.
    if (databaseIdentifier() != store->databaseIdentifier())
        m_metadata.insert(PackageFormat::MetadataDatabaseIdentifier, store->databaseIdentifier());
    // The mode is read back from the store, not taken from the request, so controller, context and
    // store agree.
    m_readOnly = store->isReadOnly();
    context->setReadOnly(m_readOnly);
    context->setStore(store.get());
    context->setCoreDataPackageController(this);
    // The context already holds a bare pointer to the store. Moving the unique_ptr does not move
    // the store itself, so that pointer stays valid.
    m_store = std::move(store);
    m_context = std::move(context);
    openControllers().insert(this);
    m_changesController = std::make_unique<DatabaseChangesController>(m_context.get());
    // Thumbnails of this database's media are kept on disk under its identifier.
    ThumbnailCache::registerMediaFolder(mediaFolderPath(), databaseIdentifier());

    if (!skipMaintenance && !m_readOnly) {
        // Undo registration is off so that the user cannot undo these additions. The pending
        // changes are processed before it is switched on again, otherwise they could still be
        // recorded as an undo step.
        m_context->setUndoRegistrationEnabled(false);
        m_context->assignMissingUniqueIDs();
        m_context->addStandardObjectsIfMissing();
        m_context->processPendingChanges();
        m_context->setUndoRegistrationEnabled(true);
        if (created) {
            // What a new package starts with is no data of the user's: saved without waiting
            // for the disk, and the save of the first data of the user's still counts as the
            // first save.
            m_store->setHoldsNoUserData(true);
            // An error from this save is returned with the store and context already in place,
            // unlike the earlier errors of this method.
            if (Error e = save())
                return e;
            // Set a second time after the save, because the flag must still be true when save()
            // asks for it with the user's first data.
            m_store->setHoldsNoUserData(true);
        }
    }
    return {};
}

int CoreDataPackageController::removeMediaFilesNotReferencedByAnyMedia()
{
    // Deleting a medium leaves its file, so that undo can bring the medium back; once the
    // database closes (no undo any more) a file that no stored medium names is left over.
    if (!m_context || m_readOnly || m_context->hasChanges() || isImportInProgress())
        return 0;
    const QDir folder(mediaFolderPath());
    if (mediaFolderPath().isEmpty() || !folder.exists())
        return 0;
    // With "a.jpg" and "b.jpg" in the folder and one medium naming "a.jpg", "b.jpg" is removed and
    // 1 is returned. Subfolders, links and names with a leading dot are left alone, and a file
    // that cannot be deleted is just not counted.
    QSet<QString> referenced;
    for (BaseObject *media : m_context->allObjectsOfEntity(QStringLiteral("BaseMedia")))
        if (!media->isDeleted())
            referenced.insert(media->value(QStringLiteral("fileName")).toString());
    int removed = 0;
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        if (file.isSymLink() || file.fileName().startsWith(QLatin1Char('.')) || referenced.contains(file.fileName()))
            continue;
        if (QFile::remove(file.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

// Does not save: changes still in the context are dropped, so callers save first. It may be called
// on a closed controller, as each object is checked before it is taken down.
void CoreDataPackageController::close()
{
    m_transientUserData.clear();
    // Has to come while the context is still there, since the media in it decide which files stay.
    removeMediaFilesNotReferencedByAnyMedia();
    ConfigurationController::sharedConfigurationController().packageWillClose(this);
    openControllers().remove(this);
    ThumbnailCache::registerMediaFolder(mediaFolderPath(), QString());
    // The FamilySearch sign-in ends with the database (its scans read the context).
    if (m_familySearchDocumentManager)
        CoreNetworkServices::instance()->forgetFamilySearchSession(m_familySearchDocumentManager);
    // The scanner reads the context's pictures: it goes first.
    if (m_visionMediaScanner) {
        m_visionMediaScanner->teardown();
        m_visionMediaScanner.reset();
    }
    if (m_changesController) {
        m_changesController->teardown();
        m_changesController.reset();
    }
    // The context points to the store without owning it, so the store is released last.
    if (m_context) {
        m_context->teardown();
        m_context.reset();
    }
    m_store.reset();
}

// Commits the context, then writes the metadata. An error does not always mean that the data was
// not saved: MetadataNotUpdatedError stands for a successful commit with an outdated summary, and
// callers should tell it apart by its code.
Error CoreDataPackageController::save()
{
    if (!isCurrentlyOpen())
        return packageError(StoreSchema::NotOpenError, QStringLiteral("The database is not open."));
    if (m_readOnly)
        return packageError(StoreSchema::ReadOnlyError,
                            QStringLiteral("The database is open in read-only mode."));
    NotificationCenter::defaultCenter().postNotification(CoreDataPackageControllerWillSave, this);
    // The save that ends a new package's first fill does not wait for the disk, nor does its
    // metadata.
    const bool firstFill = m_store->holdsNoUserData();
    if (Error e = m_context->save())
        return e;
    // The data is committed at this point; a metadata file that cannot be written is reported
    // as such and written again by the next save.
    m_metadata.insert(PackageFormat::MetadataLastSaveDate,
                      QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    Error metadataError = writeMetadata(!firstFill);
    if (metadataError)
        metadataError = packageError(
            StoreSchema::MetadataNotUpdatedError,
            QStringLiteral("The database was saved, but its summary (the counts shown in the list "
                           "of databases) could not be updated."),
            metadataPath());
    // Posted even when the metadata could not be written, since the data is stored by then. If the
    // context fails to save, observers get the "will save" notification without this one.
    NotificationCenter::defaultCenter().postNotification(CoreDataPackageControllerDidSave, this);
    return metadataError;
}

int CoreDataPackageController::registerPrepareForSaveHandler(PrepareForSaveHandler handler)
{
    // Tokens count upwards and are not handed out twice by a controller, so an old token cannot
    // remove a handler registered later.
    const int token = m_nextHandlerToken++;
    m_prepareHandlers.emplace(token, std::move(handler));
    return token;
}

void CoreDataPackageController::unregisterPrepareForSaveHandler(int token)
{
    m_prepareHandlers.erase(token);
}

// Runs the handlers one after another, each starting when the one before calls back without an
// error. With two handlers that succeed, the completion handler is called once, after the second;
// the first error ends the chain and is passed on instead. With no handlers it is called at once.
// It does not save by itself.
void CoreDataPackageController::beginPrepareForSaveSessionWithCompletionHandler(
    const std::function<void(const Error &)> &completionHandler)
{
    // Works on a copy, so handlers that register or unregister others while the session runs do
    // not change its course.
    auto handlers = std::make_shared<std::vector<PrepareForSaveHandler>>();
    for (const auto &[token, h] : m_prepareHandlers)
        handlers->push_back(h);
    auto step = std::make_shared<std::function<void(size_t)>>();
    // The function needs itself for the next step. Capturing a shared pointer to itself would form
    // a cycle that is never freed, so it captures a weak one.
    std::weak_ptr<std::function<void(size_t)>> weakStep = step;
    *step = [handlers, completionHandler, weakStep](size_t i) {
        if (i >= handlers->size()) {
            if (completionHandler)
                completionHandler(Error());
            return;
        }
        // The strong pointer goes into the callback given to the handler. It keeps the chain alive
        // after this method has returned, in case the handler calls back later.
        auto next = weakStep.lock();
        (*handlers)[i]([handlers, completionHandler, next, i](const Error &error) {
            if (error) {
                if (completionHandler)
                    completionHandler(error);
            } else if (next) {
                (*next)(i + 1);
            }
        });
    };
    (*step)(0);
}

// Copies what is in the store, not the unsaved changes of the context; moveToURLAndSave therefore
// saves before calling it. The controller itself stays with its old package. Without resources,
// the copy still gets an empty media folder.
Error CoreDataPackageController::copyToURL(const QUrl &url, bool includingResources) const
{
    if (!isCurrentlyOpen())
        return packageError(StoreSchema::NotOpenError, QStringLiteral("The database is not open."));
    const QString target = localPath(url);
    if (target.isEmpty())
        return packageError(StoreSchema::FileOperationError, QStringLiteral("The place is not a folder."));
    if (QFileInfo::exists(target))
        return packageError(StoreSchema::PackageExistsError,
                            QStringLiteral("A file or folder already exists at this place."), target);
    // Build next to the target and rename at the end, so that a failure leaves nothing behind.
    const QString staging = target + QStringLiteral(".partial-")
                            + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Every failure from here on removes the staging folder, so nothing is left beside the target.
    auto fail = [&](const Error &e) {
        QDir(staging).removeRecursively();
        return e;
    };
    if (!QDir().mkpath(QDir(staging).filePath(PackageFormat::MediaFolderName)))
        return fail(packageError(StoreSchema::FileOperationError,
                                 QStringLiteral("The copy of the database could not be created."), target));
    // Lets the store write the copy, as it has the database open; a plain file copy could miss
    // changes that SQLite keeps outside the main file.
    if (Error e = m_store->backupToFile(QDir(staging).filePath(PackageFormat::DatabaseFileName)))
        return fail(e);
    if (includingResources
        && !copyFolder(mediaFolderPath(), QDir(staging).filePath(PackageFormat::MediaFolderName)))
        return fail(packageError(StoreSchema::FileOperationError,
                                 QStringLiteral("The media files could not be copied."), target));
    QSaveFile meta(QDir(staging).filePath(PackageFormat::MetadataFileName));
    if (!meta.open(QIODevice::WriteOnly)
        || meta.write(QJsonDocument(QJsonObject::fromVariantMap(m_metadata)).toJson()) < 0
        || !meta.commit())
        return fail(packageError(StoreSchema::FileOperationError,
                                 QStringLiteral("The metadata could not be written."), target));
    // Reads the schema version back from the finished file, so a copy that cannot be read as a
    // current database is not put in place.
    if (StoreSchema::schemaVersionOfDatabaseFile(QDir(staging).filePath(PackageFormat::DatabaseFileName))
        != StoreSchema::currentVersion())
        return fail(packageError(StoreSchema::WriteFailedError,
                                 QStringLiteral("The copy of the database could not be verified."), target));
    // The staging folder lies in the same parent folder as the target, so this is a plain rename
    // and the package appears under its final name complete.
    if (!QDir().rename(staging, target))
        return fail(packageError(StoreSchema::FileOperationError,
                                 QStringLiteral("The copy of the database could not be put in place."),
                                 target));
    return {};
}

// Saves, makes a full copy, switches to it, and deletes the old package last, so until the switch
// any error leaves the controller on the old one. Even an error that concerns only the metadata
// stops the move. If the new place is the current one or not a local path, it just saves.
Error CoreDataPackageController::moveToURLAndSave(const QUrl &newURL, bool andDeleteOldPackage)
{
    const QString oldPath = packagePath();
    const QString newPath = localPath(newURL);
    if (newPath.isEmpty() || newPath == oldPath)
        return save();
    if (Error e = save())
        return e;
    if (Error e = copyToURL(newURL, true))
        return e;
    // The new package is complete; switch over to it.
    auto store = std::make_unique<SqliteStore>(QDir(newPath).filePath(PackageFormat::DatabaseFileName));
    // The old store is still in use here, so dropping the new copy loses nothing.
    if (Error e = store->open(m_requestedReadOnly)) {
        QDir(newPath).removeRecursively();
        return e;
    }
    m_store = std::move(store);
    m_context->setStore(m_store.get());
    // Taken before m_url changes, because the registry entry can be found only under the old key.
    const QString oldKey = keyForURL(m_url);
    const bool wasTemporary = m_isTemporary;
    m_url = QUrl::fromLocalFile(newPath);
    m_isTemporary = false;
    auto &reg = registry();
    // Skipped for a controller that is not registered, or when another one holds the key. The
    // local shared pointer keeps this object alive between erasing the old entry and adding the
    // new one.
    if (auto it = reg.find(oldKey); it != reg.end() && it->second.get() == this) {
        Pointer self = it->second;
        reg.erase(it);
        reg[keyForURL(m_url)] = self;
    }
    // An untitled package is removed whatever the caller asked for, since its content now lives at
    // the chosen place. The old store has been released by then.
    if (andDeleteOldPackage || wasTemporary)
        QDir(oldPath).removeRecursively();
    ConfigurationController::sharedConfigurationController().packageDidMove(this, packagePath());
    NotificationCenter::defaultCenter().postNotification(CoreDataPackageControllerURLDidChange, this);
    return {};
}

// Follows a package that is already at the new place; it copies, saves and deletes nothing. If the
// controller is closed, only the URL changes and the new place is not examined.
Error CoreDataPackageController::changeURLTo(const QUrl &newURL)
{
    const QString newPath = localPath(newURL);
    if (newPath.isEmpty())
        return packageError(StoreSchema::FileOperationError, QStringLiteral("The place is not a folder."));
    if (newPath == packagePath())
        return {};
    if (isCurrentlyOpen()) {
        auto store = std::make_unique<SqliteStore>(QDir(newPath).filePath(PackageFormat::DatabaseFileName));
        if (Error e = store->open(m_readOnly))
            return e;
        // The identifiers must match before the switch. Otherwise the objects in the context would
        // later be saved into a different database.
        if (store->databaseIdentifier() != m_store->databaseIdentifier())
            return packageError(StoreSchema::FileOperationError,
                                QStringLiteral("The package at the new place is another database."));
        m_store = std::move(store);
        m_context->setStore(m_store.get());
    }
    const QString oldKey = keyForURL(m_url);
    m_url = QUrl::fromLocalFile(newPath);
    m_isTemporary = false;
    auto &reg = registry();
    if (auto it = reg.find(oldKey); it != reg.end() && it->second.get() == this) {
        Pointer self = it->second;
        reg.erase(it);
        reg[keyForURL(m_url)] = self;
    }
    ConfigurationController::sharedConfigurationController().packageDidMove(this, packagePath());
    NotificationCenter::defaultCenter().postNotification(CoreDataPackageControllerURLDidChange, this);
    return {};
}

// Closes first, so the database file is no longer open when the folder is removed. A package that
// is already gone counts as success.
Error CoreDataPackageController::deletePackage()
{
    close();
    if (!QFileInfo::exists(packagePath()))
        return {};
    if (!QDir(packagePath()).removeRecursively())
        return packageError(StoreSchema::FileOperationError,
                            QStringLiteral("The database package could not be deleted."), packagePath());
    return {};
}

Error CoreDataPackageController::setIsInReadOnlyMode(bool readOnly)
{
    // The wish is remembered even if the mode does not change now, because later opens use it. A
    // package that is read-only for lack of write permission can thus differ from what was
    // requested.
    m_requestedReadOnly = readOnly;
    if (readOnly == m_readOnly)
        return {};
    if (isCurrentlyOpen()) {
        if (!readOnly && m_context->hasChanges())
            m_context->processPendingChanges();
        // The mode is changed by opening the same file again with a second store. If that fails,
        // the old store and the old mode stay in use.
        auto store = std::make_unique<SqliteStore>(databasePath());
        if (Error e = store->open(readOnly))
            return e;
        m_store = std::move(store);
        m_context->setStore(m_store.get());
        m_context->setReadOnly(m_store->isReadOnly());
        m_readOnly = m_store->isReadOnly();
    } else {
        m_readOnly = readOnly;
    }
    NotificationCenter::defaultCenter().postNotification(
        CoreDataPackageControllerDidChangeReadOnlyState, this);
    return {};
}

// An invalid QVariant removes the key. The change is made in memory only and reaches the package
// with the next metadata write.
void CoreDataPackageController::setMetadataValue(const QVariant &value, const QString &key)
{
    if (value.isValid())
        m_metadata.insert(key, value);
    else
        m_metadata.remove(key);
}

// Without a context it changes nothing, so the counts read from the file survive while the package
// is closed. An empty tree name in the database does not overwrite the one already in the
// metadata.
void CoreDataPackageController::updateMetadataFromContext()
{
    if (!m_context)
        return;
    m_metadata.insert(PackageFormat::MetadataSchemaVersion, StoreSchema::currentVersion());
    m_metadata.insert(PackageFormat::MetadataNumberOfPersons, m_context->personCountInContext());
    m_metadata.insert(PackageFormat::MetadataNumberOfFamilies, m_context->familyCountInContext());
    m_metadata.insert(PackageFormat::MetadataApplicationVersion, CoreInfo::version());
    if (BaseObject *info = m_context->anyObjectOfEntity(QStringLiteral("FamilyTreeInformation"))) {
        const QString name = info->value(QStringLiteral("treeName")).toString();
        if (!name.isEmpty())
            m_metadata.insert(PackageFormat::MetadataTreeName, name);
    }
}

// The start of an import is written to disk at once, so that the mark is still there if the
// program ends before the import does. The end only removes it in memory, and the next metadata
// write, normally that of save(), takes it off the disk. Until then the package still counts as
// partly imported.
Error CoreDataPackageController::setImportInProgress(bool inProgress)
{
    if (inProgress == isImportInProgress())
        return {};
    setMetadataValue(inProgress ? QVariant(true) : QVariant(), PackageFormat::MetadataImportInProgress);
    return inProgress ? writeMetadataToPackage() : Error();
}

bool CoreDataPackageController::isImportInProgress() const
{
    return m_metadata.value(PackageFormat::MetadataImportInProgress).toBool();
}

// Reads the file directly, so it works without a controller. Missing or damaged metadata gives
// false, the same as no import.
bool CoreDataPackageController::isImportInProgressForPackageAtURL(const QUrl &url)
{
    return metadataForPackageAtURL(url).value(PackageFormat::MetadataImportInProgress).toBool();
}

Error CoreDataPackageController::writeMetadataToPackage()
{
    return writeMetadata(true);
}

// Refreshes the metadata from the context if there is one, then writes the JSON. Without waiting
// for the disk it tries the quick way first, and any failure there falls through to QSaveFile, so
// only a failure of the second way is reported.
Error CoreDataPackageController::writeMetadata(bool waitForDisk)
{
    if (m_context)
        updateMetadataFromContext();
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(m_metadata)).toJson();
    if (!waitForDisk) {
        // Written beside it and put in its place by one rename: the file is whole or not there.
        const QString written = metadataPath() + QStringLiteral(".new");
        QFile file(written);
        // The flush pushes Qt's buffer out to the system, so that a full disk shows up here and
        // not after the rename has replaced the good file.
        const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                        && file.write(json) == json.size() && file.flush();
        file.close();
        // On POSIX systems rename replaces an existing file in one step. Where it refuses to, the
        // slower way below does the work.
        if (ok && std::rename(QFile::encodeName(written).constData(),
                              QFile::encodeName(metadataPath()).constData())
                      == 0)
            return {};
        QFile::remove(written); // written the usual way instead
    }
    QSaveFile file(metadataPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(json) < 0 || !file.commit())
        return packageError(StoreSchema::FileOperationError,
                            QStringLiteral("The metadata of the database could not be written."),
                            metadataPath());
    return {};
}

// Made on first use and owned by the controller. close() destroys it, so a pointer kept from
// before is no longer valid, and a later call makes a new one.
VisionMediaScanner *CoreDataPackageController::visionMediaScanner()
{
    if (!m_visionMediaScanner)
        m_visionMediaScanner = std::make_unique<VisionMediaScanner>(this);
    return m_visionMediaScanner.get();
}

// Asks the network library again on each call until it gets a manager, so a call made before that
// library is available does not settle the matter. Callers must expect null.
FamilySearchDocumentManager *CoreDataPackageController::familySearchDocumentManager()
{
    // Made by the network library; without it the database has no FamilySearch connection.
    if (!m_familySearchDocumentManager)
        if (CoreNetworkServices *network = CoreNetworkServices::instance())
            m_familySearchDocumentManager = network->newFamilySearchDocumentManager(this);
    return m_familySearchDocumentManager;
}

QImage CoreDataPackageController::generateDocIconForPackageControllerForDatabaseInfo(
    const DatabasesManagerDatabaseInfo &info)
{
    constexpr int Size = 256;
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the icon is drawn over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QRect(0, 0, Size, Size), TQDrawing_ImagesHelper::imageNamed(QStringLiteral("DocIcon"), QSize(Size, Size)));
    QFont font;
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(60, 60, 60));
    // In whole numbers the band starts at x 51 and y 153 and is 153 wide and 64 high, which puts
    // the name in the lower part of the icon.
    const QRect band(Size / 5, Size * 3 / 5, Size * 3 / 5, Size / 4);
    // Shortened in the middle to the width of one line, so the beginning and the end of a long
    // tree name both stay readable.
    const QString name = QFontMetrics(font).elidedText(info.treeName(), Qt::ElideMiddle, band.width());
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name);
    painter.end();
    return image;
}
