/*
 * Exports a subtree and removes a subtree in the running program over the sample tree, using menu
 * actions and mouse clicks. Each of the two tests builds its own Run, which starts the document
 * controller, opens the sample package and installs the menu bar; menuItem() and openSheet() then
 * find commands and sheets through that window. Both flows pass through chooseEveryoneAndCommit()
 * and then read their own finished view. The person count taken at the start is the yardstick: the
 * exported tree must match it, the removal must bring it to zero, and undo must restore it.
 */
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/ApplicationMenus.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "entry/PersonGroupSelectionView.h"
#include "merge/DatabaseMaintenancePane.h"
#include "merge/SliceBaseSheet.h"
#include "merge/SliceContentView.h"
#include "panes/BaseSheetWindow.h"
#include "panes/PathPaneContainerController.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>

using namespace AppTestSupport;

// Export Subtree from the File menu and Remove Subtree from the maintenance pane, in the running
// program over the sample tree: the sheets open on the tree's window, the exported subtree
// opens as a tree of its own on request, and Edit › Undo takes a removal back.
class TestSubtreeCommands : public QObject
{
    Q_OBJECT

    struct Run
    {
        DocumentControllerFixture fixture;
        // Built with a raw pointer to the fixture's controller, so it must not outlive the
        // fixture; the destructor drops it before the fixture stops.
        std::unique_ptr<ApplicationMenus> menus;
        // Borrowed from the opened document. It stays null when the document could not be opened,
        // which is why each test verifies it before anything else.
        MainWindow *window = nullptr;
        ManagedObjectContext *context = nullptr;

        // QVERIFY inside a constructor only returns from the constructor: the failure is recorded,
        // but the test body still runs with whatever was set so far. The menu bar is installed
        // after the window is exposed, and the context is read from that same window.
        Run()
        {
            fixture.start();
            // Replaces the quit handler with one that does nothing. It is set before the two
            // launch calls so that it already holds while they run.
            fixture.controller->setQuitHandler([] {});
            menus = std::make_unique<ApplicationMenus>(fixture.controller.get(), fixture.gedcom.get());
            fixture.controller->applicationWillFinishLaunching();
            fixture.controller->applicationDidFinishLaunching();
            MyDocument *document = fixture.open(QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg"))).document;
            QVERIFY(document);
            window = document->mainWindow();
            window->resize(1280, 840);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            menus->installMenuBarOnWindow(window);
            context = window->managedObjectContext();
            QTest::qWait(200);
        }
        // The reverse of the construction: the menus let go of the controller first, then they are
        // destroyed, and the fixture that owns the controller stops last.
        ~Run()
        {
            menus->teardown();
            menus.reset();
            fixture.stop();
        }
        // The menu bar's item of a command, after its menu was about to show.
        QAction *menuItem(const QString &command) const
        {
            for (QAction *top : window->menuBar()->actions()) {
                if (!top->menu())
                    continue;
                // Emitted by hand so that handlers which fill or enable items on this signal get
                // their turn without a menu popping up. A command matches by the action's data or
                // by its object name, and the direct items of the top menus are searched, not
                // submenus.
                Q_EMIT top->menu()->aboutToShow();
                for (QAction *action : top->menu()->actions())
                    if (action->data().toString() == command || action->objectName() == command)
                        return action;
            }
            return nullptr;
        }
        // Looks through the window's sheet windows for a visible one that carries the wanted
        // sheet. Hidden ones are skipped, so a null result also tells that a sheet has closed;
        // both tests use it that way at the end.
        template<typename Sheet>
        Sheet *openSheet() const
        {
            for (BaseSheetWindow *sheetWindow : window->findChildren<BaseSheetWindow *>())
                if (sheetWindow->isVisible())
                    if (auto *sheet = qobject_cast<Sheet *>(sheetWindow->baseSheet()))
                        return sheet;
            return nullptr;
        }
    };

    // Finds a chooser button by its exact text and returns null when there is none, which the
    // caller verifies before clicking.
    static QPushButton *centerButton(PersonGroupSelectionView *view, const QString &title)
    {
        for (QPushButton *b : view->centerActionButtons())
            if (b->text() == title)
                return b;
        return nullptr;
    }

    // Every person added with the chooser's button, then the commit button.
    static void chooseEveryoneAndCommit(SliceBaseSheet *sheet)
    {
        SlicePersonGroupSelectionView *chooser = nullptr;
        // The content view is polled because the chooser may appear some turns of the event loop
        // after the sheet. A failed check in this helper returns from the helper only; the caller
        // goes on and fails at its next wait.
        QTRY_VERIFY((chooser = qobject_cast<SlicePersonGroupSelectionView *>(sheet->currentContentView())));
        QTRY_VERIFY(chooser->commitButton() && chooser->commitButton()->isVisible());
        // With nobody chosen the commit button must be disabled. The check after the click on Add
        // All then shows that the selection is what enabled it.
        QVERIFY(!chooser->commitButton()->isEnabled());
        QPushButton *addAll = centerButton(chooser->personGroupSelectionView(), QStringLiteral("Add All"));
        QVERIFY(addAll);
        QTest::mouseClick(addAll, Qt::LeftButton);
        QVERIFY(chooser->commitButton()->isEnabled());
        QTest::mouseClick(chooser->commitButton(), Qt::LeftButton);
    }

private Q_SLOTS:
    // Registers the resource by an explicit call, which Qt needs when a resource is compiled into
    // a static library, since its initialiser could otherwise be left out by the linker.
    void initTestCase() { Q_INIT_RESOURCE(arborlore_sample_tree); }

