/*
 * Drives the real welcome window, the backups organizer and the backup settings sheet against
 * databases and backups in a temporary folder. Each test gets two fresh packages from init, makes
 * the backups it needs with backUp, then works the sheets through their own buttons and tables.
 * The window controller, the databases manager and the backup manager are shared instances that
 * outlive a test, so cleanup has to close the sheets and move the backup manager off the folder
 * before the folder is deleted. Waiting checks are used where a result arrives through the event
 * loop, plain ones where it must already hold.
 */
#include "WelcomeTestHelpers.h"
#include "support/TestSupport.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ControlsSpinner.h"
#include "controls/PlaceholderView.h"
#include "core/database/BackupRestoreManager.h"
#include "core/database/DatabasesManager.h"
#include "core/database/PackageMetadata.h"
#include "core/forms/FreeformControlsDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"
#include "corewidgets/AvailableDatabasesLocalDatabaseItemView.h"
#include "corewidgets/AvailableDatabasesView.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/CommonColorsHelper.h"
#include "platform/widgets/AppearanceController.h"
#include "welcome/BackupConfigurationSheet.h"
#include "welcome/OrganizeBackupsSheet.h"
#include "welcome/WelcomeWindow.h"
#include "welcome/WelcomeWindowController.h"
#include "welcome/WelcomeWindowDatabasesDatabaseFileWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTemporaryDir>

using namespace WelcomeTest;
using Backup = BackupRestoreManagerAvailableBackup;

namespace {
// Looks once and only below window, unlike waitForMessageBox, so it can serve as the condition of
// a QTRY check and can also show that a box has gone.
QMessageBox *visibleMessageBox(QWidget *window)
{
    if (!window)
        return nullptr;
    for (QMessageBox *box : window->findChildren<QMessageBox *>())
        if (box->isVisible())
            return box;
    return nullptr;
}
} // namespace

class TestBackupsSheets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void organizerFollowsTheBackupsFolder();
    void deletionDimsItsRowAndOnlyRunsAfterOK();
    void restoreMakesANewDatabaseAndCloses();
    void nothingOpensOverAnotherSheet();
    void settingsSheetChangesTheManagerAndGivesBackItsUse();
    void showAllBackupsSelectsTheDatabase();
    void popoverOpensTheSettings();
    void screenshots();

private:
    // One instance serves the whole run, so whatever a test leaves open here is still there for
    // the next one.
    WelcomeWindowController &welcome()
    {
        return WelcomeWindowController::sharedWelcomeWindowController();
    }
    BackupRestoreManager &manager() { return BackupRestoreManager::sharedBackupRestoreManager(); }
    void backUp(const QString &path, int count = 1, Backup::BackupKind kind = Backup::ManualBackup);
    OrganizeBackupsSheet *openOrganizer();
    // Accepts null, so a negated check holds for a view that is missing as well as for one that is
    // hidden.
    static bool isShown(QWidget *widget) { return widget && widget->isVisible(); }

    // Owns the folder that holds both the databases and the backups; resetting it removes them
    // from disk.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_miller;
    QString m_anderson;
    // Neither init nor cleanup clears it, so what it records adds up over the test functions.
    FakeWelcomeWindowDelegate m_delegate;
};

void TestBackupsSheets::initTestCase()
{
    // Runs once, ahead of the first init, which already uses the shared databases manager.
    DatabasesManager::startup();
    welcome().setDelegate(&m_delegate);
}

void TestBackupsSheets::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_folder = m_dir->path() + QStringLiteral("/Databases");
    // The call answers something that tests false on success, hence the negation.
    QVERIFY(!DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(m_folder));
    manager().setBackupsFolderPath(m_dir->path() + QStringLiteral("/Backups"));
    // The person count comes back in the restore test, which expects 1234 in both the original and
    // the restored package.
    m_miller = makePackage(m_folder, QStringLiteral("Miller Family"), 1234, 456);
    m_anderson = makePackage(m_folder, QStringLiteral("Anderson Tree"), 87, 31);
}

