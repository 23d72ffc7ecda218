/*
 * Builds the welcome window on first use and turns sidebar buttons, row clicks and cloud callbacks
 * into calls on the delegate, the databases manager or the CloudKit coordinator. The list view
 * reports what the user wants through its delegate methods, several of which share one private
 * helper. Many results arrive later, so callbacks hold QPointers to the controller and the row and
 * test them before use. Alerts and sheets are owned here until they are answered, and teardown()
 * releases whatever is left before it deletes the window.
 */
#include "WelcomeWindowController.h"

#include "WelcomeWindow.h"
#include "OrganizeBackupsSheet.h"
#include "WelcomeWindowControllerAcceptCloudKitShareURLSheet.h"
#include "WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget.h"
#include "WelcomeWindowDatabasesiCloudAvailableLegacyFileWidget.h"
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "corewidgets/AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView.h"
#include "corewidgets/AvailableDatabasesNotDownloadedLegacyiCloudDriveDatabaseItemView.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "WelcomeWindowDatabasesDatabaseFileWidget.h"
#include "WelcomeWindowDatabasesOldDatabaseFileWidget.h"
#include "WelcomeWindowDelegate.h"
#include "WelcomeWindowSidebarButton.h"
#include "core/database/BackupRestoreManager.h"
#include "core/database/Question.h"
#include "core/database/DatabaseConverter.h"
#include "core/store/CoreDataPackageController.h"
#include "core/database/DatabasesManager.h"
#include "corewidgets/AvailableDatabasesLocalDatabaseItemView.h"
#include "corewidgets/AvailableDatabasesLocalLegacyDatabaseItemView.h"
#include "configuration/ConfigurationView.h"
#include "core/configuration/BaseConfiguration.h"
#include "corewidgets/AvailableDatabasesView.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/CustomSaveSheetController.h"
#include "panes/ProgressWindow.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/AlertPresenter.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString welcomeString(const char *key)
{
    return L10n::localizedString(QStringLiteral("app"), QString::fromLatin1(key), QString(),
                                 QStringLiteral("WelcomeWindowStrings"));
}

} // namespace

WelcomeWindowController &WelcomeWindowController::sharedWelcomeWindowController()
{
    // The static is only a pointer to an object allocated on first use, so program exit does not
    // run the destructor. Whoever needs the clean-up before exit has to call teardown()
    // explicitly.
    static WelcomeWindowController *shared = new WelcomeWindowController;
    return *shared;
}

WelcomeWindowController::WelcomeWindowController()
{
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { appearanceChanged(); });
    // Both registrations last from construction to teardown(), not from open() to close().
    // Appearance and cloud callbacks can therefore arrive while there is no window, and their
    // handlers test for that.
    CloudKitCoordinator::sharedCloudKitCoordinator()->addDelegate(this);
}

WelcomeWindowController::~WelcomeWindowController()
{
    teardown();
}

void WelcomeWindowController::teardown()
{
    if (m_tornDown)
        return;
    // Set before the clean-up starts, so that a nested call returns at once and open() can no
    // longer build a new window.
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    CloudKitCoordinator::sharedCloudKitCoordinator()->removeDelegate(this);
    cancelPopoverTimer();
    // Popovers go first, while the window and the rows they are attached to still exist.
    if (m_window)
        BaseFloatingWidget::closeCurrentWidgetsInWindow(m_window);
    if (m_organizeBackupsSheet) {
        m_organizeBackupsSheet->teardown();
        m_organizeBackupsSheet.reset();
    }
    if (m_renameSheet) {
        m_renameSheet->teardown();
        m_renameSheet.reset();
    }
    if (m_acceptShareSheet) {
        m_acceptShareSheet->teardown();
        m_acceptShareSheet.reset();
    }
    for (auto &alert : m_alerts)
        alert->teardown();
    m_alerts.clear();
    if (m_listConfigurationView) {
        m_listConfigurationView->teardown();
        m_listConfigurationView->deleteLater();
    }
    if (m_availableDatabasesView) {
        // The controller stops listening before the view is torn down, so nothing the view reports
        // while shutting down comes back here. The view itself is a child of the window's
        // container and is deleted together with the window below.
        m_availableDatabasesView->removeDelegate(this);
        m_availableDatabasesView->teardown();
    }
    if (m_window) {
        m_window->teardown();
        // The window is created without a parent, so Qt's parent ownership does not delete it.
        delete m_window.data();
    }
    // Late sidebar actions and callbacks test m_delegate before using it, so clearing it turns
    // them into no-ops.
    m_delegate = nullptr;
}

QWidget *WelcomeWindowController::window() const
{
    return m_window;
}

bool WelcomeWindowController::isOpen() const
{
    // Qt reports a minimised window as visible, so it still counts as open here.
    return m_window && m_window->isVisible();
}

void WelcomeWindowController::open()
{
    if (m_tornDown)
        return;
    // Builds the window on the first call and only refreshes the tints on later ones, so open()
    // can be called repeatedly. The frame saved by windowWillClose() is put back before show(), so
    // the window does not appear in one place and then jump to another.
    loadNib();
    if (m_lastUsedWindowFrame.isValid())
        m_window->setGeometry(m_lastUsedWindowFrame);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // Counterpart of the stop() in windowWillClose(), and needed on each open.
    // reloadListForCloudChange() asks isStarted() and leaves a list alone that has not been
    // started.
    m_availableDatabasesView->start();
}

void WelcomeWindowController::close()
{
    // A click may still be waiting to show its popover. It is cancelled before the window goes, so
    // that no popover comes up for a window that has just closed.
    cancelPopoverTimer();
    if (m_window)
        BaseFloatingWidget::closeCurrentWidgetsInWindow(m_window);
    if (m_window && m_window->isVisible())
        m_window->close();
}

void WelcomeWindowController::loadNib()
{
    // The window is built once and reused after closing, so buttons, list and connections are not
    // created a second time. The fade-in therefore also belongs to the first build only.
    if (m_window) {
        appearanceChanged();
        return;
    }
    m_window = new WelcomeWindow;
    connect(m_window, &WelcomeWindow::windowWillClose, this,
            &WelcomeWindowController::windowWillClose);
    m_availableDatabasesView =
        new AvailableDatabasesView(m_window->availableDatabasesContainerView());
    m_availableDatabasesView->setObjectName(QStringLiteral("availableDatabasesView"));
    m_window->availableDatabasesContainerView()->layout()->addWidget(m_availableDatabasesView);
    m_availableDatabasesView->addDelegate(this);
    // This fills m_sidebarButtons, which the fade-in and the tinting below walk through, so it has
    // to come first. It also asks the delegate about the sample tree; having no delegate counts as
    // having no sample tree.
    configureSidebarButtons();
    addOrderInAnimation();
    appearanceChanged();
}

