/*
 * Launches the program's controller, opens a database and triggers commands the way menus and
 * panes do, then checks which sheet, pane or alert results. One test takes the document's menu
 * actions through GEDCOM export, contacts import and two vocabulary sheets, over a small and a
 * large tree; the other starts from controls inside panes. File choosers are replaced by functions
 * that return fixture paths, and alerts are collected by the scripted presenter, so nothing waits
 * for a person. Sheets are found as visible children of the document window, which is why each one
 * has to be gone before the next is looked up.
 */
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/DocumentMenuActions.h"
#include "app/DocumentMenus.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/database/DatabasesManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "entry/ImportFromContactsSheet.h"
#include "entry/PersonGroupSelectionSheet.h"
#include "panes/BaseSheetWindow.h"
#include "panes/PathPaneContainerController.h"
#include "publishing/ExportGEDCOMPane.h"
#include "app/ApplicationMenus.h"
#include "app/FavoritesPlaceholderPane.h"
#include "app/PlaceholderPaneContentView.h"
#include "app/PlaceholderPaneContentViewActionView.h"
#include "editor/panes/EditPersonPane.h"
#include "welcome/PreferencePaneCategoryConfigurations.h"
#include "welcome/PreferenceWindowController.h"

#include <QMainWindow>
#include <QMenu>

#include <QDir>
#include <QPushButton>

using namespace AppTestSupport;

// The person chooser and the contacts import reached through their commands in the running
// program, over the sample tree and over a 10 000-person tree.
class TestEntryCommands : public QObject
{
    Q_OBJECT

    struct Run
    {
        ScriptedPresenter presenter;
        CoreDocumentPackageProvider packages;
        TestGedcomImportService gedcom;
        // Declared last because it is built on pointers to the three objects above, which have to
        // outlive it.
        std::unique_ptr<MyDocumentController> controller;

        Run()
        {
            controller = std::make_unique<MyDocumentController>(&presenter, &packages, &gedcom);
            controller->awakeFromNib();
            controller->applicationWillFinishLaunching();
            controller->applicationDidFinishLaunching();
        }
        ~Run()
        {
            controller->teardown();
            controller.reset();
            // Objects handed to deleteLater() would otherwise wait for the next event loop and
            // could reach into the following test.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Returns null when opening fails; the error itself is dropped. The result is read right
        // after the call, so the callback has to run before the call returns.
        MyDocument *open(const QString &path)
        {
            MyDocument *document = nullptr;
            controller->openDocumentWithContentsOfURL(
                QUrl::fromLocalFile(path), true,
                [&](MyDocument *d, bool, const Error &) { document = d; });
            return document;
        }
    };