void TestBackupsSheets::cleanup()
{
    // The organizer is closed through its own object first; the loop below then rejects the
    // dialogs that are still visible.
    if (OrganizeBackupsSheet *sheet = welcome().organizeBackupsSheet())
        sheet->close();
    // Whatever a failed test left open on the welcome window.
    if (QWidget *window = welcome().window())
        for (QDialog *dialog : window->findChildren<QDialog *>())
            if (dialog->isVisible())
                dialog->reject();
    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    welcome().close();
    // Waits 20 ms longer than the span in which a floating widget counts as very recently closed,
    // so that span is over before the next test opens one.
    QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 20);
    // Takes the shared manager off the temporary folder before m_dir deletes it.
    manager().setBackupsFolderPath(QString());
    m_dir.reset();
}

// Makes count backups one after another, each finished before the next starts. A failed QVERIFY
// leaves only this helper: the test is marked as failed, but its body runs on.
void TestBackupsSheets::backUp(const QString &path, int count, Backup::BackupKind kind)
{
    for (int i = 0; i < count; ++i) {
        QVERIFY(manager()
                    .createBackupSynchronously(path, kind, BackupRestoreManager::AfterSaveScope)
                    .isNull());
        // Keeps successive backups at least 5 ms apart and lets pending events reach an organizer
        // that is already open.
        QTest::qWait(5);
    }
}

// Answers null when the window controller declines to open the sheet, so callers check the result
// first. A sheet that is not exposed in time is still returned.
OrganizeBackupsSheet *TestBackupsSheets::openOrganizer()
{
    welcome().showOrganizeBackupSheet();
    OrganizeBackupsSheet *sheet = welcome().organizeBackupsSheet();
    if (sheet)
        QTest::qWaitForWindowExposed(sheet->sheet());
    return sheet;
}