void WelcomeWindowController::configureSidebarButtons()
{
    // Describes one sidebar button. The action is kept as a pointer to member function because it
    // is used twice: as the slot to connect, and to recognise the row that is followed by extra
    // space.
    struct Row
    {
        const char *titleKey;
        const char *icon;
        int pixelSize;
        QFont::Weight weight;
        bool delay;
        bool atBottom;
        void (WelcomeWindowController::*action)();
    };
    // The order of the rows is the order of creation and of the fade-in. The last row alone goes
    // to the bottom, has no icon name and runs its action without the delay and progress
    // indicator.
    const QList<Row> rows = {
        {"_WelcomeWindow_NewTreeButton", "WelcomeWindowCreateTreeIcon", 14, QFont::DemiBold, true,
         false, &WelcomeWindowController::newDocument},
        {"_WelcomeWindow_OpenTreeButton", "WelcomeWindowOpenTreeIcon", 13, QFont::Medium, true,
         false, &WelcomeWindowController::openDocument},
        {"_WelcomeWindow_ImportGEDCOMButton", "WelcomeWindowImportTreeIcon", 13, QFont::Medium,
         true, false, &WelcomeWindowController::importGEDCOMFile},
        {"_WelcomeWindow_OpenSampleTreeButton", "WelcomeWindowSampleTreeIcon", 13, QFont::Normal,
         true, false, &WelcomeWindowController::openSampleTree},
        {"_WelcomeWindow_ManageBackupsButton", "WelcomeWindowManageBackupsIcon", 13, QFont::Normal,
         true, false, &WelcomeWindowController::showOrganizeBackupSheet},
        {"_WelcomeWindow_OpenPreferences", "WelcomeWindowPreferencesIcon", 13, QFont::Normal, true,
         false, &WelcomeWindowController::openPreferences},
        {"_WelcomeWindow_OpenManualButton", "WelcomeWindowManualIcon", 13, QFont::Normal, true,
         false, &WelcomeWindowController::openUserGuide},
        {"_WelcomeWindow_QuitButton", "", 13, QFont::Normal, false, true,
         &WelcomeWindowController::quit},
    };
    for (const Row &row : rows) {
        WelcomeWindowSidebarButton *button = m_window->addSidebarButton(row.atBottom);
        // The object name is the title key without its prefix: _WelcomeWindow_NewTreeButton
        // becomes NewTreeButton. The search for OpenSampleTreeButton below relies on this, so
        // renaming that key means changing the search as well, or the button would stay visible
        // without a sample tree.
        button->setObjectName(
            QString::fromLatin1(row.titleKey).mid(QStringLiteral("_WelcomeWindow_").size()));
        button->setText(welcomeString(row.titleKey));
        button->setIconName(QString::fromLatin1(row.icon));
        QFont font = button->font();
        font.setPixelSize(row.pixelSize);
        font.setWeight(row.weight);
        button->setTitleFont(font);
        button->setDelayCallingActionAndShowProgressIndicatorBeforehand(row.delay);
        connect(button, &WelcomeWindowSidebarButton::actionTriggered, this, row.action);
        m_sidebarButtons.append(button);
        // The gap depends on the action and not on the position, so it moves along when the rows
        // are reordered.
        if (row.action == &WelcomeWindowController::newDocument)
            m_window->addSidebarSpacing(4);
    }
    // Without a sample tree the button would lead nowhere.
    if (!m_delegate || !m_delegate->hasSampleTree()) {
        // The button is hidden rather than left out of the rows, so it stays in m_sidebarButtons.
        // allOrderedSidebarViews() skips it, while the fade-in still counts it.
        for (const auto &button : std::as_const(m_sidebarButtons))
            if (button->objectName() == QLatin1String("OpenSampleTreeButton"))
                button->hide();
    }
}

QList<WelcomeWindowSidebarButton *> WelcomeWindowController::allOrderedSidebarViews() const
{
    QList<WelcomeWindowSidebarButton *> result;
    // isHidden() tells whether the button itself was hidden, whereas isVisible() is also false as
    // long as the window is not on screen. loadNib() tints the buttons before the first show(),
    // when a test with isVisible() would find none.
    for (const auto &button : m_sidebarButtons)
        if (button && !button->isHidden())
            result.append(button);
    return result;
}

void WelcomeWindowController::addOrderInAnimation()
{
    // Hidden buttons keep their place in the sequence.
    int n = 0;
    for (const auto &button : std::as_const(m_sidebarButtons)) {
        if (!button)
            continue;
        // Made transparent right away, so the button does not show at full strength while it waits
        // for its timer.
        button->setContentOpacity(0.0);
        // The first button waits 1.2 seconds and each further one 1/13 second more. For n = 0 this
        // gives 1200 ms, for n = 7 it is (0.538 + 1.2) * 1000, cut to 1738 ms. A fade lasts 2000
        // ms, so neighbouring fades overlap.
        const int delayMs = int((n / 13.0 + 1.2) * 1000);
        QPointer<WelcomeWindowSidebarButton> guarded = button;
        QTimer::singleShot(delayMs, button, [guarded] {
            if (!guarded)
                return;
            // The property is addressed by name, so renaming contentOpacity on the button would
            // break the fade without a compile error. The button is the parent of the animation,
            // which ends with the button if it does not finish and delete itself earlier.
            auto *animation = new QPropertyAnimation(guarded, "contentOpacity", guarded);
            animation->setDuration(2000);
            animation->setStartValue(guarded->contentOpacity());
            animation->setEndValue(1.0);
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        });
        ++n;
    }
}

// Recomputes the tint for the buttons that are not hidden and repaints the window. Before the
// first loadNib() the button list is empty and m_window is null, so an early notification changes
// nothing; loadNib() calls this itself to catch up.
void WelcomeWindowController::appearanceChanged()
{
    const bool light = CommonColorsHelper::userInterfaceAppearance() == CommonColorsHelper::Light;
    const QColor tint = CommonColorsHelper::blendedColor(
        CommonColorsHelper::generalAppTintColor(), light ? 0.3 : 0.0,
        CommonColorsHelper::invertedPredominantBackgroundColor());
    for (WelcomeWindowSidebarButton *button : allOrderedSidebarViews()) {
        button->setPlatformContentTintColor(tint);
        button->setDarkApperanceBackgroundTintFactor(0.4);
    }
    if (m_window)
        m_window->update();
}

// Runs for each way of closing the window, also when the user closes it without close(), which is
// why the popover timer is cancelled here too. Stopping the list here pairs with the start() in
// open(), and the saved geometry is what open() restores.
void WelcomeWindowController::windowWillClose()
{
    cancelPopoverTimer();
    if (m_availableDatabasesView)
        m_availableDatabasesView->stop();
    if (m_window)
        m_lastUsedWindowFrame = m_window->geometry();
}

// ---------------------------------------------------------------------------------------------
// Sidebar actions

void WelcomeWindowController::newDocument()
{
    if (m_delegate)
        m_delegate->newDatabase();
}

void WelcomeWindowController::openDocument()
{
    if (m_delegate)
        m_delegate->openDatabase();
}

void WelcomeWindowController::importGEDCOMFile()
{
    if (!m_delegate)
        return;
    m_delegate->importGedcomFile();
    // The delegate is tested again because m_delegate is null if the import led to a teardown().
    // The window closes only when a document is open afterwards, so a cancelled import with
    // nothing else open leaves it on screen.
    if (m_delegate && m_delegate->hasOpenDocuments())
        close();
}

void WelcomeWindowController::openSampleTree()
{
    if (m_delegate)
        m_delegate->openSampleTree();
}

