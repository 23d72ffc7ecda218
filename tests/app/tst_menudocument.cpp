/*
 * Opens a generated database as a real document and drives the menus of its main window from the
 * menu bar down to the stored persons. Before each test init builds the controllers and the
 * application menus, and cleanup takes them down in the opposite order. The single test works on
 * one document throughout, so its steps depend on their order: the document must be found unedited
 * before the import changes it, and a person is bookmarked before the bookmark menus are built.
 */
#include "support/TestSupport.h"
#include "AppTestSupport.h"

#include "app/ApplicationCloudKitHandler.h"
#include "app/ApplicationMenuCommands.h"
#include "app/ApplicationMenus.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/DocumentMenus.h"
#include "app/MainMenuController.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton.h"
#include "app/MainWindow.h"
#include "panes/PaneCategory.h"
#include "panes/PaneCategoryContainer.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "app/NavigationMenuController.h"
#include "core/database/DatabasesManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/store/CoreDataPackageController.h"

#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

using namespace AppTestSupport;

// The menus over a real document: its main window gets the menu bar, the commands reach the
// document's database.
class TestMenuDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedPresenter> m_presenter;
    // The controller and the menus receive plain pointers to the objects declared above them, so
    // those have to live longer. Members are destroyed from the last to the first, which keeps to
    // this rule.
    std::unique_ptr<CoreDocumentPackageProvider> m_packages;
    std::unique_ptr<TestGedcomImportService> m_gedcom;
    std::unique_ptr<MyDocumentController> m_controller;
    std::unique_ptr<ApplicationMenus> m_menus;

    // Returns null when opening failed; the error itself is dropped. The callback writes to a
    // local variable through a reference, so it has to run before the controller's call returns. A
    // later callback would write to a variable that is gone.
    MyDocument *open(const QString &path)
    {
        MyDocument *opened = nullptr;
        m_controller->openDocumentWithContentsOfURL(
            QUrl::fromLocalFile(path), true,
            [&opened](MyDocument *document, bool, const Error &) { opened = document; });
        return opened;
    }

