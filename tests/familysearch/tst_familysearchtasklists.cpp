// The task lists the FamilySearch overview opens, in a main window signed in to the test
// service: each badge opens its list with the persons the scans found; sorting and the search
// field; the scanning and completed texts with the bar's spinner; the buttons that follow the
// rows; no selection and a double click to the editor; the cells' and the bar's actions with
// what they leave in the scans and the package's side file.

#include "app/MainWindow.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "controls/ControlsSpinner.h"
#include "core/familysearch/FamilySearchBackgroundScanner.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchPersonMemoriesBatchDownloadHandler.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"
#include "familysearch/FamilySearchBaseSectionedView.h"
#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"
#include "familysearch/FamilySearchLocalPersonsWithFoundMemoriesListPane.h"
#include "familysearch/FamilySearchPersonMatchesContentView.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewMatchesView.h"
#include "familysearch/FamilySearchOverviewHandlerPane.h"
#include "familysearch/InfoBadgeView.h"
#include "familysearch/InfoBadgesView.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"
#include "panes/ProgressWindow.h"
#include "panes/SheetRegistry.h"
#include "controls/ButtonBar.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"
#include "FamilySearchTestAlerts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {


// The persons of the test service's tree that the local tree links to, and what the scans find
// for them (tests/data/familysearch/tree.json and sources.json).
const QStringList LinkedIDs = {QStringLiteral("KW7S-AAA"), QStringLiteral("KW7S-GP1"), QStringLiteral("KW7S-GP2"),
                               QStringLiteral("KW7S-GP3"), QStringLiteral("KW7S-GP4"), QStringLiteral("KW7S-P01"),
                               QStringLiteral("KW7S-P03")};

// Each test builds one of these on the stack and takes it through a fixed order of calls: the
// constructor links local persons to IDs on the test service, signInAndScan() lets the scans find
// something for them, and openListFromBadge() clicks a badge. The last step needs the overview as
// the current pane, which is how signInAndScan() leaves the window.
struct TaskListWindow : FamilySearchWindow
{
    // Maps a FamilySearch ID to the local person it was given to, so that a test can start from
    // the ID the service knows and reach the Person in the tree. The pointers are borrowed from
    // the context.
    QHash<QString, Person *> linked;

    // Without a second argument the seven LinkedIDs are used. A test that needs a smaller set of
    // findings passes its own IDs, as the scanning test does with two.
    explicit TaskListWindow(Tree tree, const QStringList &ids = LinkedIDs)
        : FamilySearchWindow(Options{true, tree, QStringLiteral("TaskLists")})
    {
        const ObjectList persons = context->allPersonsInContext();
        QVERIFY(persons.size() > ids.size());
        for (int i = 0; i < ids.size(); ++i) {
            // Every third person of the tree gets an ID: the seven default IDs go to the indexes
            // 0, 3, 6, 9, 12, 15 and 18, and two IDs go to 0 and 3. The cast has no check at run
            // time, so it relies on allPersonsInContext() holding nothing but persons.
            auto *person = static_cast<Person *>(persons.at(i * 3));
            person->setFamilySearchID(ids.at(i));
            linked.insert(ids.at(i), person);
        }
        // Called once the last ID is set, so the links are part of the set-up and are in place
        // before anybody signs in.
        commitSetUp();
    }
    // Signs in (as if the browser had come back), lets the scans run through and shows the overview.
    void signInAndScan(bool waitForScans = true)
    {
        // The sign-in comes first; the pacing, the wait and the overview below all work on the
        // signed-in manager.
        signInDirectly();
        // A pacing of 0 milliseconds takes the pauses out of the scans, which have to finish
        // within the 15 seconds allowed below.
        for (FamilySearchBackgroundScanner *scanner : manager()->backgroundScanners())
            scanner->setPacingMilliseconds(0);
        // With false the function goes on while the scans still run. The test of the scanning text
        // depends on this; the others need finished findings before they click a badge.
        if (waitForScans)
            QTRY_VERIFY_WITH_TIMEOUT(scansDone(), 15000);
        // The overview is selected after the wait, so in the usual case it is opened on findings
        // that are already complete.
        window->selectFunctionWithIdentifier(QStringLiteral("FamilySearchIntegration"));
        QTRY_VERIFY(current<FamilySearchOverviewHandlerPane>());
        // Gives queued layout and paint events 50 ms, because the next step is usually a click at
        // a badge's position.
        runEventLoop(50);
    }
    // Clicks the overview's badge and answers the list it opened.
    FamilySearchBaseBackgroundScannerListPane *openListFromBadge(const QString &badgeIdentifier)
    {
        // Answers null when the overview is not the current pane, when the badge never appears or
        // when no list opens. Callers check the result with QVERIFY(list), so each of these cases
        // fails in the calling test.
        auto *overview = current<FamilySearchOverviewHandlerPane>();
        if (!overview)
            return nullptr;
        InfoBadgeView *badge = nullptr;
        // The badge may appear a little after the overview, so it is looked up again in up to 100
        // rounds of 20 ms, about two seconds in total. The loop ends as soon as the badge is
        // found.
        for (int i = 0; i < 100 && !badge; ++i) {
            badge = overview->infoBadgesView()->findInfoBadgeViewForIdentifier(badgeIdentifier);
            if (!badge)
                runEventLoop(20);
        }
        if (!badge)
            return nullptr;
        // A real mouse event at the middle of the badge, so the badge's own click handling and the
        // opening of the pane are tested along with the list.
        QTest::mouseClick(badge, Qt::LeftButton, {}, badge->rect().center());
        // The same limit of about two seconds applies to the pane. When it runs out, the return
        // below answers null.
        for (int i = 0; i < 100 && !current<FamilySearchBaseBackgroundScannerListPane>(); ++i)
            runEventLoop(20);
        // Lets the new pane settle before callers read geometry from its bar or its rows.
        runEventLoop(50);
        return current<FamilySearchBaseBackgroundScannerListPane>();
    }
    // The bar belongs to the outer view of the pane that is current now, so it is looked up at
    // each call and not kept. It is null when there is no such view; tests ask for it once a list
    // is open.
    ButtonBar *bottomBar() const
    {
        PathPaneContainerControllerOuterPaneView *outer = path()->currentOuterPaneView();
        return outer ? outer->bottomButtonBar() : nullptr;
    }
    // The IDs come from the handler in display order, not from the table model. Tests use a
    // position in this list as a table row, for example indexOf(person) passed to
    // clickCellButton(), so both orders have to agree.
    QStringList rowIDs(FamilySearchBaseBackgroundScannerListPane *pane) const
    {
        QStringList ids;
        for (Person *person : pane->backgroundScannerListHandler()->sortedAndFilteredResultsToDisplay())
            ids << person->familySearchID();
        return ids;
    }
    // Reads the side file from disk at each call, so it shows what has been written and not what
    // the manager holds in memory. A file that does not open, or a level that is missing, gives an
    // empty object, because toObject() answers an empty object for a missing value.
    QJsonObject sideFileScanner(const QString &identifier) const
    {
        QFile file(manager()->sideFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The path through the file is users, the user's key, scanners, and then the scanner's
        // identifier. The first user key is taken, which suits a file with a single user.
        const QJsonObject users = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("users")).toObject();
        return users.value(users.keys().value(0)).toObject().value(QStringLiteral("scanners")).toObject()
            .value(identifier).toObject();
    }
};