// Shows a sheet of type Sheet on the welcome window and keeps it in the member that kept points
// to. The pointer to member lets one body serve both sheets and lets the completion find the same
// member again later. An open sheet of this kind is raised, another sheet in the way makes the
// request do nothing, and otherwise a fresh sheet replaces whatever the member still held.
template <typename Sheet>
void WelcomeWindowController::openSheetOnWindowKeptIn(std::shared_ptr<Sheet> WelcomeWindowController::*kept)
{
    if (!isOpen())
        open();
    else
        m_window->raise();
    // open() returns without building a window after teardown(), so having called it does not
    // guarantee that there is one.
    if (!m_window || m_tornDown)
        return;
    std::shared_ptr<Sheet> &member = this->*kept;
    // This test has to come before windowShowsAnotherSheet(), which looks at visible dialogs in
    // general and could count this sheet's own dialog. The request would then be dropped instead
    // of raising the sheet.
    if (member && member->isOpen()) {
        if (member->sheet())
            member->sheet()->raise();
        return;
    }
    if (windowShowsAnotherSheet())
        return;
    BaseFloatingWidget::closeCurrentWidgetsInWindow(m_window);
    if (member)
        member->teardown();
    member = std::make_shared<Sheet>();
    // The completion gets only a weak_ptr. A shared_ptr stored in the sheet's own completion would
    // make the sheet keep itself alive.
    std::weak_ptr<Sheet> weak = member;
    QPointer<WelcomeWindowController> self = this;
    member->openAsSheetModalForWindow(m_window, [self, weak, kept](qint64) {
        auto sheet = weak.lock();
        // The last comparison ignores a late completion from a sheet that has been replaced
        // meanwhile; resetting then would drop the new sheet.
        if (!self || !sheet || self->*kept != sheet)
            return;
        (self->*kept).reset();
        // The completion is called from the sheet itself, so its teardown waits for the next pass
        // of the event loop. The captured shared_ptr keeps the sheet alive until then, although
        // the member is already empty.
        QTimer::singleShot(0, [sheet] { sheet->teardown(); });
    });
}

void WelcomeWindowController::showOrganizeBackupSheet()
{
    openSheetOnWindowKeptIn(&WelcomeWindowController::m_organizeBackupsSheet);
}

OrganizeBackupsSheet *WelcomeWindowController::organizeBackupsSheet() const
{
    // A sheet can still be held by the member when it is no longer open, so the open state is
    // tested as well.
    return m_organizeBackupsSheet && m_organizeBackupsSheet->isOpen()
               ? m_organizeBackupsSheet.get()
               : nullptr;
}

bool WelcomeWindowController::windowShowsAnotherSheet() const
{
    if (!m_window)
        return false;
    // The name sheet counts from the moment it is stored until cancelChanges() or saveChanges()
    // empties the member, without asking whether it is on screen.
    if (m_renameSheet)
        return true;
    for (const auto &alert : m_alerts)
        if (alert->isOpen())
            return true;
    // Catches dialogs the controller keeps no record of, as long as they descend from the window.
    // findChildren() searches all levels, and hidden dialogs do not count.
    const auto dialogs = m_window->findChildren<QDialog *>();
    for (QDialog *dialog : dialogs)
        if (dialog->isVisible())
            return true;
    return false;
}

void WelcomeWindowController::openPreferences()
{
    if (m_delegate)
        m_delegate->showPreferences();
}

void WelcomeWindowController::openUserGuide()
{
    if (m_delegate)
        m_delegate->openUserGuide();
}

void WelcomeWindowController::quit()
{
    if (m_delegate)
        m_delegate->beginTerminate();
}

// ---------------------------------------------------------------------------------------------
// Clicks and the information popover

void WelcomeWindowController::cancelPopoverTimer()
{
    if (!m_delayedOpenPopoverTimer)
        return;
    m_delayedOpenPopoverTimer->stop();
    // deleteLater() is needed because the timeout handler calls this method while the timer is
    // still emitting its signal. Clearing the member afterwards makes a second call harmless.
    m_delayedOpenPopoverTimer->deleteLater();
    m_delayedOpenPopoverTimer = nullptr;
}

// Does not show the popover at once but waits PopoverDelayMs, so that a double-click can cancel it
// and open the database instead. A new click cancels the timer of the previous one first, so at
// most one popover is pending.
void WelcomeWindowController::availableDatabasesViewDidClickItem(AvailableDatabasesView *,
                                                                 AvailableDatabasesItemView *item)
{
    cancelPopoverTimer();
    // A click on the item whose popover is up (or that just closed it) only closes it.
    if (BaseFloatingWidget::
            closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(item))
        return;
    // The list can delete the row during the wait, for example in a reload, so the timer's lambda
    // gets a guarded pointer instead of a plain one.
    QPointer<AvailableDatabasesItemView> guarded = item;
    m_delayedOpenPopoverTimer = new QTimer(this);
    m_delayedOpenPopoverTimer->setSingleShot(true);
    connect(m_delayedOpenPopoverTimer, &QTimer::timeout, this, [this, guarded] {
        // Releases the expired timer and clears the member before anything is shown. The
        // conditions are then tested again, because within the delay the row may have gone or lost
        // its parent, or a popover may have been visible at it.
        cancelPopoverTimer();
        if (guarded && guarded->parentWidget() &&
            !BaseFloatingWidget::
                closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(guarded))
            showPopoverForItem(guarded);
    });
    m_delayedOpenPopoverTimer->start(PopoverDelayMs);
}

void WelcomeWindowController::showPopoverForItem(AvailableDatabasesItemView *item)
{
    // The order of the tests matters. qobject_cast also succeeds for a base class, so where one
    // row class derives from another the more specific one has to be tried first. Local rows are
    // matched before the test for a running name query and so get their popover regardless of it.
    // A row that matches no class gets none.
    std::shared_ptr<BaseFloatingWidget> widget;
    if (qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(item))
        widget = std::make_shared<WelcomeWindowDatabasesDatabaseFileWidget>(item);
    else if (qobject_cast<AvailableDatabasesLocalLegacyDatabaseItemView *>(item))
        widget = std::make_shared<WelcomeWindowDatabasesOldDatabaseFileWidget>(item);
    else if (item->databaseInfo().isCurrentlyQueryingCloudKitName())
        return; // its name is not known yet
    else if (auto *legacy = qobject_cast<AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView *>(item))
        widget = std::make_shared<WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget>(legacy);
    else if (auto *cloudKit = qobject_cast<AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *>(item))
        widget = std::make_shared<WelcomeWindowDatabasesCloudKitAvailableFileWidget>(cloudKit);
    else if (auto *legacy = qobject_cast<AvailableDatabasesNotDownloadedLegacyiCloudDriveDatabaseItemView *>(item))
        widget = std::make_shared<WelcomeWindowDatabasesiCloudAvailableLegacyFileWidget>(legacy);
    else if (auto *iCloud = qobject_cast<AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *>(item))
        widget = std::make_shared<WelcomeWindowDatabasesiCloudAvailableFileWidget>(iCloud);
    if (!widget)
        return;
    // The nib's size, at the item's right side; an open widget keeps itself alive.
    widget->showAttachedToView(item, QSize(), BaseFloatingWidget::Edge::Right);
    if (widget->isOpen())
        Q_EMIT popoverShown();
}

BaseFloatingWidget *WelcomeWindowController::currentFileWidget() const
{
    // Returns whichever floating widget is topmost in the window, without checking that it is one
    // of the file widgets.
    return m_window ? BaseFloatingWidget::currentTopmostWidgetInWindow(m_window) : nullptr;
}

bool WelcomeWindowController::availableDatabasesViewDidDoubleClickItem(
    AvailableDatabasesView *view, AvailableDatabasesItemView *item)
{
    // Only rows that cast to this class open on a double-click. For others the method returns
    // false before touching the timer, so the popover asked for by the first click still appears.
    if (!qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(item))
        return false;
    // The first click of the double-click has started the popover timer. Left running, it would
    // bring up the popover while the database is being opened.
    cancelPopoverTimer();
    return availableDatabasesViewWantsDatabaseToOpenForItemView(view, item);
}

// ---------------------------------------------------------------------------------------------
// Opening

bool WelcomeWindowController::availableDatabasesViewWantsDatabaseToOpenForItemView(
    AvailableDatabasesView *, AvailableDatabasesItemView *item)
{
    openDatabaseOfItemView(item);
    // True even when openDatabaseOfItemView() returned early. Whether the opening worked is known
    // only later, and a failure is shown by showOpenError().
    return true;
}

