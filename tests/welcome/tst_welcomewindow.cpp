/*
 * Drives a real welcome window over a temporary folder of database packages and checks what the
 * window shows, what changes on disk and what reaches a fake delegate. Each test starts with a new
 * folder of three packages, a reset delegate and a new controller, and ends with the popovers
 * closed and the controller torn down. Tests act through rows, buttons, sheets or the controller's
 * click handler, then often poll, because popovers, list updates and alerts may arrive through the
 * event loop. The databases manager, the backup manager and the user defaults are shared, so init
 * points the first two at the new folder and a test that changes the defaults puts them back.
 */
#include "WelcomeTestHelpers.h"
#include "support/TestSupport.h"

#include "core/database/BackupRestoreManager.h"
#include "core/database/DatabasesManager.h"
#include "core/database/PackageMetadata.h"
#include "core/store/PackageFormat.h"
#include "corewidgets/AvailableDatabasesLocalDatabaseItemView.h"
#include "configuration/ConfigurationView.h"
#include "corewidgets/AvailableDatabasesView.h"
#include "corewidgets/AvailableDatabasesViewConfiguration.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/CustomSaveSheetController.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"
#include "welcome/WelcomeWindow.h"
#include "welcome/WelcomeWindowController.h"
#include "welcome/WelcomeWindowDatabasesDatabaseFileWidget.h"
#include "welcome/WelcomeWindowDatabasesOldDatabaseFileWidget.h"
#include "welcome/WelcomeWindowTitleView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace WelcomeTest;

// Qt Test runs the private slots in the order declared here, with init and cleanup around each
// run. A slot with a matching _data slot runs once per row, so the five rename rows get five
// separate folders and controllers.
class TestWelcomeWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listShowsPackagesWithCountsFavouriteAndLabel();
    void listFollowsAvailableDatabasesChanged();
    void doubleClickOpensWithoutPopover();
    void singleClickShowsInfoPopoverOnce();
    void clickOnOpenPopoverItemOnlyClosesIt();
    void popoverWritesFavouriteAndLabel();
    void olderDatabasePopoverMigrates();
    void openErrorIsReported();
    void renameThroughTheList_data();
    void renameThroughTheList();
    void renameCancelChangesNothing();
    void renameOfOpenDatabaseIsRefused();
    void deleteAsksAndCancelKeeps();
    void deleteAsksAboutBackups();
    void deleteOfOpenDatabaseIsRefused();
    void dropOfFiles_data();
    void dropOfFiles();
    void closeAndReopenKeepsFrame();
    void sidebarActionsReachTheDelegate();
    void listConfigurationPopoverTogglesAndReorders();
    void screenshots();

private:
    AvailableDatabasesItemView *itemNamed(const QString &name) const;
    void openWindow();

    // Subfolder of m_dir that the manager lists. Backups and dropped files go beside it, not into
    // it, so they don't turn up as extra rows.
    QString m_folder;
    // Owns the folder on disk: when init assigns a new one, the old QTemporaryDir deletes its
    // content. The controller that used it is gone by then, because cleanup has already run.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WelcomeWindowController> m_controller;
    // The controller is given the address of this member, so it has to stay in place while a
    // controller exists. init therefore resets it by assignment.
    FakeWelcomeWindowDelegate m_delegate;
};

// Runs once before the first init, which already uses the shared manager.
void TestWelcomeWindow::initTestCase()
{
    DatabasesManager::startup();
}

void TestWelcomeWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_folder = m_dir->path() + QStringLiteral("/Databases");
    // The result converts to true on failure, hence the negation. The metadata and backup calls
    // further down are checked in the same way.
    QVERIFY(!DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(m_folder));
    BackupRestoreManager::sharedBackupRestoreManager().setBackupsFolderPath(m_dir->path() +
                                                                            "/Backups");
    // The three packages differ on purpose: one has a label colour, one is plain and one is a
    // favourite. Zetterberg Research is last by name, so finding it first proves that favourites
    // are sorted ahead. Tests rely on these names and counts.
    makePackage(m_folder, QStringLiteral("Miller Family"), 1234, 456, false, QColor("#3b82f6"));
    makePackage(m_folder, QStringLiteral("Anderson Tree"), 87, 31);
    makePackage(m_folder, QStringLiteral("Zetterberg Research"), 1, 1, true);
    // Clears the recorded URLs, call counts and settings of the previous test, so that comparisons
    // with a whole list, such as openedURLs, see this test's calls alone.
    m_delegate = FakeWelcomeWindowDelegate();
    m_controller = std::make_unique<WelcomeWindowController>();
    m_controller->setDelegate(&m_delegate);
}

