#pragma once

#include "core/cloud/CloudKitCoordinator.h"
#include "corewidgets/AvailableDatabasesViewDelegate.h"
#include "panes/CustomSaveSheetController.h"
#include "platform/Error.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

#include "corewidgets/AvailableDatabasesView.h"
#include "WelcomeWindow.h"
#include "WelcomeWindowSidebarButton.h"

class AlertPresenter;
class AvailableDatabasesView;
class BaseFloatingWidget;
class ConfigurationView;
class OrganizeBackupsSheet;
class ProgressWindow;
class WelcomeWindowControllerAcceptCloudKitShareURLSheet;
class QTimer;
class WelcomeWindow;
class WelcomeWindowDelegate;
class WelcomeWindowSidebarButton;

// The welcome window: built on the first open(), it shows the sidebar of actions and the list of
// the user's databases and carries out what the list asks (open, rename, delete, converting older
// files, dropped files). The document controller's side is reached only through the
// WelcomeWindowDelegate given with setDelegate(). Questions and errors are alerts on the window;
// renaming asks for the name in a name sheet and shows a progress window while it runs.
// The cloud requests of the list (synchronise, detach, remove from or download from the cloud
// service, move to or from the synchronised folder) go to the cloud coordinator and the
// databases manager; every cloud error goes to the coordinator's fatal-error handling with a
// number naming the request, and errors of the local file operations are shown as themselves.
class WelcomeWindowController : public QObject,
                                public AvailableDatabasesViewDelegate,
                                public CustomSaveSheetControllerDelegate,
                                public CloudKitCoordinatorDelegate,
                                public CloudKitCoordinatorQuestionsDelegate
{
    Q_OBJECT
public:
    // The single instance of the application, made on first use.
    static WelcomeWindowController &sharedWelcomeWindowController();

    // A single click opens the information popover after this delay unless a double click comes.
    static constexpr int PopoverDelayMs = 300;
    static constexpr int ListConfigurationPopoverWidth = 300;
    // After renaming a database kept in a synchronised folder, the list waits this long.
    static constexpr int SuspendUpdatesAfterRenameMs = 5000;
    // Moving a database to or from the synchronised folder pauses the list's refresh as long.
    static constexpr int SuspendUpdatesAfterMoveMs = 5000;
    // Where each cloud request reports its errors to the coordinator.
    enum CloudDebugPosition {
        DeleteCloudKitDatabasePosition = 7,
        DeleteLocalAndCloudKitPosition = 8,
        EnableCloudKitPosition = 9,
        DetachCloudKitPosition = 10,
        StartLegacyDownloadPosition = 11,
        StartDownloadPosition = 12,
        RemoveFromCloudKitKeepingLocalCopyPosition = 13,
        AcceptSharePosition = 591
    };

    WelcomeWindowController();
    ~WelcomeWindowController() override;
    void teardown();

    void setDelegate(WelcomeWindowDelegate *delegate) { m_delegate = delegate; }
    WelcomeWindowDelegate *delegate() const { return m_delegate; }

    // Builds the window on first use, restores its last frame, shows it in front and starts the
    // list. While open it is only raised again.
    void open();
    // Cancels a pending popover and closes the window at once; harmless when it is not open.
    void close();
    QWidget *window() const;
    WelcomeWindow *welcomeWindow() const { return m_window; }
    bool isOpen() const;
    AvailableDatabasesView *availableDatabasesView() const { return m_availableDatabasesView; }
    QRect lastUsedWindowFrame() const { return m_lastUsedWindowFrame; }
    // The sidebar's buttons in their order (the order of the entrance animation).
    QList<WelcomeWindowSidebarButton *> allOrderedSidebarViews() const;

    // Sidebar actions.
    void newDocument();
    void openDocument();
    void importGEDCOMFile();
    void openSampleTree();
    // Opens the backups organiser on the welcome window (opening the window first); nothing
    // when the window already shows another sheet.
    void showOrganizeBackupSheet();
    // The organiser on show, if any.
    OrganizeBackupsSheet *organizeBackupsSheet() const;
    void openPreferences();
    void openUserGuide();
    void quit();
    // The sheet in which a share link is pasted, on the welcome window (opened first).
    void openAcceptCloudKitShareURLSheet();
    WelcomeWindowControllerAcceptCloudKitShareURLSheet *acceptCloudKitShareURLSheet() const;

    // AvailableDatabasesViewDelegate
    void availableDatabasesViewDidClickItem(AvailableDatabasesView *view,
                                            AvailableDatabasesItemView *item) override;
    bool availableDatabasesViewDidDoubleClickItem(AvailableDatabasesView *view,
                                                  AvailableDatabasesItemView *item) override;
    bool availableDatabasesViewWantsDatabaseToOpenForItemView(
        AvailableDatabasesView *view, AvailableDatabasesItemView *item) override;
    bool availableDatabasesViewWantsToMigrateLocalLegacyDatabaseItemView(
        AvailableDatabasesView *view, AvailableDatabasesLocalLegacyDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToRenameDatabaseOfItemView(
        AvailableDatabasesView *view, AvailableDatabasesItemView *item) override;
    bool availableDatabasesViewWantsToDeleteDatabaseOfLocalDatabaseItemView(
        AvailableDatabasesView *view, AvailableDatabasesLocalDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToDeleteLocalLegacyDatabaseItemView(
        AvailableDatabasesView *view, AvailableDatabasesLocalLegacyDatabaseItemView *item) override;
    bool availableDatabasesViewAcceptedDropOfFileAtURL(AvailableDatabasesView *view,
                                                       const QUrl &url) override;
    // The list's settings button: its configuration in a popover; a second click closes it.
    bool availableDatabasesViewWantsToDisplayConfigurationUIForObjectAttachedToView(
        AvailableDatabasesView *view, BaseConfiguration *object, QWidget *attachedToView) override;
    ConfigurationView *listConfigurationView() const;

    // Cloud requests of the list.
    bool availableDatabasesViewWantsToEnableCloudKitOfLocalDatabaseItemView(
        AvailableDatabasesView *view, AvailableDatabasesLocalDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToDetachCloudKitOfLocalDatabaseItemView(
        AvailableDatabasesView *view, AvailableDatabasesLocalDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToDeleteCloudKitButKeepLocalCopyOfLocalDatabaseItemView(
        AvailableDatabasesView *view, AvailableDatabasesLocalDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToDownloadDatabaseFromCloudKitOfItemView(
        AvailableDatabasesView *view, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToDownloadDatabaseFromLegacyCloudKitOfItemView(
        AvailableDatabasesView *view, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToDeleteCloudKitDatabaseOfItemView(
        AvailableDatabasesView *view, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToDeleteLegacyCloudKitDatabaseOfItemView(
        AvailableDatabasesView *view, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToMoveLocalDatabaseItemViewToiCloud(
        AvailableDatabasesView *view, AvailableDatabasesLocalDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToMoveLocalDatabaseItemViewFromiCloud(
        AvailableDatabasesView *view, AvailableDatabasesLocalDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToDownloadDatabaseFromiCloudDriveOfItemView(
        AvailableDatabasesView *view, AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *item) override;
    bool availableDatabasesViewWantsToDownloadLegacyDatabaseFromiCloudDriveOfItemView(
        AvailableDatabasesView *view, AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *item) override;
    void downloadDatabaseInfoFromiCloudDrive(const DatabasesManagerDatabaseInfo &info,
                                             AvailableDatabasesItemView *item);

    // CloudKitCoordinatorQuestionsDelegate: the coordinator's question on the welcome window.
    void cloudKitCoordinatorWantsToAskQuestion(CloudKitCoordinator *coordinator, const Question &question,
                                               std::function<void(int answer)> completion) override;
    // CloudKitCoordinatorDelegate: the list shows the service's databases.
    void cloudKitAccountStatusHasChanged() override;
    void cloudKitZonesHaveChanged() override;

    // CustomSaveSheetControllerDelegate: the name sheet's save renames the database of the item
    // view in its user data; cancel ends it without effect.
    void saveChanges(CustomSaveSheetController *sheet) override;
    void cancelChanges(CustomSaveSheetController *sheet) override;
    void deleteDatabaseOfItemView(AvailableDatabasesItemView *item);
    void continueToDeleteDatabaseAtURL(const QUrl &url);

    bool hasPendingPopoverTimer() const { return m_delayedOpenPopoverTimer != nullptr; }
    // The name sheet on show, if any.
    CustomSaveSheetController *renameSheet() const { return m_renameSheet.get(); }
    // The information popover on show, if any.
    BaseFloatingWidget *currentFileWidget() const;
    // Alerts on show (tests and screenshots look at them).
    QList<AlertPresenter *> openAlerts() const;

Q_SIGNALS:
    void popoverShown();

private:
    void loadNib();
    void configureSidebarButtons();
    void addOrderInAnimation();
    void appearanceChanged();
    void windowWillClose();
    void cancelPopoverTimer();
    void showPopoverForItem(AvailableDatabasesItemView *item);
    bool isDatabaseOpenOrMigrating(const QUrl &url) const;
    void openDatabaseOfItemView(AvailableDatabasesItemView *item);
    void showOpenError(const Error &error);
    bool windowShowsAnotherSheet() const;
    // Opens a new sheet of that class on the window (opened first) and keeps it in the member
    // until it closes; raises the one on show; nothing while another sheet shows.
    template <typename Sheet>
    void openSheetOnWindowKeptIn(std::shared_ptr<Sheet> WelcomeWindowController::*kept);
    // Removes the zone on the service under the deleting progress window, with the item's
    // indicator on show; then runs with the service's answer.
    void removeOnCloudKitShowingProgress(AvailableDatabasesItemView *item, const QString &zonePrefix,
                                         std::function<void(const Error &)> then);
    void startDownloadOfItemView(AvailableDatabasesItemView *item, bool legacy);
    void deleteCloudKitOnlyDatabaseOfItemView(AvailableDatabasesItemView *item);
    void moveDatabaseOfItemViewWithICloud(AvailableDatabasesView *view, AvailableDatabasesItemView *item, bool toICloud);
    void reloadListForCloudChange();
    AlertPresenter *showAlert(const QString &message, const QString &informative,
                              const QStringList &buttons,
                              std::function<void(int response)> completion = {},
                              bool applicationModal = false);

    WelcomeWindowDelegate *m_delegate = nullptr;
    QPointer<WelcomeWindow> m_window;
    QPointer<AvailableDatabasesView> m_availableDatabasesView;
    QList<QPointer<WelcomeWindowSidebarButton>> m_sidebarButtons;
    QRect m_lastUsedWindowFrame;
    QTimer *m_delayedOpenPopoverTimer = nullptr;
    QPointer<ConfigurationView> m_listConfigurationView;
    std::shared_ptr<CustomSaveSheetController> m_renameSheet;
    std::shared_ptr<OrganizeBackupsSheet> m_organizeBackupsSheet;
    std::shared_ptr<WelcomeWindowControllerAcceptCloudKitShareURLSheet> m_acceptShareSheet;
    std::vector<std::unique_ptr<AlertPresenter>> m_alerts;
    bool m_tornDown = false;
};