bool WelcomeWindowController::availableDatabasesViewWantsToMigrateLocalLegacyDatabaseItemView(
    AvailableDatabasesView *, AvailableDatabasesLocalLegacyDatabaseItemView *item)
{
    // Opening an older database through the document controller converts it.
    openDatabaseOfItemView(item);
    return true;
}

void WelcomeWindowController::openDatabaseOfItemView(AvailableDatabasesItemView *item)
{
    if (!item || !m_delegate)
        return;
    const QUrl url = item->databaseInfo().databaseURL();
    if (!QFileInfo::exists(url.toLocalFile()))
        return; // vanished meanwhile; the list follows by itself
    if (m_window)
        BaseFloatingWidget::closeCurrentWidgetsInWindow(m_window);
    // The indicator goes on before the request is made, so that a callback that runs immediately
    // still finds it and can remove it.
    item->showProgressIndicator();
    QPointer<AvailableDatabasesItemView> guarded = item;
    QPointer<WelcomeWindowController> self = this;
    // The callback cleans up the row first, independently of the controller, since either can
    // outlive the other. A success needs nothing further here.
    m_delegate->openDatabaseAtURL(url, [self, guarded](const Error &error) {
        if (guarded)
            guarded->removeProgressIndicator();
        if (!self || !error)
            return;
        self->showOpenError(error);
    });
}

// Shows why a database could not be opened, for rows and dropped files alike. A cancellation by
// the user ends silently. The text comes from the underlying error if it has one with a
// description, and otherwise from the error itself.
void WelcomeWindowController::showOpenError(const Error &error)
{
    if (error.isUserCancelled())
        return;
    QString informative;
    if (const Error *underlying = error.underlyingError())
        informative = underlying->localizedDescription();
    if (informative.isEmpty())
        informative = error.localizedDescription();
    QPointer<WelcomeWindowController> self = this;
    showAlert(L10n::app("_MyDocument_CannotOpenFamilyTreeError"), informative,
              {L10n::core("_Common_OKButton", "CoreCommon")}, [self](int) {
                  // The delegate is asked only after the alert has been answered, so a change to
                  // the welcome window does not happen underneath the alert.
                  if (self && self->m_delegate)
                      self->m_delegate->checkIfWelcomeWindowShouldBeOpened();
              });
}

// ---------------------------------------------------------------------------------------------
// Renaming

bool WelcomeWindowController::isDatabaseOpenOrMigrating(const QUrl &url) const
{
    // Any one of the three is enough: a database open according to the delegate, a package
    // controller that exists for the URL, or a running conversion. Renaming and deleting both
    // refuse in that case. Without a delegate the first test counts as false.
    return (m_delegate && m_delegate->isDatabaseOpenAtURL(url)) ||
           CoreDataPackageController::getPackageControllerForURL(url) ||
           DatabaseConverter::isDatabaseAtURLCurrentlyMigrating(url);
}

bool WelcomeWindowController::availableDatabasesViewWantsToRenameDatabaseOfItemView(
    AvailableDatabasesView *, AvailableDatabasesItemView *item)
{
    if (!item || !m_window)
        return true;
    const DatabasesManagerDatabaseInfo info = item->databaseInfo();
    // Tested before the sheet appears, so the user does not type a name for nothing. The database
    // can still be opened while the sheet is up, which is why saveChanges() handles the same case
    // again from the manager's error.
    if (isDatabaseOpenOrMigrating(info.databaseURL())) {
        showAlert(L10n::app("_WelcomeWindow_RenameNotPossibleMessage", "WelcomeWindowStrings"),
                  L10n::app("_WelcomeWindow_RenameNotPossibleInformative", "WelcomeWindowStrings"),
                  {L10n::core("_Common_OKButton", "CoreCommon")});
        return true;
    }
    if (m_renameSheet)
        return true; // one name sheet at a time
    auto sheet = std::make_shared<CustomSaveSheetController>(info.name());
    sheet->setDelegate(this);
    sheet->setInformativeText(
        L10n::app("_WelcomeWindow_RenameInformative", "WelcomeWindowStrings"));
    sheet->setMessageText(L10n::app("_WelcomeWindow_RenameMessage", "WelcomeWindowStrings"));
    sheet->setIcon(ImageCatalog::imageNamed(QStringLiteral("DocIcon"), QSize(64, 64)));
    sheet->setDiscardButtonHidden(true);
    sheet->setSaveButtonTitle(L10n::app("_WelcomeWindow_RenameButton", "WelcomeWindowStrings"));
    // The row travels with the sheet as a guarded pointer. If the list deletes the row while the
    // name is being typed, saveChanges() reads null here and gives up.
    sheet->setUserData(QVariant::fromValue(QPointer<AvailableDatabasesItemView>(item)));
    // Stored before the sheet opens, because cancelChanges() and saveChanges() recognise their
    // sheet by comparing it with this member.
    m_renameSheet = sheet;
    sheet->openSheetForWindow(m_window);
    return true;
}

void WelcomeWindowController::cancelChanges(CustomSaveSheetController *sheet)
{
    if (sheet == m_renameSheet.get())
        m_renameSheet.reset(); // the sheet lives on until its button action has returned
}

void WelcomeWindowController::saveChanges(CustomSaveSheetController *sheet)
{
    if (!sheet)
        return;
    // The sheet keeps itself alive until its button action has returned.
    std::shared_ptr<CustomSaveSheetController> keep;
    // The move also empties m_renameSheet, so windowShowsAnotherSheet() no longer counts it and
    // another rename can be started while this one is running.
    if (sheet == m_renameSheet.get())
        keep = std::move(m_renameSheet);
    QPointer<AvailableDatabasesItemView> item =
        sheet->userData().value<QPointer<AvailableDatabasesItemView>>();
    if (!item)
        return; // the list dropped the database meanwhile
    const QUrl url = item->databaseInfo().databaseURL();
    // Blanks at both ends are dropped, so " My tree " is passed on as "My tree".
    const QString newName = sheet->saveName().trimmed();
    item->showProgressIndicator();
    auto progressWindow = std::make_shared<ProgressWindow>(m_window);
    progressWindow->setHeadlineTextString(
        L10n::app("_CloudKit_ProgressWindow_RenamingFamilyTreeMessage"));
    progressWindow->setInformativeTextString(
        L10n::app("_CloudKit_ProgressWindow_RenamingFamilyTreeInformative"));
    progressWindow->setIcon(ImageCatalog::imageNamed(QStringLiteral("DocIcon"), QSize(64, 64)));
    progressWindow->setProgress(-1);
    progressWindow->open();
    QPointer<WelcomeWindowController> self = this;
    // The lambda shares ownership of the progress window, which therefore lives until the rename
    // has finished even though this method returns earlier.
    DatabasesManager::sharedDatabasesManager().renameDatabaseAtURL(
        url, newName, [self, item, progressWindow](const Error &error, bool success) {
            // The progress window and the row's indicator are cleaned up before the test of self,
            // so neither stays behind when the controller has gone meanwhile.
            progressWindow->close();
            progressWindow->teardown();
            if (item)
                item->removeProgressIndicator();
            if (!self)
                return;
            // The database was opened after the check that precedes the sheet, so the user gets
            // the same explanation as there.
            if (error &&
                error.is(DatabasesManager::ErrorDomain, DatabasesManager::DatabaseIsOpen)) {
                self->showAlert(
                    L10n::app("_WelcomeWindow_RenameNotPossibleMessage", "WelcomeWindowStrings"),
                    L10n::app("_WelcomeWindow_RenameNotPossibleInformative",
                              "WelcomeWindowStrings"),
                    {L10n::core("_Common_OKButton", "CoreCommon")});
            } else if (error || !success) {
                // Covers a failure without an error object and an error without a description;
                // both keep this general text.
                QString informative =
                    L10n::app("_WelcomeWindow_CouldNotRenameInformative", "WelcomeWindowStrings");
                if (error && !error.localizedDescription().isEmpty())
                    informative = error.localizedDescription();
                self->showAlert(
                    L10n::app("_WelcomeWindow_CouldNotRenameMessage", "WelcomeWindowStrings"),
                    informative, {L10n::core("_Common_OKButton", "CoreCommon")});
            } else if (self->m_availableDatabasesView) {
                // The list is reloaded only after a successful rename, since a failed one leaves
                // it nothing new to show.
                self->m_availableDatabasesView->reloadData();
            }
        });
}

