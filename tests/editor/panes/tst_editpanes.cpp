// The person and family edit panes in a main window: reached from the sidebar over the sample
// tree and a large tree, the list column deciding what is edited with its history steps, the
// edit requests of the editor, editing mode, the splitters' ranges, the hidden list, the
// person-context column, the further-actions menus; and pictures of the panes.

#include "app/MainWindow.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "controls/ButtonBarButton.h"
#include "core/edit/BaseEditController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneClass.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "corewidgets/InteractiveTreeView.h"
#include "editor/panes/EditFamilyPane.h"
#include "editor/panes/EditPersonPane.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "core/edit/EditPersonController.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/UserDefaults.h"
#include "EditPaneTestSupport.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QMenu>

class TestEditPanes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
    void personPickerCommitsOnlyAChoice();
    void screenshots_data();
    void screenshots();
};

void TestEditPanes::opensFromTheSidebar_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<QString>("function");
    QTest::newRow("persons, sample tree") << int(OpenedPane::Sample) << "EditPerson";
    QTest::newRow("families, sample tree") << int(OpenedPane::Sample) << "EditFamily";
    QTest::newRow("persons, 10 000 persons") << int(OpenedPane::Large) << "EditPerson";
    QTest::newRow("families, 10 000 persons") << int(OpenedPane::Large) << "EditFamily";
}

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
    BaseObject *expected = function == QLatin1String("EditPerson") ? static_cast<BaseObject *>(start)
                                                                    : start->representativeFamily();
    QVERIFY(expected);
    QCOMPARE(o.shown(), expected);
    QCOMPARE(pane->sectionedListSubViewController()->selectedObjects(), ObjectList{expected});
    QCOMPARE(pane->functionPaneDescription()->attribute(QStringLiteral("rootObject")).value<BaseObject *>(), expected);
    QVERIFY(pane->editControllerView()->currentContentProviderView());
    if (function == QLatin1String("EditPerson"))
        QVERIFY(o.title().contains(start->fullName()));
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("editpane-%1-%2")
                                                        .arg(function, tree == OpenedPane::Large ? "10000" : "sample"))
                 .isEmpty());
}

void TestEditPanes::listSelectionEditsAndTakesHistorySteps()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    BaseEditFunctionPaneController *pane = o.pane();
    QVERIFY(pane);
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.father));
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
    QVERIFY(o.title().contains(QStringLiteral("Ida")));
    QCOMPARE(int(o.path()->functionPaneDescriptionsHistory().size()), historyBefore + 1);
    // Back shows the previous person again.
    o.path()->goBackInHistory();
    settle(20);
    QVERIFY(o.pane());
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.father));
    // An empty selection keeps a valid root.
    o.pane()->segmentedInspectorViewDidSelectObjects(nullptr, {});
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.father));
}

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
    Person *stranger = other.createNewPerson();
    QVERIFY(!o.pane()->editControllerRequestsEditForObject(o.pane()->editController(), stranger, false, {}, {}));
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.child));
}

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
    QVERIFY(!o.pane()->functionPaneDescription()->attributes().contains(QStringLiteral("forceEnterEditingMode")));
}

void TestEditPanes::editDoneButtonAndReadOnly()
{
    {
        OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
        BaseEditFunctionPaneController *pane = o.pane();
        QVERIFY(pane);
        ButtonBarButton *button = pane->editButtonBarButton();
        QVERIFY(button->isVisible());
        QCOMPARE(button->label(), QStringLiteral("Edit"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(pane->editController()->isInEditingMode());
        QCOMPARE(button->label(), QStringLiteral("Done"));
        pane->toggleEditMode();
        QVERIFY(!pane->editController()->isInEditingMode());
        QCOMPARE(button->label(), QStringLiteral("Edit"));
    }
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"), true);
    BaseEditFunctionPaneController *pane = o.pane();
    QVERIFY(pane);
    QVERIFY(!pane->additionalViewsForNavigationButtonBarRightToStandardButtons().contains(
        pane->editButtonBarButton()));
    pane->toggleEditMode();
    QVERIFY(!pane->editController()->isInEditingMode());
}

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
        pane->splitterHasBeenDraggedByDelta(splitter, delta, view->rect());
        view->layoutSubViewControllersAndAnimate(false);
        settle();
        QCOMPARE(pane->sectionedListSubViewController()->view()->width(), listWidth);
    }
    // Remembered across a restart.
    OpenedPane again(OpenedPane::Small, QStringLiteral("EditPerson"));
    QCOMPARE(again.pane()->sectionedListSubViewController()->view()->width(), listWidth);
}

void TestEditPanes::hiddenListGivesTheEditorTheWidth()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    BaseEditFunctionPaneController *pane = o.pane();
    FunctionPaneContainerView *view = pane->functionPaneContainerView();
    const QString list = pane->sectionedListSubViewControllerNameForSide();
    view->hideSubViewControllerWithName(list);
    settle(30);
    QVERIFY(!view->splitterForIdentifier(QStringLiteral("sectionedListSplitter")));
    QCOMPARE(pane->editFunctionPaneControllerEditControllerView()->view()->geometry(), view->rect());
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("editpane-person-list-hidden")).isEmpty());
    view->showSubViewControllerWithName(list);
    settle(30);
    QVERIFY(view->splitterForIdentifier(QStringLiteral("sectionedListSplitter")));
}

