#pragma once

#include "platform/Error.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class DatabaseChangesController;
class DatabasesManagerDatabaseInfo;
class FamilySearchDocumentManager;
class QImage;
class VisionMediaScanner;
class ManagedObjectContext;
class SqliteStore;

// Posted on the default NotificationCenter with the controller as sender. Changes that
// observers of WillSave make are part of that save.
inline const QString CoreDataPackageControllerWillSave = QStringLiteral("CoreDataPackageControllerWillSave");
inline const QString CoreDataPackageControllerDidSave = QStringLiteral("CoreDataPackageControllerDidSave");
inline const QString CoreDataPackageControllerURLDidChange =
    QStringLiteral("CoreDataPackageControllerURLDidChange");
inline const QString CoreDataPackageControllerDidChangeReadOnlyState =
    QStringLiteral("CoreDataPackageControllerDidChangeReadOnlyState");

// One database package "<Name>.alrpkg": its store, its managed object context, its metadata
// file and its media folder. Controllers are shared through a registry keyed by URL with
// usage counts. A controller made for an empty URL owns an untitled temporary package.
class CoreDataPackageController : public QObject
{
    Q_OBJECT
public:
    using Pointer = std::shared_ptr<CoreDataPackageController>;

    // Registry. getOrCreate… raises the usage count of the controller it answers (a new one
    // starts at 1); removePackageController lowers it and, at zero, closes the controller
    // and drops it from the registry. An empty URL always makes a new untitled controller.
    static Pointer getOrCreatePackageControllerForURL(const QUrl &url);
    static Pointer getPackageControllerForURL(const QUrl &url);
    static void increaseUsageCountForPackageController(CoreDataPackageController *controller);
    static void removePackageController(CoreDataPackageController *controller);
    static std::vector<Pointer> allInUseCoreDataPackageControllers();
    static bool isAnyPackageControllerInUse();

    // Packages on disk, without opening them.
    static QVariantMap metadataForPackageAtURL(const QUrl &url, Error *error = nullptr);
    static bool isValidCoreDataPackageAtURL(const QUrl &url);
    static bool needsVacuumForDatabaseAtPackageURL(const QUrl &url);
    static Error performVacuumOnClosedDatabaseAtPackageURL(const QUrl &url);
    static qint64 byteSizeOfPackageAtURL(const QUrl &url);
    static QString temporaryPackagesFolderPath();
    // The document icon of a listed database: the "DocIcon" image with the database's name on
    // it, 256 pixels square.
    static QImage generateDocIconForPackageControllerForDatabaseInfo(const DatabasesManagerDatabaseInfo &info);

    explicit CoreDataPackageController(const QUrl &url = QUrl(), QObject *parent = nullptr);
    ~CoreDataPackageController() override;
    void teardown();

    QUrl url() const { return m_url; }
    QString packagePath() const { return m_url.toLocalFile(); }
    QString databasePath() const;
    QString metadataPath() const;
    QString mediaFolderPath() const;
    // The one way files enter a media folder. The data, or a copy of the file at sourcePath,
    // is written through a save file under a new name - a UUID and the lower-case extension of
    // the type its content shows (the fallback suffix, or the source's own extension, when the
    // content shows none) - and the written size is checked. An existing file is never
    // overwritten. A preferred name (already a clean plain file name) is taken instead when it
    // is free and numbered (" 2", " 3", ...) when it is not. Answers the file name inside the
    // folder, or empty with *error set; the caller keeps the source's own name, if it wants
    // it, only as the medium's "originalFileName".
    QString addMediaFileWithData(const QByteArray &data, const QString &fallbackSuffix,
                                 Error *error = nullptr) const;
    QString addMediaFileFromPath(const QString &sourcePath, Error *error = nullptr) const;
    static QString addMediaFileToFolder(const QString &mediaFolder, const QString &sourcePath,
                                        const QByteArray &data, const QString &fallbackSuffix,
                                        const QString &preferredFileName, Error *error);
    // The lower-case extension for content of this type ("jpg", "png", "pdf", "mp4", ...);
    // empty for content whose type the sniffing cannot tell.
    static QString mediaFileSuffixForMimeTypeName(const QString &mimeTypeName);
    bool isTemporary() const { return m_isTemporary; }
    bool isCurrentlyOpen() const { return m_context != nullptr; }
    int usageCount() const { return m_usageCount; }
    ManagedObjectContext *managedObjectContext() const { return m_context.get(); }
    SqliteStore *store() const { return m_store.get(); }
    // The change log of the open database (null while closed).
    DatabaseChangesController *databaseChangesController() const { return m_changesController.get(); }
    QString databaseIdentifier() const;

