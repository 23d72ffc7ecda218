// The subtree slicing sheets over the sample tree, driven as a user does: the person chooser
// with its commit button, the progress and end pages, removing (one undo step) and exporting
// (a new package that opens on request), cancelling, the queue of page swaps during a slide
// and the suspension of automatic saving.

#include "core/database/BackupRestoreManager.h"
#include "core/maintenance/SliceController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "entry/PersonGroupSelectionView.h"
#include "merge/SliceBaseSheet.h"
#include "merge/SliceContentView.h"
#include "panes/AutoSaveSuspension.h"
#include "platform/UserDefaults.h"
#include "support/AlertAnswering.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Spins a nested event loop for the given number of milliseconds, so that timers, animations and
// deferred calls of the sheet get their turn while the test function is still on the stack.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Net number of suspensions in force. The handlers set in initTestCase() add one and take one
// away, so a test with one open sheet expects 1, and 0 after that sheet has been released.
int g_suspended = 0;

using AlertAnswering::answerAlert;
using AlertAnswering::openAlert;

// Compares the whole visible text, so a changed caption makes this return null. The caller checks
// for that before it clicks.
QPushButton *centerButton(PersonGroupSelectionView *view, const QString &title)
{
    for (QPushButton *b : view->centerActionButtons())
        if (b->text() == title)
            return b;
    return nullptr;
}

// A window over the sample tree and a sheet opened on it.
struct SliceWindow
{
    // Members are destroyed in reverse order, so the folder declared first goes last, after the
    // package inside it has been let go.
    QTemporaryDir dir;
    std::unique_ptr<CoreDataPackageController> package;
    // Borrowed from the package and valid only as long as the package lives.
    ManagedObjectContext *context = nullptr;
    QMainWindow window;
    // A shared pointer, because the sheet may keep itself alive for a while: resetting this one
    // does not have to destroy the sheet at once.
    std::shared_ptr<SliceBaseSheet> sheet;

    // Imports the sample tree into a fresh package, saves it, and then shows a sheet of the
    // requested class over the window. Afterwards the undo stack is empty and a first page is on
    // show, which the tests rely on.
    template<typename Sheet>
    void open()
    {
        package = std::make_unique<CoreDataPackageController>(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Sample.alrpkg"))));
        // The result is an error that is empty on success, hence the negation here and at save()
        // below.
        QVERIFY(!package->open());
        context = package->managedObjectContext();
        QVERIFY(SampleTreeFixture::importSampleTree(context));
        // Pending changes are processed and their group is closed before the stack is cleared, so
        // that the import leaves no undo step behind. Otherwise the later checks for exactly 1
        // step after a removal, or 0 after declining, would count the import too.
        context->processPendingChanges();
        context->closeUndoGroup();
        context->undoStack()->clear();
        QVERIFY(!package->save());
        window.resize(1200, 760);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        sheet = std::make_shared<Sheet>(context);
        sheet->openAsSheetModalForWindow(&window);
        // The first page may appear only after some turns of the event loop. This waits for it at
        // most 50 times 20 ms, about one second.
        for (int i = 0; i < 50 && !sheet->currentContentView(); ++i)
            runEventLoop(20);
        QVERIFY(sheet->currentContentView());
    }
    // Null when the page on show is of another class, which is how the tests tell whether the
    // sheet has left the chooser.
    SlicePersonGroupSelectionView *chooser() const
    {
        return qobject_cast<SlicePersonGroupSelectionView *>(sheet->currentContentView());
    }
    // Adds every listed person with the chooser's button and commits.
    void chooseAllAndCommit()
    {
        SlicePersonGroupSelectionView *page = chooser();
        QVERIFY(page);
        QPushButton *commit = page->commitButton();
        QVERIFY(commit && commit->isVisible());
        // With nobody chosen there is nothing to commit. The button must become enabled through
        // the click on Add All alone.
        QVERIFY(!commit->isEnabled());
        QPushButton *addAll = centerButton(page->personGroupSelectionView(), QStringLiteral("Add All"));
        QVERIFY(addAll);
        QTest::mouseClick(addAll, Qt::LeftButton);
        QVERIFY(commit->isEnabled());
        QTest::mouseClick(commit, Qt::LeftButton);
        // Waits at most 100 times 20 ms, about two seconds, for a slide to end, and not at all if
        // none is running.
        for (int i = 0; i < 100 && sheet->animationIsRunning(); ++i)
            runEventLoop(20);
    }
    // The body runs before the members are destroyed, so the sheet is torn down while its window
    // and its context still exist. The package goes after the sheet because it supplies that
    // context.
    ~SliceWindow()
    {
        if (sheet) {
            sheet->teardown();
            sheet.reset();
        }
        package.reset();
    }
};

} // namespace