// The point of a cell's button for a row, in the table viewport.
QPoint cellButtonPoint(FamilySearchBaseBackgroundScannerListPane *pane, int row, const QString &buttonIdentifier)
{
    // The buttons of a row are drawn by the table's item delegate and are no widgets, so they
    // cannot be found with findChild(). Their place has to be worked out from the row's rectangle
    // and the position of the action.
    auto *cell = qobject_cast<FamilySearchBackgroundScannerListCellView *>(pane->tableView()->itemDelegate());
    if (!cell)
        return {};
    const QList<FamilySearchBackgroundScannerListCellView::CellAction> actions = cell->cellActions();
    // The index i does two jobs: it finds the action by its identifier and tells buttonRect()
    // which button is meant. The order of cellActions() and that of the drawn buttons therefore
    // have to stay the same.
    for (int i = 0; i < actions.size(); ++i)
        if (actions.at(i).identifier == buttonIdentifier) {
            const QModelIndex index = pane->listModel()->index(row, 0);
            // Scrolling comes before visualRect(), whose result is relative to the viewport. For a
            // row out of view the point would otherwise lie outside the visible area and the click
            // would miss.
            pane->tableView()->scrollTo(index);
            return cell->buttonRect(pane->tableView()->visualRect(index), i).center();
        }
    // A null point stands for a button that was not found; clickCellButton() turns it into a
    // failure.
    return {};
}

// Clicks a drawn button as a user would. The row is the one shown at that moment, so callers work
// it out right before the call, after any change of sorting or filter.
void clickCellButton(FamilySearchBaseBackgroundScannerListPane *pane, int row, const QString &buttonIdentifier)
{
    const QPoint point = cellButtonPoint(pane, row, buttonIdentifier);
    // The message names the missing button. A failed check returns from this helper only; the test
    // function that called it goes on to its next line.
    QVERIFY2(!point.isNull(), qPrintable(buttonIdentifier));
    // The event goes to the viewport, because an item view receives its mouse events there and the
    // point is in viewport coordinates.
    QTest::mouseClick(pane->tableView()->viewport(), Qt::LeftButton, {}, point);
}

// Opens the bar's sort pop-up and picks the item with that title.
void chooseInSortingPopup(FamilySearchBaseBackgroundScannerListPane *list, const QString &title)
{
    // The hook must be set before the press, since it answers in place of a user when the menu
    // comes up. The title is captured by value, so the hook does not refer back to this function's
    // argument. A title that is not in the menu gives null, and nothing is triggered.
    ControlsMenuPresenter::setHookForTesting([title](QMenu *menu, const QPoint &, QWidget *) {
        for (QAction *a : menu->actions())
            if (a->text() == title) {
                // The action is triggered here, so its slots run during the press and release
                // below, and it is also handed back as the one that was chosen.
                a->trigger();
                return a;
            }
        return static_cast<QAction *>(nullptr);
    });
    QTest::mousePress(list->sortingPopupButton(), Qt::LeftButton);
    QTest::mouseRelease(list->sortingPopupButton(), Qt::LeftButton);
    // The hook is shared by the whole program. Clearing it keeps a later menu from being answered
    // with this title.
    ControlsMenuPresenter::setHookForTesting({});
}

// Answers the titles in menu order, the sort key before the direction, such as Name and then
// Ascending. Comparing the whole list also shows that no second key or direction is still checked.
QStringList checkedInSortingPopup(FamilySearchBaseBackgroundScannerListPane *list)
{
    QStringList titles;
    for (QAction *a : list->sortingPopupMenu()->actions())
        if (a->isChecked())
            titles << a->text();
    return titles;
}

// The status sheet shown now, if any.
FamilySearchBaseSectionedView *shownStatusSheet()
{
    // The search runs through the children of all top-level windows, because a sheet need not be a
    // child of the main window. Hidden views are passed over, so a closed sheet that still exists
    // does not count as shown.
    for (QWidget *top : QApplication::topLevelWidgets())
        for (FamilySearchBaseSectionedView *v : top->findChildren<FamilySearchBaseSectionedView *>())
            if (v->isVisible())
                return v;
    return nullptr;
}

ButtonBarButton *barButton(FamilySearchBaseBackgroundScannerListPane *pane, const QString &name)
{
    return pane->contentView() ? pane->findChild<ButtonBarButton *>(name) : nullptr;
}

} // namespace

