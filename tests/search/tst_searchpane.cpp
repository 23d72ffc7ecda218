/*
 * Checks the search pane from its controller up to the window: which filters are kept with the
 * database, what the predefined searches find, what the buttons do with the results, how the
 * searches pop-up is filled and where the splitter stands. In the window tests filters go in
 * through the filters controller of the pane's editor, and the result list may follow a little
 * later, so the tests wait for the list before they read counts or objects. The window is torn
 * down and destroyed before the package, because its panes show objects of the package's context.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"

#include "app/MainWindow.h"
#include "core/database/DatabasesManager.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsController.h"
#include "core/query/QueryObjectsControllerLeafFilter.h"
#include "core/query/SearchPaneController.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "search/EditCompoundFilterView.h"
#include "search/EditFiltersView.h"
#include "search/SearchAndReplacePane.h"
#include "search/SearchPane.h"
#include "search/SearchPaneAddFilterContextMenuWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "lists/multicolumn/SectionedMultiColumnListBaseCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListTableView.h"
#include <QMimeData>
#include "core/query/SearchAndReplaceController.h"
#include "core/model/Scope.h"
#include "panes/PathPaneContainerController.h"
#include <QSplitter>
#include "controls/ButtonBarButton.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QAbstractButton>
#include <QComboBox>

#include <QApplication>
#include <QTemporaryDir>

namespace K = FilterComponentKeys;
using Compound = QueryObjectsControllerCompoundFilter;

class TestSearchPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Gives null when the package can't be opened, and the caller checks for that. QVERIFY is no
    // help in here, since it leaves with a plain return and this function has a value to return.
    // Within one test the same name leads to the same file, which is how a test opens its package
    // again.
    std::unique_ptr<CoreDataPackageController> makePackage(const QString &name)
    {
        auto package = std::make_unique<CoreDataPackageController>(QUrl::fromLocalFile(m_dir->filePath(name)));
        if (!package->open().isNull())
            return nullptr;
        return package;
    }

    // A shown main window over a new package with a synthetic tree of that many persons, with
    // the search pane chosen.
    static std::unique_ptr<MainWindow> showSearchPane(ManagedObjectContext *context, int persons)
    {
        SyntheticTreeGenerator::generate(context, {persons, 5});
        context->processPendingChanges();
        auto window = std::make_unique<MainWindow>(context, nullptr, QStringLiteral("Tree"));
        window->resize(1280, 800);
        window->initializeContent();
        window->show();
        // Gives up with null for the same reason as makePackage(): the check has to be made by the
        // caller, in a function without a return value.
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        // The pane may appear a little later, so callers wait until the visible pane is a
        // SearchPane before they use it.
        window->selectFunctionWithIdentifier(QStringLiteral("Search"));
        return window;
    }

private slots:
    void init()
    {
        DatabasesManager::startup();
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { m_dir.reset(); }

    void controllerKeepsTheUnsavedSearchWithTheDatabase()
    {
        const QString name = QStringLiteral("Tree.alrpkg");
        {
            // The inner block is the first session. Its controller, container and package are all
            // gone when the block ends, so the second session can know only what was written to
            // the file.
            auto package = makePackage(name);
            QVERIFY(package);
            ManagedObjectContext *context = package->managedObjectContext();
            SearchPaneController controller(context);
            QCOMPARE(SearchPaneController::supportedEntityNames().first(), QStringLiteral("Person"));
            // Nothing is stored in a new package, so this gives a fresh container, and its
            // identifier must count as that of the unsaved search.
            auto container = controller.restoreSearchForEntityName(QStringLiteral("Person"));
            QVERIFY(controller.isUnsavedSearch(container->identifier()));
            auto filter = QueryObjectsControllerBaseFilter::createFilter(QStringLiteral("QueryObjectsControllerTextFilter"), 2,
                                                                         QStringLiteral("Person"));
            filter->selectionDictionary().insert(K::Text, QStringLiteral("son"));
            container->rootCompoundFilter()->appendSubFilter(filter);
            // The filter was put straight into the container, past any editor, so the controller
            // has to be told. Without this call it would have no notice of the change when the
            // package is saved.
            controller.currentFiltersContainerWasModified();
            QVERIFY(package->save().isNull());
            package->close();
        }
        auto package = makePackage(name);
        QVERIFY(package);
        // A new controller over the reopened package: the one filter found below has made the
        // whole way through the file.
        SearchPaneController controller(package->managedObjectContext());
        auto restored = controller.restoreSearchForEntityName(QStringLiteral("Person"));
        QCOMPARE(restored->rootCompoundFilter()->subFilters().size(), size_t(1));
        // Another entity's stored copy is ignored.
        auto family = controller.restoreSearchForEntityName(QStringLiteral("Family"), restored->encodedData());
        // The data handed over belongs to a search for persons. The result must still be a search
        // for families, and an empty one, with no person filter carried over.
        QCOMPARE(family->entityName(), QStringLiteral("Family"));
        QVERIFY(family->rootCompoundFilter()->subFilters().empty());
        package->close();
    }

    void predefinedSearches()
    {
        ManagedObjectContext context;
        // The events below are made by the identifiers of their types, so the standard objects
        // have to be in the context first.
        context.addStandardObjectsIfMissing();
        // Born in 1850 and dead since 1910: fits the search for births before 1900 and must not
        // count as living.
        Person *old = context.createNewPerson();
        old->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(QStringLiteral("1850"));
        old->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))->setDate(QStringLiteral("1910"));
        // Born in 1990 with no death event: the reverse case, living but not born before 1900.
        Person *young = context.createNewPerson();
        young->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(QStringLiteral("1990"));
        context.processPendingChanges();
        SearchPaneController controller(&context);
        const auto searches = SearchPaneController::predefinedSearchesForEntityName(QStringLiteral("Person"));
        QCOMPARE(searches.size(), 2);
        auto before1900 = controller.filtersContainerForIdentifier(searches[0].identifier, QStringLiteral("Person"));
        // Compares with the whole list, so a search that found both persons would fail just as one
        // that found none. The index matters: the first predefined search is the one by birth, the
        // second the one for the living.
        QCOMPARE(QueryObjectsController::objectsMatchingFiltersContainer(*before1900).objects, ObjectList{old});
        auto living = controller.filtersContainerForIdentifier(searches[1].identifier, QStringLiteral("Person"));
        QCOMPARE(QueryObjectsController::objectsMatchingFiltersContainer(*living).objects, ObjectList{young});
    }

    void resultActions()
    {
        auto package = makePackage(QStringLiteral("Actions.alrpkg"));
        QVERIFY(package);
        ManagedObjectContext *context = package->managedObjectContext();
        SyntheticTreeGenerator::generate(context, {200, 5});
        context->processPendingChanges();
        auto window = std::make_unique<MainWindow>(context, nullptr, QStringLiteral("Tree"));
        window->resize(1280, 800);
        window->initializeContent();
        window->show();
        window->selectFunctionWithIdentifier(QStringLiteral("Search"));
        QTRY_VERIFY(qobject_cast<SearchPane *>(window->visiblePane()));
        auto *pane = qobject_cast<SearchPane *>(window->visiblePane());
        EditFiltersController *editor = pane->editFiltersView()->editFiltersController();
        editor->addFilterWithFilterClass(QStringLiteral("QueryObjectsControllerTextFilter"), 2,
                                         {{K::Text, QStringLiteral("son")}}, editor->rootCompoundFilter());
        SectionedListController *list = pane->resultsListView()->sectionedListController();
        // Without a filter the list holds all persons, so a smaller count is the sign that the
        // filter has taken effect.
        QTRY_VERIFY(list->allObjectsInList().size() < size_t(context->personCountInContext()));
        // A copy on purpose: the list changes with each deletion and undo, while the checks below
        // need the results as they were now.
        const ObjectList results = list->allObjectsInList();
        QVERIFY(!results.empty());
        QVERIFY(pane->personGroupButton()->isEnabled());
        QVERIFY(!pane->deleteResultsButton()->isEnabled()); // nothing selected
        QVERIFY(!pane->deleteScopeButton()->isEnabled());  // an unsaved search

        // The person group holds exactly the results.
        BaseObject *group = pane->performCreatePersonGroup(QStringLiteral("Sons"));
        QVERIFY(group);
        ObjectList members = group->toMany(QStringLiteral("persons"));
        // Compared as sets, because the order of the members in the group is of no concern here.
        QCOMPARE(QSet<BaseObject *>(members.begin(), members.end()), QSet<BaseObject *>(results.begin(), results.end()));

        // Deleting asks, names how many, and deletes exactly the objects named then.
        const ObjectList chosen{results.at(0), results.at(1)};
        pane->resultsListView()->setSelectedObjects(chosen);
        QVERIFY(pane->deleteResultsButton()->isEnabled());
        // Counted after the group was made and before anything is deleted, so both the loss of two
        // and the undo can be measured against it.
        const int before = context->personCountInContext();
        pane->deleteSelectedResults();
        QVERIFY(pane->openQuestion() && pane->openQuestion()->isOpen());
        QVERIFY(pane->openQuestion()->messageText().contains(QLatin1String("2")));
        pane->resultsListView()->setSelectedObjects({results.at(2)}); // the selection moves on meanwhile
        // By now another person is selected. The question was about the first two, so exactly
        // those must go and the third must stay.
        pane->openQuestion()->buttonForResponse(AlertPresenter::FirstButtonReturn)->click();
        QTRY_COMPARE(context->personCountInContext(), before - 2);
        QVERIFY(chosen[0]->isDeleted() && chosen[1]->isDeleted() && !results.at(2)->isDeleted());
        // Undo has to treat the two deletions as one change; if each were a step of its own, the
        // count would be one short of the earlier one.
        context->undo(); // one step brings both back
        context->processPendingChanges();
        QCOMPARE(context->personCountInContext(), before);

        // Reset asks; with its check box ticked it does not ask again.
        QVERIFY(pane->editFiltersView()->filtersContainerIsModified());
        pane->resetSearch();
        QVERIFY(pane->openQuestion() && pane->openQuestion()->isOpen());
        pane->openQuestion()->setSuppressionButtonChecked(true);
        pane->openQuestion()->buttonForResponse(AlertPresenter::FirstButtonReturn)->click();
        QTRY_VERIFY(!pane->editFiltersView()->filtersContainerIsModified());
        QVERIFY(UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("SuppressResetScopeAlert")));
        // The reset has left the search unmodified, so something has to be changed again before a
        // second reset has anything to do.
        editor->addFilterWithFilterClass(QStringLiteral("QueryObjectsControllerTextFilter"), 1, {}, editor->rootCompoundFilter());
        pane->resetSearch();
        // The pane still holds the question answered before, so the check is whether it is open
        // and not whether there is one.
        QVERIFY(!pane->openQuestion()->isOpen());
        // No waiting this time: without a question the reset is done when the call returns.
        QVERIFY(!pane->editFiltersView()->filtersContainerIsModified());
        // init() in this class does not clear this key. Left behind, it would keep the first reset
        // above from asking in a later run.
        UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("SuppressResetScopeAlert"));

        // The options slide away and come back at the stored offset.
        QVERIFY(pane->toggleOptionsButton());
        pane->setOptionsHidden(true);
        QVERIFY(pane->optionsColumn()->isHidden());
        // The column counts as hidden at once, but the width of the results may catch up later,
        // hence the wait. In the end they take the whole splitter.
        QTRY_COMPARE(pane->resultsListView()->parentWidget()->width(), pane->splitter()->width());
        pane->setOptionsHidden(false);
        QVERIFY(!pane->optionsColumn()->isHidden());
        // The place is worked out again from the present width and the stored offset, with the
        // same function that splitterRules() checks.
        QTRY_COMPARE(pane->splitter()->sizes().value(0),
                     SearchPane::splitterPositionForWidth(pane->splitter()->width(), pane->splitterOffset()));

        // A scope shown can be renamed; the searches pop-up shows the new name.
        Scope *scope = Scope::createScopeWithName(QStringLiteral("Sons"), QStringLiteral("Person"), context);
        context->processPendingChanges();
        // The scope is put into the controller directly and not chosen in the pop-up, so the
        // buttons have to be brought up to date by hand.
        pane->searchPaneController()->setCurrentFiltersContainer(
            pane->searchPaneController()->filtersContainerForIdentifier(scope->uniqueID(), QStringLiteral("Person")));
        pane->updateButtons();
        QVERIFY(pane->renameScopeButton()->isEnabled());
        pane->renameCurrentScope();
        QVERIFY(pane->renameSheet());
        QCOMPARE(pane->renameSheet()->saveName(), QStringLiteral("Sons"));
        pane->renameSheet()->saveNameField()->setText(QStringLiteral("Sons and daughters"));
        // Calls the save step with the sheet itself; the new name is taken from its text field and
        // must end up in the scope that was shown.
        pane->saveChanges(pane->renameSheet());
        QCOMPARE(scope->scopeName(), QStringLiteral("Sons and daughters"));

        // Other entities offer no person group.
        pane->selectEntityName(QStringLiteral("Place"));
        QVERIFY(!pane->personGroupButton()->isEnabled());
        // Search and replace on the results pushes its pane with a copy of them.
        pane->selectEntityName(QStringLiteral("Person"));
        // Going back to persons has to fill the results again, and the button needs results to
        // work on, so this waits for it.
        QTRY_VERIFY(pane->searchAndReplaceButton()->isEnabled());
        pane->searchAndReplaceResults();
        QTRY_VERIFY(window->visiblePane() && window->visiblePane() != pane);
        auto *replacePane = qobject_cast<SearchAndReplacePane *>(window->visiblePane());
        QVERIFY(replacePane);
        // Opened on given results, the new pane must not let the entity be changed: the objects
        // are fixed, and they are all persons.
        QVERIFY(!replacePane->searchAndReplaceController()->showEntityNameControl());
        QVERIFY(replacePane->searchAndReplaceController()->hasPresetObjects());

        window->teardown();
        window.reset();
        package->close();
    }

    // The searches pop-up: the unsaved search only once one is stored, then headings over the
    // predefined searches and the scopes, the items below them indented; a heading is not chosen.
    void searchesMenuFollowsWhatIsStored()
    {
        auto package = makePackage(QStringLiteral("Menu.alrpkg"));
        QVERIFY(package);
        // Declared after the package and so destroyed before it when the test returns, also when a
        // check fails in between.
        auto window = showSearchPane(package->managedObjectContext(), 20);
        QVERIFY(window);
        QTRY_VERIFY(qobject_cast<SearchPane *>(window->visiblePane()));
        auto *pane = qobject_cast<SearchPane *>(window->visiblePane());
        QComboBox *popUp = pane->searchesPopUpButton();
        // Turns the menu into a list of strings that can be compared in one go: a separator
        // becomes "---", and an entry that can't be chosen gets a "#" in front, so the heading
        // Scopes reads "#Scopes". The spaces that indent an entry are kept.
        const auto items = [popUp] {
            QStringList texts;
            for (int i = 0; i < popUp->count(); ++i) {
                // QComboBox marks its separators by this text in the accessible description, and
                // their item text is empty.
                const bool separator = popUp->itemData(i, Qt::AccessibleDescriptionRole).toString()
                                       == QLatin1String("separator");
                // The combo box has no question of its own for a disabled entry, so the flags are
                // read from its model.
                const bool enabled =
                    popUp->model()->flags(popUp->model()->index(i, 0)) & Qt::ItemIsEnabled;
                texts << (separator ? QStringLiteral("---")
                                    : (enabled ? QString() : QStringLiteral("#")) + popUp->itemText(i));
            }
            return texts;
        };
        // No scope exists yet, so the menu ends with the heading for them. The unsaved search is
        // missing too, since nothing has been stored for it.
        const QStringList predefinedAndScopes{"#Predefined Searches", "    Persons born before 1900",
                                              "    Living persons", "---", "#Scopes"};
        QCOMPARE(items(), predefinedAndScopes);
        // Nothing chosen: the pop-up shows its placeholder, the unsaved search's name.
        QCOMPARE(popUp->currentIndex(), -1);
        QCOMPARE(popUp->placeholderText(), QStringLiteral("Unsaved Search"));

        // A filter makes the unsaved search stored: it heads the menu and is the one shown.
        EditFiltersController *editor = pane->editFiltersView()->editFiltersController();
        editor->addFilterWithFilterClass(QStringLiteral("QueryObjectsControllerTextFilter"), 2,
                                         {{K::Text, QStringLiteral("son")}}, editor->rootCompoundFilter());
        // Two entries come in at the top and the rest stays as it was. The index moves from -1 to
        // 0, which is the unsaved search.
        QTRY_COMPARE(items(), QStringList({"    Unsaved Search", "---"}) + predefinedAndScopes);
        QTRY_COMPARE(popUp->currentIndex(), 0);

        // Choosing with the keyboard: Down moves to the next search, over the separator and the
        // heading, and shows it.
        popUp->setFocus();
        // Starts at entry 0. Entry 1 is the separator and entry 2 the heading, so one key press
        // must land on entry 3.
        QTest::keyClick(popUp, Qt::Key_Down);
        QCOMPARE(popUp->currentText(), QStringLiteral("    Persons born before 1900"));
        // The data of an entry is the identifier of its search, so this shows that the key press
        // changed the search itself and not just the text in the pop-up.
        QTRY_VERIFY(pane->searchPaneController()->currentFiltersContainerIdentifier()
                    == popUp->currentData().toString());
        window->teardown();
    }

    void splitterRules_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("position");      // before the drag
        QTest::addColumn<int>("afterDrag");     // after the drag
        // The middle would be 350, but the left side is never narrower than 500. That rule also
        // wins over the right limit, which would be 700 - 300 = 400.
        QTest::newRow("700 wide stays at 500") << 700 << 0 << 0 << 500 << 500;
        // An offset counts from the middle: 1400 / 2 = 700, and a drag by 40 gives 740.
        QTest::newRow("the middle") << 1400 << 0 << 40 << 700 << 740;
        // 700 - 300 = 400 is below the minimum, so the splitter stops at 500.
        QTest::newRow("a drag stops at 500") << 1400 << 0 << -300 << 700 << 500;
        // 700 + 500 = 1200 would leave the right side too narrow; the limit is 1400 - 300 = 1100.
        QTest::newRow("a drag stops at W - 300") << 1400 << 0 << 500 << 700 << 1100;
        // 700 + 600 = 1300 is cut to 1100 when the position is worked out, even though the stored
        // offset is larger.
        QTest::newRow("a stored offset beyond the cap") << 1400 << 600 << 0 << 1100 << 1100;
    }
    void splitterRules()
    {
        QFETCH(int, width);
        QFETCH(int, offset);
        QFETCH(int, delta);
        QFETCH(int, position);
        QFETCH(int, afterDrag);
        QCOMPARE(SearchPane::splitterPositionForWidth(width, offset), position);
        // A drag gives a new offset and not a position. Turning it back into a position shows that
        // the two functions agree and that the limits hold after the drag.
        const int newOffset = SearchPane::splitterOffsetAfterDrag(width, position, offset, delta);
        QCOMPARE(SearchPane::splitterPositionForWidth(width, newOffset), afterDrag);
    }

    void opensFromTheSidebar_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<bool>("dark");
        QTest::newRow("sample tree, light") << QStringLiteral("sample") << false;
        QTest::newRow("sample tree, dark") << QStringLiteral("sample") << true;
        QTest::newRow("10 000 persons") << QStringLiteral("synthetic") << false;
    }
    void opensFromTheSidebar()
    {
        QFETCH(QString, tree);
        QFETCH(bool, dark);
        // Both sample rows use the same file name. They do not meet, because init() makes a new
        // directory for each row.
        auto package = makePackage(tree + QStringLiteral(".alrpkg"));
        QVERIFY(package);
        ManagedObjectContext *context = package->managedObjectContext();
        QVERIFY(SampleTreeFixture::fillScreenshotTree(context, tree));
        MainWindowFixture::setDarkAppearance(dark);
        auto window = std::make_unique<MainWindow>(context, nullptr, QStringLiteral("Tree"));
        window->resize(1280, 800);
        window->initializeContent();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->selectFunctionWithIdentifier(QStringLiteral("Search"));
        QTRY_VERIFY(qobject_cast<SearchPane *>(window->visiblePane()));
        auto *pane = qobject_cast<SearchPane *>(window->visiblePane());
        SectionedListController *list = pane->resultsListView()->sectionedListController();
        QVERIFY(list);
        // Taken before any filter is added: the pane starts with all persons, and later counts are
        // measured against this one.
        const size_t everyone = list->allObjectsInList().size();
        QCOMPARE(everyone, size_t(context->personCountInContext()));

        // Persons born before 1900 and, in a nested any-group, a last name with "rose" or the first
        // name Walter (in the synthetic tree "son" or "an").
        const bool sample = tree == u"sample";
        EditFiltersController *editor = pane->editFiltersView()->editFiltersController();
        Compound *root = editor->rootCompoundFilter();
        editor->addFilterWithFilterClass(QStringLiteral("QueryObjectsControllerDateFilter"), 10,
                                         {{K::DateComparisonOperator, QStringLiteral("beforeKey")}, {K::Date, QStringLiteral("1900")}},
                                         root);
        // The call returns the filter it made as the base type. The cast holds because a compound
        // filter was asked for, and the next two filters need it as their parent.
        auto *any = static_cast<Compound *>(editor->addFilterWithFilterClass(Compound::ClassName, Compound::Any, {}, root));
        editor->addFilterWithFilterClass(QStringLiteral("QueryObjectsControllerTextFilter"), 2, {{K::Text, sample ? QStringLiteral("rose") : QStringLiteral("son")}}, any);
        editor->addFilterWithFilterClass(QStringLiteral("QueryObjectsControllerTextFilter"), 1, {{K::Text, sample ? QStringLiteral("walter") : QStringLiteral("an")}}, any);
        QTRY_VERIFY(list->allObjectsInList().size() < everyone);
        const size_t found = list->allObjectsInList().size();
        QVERIFY(found > 0);
        // The label writes the count in the manner of the locale, for example 1,234 in English, so
        // the expected text is made with QLocale too.
        QVERIFY(pane->resultsCountLabel()->text().startsWith(QLocale().toString(qlonglong(found))));
        QVERIFY(pane->saveButton()->isEnabled());
        QTest::qWait(400);
        TestSupport::grabToPng(window.get(), QStringLiteral("search-pane-%1-%2").arg(tree, dark ? "dark" : "light"));

        // A result cell's options button opens its filters beside the cell; one of them dragged
        // over the editor opens a slot and lights the editor up.
        SectionedMultiColumnListView *results = pane->resultsListView();
        const int lastNameColumn = results->columnForIdentifier(QStringLiteral("LastName"));
        QVERIFY(lastNameColumn >= 0);
        int row = 0;
        // Some rows may carry no object, and those have no filters to offer. The loop ends because
        // at least one result was found above.
        while (!results->objectAtRow(row))
            ++row;
        results->hoverMovedToRowAndColumn(row, lastNameColumn);
        QCOMPARE(results->hoveredOptionsRow(), row);
        const QRect cellRect = results->tableView()->visualRect(results->tableView()->model()->index(row, lastNameColumn));
        // The rectangle is relative to the cell and not to the table, so the click below is given
        // in the same terms, together with the size of the cell.
        const QRect button = results->cellViewForColumn(lastNameColumn)->optionsButtonRectInCell(cellRect.size());
        bool frozen = false;
        QVERIFY(results->handleClickInCell(row, lastNameColumn, button.center(), cellRect.size(), &frozen));
        // A QPointer turns null when the widget is deleted, which makes it possible to ask further
        // down whether the menu is gone.
        QPointer<SearchPaneAddFilterContextMenuWidget> menu = qobject_cast<SearchPaneAddFilterContextMenuWidget *>(
            BaseFloatingWidget::currentTopmostWidgetInWindow(window.get()));
        QVERIFY(menu);
        QTRY_VERIFY(menu->isOpen());
        // The cell clicked is in the last name column, so the first filter offered has to be about
        // the last name.
        QVERIFY(menu->filterItems().first().toMap().value(SearchPaneAddFilterContextMenuWidget::LocalizedTitleKey)
                    .toString().startsWith(QStringLiteral("Last name is ")));
        QTest::qWait(300);
        TestSupport::grabToPng(window.get(), QStringLiteral("search-pane-cellmenu-%1-%2").arg(tree, dark ? "dark" : "light"));
        if (menu->popover())
            TestSupport::grabToPng(menu->popover(), QStringLiteral("search-pane-cellmenu-popover-%1-%2").arg(tree, dark ? "dark" : "light"));
        // The drag is played by hand, with the start and the end reported to the menu and the
        // events sent to the editor. A real QDrag would block here in its own loop until the mouse
        // button is released.
        menu->draggingSessionWillBegin();
        // The events hold just a pointer to this data, so it has to live until the drop has been
        // handled.
        std::unique_ptr<QMimeData> mime(menu->mimeDataForRow(0));
        EditFiltersView *editorView = pane->editFiltersView();
        const QPoint over(editorView->width() / 2, 60);
        QDragEnterEvent enter(over, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editorView, &enter);
        QVERIFY(enter.isAccepted());
        // A copy of the filters before the drop. It serves to pick out the one that was added,
        // which is the one not in here.
        const auto before = editorView->editFiltersController()->rootCompoundFilter()->subFilters();
        // Gives the editor time to open the slot and light up before it is checked and pictured.
        QTest::qWait(600);
        QVERIFY(editorView->isDragHighlighted());
        TestSupport::grabToPng(window.get(), QStringLiteral("search-pane-celldrag-%1-%2").arg(tree, dark ? "dark" : "light"));
        QDropEvent drop(QPointF(over), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editorView, &drop);
        QVERIFY(drop.isAccepted());
        menu->draggingSessionEnded();
        // The date filter, the any-group and the dropped filter make three at the top level. The
        // two text filters sit inside the group and do not count here.
        QCOMPARE(editorView->editFiltersController()->rootCompoundFilter()->subFilters().size(), size_t(3));
        QTRY_VERIFY(!editorView->isDragHighlighted());
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        QVERIFY(frozen);
        // Either outcome is fine: the menu may have been deleted already or be closed and still
        // exist.
        QTRY_VERIFY(!menu || !menu->isOpen());
        // The dropped filter goes again, so that the remembered search below is the one made above.
        for (const auto &filter : editorView->editFiltersController()->rootCompoundFilter()->subFilters())
            if (std::find(before.begin(), before.end(), filter) == before.end()) {
                // The loop has to end right after this, because the removal can change the very
                // list it is walking through.
                QVERIFY(editorView->editFiltersController()->removeFilter(filter.get()));
                break;
            }
        // With the dropped filter gone, the result must be the earlier one again.
        QTRY_COMPARE(list->allObjectsInList().size(), found);

        // Going away and back shows the same search; the selection is remembered.
        pane->resultsListView()->setSelectedObjects({list->allObjectsInList().front()});
        // Called by hand while the pane stays in place. This makes it write its state into the
        // description, which the next two checks read.
        pane->paneWillBeRemoved();
        QCOMPARE(pane->functionPaneDescription()->attribute(SearchPane::LastSelectionKey).toList().size(), 1);
        // The key is made of a prefix and the name of the entity, so the search for persons has a
        // place of its own there.
        QVERIFY(!pane->functionPaneDescription()->attribute(SearchPane::LastFiltersContainerKeyPrefix + "Person").toByteArray().isEmpty());
        pane->selectEntityName(QStringLiteral("Place"));
        QCOMPARE(pane->searchPaneController()->currentEntityName(), QStringLiteral("Place"));
        pane->selectEntityName(QStringLiteral("Person"));
        // After the visit to places the search for persons is back with its two parts, the date
        // filter and the any-group.
        QCOMPARE(pane->editFiltersView()->editFiltersController()->rootCompoundFilter()->subFilters().size(), size_t(2));
        QTRY_COMPARE(pane->resultsListView()->sectionedListController()->allObjectsInList().size(), found);

        window->teardown();
        window.reset();
        // Back to the light appearance for what runs next, since the setting is not bound to the
        // window.
        MainWindowFixture::setDarkAppearance(false);
        package->close();
    }
};

ALR_TEST_MAIN(TestSearchPane)
#include "tst_searchpane.moc"