void TestWelcomeWindow::cleanup()
{
    // Popovers go first, while the controller and the rows they are attached to still exist.
    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    m_controller->teardown();
    m_controller.reset();
    // A click soon after a popover closed can be treated as part of that closing. Waiting out the
    // interval, with 20 ms to spare, keeps this test from influencing the first click of the next.
    QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 20);
}

// Waits until the window is exposed, since mouse events and visibility checks need it on screen. A
// failing check leaves this helper only; the calling test is marked as failed but goes on.
void TestWelcomeWindow::openWindow()
{
    m_controller->open();
    QVERIFY(QTest::qWaitForWindowExposed(m_controller->window()));
}

// Searches the rows as they are at the moment of the call, so look a row up again after anything
// that may replace it. The result is null when no row has the name, which tests use to prove that
// a row is gone.
AvailableDatabasesItemView *TestWelcomeWindow::itemNamed(const QString &name) const
{
    for (AvailableDatabasesItemView *item : m_controller->availableDatabasesView()->itemViews())
        if (item->databaseInfo().name() == name)
            return item;
    return nullptr;
}

void TestWelcomeWindow::listShowsPackagesWithCountsFavouriteAndLabel()
{
    openWindow();
    const auto items = m_controller->availableDatabasesView()->itemViews();
    QCOMPARE(items.size(), 3);
    // Favourites first, then by name.
    QCOMPARE(items.at(0)->databaseInfo().name(), QStringLiteral("Zetterberg Research"));
    QCOMPARE(items.at(1)->databaseInfo().name(), QStringLiteral("Anderson Tree"));
    QCOMPARE(items.at(2)->databaseInfo().name(), QStringLiteral("Miller Family"));
    QVERIFY(items.at(0)->databaseInfo().isFavorite());
    QCOMPARE(items.at(2)->databaseInfo().numberOfPersons(), 1234);
    QCOMPARE(items.at(2)->databaseInfo().numberOfFamilies(), 456);
    QCOMPARE(items.at(2)->databaseInfo().labelColor(), QColor("#3b82f6"));
    // The wording comes from a static function, so singular and plural can be checked without a
    // row that has these counts.
    QCOMPARE(AvailableDatabasesLocalDatabaseItemView::countsText(1, 1),
             QStringLiteral("1 person · 1 family"));
    QCOMPARE(AvailableDatabasesLocalDatabaseItemView::countsText(87, 31),
             QStringLiteral("87 persons · 31 families"));
}

void TestWelcomeWindow::listFollowsAvailableDatabasesChanged()
{
    openWindow();
    AvailableDatabasesView *list = m_controller->availableDatabasesView();
    // A QPointer becomes null when its object is destroyed. Comparing it with a new lookup later
    // shows that the update kept this very row instead of building another one with the same name.
    QPointer<AvailableDatabasesItemView> kept = itemNamed(QStringLiteral("Anderson Tree"));
    makePackage(m_folder, QStringLiteral("Baker"), 5, 2);
    // Writing a package to the folder is followed by an explicit notification. The list may take
    // it up later, so the size is polled until the three packages from init and the new one make
    // four.
    DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
    QTRY_COMPARE(list->itemViews().size(), 4);
    QVERIFY(itemNamed(QStringLiteral("Baker")));
    QCOMPARE(itemNamed(QStringLiteral("Anderson Tree")), kept.data()); // rows are kept

    // Counts changed in the metadata are shown after the notification.
    QVERIFY(!PackageMetadata::updateInPackage(m_folder + "/Baker.alrpkg",
                                              {{PackageFormat::MetadataNumberOfPersons, 9}}));
    DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
    // The lookup is repeated on every attempt, so the check works whether the row is updated in
    // place or replaced.
    QTRY_COMPARE(itemNamed(QStringLiteral("Baker"))->databaseInfo().numberOfPersons(), 9);

    QDir(m_folder + "/Baker.alrpkg").removeRecursively();
    DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
    QTRY_COMPARE(list->itemViews().size(), 3);

    // A stopped list does not follow.
    m_controller->close();
    QVERIFY(!list->isStarted());
    makePackage(m_folder, QStringLiteral("Later"), 1, 0);
    DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
    // That nothing happens can't be polled for. The fixed wait gives a list that still followed
    // the time to grow to four rows before the size is checked.
    QTest::qWait(400);
    QCOMPARE(list->itemViews().size(), 3);
}

