#pragma once

#include "DatabasesManagerDatabaseInfo.h"
#include "platform/Error.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class FileVersionProvider;
class QFileSystemWatcher;
class QTimer;

// Posted on NotificationCenter::defaultCenter() (sender: the shared manager) when databases
// appear in, vanish from or change in the databases folder. Bursts of changes are coalesced.
inline const QString AvailableDatabasesChangedNotification =
    QStringLiteral("DatabasesManagerAvailableDatabasesChangedNotification");

// Where databases live and what is there: the databases folder (the default one below the user's
// data folder, or a custom one the user chose), the backups folder and the program's temporary
// folder; the list of databases with their metadata; renaming, deleting and bringing databases
// into the folder. Names typed by the user become file names only through cleanedDatabaseName(),
// and every path it hands out or acts on lies inside the databases folder. Main thread only,
// except the static path helpers.
class DatabasesManager : public QObject
{
    Q_OBJECT
public:
    static inline const QString ErrorDomain = QStringLiteral("DatabasesManager");
    enum ErrorCode {
        InvalidName = 1,     // the name is empty after cleaning
        NameInUse = 2,       // a database of that name exists already
        OutsideFolder = 3,   // the item does not lie inside the databases folder
        NotADatabase = 4,    // the item is neither a package nor an older database file
        DatabaseIsOpen = 5,  // the database is open (or being migrated) right now
        OperationFailed = 6, // the file system refused; underlying error attached
    };

    // Longest cleaned name, in characters (the file name adds the extension and " <n>").
    static constexpr int MaximumNameLength = 120;
    // Longest cleaned name in UTF-8 bytes: file systems allow 255 bytes a name, and the
    // extension, a " <n>" and the suffixes of copies and backups need the rest.
    static constexpr int MaximumNameBytes = 200;

    static DatabasesManager &sharedDatabasesManager();

    // Creates the folders and starts watching the databases folder. Called once at start-up;
    // calling it again does no harm.
    static void startup();

    // <data folder>: the program's folder below the XDG data location.
    static QString dataFolderPath();
    static QString defaultDatabasesFolderPath(); // <data folder>/Databases
    static QString backupsFolderPath();          // <data folder>/Backups
    // The temporary folder of this running instance (created on demand, owner-only), in a
    // folder of the user below the system's temporary folder. A lock held while the process
    // runs marks it as in use.
    static QString pathToArborloreTempFolder();
    // Empties this instance's temporary folder and removes the folders of instances that have
    // ended; those of other running instances are left alone. False when something could not
    // be removed.
    static bool cleanupArborloreTempFolder();
    // Writes the data to a new owner-only file "Temp-<UUID>.<suffix>" in the temporary folder
    // (the suffix cut to letters and digits). Answers its path, or empty when the file could
    // not be written completely (nothing is left behind then).
    static QString createTemporaryFileForData(const QByteArray &data, const QString &suffix);

    static bool isRunningInSandbox() { return false; }

    // The databases folder in use: the custom one when set, else the default one.
    QString localDatabasesPath() const;
    QUrl localDatabasesURL() const { return QUrl::fromLocalFile(localDatabasesPath()); }
    QString customDatabasesPath() const { return m_customPath; }
    // An empty path returns to the default folder. The caller keeps the choice in the user
    // defaults and restores it at start-up. The folder is created when missing.
    Error setCustomDatabasesPath(const QString &path);

    // The user's name made safe as a file name: path separators, ':', '.', '~' and the characters
    // that file systems refuse become spaces, control characters are dropped, white space is
    // trimmed at both ends, and the result is cut to MaximumNameLength characters and
    // MaximumNameBytes UTF-8 bytes, between two characters. Empty when
    // nothing usable remains ("...").
    static QString cleanedDatabaseName(const QString &name);
    // A cleaned name with " <number>" after it, the name cut back so that the whole stays a
    // cleaned name (within both limits) and so differs for every number.
    static QString numberedDatabaseName(const QString &cleanedName, int number);

