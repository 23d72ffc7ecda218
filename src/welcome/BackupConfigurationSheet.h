#pragma once

#include "core/database/BackupRestoreManagerEditBackupConfigurationController.h"
#include "core/store/CoreDataPackageController.h"
#include "freeform/FreeformControlsView.h"
#include "panes/BaseSheet.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include <memory>

class AlertPresenter;

// The backup settings of one database as a form, with a button that shows all of its backups in
// the organiser on the welcome window. The sheet holds one use of the database's package
// controller until teardown, so a database that is not open is not kept open by it.
class BackupConfigurationSheet : public BaseSheet,
                                 public FreeformControlsViewDelegate,
                                 public BackupRestoreManagerEditBackupConfigurationControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int SheetWidth = 560;
    static constexpr int MinimumHeight = 500;

    explicit BackupConfigurationSheet(CoreDataPackageController *packageController,
                                      QObject *parent = nullptr);
    // For a database that may not be open: takes a package controller for the URL.
    static std::shared_ptr<BackupConfigurationSheet> sheetForPackageControllerURL(const QUrl &url);
    ~BackupConfigurationSheet() override;
    void teardown() override;

    QString nibName() const override { return QStringLiteral("BackupConfigurationSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(SheetWidth, MinimumHeight); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                              int titleBarHeight) const override;

    // Closing also gives back the use of the package controller: a closed sheet holds nothing.
    void close(QObject *sender = nullptr) override;
    void ok();
    void showAllBackups();
    void updateSheetSize();

    CoreDataPackageController *coreDataPackageController() const { return m_packageController; }
    BackupRestoreManagerEditBackupConfigurationController *editBackupConfigurationController() const
    {
        return m_editController.get();
    }
    FreeformControlsView *freeformControlsView() const { return m_formView; }
    QScrollArea *freeformControlsViewScrollView() const { return m_scrollView; }
    QPushButton *showAllBackupsButton() const { return m_showAllButton; }
    QPushButton *okButton() const { return m_okButton; }

    // FreeformControlsViewDelegate
    void freeformControlsViewRequiredHeightMightHaveChanged(FreeformControlsView *view) override;
    // BackupRestoreManagerEditBackupConfigurationControllerDelegate
    void backupRestoreManagerEditBackupConfigurationControllerWantsToAskQuestion(
        BackupRestoreManagerEditBackupConfigurationController *controller,
        const Question &question, std::function<void(int answer)> completion) override;
    void backupRestoreManagerEditBackupConfigurationControllerWantsToDisplayError(
        BackupRestoreManagerEditBackupConfigurationController *controller,
        const Error &error) override;
    std::shared_ptr<ProgressWindowProtocol>
    backupRestoreManagerEditBackupConfigurationControllerRequestsProgressWindow(
        BackupRestoreManagerEditBackupConfigurationController *controller) override;

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;
    void sheetWillAppear() override;

private:
    void givePackageControllerBack();

    CoreDataPackageController *m_packageController = nullptr;
    std::unique_ptr<BackupRestoreManagerEditBackupConfigurationController> m_editController;
    QPointer<QScrollArea> m_scrollView;
    QPointer<FreeformControlsView> m_formView;
    QPointer<QPushButton> m_showAllButton;
    QPointer<QPushButton> m_okButton;
    std::unique_ptr<AlertPresenter> m_errorAlert;
    bool m_tornDown = false;
};
