// The person and family edit panes in a main window: reached from the sidebar over the sample
// tree and a large tree, the list column deciding what is edited with its history steps, the
// edit requests of the editor, editing mode, the splitters' ranges, the hidden list, the
// person-context column, the further-actions menus; and pictures of the panes.

#include "app/MainWindow.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/model/ConclusionType.h"
#include "core/model/PersonEvent.h"
#include "editor/widgets/PlausibilityWidget.h"
#include "core/history/HistoryDatabase.h"
#include "research/HistoryWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "core/edit/BaseEditController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneClass.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/trees/InteractiveTreeViewBaseInfo.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"
#include "editor/panes/EditFamilyPane.h"
#include "editor/panes/EditPersonPane.h"
#include "entry/MapKitWidget.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "core/edit/EditPersonController.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "panes/SheetRegistry.h"
#include "platform/UserDefaults.h"
#include "EditPaneTestSupport.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>

// Every test opens windows of its own through OpenedPane. What can leak from one test to the next
// is process-wide: user defaults, the dark appearance and the sheet registry. Tests that change
// the last two set them back at their end, and init() clears the defaults used here.
class TestEditPanes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row. The panes keep
    // splitter positions and the person-context choice in the user defaults, so a width or column
    // left by one row would otherwise change the sizes the next row expects.
    void init()
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.removeObjectForKey(EditPersonPane::ShowPersonContextDefaultsKey);
        defaults.removeObjectForKey(QStringLiteral("SplitterUserInfo_EditPersonPane_sectionedListSplitter"));
        defaults.removeObjectForKey(QStringLiteral("SplitterUserInfo_EditPersonPane_contextSplitter"));
    }
    void opensFromTheSidebar_data();
    void opensFromTheSidebar();
    void listSelectionEditsAndTakesHistorySteps();
    void editRequestsOpenTheObjectsPane();
    void forceEnterEditingModeOpensInEditingModeOnce();
    void editDoneButtonAndReadOnly();
    void listSplitterStaysWithinItsRange_data();
    void listSplitterStaysWithinItsRange();
    void hiddenListGivesTheEditorTheWidth();
    void deletedRootIsRecovered();
    void personContextColumn();
    void furtherActionsMenus();
    void duplicateSearchOfTheEditedObject_data();
    void duplicateSearchOfTheEditedObject();
    void personPickerCommitsOnlyAChoice();
    void screenshots_data();
    void screenshots();
    void bottomBarButtonsInTheirGroups_data();
    void bottomBarButtonsInTheirGroups();
    void worldHistoryButtonOpensTheLifetimeBesideHistory_data();
    void worldHistoryButtonOpensTheLifetimeBesideHistory();
    void plausibilityButtonGlowsAndToggles();
    void furtherActionsEndWithControllerPreferences();
    void timelineClicksAndLargeListChoice();
    void mapButtonShowsThePlacesAndOpensOne_data();
    void mapButtonShowsThePlacesAndOpensOne();
    void mapButtonNeedsAnObject();
    void bottomBarPopoverScreenshots_data();
    void bottomBarPopoverScreenshots();
};

// The tree is passed as an int, which QtTest can store without registering the enum as a metatype;
// the test casts it back.
void TestEditPanes::opensFromTheSidebar_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<QString>("function");
    QTest::newRow("persons, sample tree") << int(OpenedPane::Sample) << "EditPerson";
    QTest::newRow("families, sample tree") << int(OpenedPane::Sample) << "EditFamily";
    QTest::newRow("persons, 10 000 persons") << int(OpenedPane::Large) << "EditPerson";
    QTest::newRow("families, 10 000 persons") << int(OpenedPane::Large) << "EditFamily";
}

// Checks that the object on show, the list selection and the pane's description agree on one
// object. Code that changes the root has to keep these three in step.
void TestEditPanes::opensFromTheSidebar()
{
    QFETCH(int, tree);
    QFETCH(QString, function);
    OpenedPane o(OpenedPane::Tree(tree), function);
    BaseEditFunctionPaneController *pane = o.pane();
    QVERIFY(pane);
    QVERIFY(pane->sectionedListSubViewController());
    QVERIFY(pane->editControllerView());
    // The start person, or the start person's family, is edited and selected in the list.
    Person *start = o.context->startPerson();
    QVERIFY(start);
    // The family pane starts from the start person's representative family. That may be null, so
    // it is checked before being compared with what is shown.
    BaseObject *expected = function == QLatin1String("EditPerson") ? static_cast<BaseObject *>(start)
                                                                    : start->representativeFamily();
    QVERIFY(expected);
    QCOMPARE(o.shown(), expected);
    QCOMPARE(pane->sectionedListSubViewController()->selectedObjects(), ObjectList{expected});
    // Reading the attribute as BaseObject * gives null if it was stored under another pointer
    // type, so this also checks how it was stored.
    QCOMPARE(pane->functionPaneDescription()->attribute(QStringLiteral("rootObject")).value<BaseObject *>(), expected);
    QVERIFY(pane->editControllerView()->currentContentProviderView());
    if (function == QLatin1String("EditPerson"))
        QVERIFY(o.title().contains(start->fullName()));
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("editpane-%1-%2")
                                                        .arg(function, tree == OpenedPane::Large ? "10000" : "sample"))
                 .isEmpty());
}