// Each test builds its own window and package. What they share is the suspension counter and the
// stored animation setting, and init() brings both to a known state before each test.
class TestSliceSheets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void removeSubtreeAsksWithTheCountsFirst_data();
    void removeSubtreeAsksWithTheCountsFirst();
    void removeSubtreeIsOneUndoStep();
    void exportSubtreeOpensOnlyAPackage();
    void cancelEndsTheRunAndResumesAutosave();
    void swapsDuringASlideWaitInOrder();
    void progressReportsReachOnlyTheProgressPage();
};

void TestSliceSheets::initTestCase()
{
    // The handlers must be in place before the first sheet opens, or its suspension would be
    // missing from the counter.
    AutoSaveSuspension::setHandlers([] { ++g_suspended; }, [] { --g_suspended; });
    TestSupport::setDarkAppearance(false);
}

void TestSliceSheets::init()
{
    // Also undoes the setting made by swapsDuringASlideWaitInOrder(), which turns the animations
    // on.
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    // Sheets of the test before are released after they closed.
    QTRY_COMPARE(g_suspended, 0);
}

// Each row pairs the caption of the answer button with its outcome. "Back Up and Continue", for
// example, expects the persons to be gone and exactly one more backup than before.
void TestSliceSheets::removeSubtreeAsksWithTheCountsFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<int>("backups");
    QTest::newRow("cancel") << "Cancel" << false << 0;
    QTest::newRow("continue") << "Continue" << true << 0;
    QTest::newRow("back up and continue") << "Back Up and Continue" << true << 1;
}

// The commit button removes nothing by itself: the question names how many persons and
// families go and offers the backup, as every change over the whole tree does.
void TestSliceSheets::removeSubtreeAsksWithTheCountsFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, removed);
    QFETCH(int, backups);
    SliceWindow w;
    w.open<SliceRemoveSubtreeSheet>();
    const int persons = w.context->countForEntity(QStringLiteral("Person"));
    const int families = w.context->countForEntity(QStringLiteral("Family"));
    // Only families with members are announced and removed. Of 5 families with 1 empty one, the
    // question must say 4 and 1 family must remain.
    int familiesWithMembers = 0;
    for (BaseObject *f : w.context->allObjectsOfEntity(QStringLiteral("Family")))
        familiesWithMembers += static_cast<Family *>(f)->isEmpty() ? 0 : 1;
    QVERIFY(familiesWithMembers > 0);
    const QString packageName = QFileInfo(w.package->packagePath()).completeBaseName();
    // Backups may already exist under the same package name, so only the growth of the list is
    // checked, not its length.
    const int backupsBefore =
        int(BackupRestoreManager::sharedBackupRestoreManager().orderedAvailableBackupsForPackageName(packageName).size());
    w.chooseAllAndCommit();
    // Still the chooser, nothing gone while the question is open.
    QVERIFY(w.chooser());
    QCOMPARE(w.context->countForEntity(QStringLiteral("Person")), persons);
    // The picture has to be taken while the question is still open, before answerAlert() presses a
    // button.
    if (QMessageBox *box = openAlert())
        TestSupport::grabToPng(box, QStringLiteral("slice_remove_question"));
    // Presses the button with this caption and returns the text of the question, so the wording
    // can be checked after the box has closed.
    const QString question = answerAlert(answer);
    QVERIFY2(question.contains(QStringLiteral("Persons to remove, with their names, events, facts and notes: %1.").arg(persons)),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("removed with them: %1.").arg(familiesWithMembers)), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("Back up first")), qPrintable(question));
    for (int i = 0; i < 100 && w.sheet->animationIsRunning(); ++i)
        runEventLoop(20);
    QCOMPARE(w.context->countForEntity(QStringLiteral("Person")), removed ? 0 : persons);
    QCOMPARE(w.context->countForEntity(QStringLiteral("Family")), removed ? families - familiesWithMembers : families);
    QCOMPARE(int(BackupRestoreManager::sharedBackupRestoreManager().orderedAvailableBackupsForPackageName(packageName).size()),
             backupsBefore + backups);
    if (removed) {
        QVERIFY(qobject_cast<SliceRemoveSubtreeFinishedView *>(w.sheet->currentContentView()));
        QCOMPARE(w.context->undoStack()->count(), 1);
    } else {
        // Declined: the chooser stays with its choice, ready to commit again.
        QVERIFY(w.chooser());
        QVERIFY(w.chooser()->commitButton()->isEnabled());
        QCOMPARE(w.context->undoStack()->count(), 0);
    }
}