void TestWelcomeWindow::doubleClickOpensWithoutPopover()
{
    openWindow();
    AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Miller Family"));
    // The first click of a double click looks like a single click and starts the popover timer.
    // The double click that follows has to stop this timer as well as open the database.
    QTest::mouseClick(item, Qt::LeftButton);
    QVERIFY(m_controller->hasPendingPopoverTimer());
    QTest::mouseDClick(item, Qt::LeftButton);
    QCOMPARE(m_delegate.openedURLs, {item->databaseInfo().databaseURL()});
    QVERIFY(!m_controller->hasPendingPopoverTimer());
    // Waits beyond the delay to catch a popover that would still appear late over the opening
    // database.
    QTest::qWait(WelcomeWindowController::PopoverDelayMs + 150);
    QVERIFY(!m_controller->currentFileWidget());
}

void TestWelcomeWindow::singleClickShowsInfoPopoverOnce()
{
    openWindow();
    AvailableDatabasesItemView *first = itemNamed(QStringLiteral("Anderson Tree"));
    AvailableDatabasesItemView *second = itemNamed(QStringLiteral("Miller Family"));
    // Counts popovers from here on, so the spy has to exist before the first click.
    QSignalSpy shown(m_controller.get(), &WelcomeWindowController::popoverShown);
    // Two clicks within the delay: one popover, for the second item.
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(!m_controller->currentFileWidget());
    QTRY_COMPARE(shown.count(), 1);
    // The first popover has arrived by now. Waiting one more full delay would reveal a second one
    // from a timer that the second click failed to replace.
    QTest::qWait(WelcomeWindowController::PopoverDelayMs + 50);
    QCOMPARE(shown.count(), 1);
    // The cast gives null for another kind of popover, such as the one for older databases, so it
    // also checks that the right kind was chosen.
    auto *widget =
        qobject_cast<WelcomeWindowDatabasesDatabaseFileWidget *>(m_controller->currentFileWidget());
    QVERIFY(widget);
    QVERIFY(widget->isOpen());
    QCOMPARE(widget->attachedToView(), second);
    QCOMPARE(widget->fileView(), second);
    // The expected text is formatted with the current locale because 1234 may be shown with a
    // group separator, for example as 1,234.
    QCOMPARE(widget->personsCountLabel()->text(), QLocale().toString(1234));
    QCOMPARE(widget->familiesCountLabel()->text(), QLocale().toString(456));
    QVERIFY(!widget->markedAsFavoriteCheckBox()->isChecked());
    // The package stores a colour, not a label name. The popover has to find the entry that
    // belongs to #3b82f6 and select it.
    QCOMPARE(widget->labelPopupButton()->currentText(),
             L10n::core("_StartupWindow_LabelBlue", "CoreStartupWindow"));
    QVERIFY(!widget->enableCloudKitButton()->isEnabled());

    // Open from the popover.
    widget->openButton()->click();
    QCOMPARE(m_delegate.openedURLs, {second->databaseInfo().databaseURL()});
}

void TestWelcomeWindow::clickOnOpenPopoverItemOnlyClosesIt()
{
    openWindow();
    AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Anderson Tree"));
    QSignalSpy shown(m_controller.get(), &WelcomeWindowController::popoverShown);
    // Calls the controller's click handler directly, so the outcome rests on its own logic and not
    // on how mouse events are delivered while a popover is open.
    m_controller->availableDatabasesViewDidClickItem(m_controller->availableDatabasesView(), item);
    QTRY_COMPARE(shown.count(), 1);
    // The second call on the same item has to close the popover without starting the timer;
    // otherwise it would come straight back after the delay.
    m_controller->availableDatabasesViewDidClickItem(m_controller->availableDatabasesView(), item);
    QVERIFY(!m_controller->currentFileWidget());
    QVERIFY(!m_controller->hasPendingPopoverTimer());
    // An item the list removed before the timer fires gets no popover.
    QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 20);
    // This click starts a new timer, and the row is removed before it fires. The item may be
    // destroyed by the reload, so it isn't touched afterwards. The count stays at 1, from the
    // first popover.
    m_controller->availableDatabasesViewDidClickItem(m_controller->availableDatabasesView(), item);
    QDir(item->databaseInfo().databasePath()).removeRecursively();
    m_controller->availableDatabasesView()->reloadData();
    QTest::qWait(WelcomeWindowController::PopoverDelayMs + 100);
    QCOMPARE(shown.count(), 1);
}

