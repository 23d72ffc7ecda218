/*
 * Adapts a shared package controller of the core to the DocumentPackage interface that the
 * application works with. The controller is held by shared pointer, so it stays alive at least as
 * long as this object, and its address also serves as the notification sender. Whether a save or a
 * move is running is answered from flags kept here, not by asking the controller.
 */
#pragma once

#include "DocumentPackage.h"

#include <memory>

class CoreDataPackageController;

// A document's package over the core's package controller.
class CoreDocumentPackage : public DocumentPackage
{
public:
    explicit CoreDocumentPackage(std::shared_ptr<CoreDataPackageController> controller);
    ~CoreDocumentPackage() override;

    // Borrowed pointer: it is valid only while this package or another owner keeps the controller
    // alive.
    CoreDataPackageController *controller() const { return m_controller.get(); }

    QUrl url() const override;
    bool isTemporaryURL() const override;
    bool isOpen() const override;
    Error open(bool skipMaintenance) override;
    void close() override;
    bool hasChanges() const override;
    bool isInReadOnlyMode() const override;
    bool isCurrentlySaving() const override { return m_saving; }
    bool isCurrentlyMoving() const override { return m_moving; }
    void beginPrepareForSaveSession(std::function<void(const Error &)> ready) override;
    Error moveToURLAndSave(const QUrl &url, bool deleteOldPackage) override;
    Error changeURLTo(const QUrl &url) override;
    Error save() override;
    Error deletePackage() override;
    Error copyToURL(const QUrl &url, bool includingResources) const override;
    QVariant metadataValueForKey(const QString &key) const override;
    QString databaseIdentifier() const override;
    int numberOfPersons() const override;
    int numberOfFamilies() const override;
    // The same address as controller(), passed untyped because receivers need it as an identity
    // and not as an object.
    const void *notificationSender() const override { return m_controller.get(); }
    const void *contentNotificationSender() const override;
    void setContentChangedHandler(std::function<void()> handler) override;
    QUndoStack *undoStack() const override;
    bool isAtSavedUndoState() const override;
    void setUndoRegistrationEnabled(bool enabled) override;
    void removeAllScopesAndLabels() override;
    void startVisionMediaScanner() override;
    void stopVisionMediaScanner() override;
    void forgetFamilySearchSessionInformation(bool deleteStoredLogin) override;

private:
    void observeContext();

    std::shared_ptr<CoreDataPackageController> m_controller;
    std::function<void()> m_contentChanged;
    // Kept without a type, so it can be compared with another context's address but not used as an
    // object. Starts as null, before anything is observed.
    const void *m_observedContext = nullptr;
    bool m_saving = false;
    bool m_moving = false;
};
