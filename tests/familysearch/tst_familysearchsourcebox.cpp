// The user's FamilySearch source box, opened from the source editor's FamilySearch button in a
// main window signed in to the test service: folders with their counts and the descriptions of
// the chosen folder; the folder and description forms; deleting after a question; copying
// between the tree and the service; moving descriptions by dragging them onto a folder, with
// the drag's data read back strictly.

#include "app/MainWindow.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Source.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "editor/panes/EditSourcePane.h"
#include "familysearch/FamilySearchCreateOrEditSourceDescriptionSheet.h"
#include "familysearch/FamilySearchCreateOrUpdateSourceFolderSheet.h"
#include "familysearch/FamilySearchSourceFoldersSheet.h"
#include "familysearch/FamilySearchSourceFoldersView.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/PathPaneContainerController.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"
#include "FamilySearchTestAlerts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>

namespace {


// Finds the first visible widget of type T, looking at each top-level window itself before its
// children. Hidden ones are passed over, since a closed sheet may exist for a while after it
// disappears. Null means that none is shown, which the tests also use to see that a sheet has
// closed.
template<typename T>
T *shownWidget()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(w); found && found->isVisible())
            return found;
        for (T *found : w->findChildren<T *>())
            if (found->isVisible())
                return found;
    }
    return nullptr;
}

// A form's button: the nearest one of that name around the form's field.
QPushButton *buttonNear(QWidget *field, const char *name)
{
    // Climbs from the field outwards and searches a wider area at each step. A form and the sheet
    // behind it may both have a "doneButton"; starting at the field finds the form's own first. A
    // null field gives null.
    for (QWidget *up = field ? field->parentWidget() : nullptr; up; up = up->parentWidget())
        for (QPushButton *button : up->findChildren<QPushButton *>(QLatin1String(name)))
            if (button->isVisible())
                return button;
    return nullptr;
}

// A main window with a tree that holds at least one source, plus the steps that lead from there to
// the source box. It starts signed out; signIn() has to come before openSourceBox(), which
// otherwise finds no button to press.
struct SourceBoxWindow : FamilySearchWindow
{
    explicit SourceBoxWindow(Tree tree)
        : FamilySearchWindow(Options{true, tree, QStringLiteral("SourceBox")})
    {
        if (context->allObjectsOfEntity(QStringLiteral("Source")).empty()) {
            // The source is added outside the undo history and committed, so that an undo() in a
            // test takes back what the test did and not this preparation.
            context->withoutUndoHistory([this] {
                static_cast<Source *>(context->createNewSourceAndAssignDefaultTemplate(true))->setTitle(QStringLiteral("Parish register"));
            });
            commitSetUp();
        }
    }
    void signIn()
    {
        signInDirectly();
        // Stopped so that scans do not run beside the tests, one of which compares the number of
        // requests the service has received.
        manager()->stopBackgroundScanners();
    }
    EditSourcePane *openSourceEditor()
    {
        // front() needs a list that is not empty; the constructor has made sure of that.
        BaseObject *source = context->allObjectsOfEntity(QStringLiteral("Source")).front();
        path()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(objectEditFunctionPaneDescription(source));
        // Waits up to 100 times 20 ms for the pane to change. If it does not, the cast in the
        // return gives null and the test fails on its own check.
        for (int i = 0; i < 100 && !qobject_cast<EditSourcePane *>(path()->currentPaneController()); ++i)
            runEventLoop(20);
        runEventLoop(50);
        return qobject_cast<EditSourcePane *>(path()->currentPaneController());
    }
    // The source box from the source editor's FamilySearch button, with its folders read.
    FamilySearchSourceFoldersView *openSourceBox()
    {
        EditSourcePane *pane = openSourceEditor();
        if (!pane || !pane->familySearchButton())
            return nullptr;
        QTest::mouseClick(pane->familySearchButton(), Qt::LeftButton);
        FamilySearchSourceFoldersView *view = nullptr;
        // The assignment inside the condition is meant: the loop ends as soon as a visible view is
        // found, or after about two seconds with null.
        for (int i = 0; i < 100 && !(view = shownWidget<FamilySearchSourceFoldersView>()); ++i)
            runEventLoop(20);
        if (!view)
            return nullptr;
        // Both conditions are needed. Before the first read has begun the view may not be updating
        // yet, but its folder list is still empty. The view is returned even if the time runs out,
        // and the comparison of the folders then fails in the test.
        QTest::qWaitFor([view] { return !view->isUpdating() && !view->sourceFoldersToDisplay().isEmpty(); }, 30000);
        return view;
    }
};