void TestWelcomeWindow::popoverWritesFavouriteAndLabel()
{
    openWindow();
    AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Anderson Tree"));
    // Kept as a copy because the changes below make the list update, and the row may not stay the
    // same.
    const QString path = item->databaseInfo().databasePath();
    QSignalSpy shown(m_controller.get(), &WelcomeWindowController::popoverShown);
    m_controller->availableDatabasesViewDidClickItem(m_controller->availableDatabasesView(), item);
    QTRY_COMPARE(shown.count(), 1);
    auto *widget =
        qobject_cast<WelcomeWindowDatabasesDatabaseFileWidget *>(m_controller->currentFileWidget());
    QVERIFY(widget);
    // The package is read back right after the change with no save step and no waiting: the
    // popover has to write each change at once.
    widget->markedAsFavoriteCheckBox()->setChecked(true);
    QCOMPARE(PackageMetadata::readFromPackage(path).value(PackageFormat::MetadataIsFavorite),
             QVariant(true));
    QComboBox *labels = widget->labelPopupButton();
    // findData turns the stored value 4 into its position in the menu, so the test doesn't depend
    // on the order of the entries.
    labels->setCurrentIndex(labels->findData(4)); // green
    QCOMPARE(
        PackageMetadata::readFromPackage(path).value(PackageFormat::MetadataLabelColor).toString(),
        QStringLiteral("#46a758"));
    // The other metadata stay.
    QCOMPARE(PackageMetadata::readFromPackage(path).value(PackageFormat::MetadataNumberOfPersons),
             QVariant(87));
    // The entry with value 0 stands for no label. Choosing it has to remove the key from the
    // metadata, not store an empty colour.
    labels->setCurrentIndex(labels->findData(0));
    QVERIFY(!PackageMetadata::readFromPackage(path).contains(PackageFormat::MetadataLabelColor));
    // The list follows: the favourite moves to the top group.
    QTRY_VERIFY(itemNamed(QStringLiteral("Anderson Tree"))->databaseInfo().isFavorite());
    // Two packages are favourites now, Anderson Tree and Zetterberg Research. Within that group
    // the name decides, so Anderson Tree is first.
    QCOMPARE(m_controller->availableDatabasesView()->itemViews().at(0)->databaseInfo().name(),
             QStringLiteral("Anderson Tree"));
}

void TestWelcomeWindow::olderDatabasePopoverMigrates()
{
    // An older database is a single file, not a package folder. Its content doesn't matter here,
    // because the fake delegate only records the request to open it.
    QFile older(m_folder + "/Older Tree.alr");
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("old");
    older.close();
    openWindow();
    AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Older Tree"));
    QVERIFY(item);
    QSignalSpy shown(m_controller.get(), &WelcomeWindowController::popoverShown);
    m_controller->availableDatabasesViewDidClickItem(m_controller->availableDatabasesView(), item);
    QTRY_COMPARE(shown.count(), 1);
    auto *widget = qobject_cast<WelcomeWindowDatabasesOldDatabaseFileWidget *>(
        m_controller->currentFileWidget());
    QVERIFY(widget);
    QCOMPARE(widget->fileView(), item);
    // Migrating opens the older file through the document controller, which converts it.
    m_delegate.completeOpenAtOnce = false;
    widget->migrateButton()->click();
    QCOMPARE(m_delegate.openedURLs, {QUrl::fromLocalFile(m_folder + "/Older Tree.alr")});
    // Finishes the held open with an empty error, meaning success, so the operation isn't left
    // pending when cleanup tears the controller down.
    m_delegate.pendingCompletion(Error());
}

void TestWelcomeWindow::openErrorIsReported()
{
    openWindow();
    // Builds an error with a second one nested inside it. The alert has to show the text of the
    // inner error, so "outer" must not appear as its informative text.
    m_delegate.openError = Error(QStringLiteral("Test"), 1, QStringLiteral("outer"))
                               .setUnderlyingError(Error(QStringLiteral("Test"), 2,
                                                         QStringLiteral("The file is damaged.")));
    AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Anderson Tree"));
    item->open();
    QMessageBox *box = waitForMessageBox(m_controller->window());
    QVERIFY(box);
    QCOMPARE(box->text(), L10n::app("_MyDocument_CannotOpenFamilyTreeError"));
    QCOMPARE(box->informativeText(), QStringLiteral("The file is damaged."));
    // A failed open has to end the row's progress display too, or the row would look busy for
    // good.
    QVERIFY(!item->isShowingProgressIndicator());
    QVERIFY(clickButton(box, L10n::core("_Common_OKButton", "CoreCommon")));
    QCOMPARE(m_delegate.checkWelcomeWindowCalls, 1);
}