    void exportFromTheFileMenuOpensTheSubtree()
    {
        Run run;
        QVERIFY(run.window);
        // Taken before the export, as the number the exported tree must reach when everyone is
        // chosen.
        const int persons = run.context->countForEntity(QStringLiteral("Person"));
        QAction *item = run.menuItem(QStringLiteral("exportSubtreeOfCurrentFamilyTree"));
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        item->trigger();
        SliceExportSubtreeSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = run.openSheet<SliceExportSubtreeSheet>()));
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("subtree-export-from-menu"));
        chooseEveryoneAndCommit(sheet);
        SliceExportSubtreeFinishedView *finished = nullptr;
        QTRY_VERIFY((finished = qobject_cast<SliceExportSubtreeFinishedView *>(sheet->currentContentView())));
        QTRY_VERIFY(finished->openExportedSubtreeButton() && finished->openExportedSubtreeButton()->isVisible());
        // Read while the sheet is still open, because the click on the open button below also
        // closes the sheet. The name is built from the source: "Sample Tree.alrpkg" becomes
        // "Sample Tree Subtree.alrpkg".
        const QString exported = sheet->sliceController()->exportedSubtreeURL().toLocalFile();
        QVERIFY(exported.endsWith(QStringLiteral("Sample Tree Subtree.alrpkg")));
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("subtree-export-finished"));
        QTest::mouseClick(finished->openExportedSubtreeButton(), Qt::LeftButton);
        QTRY_COMPARE(run.fixture.controller->documents().size(), 2);
        MyDocument *opened = nullptr;
        // Two documents are open now; the exported one is the one whose window is not the window
        // of this run.
        for (MyDocument *document : run.fixture.controller->documents())
            if (document->mainWindow() != run.window)
                opened = document;
        QVERIFY(opened && opened->mainWindow());
        QCOMPARE(opened->mainWindow()->managedObjectContext()->countForEntity(QStringLiteral("Person")), persons);
        // Both paths are cleaned first, so that doubled separators or dot segments do not make
        // equal paths look different.
        QCOMPARE(QDir::cleanPath(opened->mainWindow()->managedObjectContext()->coreDataPackageController()->packagePath()),
                 QDir::cleanPath(exported));
        QVERIFY(!run.openSheet<SliceExportSubtreeSheet>());
    }

    void removeFromThePaneIsUndoneFromTheEditMenu()
    {
        Run run;
        QVERIFY(run.window);
        const int persons = run.context->countForEntity(QStringLiteral("Person"));
        QVERIFY(persons > 0);
        run.window->selectFunctionWithIdentifier(QStringLiteral("DatabaseMaintenance"));
        DatabaseMaintenancePane *pane = nullptr;
        QTRY_VERIFY((pane = qobject_cast<DatabaseMaintenancePane *>(
                         run.window->pathPaneContainerController()->currentPaneController())));
        QPushButton *remove = nullptr;
        // Goes through the buttons of the pane's rows and picks by the action bound to a button,
        // so the test does not depend on the label or on the row's position.
        for (int row = 0; row < DatabaseMaintenancePane::RowCount; ++row)
            for (QPushButton *b : pane->buttonsOfRow(row))
                if (DatabaseMaintenancePane::actionOfButton(b) == QLatin1String("removeSubtree"))
                    remove = b;
        QVERIFY(remove);
        // A simulated click needs the button on screen, and the pane's content may be taller than
        // the window. The short wait afterwards lets the scrolling take effect before visibility
        // is checked.
        if (auto *scroll = pane->contentView()->findChild<QScrollArea *>())
            scroll->ensureWidgetVisible(remove);
        QTest::qWait(50);
        QVERIFY(remove->isVisible() && remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        SliceRemoveSubtreeSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = run.openSheet<SliceRemoveSubtreeSheet>()));
        chooseEveryoneAndCommit(sheet);
        // The question with the counts comes first; Continue goes on without a backup.
        QMessageBox *question = nullptr;
        QTRY_VERIFY((question = sheet->sheet()->findChild<QMessageBox *>()) && question->isVisible());
        QVERIFY(question->informativeText().contains(QString::number(persons)));
        // Asking must not change anything yet: the count is still the full one until Continue is
        // clicked.
        QCOMPARE(run.context->countForEntity(QStringLiteral("Person")), persons);
        QAbstractButton *proceed = nullptr;
        for (QAbstractButton *b : question->buttons())
            if (b->text() == QLatin1String("Continue"))
                proceed = b;
        QVERIFY(proceed);
        QTest::mouseClick(proceed, Qt::LeftButton);
        SliceRemoveSubtreeFinishedView *finished = nullptr;
        QTRY_VERIFY((finished = qobject_cast<SliceRemoveSubtreeFinishedView *>(sheet->currentContentView())));
        QTRY_VERIFY(finished->closeButton() && finished->closeButton()->isVisible());
        // Everyone was chosen, so no person may be left once the finished view shows.
        QCOMPARE(run.context->countForEntity(QStringLiteral("Person")), 0);
        QTest::mouseClick(finished->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!run.openSheet<SliceRemoveSubtreeSheet>());
        // Fetched after the sheet has closed. menuItem() announces the menu again, which gives the
        // undo item the chance to refresh its enabled state.
        QAction *undo = run.menuItem(QStringLiteral("undo"));
        QVERIFY(undo);
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QTRY_COMPARE(run.context->countForEntity(QStringLiteral("Person")), persons);
    }
};

ALR_TEST_MAIN(TestSubtreeCommands)
#include "tst_subtreecommands.moc"
