// A database edited as a person edits it, in the program's window with its menus, over the
// sample tree and a 10 000-person tree: one undo stack reached from every focus, with named
// Undo and Redo items and their shortcuts, the edited marks of the window and of the pane's
// title following that stack, and saving.

#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/ApplicationMenus.h"
#include "app/CoreDocumentPackage.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/MainMenuController.h"
#include "app/MainWindow.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "app/NavigationMenuController.h"
#include "panes/PaneCategoryBaseFunction.h"
#include "controls/ButtonBarButton.h"
#include "core/database/DatabasesManager.h"
#include "core/database/SampleTree.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "editor/panes/BaseEditFunctionPaneController.h"
#include "freeform/FreeformControlsBorderedNSTextField.h"
#include "lists/core/SectionedListView.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "panes/PathPaneContainerNavigationBarTitleView.h"

#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QMenu>
#include <QUndoStack>

using namespace AppTestSupport;
using FunctionRow = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;

namespace {

// Lets queued events and short timers run for a fixed time, at least 15 ms a round: about 120 ms
// by default and 300 ms for 20 rounds. It checks no condition, so the caller must verify the
// result.
void settle(int rounds = 8)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(15);
    }
}

// Hidden buttons with the same text are passed over, so a match is one the user could click. The
// text must be equal in full; null means there is none.
QPushButton *visibleButton(QWidget *root, const QString &text)
{
    for (QPushButton *button : root->findChildren<QPushButton *>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

// Being a child in some family is not enough: that family may have no man in it. The cast relies
// on this list holding nothing but Family objects.
bool hasFather(const Person *person)
{
    for (BaseObject *family : person->familiesWithPersonAsChild())
        if (static_cast<Family *>(family)->man())
            return true;
    return false;
}

} // namespace

// Each test goes through openPersons() and then works on the returned Opened, sending real clicks
// and keys to the widgets and comparing the model, the menus, the lists and the title after each
// step.
class TestEditingUndoAndSaving : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedPresenter> m_presenter;
    std::unique_ptr<CoreDocumentPackageProvider> m_packages;
    std::unique_ptr<TestGedcomImportService> m_gedcom;
    // Keeps plain pointers to the presenter, the package provider and the import service. They are
    // declared before it because members are destroyed in reverse order, so they outlive it.
    std::unique_ptr<MyDocumentController> m_controller;
    std::unique_ptr<ApplicationMenus> m_menus;

    // The person pane of the database's window, shown and active.
    struct Opened
    {
        // These pointers are borrowed. A null window is the sign that opening failed, and the
        // tests check it before they call any of the helpers below, which use the window
        // unchecked.
        MyDocument *document = nullptr;
        MainWindow *window = nullptr;
        ManagedObjectContext *context = nullptr;
        // Looked up on each call, since the current pane may be replaced while a test runs. Gives
        // null when the pane shown is not an edit pane.
        BaseEditFunctionPaneController *pane() const
        {
            return qobject_cast<BaseEditFunctionPaneController *>(
                window->pathPaneContainerController()->currentPaneController());
        }
        // The person the pane is editing, taken from the pane and not from the list. Null if there
        // is no pane, no edit controller, no content, or if the content is not a person.
        Person *shown() const
        {
            BaseEditController *controller = pane() ? pane()->editController() : nullptr;
            return controller && controller->currentContentProvider()
                       ? dynamic_cast<Person *>(controller->currentContentProvider()->rootObject())
                       : nullptr;
        }
        PathPaneContainerNavigationBarTitleView *title() const
        {
            return window->pathPaneContainerController()->navigationBar()->titleView();
        }
        QAction *menuItem(const char *action) const
        {
            return MainMenuController::findAction(window->menuBar(), action);
        }
        // The person's counterpart on the list side: the object of the first visible list with
        // exactly one selected row. Lists with no selection or with several rows are skipped.
        // Comparing it with shown() tells whether list and pane agree.
        BaseObject *highlighted() const
        {
            for (SectionedListView *list : window->findChildren<SectionedListView *>())
                if (list->isVisible() && list->objectsSelectedInTableView().size() == 1)
                    return list->objectsSelectedInTableView().first().object;
            return nullptr;
        }
        // Finds a field by its content, so it has to be called while the field still shows the
        // text, before anything is typed. Fields that are hidden or read-only do not count, and of
        // several matches the first is taken.
        FreeformControlsBorderedNSTextField *fieldShowing(const QString &text) const
        {
            for (auto *field : window->findChildren<FreeformControlsBorderedNSTextField *>())
                if (field->isVisible() && !field->isReadOnly() && field->toPlainText() == text)
                    return field;
            return nullptr;
        }
    };

    // Opens one of the two databases, shows its window, selects the person pane and makes the
    // window active. Every failure comes back as an Opened with a null window, so one check in the
    // test is enough.
    Opened openPersons(bool large)
    {
        Opened o;
        QString path;
        if (large) {
            path = makeSyntheticDatabase(databasesFolder(), QStringLiteral("Large"), 10000);
        } else {
            // If the sample tree cannot be copied, the path stays empty and the function returns
            // before it tries to open anything.
            Error error;
            if (SampleTree::copySampleTreeToFolder(databasesFolder(), &error))
                path = QDir(databasesFolder()).filePath(SampleTree::DefaultName + ".alrpkg");
        }
        if (path.isEmpty())
            return o;
        // The handler may run after this function has returned: it writes into storage of its own.
        auto opened = std::make_shared<QPointer<MyDocument>>();
        m_controller->openDocumentWithContentsOfURL(
            QUrl::fromLocalFile(path), true,
            [opened](MyDocument *document, bool, const Error &) { *opened = document; });
        // On a busy machine the opening may finish a little later.
        for (int i = 0; i < 400 && (!*opened || !(*opened)->mainWindow()); ++i)
            QTest::qWait(50);
        // The loop above gives up after 400 turns of 50 ms, about 20 seconds. The QPointer also
        // covers a document that was deleted in the meantime: it then reads as null.
        if (!*opened || !(*opened)->mainWindow())
            return o;
        o.document = *opened;
        o.window = o.document->mainWindow();
        auto *package = dynamic_cast<CoreDocumentPackage *>(o.document->coreDataPackageController());
        o.context = package ? package->controller()->managedObjectContext() : nullptr;
        o.window->resize(1300, 820);
        o.window->show();
        QTest::qWaitForWindowExposed(o.window);
        settle(10);
        auto *sidebar = o.window->categoryAndFunctionSelectionView();
        auto *category = sidebar && sidebar->functionsContainerView()
                             ? sidebar->functionsContainerView()->currentCategoryView()
                             : nullptr;
        if (!o.context || !category) {
            // The document is already open at this point. Clearing just the window reports the
            // failure, and cleanup() still closes everything down through the controller.
            o.window = nullptr;
            return o;
        }
        // A click may rebuild the rows: find the one first, then click it.
        FunctionRow *persons = nullptr;
        const auto rows = category->functionViews();
        // The row is recognised by its function identifier, so the test does not depend on the
        // title shown in the sidebar.
        for (FunctionRow *row : rows)
            if (row->paneCategoryBaseFunction()->functionIdentifier() == QLatin1String("EditPerson"))
                persons = row;
        if (!persons) {
            o.window = nullptr;
            return o;
        }
        QTest::mouseClick(persons, Qt::LeftButton);
        settle(20);
        // Done last, because key presses, shortcuts and QApplication::focusWidget() depend on this
        // window being the active one.
        o.window->activateWindow();
        QTest::qWaitForWindowActive(o.window);
        return o;
    }

private slots:
    // Built from the bottom up: the controller needs the three services, and the menus need the
    // controller. Each data row gets a new set.
    void init()
    {
        DatabasesManager::startup();
        resetDatabasesFolder();
        m_presenter = std::make_unique<ScriptedPresenter>();
        m_packages = std::make_unique<CoreDocumentPackageProvider>();
        m_gedcom = std::make_unique<TestGedcomImportService>();
        m_controller = std::make_unique<MyDocumentController>(m_presenter.get(), m_packages.get(),
                                                              m_gedcom.get());
        m_menus = std::make_unique<ApplicationMenus>(m_controller.get(), m_gedcom.get());
    }
    // Takes things down in the opposite order, menus first, as they were built on the controller.
    // The deferred deletions are then delivered, so no window is left for the next test. The
    // services stay until init() replaces them, when no controller points to them any more.
    void cleanup()
    {
        m_menus->teardown();
        m_menus.reset();
        m_controller->teardown();
        m_controller.reset();
        QTest::qWait(10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The same steps run on both trees, because a pane or list that keeps its place among a few
    // rows may lose it among 10 000.
    void undoAndRedoReachTheDocumentFromATextField_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addRow("sample tree") << false;
        QTest::addRow("10 000 persons") << true;
    }
    // Add Father from the Parents card; then, with the cursor in the First Name field, the
    // undo keys and the Edit menu's items take the step back and forth on the document's
    // stack, named after it; typing in the field is undone first and on its own. The pane
    // keeps the person the list highlights, and the marks follow the saved step.
    void undoAndRedoReachTheDocumentFromATextField()
    {
        QFETCH(bool, large);
        Opened o = openPersons(large);
        QVERIFY(o.window);
        QVERIFY(o.pane());
        QVERIFY(QApplication::activeWindow() == o.window);
        Person *person = o.shown();
        QVERIFY(person);
        // Add Father needs a person without a father. If the one shown has one, another is looked
        // for, and it must have a first name because the field is later found by that text.
        if (hasFather(person)) {
            for (BaseObject *candidate : o.context->allPersonsInContext())
                if (!hasFather(static_cast<Person *>(candidate)) &&
                    !static_cast<Person *>(candidate)->firstName().isEmpty()) {
                    person = static_cast<Person *>(candidate);
                    break;
                }
            o.pane()->editController()->requestEditForObject(person, false);
            settle(20);
        }
        QCOMPARE(o.shown(), person);
        QVERIFY(!o.document->isDocumentEdited());
        // The count to compare with: persons + 1 while the father is there, and persons again
        // after each undo.
        const int persons = o.context->personCountInContext();

        QTest::mouseClick(o.pane()->editButtonBarButton(), Qt::LeftButton);
        settle(20);
        QPushButton *addFather = visibleButton(o.window, QStringLiteral("Add Father"));
        QVERIFY(addFather);
        // The button offers a new person or one of the tree.
        QTest::mouseClick(addFather, Qt::LeftButton);
        settle(3);
        QVERIFY(TestSupport::clickShownMenuItem(QStringLiteral("A New Person")));
        settle(20);
        QCOMPARE(o.context->personCountInContext(), persons + 1);
        QVERIFY(hasFather(person));
        QVERIFY(o.window->isWindowModified());
        QVERIFY(o.menuItem("undo")->isEnabled());
        QCOMPARE(o.menuItem("undo")->text(), QStringLiteral("Undo Add Father"));

        // The cursor in a text field: its typing comes first, then the document's steps.
        FreeformControlsBorderedNSTextField *field = o.fieldShowing(person->firstName());
        QVERIFY(field);
        // A copy of the name from before the typing, used to check both the typed text and its
        // undoing.
        const QString name = person->firstName();
        QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        settle(4);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        // The click lands near the left edge of the field, so End is needed to put "xy" after the
        // name and not somewhere inside it.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, QStringLiteral("xy"));
        settle(4);
        QCOMPARE(field->toPlainText(), name + QStringLiteral("xy"));
        // The Edit menu is not opened here, so its items are brought up to date by hand before
        // their text is read.
        m_menus->mainMenuController()->validateAllMenus();
        QCOMPARE(o.menuItem("undo")->text(), QStringLiteral("Undo Typing"));
        // Takes back both typed letters in one step. The father must still be there, which shows
        // that this undo stayed inside the field.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        settle(4);
        QCOMPARE(field->toPlainText(), name);
        QVERIFY(hasFather(person));

        // The field has nothing of its own left to undo, so the same keys now reach the document's
        // stack and remove the father.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        settle(20);
        QCOMPARE(o.context->personCountInContext(), persons);
        QVERIFY(!hasFather(person));
        QCOMPARE(o.shown(), person);
        QCOMPARE(o.highlighted(), static_cast<BaseObject *>(person));
        // Back at the saved step: nothing to save, in the window and in the pane's title.
        QVERIFY(!o.window->isWindowModified());
        QVERIFY(!o.title()->shownDocumentName().contains(QStringLiteral("Edited")));
        QVERIFY(o.menuItem("redo")->isEnabled());
        QCOMPARE(o.menuItem("redo")->text(), QStringLiteral("Redo Add Father"));

        // The undo may have rebuilt the pane, so the old field pointer is not used again. The keys
        // go to whichever widget has the focus now.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        settle(20);
        QCOMPARE(o.context->personCountInContext(), persons + 1);
        QVERIFY(hasFather(person));
        QCOMPARE(o.shown(), person);
        QVERIFY(o.window->isWindowModified());

        // The Edit menu's item does the same from the field.
        o.menuItem("undo")->trigger();
        settle(20);
        QVERIFY(!hasFather(person));
        QCOMPARE(o.shown(), person);
        QCOMPARE(o.highlighted(), static_cast<BaseObject *>(person));
        QVERIFY(!o.window->isWindowModified());
        // The picture is taken for the sample tree alone; an empty result counts as a failure.
        if (!large)
            QVERIFY(!TestSupport::grabToPng(o.window, QStringLiteral("undo-add-father")).isEmpty());
    }

    // A typed name saved with Ctrl+S: the window's and the pane title's marks go at once and
    // stay gone; undoing the saved step marks the document again, redoing it clears it.
    void savingClearsBothMarksAtOnce()
    {
        Opened o = openPersons(false);
        QVERIFY(o.window);
        QVERIFY(o.pane());
        Person *person = o.shown();
        QVERIFY(person);
        QTest::mouseClick(o.pane()->editButtonBarButton(), Qt::LeftButton);
        settle(20);
        FreeformControlsBorderedNSTextField *field = o.fieldShowing(person->firstName());
        QVERIFY(field);
        QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        settle(4);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        // Selecting everything first makes the typed name replace the old one. Tab then leaves the
        // field, and the checks after it expect the new name in the person and not just in the
        // field.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("Edwin"));
        QTest::keyClick(field, Qt::Key_Tab);
        settle(10);
        QCOMPARE(person->firstName(), QStringLiteral("Edwin"));
        QVERIFY(o.window->isWindowModified());
        // The mark in the title may come later than the one on the window, so this one is waited
        // for while the window is checked directly.
        QTRY_VERIFY_WITH_TIMEOUT(o.title()->shownDocumentName().endsWith(QStringLiteral("\u2013 Edited")),
                                 4000);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        // Waits for the package to report no changes, as the save may still be running when the
        // key press returns. Checking the marks before that would be too early.
        QTRY_VERIFY_WITH_TIMEOUT(!o.document->coreDataPackageController()->hasChanges(), 4000);
        settle(4);
        QVERIFY(!o.window->isWindowModified());
        QCOMPARE(o.title()->shownDocumentName(), SampleTree::DefaultName);
        // Long enough for a late notice of the typing to arrive. If it put the mark back after the
        // save, the title checked next would show it.
        QTest::qWait(2500);
        QCOMPARE(o.title()->shownDocumentName(), SampleTree::DefaultName);
        QVERIFY(!o.document->isDocumentEdited());
        QVERIFY(!TestSupport::grabToPng(o.window, QStringLiteral("saved-title")).isEmpty());

        m_menus->mainMenuController()->validateAllMenus();
        // Saving does not empty the undo stack: the step is still there under its own name and can
        // be taken back.
        QCOMPARE(o.menuItem("undo")->text(), QStringLiteral("Undo Change First Name"));
        o.menuItem("undo")->trigger();
        settle(10);
        QCOMPARE(person->firstName(), QStringLiteral("Edmund"));
        // The undo leaves the state that was saved, so the document counts as changed although it
        // is back at the name it was opened with.
        QVERIFY(o.window->isWindowModified());
        QTRY_VERIFY_WITH_TIMEOUT(o.title()->shownDocumentName().endsWith(QStringLiteral("\u2013 Edited")),
                                 4000);
        // Redo returns to the saved step, so both marks go without another save. The title is
        // compared after a short settle and not waited for, as clearing has to be prompt.
        o.menuItem("redo")->trigger();
        settle(10);
        QCOMPARE(person->firstName(), QStringLiteral("Edwin"));
        QVERIFY(!o.window->isWindowModified());
        QCOMPARE(o.title()->shownDocumentName(), SampleTree::DefaultName);
    }
};

ALR_TEST_MAIN(TestEditingUndoAndSaving)
#include "tst_editingundoandsaving.moc"