// Follows one removal to the end: the layout of the buttons, the finished page, closing, and a
// single undo that must bring back the same number of persons.
void TestSliceSheets::removeSubtreeIsOneUndoStep()
{
    SliceWindow w;
    w.open<SliceRemoveSubtreeSheet>();
    QCOMPARE(g_suspended, 1);
    const int persons = w.context->countForEntity(QStringLiteral("Person"));
    const int places = w.context->countForEntity(QStringLiteral("Place"));
    QVERIFY(persons > 0);
    // Cancel stands left of the commit button.
    const QList<QPushButton *> bar = w.sheet->rightAlignedBottomButtons();
    // The list counts from the right edge inwards, so the commit button has index 0 and the cancel
    // button, with the smaller x, index 1.
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar.at(0), w.chooser()->commitButton());
    QCOMPARE(bar.at(1), w.sheet->cancelButton());
    QVERIFY(bar.at(1)->x() < bar.at(0)->x());
    TestSupport::grabToPng(w.sheet->sheet(), QStringLiteral("slice_remove_chooser"));
    w.chooseAllAndCommit();
    answerAlert(QStringLiteral("Continue"));
    auto *finished = qobject_cast<SliceRemoveSubtreeFinishedView *>(w.sheet->currentContentView());
    QVERIFY(finished);
    // Once the removal is done there is nothing left to cancel, and the sheet returns null for the
    // button.
    QVERIFY(!w.sheet->cancelButton());
    QCOMPARE(w.context->countForEntity(QStringLiteral("Person")), 0);
    // Places are not part of the removal, even when no person is left.
    QCOMPARE(w.context->countForEntity(QStringLiteral("Place")), places);
    TestSupport::grabToPng(w.sheet->sheet(), QStringLiteral("slice_remove_finished"));
    QTest::mouseClick(finished->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!w.sheet->isOpen());
    QCOMPARE(w.context->undoStack()->count(), 1);
    w.context->undo();
    QCOMPARE(w.context->countForEntity(QStringLiteral("Person")), persons);
    // Gives up the test's own reference, without which the suspension would last until the window
    // struct is destroyed.
    w.sheet.reset();
    QTRY_COMPARE(g_suspended, 0); // the sheet lets go of itself after closing
}

void TestSliceSheets::exportSubtreeOpensOnlyAPackage()
{
    QList<QUrl> opened;
    // Collects the URLs instead of opening them. The lambda refers to a local list, so the handler
    // is replaced by an empty one at the end of this test.
    SliceExportSubtreeSheet::setOpenDocumentHandler([&opened](const QUrl &url) { opened << url; });
    SliceWindow w;
    w.open<SliceExportSubtreeSheet>();
    w.chooseAllAndCommit();
    auto *finished = qobject_cast<SliceExportSubtreeFinishedView *>(w.sheet->currentContentView());
    QVERIFY(finished);
    const QUrl url = w.sheet->sliceController()->exportedSubtreeURL();
    QVERIFY(url.toLocalFile().endsWith(QStringLiteral("Sample Subtree.alrpkg")));
    {
        // The exported package gets its own scope and is closed again before the sheet is asked to
        // open it.
        CoreDataPackageController exported{url};
        QVERIFY(!exported.open());
        // Everybody was chosen, so the export must hold as many persons as the source, which an
        // export leaves in place.
        QCOMPARE(exported.managedObjectContext()->countForEntity(QStringLiteral("Person")),
                 w.context->countForEntity(QStringLiteral("Person")));
        exported.close();
    }
    TestSupport::grabToPng(w.sheet->sheet(), QStringLiteral("slice_export_finished"));
    QVERIFY(finished->openExportedSubtreeButton()->isEnabled());
    QTest::mouseClick(finished->openExportedSubtreeButton(), Qt::LeftButton);
    QTRY_VERIFY(!w.sheet->isOpen());
    QCOMPARE(opened, QList<QUrl>{url});
    // Another kind of file is never handed over; the sheet closes all the same.
    opened.clear();
    SliceWindow other;
    other.open<SliceExportSubtreeSheet>();
    // Calls the sheet's callback directly, so no second export has to run. The zip file is never
    // created here; its name is enough for the check.
    other.sheet->sliceControllerRequestsOpenExportedSubtreeAtURL(other.sheet->sliceController(),
                                                                QUrl::fromLocalFile(w.dir.filePath(QStringLiteral("x.zip"))));
    QTRY_VERIFY(!other.sheet->isOpen());
    QVERIFY(opened.isEmpty());
    // The package is a folder, so it is removed with its contents.
    QDir(url.toLocalFile()).removeRecursively();
    SliceExportSubtreeSheet::setOpenDocumentHandler({});
}