    // Searches all descendants of the window and skips hidden sheets, since a closed one may still
    // be a child. Null means that no sheet is showing, so the same function serves to find a sheet
    // and to wait until it has gone.
    static BaseSheetWindow *openSheetWindow(QWidget *window)
    {
        for (BaseSheetWindow *sheet : window->findChildren<BaseSheetWindow *>())
            if (sheet->isVisible())
                return sheet;
        return nullptr;
    }

private slots:
    void chooserAndImportOverBothTrees_data()
    {
        QTest::addColumn<int>("persons");
        // Zero selects the sample tree; another value is the number of persons to generate.
        QTest::newRow("sample tree") << 0;
        QTest::newRow("10000 persons") << 10000;
    }
    void chooserAndImportOverBothTrees()
    {
        QFETCH(int, persons);
        Run run;
        // Constructing the run comes first, because the launch is what puts the sample tree into
        // this folder.
        QString path = QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg"));
        if (persons) {
            path = QDir(databasesFolder()).filePath(QStringLiteral("Large Tree.alrpkg"));
            // The large tree is written through a package controller of its own, which is saved
            // and closed before the program opens the same path. Undo registration is off, so that
            // generating thousands of objects does not also record how to take each one back.
            CoreDataPackageController package(QUrl::fromLocalFile(path));
            QVERIFY(package.open().isNull());
            package.managedObjectContext()->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = persons;
            SyntheticTreeGenerator::generate(package.managedObjectContext(), options);
            QVERIFY(package.save().isNull());
            package.close();
        }
        MyDocument *document = run.open(path);
        QVERIFY(document);
        MainWindow *window = document->mainWindow();
        window->resize(1300, 820);
        QCoreApplication::processEvents();
        DocumentMenuActions *actions =
            DocumentMenus::forDocument(document, run.controller->gedcomImportService())->actions();
        QVERIFY(actions);
        const QString name = persons ? QStringLiteral("10000") : QStringLiteral("sample");

        // File > Export GEDCOM, then "Select persons…".
        QVERIFY(actions->performMenuAction(QStringLiteral("exportGedcomFile")));
        // The pane may change only after the command has returned, so the test waits for the
        // expected type before it takes the pointer.
        QTRY_VERIFY(qobject_cast<ExportGEDCOMPane *>(
            window->pathPaneContainerController()->currentPaneController()));
        auto *pane = qobject_cast<ExportGEDCOMPane *>(
            window->pathPaneContainerController()->currentPaneController());
        // The next check does not retry, so the pane gets a moment to enable its button.
        QTest::qWait(100);
        QVERIFY(pane->selectPersonsButton()->isEnabled());
        pane->selectPersonsButton()->click();
        PersonGroupSelectionSheet *chooser = pane->personSelectionSheet();
        QVERIFY(chooser && chooser->isOpen());
        const ObjectList all = window->managedObjectContext()->allPersonsInContext();
        // Takes the first three persons of the context, so the tree needs at least three.
        // Confirming with select() must hand exactly these to the pane, hence the count of 3
        // below.
        chooser->personGroupSelectionView()->personGroupSelectionController()->selectPersons(
            {all.begin(), all.begin() + 3});
        QTest::qWait(80);
        QVERIFY(!TestSupport::grabToPng(chooser->sheet(), "entry-running-chooser-" + name).isEmpty());
        chooser->select();
        QCOMPARE(pane->selectedPersons().size(), size_t(3));

        // File > Import Contacts: the open panel asks for the vCard file.
        actions->setOpenPanel([](QWidget *, const QString &) {
            return TestSupport::fixturePath(QStringLiteral("contacts/family-40.vcf"));
        });
        // The two trees differ in size, so the import is measured against the count before it:
        // from 10000 persons, for example, the four imported ones must lead to 10004.
        const int before = window->managedObjectContext()->personCountInContext();
        QVERIFY(actions->performMenuAction(QStringLiteral("openAdressBookImport")));
        BaseSheetWindow *sheetWindow = openSheetWindow(window);
        QVERIFY(sheetWindow);
        auto *import = qobject_cast<ImportFromContactsSheet *>(sheetWindow->baseSheet());
        QVERIFY(import);
        ImportFromContactsController *controller = import->importFromContactsController();
        // The import needs to know which contact is the user; the first one in the file takes that
        // role.
        controller->setContactForRole(ImportFromContactsController::SelfRole,
                                      controller->allContacts().at(0));
        QTest::qWait(60);
        QVERIFY(!TestSupport::grabToPng(sheetWindow, "entry-running-import-" + name).isEmpty());
        import->importButton()->click();
        // Checked without waiting, so the import has to be finished when the click returns.
        QCOMPARE(window->managedObjectContext()->personCountInContext(), before + 4);
        // The first imported person's edit pane opens.
        QTRY_VERIFY(window->pathPaneContainerController()->currentPaneController()
                    != static_cast<BaseFunctionPaneController *>(pane));
        // Gives the newly opened pane time to finish appearing before its picture is taken.
        QTest::qWait(900);
        QVERIFY(!TestSupport::grabToPng(window, "entry-running-after-import-" + name).isEmpty());

        // Edit > Labels and Edit > Repositories.
        for (const QString &command :
             {QStringLiteral("openEditLabelsSheet"), QStringLiteral("openEditSourceRepositoriesSheet")}) {
            QVERIFY(actions->performMenuAction(command));
            BaseSheetWindow *vocabulary = openSheetWindow(window);
            QVERIFY(vocabulary);
            QTest::qWait(700);
            QVERIFY(!TestSupport::grabToPng(vocabulary, "entry-running-" + command + "-" + name)
                         .isEmpty());
            vocabulary->baseSheet()->close();
            // The lookup returns the first visible sheet, so the next command must not start while
            // this one is still showing.
            QTRY_VERIFY(!openSheetWindow(window));
        }

        // A file that is no address book is refused with an alert.
        actions->setOpenPanel([](QWidget *, const QString &) {
            return TestSupport::fixturePath(QStringLiteral("contacts/../app/holloway.ged"));
        });
        // Earlier alerts are dropped, so that the count of one below belongs to this command
        // alone.
        run.presenter.alertMessages.clear();
        QVERIFY(actions->performMenuAction(QStringLiteral("openAdressBookImport")));
        QCOMPARE(run.presenter.alertMessages.size(), 1);
    }