// A history step belongs to a change of the edited object, not to each selection signal. The
// history size is therefore compared after a selection that changes nothing and after one that
// does.
void TestEditPanes::listSelectionEditsAndTakesHistorySteps()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    BaseEditFunctionPaneController *pane = o.pane();
    QVERIFY(pane);
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.father));
    // The absolute size depends on how the pane was opened, so the checks below count from here.
    const int historyBefore = int(o.path()->functionPaneDescriptionsHistory().size());
    // The object already shown: no step.
    pane->sectionedListSubViewController()->setSelectedObjects({o.father});
    settle();
    QCOMPARE(int(o.path()->functionPaneDescriptionsHistory().size()), historyBefore);
    // Another person: edited, named in the description and the title, one step.
    pane->sectionedListSubViewController()->setSelectedObjects({o.child});
    settle();
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.child));
    QCOMPARE(pane->functionPaneDescription()->attribute(QStringLiteral("rootObject")).value<BaseObject *>(),
             static_cast<BaseObject *>(o.child));
    // Ida is the child of the small tree, and the title must follow the selection.
    QVERIFY(o.title().contains(QStringLiteral("Ida")));
    QCOMPARE(int(o.path()->functionPaneDescriptionsHistory().size()), historyBefore + 1);
    // Back shows the previous person again.
    o.path()->goBackInHistory();
    // Going back may replace the pane, so it gets more rounds, and the lines below ask for
    // o.pane() again instead of using the pointer taken at the start.
    settle(20);
    QVERIFY(o.pane());
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.father));
    // An empty selection keeps a valid root.
    o.pane()->segmentedInspectorViewDidSelectObjects(nullptr, {});
    // The empty selection was handed straight to the pane's handler, without the list. The father
    // must stay, as an editor without a root would have nothing to show.
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.father));
}

// Follows requests from the editor to its pane: the type of the requested object decides whether
// the pane stays or another one opens, and the flag carries editing mode along.
void TestEditPanes::editRequestsOpenTheObjectsPane()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    QVERIFY(o.pane());
    BaseEditController *controller = o.pane()->editController();
    // Another person stays in this pane; a family opens the family pane; Back returns.
    controller->requestEditForObject(o.child, false);
    settle(20);
    QVERIFY(qobject_cast<EditPersonPane *>(o.pane()));
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.child));
    // The controller is fetched from the current pane again, since a request may have replaced the
    // pane. Passing true asks for editing mode, which the family pane must have taken over when it
    // appears.
    o.pane()->editController()->requestEditForObject(o.family, true);
    settle(20);
    QVERIFY(qobject_cast<EditFamilyPane *>(o.pane()));
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.family));
    QVERIFY(o.pane()->editController()->isInEditingMode());
    o.path()->goBackInHistory();
    settle(20);
    QVERIFY(qobject_cast<EditPersonPane *>(o.pane()));
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.child));
    // Deleted objects and objects of another database are ignored.
    ManagedObjectContext other;
    // This person lives in a second, separate context. Showing it would mix objects of two
    // databases in one editor.
    Person *stranger = other.createNewPerson();
    // The handler is called directly so that its return value can be checked: false means the
    // request was refused, and the child must still be on show.
    QVERIFY(!o.pane()->editControllerRequestsEditForObject(o.pane()->editController(), stranger, false, {}, {}));
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.child));
}

// Starts in the family pane so that the person pane has to be brought up from the description that
// carries the flag.
void TestEditPanes::forceEnterEditingModeOpensInEditingModeOnce()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditFamily"));
    FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(o.child);
    description->setAttribute(QStringLiteral("forceEnterEditingMode"), true);
    o.window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
        description);
    settle(20);
    QVERIFY(qobject_cast<EditPersonPane *>(o.pane()));
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.child));
    QVERIFY(o.pane()->editController()->isInEditingMode());
    // The flag is used up on entry. Left in the description, it would still be there when the
    // description is used again, and would ask for editing mode a second time.
    QVERIFY(!o.pane()->functionPaneDescription()->attributes().contains(QStringLiteral("forceEnterEditingMode")));
}

// Covers both ways into editing mode, the button and the direct call, and checks that the button's
// label follows the mode in either case.
void TestEditPanes::editDoneButtonAndReadOnly()
{
    {
        OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
        BaseEditFunctionPaneController *pane = o.pane();
        QVERIFY(pane);
        ButtonBarButton *button = pane->editButtonBarButton();
        QVERIFY(button->isVisible());
        QCOMPARE(button->label(), QStringLiteral("Edit"));
        // A real click tests the connection from the button to the mode; the way back goes through
        // toggleEditMode() and must update the same label.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(pane->editController()->isInEditingMode());
        QCOMPARE(button->label(), QStringLiteral("Done"));
        pane->toggleEditMode();
        QVERIFY(!pane->editController()->isInEditingMode());
        QCOMPARE(button->label(), QStringLiteral("Edit"));
    }
    // The third argument opens the tree read-only. The first pane has been closed by the end of
    // its block.
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"), true);
    BaseEditFunctionPaneController *pane = o.pane();
    QVERIFY(pane);
    QVERIFY(!pane->additionalViewsForNavigationButtonBarRightToStandardButtons().contains(
        pane->editButtonBarButton()));
    // The missing button alone is not enough: toggleEditMode() can be reached from elsewhere, so
    // it has to refuse by itself.
    pane->toggleEditMode();
    QVERIFY(!pane->editController()->isInEditingMode());
}

// A negative delta moves the splitter left and widens the list. From the starting width of 259, a
// delta of -20 gives 279. Deltas of -1000 and 1000 run into the limits and give 459 and 189.
void TestEditPanes::listSplitterStaysWithinItsRange_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("listWidth");
    QTest::newRow("far left") << -1000 << 459;
    QTest::newRow("far right") << 1000 << 189;
    QTest::newRow("a little") << -20 << 279;
}