    // True when a database of the cleaned name exists in the databases folder (compared without
    // regard to case, as some file systems do).
    bool isDatabaseNameAlreadyInUse(const QString &name) const;
    // The URL of a new package for the cleaned name in the databases folder; a name in use gets
    // " 2", " 3", ... appended. An empty URL when the name is empty after cleaning.
    QUrl urlForLocalDatabaseName(const QString &name) const;

    // True when the URL lies inside the databases folder.
    bool isURLInDatabasesFolder(const QUrl &url) const;
    static bool isDatabaseURLFromLegacyVersion(const QUrl &url);

    QList<DatabasesManagerDatabaseInfo> allDatabaseInfos() const;
    // The info of the database at the URL (which may lie anywhere); isValid() false when there
    // is no database.
    DatabasesManagerDatabaseInfo databaseInfoForDatabaseURL(const QUrl &url) const;

    // Renames a database of the databases folder, keeping its extension. Never overwrites.
    Error renameDatabaseAtURL(const QUrl &url, const QString &newName, QUrl *newURL = nullptr);
    // The form the welcome window uses: completion(error, success) runs before this returns.
    void renameDatabaseAtURL(const QUrl &url, const QString &newName,
                             const std::function<void(const Error &, bool success)> &completion);
    // Deletes a database of the databases folder.
    Error deleteDatabaseAtURL(const QUrl &url);

    // Copies (older files) or moves (current packages) a database from elsewhere into the
    // databases folder under a free name. The new URL, or an empty one (and the error).
    QUrl copyDatabaseAtURLtoContainer(const QUrl &url, Error *error = nullptr);
    QUrl moveDatabaseAtURLtoContainer(const QUrl &url, Error *error = nullptr);

    // iCloud Drive does not exist here: nothing is available, nothing is in iCloud.
    bool iCloudAvailable() const { return false; }
    QUrl urlToDatabasesFolderInUbiquityContainer() const { return {}; }
    // A database lies in the synchronised folder when the file-version provider keeps versions
    // of it; the program's provider keeps none.
    bool isDatabaseAtURLInICloud(const QUrl &url) const;
    // The versions of files in the synchronised folder. The program's provider
    // (UnavailableFileVersionProvider) keeps none; tests set a fake. The manager owns it;
    // null restores the program's.
    FileVersionProvider &fileVersionProvider() const;
    void setFileVersionProvider(std::unique_ptr<FileVersionProvider> provider);
    void checkIfICloudAccountChanged() {}
    // Moving into or out of the synchronised folder: not possible without one (the error says so).
    Error moveDatabaseAtURLToiCloud(const QUrl &url, QUrl *newURL = nullptr);
    Error moveDatabaseAtURLFromiCloud(const QUrl &url, QUrl *newURL = nullptr);
    // Asks the synchronised folder for a database's files: not possible without one.
    Error beginDownloadOfDatabaseFromICloudAtURL(const QUrl &url);

    // Seam to the package registry: answers whether the database at the path is open now.
    // Rename and delete refuse open databases. Unset: nothing counts as open.
    void setIsDatabaseOpenHandler(std::function<bool(const QString &packagePath)> handler);

    // Asks for AvailableDatabasesChangedNotification (coalesced).
    void noteAvailableDatabasesChanged();

    void teardown();
    ~DatabasesManager() override;

private:
    DatabasesManager();
    void startWatching();
    void updateWatchedPaths();
    void postChangedNotification();
    QStringList databasePathsInFolder() const;
    bool isOpenOrMigrating(const QString &path) const;
    QUrl bringIntoContainer(const QUrl &url, bool move, Error *error);
    // Marks the synchronised packages with what the service says and adds the databases it
    // keeps without a copy here.
    void addCloudKitDatabaseInfos(QList<DatabasesManagerDatabaseInfo> &infos) const;

    QString m_customPath;
    std::function<bool(const QString &)> m_isOpenHandler;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_coalesceTimer = nullptr;
    std::unique_ptr<FileVersionProvider> m_fileVersionProvider;
};