// ---------------------------------------------------------------------------------------------
// Deleting

bool WelcomeWindowController::availableDatabasesViewWantsToDeleteDatabaseOfLocalDatabaseItemView(
    AvailableDatabasesView *, AvailableDatabasesLocalDatabaseItemView *item)
{
    deleteDatabaseOfItemView(item);
    return true;
}

bool WelcomeWindowController::availableDatabasesViewWantsToDeleteLocalLegacyDatabaseItemView(
    AvailableDatabasesView *, AvailableDatabasesLocalLegacyDatabaseItemView *item)
{
    deleteDatabaseOfItemView(item);
    return true;
}

// Asks before deleting and adapts the question to where the database is kept: only here, on iCloud
// Drive, or also on CloudKit, where a shared one gets its own wording. The deletion itself happens
// in the answer handler, which ends in continueToDeleteDatabaseAtURL() for the local copy.
void WelcomeWindowController::deleteDatabaseOfItemView(AvailableDatabasesItemView *item)
{
    if (!item || !m_window)
        return;
    const QUrl url = item->databaseInfo().databaseURL();
    if (isDatabaseOpenOrMigrating(url)) {
        showAlert(L10n::app("_WelcomeWindow_DeleteNotPossibleMessage", "WelcomeWindowStrings"),
                  L10n::app("_WelcomeWindow_DeleteNotPossibleInformative", "WelcomeWindowStrings"),
                  {L10n::core("_Common_OKButton", "CoreCommon")});
        return;
    }
    const DatabasesManagerDatabaseInfo info = item->databaseInfo();
    const int type = info.databaseType();
    // The package's metadata is read only for a synced database, because && stops at the first
    // false. A true value makes liveOnCloudKit false below, so the user gets the plain question
    // and the deletion stays local.
    const bool firstDownloadFromLegacyContainer =
        type == DatabasesManagerDatabaseInfo::SyncedWithCloudKit
        && CoreDataPackageController::metadataForPackageAtURL(url)
               .value(CloudKitCoordinatorDatabaseHandler::InitialDownloadIsFromLegacyContainerMetadataKey)
               .toBool();
    // A database the service still keeps: the question offers to delete it there too.
    const bool liveOnCloudKit = type == DatabasesManagerDatabaseInfo::SyncedWithCloudKit
                                && !info.zonePrefixNotFoundOnCloudKit() && !firstDownloadFromLegacyContainer;
    QString message = welcomeString("_WelcomeWindow_DeleteMessage").arg(info.name());
    QString informative = welcomeString("_WelcomeWindow_DeleteInformative");
    // The answer handler goes by position: cancel first, the full deletion second, and for live
    // CloudKit databases a third button that deletes only the local copy. The branches below
    // replace the second title or append the third, so changing the order means changing the
    // handler too.
    QStringList buttons = {L10n::core("_Common_CancelButton", "CoreCommon"),
                           L10n::core("_Common_DeleteButton", "CoreCommon")};
    if (type == DatabasesManagerDatabaseInfo::KeptOniCloudDrive) {
        informative = welcomeString("_WelcomeWindow_iCloudDeleteInformative");
        buttons[1] = welcomeString("_WelcomeWindow_iCloudDeleteButton");
    } else if (liveOnCloudKit && info.isSharedDatabaseInSharedZone()) {
        message = welcomeString("_WelcomeWindow_CloudKitSharedZoneDeleteMessage").arg(info.name());
        informative = welcomeString("_WelcomeWindow_SharedCloudKitDeleteInformative");
        buttons[1] = welcomeString("_WelcomeWindow_CloudKitDeleteLocalAndStopSharingCloudKitButton");
        buttons << welcomeString("_WelcomeWindow_CloudKitDeleteOnlyLocalButton");
    } else if (liveOnCloudKit) {
        informative = welcomeString("_WelcomeWindow_CloudKitDeleteInformative");
        buttons[1] = welcomeString("_WelcomeWindow_CloudKitDeleteLocalAndCloudKitButton");
        buttons << welcomeString("_WelcomeWindow_CloudKitDeleteOnlyLocalButton");
    }
    // The handler works with values copied now, because the row may be gone when the answer comes.
    // The row itself is needed only for its indicator.
    QPointer<WelcomeWindowController> self = this;
    QPointer<AvailableDatabasesItemView> guarded = item;
    const QString zonePrefix = info.cloudKitZonePrefix();
    const auto answered = [self, guarded, url, type, liveOnCloudKit, zonePrefix](int response) {
        // Cancel, or any response other than the two deleting buttons, ends here before anything
        // has been touched.
        if (!self || (response != AlertPresenter::SecondButtonReturn && response != AlertPresenter::ThirdButtonReturn))
            return;
        if (guarded)
            guarded->showProgressIndicator();
        // No copy on CloudKit has to be removed in this case. For a database on iCloud Drive the
        // list's updates are first held back for SuspendUpdatesAfterMoveMs from now, so the hold
        // is in place before the deletion starts.
        if (!liveOnCloudKit) {
            if (type == DatabasesManagerDatabaseInfo::KeptOniCloudDrive && self->m_availableDatabasesView)
                self->m_availableDatabasesView->suspendUpdatesUntilDate(
                    QDateTime::currentDateTimeUtc().addMSecs(SuspendUpdatesAfterMoveMs));
            self->continueToDeleteDatabaseAtURL(url);
            return;
        }
        if (response == AlertPresenter::ThirdButtonReturn) {
            self->continueToDeleteDatabaseAtURL(url); // only the copy on this computer goes
            return;
        }
        // The second button removes the copy on the service first, and the local one only after
        // that succeeded. In the opposite order a failure on the service would come after the
        // local copy had already been deleted.
        self->removeOnCloudKitShowingProgress(guarded, zonePrefix, [self, url](const Error &error) {
            if (error) {
                // Nothing is deleted here when the service kept its copy.
                CloudKitCoordinator::sharedCloudKitCoordinator()->handleFatalCloudKitError(
                    error, nullptr, DeleteLocalAndCloudKitPosition);
                return;
            }
            if (self)
                self->continueToDeleteDatabaseAtURL(url);
        });
    };
    AlertPresenter *alert = showAlert(message, informative, buttons, answered);
    // The returned pointer belongs to m_alerts and is used only here, directly after the call. It
    // must not be kept, because the alert is released once it has been answered.
    if (alert)
        alert->setAlertStyle(AlertPresenter::Style::Critical);
}

