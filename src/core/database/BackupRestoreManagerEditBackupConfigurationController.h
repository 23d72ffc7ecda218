#pragma once

#include "Question.h"
#include "core/forms/FreeformControlsDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/Error.h"

#include <functional>
#include <memory>

class BackupRestoreManagerEditBackupConfigurationController;
class ProgressWindowProtocol;

class BackupRestoreManagerEditBackupConfigurationControllerDelegate
{
public:
    virtual ~BackupRestoreManagerEditBackupConfigurationControllerDelegate() = default;
    virtual void backupRestoreManagerEditBackupConfigurationControllerWantsToAskQuestion(
        BackupRestoreManagerEditBackupConfigurationController *controller,
        const Question &question, std::function<void(int answer)> completion) = 0;
    virtual void backupRestoreManagerEditBackupConfigurationControllerWantsToDisplayError(
        BackupRestoreManagerEditBackupConfigurationController *controller, const Error &error) = 0;
    virtual std::shared_ptr<ProgressWindowProtocol>
    backupRestoreManagerEditBackupConfigurationControllerRequestsProgressWindow(
        BackupRestoreManagerEditBackupConfigurationController *controller) = 0;
};

// The backup settings of a database as a form: how often automatic backups are made and in
// which form backups are kept. The backup manager keeps both for all databases, so the form
// shows and changes those values; each choice reaches the manager at once. The controller does
// not hold the package controller (its owner does). teardown() is safe twice.
class BackupRestoreManagerEditBackupConfigurationController
{
public:
    static inline const QString IntervalIdentifier = QStringLiteral("automaticBackupInterval");
    static inline const QString FormatIdentifier = QStringLiteral("backupFormat");

    BackupRestoreManagerEditBackupConfigurationController(
        CoreDataPackageController *packageController,
        BackupRestoreManagerEditBackupConfigurationControllerDelegate *delegate);
    ~BackupRestoreManagerEditBackupConfigurationController();
    void teardown();

    FreeformControlsDescriptionPtr freeformControlsDescription() const { return m_description; }
    CoreDataPackageController *packageController() const { return m_packageController; }

    // The titles of the choices, in the order of their values.
    static QStringList intervalTitles();
    static QStringList formatTitles();

private:
    void buildDescription();

    CoreDataPackageController *m_packageController = nullptr;
    BackupRestoreManagerEditBackupConfigurationControllerDelegate *m_delegate = nullptr;
    FreeformControlsDescriptionPtr m_description;
    bool m_tornDown = false;
};