void TestWelcomeWindow::renameThroughTheList_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("expectedName"); // empty: refused with an alert
    QTest::newRow("plain") << "Miller & Sons"
                           << "Miller & Sons";
    // A slash would split the name into two path parts, so it becomes a blank: "a/b" must end up
    // as the package "a b.alrpkg".
    QTest::newRow("separators cleaned") << "a/b"
                                        << "a b";
    // init has already made a package with this name, so the rename has to be refused without
    // touching either package.
    QTest::newRow("name in use") << "Anderson Tree"
                                 << "";
    QTest::newRow("only dots") << "..."
                               << "";
    QTest::newRow("only blanks") << "   "
                                 << "";
}

// Runs the whole rename once per row: sheet, progress window, then either the renamed package or
// an alert. An empty expectedName selects the alert branch.
void TestWelcomeWindow::renameThroughTheList()
{
    QFETCH(QString, newName);
    QFETCH(QString, expectedName);
    openWindow();
    AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Miller Family"));
    // The row may be replaced when the list takes up the new name, so it is watched through a
    // QPointer, which turns null in that case.
    const QPointer<AvailableDatabasesItemView> guardedItem = item;
    item->rename();
    CustomSaveSheetController *sheet = m_controller->renameSheet();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->saveSheet()->isVisible());
    QCOMPARE(sheet->saveNameField()->text(), QStringLiteral("Miller Family"));
    QCOMPARE(sheet->saveMessageText()->text(),
             L10n::app("_WelcomeWindow_RenameMessage", "WelcomeWindowStrings"));
    QCOMPARE(sheet->saveButton()->text(),
             L10n::app("_WelcomeWindow_RenameButton", "WelcomeWindowStrings"));
    // The sheet class also has a discard button, which makes no sense for a rename and has to stay
    // hidden.
    QVERIFY(sheet->discardButton()->isHidden());
    sheet->saveNameField()->clear();
    QVERIFY(!sheet->saveButton()->isEnabled());
    sheet->saveNameField()->setText(newName);
    // Only an empty field disables the button. The row with three blanks passes this check as
    // well, and is refused later, after the click.
    QVERIFY(sheet->saveButton()->isEnabled());

    // The progress window is up while the rename runs (it takes events for a moment on
    // opening, which is when this looks).
    QStringList progressHeadlines;
    // The click below runs the rename before it returns, so looking for the progress window
    // afterwards would be too late. A zero timer fires as soon as events are processed inside that
    // call and collects the label texts of the visible dialogs.
    QTimer::singleShot(0, this, [&progressHeadlines] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(top) && top->isVisible())
                for (QLabel *label : top->findChildren<QLabel *>())
                    progressHeadlines << label->text();
    });
    sheet->saveButton()->click();
    // The sheet has to be released by the time the click returns, for refused names too.
    QVERIFY(!m_controller->renameSheet());
    QVERIFY(progressHeadlines.contains(
        L10n::app("_CloudKit_ProgressWindow_RenamingFamilyTreeMessage")));
    // Either the row was replaced, which leaves the pointer null, or it is still there and must no
    // longer show progress.
    QVERIFY(!guardedItem || !guardedItem->isShowingProgressIndicator());

    if (expectedName.isEmpty()) {
        QMessageBox *box = waitForMessageBox(m_controller->window());
        QVERIFY(box);
        QCOMPARE(box->text(),
                 L10n::app("_WelcomeWindow_CouldNotRenameMessage", "WelcomeWindowStrings"));
        QVERIFY(!box->informativeText().isEmpty());
        // A refused rename must leave the package under its old name.
        QVERIFY(QFileInfo::exists(m_folder + "/Miller Family.alrpkg"));
        clickButton(box, L10n::core("_Common_OKButton", "CoreCommon"));
        return;
    }
    QVERIFY(QFileInfo::exists(m_folder + "/" + expectedName + ".alrpkg"));
    QVERIFY(!QFileInfo::exists(m_folder + "/Miller Family.alrpkg"));
    // The files are already renamed at this point, but the list may follow later, so the new row
    // is waited for before the old one is checked to be gone.
    QTRY_VERIFY(itemNamed(expectedName));
    QVERIFY(!itemNamed(QStringLiteral("Miller Family")));
    QVERIFY(m_controller->openAlerts().isEmpty());
}

void TestWelcomeWindow::renameCancelChangesNothing()
{
    openWindow();
    itemNamed(QStringLiteral("Miller Family"))->rename();
    CustomSaveSheetController *sheet = m_controller->renameSheet();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->saveSheet()->isVisible());
    sheet->saveNameField()->setText(QStringLiteral("Other"));
    sheet->cancelButton()->click();
    // Cancelling has to release the sheet, not just hide it; the second rename below depends on
    // that.
    QVERIFY(!m_controller->renameSheet());
    QVERIFY(QFileInfo::exists(m_folder + "/Miller Family.alrpkg"));
    QVERIFY(!QFileInfo::exists(m_folder + "/Other.alrpkg"));
    // A new rename may follow.
    itemNamed(QStringLiteral("Miller Family"))->rename();
    QVERIFY(m_controller->renameSheet());
}