void TestEditPanes::listSplitterStaysWithinItsRange()
{
    QFETCH(int, delta);
    QFETCH(int, listWidth);
    {
        OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
        BaseEditFunctionPaneController *pane = o.pane();
        FunctionPaneContainerView *view = pane->functionPaneContainerView();
        FunctionPaneContainerViewSplitterView *splitter = view->splitterForIdentifier(QStringLiteral("sectionedListSplitter"));
        QVERIFY(splitter);
        // The drag is reported to the pane directly with a delta, as the splitter view would do.
        // The layout that follows runs without animation, so the width can be read soon
        // afterwards.
        pane->splitterHasBeenDraggedByDelta(splitter, delta, view->rect());
        view->layoutSubViewControllersAndAnimate(false);
        settle();
        QCOMPARE(pane->sectionedListSubViewController()->view()->width(), listWidth);
    }
    // Remembered across a restart.
    OpenedPane again(OpenedPane::Small, QStringLiteral("EditPerson"));
    // init() cleared the stored position before this row, and the three expected widths all differ
    // from the starting 259. A match can therefore come only from the drag in the block above,
    // whose pane is gone by now.
    QCOMPARE(again.pane()->sectionedListSubViewController()->view()->width(), listWidth);
}

// Hides and shows the list column and checks that its splitter comes and goes with it, since a
// splitter without its list would have nothing to resize.
void TestEditPanes::hiddenListGivesTheEditorTheWidth()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    BaseEditFunctionPaneController *pane = o.pane();
    FunctionPaneContainerView *view = pane->functionPaneContainerView();
    // The list's name depends on the side it stands on, so it is asked for and not written out.
    const QString list = pane->sectionedListSubViewControllerNameForSide();
    view->hideSubViewControllerWithName(list);
    // Hiding and showing get 30 rounds, at least as long a settling time as any in these tests, so
    // the layout has come to rest before geometry is compared.
    settle(30);
    QVERIFY(!view->splitterForIdentifier(QStringLiteral("sectionedListSplitter")));
    // Compared with the whole container rectangle, so not even a strip for the splitter may
    // remain.
    QCOMPARE(pane->editFunctionPaneControllerEditControllerView()->view()->geometry(), view->rect());
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("editpane-person-list-hidden")).isEmpty());
    view->showSubViewControllerWithName(list);
    settle(30);
    QVERIFY(view->splitterForIdentifier(QStringLiteral("sectionedListSplitter")));
}

// Runs the class-level checks of EditPersonPane on a description of its own, apart from the one
// the open pane uses, so that the open pane can stay on the father throughout.
void TestEditPanes::deletedRootIsRecovered()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    FunctionPaneDescription description(QStringLiteral("EditPersonPane"), o.context.get());
    description.setAttribute(QStringLiteral("rootObject"), QVariant::fromValue(static_cast<BaseObject *>(o.child)));
    QVERIFY(EditPersonPane::isPaneValidForFunctionPaneDescription(description));
    o.context->deleteObject(o.child);
    // The deletion is processed at once, so the validity check below runs against a context that
    // has finished with the child.
    o.context->processPendingChanges();
    settle();
    QVERIFY(!EditPersonPane::isPaneValidForFunctionPaneDescription(description));
    // Recovery alters the description it is given: the root attribute is removed, and a pane built
    // from it afterwards has to choose its own root.
    QVERIFY(EditPersonPane::recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(&description));
    QVERIFY(!description.attributes().contains(QStringLiteral("rootObject")));
    // The pane keeps showing its valid person.
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.father));
}

// The column is governed by a user default, follows the edited object and reports clicks back to
// the pane. The test goes round that circle: switch on, resize, choose a person, then compare
// editor, list and column.
void TestEditPanes::personContextColumn()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    QVERIFY(!qobject_cast<EditPersonPane *>(o.pane())->sharedSubView_PersonContext());
    // The default is changed while the pane is open, and the column has to appear without
    // reopening the window. The pane is fetched again afterwards in case it was rebuilt.
    UserDefaults::standardUserDefaults().setBool(EditPersonPane::ShowPersonContextDefaultsKey, true);
    settle(30);
    auto *pane = qobject_cast<EditPersonPane *>(o.pane());
    QVERIFY(pane);
    SharedSubView_PersonContext *context = pane->sharedSubView_PersonContext();
    QVERIFY(context);
    QCOMPARE(static_cast<BaseObject *>(context->person()), o.shown());
    QCOMPARE(context->view()->height(), 200);
    FunctionPaneContainerView *view = pane->functionPaneContainerView();
    FunctionPaneContainerViewSplitterView *splitter = view->splitterForIdentifier(QStringLiteral("contextSplitter"));
    QVERIFY(splitter);
    // The column starts 200 high. Dragging up by 1000 would give 1200, but the height stops at its
    // limit of 400.
    pane->splitterHasBeenDraggedByDelta(splitter, -1000, view->rect());
    view->layoutSubViewControllersAndAnimate(false);
    settle();
    QCOMPARE(context->view()->height(), 400);
    // A click on someone in the context tree selects them in the list.
    Person *other = nullptr;
    // There is no break, so the last person who is not on show is taken; any other person would
    // do.
    for (BaseObject *object : o.context->allObjectsOfEntity(QStringLiteral("Person")))
        if (object != o.shown())
            other = static_cast<Person *>(object);
    // Calls the pane's handler for a click in the context tree directly. It must go through the
    // list selection, which is why the list is checked as well as the editor.
    pane->sharedSubViewPersonContextViewDidSelectPerson(other);
    settle();
    QCOMPARE(o.shown(), static_cast<BaseObject *>(other));
    QCOMPARE(pane->sectionedListSubViewController()->selectedObjects(), ObjectList{other});
    QCOMPARE(static_cast<BaseObject *>(context->person()), static_cast<BaseObject *>(other));
    // The small tree is centred on the edited person.
    settle(20);
    auto *viewer = qobject_cast<InteractiveTreeViewFlatViewer *>(context->interactiveTreeView()->viewer());
    QVERIFY(viewer);
    InteractiveTreeViewBaseInfo *root = context->interactiveTreeView()->infoContainer()->rootObjectInfo();
    QVERIFY(root);
    QCOMPARE(root->object(), static_cast<BaseObject *>(other));
    // The rectangle is in tree coordinates and has to be converted before it can be compared with
    // the viewer's own rectangle.
    const QPointF centre = viewer->screenPointFromTreePoint(root->rect().center());
    // Up to 4 pixels of distance are allowed, and the actual position is printed on failure.
    QVERIFY2(QLineF(centre, QRectF(viewer->rect()).center()).length() < 4,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    for (bool dark : {false, true}) {
        TestSupport::setDarkAppearance(dark);
        settle();
        QVERIFY(!TestSupport::grabToPng(o.window.get(),
                                        QStringLiteral("editpane-person-context-%1").arg(dark ? "dark" : "light"))
                     .isEmpty());
    }
    // The appearance applies to the whole application, so it is put back for the tests that
    // follow.
    TestSupport::setDarkAppearance(false);
}