void TestBackupsSheets::organizerFollowsTheBackupsFolder()
{
    OrganizeBackupsSheet *sheet = openOrganizer();
    QVERIFY(sheet);
    QVERIFY(welcome().isOpen()); // the window opens first
    // Both limits have the width 1200, so only the height can change, between 450 and 2000.
    QCOMPARE(sheet->sheet()->minimumSize(), QSize(1200, 450));
    QCOMPARE(sheet->sheet()->maximumSize(), QSize(1200, 2000));
    // No backups at all: only the no-backups placeholder.
    QVERIFY(isShown(sheet->noBackupsPlaceholderView()));
    QVERIFY(!isShown(sheet->availablePackageNamesContainerView()));
    // This placeholder must not exist at all yet, which is stricter than being hidden.
    QVERIFY(!sheet->selectPackageNameFromListPlaceholderView());
    QVERIFY(!sheet->deleteAllSelectedPackageNameBackupsButton()->isEnabled());

    // A backup made elsewhere replaces it with the list and the choose placeholder.
    backUp(m_miller);
    // The sheet learns of the new backup through the event loop, so this has to wait. The
    // placeholder is expected to be gone, not just hidden.
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->noBackupsPlaceholderView(), 5000);
    QVERIFY(isShown(sheet->availablePackageNamesContainerView()));
    QCOMPARE(sheet->availablePackageNamesTableView()->model()->rowCount(), 1);
    QVERIFY(isShown(sheet->selectPackageNameFromListPlaceholderView()));
    QVERIFY(!isShown(sheet->availableBackupsContainerView()));

    // Two backups here against one for the other database let the row count further down tell
    // whose backups are listed.
    backUp(m_anderson, 2);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->availablePackageNamesTableView()->model()->rowCount(), 2,
                              5000);
    // A click on a row chooses that database.
    sheet->availablePackageNamesTableView()->selectRow(1);
    // Row 1 is Miller Family although it was backed up first, so the list does not follow the
    // order in which backups were made; Anderson Tree takes row 0.
    QCOMPARE(sheet->selectedPackageName(), QStringLiteral("Miller Family"));
    QVERIFY(!sheet->selectPackageNameFromListPlaceholderView());
    QVERIFY(isShown(sheet->availableBackupsContainerView()));
    // One row, not two or three: the table holds the chosen database's backups only.
    QCOMPARE(sheet->availableBackupsTableView()->model()->rowCount(), 1);
    QVERIFY(sheet->deleteAllSelectedPackageNameBackupsButton()->isEnabled());
    // Deleting all backups needs just a chosen database, while restoring also needs a chosen
    // backup, so this button stays off until a row is selected.
    QVERIFY(!sheet->restoreSelectedAvailableBackupButton()->isEnabled());
    sheet->availableBackupsTableView()->selectRow(0);
    QVERIFY(sheet->selectedAvailableBackup().isValid());
    QVERIFY(sheet->restoreSelectedAvailableBackupButton()->isEnabled());
    QVERIFY(sheet->revealSelectedAvailableBackupInFinderButton()->isEnabled());

    // A name that has no backups selects nothing.
    sheet->setSelectedPackageName(QStringLiteral("No Such Tree"));
    QVERIFY(sheet->selectedPackageName().isEmpty());
    // Chosen again so that the deletion below hits the current selection.
    sheet->setSelectedPackageName(QStringLiteral("Miller Family"));

    // Its last backup deleted elsewhere: the selection goes, the choose placeholder returns.
    QVERIFY(manager().deleteAllAvailableBackupsOfPackageName(QStringLiteral("Miller Family"))
                .isNull());
    // Nothing in the test clears the selection; the sheet has to do so once it notices that the
    // name has no backups left.
    QTRY_VERIFY_WITH_TIMEOUT(sheet->selectedPackageName().isEmpty(), 5000);
    QVERIFY(isShown(sheet->selectPackageNameFromListPlaceholderView()));
    QVERIFY(!isShown(sheet->availableBackupsContainerView()));
    // The remaining row is Anderson Tree, whose two backups were not touched.
    QCOMPARE(sheet->availablePackageNamesTableView()->model()->rowCount(), 1);
    QVERIFY(!sheet->restoreSelectedAvailableBackupButton()->isEnabled());
}