void TestWelcomeWindow::renameOfOpenDatabaseIsRefused()
{
    openWindow();
    AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Miller Family"));
    // Makes the fake report this database as open in a document. The controller has to ask the
    // delegate before it builds the sheet.
    m_delegate.openURLs.append(item->databaseInfo().databaseURL());
    item->rename();
    QVERIFY(!m_controller->renameSheet());
    QMessageBox *box = waitForMessageBox(m_controller->window());
    QVERIFY(box);
    QCOMPARE(box->text(),
             L10n::app("_WelcomeWindow_RenameNotPossibleMessage", "WelcomeWindowStrings"));
    clickButton(box, L10n::core("_Common_OKButton", "CoreCommon"));
}

void TestWelcomeWindow::deleteAsksAndCancelKeeps()
{
    openWindow();
    AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Anderson Tree"));
    item->deleteWithSafetyQuestion();
    QMessageBox *box = waitForMessageBox(m_controller->window());
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Delete “Anderson Tree”?"));
    // Comparing the whole list checks the number and the order of the buttons along with their
    // wording.
    QCOMPARE(buttonTexts(box), (QStringList{L10n::core("_Common_CancelButton", "CoreCommon"),
                                            L10n::core("_Common_DeleteButton", "CoreCommon")}));
    QVERIFY(clickButton(box, L10n::core("_Common_CancelButton", "CoreCommon")));
    QVERIFY(QFileInfo::exists(m_folder + "/Anderson Tree.alrpkg"));
    QCOMPARE(m_controller->availableDatabasesView()->itemViews().size(), 3);
}

void TestWelcomeWindow::deleteAsksAboutBackups()
{
    const QString path = m_folder + "/Anderson Tree.alrpkg";
    BackupRestoreManager &backups = BackupRestoreManager::sharedBackupRestoreManager();
    // The backup is made before the deletion, because its existence is what makes the controller
    // ask the second question.
    QVERIFY(!backups.createBackupSynchronously(path,
                                               BackupRestoreManagerAvailableBackup::ManualBackup,
                                               BackupRestoreManager::ManualScope));
    QCOMPARE(backups.orderedAvailableBackupsForPackageName("Anderson Tree").size(), 1);
    openWindow();

    itemNamed(QStringLiteral("Anderson Tree"))->deleteWithSafetyQuestion();
    QMessageBox *box = waitForMessageBox(m_controller->window());
    QVERIFY(clickButton(box, L10n::core("_Common_DeleteButton", "CoreCommon")));
    // Checked without waiting: the package is removed before the click returns, independently of
    // the answer about the backups.
    QVERIFY(!QFileInfo::exists(path));

    // The backups question follows; its OK deletes them.
    QMessageBox *question = nullptr;
    // Polls until a box other than the first one turns up, since the first may still be closing.
    // The old pointer is only compared, as its object may already be deleted.
    QTRY_VERIFY((question = waitForMessageBox(m_controller->window())) && question != box);
    QVERIFY(question->text().contains(QStringLiteral("Anderson Tree")));
    QVERIFY(clickButton(question, QStringLiteral("Delete Backups")));
    // Deleting the backups is also finished when the click returns, while the list is given time
    // to drop from three rows to two.
    QCOMPARE(backups.orderedAvailableBackupsForPackageName("Anderson Tree").size(), 0);
    QTRY_COMPARE(m_controller->availableDatabasesView()->itemViews().size(), 2);
    QVERIFY(m_controller->openAlerts().isEmpty());
}

void TestWelcomeWindow::deleteOfOpenDatabaseIsRefused()
{
    openWindow();
    AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Anderson Tree"));
    // Listing the URL as open has to stop the deletion before any question is asked: the only
    // alert is the refusal, and the package stays.
    m_delegate.openURLs.append(item->databaseInfo().databaseURL());
    item->deleteWithSafetyQuestion();
    QMessageBox *box = waitForMessageBox(m_controller->window());
    QVERIFY(box);
    QCOMPARE(box->text(),
             L10n::app("_WelcomeWindow_DeleteNotPossibleMessage", "WelcomeWindowStrings"));
    clickButton(box, L10n::core("_Common_OKButton", "CoreCommon"));
    QVERIFY(QFileInfo::exists(m_folder + "/Anderson Tree.alrpkg"));
}