// menuItems() puts "+" before an enabled entry and "-" before a disabled one, so one comparison
// covers the texts, their order and their state.
void TestEditPanes::furtherActionsMenus()
{
    {
        OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
        auto *pane = qobject_cast<EditPersonPane *>(o.pane());
        // The caller owns the returned menu, hence the unique_ptr. The duplicate search is
        // disabled here because no sheet is registered for it; duplicateSearchOfTheEditedObject()
        // registers one.
        std::unique_ptr<QMenu> menu(pane->menuForFurtherActionsBottomBarButton());
        // The start person is shown: selecting it is disabled.
        QCOMPARE(menuItems(menu.get()),
                 QStringList({"+Add New Person", "+Delete Person…", "+Add Father", "+Add Mother", "+Add Partner",
                              "+Add Child", "-Select Start Person", "-Import Persons from Address Book…",
                              "-Search for Duplicate Persons…"}));
        pane->sectionedListSubViewController()->setSelectedObjects({o.child});
        settle();
        // The entries take their state when the menu is built, so a new menu is requested after
        // the selection has changed.
        menu.reset(pane->menuForFurtherActionsBottomBarButton());
        QVERIFY(menuItems(menu.get()).contains(QStringLiteral("+Select Start Person")));
        // Found by its text, so this step does not depend on the entry's position.
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Select Start Person"))
                action->trigger();
        settle();
        QCOMPARE(o.shown(), static_cast<BaseObject *>(o.father));
        const int persons = o.context->personCountInContext();
        menu.reset(pane->menuForFurtherActionsBottomBarButton());
        // The first entry is "Add New Person", as the full list above has established; one trigger
        // must add exactly one person.
        menu->actions().at(0)->trigger();
        settle();
        QCOMPARE(o.context->personCountInContext(), persons + 1);
    }
    // Opened read-only, where every entry listed below has to be disabled.
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditFamily"), true);
    auto *pane = qobject_cast<EditFamilyPane *>(o.pane());
    QVERIFY(pane);
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.family));
    std::unique_ptr<QMenu> menu(pane->menuForFurtherActionsBottomBarButton());
    QCOMPARE(menuItems(menu.get()),
             QStringList({"-Add New Family", "-Delete Family…", "-Find Duplicate Families…"}));
}

// The same entry is tried for both kinds of pane, writable and read-only. The entity column is
// what the request must name.
void TestEditPanes::duplicateSearchOfTheEditedObject_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("person") << "EditPerson" << "Search for Duplicate Persons…" << "Person" << false;
    QTest::newRow("family") << "EditFamily" << "Find Duplicate Families…" << "Family" << false;
    QTest::newRow("person, read-only") << "EditPerson" << "Search for Duplicate Persons…" << "Person" << true;
    QTest::newRow("family, read-only") << "EditFamily" << "Find Duplicate Families…" << "Family" << true;
}

// With the duplicates sheet available, the menu item asks for it with the pane's kind and the
// object on show; read-only it is disabled.
void TestEditPanes::duplicateSearchOfTheEditedObject()
{
    QFETCH(QString, function);
    QFETCH(QString, item);
    QFETCH(QString, entity);
    QFETCH(bool, readOnly);
    QList<SheetRequest> requests;
    const QString sheetName = QStringLiteral("MergeDuplicateEntriesSheet");
    // The factory records the request and returns no sheet, so nothing opens and the test can look
    // at what was asked for. It holds a reference to requests, which must therefore outlive the
    // registration.
    SheetRegistry::instance().registerClass(sheetName, [&requests](const SheetRequest &request) {
        requests << request;
        return std::unique_ptr<BaseSheet>();
    });
    {
        OpenedPane o(OpenedPane::Small, function, readOnly);
        auto *pane = qobject_cast<BaseEditFunctionPaneController *>(o.pane());
        QVERIFY(pane);
        std::unique_ptr<QMenu> menu(pane->menuForFurtherActionsBottomBarButton());
        QAction *search = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == item)
                search = action;
        QVERIFY(search);
        // With the sheet registered, being read-only is the one reason left for the entry to be
        // disabled.
        QCOMPARE(search->isEnabled(), !readOnly);
        if (!readOnly) {
            search->trigger();
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests.front().entityName, entity);
            // The request has to carry the object on show, so that the search starts from it and
            // not from the whole tree.
            QCOMPARE(requests.front().objects, ObjectList{o.shown()});
            QCOMPARE(requests.front().managedObjectContext, o.context.get());
        }
    }
    // The registry is global. Leaving the entry would enable the duplicate search in menus that
    // other tests expect to be disabled, and would keep a reference to a local list that is gone.
    SheetRegistry::instance().unregisterClass(sheetName);
}