// Each test builds its own TaskListWindow for each data row, so rejected findings, slow answers
// and sign-outs are set up anew. What initTestCase() sets is shared by the whole run.
class TestFamilySearchTaskLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the settings hold before any window is
    // built or anybody signs in.
    void initTestCase()
    {
        // Keeps tokens in memory, so the run neither reads nor changes the keychain of the person
        // who starts it.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        // Without animations, checks of visibility and geometry can follow an action directly;
        // with them they could meet a state half way.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("showHelpTextInEmptyList"), true);
    }

    // Six lists on two trees give twelve rows. The list of changes is left out, because it needs a
    // change on the service after the first scan; the tests that use it set that up themselves.
    void eachBadgeOpensItsList_data()
    {
        QTest::addColumn<int>("tree");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("informationOfFirstRow");
        for (int tree : {int(TaskListWindow::Sample), int(TaskListWindow::Large)}) {
            const char *t = tree == TaskListWindow::Sample ? "sample" : "10 000";
            // The helper names the row, for example "sample, matches", and streams the tree as its
            // first value. Each use below adds the other four in column order: badge, pane, rows
            // and information.
            auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s, %s", t, name) << tree; };
            // The expected IDs are written in ascending order because the test sorts the shown
            // ones before comparing. An empty information text means that the text is not checked.
            row("matches") << "Match" << "FamilySearchLocalPersonMatchesListPane"
                           << QStringList{"KW7S-AAA", "KW7S-GP1", "KW7S-P01"} << "";
            // KW7S-GP1 is in the list of matches as well as here: an automatic match is also
            // counted among the possible ones.
            row("automatic matches") << "AutoMatch" << "FamilySearchLocalPersonAutoMatchedListPane"
                                     << QStringList{"KW7S-GP1"} << "matches KW7S-M03 on FamilySearch with certainty";
            row("record hints") << "RecordMatch" << "FamilySearchLocalPersonRecordMatchesListPane"
                                << QStringList{"KW7S-AAA", "KW7S-GP2"} << "record hint";
            // The stem "memor" fits both "memory" and "memories", so the check does not depend on
            // which of the two persons comes first or how many were found.
            row("memories") << "PersonMemories" << "FamilySearchLocalPersonsWithFoundMemoriesListPane"
                            << QStringList{"KW7S-GP1", "KW7S-GP3"} << "memor";
            row("further information") << "FurtherInformation" << "FamilySearchPersonFurtherInformationListPane"
                                       << QStringList{"KW7S-P03"} << "Emigrated";
            row("ordinances") << "OrdinanceOpportunities" << "FamilySearchOrdinanceOpportunitiesListPane"
                              << QStringList{"KW7S-GP3"} << "1 ordinance";
        }
    }

    void eachBadgeOpensItsList()
    {
        QFETCH(int, tree);
        QFETCH(QString, badge);
        QFETCH(QString, pane);
        QFETCH(QStringList, rows);
        QFETCH(QString, informationOfFirstRow);
        TaskListWindow w{TaskListWindow::Tree(tree)};
        w.signInAndScan();
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(badge);
        QVERIFY(list);
        // The name in the pane's description and the C++ class name are both compared with the
        // same string, so renaming a class without its description, or the reverse, fails here.
        QCOMPARE(list->functionPaneNameOfOwnDescription(), pane);
        QCOMPARE(QString::fromLatin1(list->metaObject()->className()), pane);
        // The table may fill a moment after the pane appears, so the row count is waited for
        // before any row is read.
        QTRY_COMPARE(list->tableView()->model()->rowCount(), rows.size());
        QStringList shown = w.rowIDs(list);
        // Sorted, so that only the set of persons matters here. The order of the rows has tests of
        // its own.
        shown.sort();
        QCOMPARE(shown, rows);
        // What a row shows: the name, and what was found.
        Person *first = list->personAtRow(0);
        // A row carries its content as one map under Qt::UserRole, and the delegate makes its text
        // from the same map. Checking the map and then the text tells missing data apart from
        // wrong wording.
        const QVariantMap d = list->listModel()->index(0, 0).data(Qt::UserRole).toMap();
        QCOMPARE(d.value(QStringLiteral("personFullName")).toString(), first->fullNameWithAllConfiguredAdditionalNames());
        auto *cell = qobject_cast<FamilySearchBackgroundScannerListCellView *>(list->tableView()->itemDelegate());
        QVERIFY(cell);
        // The text is asked from the delegate directly, as nothing that is only painted can be
        // read back from the table.
        const QString information = cell->informationTextForDictionary(d);
        if (!informationOfFirstRow.isEmpty())
            QVERIFY2(information.contains(informationOfFirstRow), qPrintable(information));
        QVERIFY(!cell->cellActions().isEmpty());
        // The bar: the sort pop-up at the right edge, the search field to its left.
        ButtonBar *bar = w.bottomBar();
        QVERIFY(bar);
        QVERIFY(bar->rightViews().contains(list->sortingPopupButton()));
        QVERIFY(bar->rightViews().contains(list->searchField()));
        // Being in rightViews() says nothing about the order, so the left edges are compared: the
        // larger x belongs to the pop-up.
        QVERIFY(list->sortingPopupButton()->geometry().left() > list->searchField()->geometry().left());
        // With the scans finished, the spinner may either never have been created or be hidden;
        // both are accepted.
        QVERIFY(!list->scanningProgressIndicator() || !list->scanningProgressIndicator()->isVisible());
        // Pictures are taken of two lists on the smaller tree only. The appearance applies to the
        // whole program, so it is set back to light before the next data row.
        if (tree == TaskListWindow::Sample && (badge == "Match" || badge == "OrdinanceOpportunities")) {
            TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tasklist-%1-light").arg(badge));
            TestSupport::setDarkAppearance(true);
            runEventLoop(50);
            TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tasklist-%1-dark").arg(badge));
            TestSupport::setDarkAppearance(false);
        }
    }

    void sortingAndSearchingThroughTheBar()
    {
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(QStringLiteral("Match"));
        QVERIFY(list);
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 3);
        // Reads the names in the handler's order, in the form used for sorting and case-folded, so
        // that a plain QStringList::sort() gives a comparable order.
        auto names = [&] {
            QStringList shown;
            for (Person *person : list->backgroundScannerListHandler()->sortedAndFilteredResultsToDisplay())
                shown << person->fullNameForSorting().toCaseFolded();
            return shown;
        };
        QStringList ascending = names();
        QStringList sorted = ascending;
        sorted.sort();
        // Nothing has been chosen yet, so this checks the order a list starts with: by name,
        // ascending, as the pop-up confirms below.
        QCOMPARE(ascending, sorted);

        auto choose = [&](const QString &title) { chooseInSortingPopup(list, title); };
        auto checked = [&] { return checkedInSortingPopup(list); };
        QCOMPARE(checked(), (QStringList{"Name", "Ascending"}));
        choose(QStringLiteral("Descending"));
        QVERIFY(list->backgroundScannerListHandler()->sortDescending());
        QCOMPARE(checked(), (QStringList{"Name", "Descending"}));
        // Reversing the expected names is enough for the descending order. Persons with equal
        // names give equal strings, so their order among themselves cannot make the comparison
        // fail.
        std::reverse(sorted.begin(), sorted.end());
        QCOMPARE(names(), sorted);
        // The button shows the sort key, not the direction, so its label is unchanged after the
        // switch to descending.
        QCOMPARE(list->sortingPopupButton()->label(), QStringLiteral("Name"));

        // Picking another key leaves the direction alone: it was descending and stays so. The
        // title in the menu and the key in the handler differ, here "Number Found" and
        // "ResultCount".
        choose(QStringLiteral("Number Found"));
        QCOMPARE(list->backgroundScannerListHandler()->currentSortKey(), QStringLiteral("ResultCount"));
        QCOMPARE(checked(), (QStringList{"Number Found", "Descending"}));
        QCOMPARE(list->sortingPopupButton()->label(), QStringLiteral("Number Found"));
        // Most matches first: KW7S-AAA has two.
        QCOMPARE(w.rowIDs(list).first(), QStringLiteral("KW7S-AAA"));

        // A key the handler does not offer changes nothing, and the pop-up keeps its selection.
        list->backgroundScannerListHandler()->setCurrentSortKey(QStringLiteral("NoSuchKey"));
        // The key was set on the handler, past the pop-up, so the pop-up is told to read it again.
        // Only then does the check below show that the unknown key was refused.
        list->updateSelectionInSortingPopup();
        QCOMPARE(checked(), (QStringList{"Number Found", "Descending"}));

        // Typing narrows the list; clearing the field restores it.
        Person *aaa = w.linked.value(QStringLiteral("KW7S-AAA"));
        // The first word of the full name, up to the first space: "Anna Berg" would give "Anna".
        // The step below needs at least one of the three listed persons to have a name without
        // that word.
        const QString word = aaa->fullName().section(QLatin1Char(' '), 0, 0);
        QTest::keyClicks(list->searchField(), word);
        // The filter may act after the last key press, so the smaller row count is waited for
        // before the remaining names are checked.
        QTRY_VERIFY(list->tableView()->model()->rowCount() < 3);
        for (Person *person : list->backgroundScannerListHandler()->sortedAndFilteredResultsToDisplay())
            QVERIFY(person->fullName().contains(word, Qt::CaseInsensitive));
        // Selecting the text and pressing Backspace clears the field through key events, as a user
        // would do it.
        list->searchField()->selectAll();
        QTest::keyClick(list->searchField(), Qt::Key_Backspace);
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 3);
        // A text that fits no name empties the table although the scan still has its three
        // findings.
        QTest::keyClicks(list->searchField(), QStringLiteral("zzzz-nobody"));
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 0);
        // An empty filtered list shows the completed text.
        QVERIFY(list->tableView()->emptyListInformativeString().contains(QStringLiteral("None of your linked persons")));
    }

    // Follows one empty list through both of its texts. The table has no rows in either state, so
    // the scanner's state has to decide which text is shown.
    void scanningTextAndSpinnerUntilTheScanCompletes()
    {
        // Only a person without findings is linked, and the service answers slowly.
        TaskListWindow w{TaskListWindow::Sample, {QStringLiteral("KW7S-GP4"), QStringLiteral("KW7S-GP2")}};
        // Set before the sign-in, so that the scans' requests are slow from the start. With quick
        // answers the scan could be over before the pane is open.
        w.service->answerDelayMilliseconds = 250;
        w.signInAndScan(false);
        auto *overview = w.current<FamilySearchOverviewHandlerPane>();
        QVERIFY(overview);
        // A precondition of the checks below: if the match scan were already finished here, the
        // spinner and the scanning text could not be seen.
        QVERIFY(w.manager()->matchBackgroundScanner()->state() == FamilySearchBackgroundScanner::StateScanning);
        // The pane is opened through its description and not through a badge, so the test does not
        // depend on a badge for a scan that finds nothing.
        w.path()->appendFunctionPaneWithFunctionPaneDescription(
            FunctionPaneDescription::create(QStringLiteral("FamilySearchLocalPersonMatchesListPane"), w.context));
        QTRY_VERIFY(w.current<FamilySearchBaseBackgroundScannerListPane>());
        auto *list = w.current<FamilySearchBaseBackgroundScannerListPane>();
        // The indicator may not exist yet when the pane becomes current, so the wait covers both
        // its creation and its becoming visible.
        QTRY_VERIFY(list->scanningProgressIndicator() && list->scanningProgressIndicator()->isVisible());
        QVERIFY(list->scanningLabel()->isVisible());
        QCOMPARE(list->scanningLabel()->text(), QStringLiteral("Looking for possible matches…"));
        QVERIFY(list->tableView()->emptyListInformativeString().contains(QStringLiteral("still being checked")));
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tasklist-scanning-light"));
        TestSupport::setDarkAppearance(true);
        runEventLoop(50);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tasklist-scanning-dark"));
        TestSupport::setDarkAppearance(false);
        // Waits on the scanner itself first. The pane learns of the end separately, so the spinner
        // and the text are then waited for in turn.
        QTRY_VERIFY_WITH_TIMEOUT(w.manager()->matchBackgroundScanner()->state()
                                     == FamilySearchBackgroundScanner::StateCompleted, 15000);
        QTRY_VERIFY(!list->scanningProgressIndicator() || !list->scanningProgressIndicator()->isVisible());
        QTRY_VERIFY(list->tableView()->emptyListInformativeString().contains(QStringLiteral("None of your linked persons")));
        // The list was empty because of the scan before and is empty because of its result now;
        // the text is what changes.
        QCOMPARE(list->tableView()->model()->rowCount(), 0);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tasklist-completed-light"));
        TestSupport::setDarkAppearance(true);
        runEventLoop(50);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tasklist-completed-dark"));
        TestSupport::setDarkAppearance(false);
    }

    // The last column holds the difference between the buttons: marking everything as seen stays
    // possible with no row shown, while approving, downloading and rejecting need at least one
    // row.
    void barButtonsFollowTheRows_data()
    {
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabledWhenEmpty");
        QTest::newRow("approve all") << "AutoMatch" << "approveAllAutoMatchesButton" << false;
        QTest::newRow("record hints: mark all") << "RecordMatch" << "markAsSeenButton" << true;
        QTest::newRow("memories: mark all") << "PersonMemories" << "markAsSeenButton" << true;
        QTest::newRow("memories: download all") << "PersonMemories" << "downloadAllButton" << false;
        QTest::newRow("further information: reject all") << "FurtherInformation" << "rejectAllFurtherInformationButton" << false;
    }

    void barButtonsFollowTheRows()
    {
        QFETCH(QString, badge);
        QFETCH(QString, button);
        QFETCH(bool, enabledWhenEmpty);
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(badge);
        QVERIFY(list);
        ButtonBarButton *b = nullptr;
        // The assignment inside the macro is intended: the lookup is repeated until the bar has
        // the button, and b keeps the result. The extra parentheses mark it as deliberate.
        QTRY_VERIFY((b = w.bottomBar()->findChild<ButtonBarButton *>(button)));
        QVERIFY(b->isVisible());
        QVERIFY(b->isEnabled());
        // The rows are taken away with the search field, so the scan's findings stay as they are
        // and only the shown rows change.
        QTest::keyClicks(list->searchField(), QStringLiteral("zzzz-nobody"));
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 0);
        // Compared at once, without waiting, so the button has to be up to date as soon as the
        // table has no rows.
        QCOMPARE(b->isEnabled(), enabledWhenEmpty);
        // Here the text is cleared by the program and not by key presses, so the list has to
        // follow a change of the text and not only typing.
        list->searchField()->clear();
        QTRY_VERIFY(list->tableView()->model()->rowCount() > 0);
        QVERIFY(b->isEnabled());
    }

    // The scans find three memories, one for KW7S-GP1 and two for KW7S-GP3. When MEM-3 fails, two
    // are added and one is counted as failed. An empty ID means that no request fails.
    void downloadAllBringsTheFoundMemoriesIntoTheTree_data()
    {
        QTest::addColumn<QString>("failingMemory");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("informative");
        QTest::newRow("all arrive") << QString() << "The memories were downloaded."
                                    << "3 memories were added to the family tree, 0 were there already, 0 failed.";
        QTest::newRow("one fails") << "MEM-3" << "Some memories could not be downloaded."
                                   << "2 memories were added to the family tree, 0 were there already, 1 failed.";
    }

    void downloadAllBringsTheFoundMemoriesIntoTheTree()
    {
        QFETCH(QString, failingMemory);
        QFETCH(QString, message);
        QFETCH(QString, informative);
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        auto *list = qobject_cast<FamilySearchLocalPersonsWithFoundMemoriesListPane *>(w.openListFromBadge(QStringLiteral("PersonMemories")));
        QVERIFY(list);
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 2);
        Person *henrik = w.linked.value(QStringLiteral("KW7S-GP1"));
        Person *oskar = w.linked.value(QStringLiteral("KW7S-GP3"));
        // The tree may already have media for these persons, so the counts are taken first and
        // later checks look at the difference.
        const int henrikMedia = int(henrik->mediaRelations().size());
        const int oskarMedia = int(oskar->mediaRelations().size());
        ButtonBarButton *download = w.bottomBar()->findChild<ButtonBarButton *>(QStringLiteral("downloadAllButton"));
        QVERIFY(download && download->isEnabled());
        // Has to be set before the press. It concerns the next request with that path, so one
        // memory fails while the rest of the batch goes on.
        if (!failingMemory.isEmpty())
            w.service->failNextRequestPathPrefix = FamilySearchRoutes::path(FamilySearchRoutes::MemoryArtifact, failingMemory);
        // Slow answers keep the batch running long enough to see the panel, to press a second time
        // and to catch the half-way mark.
        w.service->answerDelayMilliseconds = 120;
        QTest::mouseClick(download, Qt::LeftButton);
        // The progress panel over the window, with Cancel.
        QPointer<ProgressWindow> progress;
        // The window is kept in a QPointer, because it may be deleted when the batch ends. The
        // pointer then becomes null, and the later checks allow for that.
        QTRY_VERIFY((progress = list->memoriesBatchDownloadProgressWindow()) && progress->progressWindow()->isVisible());
        QCOMPARE(progress->headlineText()->text(), QStringLiteral("Downloading Memories"));
        QCOMPARE(progress->informativeText()->text(), QStringLiteral("Please wait…"));
        QVERIFY(progress->cancelButton()->isVisible());
        // A second press while the batch runs starts no second one.
        QPointer<FamilySearchPersonMemoriesBatchDownloadHandler> batch = list->memoriesBatchDownloadHandler();
        QVERIFY(batch);
        QTest::mouseClick(download, Qt::LeftButton);
        // The same handler after the second press shows that the running batch was kept and not
        // replaced.
        QCOMPARE(list->memoriesBatchDownloadHandler(), batch.data());
        // Half way after the first of the two persons.
        QTRY_VERIFY_WITH_TIMEOUT(progress && progress->progress() == 50.0f, 5000);
        QVERIFY(progress->progressText()->text().startsWith(QStringLiteral("Memories downloaded: ")));
        // The picture is taken in the row where everything arrives, so there is one file and not
        // one for each data row.
        if (failingMemory.isEmpty())
            TestSupport::grabToPng(progress->progressWindow(), QStringLiteral("familysearch-tasklist-memories-download"));
        // The report, once the panel is gone and the batch returned.
        QMessageBox *done = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((done = openAlert()), 10000);
        // By the time the report is open, the panel has to be gone and the pane must have let go
        // of its batch; neither is waited for.
        QVERIFY(!progress || !progress->progressWindow() || !progress->progressWindow()->isVisible());
        QVERIFY(!list->memoriesBatchDownloadHandler());
        QCOMPARE(done->text(), message);
        QCOMPARE(done->informativeText(), informative);
        QVERIFY(answerAlert(QStringLiteral("OK")));
        w.service->answerDelayMilliseconds = 0;
        // The memories are media of their persons, their files in the package.
        QCOMPARE(int(henrik->mediaRelations().size()), henrikMedia + 1);
        // The second person gets two memories, or one when MEM-3 fails. With the single one above
        // this makes 3 or 2, the numbers in the report.
        QCOMPARE(int(oskar->mediaRelations().size()), oskarMedia + (failingMemory.isEmpty() ? 2 : 1));
        for (Person *person : {henrik, oskar}) {
            // New media are expected at the end of the relations, so the last relation of each
            // person is the one checked. The relation leads to the medium, and that to its file.
            auto *medium = static_cast<BaseMedia *>(static_cast<MediaRelation *>(person->mediaRelations().back())->baseMedia());
            QVERIFY(medium->mediaFilePath().startsWith(w.package->mediaFolderPath()));
            QVERIFY(QFile::exists(medium->mediaFilePath()));
        }
        // One undo takes the whole batch back.
        w.context->undo();
        // The undo is followed by processing the pending changes, so that the relations are up to
        // date when they are counted. Both persons return to their first count after one undo,
        // which shows that the batch is a single step.
        w.context->processPendingChanges();
        QCOMPARE(int(henrik->mediaRelations().size()), henrikMedia);
        QCOMPARE(int(oskar->mediaRelations().size()), oskarMedia);
    }

    // Runs three batches in one window: one cancelled, one completed and one ended by signing out.
    // Each starts from the same number of media, so leftovers of one would show in the next.
    void cancellingTheDownloadReturnsTheBatch()
    {
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        auto *list = qobject_cast<FamilySearchLocalPersonsWithFoundMemoriesListPane *>(w.openListFromBadge(QStringLiteral("PersonMemories")));
        QVERIFY(list);
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 2);
        Person *oskar = w.linked.value(QStringLiteral("KW7S-GP3"));
        const int oskarMedia = int(oskar->mediaRelations().size());
        ButtonBarButton *download = w.bottomBar()->findChild<ButtonBarButton *>(QStringLiteral("downloadAllButton"));
        QVERIFY(download);
        // Answers the window while it is visible and null otherwise, so it serves both as a
        // condition to wait for and as a way to fetch the window.
        auto panelShown = [&] {
            ProgressWindow *progress = list->memoriesBatchDownloadProgressWindow();
            return progress && progress->progressWindow()->isVisible() ? progress : nullptr;
        };
        // An answer takes 400 ms, which leaves time to press Cancel while the batch is still
        // waiting for memories.
        w.service->answerDelayMilliseconds = 400;
        QTest::mouseClick(download, Qt::LeftButton);
        QTRY_VERIFY(panelShown());
        QPointer<ProgressWindow> progress = panelShown();
        // Watches the handler object itself. The pane forgets it at once on Cancel, while the
        // object may be deleted a little later; the two are checked separately below.
        QPointer<FamilySearchPersonMemoriesBatchDownloadHandler> first = list->memoriesBatchDownloadHandler();
        QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
        // No waiting here: the pane must be free for a new batch as soon as Cancel has been
        // handled.
        QVERIFY(!list->memoriesBatchDownloadHandler());
        QVERIFY(!progress || !progress->progressWindow() || !progress->progressWindow()->isVisible());
        QTRY_VERIFY(!first);
        // The late answers bring nothing, and no report comes.
        runEventLoop(1500);
        QVERIFY(!openAlert());
        QCOMPARE(int(oskar->mediaRelations().size()), oskarMedia);

        // A later press starts a new batch, which runs to its report.
        w.service->answerDelayMilliseconds = 0;
        // The same button is pressed again, which works only if the cancelled batch no longer
        // counts as running.
        QTest::mouseClick(download, Qt::LeftButton);
        QVERIFY(list->memoriesBatchDownloadHandler());
        QMessageBox *done = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((done = openAlert()), 10000);
        // All three are reported as added, so the cancelled batch left none behind that would
        // count as already there.
        QVERIFY(done->informativeText().startsWith(QStringLiteral("3 memories were added")));
        QVERIFY(answerAlert(QStringLiteral("OK")));
        QCOMPARE(int(oskar->mediaRelations().size()), oskarMedia + 2);

        // Signing out while a batch runs ends it: the panel does not stay over the window.
        w.context->undo();
        w.service->answerDelayMilliseconds = 400;
        QTest::mouseClick(download, Qt::LeftButton);
        QTRY_VERIFY(panelShown());
        progress = panelShown();
        w.manager()->logout();
        // Signing out destroys or hides the panel; the condition accepts either.
        QTRY_VERIFY(!progress || !progress->progressWindow() || !progress->progressWindow()->isVisible());
        // Longer than the delay of 400 ms, so an answer that comes after the sign-out has its
        // chance to do harm before the two checks.
        runEventLoop(1000);
        QVERIFY(!openAlert());
        QCOMPARE(int(oskar->mediaRelations().size()), oskarMedia);
    }

    // Two keys in two directions. The first column is the title in the menu, the second the key
    // the handler uses for it.
    void sortingByDatesThroughTheMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("descending");
        QTest::newRow("birth, ascending") << "Birth Date" << "BirthDate" << false;
        QTest::newRow("birth, descending") << "Birth Date" << "BirthDate" << true;
        QTest::newRow("death, ascending") << "Death Date" << "DeathDate" << false;
        QTest::newRow("death, descending") << "Death Date" << "DeathDate" << true;
    }

    void sortingByDatesThroughTheMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(bool, descending);
        // The large generated tree is used because the test needs persons with dates; the check
        // near the end makes sure that at least two of the three have one.
        TaskListWindow w{TaskListWindow::Large};
        w.signInAndScan();
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(QStringLiteral("Match"));
        QVERIFY(list);
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 3);
        chooseInSortingPopup(list, item);
        // The order item is picked after the other one, so that each of them is seen to act.
        chooseInSortingPopup(list, descending ? QStringLiteral("Ascending") : QStringLiteral("Descending"));
        chooseInSortingPopup(list, descending ? QStringLiteral("Descending") : QStringLiteral("Ascending"));
        QCOMPARE(list->backgroundScannerListHandler()->currentSortKey(), key);
        QCOMPARE(list->backgroundScannerListHandler()->sortDescending(), descending);
        QCOMPARE(checkedInSortingPopup(list), (QStringList{item, descending ? QStringLiteral("Descending") : QStringLiteral("Ascending")}));
        QCOMPARE(list->sortingPopupButton()->label(), item);
        // The rows as the table shows them: dated persons in the chosen order, undated ones last.
        QList<QDate> dates;
        // The dates are read row by row through personAtRow(), so the order checked is that of the
        // table and not only that of the handler.
        for (int row = 0; row < list->tableView()->model()->rowCount(); ++row) {
            Person *person = list->personAtRow(row);
            dates << (key == QLatin1String("BirthDate") ? person->cachedBirthDateAsDate() : person->cachedDeathDateAsDate());
        }
        QList<QDate> expected = dates;
        // The shown dates are sorted again by the expected rule and must not move. Undated persons
        // go last in both directions: 1850, none, 1820 becomes 1820, 1850, none when ascending and
        // 1850, 1820, none when descending. The sort is stable, so equal dates cause no
        // difference.
        std::stable_sort(expected.begin(), expected.end(), [descending](const QDate &a, const QDate &b) {
            if (a.isValid() != b.isValid())
                return a.isValid();
            return descending ? a > b : a < b;
        });
        QCOMPARE(dates, expected);
        // With fewer than two dates the comparison above would hold for any order, so the data
        // itself is checked.
        QVERIFY2(std::count_if(dates.begin(), dates.end(), [](const QDate &d) { return d.isValid(); }) >= 2,
                 "the generated tree dates at least two of the listed persons");
        // Equal first and last dates would mean that the listed persons do not differ, and the
        // order would again prove nothing.
        QVERIFY(dates.first() != dates.last());
    }

    // Each row names a list, the button in its cell, the class of the section that has to be in
    // front, and the person whose row is used. The person is given by ID because the row number
    // depends on the sorting.
    void showButtonsOpenTheStatusAtTheirSection_data()
    {
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("person"); // the FamilySearch ID of the row whose button is pressed
        // The automatic match opens at the person's overview.
        const QString overview = QStringLiteral("FamilySearchPersonStatusSectionedViewOverviewView");
        QTest::newRow("matches") << "Match" << "showMatchesButton" << "FamilySearchPersonStatusSectionedViewMatchesView" << "KW7S-AAA";
        QTest::newRow("automatic matches") << "AutoMatch" << "reviewMatchButton" << overview << "KW7S-GP1";
        QTest::newRow("record hints") << "RecordMatch" << "showRecordMatchesButton" << "FamilySearchPersonStatusSectionedViewRecordsView"
                                      << "KW7S-GP2";
        QTest::newRow("memories") << "PersonMemories" << "showPersonPicturesButton" << "FamilySearchPersonStatusSectionedViewMemoriesView"
                                  << "KW7S-GP3";
        QTest::newRow("changes") << "ChangeHistory" << "showChangesButton" << "FamilySearchPersonStatusSectionedViewChangeHistoryView"
                                 << "KW7S-GP4";
        QTest::newRow("further information") << "FurtherInformation" << "showFurtherInformationButton"
                                             << "FamilySearchPersonStatusSectionedViewCompareView" << "KW7S-P03";
        QTest::newRow("ordinances") << "OrdinanceOpportunities" << "showOrdinanceOpportunitiesButton"
                                    << "FamilySearchPersonStatusSectionedViewOrdinancesView" << "KW7S-GP3";
    }

    void showButtonsOpenTheStatusAtTheirSection()
    {
        QFETCH(QString, badge);
        QFETCH(QString, button);
        QFETCH(QString, section);
        QFETCH(QString, person);
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        // The first scan only records what is there, so this list has nothing to show after
        // signInAndScan(). The change is added after it, and the scanner is stopped and started
        // again to find it.
        if (badge == QLatin1String("ChangeHistory")) {
            // A change on the service after the first look.
            w.service->laterChanges.insert(QStringLiteral("KW7S-GP4"), {1800000000000});
            FamilySearchBackgroundScanner *changes = w.manager()->changeHistoryBackgroundScanner();
            changes->stop();
            changes->start();
            QTRY_VERIFY_WITH_TIMEOUT(changes->state() == FamilySearchBackgroundScanner::StateCompleted, 15000);
        }
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(badge);
        QVERIFY(list);
        QTRY_VERIFY(w.rowIDs(list).contains(person));
        // The row is worked out from the ID right before the click, so the test does not depend on
        // where the sorting puts the person.
        clickCellButton(list, int(w.rowIDs(list).indexOf(person)), button);
        QTRY_VERIFY(shownStatusSheet());
        auto *status = qobject_cast<FamilySearchPersonStatusSectionedView *>(shownStatusSheet());
        QVERIFY(status);
        // The status loads from the service after the sheet opens. The handler has to exist and be
        // idle before its person and the front section are read.
        QTRY_VERIFY_WITH_TIMEOUT(status->familySearchPersonStatusHandler() && !status->familySearchPersonStatusHandler()->isBusy(), 10000);
        QCOMPARE(status->familySearchPersonStatusHandler()->localPerson(), w.linked.value(person));
        QTRY_VERIFY(status->frontSectionView());
        // The front section is waited for by class name, since the sheet may show another section
        // before it turns to the requested one.
        QTRY_COMPARE(QString::fromLatin1(status->frontSectionView()->metaObject()->className()), section);
        // The sheet may be deleted on closing, so it is watched through a QPointer; gone and
        // hidden both count as closed.
        QPointer<FamilySearchPersonStatusSectionedView> shown(status);
        // The window can hold more than one button with this name, so the visible one is clicked
        // and the loop ends there. The sheet is closed before the test window is taken down.
        for (QPushButton *done : status->window()->findChildren<QPushButton *>(QStringLiteral("doneButton")))
            if (done->isVisible()) {
                QTest::mouseClick(done, Qt::LeftButton);
                break;
            }
        QTRY_VERIFY(!shown || !shown->isVisible());
    }

    // "Not a Match" in the person's status: the list's row counts one match fewer at once, and
    // leaves the list with the last one.
    void notAMatchInTheStatusUpdatesTheListAtOnce()
    {
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(QStringLiteral("Match"));
        QVERIFY(list);
        const QString person = QStringLiteral("KW7S-AAA");
        // The delegate is asked for the row's text, as in the other tests, because the painted row
        // cannot be read.
        auto *cell = qobject_cast<FamilySearchBackgroundScannerListCellView *>(list->tableView()->itemDelegate());
        // Builds the row's map and text anew at each call, so it reflects the present findings and
        // can be polled while the sheet is open.
        const auto shownCount = [&] {
            return cell->informationTextForDictionary(list->rowDictionaryForPerson(w.linked.value(person)));
        };
        QTRY_VERIFY(w.rowIDs(list).contains(person));
        QCOMPARE(shownCount(), QStringLiteral("2 possible matches"));
        clickCellButton(list, int(w.rowIDs(list).indexOf(person)), QStringLiteral("showMatchesButton"));
        QTRY_VERIFY(shownStatusSheet());
        auto *status = qobject_cast<FamilySearchPersonStatusSectionedView *>(shownStatusSheet());
        QVERIFY(status);
        // The section can come to the front after the sheet is shown. The cast is repeated until
        // it succeeds, and then done once more for the pointer.
        QTRY_VERIFY(qobject_cast<FamilySearchPersonStatusSectionedViewMatchesView *>(status->frontSectionView()));
        auto *section = qobject_cast<FamilySearchPersonStatusSectionedViewMatchesView *>(status->frontSectionView());
        FamilySearchPersonMatchesContentView *matches = section->matchesContentView();
        QTRY_COMPARE(matches->rowViews().size(), 2);
        // Takes the first row at the time of the call, so the second use rejects the match that is
        // left. At least one row must exist, which the row counts waited for before each use make
        // sure of.
        const auto rejectFirst = [&] {
            for (QPushButton *reject : matches->rowViews().first()->findChildren<QPushButton *>(QStringLiteral("rejectMatchButton")))
                QTest::mouseClick(reject, Qt::LeftButton);
        };
        rejectFirst();
        QTRY_COMPARE(matches->rowViews().size(), 1);
        // One match fewer also changes the wording, from "2 possible matches" to "1 possible
        // match".
        QTRY_COMPARE(shownCount(), QStringLiteral("1 possible match"));
        // With one match left the person stays in the list; only rejecting the last one takes the
        // row away. The sheet remains open throughout, so the list has to update behind it.
        QVERIFY(w.rowIDs(list).contains(person));
        rejectFirst();
        QTRY_VERIFY(!w.rowIDs(list).contains(person));
    }

    void rowsAreNotSelectedAndADoubleClickOpensTheEditor()
    {
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(QStringLiteral("RecordMatch"));
        QVERIFY(list);
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 2);
        // The person is read before the clicks, so that the editor opened later can be compared
        // with the row that was there.
        Person *person = list->personAtRow(1);
        const QRect rowRect = list->tableView()->visualRect(list->listModel()->index(1, 0));
        // A point 90 pixels in from the row's left edge at half its height, meant for the name and
        // not for one of the cell's buttons, which would start their own action.
        const QPoint onName(rowRect.left() + 90, rowRect.center().y());
        QTest::mouseClick(list->tableView()->viewport(), Qt::LeftButton, {}, onName);
        // A single click must leave the selection model empty, while the double click below still
        // has to act on the row.
        QVERIFY(list->tableView()->selectionModel()->selectedIndexes().isEmpty());
        QTest::mouseDClick(list->tableView()->viewport(), Qt::LeftButton, {}, onName);
        QTRY_COMPARE(w.path()->currentPaneController()->functionPaneNameOfOwnDescription(), QStringLiteral("EditPersonPane"));
        // The editor gets its person through the attribute rootObject, which holds a BaseObject
        // pointer. Both sides are compared as that type, because the variant is read with the type
        // it was stored with.
        QCOMPARE(w.path()->currentPaneController()->functionPaneDescription()->attribute(QStringLiteral("rootObject")).value<BaseObject *>(), static_cast<BaseObject *>(person));
    }

    // Each row presses a button in a cell and names the scanner whose entry in the side file has
    // to change. In these rows the badge and the scanner have the same identifier.
    void cellActionsReachTheScansAndTheSideFile_data()
    {
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("scanner");
        QTest::addColumn<bool>("rejected"); // else the finding is dropped as seen
        QTest::newRow("record hint marked as seen") << "RecordMatch" << "rejectRecordMatchesButton" << "RecordMatch" << true;
        QTest::newRow("memories marked as seen") << "PersonMemories" << "rejectPersonPicturesButton" << "PersonMemories" << true;
        QTest::newRow("further information rejected") << "FurtherInformation" << "rejectFurtherInformationButton"
                                                      << "FurtherInformation" << true;
    }

    void cellActionsReachTheScansAndTheSideFile()
    {
        QFETCH(QString, badge);
        QFETCH(QString, button);
        QFETCH(QString, scanner);
        QFETCH(bool, rejected);
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(badge);
        QVERIFY(list);
        QTRY_VERIFY(list->tableView()->model()->rowCount() > 0);
        const int before = list->tableView()->model()->rowCount();
        // The ID is kept before the click, because the person is no longer in the list afterwards.
        const QString id = list->personAtRow(0)->familySearchID();
        clickCellButton(list, 0, button);
        // Exactly one row goes, so the action must not touch the findings of other persons.
        QTRY_COMPARE(list->tableView()->model()->rowCount(), before - 1);
        QVERIFY(!w.rowIDs(list).contains(id));
        // The file is read as soon as the row is gone, with no further wait, so the scanner has to
        // have written it by then.
        const QJsonObject stored = w.sideFileScanner(scanner);
        QCOMPARE(stored.value(QStringLiteral("rejected")).toArray().contains(id), rejected);
        if (!rejected)
            QVERIFY(!stored.value(QStringLiteral("results")).toObject().contains(id));
    }

    // The last column is the title of the alert's button that carries out the action. It differs
    // between the lists, so the test also notices an alert with the wrong wording.
    void barActionsAskFirstAndEmptyTheList_data()
    {
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("approve all automatic matches") << "AutoMatch" << "approveAllAutoMatchesButton" << "Approve";
        QTest::newRow("mark all record hints as seen") << "RecordMatch" << "markAsSeenButton" << "Mark as Seen";
        QTest::newRow("reject all further information") << "FurtherInformation" << "rejectAllFurtherInformationButton" << "Reject";
        QTest::newRow("mark all memories as seen") << "PersonMemories" << "markAsSeenButton" << "Mark as Seen";
    }

    void barActionsAskFirstAndEmptyTheList()
    {
        QFETCH(QString, badge);
        QFETCH(QString, button);
        QFETCH(QString, confirm);
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(badge);
        QVERIFY(list);
        QTRY_VERIFY(list->tableView()->model()->rowCount() > 0);
        const int before = list->tableView()->model()->rowCount();
        ButtonBarButton *b = w.bottomBar()->findChild<ButtonBarButton *>(button);
        QVERIFY(b && b->isEnabled());
        // Cancelled: nothing changes.
        QTest::mouseClick(b, Qt::LeftButton);
        // Pressing Cancel has to leave the row count as it was, which is checked directly before
        // the button is pressed again and confirmed.
        QVERIFY(answerAlert(QStringLiteral("Cancel")));
        QCOMPARE(list->tableView()->model()->rowCount(), before);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(answerAlert(confirm));
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 0);
        // The side file keeps it for the next sign-in.
        w.manager()->logout();
        // The sign-in below should start from a signed-out manager, so the loss of the token is
        // waited for first.
        QTRY_VERIFY(!w.manager()->hasValidAccessToken());
        bool done = false;
        // A new token from the service stands for the next session. The callback only notes that
        // the sign-in has ended, and done is waited for in this function, where it still exists.
        w.manager()->loginWithAccessToken(w.service->issueToken(), [&](const Error &) { done = true; });
        QTRY_VERIFY(done);
        // Automatic matches have no scanner of their own; they are part of what the match scanner
        // finds, so that badge leads to the match scanner.
        FamilySearchBackgroundScanner *scanner = badge == QLatin1String("AutoMatch") ? w.manager()->matchBackgroundScanner()
            : badge == QLatin1String("RecordMatch")    ? w.manager()->recordMatchBackgroundScanner()
            : badge == QLatin1String("PersonMemories") ? w.manager()->personMemoriesBackgroundScanner()
                                                       : w.manager()->furtherInformationBackgroundScanner();
        // The match scanner may keep results for persons who were not matched automatically, such
        // as KW7S-AAA, so its total need not be 0. For that badge the automatic matches are
        // checked instead.
        if (badge == QLatin1String("AutoMatch"))
            QVERIFY(scanner->autoMatchFamilySearchIDs().isEmpty());
        else
            QCOMPARE(scanner->numberOfResults(), 0);
    }

    void changesMarkedAsReadLeaveTheList()
    {
        TaskListWindow w{TaskListWindow::Sample};
        // Changes made on the service after the first look.
        w.signInAndScan();
        // Changes are added for two persons, so that one can be marked in its cell and the other
        // through the bar.
        w.service->laterChanges.insert(QStringLiteral("KW7S-GP4"), {1800000000000});
        w.service->laterChanges.insert(QStringLiteral("KW7S-AAA"), {1800000000000});
        FamilySearchBackgroundScanner *changes = w.manager()->changeHistoryBackgroundScanner();
        // The scanner already finished its first look during signInAndScan(). Stopping and
        // starting it makes it ask the service again and find the two changes.
        changes->stop();
        changes->start();
        QTRY_VERIFY_WITH_TIMEOUT(changes->state() == FamilySearchBackgroundScanner::StateCompleted, 15000);
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(QStringLiteral("ChangeHistory"));
        QVERIFY(list);
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 2);
        auto *cell = qobject_cast<FamilySearchBackgroundScannerListCellView *>(list->tableView()->itemDelegate());
        // Only the beginning of the text is compared, as the date after it is not what is tested
        // here.
        QVERIFY(cell->informationTextForDictionary(list->listModel()->index(0, 0).data(Qt::UserRole).toMap())
                    .startsWith(QStringLiteral("Changed on")));
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-tasklist-changes-light"));
        clickCellButton(list, 0, QStringLiteral("maskChangeAsSeenButton"));
        // Marking in the cell takes away one person's row and leaves the other for the button in
        // the bar.
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 1);
        ButtonBarButton *all = w.bottomBar()->findChild<ButtonBarButton *>(QStringLiteral("discardAllUpdatesButton"));
        QVERIFY(all && all->isEnabled());
        QTest::mouseClick(all, Qt::LeftButton);
        QVERIFY(answerAlert(QStringLiteral("Mark as Read")));
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 0);
        // With no changes left the button has nothing to act on, so it must be disabled as soon as
        // the list is empty.
        QVERIFY(!all->isEnabled());
        // Seen is not rejected: a later change shows the person again.
        QVERIFY(w.sideFileScanner(QStringLiteral("ChangeHistory")).value(QStringLiteral("rejected")).toArray().isEmpty());
    }

    void showButtonsOpenThePerson()
    {
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(QStringLiteral("OrdinanceOpportunities"));
        QVERIFY(list);
        QTRY_COMPARE(list->tableView()->model()->rowCount(), 1);
        Person *person = list->personAtRow(0);
        // The row's map also carries the pictures for the ordinances, as a list of images in a
        // fixed order. Their number is checked before single images are read by index.
        const QVariantList icons = list->listModel()->index(0, 0).data(Qt::UserRole).toMap()
                                       .value(QStringLiteral("ordinanceIcons")).toList();
        QCOMPARE(icons.size(), 6);
        // Baptism is ready (green), endowment is not (grey).
        QVERIFY(icons.at(0).value<QImage>().pixelColor(64, 20).green() > icons.at(0).value<QImage>().pixelColor(64, 20).red());
        // Compares colour channels at one pixel instead of exact colours: more green than red
        // counts as green, equal red and green as grey. Small changes of shade do not matter.
        const QColor grey = icons.at(3).value<QImage>().pixelColor(64, 20);
        QCOMPARE(grey.red(), grey.green());
        clickCellButton(list, 0, QStringLiteral("showOrdinanceOpportunitiesButton"));
        // The person's status sheet opens (without it in this program, the person's editor).
        if (SheetRegistryHelper::isRegistered(FamilySearchBaseBackgroundScannerListPane::SectionedViewSheetName)) {
            QTRY_VERIFY(shownStatusSheet());
            TestSupport::grabToPng(shownStatusSheet()->window(), QStringLiteral("familysearch-tasklist-statussheet"));
        } else {
            QTRY_COMPARE(w.path()->currentPaneController()->functionPaneNameOfOwnDescription(),
                         QStringLiteral("EditPersonPane"));
            QCOMPARE(w.path()->currentPaneController()->functionPaneDescription()->attribute(QStringLiteral("rootObject")).value<BaseObject *>(), static_cast<BaseObject *>(person));
        }
    }

    void aPersonWithoutAFindingShowsNoCount()
    {
        TaskListWindow w{TaskListWindow::Sample};
        w.signInAndScan();
        FamilySearchBaseBackgroundScannerListPane *list = w.openListFromBadge(QStringLiteral("Match"));
        QVERIFY(list);
        auto *cell = qobject_cast<FamilySearchBackgroundScannerListCellView *>(list->tableView()->itemDelegate());
        // The map can be asked for any linked person, also for one who is not in the list.
        // KW7S-GP4 has no match, so the key matchResult is absent and the text is empty, not a
        // count of 0.
        const QVariantMap d = list->rowDictionaryForPerson(w.linked.value(QStringLiteral("KW7S-GP4")));
        QVERIFY(!d.contains(QStringLiteral("matchResult")));
        QVERIFY(cell->informationTextForDictionary(d).isEmpty());
        // The same calls for a person with two matches give a text, so the empty one above comes
        // from the missing finding and not from the way it is asked for.
        const QVariantMap withMatches = list->rowDictionaryForPerson(w.linked.value(QStringLiteral("KW7S-AAA")));
        QCOMPARE(cell->informationTextForDictionary(withMatches), QStringLiteral("2 possible matches"));
    }
};

// The test class with its Q_OBJECT macro is declared in this source file and not in a header, so
// the code moc generates for it has to be included here, after the class.
ALR_TEST_MAIN(TestFamilySearchTaskLists)
#include "tst_familysearchtasklists.moc"