void TestWelcomeWindow::dropOfFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("accepted");
    // Names the delegate call that the drop should lead to. Refused files expect neither call.
    QTest::addColumn<QString>("expect"); // "import", "open" or ""
    QTest::newRow("gedcom") << "Smith.ged" << true << "import";
    QTest::newRow("gedcom upper case") << "SMITH.GED" << true << "import";
    QTest::newRow("package") << "Other.alrpkg" << true << "open";
    QTest::newRow("older database") << "Old.alr" << true << "open";
    QTest::newRow("text file") << "notes.txt" << false << "";
    QTest::newRow("application") << "tool.AppImage" << false << "";
}

void TestWelcomeWindow::dropOfFiles()
{
    QFETCH(QString, fileName);
    QFETCH(bool, accepted);
    QFETCH(QString, expect);
    openWindow();
    // Lies outside the listed folder, so a dropped package isn't already a row of the list.
    const QString path = m_dir->path() + "/drops/" + fileName;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A package is a folder and needs makePackage. The other files all get the same GEDCOM header
    // line, so notes.txt is refused for its name even though its content looks like a GEDCOM file.
    if (fileName.endsWith(QLatin1String(".alrpkg")))
        makePackage(QFileInfo(path).absolutePath(), QFileInfo(path).completeBaseName(), 1, 0);
    else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\n");
    }
    AvailableDatabasesView *list = m_controller->availableDatabasesView();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = list->rect().center();
    // The drag events are built by hand and sent straight to the list, which needs no real drag
    // through the window system.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    // Sent even when the enter event was refused, so the drop handler has to check the file for
    // itself.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    const QList<QUrl> expected{QUrl::fromLocalFile(path)};
    // Both lists are compared in full: the right call must come exactly once and the other not at
    // all. For a refused file both stay empty.
    QCOMPARE(m_delegate.importedURLs, expect == "import" ? expected : QList<QUrl>());
    QCOMPARE(m_delegate.openedURLs, expect == "open" ? expected : QList<QUrl>());
}

void TestWelcomeWindow::closeAndReopenKeepsFrame()
{
    openWindow();
    QWidget *window = m_controller->window();
    window->setGeometry(QRect(120, 90, 900, 600));
    // Reads the geometry back instead of using the requested values, because size limits or the
    // window system may have adjusted them.
    const QRect frame = window->geometry();
    m_controller->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(m_controller->lastUsedWindowFrame(), frame);
    // Moves the hidden window to a different frame, so the last comparison can only succeed if
    // open restores the one saved on closing.
    window->setGeometry(QRect(0, 0, 760, 500));
    m_controller->open();
    QCOMPARE(m_controller->window(), window); // built once
    QCOMPARE(window->geometry(), frame);
    QVERIFY(m_controller->availableDatabasesView()->isStarted());
}

void TestWelcomeWindow::sidebarActionsReachTheDelegate()
{
    openWindow();
    const QList<WelcomeWindowSidebarButton *> buttons = m_controller->allOrderedSidebarViews();
    QStringList names;
    for (WelcomeWindowSidebarButton *button : buttons)
        names << button->objectName();
    // Without a sample tree its button is left out.
    QCOMPARE(names, (QStringList{"NewTreeButton", "OpenTreeButton", "ImportGEDCOMButton",
                                 "ManageBackupsButton", "OpenPreferences", "OpenManualButton",
                                 "QuitButton"}));
    buttons.at(0)->click();
    // The progress display starts with the click, but the delegate may be called only later. It is
    // therefore checked before waiting for the call, and its end after it.
    QVERIFY(buttons.at(0)->isShowingProgressIndicator());
    QTRY_COMPARE(m_delegate.newDatabaseCalls, 1);
    QVERIFY(!buttons.at(0)->isShowingProgressIndicator());

    // Import with a document already open closes the welcome window.
    m_controller->importGEDCOMFile();
    QCOMPARE(m_delegate.importPanelCalls, 1);
    QVERIFY(m_controller->isOpen());
    m_delegate.openDocuments = true;
    m_controller->importGEDCOMFile();
    QVERIFY(!m_controller->isOpen());
}