// Opens the picker for a mother twice: cancelled, it must leave the family alone; committed, it
// must link the chosen person.
void TestEditPanes::personPickerCommitsOnlyAChoice()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    // Hedda belongs to no family yet, so she is free to be picked. The pending changes are
    // processed before the picker opens so that the context has taken her in.
    Person *mother = o.context->createNewPerson();
    mother->setFirstName(QStringLiteral("Hedda"));
    mother->setGender(Person::Female);
    o.context->processPendingChanges();
    // The child is selected because the controller looks for the mother of the person being
    // edited.
    o.pane()->sectionedListSubViewController()->setSelectedObjects({o.child});
    settle();
    auto *controller = qobject_cast<EditPersonController *>(o.pane()->editController());
    QVERIFY(controller);
    EditControllerView *view = o.pane()->editControllerView();
    // Closed without a choice: nothing changes.
    controller->selectExistingMother(view);
    settle();
    auto *picker = qobject_cast<PersonSelectionWidget *>(view->currentPicker());
    // The comparison below lists the persons left out, not those offered: the child cannot be its
    // own mother, and the father is already linked.
    QVERIFY(picker);
    // Neither the child nor a parent already linked is offered.
    QCOMPARE(picker->filteredPersons(), (ObjectList{o.child, o.father}));
    picker->cancel();
    settle();
    QVERIFY(!o.family->woman());
    // A committed choice becomes the mother.
    controller->selectExistingMother(view);
    settle();
    // The cancelled picker is finished with, so the second one is fetched from the view again.
    picker = qobject_cast<PersonSelectionWidget *>(view->currentPicker());
    QVERIFY(picker);
    for (bool dark : {false, true}) {
        TestSupport::setDarkAppearance(dark);
        settle();
        QVERIFY(!TestSupport::grabToPng(o.window.get(),
                                        QStringLiteral("editpane-person-picker-%1").arg(dark ? "dark" : "light"))
                     .isEmpty());
    }
    TestSupport::setDarkAppearance(false);
    // Marking a person and committing are two calls; the family is checked after the second.
    picker->setSelectedObjects({mother});
    picker->commit();
    settle();
    QCOMPARE(o.family->woman(), mother);
}

// Two panes, two modes and two appearances give eight rows, named like "EditPerson editing dark".
// addRow() is used because it formats the name.
void TestEditPanes::screenshots_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("dark");
    for (const char *function : {"EditPerson", "EditFamily"})
        for (bool editing : {false, true})
            for (bool dark : {false, true})
                QTest::addRow("%s %s %s", function, editing ? "editing" : "view", dark ? "dark" : "light")
                    << QString::fromLatin1(function) << editing << dark;
}

void TestEditPanes::screenshots()
{
    QFETCH(QString, function);
    QFETCH(bool, editing);
    QFETCH(bool, dark);
    // Set before the window is built, so the widgets are created in the wanted appearance.
    TestSupport::setDarkAppearance(dark);
    OpenedPane o(OpenedPane::Sample, function);
    QVERIFY(o.pane());
    if (editing)
        o.pane()->toggleEditMode();
    settle(20);
    // A pane opens outside editing mode, so a single toggle is enough. Checking the mode keeps a
    // picture from being filed under the wrong name.
    QCOMPARE(o.pane()->editController()->isInEditingMode(), editing);
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("editpane-%1-%2-%3")
                                                        .arg(function, editing ? "editing" : "view",
                                                             dark ? "dark" : "light"))
                 .isEmpty());
    TestSupport::setDarkAppearance(false);
}

// The function name serves both as the row's tag and as its value.
void TestEditPanes::worldHistoryButtonOpensTheLifetimeBesideHistory_data()
{
    QTest::addColumn<QString>("function");
    for (const char *function : {"EditPerson", "EditFamily"})
        QTest::newRow(function) << QString::fromLatin1(function);
}

void TestEditPanes::worldHistoryButtonOpensTheLifetimeBesideHistory()
{
    QFETCH(QString, function);
    // The events of history come from a database of their own, which is set up before the pane
    // opens so that the widget has rows to list.
    HistoryDatabase::initializeHistoryDatabase();
    OpenedPane o(OpenedPane::Sample, function);
    BaseEditFunctionPaneController *pane = o.pane();
    QVERIFY(pane && o.shown());
    ButtonBarButton *button = pane->showWorldHistoryWidgetButton();
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    HistoryWidget *widget = nullptr;
    // The widgets open in the window are searched by type, so the check does not depend on which
    // of them is topmost.
    for (BaseFloatingWidget *open : BaseFloatingWidget::currentWidgetsInWindow(o.window.get()))
        if (auto *history = qobject_cast<HistoryWidget *>(open))
            widget = history;
    QVERIFY(widget);
    QCOMPARE(widget->objectForHistory(), o.shown());
    // A person's lifetime lists events of history; the age column is a person's.
    if (function == QLatin1String("EditPerson")) {
        QVERIFY(widget->tableView()->model()->rowCount() > 0);
        QVERIFY(!widget->tableView()->isColumnHidden(HistoryWidget::AgeColumn));
        QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("editpane-worldhistory")).isEmpty());
    } else {
        // A family has no single age, so the column is present in the model but hidden.
        QVERIFY(widget->tableView()->isColumnHidden(HistoryWidget::AgeColumn));
    }
    // A second click on the button closes it.
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    // The same button toggles: the second click must close the widget and not open another beside
    // it.
    QVERIFY(BaseFloatingWidget::currentWidgetsInWindow(o.window.get()).isEmpty());
}