    // Commands that are reached from panes lead to what the program has for them: the Favorites
    // overview's "Configure Favorites…" to the sidebar settings at Favorites, the person pane's
    // "Import Persons from Address Book…" to the contacts import.
    void paneCommandsReachTheirSheets()
    {
        // Declared before the menus, which are built on its controller and import service: locals
        // are destroyed in reverse order, so the menus go first.
        Run run;
        // The program's menus install what panes hand on to the document's commands.
        ApplicationMenus menus(run.controller.get(), &run.gedcom);
        MyDocument *document =
            run.open(QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg")));
        QVERIFY(document);
        MainWindow *window = document->mainWindow();
        window->resize(1300, 820);
        window->show();
        QCoreApplication::processEvents();

        window->selectFunctionWithIdentifier(QStringLiteral("FavoritesFunctionsPlaceholder"));
        QTRY_VERIFY(qobject_cast<FavoritesPlaceholderPane *>(
            window->pathPaneContainerController()->currentPaneController()));
        PlaceholderPaneContentViewActionView *configure = nullptr;
        // The search is repeated inside the wait because the view may be created or shown late;
        // the assignment keeps the pointer from the successful attempt.
        QTRY_VERIFY((configure = window->findChild<PlaceholderPaneContentViewActionView *>())
                    && configure->isVisible());
        // Cleared before the click, so that the check for no alerts covers just what the click
        // causes.
        run.presenter.alertMessages.clear();
        QTest::qWait(600); // the overview's texts fade in
        QTest::mouseClick(configure, Qt::LeftButton, {}, configure->rect().center());
        PreferenceWindowController *preferences = run.controller->preferenceWindowController();
        QVERIFY(preferences && preferences->window());
        QTRY_VERIFY(preferences->window()->isVisible());
        // An open window is not enough: the right settings page must be selected, and within it
        // the Favorites category.
        QCOMPARE(preferences->selectedItemIdentifier(),
                 QStringLiteral("PreferencePaneCategoryConfigurations"));
        auto *sidebar = qobject_cast<PreferencePaneCategoryConfigurations *>(
            preferences->prefPaneWithIdentifier(QStringLiteral("PreferencePaneCategoryConfigurations")));
        QVERIFY(sidebar && sidebar->selectedPaneCategory());
        QCOMPARE(sidebar->selectedPaneCategory()->identifier(), QStringLiteral("Favorites"));
        QVERIFY(run.presenter.alertMessages.isEmpty()); // no "not available"
        preferences->window()->close();

        window->selectFunctionWithIdentifier(QStringLiteral("EditPerson"));
        QTRY_VERIFY(qobject_cast<EditPersonPane *>(
            window->pathPaneContainerController()->currentPaneController()));
        auto *pane = qobject_cast<EditPersonPane *>(
            window->pathPaneContainerController()->currentPaneController());
        // The caller owns the returned menu. It stays alive to the end of the test, and with it
        // the action picked from it.
        std::unique_ptr<QMenu> menu(pane->menuForFurtherActionsBottomBarButton());
        QAction *import = nullptr;
        // The action is identified by its visible title, so a changed wording leaves the pointer
        // null and fails the check below.
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Import Persons from Address Book…"))
                import = action;
        QVERIFY(import);
        QVERIFY(import->isEnabled());
        // The pane's command is expected to arrive at the document's own actions, so the file
        // chooser is replaced there, before the action is triggered.
        DocumentMenuActions *actions =
            DocumentMenus::forDocument(document, run.controller->gedcomImportService())->actions();
        actions->setOpenPanel([](QWidget *, const QString &) {
            return TestSupport::fixturePath(QStringLiteral("contacts/family-40.vcf"));
        });
        import->trigger();
        BaseSheetWindow *sheetWindow = nullptr;
        QTRY_VERIFY((sheetWindow = openSheetWindow(window)));
        QVERIFY(qobject_cast<ImportFromContactsSheet *>(sheetWindow->baseSheet()));
        // Reaching the sheet is all that is tested here, so it is closed without importing.
        sheetWindow->baseSheet()->close();
        QTRY_VERIFY(!openSheetWindow(window));
    }
};

ALR_TEST_MAIN(TestEntryCommands)
#include "tst_entrycommands.moc"