void TestSliceSheets::cancelEndsTheRunAndResumesAutosave()
{
    SliceWindow w;
    w.open<SliceRemoveSubtreeSheet>();
    const int persons = w.context->countForEntity(QStringLiteral("Person"));
    QCOMPARE(g_suspended, 1);
    // Cancels from the chooser before anything is committed, so the number of persons must stay
    // the same.
    QTest::mouseClick(w.sheet->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!w.sheet->isOpen());
    QCOMPARE(w.context->countForEntity(QStringLiteral("Person")), persons);
    QCOMPARE(g_suspended, 1); // until the sheet is released
    w.sheet.reset();
    QTRY_COMPARE(g_suspended, 0);
}

void TestSliceSheets::swapsDuringASlideWaitInOrder()
{
    // Has to be on before the pages are swapped: without a running slide no swap would have to
    // wait.
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), true);
    SliceWindow w;
    w.open<SliceRemoveSubtreeSheet>();
    SliceController *controller = w.sheet->sliceController();
    // Both pages start with an empty rectangle. The sheet sizes them, which the geometry check
    // after the slides confirms.
    auto *first = new SliceProgressView(QRect(), controller);
    auto *second = new SliceRemoveSubtreeFinishedView(QRect(), controller);
    w.sheet->replaceCurrentContentViewWithContentView(first, SliceBaseSheet::SlideForward);
    QVERIFY(w.sheet->animationIsRunning());
    // The incoming page counts as current as soon as its slide starts, not when it ends. The
    // second page therefore has to wait without becoming current.
    QCOMPARE(w.sheet->currentContentView(), first);
    w.sheet->replaceCurrentContentViewWithContentView(second, SliceBaseSheet::SlideForward);
    QCOMPARE(w.sheet->waitingViewTransitionCount(), 1);
    QCOMPARE(w.sheet->currentContentView(), first);
    // The waiting swap starts by itself when the first slide is over, with no further call from
    // the test.
    QTRY_COMPARE_WITH_TIMEOUT(w.sheet->currentContentView(), second, 3000);
    QTRY_VERIFY(!w.sheet->animationIsRunning());
    QCOMPARE(w.sheet->waitingViewTransitionCount(), 0);
    QCOMPARE(second->geometry(), w.sheet->contentView()->rect());
    // Presenting a page of the class on show does nothing.
    QVERIFY(!w.sheet->presentContentView<SliceRemoveSubtreeFinishedView>(SliceBaseSheet::NoAnimation));
    QCOMPARE(w.sheet->currentContentView(), second);
}

void TestSliceSheets::progressReportsReachOnlyTheProgressPage()
{
    SliceWindow w;
    w.open<SliceRemoveSubtreeSheet>();
    SliceController *controller = w.sheet->sliceController();
    // On the chooser a report changes nothing.
    w.sheet->sliceControllerDidReachProgressLevel(controller, 0.5f, QStringLiteral("50 %"), QStringLiteral("Working"));
    QVERIFY(w.chooser());
    auto *progress = w.sheet->presentContentView<SliceProgressView>(SliceBaseSheet::NoAnimation);
    QVERIFY(progress);
    // The progress page offers no cancel button, unlike the chooser.
    QVERIFY(!w.sheet->cancelButton());
    w.sheet->sliceControllerDidReachProgressLevel(controller, 0.5f, QStringLiteral("50 %"), QStringLiteral("Working"));
    // The level is a fraction from which the bar shows percent: 0.5 becomes 50.
    QCOMPARE(progress->sliceProgressIndicator()->value(), 50);
    QCOMPARE(progress->sliceStatusTextField()->text(), QStringLiteral("Working"));
    QCOMPARE(progress->sliceProgressTextField()->text(), QStringLiteral("50 %"));
    // Reports in quick succession are drawn at most every 0.2 seconds.
    const int drawn = progress->redrawCount();
    for (int i = 0; i < 20; ++i)
        w.sheet->sliceControllerDidReachProgressLevel(controller, 0.5f + i / 100.0f, QString(), QString());
    // Twenty reports in a tight loop may cause two redraws at most. The limit is not zero, because
    // the loop can run across the end of an interval.
    QVERIFY(progress->redrawCount() - drawn <= 2);
    TestSupport::grabToPng(w.sheet->sheet(), QStringLiteral("slice_progress"));
}

// The moc output is included after this line because the class with Q_OBJECT is declared in this
// source and not in a header.
ALR_TEST_MAIN(TestSliceSheets)
#include "tst_slicesheets.moc"