// Each pane is opened over the sample and the large tree, which makes four rows.
void TestEditPanes::bottomBarButtonsInTheirGroups_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<QString>("function");
    for (const char *function : {"EditPerson", "EditFamily"}) {
        QTest::addRow("%s sample", function) << int(OpenedPane::Sample) << QString::fromLatin1(function);
        QTest::addRow("%s 10000", function) << int(OpenedPane::Large) << QString::fromLatin1(function);
    }
}

// The bar belongs to the path container and is filled from the current pane, so the buttons are
// taken from the pane and then looked up in the bar's three groups.
void TestEditPanes::bottomBarButtonsInTheirGroups()
{
    QFETCH(int, tree);
    QFETCH(QString, function);
    OpenedPane o(OpenedPane::Tree(tree), function);
    BaseEditFunctionPaneController *pane = o.pane();
    QVERIFY(pane && o.shown());
    ButtonBar *bar = o.window->pathPaneContainerController()->bottomButtonBarForCurrentPane();
    QVERIFY(bar);
    // Left: person context, map, plausibility, timeline and world history; right: the large
    // list; centre: the further actions.
    const QList<QWidget *> left{pane->showPersonContextWidgetButton(), pane->showMapWidgetButton(),
                                pane->showPlausibilityWidgetButton(), pane->showMiniTimelineWidgetButton(),
                                pane->showWorldHistoryWidgetButton()};
    for (QWidget *button : left) {
        QVERIFY(button);
        QVERIFY(bar->leftViews().contains(button));
    }
    // Of the order, just one thing is checked: person context comes before timeline. The places of
    // the others within the group are left free.
    QVERIFY(bar->leftViews().indexOf(left.at(0)) < bar->leftViews().indexOf(left.at(3)));
    QVERIFY(bar->rightViews().contains(pane->showLargeListWidgetButton()));
    QVERIFY(bar->centerViews().contains(pane->furtherActionsButton()));
    // Enabled from the current object.
    QVERIFY(pane->showPersonContextWidgetButton()->isEnabled());
    // These states are expected without any click, because each of these widgets can work from the
    // object already on show.
    QVERIFY(pane->showMiniTimelineWidgetButton()->isEnabled());
    QVERIFY(pane->showLargeListWidgetButton()->isEnabled());
    QVERIFY(pane->showMapWidgetButton()->isEnabled());
    if (tree == OpenedPane::Large)
        QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("editpane-bottombar-%1-10000").arg(function))
                     .isEmpty());
}

// Builds a contradiction in the data and follows it to the button: the glow appears for the person
// concerned, stops once the findings have been opened, and the button then closes the widget
// again.
void TestEditPanes::plausibilityButtonGlowsAndToggles()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    // The events below are created by the identifiers of the standard conclusion types, so those
    // types have to be in the small tree first.
    ConclusionType::addOrUpdateStandardConclusionTypes(o.context.get(), false);
    Person *mother = o.context->createNewPerson();
    mother->setFirstName(QStringLiteral("Hedda"));
    mother->setGender(Person::Female);
    mother->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))->setDate("1 JAN 1880");
    // The child is born five years after the mother's death in 1880, which no birth can allow for.
    // The rule applies once the mother is linked to the family on the next line.
    o.child->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate("1 JAN 1885");
    o.family->setWoman(mother);
    o.context->processPendingChanges();
    BaseEditFunctionPaneController *pane = o.pane();
    // Someone outside the family is needed for the counter-check, to show that the glow belongs to
    // the selected person and not to the whole tree.
    Person *unrelated = o.context->createNewPerson();
    unrelated->setFirstName(QStringLiteral("Ansgar"));
    o.context->processPendingChanges();
    settle();
    pane->sectionedListSubViewController()->setSelectedObjects({unrelated});
    settle();
    ButtonBarButton *button = pane->showPlausibilityWidgetButton();
    QVERIFY(!button->glows()); // someone without the mother's family
    // Selecting the child is what makes the button evaluate the contradiction.
    pane->sectionedListSubViewController()->setSelectedObjects({o.child});
    settle();
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.child));
    QVERIFY(button->glows());
    // Opening stops the glow; a second click closes the widget instead of opening it again.
    pane->openPlausibilityWidget(button);
    settle();
    QVERIFY(!button->glows());
    QVERIFY(BaseFloatingWidget::isAnyWidgetVisibleInWindow(o.window.get()));
    // The cast gives null if another kind of widget is on top, so it also checks which one opened.
    auto *widget = qobject_cast<PlausibilityWidget *>(BaseFloatingWidget::currentTopmostWidgetInWindow(o.window.get()));
    QVERIFY(widget);
    // Other findings may be listed too; it is enough that the rule about a birth after the
    // mother's death is among them.
    QVERIFY(std::any_of(widget->results().begin(), widget->results().end(), [](const PlausibilityResult &result) {
        return result.responsibleSubPlausibilityAnalyzerClassName == "ChildAfterMotherDeathPlausibilityAnalyzer";
    }));
    pane->openPlausibilityWidget(button);
    settle();
    QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(o.window.get()));
    // The person context and the timeline toggle the same way.
    for (auto open : {&BaseEditFunctionPaneController::openPersonContextWidget,
                      &BaseEditFunctionPaneController::openMiniTimelineWidget}) {
        // The button has to match the method, because it is passed as the sender that the widget
        // attaches to. The cast gives both branches a common type.
        QWidget *sender = open == &BaseEditFunctionPaneController::openPersonContextWidget
                              ? static_cast<QWidget *>(pane->showPersonContextWidgetButton())
                              : pane->showMiniTimelineWidgetButton();
        (pane->*open)(sender);
        settle();
        QVERIFY(BaseFloatingWidget::isAnyWidgetVisibleInWindow(o.window.get()));
        (pane->*open)(sender);
        settle();
        QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(o.window.get()));
        // Keeps the opening in the next round well apart from the closing just done.
        QTest::qWait(300);
    }
}