void TestBackupsSheets::deletionDimsItsRowAndOnlyRunsAfterOK()
{
    // Two backups, so that one row stays behind to compare with the row being deleted.
    backUp(m_miller, 2);
    OrganizeBackupsSheet *sheet = openOrganizer();
    QVERIFY(sheet);
    sheet->setSelectedPackageName(QStringLiteral("Miller Family"));
    sheet->availableBackupsTableView()->selectRow(0);
    const Backup chosen = sheet->selectedAvailableBackup();
    QVERIFY(chosen.isValid());

    // Cancel keeps it.
    sheet->deleteSelectedAvailableBackupButton()->click();
    QMessageBox *box = waitForMessageBox(sheet->sheet());
    QVERIFY(box);
    QVERIFY(clickButton(box, QStringLiteral("Cancel")));
    // Gives a deletion started by mistake time to take effect; without the pause the count below
    // could pass too early.
    QTest::qWait(50);
    // Asks the manager and not the table, so the check does not depend on the sheet having
    // refreshed.
    QCOMPARE(manager().orderedAvailableBackupsForPackageName(QStringLiteral("Miller Family")).size(),
             2);

    // OK: while the worker deletes, the row is dimmed with a spinner and its buttons are off.
    sheet->deleteSelectedAvailableBackupButton()->click();
    // Fetched anew, since the earlier pointer belongs to the question that was cancelled.
    box = waitForMessageBox(sheet->sheet());
    QVERIFY(box);
    // The button is looked up by hand because clickButton processes events after its click, and
    // that could deliver the end of the deletion before the dimmed row is checked.
    QAbstractButton *ok = nullptr;
    for (QAbstractButton *button : box->buttons())
        if (button->text() == QStringLiteral("Delete Backup"))
            ok = button;
    QVERIFY(ok);
    ok->click(); // no event processing until the checks below
    // The selection is read again instead of using the earlier copy in chosen, which was taken
    // before the deletion began.
    QVERIFY(sheet->selectedAvailableBackup().isCurrentlyDeleting());
    QVERIFY(!sheet->restoreSelectedAvailableBackupButton()->isEnabled());
    QVERIFY(!sheet->deleteSelectedAvailableBackupButton()->isEnabled());
    QVERIFY(!sheet->revealSelectedAvailableBackupInFinderButton()->isEnabled());
    // The cast gives access to the items and their brushes; it yields null if the table uses
    // another kind of model.
    auto *model = qobject_cast<QStandardItemModel *>(sheet->availableBackupsTableView()->model());
    QVERIFY(model);
    // Reads how opaque the date text of a row is: 1.0 is normal and 0.5 is dimmed.
    const auto alpha = [model](int row) {
        return model->item(row, OrganizeBackupsSheet::DateColumn)->foreground().color().alphaF();
    };
    // QColor keeps its channels as integers, so 0.5 does not come back exactly; 128 of 255, for
    // example, reads as about 0.502 and is still within 0.01.
    QVERIFY(qAbs(alpha(0) - 0.5) < 0.01);
    // The other backup keeps its full colour, so the dimming applies to the row and not to the
    // table.
    QVERIFY(qAbs(alpha(1) - 1.0) < 0.01);
    auto *cell = qobject_cast<OrganizeBackupsSheetDownloadCellView *>(
        sheet->availableBackupsTableView()->indexWidget(
            model->index(0, OrganizeBackupsSheet::DownloadColumn)));
    QVERIFY(cell);
    // isHidden looks at the widget's own flag, so the answer does not depend on whether its
    // parents are on screen.
    QVERIFY(!cell->progressIndicator()->isHidden());
    QVERIFY(cell->downloadButton()->isHidden());

    // The first step since the click that runs the event loop, so the end of the deletion can
    // arrive from here on.
    QTRY_COMPARE_WITH_TIMEOUT(sheet->availableBackupsTableView()->model()->rowCount(), 1, 5000);
    QCOMPARE(manager().orderedAvailableBackupsForPackageName(QStringLiteral("Miller Family")).size(),
             1);
    // The selection must not slide over to the backup that is left.
    QVERIFY(!sheet->selectedAvailableBackup().isValid());
}

void TestBackupsSheets::restoreMakesANewDatabaseAndCloses()
{
    backUp(m_miller);
    OrganizeBackupsSheet *sheet = openOrganizer();
    QVERIFY(sheet);
    sheet->setSelectedPackageName(QStringLiteral("Miller Family"));
    sheet->availableBackupsTableView()->selectRow(0);
    sheet->restoreSelectedAvailableBackupButton()->click();
    // A finished restore closes the organizer by itself, and the controller then answers null for
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(!welcome().organizeBackupsSheet(), 5000);
    // Never over the existing database: a new one next to it, with the same persons.
    const QString restored = m_folder + QStringLiteral("/Miller Family 2.") +
                             PackageFormat::PackageExtension;
    QVERIFY(QFileInfo::exists(restored));
    // The user is told which family tree the backup became and where it is.
    QMessageBox *told = nullptr;
    // The assignment is repeated on every poll, so told ends up as the box that made the condition
    // true; the inner parentheses mark it as intended.
    QTRY_VERIFY((told = visibleMessageBox(welcome().window())));
    QCOMPARE(told->text(), QStringLiteral("The backup was restored."));
    // The message must name the new database and the folder it lies in, written with the
    // platform's separators. On failure the actual text is printed.
    QVERIFY2(told->informativeText().contains(QStringLiteral("\u201cMiller Family 2\u201d")) &&
                 told->informativeText().contains(QDir::toNativeSeparators(QFileInfo(restored).absolutePath())),
             qPrintable(told->informativeText()));
    TestSupport::grabToPng(told, QStringLiteral("backup-restored-message"));
    // value(0) gives null for an empty list, where at(0) would go out of range.
    QTest::mouseClick(told->buttons().value(0), Qt::LeftButton);
    QTRY_VERIFY(!visibleMessageBox(welcome().window()));
    // Equal counts in both packages show that the data was carried over and that the original was
    // left as it was.
    QCOMPARE(PackageMetadata::readFromPackage(restored)
                 .value(PackageFormat::MetadataNumberOfPersons)
                 .toInt(),
             1234);
    QCOMPARE(PackageMetadata::readFromPackage(m_miller)
                 .value(PackageFormat::MetadataNumberOfPersons)
                 .toInt(),
             1234);
}