private slots:
    void init()
    {
        DatabasesManager::startup();
        // Done before the controllers are built, so that they start on a reset folder and a
        // database from an earlier test is not in the way.
        resetDatabasesFolder();
        m_presenter = std::make_unique<ScriptedPresenter>();
        m_packages = std::make_unique<CoreDocumentPackageProvider>();
        m_gedcom = std::make_unique<TestGedcomImportService>();
        m_controller = std::make_unique<MyDocumentController>(m_presenter.get(), m_packages.get(),
                                                              m_gedcom.get());
        m_menus = std::make_unique<ApplicationMenus>(m_controller.get(), m_gedcom.get());
    }
    void cleanup()
    {
        // The menus were built on the controller, so they are taken down while it still exists.
        m_menus->teardown();
        m_menus.reset();
        m_controller->teardown();
        m_controller.reset();
        QTest::qWait(10);
        // Objects given to deleteLater wait for this event. Sending it now destroys them here and
        // not in the middle of a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void theMainWindowGetsTheMenuBarAndTheDocumentsCommands()
    {
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Holloway"), 2);
        MyDocument *document = open(path);
        QVERIFY(document);
        MainWindow *window = document->mainWindow();
        QVERIFY(window);
        QCOMPARE(ApplicationMenus::sharedApplicationMenus(), m_menus.get());
        // Showing the window gave it the menu bar; asking again changes nothing.
        QMenuBar *bar = window->menuBar();
        QVERIFY(MainMenuController::findAction(bar, "saveDocument"));
        m_menus->installMenuBarOnWindow(window);
        QCOMPARE(window->menuBar(), bar);
        QVERIFY(MainMenuController::findAction(bar, "addGedcomFile"));
        QCOMPARE(m_menus->documentForWindow(window), document);

        // The Navigation menu lists the function table.
        QMenu *navigation = NavigationMenuController::navigationMenuOfMenuBar(bar);
        // The menu is filled from the event loop, so its size is polled. The same pointer is used
        // to the end of the test, which requires later rebuilds to refill this menu and not
        // replace it.
        QTRY_VERIFY_WITH_TIMEOUT(navigation->actions().size() >= 7, 2000);

        // The Ctrl+digit shortcuts follow the sidebar's category.
        MainWindowCategoryAndFunctionSelectionView *sidebar =
            window->categoryAndFunctionSelectionView();
        QVERIFY(sidebar);
        // Looks up a category's item by its tag and identifier, then returns the shortcut of the
        // first entry in its submenu with a tag other than 0. An empty sequence means either that
        // the entry has no shortcut or that no such category or entry was found. The items are
        // read anew on each call, so the polling below sees a rebuilt menu.
        const auto firstShortcutOf = [navigation](const QString &categoryIdentifier) {
            for (QAction *item : navigation->actions())
                if (NavigationMenuController::tag(item) ==
                        NavigationMenuController::CategoryItemTag &&
                    item->property("alrCategoryIdentifier").toString() == categoryIdentifier)
                    for (QAction *function : item->menu()->actions())
                        if (NavigationMenuController::tag(function))
                            return function->shortcut();
            return QKeySequence();
        };
        const QString selected = sidebar->selectedPaneCategory()->identifier();
        // The digits start at 0, so the first function of the selected category has Ctrl+0 and not
        // Ctrl+1.
        QTRY_COMPARE_WITH_TIMEOUT(firstShortcutOf(selected), QKeySequence(Qt::CTRL | Qt::Key_0),
                                  2000);
        // Takes the first category that is not selected and has functions, since an empty one
        // would have no item to carry Ctrl+0. The loop runs to its end, and the test on other
        // keeps the first match.
        PaneCategoryPtr other;
        for (const PaneCategoryPtr &category : window->allAvailablePaneCategories()->categories())
            if (category->identifier() != selected && !category->orderedFunctions().isEmpty() &&
                !other)
                other = category;
        QVERIFY(other);
        sidebar->setSelectedPaneCategory(other);
        QTRY_COMPARE_WITH_TIMEOUT(firstShortcutOf(other->identifier()),
                                  QKeySequence(Qt::CTRL | Qt::Key_0), 2000);
        // The old category must give up its digits. Qt treats one shortcut on two enabled actions
        // as ambiguous and triggers neither.
        QCOMPARE(firstShortcutOf(selected), QKeySequence());

        MainMenuController *menus = m_menus->mainMenuController();
        QVERIFY(menus->validateAction(window, "saveDocument"));
        // This document has a package on disk, which a backup needs; an untitled one is refused
        // the same command.
        QVERIFY(menus->validateAction(window, "createBackupNow"));
        QVERIFY(menus->validateAction(window, "exportALR"));
        QVERIFY(!menus->validateAction(window, "hardResetSkyGrove"));
        QVERIFY(menus->validateAction(window, "newDocument"));

        // Adding a GEDCOM file imports into the open database; it cannot be undone.
        DocumentMenus *documentMenus = m_menus->documentMenusForDocument(document);
        QVERIFY(documentMenus);
        // Answers with a fixture at once, where a real file dialog would wait for a user.
        documentMenus->actions()->setOpenPanel([](QWidget *, const QString &) {
            return TestSupport::fixturePath(QStringLiteral("app/holloway.ged"));
        });
        ManagedObjectContext *context = documentMenus->target()->managedObjectContext();
        QVERIFY(context);
        // Read before the command runs, like the edited state below, so the later checks show what
        // the import itself changed.
        const int before = context->personCountInContext();
        QVERIFY(!document->isDocumentEdited());
        QVERIFY(menus->performAction(window, "addGedcomFile"));
        QCOMPARE(m_gedcom->requests.size(), 1);
        // Read straight after the command without waiting, so the import has to be finished when
        // performAction returns. A larger count also means that there is at least one person,
        // which front() relies on further down.
        QVERIFY(context->personCountInContext() > before);
        QVERIFY(document->isDocumentEdited());
        QVERIFY(!context->undoStack()->canUndo());

        // A bookmarked person opens in the document's window.
        auto *person = static_cast<Person *>(context->allPersonsInContext().front());
        person->setIsBookmarked(true);
        // Built after the bookmark is set, so that the person is in it. The caller owns the menu
        // and the pointer frees it.
        std::unique_ptr<QMenu> bookmarks(
            documentMenus->quickAccessController()->menuForQuickAccessController());
        // The entry at 0 is the heading with the count, as the button's menu shows at the end, so
        // the person is at 1.
        bookmarks->actions().at(1)->trigger();
        const auto path_ =
            window->pathPaneContainerController()->functionPaneDescriptionContainer();
        QVERIFY(path_);
        QCOMPARE(path_->functionPaneDescriptions().size(), 1);
        QCOMPARE(path_->lastFunctionPaneDescription()->functionPaneName(),
                 QStringLiteral("EditPersonPane"));
        TestSupport::grabToPng(window, "menus-main-window");

        // The sidebar's Bookmarks button shows the same menu.
        auto *button =
            window
                ->findChild<MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton *>();
        QVERIFY(button);
        std::unique_ptr<QMenu> pressed(button->menuForPress());
        // The number in brackets counts the bookmarked persons, here the one marked above.
        QCOMPARE(pressed->actions().first()->text(), QStringLiteral("Persons (1)"));
    }
};

ALR_TEST_MAIN(TestMenuDocument)
#include "tst_menudocument.moc"