// The pane's own entries come first; a separator and the preferences entry close the menu in both
// panes.
void TestEditPanes::furtherActionsEndWithControllerPreferences()
{
    for (const char *function : {"EditPerson", "EditFamily"}) {
        OpenedPane o(OpenedPane::Small, QString::fromLatin1(function));
        BaseEditFunctionPaneController *pane = o.pane();
        std::unique_ptr<QMenu> menu(pane->menuForButtonBarPopUpButton(pane->furtherActionsButton()));
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        // At least one entry must stand before the separator and the preferences. The check also
        // keeps the index below in range: with three actions the separator is at 1 and the
        // preferences at 2.
        QVERIFY(actions.size() >= 3);
        QVERIFY(actions.at(actions.size() - 2)->isSeparator());
        QCOMPARE(actions.last()->text(), QStringLiteral("Edit-Controller Preferences…"));
        // Any other pop-up button gets no menu.
        QVERIFY(!pane->menuForButtonBarPopUpButton(nullptr));
    }
}

// Objects handed back by the timeline and the large list are routed by type: one that the pane can
// edit, or a person who leads to a family, is selected in the list, while others are pushed as a
// pane of their own.
void TestEditPanes::timelineClicksAndLargeListChoice()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditFamily"));
    BaseEditFunctionPaneController *pane = o.pane();
    // The child becomes the man of a second family, so that a click on the child can lead
    // somewhere other than the family on show.
    Family *other = o.context->createNewFamilyWithMan(o.child, nullptr);
    o.context->processPendingChanges();
    settle();
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.family));
    // A person clicked in a family pane selects the person's representative family.
    pane->miniTimelineViewDidClickOnObject(nullptr, o.child);
    settle();
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.child->representativeFamily()));
    // The child also belongs to the first family, as a child. This confirms that the
    // representative one is the family just created, so the selection really changed.
    QCOMPARE(o.child->representativeFamily(), other);
    // Any other object opens its own pane on top (here a family from the person pane).
    {
        OpenedPane persons(OpenedPane::Small, QStringLiteral("EditPerson"));
        // This is the path of stacked panes, not the history, so a pane opened on top adds one.
        const int depth = int(persons.path()->functionPaneDescriptions().size());
        persons.pane()->miniTimelineViewDidClickOnObject(nullptr, persons.family);
        settle(20);
        QCOMPARE(int(persons.path()->functionPaneDescriptions().size()), depth + 1);
        QVERIFY(qobject_cast<EditFamilyPane *>(persons.pane()));
        QCOMPARE(persons.shown(), static_cast<BaseObject *>(persons.family));
    }
    // The large list's choice is selected in the list column.
    pane = o.pane();
    // At this point the second family is on show, so choosing the first one is a real change. The
    // widget argument is null because the handler is called directly.
    pane->largeSectionedMultiColumnBaseListWidgetDidSelectObject(nullptr, o.family);
    settle();
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.family));
    QCOMPARE(pane->sectionedListSubViewController()->selectedObjects(), ObjectList{o.family});
}

void TestEditPanes::mapButtonShowsThePlacesAndOpensOne_data()
{
    QTest::addColumn<QString>("function");
    QTest::newRow("person") << "EditPerson";
    QTest::newRow("family") << "EditFamily";
}

// Follows the map from its button to the places it holds, then from one of those places to the
// pane that edits it.
void TestEditPanes::mapButtonShowsThePlacesAndOpensOne()
{
    QFETCH(QString, function);
    OpenedPane o(OpenedPane::Sample, function);
    BaseEditFunctionPaneController *pane = o.pane();
    QVERIFY(pane);
    BaseObject *object = pane->objectForMapWidget();
    QVERIFY(object);
    QCOMPARE(object, o.shown());
    ButtonBarButton *button = pane->showMapWidgetButton();
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    auto *widget = qobject_cast<MapKitWidget *>(BaseFloatingWidget::currentTopmostWidgetInWindow(o.window.get()));
    QVERIFY(widget);
    // The pane has to be the delegate, as it is the one told about a place chosen on the map. The
    // cast is needed to compare the pane with the interface pointer.
    QCOMPARE(widget->mapKitWidgetDelegate(), static_cast<MapKitWidgetDelegate *>(pane));
    // The map holds the places of the object's events.
    const QList<MapKitViewPointAnnotation> expected = MapKitView::annotationsForObjects({object});
    // Without this check two empty lists would compare equal and the test would pass without
    // showing a single place.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(widget->mapKitView()->annotations().size(), expected.size());
    // A second click closes it.
    pane->openMapWidget(button);
    settle();
    QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(o.window.get()));
    // Opening a place of the map pushes the place's pane and closes the map.
    QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
    // The wait before this outlasts VeryRecentlyMilliseconds by 50 ms, so the opening does not
    // fall into the short time after the closing above.
    pane->openMapWidget(button);
    settle();
    // Closing ended the first widget's use, so the pointer is fetched anew.
    widget = qobject_cast<MapKitWidget *>(BaseFloatingWidget::currentTopmostWidgetInWindow(o.window.get()));
    QVERIFY(widget);
    BaseObject *place = expected.front().place;
    QVERIFY(place);
    const int depth = int(o.path()->functionPaneDescriptions().size());
    // Sends the map's own signal in place of a click on a pin, so the test does not depend on
    // where the pins are drawn.
    emit widget->mapKitView()->placeOpened(place);
    settle(20);
    QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(o.window.get()));
    QCOMPARE(int(o.path()->functionPaneDescriptions().size()), depth + 1);
    // Compared by class name, so the test needs no header of the place pane.
    QCOMPARE(o.window->pathPaneContainerController()->currentPaneController()->className(),
             QStringLiteral("EditPlacePane"));
}