QStringList folderTitles(FamilySearchSourceFoldersView *view)
{
    QStringList titles;
    // Joins the title and the count, which the model keeps under Qt::UserRole, into one string
    // such as "Emigration 2". One comparison then covers order, names and counts. A lookup by
    // title therefore has to include the count too.
    for (int row = 0; row < view->sourceFoldersTableView()->model()->rowCount(); ++row)
        titles << view->sourceFoldersTableView()->model()->index(row, 0).data().toString() + QLatin1Char(' ')
                      + view->sourceFoldersTableView()->model()->index(row, 0).data(Qt::UserRole).toString();
    return titles;
}

QStringList descriptionTitles(FamilySearchSourceFoldersView *view)
{
    QStringList titles;
    for (int row = 0; row < view->sourceDescriptionsTableView()->model()->rowCount(); ++row)
        titles << view->sourceDescriptionsTableView()->model()->index(row, 0).data().toString();
    return titles;
}

// The view locks both lists while the service reads either of them (a new folder's list is
// followed by the descriptions of the selected folder): a click lands, as a user's does, once
// the folder list is enabled again. The limits are generous for slow (sanitizer) builds; false
// when the list stays locked.
bool clickFolderRow(FamilySearchSourceFoldersView *view, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTableView *table = view->sourceFoldersTableView();
    if (!QTest::qWaitFor([&] { return table->isEnabled() && !view->isUpdating(); }, 30000))
        return false;
    // The row is clicked at its centre with real mouse events, so the selection, the modifiers and
    // the reading of the descriptions go the same way as for a user. With Ctrl, a selected row is
    // deselected.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, table->visualRect(table->model()->index(row, 0)).center());
    if (!QTest::qWaitFor([&] { return !view->isUpdating(); }, 30000))
        return false;
    // A last short turn of the event loop lets the work that follows the read, such as enabling
    // buttons, settle before the caller looks.
    runEventLoop(30);
    return true;
}

// Opens the context menu of a description row with its button and picks the item by its name
// (empty: picks nothing); answers the items' names.
QStringList useContextMenu(FamilySearchSourceFoldersView *view, int row, const QString &pick = {})
{
    QStringList items;
    // The hook takes the place of the popup, which would otherwise wait for a user. It notes the
    // items, with "-" for a separator, triggers the chosen one and returns it. The order of the
    // list matters, since the tests compare it whole.
    ControlsMenuPresenter::setHookForTesting([&](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            if (!pick.isEmpty() && a->objectName() == pick)
                chosen = a;
        }
        if (chosen)
            chosen->trigger();
        return chosen;
    });
    QTableView *table = view->sourceDescriptionsTableView();
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    // The menu is opened by a click on the small button inside the cell, so the position is worked
    // out from the cell's rectangle and not from its centre.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      FamilySearchSourceFoldersSourceDescriptionCellView::contextButtonRect(cell).center());
    // The hook refers to local variables of this function, so it has to be removed before they go
    // out of scope.
    ControlsMenuPresenter::setHookForTesting({});
    return items;
}

void waitForLists(FamilySearchSourceFoldersView *view)
{
    // Waits twice, because a read of the folders may be followed by one of the descriptions. The
    // pause of 60 ms in between gives the second read time to start; without it the gap between
    // the two would look like the end. Either loop gives up after 200 rounds of 20 ms and reports
    // nothing.
    for (int i = 0; i < 200 && view->isUpdating(); ++i)
        runEventLoop(20);
    runEventLoop(60);
    for (int i = 0; i < 200 && view->isUpdating(); ++i)
        runEventLoop(20);
}

} // namespace

class TestFamilySearchSourceBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Sign-in data stays in memory, so the tests neither read nor change the keychain of the
        // user who runs them.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // The tests below compare the text of an empty list with no text at all. That needs the
        // help text switched on, whatever the default is.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("showHelpTextInEmptyList"), true);
    }

    void theSourceEditorOpensTheSourceBox_data()
    {
        // The enum travels as an int, which QTest can store without registering a type, and is
        // cast back in the test.
        QTest::addColumn<int>("tree");
        QTest::newRow("sample tree") << int(SourceBoxWindow::Sample);
        QTest::newRow("10 000 persons") << int(SourceBoxWindow::Large);
    }

    void theSourceEditorOpensTheSourceBox()
    {
        QFETCH(int, tree);
        SourceBoxWindow w{SourceBoxWindow::Tree(tree)};
        // Signed out: the editor has no FamilySearch button.
        EditSourcePane *pane = w.openSourceEditor();
        QVERIFY(pane);
        // Checked before signing in; the same window is then signed in and the editor opened
        // afresh by openSourceBox().
        QVERIFY(!pane->familySearchButton());
        w.signIn();
        FamilySearchSourceFoldersView *view = w.openSourceBox();
        QVERIFY(view);
        // The default folder first (its own name), the others by title, each with its count.
        QCOMPARE(folderTitles(view), (QStringList{"Unfiled Sources 1", "Emigration 2", "Voss parish books 2"}));
        // No row was clicked yet: the first folder is selected from the start and its one
        // description is shown.
        QCOMPARE(descriptionTitles(view), QStringList{"Solvang farm history"});
        // The default folder can be neither renamed nor deleted. Both buttons come alive further
        // down, when an ordinary folder is selected.
        QVERIFY(!view->renameSourceFolderButton()->isEnabled());
        QVERIFY(!view->deleteSourceFolderButton()->isEnabled());
        QVERIFY(clickFolderRow(view, 2));
        QTRY_COMPARE(descriptionTitles(view), (QStringList{"Voss parish register 1880-1900", "Voss census 1900"}));
        QVERIFY(view->renameSourceFolderButton()->isEnabled());
        QVERIFY(view->deleteSourceFolderButton()->isEnabled());
        // Pictures are taken for the small tree alone; the large one repeats the behaviour, not
        // the images.
        if (tree == SourceBoxWindow::Sample) {
            TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-sourcebox-light"));
            TestSupport::setDarkAppearance(true);
            runEventLoop(50);
            TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-sourcebox-dark"));
            // The appearance applies beyond this window, so it is set back for the tests that
            // follow.
            TestSupport::setDarkAppearance(false);
        }
        // Done closes the sheet.
        auto *done = view->window()->findChild<QPushButton *>(QStringLiteral("doneButton"));
        // Looked up in the window of the view, not with buttonNear(), because no form is open and
        // there is no field to start from.
        QVERIFY(done);
        QTest::mouseClick(done, Qt::LeftButton);
        QTRY_VERIFY(!shownWidget<FamilySearchSourceFoldersView>());
    }

    void foldersAreMadeRenamedAndDeleted()
    {
        SourceBoxWindow w{SourceBoxWindow::Sample};
        w.signIn();
        FamilySearchSourceFoldersView *view = w.openSourceBox();
        QVERIFY(view);
        // The default folder keeps its title: renaming does nothing for it.
        auto findFormField = [] {
            // Finds the title field of whichever form is visible now. It is searched for anew at
            // each call, so no pointer to a closed form's field is kept.
            for (QWidget *w : QApplication::topLevelWidgets())
                for (QLineEdit *field : w->findChildren<QLineEdit *>(QStringLiteral("titleTextField")))
                    if (field->isVisible())
                        return field;
            return static_cast<QLineEdit *>(nullptr);
        };
        // Called directly, because the button is disabled for the default folder and a click would
        // not reach the method. The method has to refuse by itself.
        view->updateSourceFolder();
        // A form that did open would need a moment to show, so the check waits 100 ms before it
        // trusts that there is none.
        runEventLoop(100);
        QVERIFY(!findFormField());

        // A cancelled new folder unlocks the controls at once and sends nothing.
        const int requestsBefore = int(w.service->requests.size());
        QTest::mouseClick(view->newSourceFolderButton(), Qt::LeftButton);
        auto findFormButton = [&findFormField](const char *name) { return buttonNear(findFormField(), name); };
        QLineEdit *title = nullptr;
        QTRY_VERIFY((title = findFormField()));
        // The view counts as busy from the moment the form opens, not just while the service is
        // being asked.
        QVERIFY(view->isUpdating());
        // The form opens with an empty title, which is not accepted.
        QVERIFY(!findFormButton("doneButton")->isEnabled());
        QTest::mouseClick(findFormButton("cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!findFormField());
        // Checked once, without waiting: no answer from the service is due after a cancel, so
        // nothing else could unlock the view later.
        QVERIFY(!view->isUpdating());
        QVERIFY(view->newSourceFolderButton()->isEnabled());
        QCOMPARE(int(w.service->requests.size()), requestsBefore);

        // A new folder with a title.
        QTest::mouseClick(view->newSourceFolderButton(), Qt::LeftButton);
        QTRY_VERIFY((title = findFormField()));
        QTest::keyClicks(title, QStringLiteral("Letters"));
        QVERIFY(findFormButton("doneButton")->isEnabled());
        QTest::mouseClick(findFormButton("doneButton"), Qt::LeftButton);
        // The new folder appears in the list with the count 0 after the view has read it back.
        QTRY_VERIFY(folderTitles(view).contains(QStringLiteral("Letters 0")));

        // Renaming starts with the current title; an empty title disables Done.
        const int voss = int(folderTitles(view).indexOf(QStringLiteral("Voss parish books 2")));
        QVERIFY(clickFolderRow(view, voss));
        QVERIFY(view->renameSourceFolderButton()->isEnabled());
        QTest::mouseClick(view->renameSourceFolderButton(), Qt::LeftButton);
        QTRY_VERIFY((title = findFormField()));
        QCOMPARE(title->text(), QStringLiteral("Voss parish books"));
        title->selectAll();
        // Select all and one Backspace empty the field the way a user would, so the form's
        // reaction to typing is tested and not just its starting state.
        QTest::keyClick(title, Qt::Key_Backspace);
        QVERIFY(!findFormButton("doneButton")->isEnabled());
        QTest::keyClicks(title, QStringLiteral("Voss church books"));
        QTest::mouseClick(findFormButton("doneButton"), Qt::LeftButton);
        QTRY_VERIFY(folderTitles(view).contains(QStringLiteral("Voss church books 2")));
        bool renamed = false;
        // The list could show the new title by itself, so the service's own data is looked at too.
        for (const QJsonObject &folder : w.service->sourceFolders())
            renamed = renamed || folder.value(QStringLiteral("title")).toString() == QLatin1String("Voss church books");
        QVERIFY(renamed);

        // Deleting asks first; its descriptions go back to the unfiled sources.
        const int church = int(folderTitles(view).indexOf(QStringLiteral("Voss church books 2")));
        QVERIFY(clickFolderRow(view, church));
        QTest::mouseClick(view->deleteSourceFolderButton(), Qt::LeftButton);
        QVERIFY(answerAlert(QStringLiteral("Cancel")));
        // Four are the three folders of the sample and "Letters"; Cancel has left them all.
        QCOMPARE(w.service->sourceFolders().size(), 4);
        QTest::mouseClick(view->deleteSourceFolderButton(), Qt::LeftButton);
        QVERIFY(answerAlert(QStringLiteral("Delete")));
        QTRY_VERIFY(!folderTitles(view).contains(QStringLiteral("Voss church books 2")));
        // The unfiled folder held 1 description and receives the 2 of the deleted folder, which
        // makes 3. Both the list and this count are waited for, as they may arrive with different
        // reads.
        QTRY_VERIFY(folderTitles(view).contains(QStringLiteral("Unfiled Sources 3")));
    }

    void noFolderChosenMeansNoEmptyTextAndNoAdding()
    {
        SourceBoxWindow w{SourceBoxWindow::Sample};
        w.signIn();
        FamilySearchSourceFoldersView *view = w.openSourceBox();
        QVERIFY(view);
        QVERIFY(view->addSourceDescriptionButton()->isEnabled());
        // Ctrl-click takes the selection away.
        QVERIFY(clickFolderRow(view, 0, Qt::ControlModifier));
        // Row 0 was selected when the box opened, so the Ctrl-click toggles it off and leaves no
        // folder chosen.
        QVERIFY(!view->sourceFoldersTableView()->selectionModel()->hasSelection());
        QCOMPARE(view->sourceDescriptionsTableView()->model()->rowCount(), 0);
        // An empty text here differs from a chosen folder without descriptions, which does show a
        // hint. Without a folder there is nothing to say about its content.
        QVERIFY(view->sourceDescriptionsTableView()->emptyListInformativeString().isEmpty());
        QVERIFY(!view->addSourceDescriptionButton()->isEnabled());
        // Copying a local source does not depend on a chosen folder, so this button stays usable
        // while adding is disabled.
        QVERIFY(view->copyLocalSourceToFamilySearchButton()->isEnabled());
        QVERIFY(clickFolderRow(view, 1));
        // Choosing a folder again has to bring the list back: "Emigration" holds two descriptions.
        QTRY_COMPARE(view->sourceDescriptionsTableView()->model()->rowCount(), 2);
    }

    void descriptionsAreDraggedOntoAnotherFolder()
    {
        SourceBoxWindow w{SourceBoxWindow::Sample};
        w.signIn();
        FamilySearchSourceFoldersView *view = w.openSourceBox();
        QVERIFY(view);
        QVERIFY(clickFolderRow(view, 2)); // Voss parish books
        QTRY_COMPARE(view->sourceDescriptionsTableView()->model()->rowCount(), 2);
        // What the drag of both rows carries.
        QTableView *descriptions = view->sourceDescriptionsTableView();
        // The caller owns the object that mimeData() returns, so the unique_ptr frees it. The drag
        // is checked through the models, without moving a mouse.
        std::unique_ptr<QMimeData> drag(descriptions->model()->mimeData(
            {descriptions->model()->index(0, 0), descriptions->model()->index(1, 0)}));
        QVERIFY(drag);
        const QByteArray payload = drag->data(FamilySearchSourceDescriptionsDrag::MimeType);
        // Compared as parsed JSON, so the order of the keys in the data does not matter, while an
        // extra or missing key would be noticed.
        QCOMPARE(QJsonDocument::fromJson(payload).object(),
                 (QJsonObject{{"sourceFolderID", "SC-VOSS"}, {"sourceDescriptionIDs", QJsonArray{"SD-1", "SD-2"}}}));
        QAbstractItemModel *folders = view->sourceFoldersTableView()->model();
        // Onto the folder they came from: refused; between rows: refused.
        QVERIFY(!folders->canDropMimeData(drag.get(), Qt::MoveAction, -1, -1, folders->index(2, 0)));
        // In Qt's drop arguments a valid parent with row and column -1 means onto that item. Row 1
        // with an invalid parent means the gap before the second row, which names no folder.
        QVERIFY(!folders->canDropMimeData(drag.get(), Qt::MoveAction, 1, 0, QModelIndex()));
        // dropMimeData() can be called without canDropMimeData() before it, so it has to refuse by
        // itself as well.
        QVERIFY(!folders->dropMimeData(drag.get(), Qt::MoveAction, -1, -1, folders->index(2, 0)));
        QVERIFY(w.service->sourceDescriptionMoves.isEmpty());
        // Onto Emigration: moved, on the service and in both lists and the counts.
        QVERIFY(folders->canDropMimeData(drag.get(), Qt::MoveAction, -1, -1, folders->index(1, 0)));
        QVERIFY(folders->dropMimeData(drag.get(), Qt::MoveAction, -1, -1, folders->index(1, 0)));
        // Both descriptions travel in one move. Two separate requests would make this size 2 in
        // the end and the pair compared below would not match.
        QTRY_COMPARE(w.service->sourceDescriptionMoves.size(), 1);
        QCOMPARE(w.service->sourceDescriptionMoves.first(),
                 qMakePair(QStringList{"SD-1", "SD-2"}, QStringLiteral("SC-EMIG")));
        // Two descriptions change folder, so Emigration goes from 2 to 4 and the Voss folder from
        // 2 to 0, while the unfiled folder keeps its 1.
        QTRY_COMPARE(folderTitles(view), (QStringList{"Unfiled Sources 1", "Emigration 4", "Voss parish books 0"}));
        QTRY_COMPARE(view->sourceDescriptionsTableView()->model()->rowCount(), 0);
        // The moved descriptions come after those already in the folder, in the order they had in
        // the drag.
        QCOMPARE(w.service->sourceDescriptionIDsInFolder(QStringLiteral("SC-EMIG")),
                 (QStringList{"SD-4", "SD-5", "SD-1", "SD-2"}));
        // The Voss folder is still chosen and is now empty, so here the list does show its hint.
        QVERIFY(!view->sourceDescriptionsTableView()->emptyListInformativeString().isEmpty());

        // A description the service gave no ID is left out of a drag; alone it starts none.
        QVERIFY(clickFolderRow(view, 1)); // Emigration
        QTRY_COMPARE(descriptionTitles(view).size(), 4);
        // The rows are found by title, so the test does not depend on the order in which the
        // folder lists its four descriptions.
        const int draft = int(descriptionTitles(view).indexOf(QStringLiteral("Unsaved draft")));
        const int passengers = int(descriptionTitles(view).indexOf(QStringLiteral("Passenger list, Bergen to New York 1979")));
        QVERIFY(draft >= 0 && passengers >= 0);
        std::unique_ptr<QMimeData> both(descriptions->model()->mimeData(
            {descriptions->model()->index(draft, 0), descriptions->model()->index(passengers, 0)}));
        QVERIFY(both);
        QCOMPARE(QJsonDocument::fromJson(both->data(FamilySearchSourceDescriptionsDrag::MimeType)).object()
                     .value(QStringLiteral("sourceDescriptionIDs")).toArray(),
                 QJsonArray{"SD-4"});
        // With its one row left out nothing remains to carry. The model then answers null and not
        // an object with an empty list, and Qt starts no drag for null.
        std::unique_ptr<QMimeData> alone(descriptions->model()->mimeData({descriptions->model()->index(draft, 0)}));
        QVERIFY(!alone);
    }

    void theDragDataIsReadBackStrictly_data()
    {
        // Apart from the first row, each one breaks a single rule and has to be refused whole:
        // there is no partial result with the valid IDs kept.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("taken");
        QTest::newRow("well formed") << QByteArray(R"({"sourceFolderID":"SC-1","sourceDescriptionIDs":["SD-1","SD-2"]})") << true;
        QTest::newRow("no descriptions") << QByteArray(R"({"sourceFolderID":"SC-1","sourceDescriptionIDs":[]})") << false;
        QTest::newRow("a number for an ID") << QByteArray(R"({"sourceFolderID":"SC-1","sourceDescriptionIDs":[7]})") << false;
        QTest::newRow("a path for an ID") << QByteArray(R"({"sourceFolderID":"SC-1","sourceDescriptionIDs":["../x"]})") << false;
        QTest::newRow("folder not a string") << QByteArray(R"({"sourceFolderID":["SC-1"],"sourceDescriptionIDs":["SD-1"]})") << false;
        QTest::newRow("an extra key") << QByteArray(R"({"sourceFolderID":"SC-1","sourceDescriptionIDs":["SD-1"],"x":1})") << false;
        QTest::newRow("not JSON") << QByteArray("\x04\x0bstreamtyped") << false;
        QByteArray huge = R"({"sourceFolderID":"SC-1","sourceDescriptionIDs":[)";
        // One entry takes 7 bytes, so 20 000 of them make about 140 000. The last one is added
        // without a comma, which keeps the text valid JSON: it is refused for its size and not for
        // its form.
        for (int i = 0; i < 20000; ++i)
            huge += "\"SD-1\",";
        huge += R"("SD-2"]})";
        QTest::newRow("too large") << huge << false;
    }

    void theDragDataIsReadBackStrictly()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, taken);
        // fromData() answers an optional, so a refusal is an empty result. The test looks at that
        // alone and not at the IDs read.
        QCOMPARE(FamilySearchSourceDescriptionsDrag::fromData(data).has_value(), taken);
    }

    void theDescriptionFormReplacesOnlyWhatWasEdited()
    {
        SourceBoxWindow w{SourceBoxWindow::Sample};
        w.signIn();
        FamilySearchSourceFoldersView *view = w.openSourceBox();
        QVERIFY(view);
        QVERIFY(clickFolderRow(view, 2));
        QTRY_COMPARE(view->sourceDescriptionsTableView()->model()->rowCount(), 2);
        // Taken before the first edit. The later comparisons use this copy, so the test need not
        // spell out the second note or the citations.
        const QJsonObject before = w.service->sourceDescription(QStringLiteral("SD-1"));
        // The user's own description offers everything; its web page is an https address.
        QCOMPARE(useContextMenu(view, 0),
                 (QStringList{"editSource", "copySourceToLocal", "-", "showAgent", "showWebsite", "-", "deleteSource"}));
        useContextMenu(view, 0, QStringLiteral("editSource"));
        // Looks up a part of the description form by name, starting from the visible note editor.
        // The folder form also has a "titleTextField", but the note belongs to this form, so it
        // marks the right one. With no form open the answer is null, which the waits below use to
        // see it open and close.
        auto field = [](const char *name) -> QWidget * {
            QWidget *note = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                for (QPlainTextEdit *child : w->findChildren<QPlainTextEdit *>(QStringLiteral("noteTextView")))
                    if (child->isVisible())
                        note = child;
            if (!note)
                return nullptr;
            // The buttons go through buttonNear(), which passes over hidden ones; the sheet below
            // may have a button of the same name.
            if (QLatin1String(name) == QLatin1String("doneButton") || QLatin1String(name) == QLatin1String("cancelButton"))
                return buttonNear(note, name);
            // Climbs from the note outwards, so the field nearest to it wins over one of the same
            // name elsewhere in the window.
            for (QWidget *up = note->parentWidget(); up; up = up->parentWidget())
                if (QWidget *found = up->findChild<QWidget *>(QLatin1String(name)))
                    return found;
            return nullptr;
        };
        QTRY_VERIFY(field("titleTextField"));
        QCOMPARE(qobject_cast<QLineEdit *>(field("titleTextField"))->text(), QStringLiteral("Voss parish register 1880-1900"));
        QCOMPARE(qobject_cast<QLineEdit *>(field("webPageTextField"))->text(),
                 QStringLiteral("https://records.example.org/ark/61903/SD-1"));
        QCOMPARE(qobject_cast<QPlainTextEdit *>(field("noteTextView"))->toPlainText(),
                 QStringLiteral("Baptisms and marriages of the parish."));
        QCOMPARE(qobject_cast<QPlainTextEdit *>(field("citationTextView"))->toPlainText(),
                 QStringLiteral("Voss parish, Ministerialbok 1880-1900, p. 117."));
        // Confirmed without a change: the same values go back.
        QTest::mouseClick(qobject_cast<QPushButton *>(field("doneButton")), Qt::LeftButton);
        QTRY_VERIFY(!field("titleTextField"));
        // Nothing visible changes in this case that a QTRY could wait for, so the test waits for
        // the lists to come to rest before it reads the service.
        waitForLists(view);
        const QJsonObject unchanged = w.service->sourceDescription(QStringLiteral("SD-1"));
        // Titles, notes and citations are compared as whole arrays, so an entry lost or reordered
        // by the unchanged form would show up here.
        QCOMPARE(unchanged.value(QStringLiteral("titles")), before.value(QStringLiteral("titles")));
        QCOMPARE(unchanged.value(QStringLiteral("notes")), before.value(QStringLiteral("notes")));
        QCOMPARE(unchanged.value(QStringLiteral("citations")), before.value(QStringLiteral("citations")));

        // A new title and note change only the first of each; the others stay.
        useContextMenu(view, 0, QStringLiteral("editSource"));
        QTRY_VERIFY(field("titleTextField"));
        auto *title = qobject_cast<QLineEdit *>(field("titleTextField"));
        title->selectAll();
        QTest::keyClicks(title, QStringLiteral("Voss register"));
        auto *note = qobject_cast<QPlainTextEdit *>(field("noteTextView"));
        note->selectAll();
        QTest::keyClicks(note, QStringLiteral("Checked."));
        QTest::mouseClick(qobject_cast<QPushButton *>(field("doneButton")), Qt::LeftButton);
        // The form edits one title, but the description has two. The first is replaced and
        // "Ministerialbok for Voss" has to survive in second place.
        QTRY_COMPARE(w.service->sourceDescription(QStringLiteral("SD-1")).value(QStringLiteral("titles")).toArray(),
                     (QJsonArray{QJsonObject{{"value", "Voss register"}}, QJsonObject{{"value", "Ministerialbok for Voss"}}}));
        const QJsonObject edited = w.service->sourceDescription(QStringLiteral("SD-1"));
        QCOMPARE(edited.value(QStringLiteral("notes")).toArray().size(), 2);
        QCOMPARE(edited.value(QStringLiteral("notes")).toArray().at(0).toObject().value(QStringLiteral("text")).toString(),
                 QStringLiteral("Checked."));
        // The second note is compared as a whole object with the copy taken at the start, so its
        // other values must be unchanged as well.
        QCOMPARE(edited.value(QStringLiteral("notes")).toArray().at(1), before.value(QStringLiteral("notes")).toArray().at(1));
        // The citation was not touched in the form, so it goes back as it was even though title
        // and note changed.
        QCOMPARE(edited.value(QStringLiteral("citations")), before.value(QStringLiteral("citations")));
        QTRY_COMPARE(descriptionTitles(view).first(), QStringLiteral("Voss register"));

        // A new description: cancelled unlocks at once; created, it lands in the chosen folder.
        QTest::mouseClick(view->addSourceDescriptionButton(), Qt::LeftButton);
        QTRY_VERIFY(field("titleTextField"));
        QVERIFY(view->isUpdating());
        QVERIFY(!qobject_cast<QPushButton *>(field("doneButton"))->isEnabled());
        QTest::mouseClick(qobject_cast<QPushButton *>(field("cancelButton")), Qt::LeftButton);
        QTRY_VERIFY(!field("titleTextField"));
        // As with folders, cancelling unlocks the view at once, since no answer from the service
        // is awaited.
        QVERIFY(!view->isUpdating());
        QTest::mouseClick(view->addSourceDescriptionButton(), Qt::LeftButton);
        QTRY_VERIFY(field("titleTextField"));
        QTest::keyClicks(qobject_cast<QLineEdit *>(field("titleTextField")), QStringLiteral("Voss tax list 1910"));
        QTest::keyClicks(qobject_cast<QPlainTextEdit *>(field("citationTextView")), QStringLiteral("Skattemanntall 1910."));
        TestSupport::grabToPng(field("titleTextField")->window(), QStringLiteral("familysearch-sourcedescription-form"));
        QTest::mouseClick(qobject_cast<QPushButton *>(field("doneButton")), Qt::LeftButton);
        QTRY_VERIFY(descriptionTitles(view).contains(QStringLiteral("Voss tax list 1910")));
        // Two descriptions were in the folder and one was added. The ID used is that of the folder
        // in row 2, which has stayed selected since the start of the test.
        QCOMPARE(w.service->sourceDescriptionIDsInFolder(QStringLiteral("SC-VOSS")).size(), 3);
    }

    void menusFollowTheDescriptionAndCopyingIsOneUndoStep()
    {
        SourceBoxWindow w{SourceBoxWindow::Sample};
        w.signIn();
        FamilySearchSourceFoldersView *view = w.openSourceBox();
        QVERIFY(view);
        // Someone else's description with an address that is no web page: no edit, no delete,
        // no web page.
        QCOMPARE(descriptionTitles(view), QStringList{"Solvang farm history"});
        // "editSource", "showWebsite" and "deleteSource" are missing, while the separators stay in
        // place, hence the "-" at the end.
        QCOMPARE(useContextMenu(view, 0), (QStringList{"copySourceToLocal", "-", "showAgent", "-"}));
        const size_t sourcesBefore = w.context->allObjectsOfEntity(QStringLiteral("Source")).size();
        useContextMenu(view, 0, QStringLiteral("copySourceToLocal"));
        // Copying adds exactly one source to the tree; the number is compared with the one before,
        // since the sample tree has sources of its own.
        QTRY_COMPARE(w.context->allObjectsOfEntity(QStringLiteral("Source")).size(), sourcesBefore + 1);
        // Now in the tree: the menu offers no second copy.
        QCOMPARE(useContextMenu(view, 0), (QStringList{"-", "showAgent", "-"}));
        // A single undo has to take back the whole copy. If the copy were several steps, part of
        // it would be left and the count below could stay one too high.
        w.context->undo();
        w.context->processPendingChanges();
        QCOMPARE(w.context->allObjectsOfEntity(QStringLiteral("Source")).size(), sourcesBefore);

        // Deleting a description asks first.
        QVERIFY(clickFolderRow(view, 2));
        QTRY_COMPARE(view->sourceDescriptionsTableView()->model()->rowCount(), 2);
        useContextMenu(view, 1, QStringLiteral("deleteSource"));
        QVERIFY(answerAlert(QStringLiteral("Cancel")));
        // Asked of the service and not of the list: after Cancel the description must still exist
        // there.
        QVERIFY(!w.service->sourceDescription(QStringLiteral("SD-2")).isEmpty());
        useContextMenu(view, 1, QStringLiteral("deleteSource"));
        QVERIFY(answerAlert(QStringLiteral("Delete")));
        // The fake service answers an empty object for a description it does not have, so
        // isEmpty() means that it was deleted.
        QTRY_VERIFY(w.service->sourceDescription(QStringLiteral("SD-2")).isEmpty());
        // The list catches up after the service, so it is waited for separately. The other
        // description of the folder remains.
        QTRY_COMPARE(descriptionTitles(view), QStringList{"Voss parish register 1880-1900"});
    }
};

// As in any .cpp that declares a Q_OBJECT class, the moc output is included after the class it
// belongs to.
ALR_TEST_MAIN(TestFamilySearchSourceBox)
#include "tst_familysearchsourcebox.moc"