void TestBackupsSheets::nothingOpensOverAnotherSheet()
{
    welcome().open();
    // Lives on the stack, so it leaves the window's children when the test returns, even after a
    // failed check and before cleanup walks the dialogs.
    QDialog other(welcome().window());
    other.setWindowModality(Qt::WindowModal);
    other.show();
    welcome().showOrganizeBackupSheet();
    // The request is dropped, not queued: the same call has to be made again once the other sheet
    // is hidden.
    QVERIFY(!welcome().organizeBackupsSheet());
    other.hide();
    QVERIFY(openOrganizer());
    // A second request raises the same sheet.
    OrganizeBackupsSheet *first = welcome().organizeBackupsSheet();
    welcome().showOrganizeBackupSheet();
    QCOMPARE(welcome().organizeBackupsSheet(), first);
}

void TestBackupsSheets::settingsSheetChangesTheManagerAndGivesBackItsUse()
{
    const QUrl url = QUrl::fromLocalFile(m_miller);
    // Starts from no controller for this database, so the use counted below can come only from the
    // sheet.
    QVERIFY(!CoreDataPackageController::getPackageControllerForURL(url));
    welcome().open();
    auto sheet = BackupConfigurationSheet::sheetForPackageControllerURL(url);
    QVERIFY(sheet);
    CoreDataPackageController::Pointer held = CoreDataPackageController::getPackageControllerForURL(url);
    QVERIFY(held);
    // The sheet accounts for the one use. Holding a Pointer, as this test does here, does not add
    // to the count.
    QCOMPARE(held->usageCount(), 1);
    // Let go so that the test's own reference cannot keep the controller alive and spoil the null
    // checks after closing.
    held.reset();
    sheet->openAsSheetModalForWindow(welcome().window());
    QVERIFY(QTest::qWaitForWindowExposed(sheet->sheet()));
    QTest::qWait(50);
    // Never narrower or wider than its form's scroll view, never shorter than 500.
    QCOMPARE(sheet->sheet()->width(), BackupConfigurationSheet::SheetWidth);
    QVERIFY(sheet->sheet()->height() >= BackupConfigurationSheet::MinimumHeight);
    QCOMPARE(sheet->sheet()->minimumHeight(), BackupConfigurationSheet::MinimumHeight);

    FreeformControlsDescription *form =
        sheet->editBackupConfigurationController()->freeformControlsDescription().get();
    auto *interval = form->findControlDescriptionForIdentifier(
        BackupRestoreManagerEditBackupConfigurationController::IntervalIdentifier);
    auto *format = form->findControlDescriptionForIdentifier(
        BackupRestoreManagerEditBackupConfigurationController::FormatIdentifier);
    QVERIFY(interval && format);
    // Takes effect in the manager at once, as the next check shows; the OK button is not pressed
    // until the end.
    interval->assignValue(int(BackupRestoreManager::EverySaveInterval));
    QCOMPARE(manager().automaticBackupInterval(), BackupRestoreManager::EverySaveInterval);
    // The next automatic backup follows the changed interval.
    backUp(m_miller, 1, Backup::AutomaticBackup);
    // With a backup at every save, the next one is due even though an automatic backup was made a
    // moment ago.
    QVERIFY(manager().isAutomaticBackupDue(QStringLiteral("Miller Family"),
                                           BackupRestoreManager::AfterSaveScope, true));
    interval->assignValue(int(BackupRestoreManager::WeeklyInterval));
    // The same fresh backup is far less than a week old, so under the weekly interval nothing is
    // due.
    QVERIFY(!manager().isAutomaticBackupDue(QStringLiteral("Miller Family"),
                                            BackupRestoreManager::AfterSaveScope, true));
    interval->assignValue(99); // not a choice: ignored
    QCOMPARE(manager().automaticBackupInterval(), BackupRestoreManager::WeeklyInterval);
    format->assignValue(int(Backup::PackageFolder));
    QCOMPARE(manager().backupFormat(), Backup::PackageFolder);
    // The manager is shared by the whole run, so the format is not left at PackageFolder for later
    // tests.
    format->assignValue(int(Backup::ZipArchive));

    sheet->okButton()->click();
    QTRY_VERIFY(!sheet->isOpen());
    // A closed sheet holds the database no longer.
    QVERIFY(!CoreDataPackageController::getPackageControllerForURL(url));
    // Called twice on purpose: closing has already given up the use of the database, and neither
    // call may fail or give it up again.
    sheet->teardown();
    sheet->teardown();
    QVERIFY(!CoreDataPackageController::getPackageControllerForURL(url));
}