// The button depends on there being an object, not on that object having places. The father of the
// small tree has none.
void TestEditPanes::mapButtonNeedsAnObject()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    BaseEditFunctionPaneController *pane = o.pane();
    ButtonBarButton *button = pane->showMapWidgetButton();
    QVERIFY(button->isEnabled());
    // A person without places gets the empty map, which says so.
    pane->openMapWidget(button);
    settle();
    auto *widget = qobject_cast<MapKitWidget *>(BaseFloatingWidget::currentTopmostWidgetInWindow(o.window.get()));
    QVERIFY(widget);
    QVERIFY(widget->mapKitView()->annotations().isEmpty());
    // isVisibleTo() asks whether the label would show once the map view does, whatever the state
    // of the windows around it.
    QVERIFY(widget->mapKitView()->emptyHintLabel()->isVisibleTo(widget->mapKitView()));
    BaseFloatingWidget::closeCurrentWidgetsInWindow(o.window.get());
    settle();
    // No place, or a deleted one, handed back by a map opens nothing.
    const int depth = int(o.path()->functionPaneDescriptions().size());
    // Both arguments are null; the handler has to leave the path as it was.
    pane->mapKitWidgetDidSelectPlace(nullptr, nullptr);
    settle();
    QCOMPARE(int(o.path()->functionPaneDescriptions().size()), depth);
}

// Six popovers in two appearances give twelve rows. "bar" opens nothing and shows the bottom bar
// alone.
void TestEditPanes::bottomBarPopoverScreenshots_data()
{
    QTest::addColumn<QString>("popover");
    QTest::addColumn<bool>("dark");
    for (const char *popover : {"bar", "plausibility", "context", "map", "timeline", "largelist"})
        for (bool dark : {false, true})
            QTest::addRow("%s %s", popover, dark ? "dark" : "light") << QString::fromLatin1(popover) << dark;
}

void TestEditPanes::bottomBarPopoverScreenshots()
{
    QFETCH(QString, popover);
    QFETCH(bool, dark);
    TestSupport::setDarkAppearance(dark);
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    BaseEditFunctionPaneController *pane = o.pane();
    // Someone whose birth comes after the mother's death makes the plausibility button glow.
    Person *person = qobject_cast<EditPersonPane *>(pane)->selectedPerson();
    QVERIFY(person);
    // Every mother of the person gets a death in 1700, long before the birth. An existing death
    // event is changed instead of adding a second one, so there are no two dates to choose
    // between.
    for (BaseObject *family : person->familiesWithPersonAsChild())
        if (Person *mother = static_cast<Family *>(family)->woman()) {
            PersonEvent *death = mother->deathEvent();
            if (!death)
                death = mother->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"));
            death->setDate(QStringLiteral("1 JAN 1700"));
        }
    // Without a family in which the person is a child, there is no mother to contradict. One is
    // made here, with no father.
    if (person->familiesWithPersonAsChild().empty()) {
        Person *mother = o.context->createNewPerson();
        mother->setFirstName(QStringLiteral("Hedda"));
        mother->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))->setDate("1 JAN 1700");
        o.context->createNewFamilyWithMan(nullptr, mother)->addChildToFamily(person);
    }
    o.context->processPendingChanges();
    // The data changed but the selection did not, so the button states are refreshed by hand
    // before the glow is checked.
    pane->updateBottomBarButtonStates();
    settle();
    QVERIFY(pane->showPlausibilityWidgetButton()->glows());
    if (popover == QLatin1String("plausibility"))
        pane->openPlausibilityWidget(pane->showPlausibilityWidgetButton());
    else if (popover == QLatin1String("context"))
        pane->openPersonContextWidget(pane->showPersonContextWidgetButton());
    else if (popover == QLatin1String("map"))
        pane->openMapWidget(pane->showMapWidgetButton());
    else if (popover == QLatin1String("timeline"))
        pane->openMiniTimelineWidget(pane->showMiniTimelineWidgetButton());
    else if (popover == QLatin1String("largelist"))
        pane->openLargeListWidgetAttachedToView(pane->showLargeListWidgetButton());
    settle(20);
    // The "bar" row is left out because no widget was opened for it.
    if (popover != QLatin1String("bar"))
        QVERIFY(BaseFloatingWidget::isAnyWidgetVisibleInWindow(o.window.get()));
    QImage image = o.window->grab().toImage();
    if (BaseFloatingWidget *widget = BaseFloatingWidget::currentTopmostWidgetInWindow(o.window.get())) {
        // Offscreen, popovers are windows of their own: paint them where they stand.
        QPainter painter(&image);
        // Both origins are turned into global positions, and their difference is the popover's
        // place in the picture: a popover at 500,300 over a window at 100,50 is painted at
        // 400,250.
        const QPoint at = widget->popover()->mapToGlobal(QPoint()) - o.window->mapToGlobal(QPoint());
        painter.drawPixmap(at, widget->popover()->grab());
    }
    const QString path = TestSupport::outputDirectory() + QStringLiteral("/editpane-bottombar-%1-%2.png")
                                                              .arg(popover, dark ? "dark" : "light");
    QVERIFY(image.save(path));
    // The popover is closed while its window still exists; the window itself goes at the end of
    // the function.
    BaseFloatingWidget::closeCurrentWidgetsInWindow(o.window.get());
    settle();
    TestSupport::setDarkAppearance(false);
}

ALR_TEST_MAIN(TestEditPanes)
#include "tst_editpanes.moc"
