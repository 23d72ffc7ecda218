#pragma once

#include "platform/Error.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QUndoStack;

// What a document needs of its open database package. The program's implementation sits over
// the core's package controller; tests put their own in its place to drive every outcome.
class DocumentPackage
{
public:
    virtual ~DocumentPackage() = default;

    virtual QUrl url() const = 0;
    // The package of an untitled database lives in a temporary place until its first save.
    virtual bool isTemporaryURL() const = 0;
    virtual bool isOpen() const = 0;

    // Opens (and, when nothing is there, creates) the package; maintenance adds missing
    // standard records and may be skipped.
    virtual Error open(bool skipMaintenance = false) = 0;
    virtual void assignPropertiesForNewlyCreatedEmptyDocument() {}
    virtual void close() = 0;

    virtual bool hasChanges() const = 0;
    virtual bool isInReadOnlyMode() const = 0;
    virtual bool isCurrentlySaving() const = 0;
    virtual bool isCurrentlyMoving() const = 0;

    // Lets everyone who keeps unsaved state write it into the context; ready() follows once.
    virtual void beginPrepareForSaveSession(std::function<void(const Error &)> ready) = 0;
    // Writes the package completely at url; the old package is removed only when asked and
    // when url is another place.
    virtual Error moveToURLAndSave(const QUrl &url, bool deleteOldPackage) = 0;
    // Someone else moved the package; follow it.
    virtual Error changeURLTo(const QUrl &url) = 0;
    virtual Error save() = 0;
    virtual Error deletePackage() = 0;
    // A consistent copy of the saved state, media files only when resources are included.
    virtual Error copyToURL(const QUrl &url, bool includingResources) const = 0;

    virtual QVariant metadataValueForKey(const QString &key) const = 0;
    virtual QString databaseIdentifier() const = 0;
    virtual int numberOfPersons() const { return 0; }
    virtual int numberOfFamilies() const { return 0; }

    // The object that posts the package's notifications (filters observers).
    virtual const void *notificationSender() const = 0;
    // The object that posts the notifications of the package's content (its context).
    virtual const void *contentNotificationSender() const { return nullptr; }
    // Called after every batch of changes to the content.
    virtual void setContentChangedHandler(std::function<void()> handler) = 0;
    virtual QUndoStack *undoStack() const { return nullptr; }
    // Whether the contents are as last saved as far as the undo stack tells (an undo back to
    // the saved step counts).
    virtual bool isAtSavedUndoState() const { return !hasChanges(); }
    virtual void setUndoRegistrationEnabled(bool) {}

    // Used by the GEDCOM import of a new database.
    virtual void removeAllScopesAndLabels() {}
    // The face scanner of the database's pictures runs while the document's window is shown.
    virtual void startVisionMediaScanner() {}
    virtual void stopVisionMediaScanner() {}
    // The database's FamilySearch sign-in: forgotten in memory (the document closes or turns
    // read-only), or also deleted from the keychain (FamilySearch was switched off).
    virtual void forgetFamilySearchSessionInformation(bool deleteStoredLogin) { (void)deleteStoredLogin; }
    virtual void addDefaultScopesAndStandardLabels() {}
};

using DocumentPackagePointer = std::shared_ptr<DocumentPackage>;

// Where packages come from: a registry shared by everything that works on a database.
class DocumentPackageProvider
{
public:
    virtual ~DocumentPackageProvider() = default;

    // An empty URL makes a new untitled package.
    virtual DocumentPackagePointer getOrCreatePackageForURL(const QUrl &url) = 0;
    // Lowers the package's usage; the last user's removal closes it.
    virtual void removePackage(const DocumentPackagePointer &package) = 0;

    virtual bool needsVacuumForDatabaseAtPackageURL(const QUrl &) { return false; }
    virtual Error performVacuumOnClosedDatabaseAtPackageURL(const QUrl &) { return {}; }
};