void TestBackupsSheets::showAllBackupsSelectsTheDatabase()
{
    backUp(m_miller);
    backUp(m_anderson);
    welcome().open();
    auto sheet = BackupConfigurationSheet::sheetForPackageControllerURL(QUrl::fromLocalFile(m_miller));
    sheet->openAsSheetModalForWindow(welcome().window());
    QVERIFY(QTest::qWaitForWindowExposed(sheet->sheet()));
    sheet->showAllBackupsButton()->click();
    // No waiting here: the settings sheet has to be closed within the click, since the organizer
    // does not open over another sheet.
    QVERIFY(!sheet->isOpen());
    OrganizeBackupsSheet *organizer = welcome().organizeBackupsSheet();
    QVERIFY(organizer);
    QCOMPARE(organizer->selectedPackageName(), QStringLiteral("Miller Family"));
    // The organizer may not be on screen yet, which makes isVisible false for all its children;
    // not being hidden itself is then enough.
    QVERIFY(isShown(organizer->availableBackupsContainerView()) ||
            !organizer->availableBackupsContainerView()->isHidden());
    QCOMPARE(organizer->availableBackupsTableView()->model()->rowCount(), 1);
    // Ends the sheet's use of the database, so no controller for it is carried into the next test.
    sheet->teardown();
}