// Deletes the local copy, then offers to delete its backups. The first part reports its error as a
// return value; the second runs through callbacks, which may come after this method has returned.
void WelcomeWindowController::continueToDeleteDatabaseAtURL(const QUrl &url)
{
    const Error error = DatabasesManager::sharedDatabasesManager().deleteDatabaseAtURL(url);
    if (error) {
        // Nothing was deleted: say so, and leave the backups alone.
        if (m_availableDatabasesView)
            if (AvailableDatabasesItemView *item =
                    m_availableDatabasesView->itemViewForDatabaseURL(url))
                item->removeProgressIndicator();
        showAlert(L10n::app("_WelcomeWindow_CouldNotDeleteMessage", "WelcomeWindowStrings"),
                  error.localizedDescription(), {L10n::core("_Common_OKButton", "CoreCommon")});
        return;
    }
    if (m_availableDatabasesView)
        m_availableDatabasesView->reloadData();
    // Only the last suffix is removed, so a file named "Tree.2.abc" gives "Tree.2". The backup
    // manager identifies the backups by this name, since the package itself no longer exists.
    const QString packageName = QFileInfo(url.toLocalFile()).completeBaseName();
    QPointer<WelcomeWindowController> self = this;
    // The backup manager reports its work through the progress handler; the window comes up
    // with the first report only (nothing shows when there are no backups or the user keeps
    // them).
    auto progressWindow = std::make_shared<ProgressWindow>(m_window);
    progressWindow->setHeadlineTextString(
        L10n::app("_WelcomeWindow_DeletingBackupsMessage", "WelcomeWindowStrings"));
    // Held through a shared_ptr because the lambdas copy what they capture. With a plain bool the
    // final handler would not see that the progress handler had opened the window.
    auto progressShown = std::make_shared<bool>(false);
    BackupRestoreManager::sharedBackupRestoreManager()
        .askToDeleteBackupsIfAvailableOfJustDeletedFamilyTreeWithPackageName(
            packageName,
            [progressWindow, progressShown](double progress) {
                if (!*progressShown) {
                    *progressShown = true;
                    progressWindow->open();
                }
                progressWindow->setProgress(float(progress));
            },
            [self](const Question &question, std::function<void(int)> completion) {
                // Without a window the question cannot be shown, so it is answered with cancel.
                // Returning without calling completion would leave the backup manager without an
                // answer.
                if (!self || !self->m_window) {
                    completion(Question::CancelAnswer);
                    return;
                }
                QuestionPresentationHelper::showQuestion(&question, self->m_window,
                                                         std::move(completion));
            },
            [self, progressWindow, progressShown](const Error &backupsError) {
                // Closing makes sense only for a window that was opened, while the teardown is
                // needed in both cases because the object was created beforehand.
                if (*progressShown)
                    progressWindow->close();
                progressWindow->teardown();
                if (self && backupsError)
                    self->showAlert(L10n::app("_WelcomeWindow_CouldNotDeleteBackupsMessage",
                                              "WelcomeWindowStrings"),
                                    backupsError.localizedDescription(),
                                    {L10n::core("_Common_OKButton", "CoreCommon")});
            });
}

// ---------------------------------------------------------------------------------------------
// Dropped files

ConfigurationView *WelcomeWindowController::listConfigurationView() const
{
    return m_listConfigurationView;
}

bool WelcomeWindowController::availableDatabasesViewWantsToDisplayConfigurationUIForObjectAttachedToView(
    AvailableDatabasesView *, BaseConfiguration *object, QWidget *attachedToView)
{
    // False tells the list that nothing was handled. Below, a click that merely closes the popover
    // returns true as well, since that too is a complete response.
    if (!object || !attachedToView)
        return false;
    // A click while the popover was just showing at the button only closes it.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(attachedToView))
        return true;
    // The view is held in m_listConfigurationView, which listConfigurationView() hands out and
    // teardown() releases.
    ConfigurationView::showKeptPopover(m_listConfigurationView, ConfigurationView::Objects{object}, attachedToView,
                                       BaseFloatingWidget::Edge::Bottom, ListConfigurationPopoverWidth);
    return true;
}

bool WelcomeWindowController::availableDatabasesViewAcceptedDropOfFileAtURL(
    AvailableDatabasesView *, const QUrl &url)
{
    if (!m_delegate || !AvailableDatabasesView::isAcceptableDropURL(url))
        return false;
    // Lower-casing makes the test independent of case, so TREE.GED is imported just like tree.ged.
    // Every other file that passed isAcceptableDropURL() is opened as a database. A drop has no
    // row, so there is no indicator to manage.
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    if (suffix == QLatin1String("ged") || suffix == QLatin1String("gedcom")) {
        m_delegate->importGedcomAtURL(url);
        return true;
    }
    QPointer<WelcomeWindowController> self = this;
    m_delegate->openDatabaseAtURL(url, [self](const Error &error) {
        if (self && error)
            self->showOpenError(error);
    });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Alerts and questions

QList<AlertPresenter *> WelcomeWindowController::openAlerts() const
{
    QList<AlertPresenter *> result;
    // An answered alert stays in the vector until its handler has removed it, so being listed does
    // not mean being open. The pointers returned are borrowed; m_alerts keeps the ownership.
    for (const auto &alert : m_alerts)
        if (alert->isOpen())
            result.append(alert.get());
    return result;
}

// Puts up an alert without blocking and keeps it in m_alerts until it is answered. The buttons are
// added in the order given, and completion receives the response by that order, so callers compare
// it with SecondButtonReturn for the second title. An empty completion is allowed for alerts that
// only inform.
AlertPresenter *WelcomeWindowController::showAlert(const QString &message,
                                                   const QString &informative,
                                                   const QStringList &buttons,
                                                   std::function<void(int response)> completion,
                                                   bool applicationModal)
{
    auto alert = std::make_unique<AlertPresenter>();
    AlertPresenter *raw = alert.get();
    alert->setMessageText(message);
    alert->setInformativeText(informative);
    for (const QString &title : buttons)
        alert->addButtonWithTitle(title);
    m_alerts.push_back(std::move(alert));
    QPointer<WelcomeWindowController> self = this;
    auto handler = [self, raw, completion = std::move(completion)](int response) {
        // The caller's completion runs while the alert is still stored. It may show another alert,
        // which can move the vector's elements, so the entry is searched for only afterwards and
        // by its pointer.
        if (completion)
            completion(response);
        // The completion may also have ended the controller, and m_alerts with it.
        if (!self)
            return;
        auto &alerts = self->m_alerts;
        for (auto it = alerts.begin(); it != alerts.end(); ++it) {
            if (it->get() == raw) {
                // Ownership is taken out before the entry is erased, so teardown() runs when the
                // vector is already in order. The alert is destroyed when released goes out of
                // scope at the break.
                std::unique_ptr<AlertPresenter> released = std::move(*it);
                alerts.erase(it);
                released->teardown();
                break;
            }
        }
    };
    // An application-modal alert is deliberately given no window to attach to. Otherwise the alert
    // belongs to the welcome window, and m_window can be null when none has been built.
    raw->beginSheetModalForWindow(applicationModal ? nullptr : m_window.data(), handler);
    return raw;
}

// ---------------------------------------------------------------------------------------------
// Cloud requests

namespace {

CloudKitCoordinator *coordinator()
{
    return CloudKitCoordinator::sharedCloudKitCoordinator();
}

} // namespace

// Both cloud notifications end here. A list that has not been started is skipped, because open()
// starts it when the window is shown again.
void WelcomeWindowController::reloadListForCloudChange()
{
    if (m_availableDatabasesView && m_availableDatabasesView->isStarted())
        m_availableDatabasesView->reloadData();
}

void WelcomeWindowController::cloudKitAccountStatusHasChanged()
{
    reloadListForCloudChange();
}

void WelcomeWindowController::cloudKitZonesHaveChanged()
{
    reloadListForCloudChange();
}

void WelcomeWindowController::cloudKitCoordinatorWantsToAskQuestion(CloudKitCoordinator *, const Question &question,
                                                                    std::function<void(int answer)> completion)
{
    // The completion has to be called even when there is nowhere to show the question, or the
    // coordinator would never get its answer.
    if (!m_window) {
        completion(Question::CancelAnswer);
        return;
    }
    // The helper keeps the question until it is answered.
    QuestionPresentationHelper::showQuestion(&question, m_window, std::move(completion));
}

// Removes the copy on the service and leaves the local one alone; the three deleting paths share
// it. The row may be null. The function passed as then is called after success and failure alike
// and has to deal with the error itself. It also runs when the controller no longer exists, so it
// must guard what it uses.
void WelcomeWindowController::removeOnCloudKitShowingProgress(AvailableDatabasesItemView *item,
                                                              const QString &zonePrefix,
                                                              std::function<void(const Error &)> then)
{
    if (item)
        item->showProgressIndicator();
    auto progress = std::make_shared<ProgressWindow>(m_window);
    progress->setHeadlineTextString(L10n::app("_CloudKit_ProgressWindow_DeletingFamilyTreeMessage"));
    progress->setInformativeTextString(L10n::app("_CloudKit_ProgressWindow_DeletingFamilyTreeInformative"));
    progress->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("CloudKitLogo"), true, QSize(64, 64)));
    progress->setProgress(-1);
    progress->open();
    QPointer<AvailableDatabasesItemView> guarded = item;
    // The progress window is owned by this lambda until the service answers. It and the row's
    // indicator are gone before then is called, so an error shown from there does not appear on
    // top of a progress window.
    coordinator()->removeCloudKitDatabaseOnCloudKitWithZonePrefix(zonePrefix, [guarded, progress, then](const Error &error) {
        progress->close();
        progress->teardown();
        if (guarded)
            guarded->removeProgressIndicator();
        then(error);
    });
}