void TestEditPanes::deletedRootIsRecovered()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    FunctionPaneDescription description(QStringLiteral("EditPersonPane"), o.context.get());
    description.setAttribute(QStringLiteral("rootObject"), QVariant::fromValue(static_cast<BaseObject *>(o.child)));
    QVERIFY(EditPersonPane::isPaneValidForFunctionPaneDescription(description));
    o.context->deleteObject(o.child);
    o.context->processPendingChanges();
    settle();
    QVERIFY(!EditPersonPane::isPaneValidForFunctionPaneDescription(description));
    QVERIFY(EditPersonPane::recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(&description));
    QVERIFY(!description.attributes().contains(QStringLiteral("rootObject")));
    // The pane keeps showing its valid person.
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.father));
}

void TestEditPanes::personContextColumn()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    QVERIFY(!qobject_cast<EditPersonPane *>(o.pane())->sharedSubView_PersonContext());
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
    pane->splitterHasBeenDraggedByDelta(splitter, -1000, view->rect());
    view->layoutSubViewControllersAndAnimate(false);
    settle();
    QCOMPARE(context->view()->height(), 400);
    // A click on someone in the context tree selects them in the list.
    Person *other = nullptr;
    for (BaseObject *object : o.context->allObjectsOfEntity(QStringLiteral("Person")))
        if (object != o.shown())
            other = static_cast<Person *>(object);
    pane->sharedSubViewPersonContextViewDidSelectPerson(other);
    settle();
    QCOMPARE(o.shown(), static_cast<BaseObject *>(other));
    QCOMPARE(pane->sectionedListSubViewController()->selectedObjects(), ObjectList{other});
    QCOMPARE(static_cast<BaseObject *>(context->person()), static_cast<BaseObject *>(other));
    for (bool dark : {false, true}) {
        TestSupport::setDarkAppearance(dark);
        settle();
        QVERIFY(!TestSupport::grabToPng(o.window.get(),
                                        QStringLiteral("editpane-person-context-%1").arg(dark ? "dark" : "light"))
                     .isEmpty());
    }
    TestSupport::setDarkAppearance(false);
}

void TestEditPanes::furtherActionsMenus()
{
    {
        OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
        auto *pane = qobject_cast<EditPersonPane *>(o.pane());
        std::unique_ptr<QMenu> menu(pane->menuForFurtherActionsBottomBarButton());
        // The start person is shown: selecting it is disabled.
        QCOMPARE(menuItems(menu.get()),
                 QStringList({"+Add New Person", "+Delete Person…", "-Select Start Person",
                              "-Import Persons from Address Book…", "-Search for Duplicate Persons…"}));
        pane->sectionedListSubViewController()->setSelectedObjects({o.child});
        settle();
        menu.reset(pane->menuForFurtherActionsBottomBarButton());
        QVERIFY(menuItems(menu.get()).contains(QStringLiteral("+Select Start Person")));
        menu->actions().at(3)->trigger();
        settle();
        QCOMPARE(o.shown(), static_cast<BaseObject *>(o.father));
        const int persons = o.context->personCountInContext();
        menu.reset(pane->menuForFurtherActionsBottomBarButton());
        menu->actions().at(0)->trigger();
        settle();
        QCOMPARE(o.context->personCountInContext(), persons + 1);
    }
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditFamily"), true);
    auto *pane = qobject_cast<EditFamilyPane *>(o.pane());
    QVERIFY(pane);
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.family));
    std::unique_ptr<QMenu> menu(pane->menuForFurtherActionsBottomBarButton());
    QCOMPARE(menuItems(menu.get()),
             QStringList({"-Add New Family", "-Delete Family…", "-Find Duplicate Families…"}));
}

void TestEditPanes::personPickerCommitsOnlyAChoice()
{
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"));
    Person *mother = o.context->createNewPerson();
    mother->setFirstName(QStringLiteral("Hedda"));
    mother->setGender(Person::Female);
    o.context->processPendingChanges();
    o.pane()->sectionedListSubViewController()->setSelectedObjects({o.child});
    settle();
    auto *controller = qobject_cast<EditPersonController *>(o.pane()->editController());
    QVERIFY(controller);
    EditControllerView *view = o.pane()->editControllerView();
    // Closed without a choice: nothing changes.
    controller->selectExistingMother(view);
    settle();
    auto *picker = qobject_cast<PersonSelectionWidget *>(view->currentPicker());
    QVERIFY(picker);
    QCOMPARE(picker->filteredPersons(), ObjectList{o.child});
    picker->cancel();
    settle();
    QVERIFY(!o.family->woman());
    // A committed choice becomes the mother.
    controller->selectExistingMother(view);
    settle();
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
    picker->setSelectedObjects({mother});
    picker->commit();
    settle();
    QCOMPARE(o.family->woman(), mother);
}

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
    TestSupport::setDarkAppearance(dark);
    OpenedPane o(OpenedPane::Sample, function);
    QVERIFY(o.pane());
    if (editing)
        o.pane()->toggleEditMode();
    settle(20);
    QCOMPARE(o.pane()->editController()->isInEditingMode(), editing);
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("editpane-%1-%2-%3")
                                                        .arg(function, editing ? "editing" : "view",
                                                             dark ? "dark" : "light"))
                 .isEmpty());
    TestSupport::setDarkAppearance(false);
}

ALR_TEST_MAIN(TestEditPanes)
#include "tst_editpanes.moc"