// Takes pictures of the window, the popover and the rename sheet, first in light and then in dark
// appearance. Each pass has to leave the window closed and the package names unchanged for the
// next one.
void TestWelcomeWindow::screenshots()
{
    // Works on the whole application, so its teardown at the end matters to anything that runs
    // later.
    AppearanceController appearance(qApp);
    for (int dark = 0; dark <= 1; ++dark) {
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                               : AppearanceController::ForceLight);
        // Told before the window is opened, so that colours taken from the helper match the
        // appearance just applied.
        CommonColorsHelper::userInterfaceAppearanceChanged();
        openWindow();
        WelcomeWindow *window = m_controller->welcomeWindow();
        window->resize(860, 560);
        // Ends the opening animations and makes the sidebar fully opaque, or the picture could
        // catch the window halfway through fading in.
        window->titleView()->finishOrderInAnimations();
        for (WelcomeWindowSidebarButton *button : m_controller->allOrderedSidebarViews())
            button->setContentOpacity(1.0);
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        QVERIFY(!TestSupport::grabToPng(window, "welcome-window" + suffix).isEmpty());

        AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Miller Family"));
        // Created anew in each pass, so the count of 1 below refers to this pass alone.
        QSignalSpy shown(m_controller.get(), &WelcomeWindowController::popoverShown);
        m_controller->availableDatabasesViewDidClickItem(m_controller->availableDatabasesView(),
                                                         item);
        QTRY_COMPARE(shown.count(), 1);
        BaseFloatingWidget *widget = m_controller->currentFileWidget();
        QVERIFY(widget);
        QVERIFY(!TestSupport::grabToPng(widget->popover(), "welcome-popover" + suffix).isEmpty());
        widget->close();
        QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 20);

        item->rename();
        CustomSaveSheetController *sheet = m_controller->renameSheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->saveSheet()->isVisible());
        QVERIFY(!TestSupport::grabToPng(sheet->saveSheet(), "welcome-rename" + suffix).isEmpty());
        // Cancelling keeps the name Miller Family, which the second pass looks up again.
        sheet->cancelButton()->click();
        m_controller->close();
    }
    appearance.teardown();
}

void TestWelcomeWindow::listConfigurationPopoverTogglesAndReorders()
{
    openWindow();
    AvailableDatabasesView *list = m_controller->availableDatabasesView();
    QToolButton *button = list->settingsButton();
    QVERIFY(button->isVisible() && button->isEnabled());
    button->click();
    ConfigurationView *popover = m_controller->listConfigurationView();
    QVERIFY(popover);
    QTRY_VERIFY(popover->isVisible());
    // The popover has to work on the list's own configuration object, which is why changing it
    // there affects the list directly.
    QCOMPARE(popover->configurationUserInterfaceObjectsToDisplay(),
             ConfigurationView::Objects{list->configuration()});
    // Choosing the other order in the popover reorders the list at once.
    auto *choice = popover->findChild<QComboBox *>();
    QVERIFY(choice);
    QCOMPARE(choice->count(), 2);
    // With this fourth package the name order is Zetterberg, Anderson, Baker, Miller. Miller
    // Family is at index 3, so its later move to index 1 can't be mistaken for the old order.
    makePackage(m_folder, QStringLiteral("Baker Archive"), 5, 2);
    list->reloadData();
    // The recent documents supply the dates for the other sort order. They have to be set before
    // the switch, since the list is expected to be reordered immediately.
    UserDefaults::standardUserDefaults().setObject(
        QStringLiteral("RecentDocumentURLs"),
        QStringList{itemNamed(QStringLiteral("Miller Family"))->databaseInfo().databaseURL().toString()});
    choice->setCurrentIndex(1);
    // setCurrentIndex doesn't emit activated, which Qt sends only when a user picks an entry, so
    // the signal is emitted by hand to stand in for that.
    Q_EMIT choice->activated(1);
    QCOMPARE(list->configuration()->sortOrder(), AvailableDatabasesViewConfiguration::SortByDateLastOpened);
    // Index 0 still belongs to the favourite Zetterberg Research. Miller Family follows as the
    // only one in the recent documents.
    QCOMPARE(list->itemViews().at(1)->databaseInfo().name(), QStringLiteral("Miller Family"));
    QVERIFY(!TestSupport::grabToPng(m_controller->window(), "welcome-list-configuration").isEmpty());
    QVERIFY(!TestSupport::grabToPng(popover->window(), "welcome-list-configuration-popover").isEmpty());
    // A second click on the button only closes the popover.
    button->click();
    QTRY_VERIFY(!popover->isVisible());
    // Without this pause the next click could still count as belonging to the popover that just
    // closed, and wouldn't open a new one.
    QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 20);
    button->click();
    QTRY_VERIFY(m_controller->listConfigurationView() && m_controller->listConfigurationView()->isVisible());
    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    // The sort order and the recent documents could outlast this controller, so both are put back
    // for tests that expect the name order.
    list->configuration()->setSortOrder(AvailableDatabasesViewConfiguration::SortByName);
    UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("RecentDocumentURLs"));
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header; without it the meta-object code would be missing at link time.
ALR_TEST_MAIN(TestWelcomeWindow)
#include "tst_welcomewindow.moc"