bool WelcomeWindowController::availableDatabasesViewWantsToEnableCloudKitOfLocalDatabaseItemView(
    AvailableDatabasesView *, AvailableDatabasesLocalDatabaseItemView *item)
{
    if (!item)
        return true;
    // Shown before the request, which may take a while to report back. The callback decides
    // whether it ends at once or stays.
    item->showProgressIndicator();
    QPointer<AvailableDatabasesItemView> guarded = item;
    coordinator()->startInitialUploadAndEnableCloudKitForCoreDataPackageControllerAtURL(
        item->databaseInfo().databaseURL(),
        [guarded](const Error &error) {
            // Receives the result of every attempt, successful ones included; the constant tells
            // the coordinator which operation it belongs to. The call comes before the test of the
            // row, so an error is reported even when the row is gone.
            coordinator()->handleFatalCloudKitError(error, nullptr, EnableCloudKitPosition);
            if (!guarded)
                return;
            // Started: the row (and its popover) keep waiting until the list shows the change.
            if (error)
                guarded->removeProgressIndicator();
            else
                guarded->showProgressIndicatorUntilNextUpdate();
        },
        this);
    return true;
}

bool WelcomeWindowController::availableDatabasesViewWantsToDetachCloudKitOfLocalDatabaseItemView(
    AvailableDatabasesView *, AvailableDatabasesLocalDatabaseItemView *item)
{
    if (!item)
        return true;
    item->showProgressIndicator();
    QPointer<AvailableDatabasesItemView> guarded = item;
    coordinator()->detachCloudKitForCoreDataPackageControllerAtURL(item->databaseInfo().databaseURL(),
                                                                   [guarded](const Error &error) {
                                                                       coordinator()->handleFatalCloudKitError(
                                                                           error, nullptr, DetachCloudKitPosition);
                                                                       // Unlike after enabling, the indicator ends in both
                                                                       // cases, because nothing further is awaited once the
                                                                       // detaching has reported back.
                                                                       if (guarded)
                                                                           guarded->removeProgressIndicator();
                                                                   });
    return true;
}

// Removes a database from the service after a question, while the file on this computer stays. The
// shared flag changes only the wording; both cases run the same removal.
bool WelcomeWindowController::availableDatabasesViewWantsToDeleteCloudKitButKeepLocalCopyOfLocalDatabaseItemView(
    AvailableDatabasesView *, AvailableDatabasesLocalDatabaseItemView *item)
{
    if (!item || !m_window)
        return true;
    // What the handler needs is copied before the question is shown, because the list may replace
    // the row while the alert is up.
    const DatabasesManagerDatabaseInfo info = item->databaseInfo();
    const bool shared = info.isSharedDatabaseInSharedZone();
    QPointer<WelcomeWindowController> self = this;
    QPointer<AvailableDatabasesItemView> guarded = item;
    const QString zonePrefix = info.cloudKitZonePrefix();
    showAlert(shared ? welcomeString("_WelcomeWindow_RemoveSharedOnCloudKitMessage")
                     : welcomeString("_WelcomeWindow_RemoveOnCloudKitMessage"),
              shared ? welcomeString("_WelcomeWindow_RemoveSharedOnCloudKitInformative")
                     : welcomeString("_WelcomeWindow_RemoveOnCloudKitInformative"),
              {L10n::core("_Common_CancelButton", "CoreCommon"),
               shared ? welcomeString("_WelcomeWindow_RemoveSharedOnCloudKitButton")
                      : welcomeString("_WelcomeWindow_RemoveOnCloudKitButton")},
              [self, guarded, zonePrefix](int response) {
                  if (!self || response != AlertPresenter::SecondButtonReturn) {
                      if (guarded)
                          guarded->removeProgressIndicator(); // ends the popover's wait
                      return;
                  }
                  // No local deletion follows, in contrast to deleteDatabaseOfItemView(); the
                  // outcome is only passed to the error handling.
                  self->removeOnCloudKitShowingProgress(guarded, zonePrefix, [](const Error &error) {
                      coordinator()->handleFatalCloudKitError(error, nullptr, RemoveFromCloudKitKeepingLocalCopyPosition);
                  });
              });
    return true;
}

// Starts a download from either the current or the legacy container. The flag chooses the
// coordinator call and the position reported with an error, while the indicator is handled the
// same way for both.
void WelcomeWindowController::startDownloadOfItemView(AvailableDatabasesItemView *item, bool legacy)
{
    if (!item)
        return;
    item->showProgressIndicator();
    QPointer<AvailableDatabasesItemView> guarded = item;
    // After a good start the indicator stays until the list replaces the item.
    const auto started = [guarded, legacy](const Error &error) {
        // Only failures are dealt with, because this callback reports that the download has
        // started, not that it has finished.
        if (!error)
            return;
        coordinator()->handleFatalCloudKitError(error, nullptr,
                                                legacy ? StartLegacyDownloadPosition : StartDownloadPosition);
        if (guarded)
            guarded->removeProgressIndicator();
    };
    const QString zonePrefix = item->databaseInfo().cloudKitZonePrefix();
    if (legacy)
        coordinator()->startDownloadOfLegacyCloudKitDatabaseWithZonePrefix(zonePrefix, started);
    else
        coordinator()->startInitialDownloadOfCloudKitDatabaseWithZonePrefix(zonePrefix, started);
}

bool WelcomeWindowController::availableDatabasesViewWantsToDownloadDatabaseFromCloudKitOfItemView(
    AvailableDatabasesView *, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *item)
{
    startDownloadOfItemView(item, false);
    return true;
}

bool WelcomeWindowController::availableDatabasesViewWantsToDownloadDatabaseFromLegacyCloudKitOfItemView(
    AvailableDatabasesView *, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *item)
{
    // The row arrives with the same type as for the current container, so the flag is what directs
    // the request to the legacy call.
    startDownloadOfItemView(item, true);
    return true;
}