void TestBackupsSheets::popoverOpensTheSettings()
{
    welcome().open();
    QVERIFY(QTest::qWaitForWindowExposed(welcome().window()));
    AvailableDatabasesView *view = welcome().availableDatabasesView();
    AvailableDatabasesItemView *item = nullptr;
    // The item views are filled in after the window opens, so the search below has to wait for the
    // first of them.
    QTRY_VERIFY(!view->findChildren<AvailableDatabasesLocalDatabaseItemView *>().isEmpty());
    // Both databases from init can have an item, so the right one is picked by its path.
    for (auto *candidate : view->findChildren<AvailableDatabasesLocalDatabaseItemView *>())
        if (candidate->databaseInfo().databasePath() == m_miller)
            item = candidate;
    QVERIFY(item);
    // Set up before the click, or a popoverShown sent during it would be missed.
    QSignalSpy shown(&welcome(), &WelcomeWindowController::popoverShown);
    welcome().availableDatabasesViewDidClickItem(view, item);
    QTRY_COMPARE(shown.count(), 1);
    auto *widget = qobject_cast<WelcomeWindowDatabasesDatabaseFileWidget *>(
        welcome().currentFileWidget());
    QVERIFY(widget);
    QVERIFY(widget->backupConfigurationButton()->isEnabled());
    widget->backupConfigurationButton()->click();
    BaseSheetWindow *window = nullptr;
    // The lambda is called afresh on each poll and searches again, because the sheet appears only
    // some time after the click. If several are visible, the last one found is kept.
    QTRY_VERIFY([&] {
        for (auto *candidate : welcome().window()->findChildren<BaseSheetWindow *>())
            if (candidate->isVisible())
                window = candidate;
        return window != nullptr;
    }());
    // The form view is what identifies the window as the settings sheet, as the search above took
    // any visible sheet.
    QVERIFY(window->findChild<FreeformControlsView *>());
    QVERIFY(CoreDataPackageController::getPackageControllerForURL(QUrl::fromLocalFile(m_miller)));
    window->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    // The test never calls teardown here, so closing alone must release the database.
    QTRY_VERIFY(!CoreDataPackageController::getPackageControllerForURL(
        QUrl::fromLocalFile(m_miller)));
}

void TestBackupsSheets::screenshots()
{
    AppearanceController appearance(qApp);
    for (int dark = 0; dark <= 1; ++dark) {
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                               : AppearanceController::ForceLight);
        CommonColorsHelper::userInterfaceAppearanceChanged();
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        // The light pass leaves two Miller backups and one Anderson backup behind. Without this
        // the dark pass would not start from the empty placeholder; in the first pass there is
        // nothing to delete.
        manager().deleteAllAvailableBackupsOfPackageName(QStringLiteral("Miller Family"));
        manager().deleteAllAvailableBackupsOfPackageName(QStringLiteral("Anderson Tree"));
        OrganizeBackupsSheet *sheet = openOrganizer();
        QVERIFY(sheet);
        // Lets the sheet settle, and in the dark pass lets it notice that the backups are gone,
        // before the picture is taken.
        QTest::qWait(300);
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), "organize-backups-empty" + suffix).isEmpty());
        backUp(m_miller, 3);
        backUp(m_anderson);
        QTRY_COMPARE_WITH_TIMEOUT(sheet->availablePackageNamesTableView()->model()->rowCount(), 2,
                                  5000);
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), "organize-backups-choose" + suffix).isEmpty());
        sheet->setSelectedPackageName(QStringLiteral("Miller Family"));
        sheet->availableBackupsTableView()->selectRow(1);
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), "organize-backups-chosen" + suffix).isEmpty());
        sheet->deleteSelectedAvailableBackupButton()->click();
        QMessageBox *box = waitForMessageBox(sheet->sheet());
        QVERIFY(box);
        // Clicked directly and not through clickButton, whose event processing could finish the
        // deletion before the picture of the deleting state is taken.
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QStringLiteral("Delete Backup"))
                button->click();
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), "organize-backups-deleting" + suffix).isEmpty());
        // Three backups less one. Waiting here also keeps the deletion from running on into the
        // closing of the sheet.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->availableBackupsTableView()->model()->rowCount(), 2, 5000);
        sheet->close();

        auto settings =
            BackupConfigurationSheet::sheetForPackageControllerURL(QUrl::fromLocalFile(m_miller));
        settings->openAsSheetModalForWindow(welcome().window());
        QVERIFY(QTest::qWaitForWindowExposed(settings->sheet()));
        QTest::qWait(100);
        QVERIFY(!TestSupport::grabToPng(settings->sheet(), "backup-settings" + suffix).isEmpty());
        settings->close();
        settings->teardown();
    }
}

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after it;
// without that the meta-object code is missing when linking.
ALR_TEST_MAIN(TestBackupsSheets)
#include "tst_backupssheets.moc"