    // Opens the package; when nothing exists at the URL a new, empty package is made there.
    // Maintenance adds the standard conclusion types and tree information when missing.
    Error open() { return openSkippingMaintanenceFunctions(false); }
    Error openSkippingMaintanenceFunctions(bool skipMaintenance);
    void close();

    Error save();
    using PrepareForSaveHandler = std::function<void(std::function<void(const Error &)> done)>;
    int registerPrepareForSaveHandler(PrepareForSaveHandler handler);
    void unregisterPrepareForSaveHandler(int token);
    // Runs the registered handlers one after another; the first error ends the session.
    void beginPrepareForSaveSessionWithCompletionHandler(
        const std::function<void(const Error &)> &completionHandler);

    // Saves and writes the package completely at the new URL before anything old is
    // removed; the old package is deleted only when asked and when it is another place.
    Error moveToURLAndSave(const QUrl &newURL, bool andDeleteOldPackage);
    // The package has been moved on disk by someone else; follow it.
    Error changeURLTo(const QUrl &newURL);
    // A consistent copy of the saved state; media files only when resources are included.
    Error copyToURL(const QUrl &url, bool includingResources) const;
    Error deletePackage();

    bool isInReadOnlyMode() const { return m_readOnly; }
    // Removes the files of the media folder that no medium of the open database names, and
    // answers how many went. Closing runs it; it does nothing while the database is read-only,
    // holds unsaved changes (the stored media may still name a file the open ones do not) or
    // a partial import. Hidden files and folders are left alone.
    int removeMediaFilesNotReferencedByAnyMedia();
    // The database's FamilySearch connection (made on first use).
    FamilySearchDocumentManager *familySearchDocumentManager();
    // The face scanner of the database's pictures (made on first use; stopped and dropped when
    // the package closes).
    VisionMediaScanner *visionMediaScanner();
    Error setIsInReadOnlyMode(bool readOnly);

    // Values kept for the open document only, in memory: never written to the package or
    // anywhere else (the web-publishing login shared by the document's sheets).
    QVariant transientUserData(const QString &key) const { return m_transientUserData.value(key); }
    void setTransientUserData(const QVariant &value, const QString &key)
    {
        if (value.isValid())
            m_transientUserData.insert(key, value);
        else
            m_transientUserData.remove(key);
    }

    QVariant metadataValueForKey(const QString &key) const { return m_metadata.value(key); }
    void setMetadataValue(const QVariant &value, const QString &key);
    Error writeMetadataToPackage();

    // Marks the package as holding a partial import: setting it writes the metadata at once,
    // clearing it waits for the next save, which then holds the whole import.
    Error setImportInProgress(bool inProgress);
    bool isImportInProgress() const;
    static bool isImportInProgressForPackageAtURL(const QUrl &url);

private:
    // waitForDisk false: for a package whose database was not written waiting for the disk
    // either (a new one, up to the first save of the user's data).
    Error writeMetadata(bool waitForDisk);
    Error createPackageAt(const QString &path, SqliteStore &store);
    void updateMetadataFromContext();
    static QString keyForURL(const QUrl &url);

    QUrl m_url;
    bool m_isTemporary = false;
    bool m_readOnly = false;
    bool m_requestedReadOnly = false;
    FamilySearchDocumentManager *m_familySearchDocumentManager = nullptr;
    int m_usageCount = 0;
    std::unique_ptr<SqliteStore> m_store;
    std::unique_ptr<ManagedObjectContext> m_context;
    std::unique_ptr<DatabaseChangesController> m_changesController;
    std::unique_ptr<VisionMediaScanner> m_visionMediaScanner;
    QVariantMap m_metadata;
    QVariantMap m_transientUserData;
    std::map<int, PrepareForSaveHandler> m_prepareHandlers;
    int m_nextHandlerToken = 1;
    bool m_tornDown = false;
};