bool WelcomeWindowController::availableDatabasesViewWantsToDeleteCloudKitDatabaseOfItemView(
    AvailableDatabasesView *, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *item)
{
    deleteCloudKitOnlyDatabaseOfItemView(item);
    return true;
}

bool WelcomeWindowController::availableDatabasesViewWantsToDeleteLegacyCloudKitDatabaseOfItemView(
    AvailableDatabasesView *, AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *item)
{
    deleteCloudKitOnlyDatabaseOfItemView(item);
    return true;
}

// Deletes a database that has no copy on this computer. There is therefore no check for an open
// database and no local deletion afterwards. For a shared one the texts speak of ending the
// sharing, but the call that follows is the same.
void WelcomeWindowController::deleteCloudKitOnlyDatabaseOfItemView(AvailableDatabasesItemView *item)
{
    if (!item || !m_window)
        return;
    const DatabasesManagerDatabaseInfo info = item->databaseInfo();
    const bool shared = info.isSharedDatabaseInSharedZone();
    QPointer<WelcomeWindowController> self = this;
    QPointer<AvailableDatabasesItemView> guarded = item;
    const QString zonePrefix = info.cloudKitZonePrefix();
    AlertPresenter *alert = showAlert(
        shared ? welcomeString("_WelcomeWindow_CloudKitSharedZoneDeleteMessage").arg(info.name())
               : welcomeString("_WelcomeWindow_DeleteMessage").arg(info.name()),
        shared ? welcomeString("_WelcomeWindow_CloudKitSharedZoneDeleteInformative")
               : welcomeString("_WelcomeWindow_CloudKitZoneDeleteInformative"),
        {L10n::core("_Common_CancelButton", "CoreCommon"),
         shared ? L10n::core("_Common_StopSharingButton", "CoreCommon")
                : L10n::core("_Common_DeleteButton", "CoreCommon")},
        [self, guarded, zonePrefix](int response) {
            // Only the second button goes ahead. The row shows no indicator yet, because
            // removeOnCloudKitShowingProgress() sets it, so a cancel has nothing to undo.
            if (!self || response != AlertPresenter::SecondButtonReturn)
                return;
            self->removeOnCloudKitShowingProgress(guarded, zonePrefix, [](const Error &error) {
                coordinator()->handleFatalCloudKitError(error, nullptr, DeleteCloudKitDatabasePosition);
            });
        });
    if (alert)
        alert->setAlertStyle(AlertPresenter::Style::Critical);
}

// Moves a local database to or from iCloud, depending on toICloud. The manager reports the result
// as a return value, so an error can be handled right here without callbacks or guarded pointers.
void WelcomeWindowController::moveDatabaseOfItemViewWithICloud(AvailableDatabasesView *view,
                                                               AvailableDatabasesItemView *item, bool toICloud)
{
    if (!item)
        return;
    // The hold has to be in place before the move begins, since the move changes what the list
    // would find on an update. The deadline is absolute, SuspendUpdatesAfterMoveMs from now in
    // UTC.
    if (view)
        view->suspendUpdatesUntilDate(QDateTime::currentDateTimeUtc().addMSecs(SuspendUpdatesAfterMoveMs));
    // After a successful move nothing here removes the indicator; it lasts until the list's next
    // update.
    item->showProgressIndicatorUntilNextUpdate();
    DatabasesManager &manager = DatabasesManager::sharedDatabasesManager();
    const QUrl url = item->databaseInfo().databaseURL();
    const Error error = toICloud ? manager.moveDatabaseAtURLToiCloud(url) : manager.moveDatabaseAtURLFromiCloud(url);
    if (!error)
        return;
    // Nothing moved, so no update would end the indicator.
    item->removeProgressIndicator();
    showAlert(error.localizedDescription(), error.localizedRecoverySuggestion(),
              {L10n::core("_Common_OKButton", "CoreCommon")});
}

bool WelcomeWindowController::availableDatabasesViewWantsToMoveLocalDatabaseItemViewToiCloud(
    AvailableDatabasesView *view, AvailableDatabasesLocalDatabaseItemView *item)
{
    moveDatabaseOfItemViewWithICloud(view, item, true);
    return true;
}

bool WelcomeWindowController::availableDatabasesViewWantsToMoveLocalDatabaseItemViewFromiCloud(
    AvailableDatabasesView *view, AvailableDatabasesLocalDatabaseItemView *item)
{
    if (!item || !m_window)
        return true;
    QPointer<WelcomeWindowController> self = this;
    QPointer<AvailableDatabasesView> guardedView = view;
    QPointer<AvailableDatabasesItemView> guarded = item;
    // Moving out of iCloud is confirmed first, while the move into it starts at once. The view is
    // guarded as well because the answer comes later; if it has gone, the move still runs, only
    // without holding back updates.
    showAlert(welcomeString("_WelcomeWindow_RemoveFromiCloudMessage"),
              welcomeString("_WelcomeWindow_RemoveFromiCloudInformative"),
              {L10n::core("_Common_CancelButton", "CoreCommon"), welcomeString("_WelcomeWindow_iCloudRemoveButton")},
              [self, guardedView, guarded](int response) {
                  if (self && guarded && response == AlertPresenter::SecondButtonReturn)
                      self->moveDatabaseOfItemViewWithICloud(guardedView, guarded, false);
                  else if (guarded)
                      guarded->removeProgressIndicator(); // ends the popover's wait
              });
    return true;
}

bool WelcomeWindowController::availableDatabasesViewWantsToDownloadDatabaseFromiCloudDriveOfItemView(
    AvailableDatabasesView *, AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *item)
{
    if (item)
        downloadDatabaseInfoFromiCloudDrive(item->databaseInfo(), item);
    return true;
}

bool WelcomeWindowController::availableDatabasesViewWantsToDownloadLegacyDatabaseFromiCloudDriveOfItemView(
    AvailableDatabasesView *, AvailableDatabasesNotDownloadediCloudDriveDatabaseItemView *item)
{
    // A legacy row takes the same path as a current one, because the download needs nothing but
    // the URL in the row's database info.
    if (item)
        downloadDatabaseInfoFromiCloudDrive(item->databaseInfo(), item);
    return true;
}

// Only starts the download and returns; the error tells whether it could be started. On success
// the indicator stays until the list's next update, and on failure it is removed here because no
// such update would follow. The row may be null, which affects only the indicator.
void WelcomeWindowController::downloadDatabaseInfoFromiCloudDrive(const DatabasesManagerDatabaseInfo &info,
                                                                  AvailableDatabasesItemView *item)
{
    if (item)
        item->showProgressIndicatorUntilNextUpdate();
    const Error error = DatabasesManager::sharedDatabasesManager().beginDownloadOfDatabaseFromICloudAtURL(
        info.databaseURL());
    if (!error)
        return;
    if (item)
        item->removeProgressIndicator();
    showAlert(error.localizedDescription(), error.localizedRecoverySuggestion(),
              {L10n::core("_Common_OKButton", "CoreCommon")});
}

// ---------------------------------------------------------------------------------------------
// Accepting a share

void WelcomeWindowController::openAcceptCloudKitShareURLSheet()
{
    // The same helper as for the backups sheet, so this opens the window if necessary and does
    // nothing while another sheet is showing.
    openSheetOnWindowKeptIn(&WelcomeWindowController::m_acceptShareSheet);
}

WelcomeWindowControllerAcceptCloudKitShareURLSheet *WelcomeWindowController::acceptCloudKitShareURLSheet() const
{
    return m_acceptShareSheet && m_acceptShareSheet->isOpen() ? m_acceptShareSheet.get() : nullptr;
}
