// The interactive tree pane in a main window: opening over the sample tree and a large tree,
// the root change with its history steps and description, the splitter's range, the hidden
// list, the inline edit page's choice of editor, printing; and pictures of the pane.

#include "app/MainWindow.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "core/edit/BaseEditController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescription.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/trees/InteractiveTreeViewBaseBuilder.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeView3DViewer.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/PathPaneContainerController.h"
#include "treeviews/InteractiveTreePane.h"
#include "treeviews/InteractiveTreePanePrintView.h"
#include "treeviews/InteractiveTreePane_InteractiveTreeView.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView_EditControllerContentView.h"
#include "welcome/PreferencePaneGeneral.h"
#include "core/edit/EditControllerContentProvider.h"

#include "configuration/ConfigurationView.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "controls/ButtonBarButton.h"
#include "controls/PlaceholderView.h"
#include "editor/renderer/EditControllerView.h"
#include "controls/ControlsMenuPresenter.h"
#include "controls/ButtonBarImage.h"
#include "controls/NSBeginEndSlider.h"
#include "corewidgets/InteractiveTreeViewBaseViewer.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {
using FunctionRow = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;
using EditPage = InteractiveTreePane_SectionedPersonListView_EditControllerContentView;

// Waits at least 15 ms a round, so about 90 ms by default and 300 ms for 20 rounds. Used where
// deferred work has no single condition to wait for.
void settle(int rounds = 6)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(15);
    }
}

// A shown main window over a tree, with the interactive tree pane opened in it.
struct OpenedPane
{
    // Sample reads the program's sample file, Large generates 10 000 persons, Small is a father
    // and his daughter, and Empty leaves the context without persons.
    enum Tree { Sample, Large, Small, Empty };
    // A failed QVERIFY in here leaves the constructor alone, not the test that made the object.
    // The pane then stays null, which is why the tests begin by checking it.
    explicit OpenedPane(Tree tree)
    {
        context = std::make_unique<ManagedObjectContext>();
        if (tree == Sample) {
            // The result is not looked at here, so tests over the sample tree check for themselves
            // that cards are there.
            SampleTreeFixture::importSampleTree(context.get());
        } else if (tree == Large) {
            // Building 10 000 persons need not be undoable. Registration is switched on again
            // afterwards, so the pane meets a context in its normal state.
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context.get(), options);
            context->setUndoRegistrationEnabled(true);
        } else if (tree == Small) {
            // The father is created first, and the tests count on him being the start person the
            // tree opens on.
            father = context->createNewPerson();
            father->setFirstName(QStringLiteral("Conrad"));
            father->setGender(Person::Male);
            child = context->createNewPerson();
            child->setFirstName(QStringLiteral("Ida"));
            child->setGender(Person::Female);
            context->createNewFamilyWithMan(father, nullptr)->addChildToFamily(child);
        }
        // The window is built over a context whose changes have already been processed.
        context->processPendingChanges();
        window = std::make_unique<MainWindow>(context.get(), nullptr, QStringLiteral("Tree"));
        window->resize(1400, 860);
        window->initializeContent();
        window->show();
        // The sidebar row gets a real mouse click further down, which needs a window that is on
        // show.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The user's way in: the "Interactive Tree" row of the Edit category in the sidebar.
        auto *sidebar = window->categoryAndFunctionSelectionView();
        FunctionRow *row = nullptr;
        for (FunctionRow *candidate : sidebar->functionsContainerView()->currentCategoryView()->functionViews())
            if (candidate->paneCategoryBaseFunction()->functionIdentifier() == QLatin1String("InteractiveTree"))
                row = candidate;
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        settle(20);
        // Stays null when the click brought up some other pane.
        pane = qobject_cast<InteractiveTreePane *>(window->pathPaneContainerController()->currentPaneController());
    }
    // The window goes before the context because it was given a plain pointer to it. Teardown runs
    // while both still exist.
    ~OpenedPane()
    {
        if (window)
            window->teardown();
        window.reset();
        context.reset();
    }
    // Null together with the pane, so a test can check one and then the other.
    InteractiveTreeView *tree() const { return pane ? pane->interactiveTreeView() : nullptr; }
    // Holds the history of opened panes. The tests go back and forward through it and count its
    // steps.
    FunctionPaneDescriptionsContainer *path() const
    {
        return window->pathPaneContainerController()->functionPaneDescriptionContainer().get();
    }

    // Declared ahead of the window, so it would also be destroyed after it without the explicit
    // resets.
    std::unique_ptr<ManagedObjectContext> context;
    std::unique_ptr<MainWindow> window;
    // The pane found at opening. It is not updated when the window moves on to another pane; the
    // window() function below asks for the current one.
    InteractiveTreePane *pane = nullptr;
    // Father and child are set for the Small tree and null for the others.
    Person *father = nullptr;
    Person *child = nullptr;
};
// Reads the window's current pane anew at each call and gives null when that is no tree pane. A
// comparison with a remembered pointer tells whether the pane was kept or replaced.
InteractiveTreePane *window(const OpenedPane &o)
{
    return qobject_cast<InteractiveTreePane *>(o.window->pathPaneContainerController()->currentPaneController());
}
} // namespace

// Qt Test runs the slots in the order declared here, with a "_data" slot supplying the rows for
// the one of the same name. Each test opens its own window and tree, but the user defaults, the
// appearance and the static hooks belong to the whole process, so tests that change these put back
// what later ones rely on.
class TestInteractiveTreePane : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Turns the delete question off for the run. The tests about that question set the preference
    // to false themselves and to true again when done.
    void initTestCase() { UserDefaults::standardUserDefaults().setBool(QStringLiteral("SuppressDeletePersonAlert"), true); }
    void opensOnTheStartPerson();
    void rootChangeRecordsOneHistoryStep();
    void listSelectionReRootsTheTree();
    void comingBackRestoresTheTree();
    void emptyDatabaseOffersTheFirstPerson();
    void builderNamesOutsideTheTableOpenTheFamilyTree();
    void splitterStaysWithinItsRange_data();
    void splitterStaysWithinItsRange();
    void hiddenListLeavesTheTreeThePane();
    void editPageChoosesTheEditor_data();
    void editPageChoosesTheEditor();
    void editPageFollowsTheSizePreferenceAndItsRequests();
    void familySearchRootIsNeverTheFirstListSelection();
    void cameraAndZoomAreRemembered();
    void zoomIconsStepTheZoomOnAClick();
    void printingMakesOnePicture();
    void paneScreenshots_data();
    void paneScreenshots();
    void largeTreeScreenshot();
    void emptySpaceDoubleClickTogglesTheZoom_data();
    void emptySpaceDoubleClickTogglesTheZoom();
    void threeDViewerTogglesAndRemembersItsCamera_data();
    void threeDViewerTogglesAndRemembersItsCamera();
    void infoActionsBecomeMenus();
    void pickerOpensAtTheCardAndToggles();
    void pickerWithoutCardPointOpensBesideTheTree();
    void deleteQuestionStoresDoNotAskOnlyWithDelete_data();
    void deleteQuestionStoresDoNotAskOnlyWithDelete();
    void resetAllWarningsBringsTheDeleteQuestionBack();
    void questionAlertAnswersTheIndex();
    void bottomBarFollowsTheViewerAndSelection();
    void widgetPopoversOpenForTheSelectedPersonAndToggle();
    void viewerChooserAndOptionsPopovers();
    void furtherActionsMenuEnablesItsItems();
    void returnButtonLeadsBackFromTheAssociates();
    void barScreenshots_data();
    void barScreenshots();
};

void TestInteractiveTreePane::opensOnTheStartPerson()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    QVERIFY(o.tree());
    // The tree deals in selection values, which may hold a local object or the ID string of an
    // online person. This helper unwraps the object for the comparison.
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.father);
    // A card for the child shows that the builder followed the family and did not stop at the
    // root.
    QVERIFY(o.tree()->infoContainer()->infoForObject(o.child));
    QCOMPARE(InteractiveTreePane::displayNameWithDescription(*o.pane->functionPaneDescription()),
             QStringLiteral("Interactive Tree Conrad"));
    InteractiveTreePane_SectionedPersonListView *list = o.pane->sectionedPersonListView();
    QVERIFY(list && list->segmentedInspectorView());
    QCOMPARE(list->segmentedInspectorView()->segmentedInspectorContentViews().size(), 3);
    // The cast gives both sides the same pointer type, which QCOMPARE needs. The edit page has to
    // come first, as the screenshot test picks pages by index.
    QCOMPARE(list->segmentedInspectorView()->segmentedInspectorContentViews().first(),
             static_cast<SegmentedInspectorContentView *>(list->editContentView()));
    QVERIFY(list->editContentView()->editController());
    QCOMPARE(list->editContentView()->editController()->className(),
             QStringLiteral("InteractiveTreeEditPersonController"));
}

void TestInteractiveTreePane::rootChangeRecordsOneHistoryStep()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    // Steps are counted relative to this number, since opening the pane has already filled the
    // history.
    const int steps = o.path()->functionPaneDescriptionsHistory().size();
    const QVariant child = interactiveTreeSelectionValue(o.child);
    // An empty builder name leaves the family tree in place, as the call further down with the
    // family tree's own name shows: it counts as no change.
    o.pane->updateForChangedRootObjectOfInteractiveTree(child, {});
    QCOMPARE(o.path()->functionPaneDescriptionsHistory().size(), steps + 1);
    // The root is checked in the pane's description as well, because the history works with
    // descriptions and could not restore a root kept in the view alone.
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.pane->descriptionAttribute("rootObject")), o.child);
    QCOMPARE(o.tree()->selectedObjects(), QVariantList{child});
    // The same root and builder again change nothing and record nothing.
    o.pane->updateForChangedRootObjectOfInteractiveTree(child, InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
    QCOMPARE(o.path()->functionPaneDescriptionsHistory().size(), steps + 1);
    // Back shows the previous root in the same pane; Forward the new one again.
    InteractiveTreePane *pane = o.pane;
    o.path()->goBackInHistory();
    settle();
    // The same pointer as before means that the step was applied to the open pane and no second
    // one was created.
    QCOMPARE(window(o), pane);
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.father);
    o.path()->goForwardInHistory();
    settle();
    QCOMPARE(window(o), pane);
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.child);
    // The associates view names itself in the title.
    o.pane->updateForChangedRootObjectOfInteractiveTree(child, InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
    // The title names the view through its ending, so the check does not depend on the person's
    // name in front of it.
    QVERIFY(InteractiveTreePane::displayNameWithDescription(*o.pane->functionPaneDescription())
                .endsWith(QStringLiteral(" – associated persons")));
    QCOMPARE(o.tree()->builderClassName(), InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
}

void TestInteractiveTreePane::listSelectionReRootsTheTree()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    SegmentedInspectorView *inspector = o.pane->sectionedPersonListView()->segmentedInspectorView();
    // Calls the delegate method directly, as the list does when a row is chosen, so no row has to
    // be found and clicked.
    o.pane->segmentedInspectorViewDidSelectObjects(inspector, {o.child});
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.child);
    QCOMPARE(o.tree()->rootObjectInfo()->object(), o.child);
    // The list is told to select the same person again when it next asks, which keeps list and
    // tree in step.
    QVERIFY(o.pane->initialObjectsToSelect() == ObjectList{o.child});
    // A double click on a card re-roots too; a single one only selects.
    InteractiveTreeViewBaseInfo *fatherCard = o.tree()->infoContainer()->infoForObject(o.father);
    // The third argument is the number of clicks. With 1 the card becomes selected while the root
    // stays on the child; with 2 its person becomes the root.
    o.pane->interactiveTreeViewDidClickOnInfo(o.tree(), fatherCard, 1, {});
    QCOMPARE(o.tree()->selectedInfos(), QList<InteractiveTreeViewBaseInfo *>{fatherCard});
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.child);
    o.pane->interactiveTreeViewDidClickOnInfo(o.tree(), fatherCard, 2, {});
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.father);
}

void TestInteractiveTreePane::comingBackRestoresTheTree()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    // Root, selection, zoom and camera are all set to something other than their opening state, so
    // a pane that merely started afresh would fail the comparisons below.
    o.pane->updateForChangedRootObjectOfInteractiveTree(interactiveTreeSelectionValue(o.child), {});
    o.tree()->setSelectedObjects({interactiveTreeSelectionValue(o.father)});
    auto *flat = qobject_cast<InteractiveTreeViewFlatViewer *>(o.tree()->viewer());
    flat->setZoom(0.8f);
    flat->setCameraFocusPosition(QPointF(-60, 25));
    InteractiveTreePane *first = o.pane;
    // Another pane of the Edit category, then back to the tree.
    o.window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
        FunctionPaneDescription::create(QStringLiteral("EditPersonPane"), o.context.get()));
    settle(20);
    // The current pane is no tree pane now, so the call gives null. The old pointer serves for
    // this comparison and is not followed, since its pane may be gone.
    QVERIFY(window(o) != first);
    o.path()->goBackInHistory();
    settle(20);
    // Pane, tree and viewer are all fetched anew after the way back, as the earlier ones may have
    // been replaced.
    InteractiveTreePane *again = window(o);
    QVERIFY(again);
    InteractiveTreeView *tree = again->interactiveTreeView();
    QCOMPARE(interactiveTreeObjectFromSelectionValue(tree->rootObject()), o.child);
    // The father is selected while the child is root, which shows that the selection is restored
    // in its own right and not derived from the root.
    QCOMPARE(tree->selectedObjects(), QVariantList{interactiveTreeSelectionValue(o.father)});
    auto *restored = qobject_cast<InteractiveTreeViewFlatViewer *>(tree->viewer());
    QCOMPARE(restored->zoom(), 0.8f);
    QCOMPARE(restored->cameraFocusPosition(), QPointF(-60, 25));
}

void TestInteractiveTreePane::emptyDatabaseOffersTheFirstPerson()
{
    OpenedPane o(OpenedPane::Empty);
    QVERIFY(o.pane);
    InteractiveTreePane_InteractiveTreeView *column = o.pane->interactiveTreeViewSubViewController();
    // The placeholder may appear a little after the pane, so the check is repeated until it holds
    // or times out.
    QTRY_VERIFY(column->placeholderView());
    QVERIFY(column->placeholderView()->hasButtonAction());
    QTest::qWait(1500); // the panel fades in part by part
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("interactivetreepane-empty")).isEmpty());
    // Stands for the click on the panel's button, which is to create one person and root the tree
    // at them.
    column->placeholderView()->buttonClicked();
    settle();
    QCOMPARE(o.context->personCountInContext(), 1);
    // The new person has to become the start person too, being the first in the database.
    Person *first = o.context->startPerson();
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), first);
    QTRY_VERIFY(!column->placeholderView());
    // The edit page has to follow as well: with a root present it offers the person editor at
    // once.
    EditPage *page = o.pane->sectionedPersonListView()->editContentView();
    QVERIFY(page->editController());
    QCOMPARE(page->editController()->className(), QStringLiteral("InteractiveTreeEditPersonController"));
}

void TestInteractiveTreePane::builderNamesOutsideTheTableOpenTheFamilyTree()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    o.pane->updateForChangedRootObjectOfInteractiveTree(interactiveTreeSelectionValue(o.child),
                                                        QStringLiteral("SomethingElse"));
    // Both the tree and the stored description have to carry the name that was really used.
    // Otherwise going back in the history would bring up the unknown name again.
    QCOMPARE(o.tree()->builderClassName(), InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
    QCOMPARE(o.pane->descriptionAttribute("builderClassName").toString(),
             InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
    // A description whose root was deleted is not applied in place.
    auto description = FunctionPaneDescription::create(InteractiveTreePane::ClassName, o.context.get());
    Person *gone = o.context->createNewPerson();
    description->setAttribute("rootObject", interactiveTreeSelectionValue(gone));
    // The description still refers to the person after the removal, which is the state an old
    // history step can be in.
    o.context->removePerson(gone, true);
    QVERIFY(!o.pane->canUpdateWithFunctionPaneDescription(description));
    // An ID string names no object of this database, so there is nothing that could have been
    // deleted, and the description may be applied.
    description->setAttribute("rootObject", QStringLiteral("KWCJ-4XD"));
    QVERIFY(o.pane->canUpdateWithFunctionPaneDescription(description));
}

void TestInteractiveTreePane::splitterStaysWithinItsRange_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");
    // Offsets run from -220 to 40. The first two rows ask for more on either side and have to end
    // at the limit, while the third is taken as it is.
    QTest::newRow("far left") << -900 << -220;
    QTest::newRow("far right") << 400 << 40;
    QTest::newRow("inside") << -100 << -100;
}

void TestInteractiveTreePane::splitterStaysWithinItsRange()
{
    QFETCH(int, offset);
    QFETCH(int, expected);
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    FunctionPaneContainerView *view = o.pane->functionPaneContainerView();
    FunctionPaneContainerViewSplitterView *splitter =
        view->splitterForIdentifier(InteractiveTreePane::PersonListSplitterIdentifier);
    QVERIFY(splitter);
    // The method takes a movement, so the current offset is subtracted. The outcome then depends
    // on the wanted offset and not on where the splitter started.
    o.pane->splitterHasBeenDraggedByDelta(splitter, offset - splitter->offset(), view->rect());
    QCOMPARE(splitter->offset(), expected);
    const QRect bounds(0, 0, 1200, 800);
    int minimum = 0, maximum = 0;
    // The position is worked out for bounds chosen here, not for the real window. An offset of
    // -100 puts the splitter at x = 750 of 1200, which leaves 450 to its right.
    const int position = o.pane->positionOfSplitter(splitter, minimum, maximum, bounds, view);
    QCOMPARE(bounds.width() - position, 350 - expected); // the list is 309 to 569 points wide
    splitter->setOffset(0);
}

void TestInteractiveTreePane::hiddenListLeavesTheTreeThePane()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    FunctionPaneContainerView *view = o.pane->functionPaneContainerView();
    const QString list = QStringLiteral("InteractiveTreePane_SectionedPersonListView");
    view->hideSubViewControllerWithName(list);
    settle();
    // With one column left there is nothing to divide, so no splitter may be offered for dragging.
    QVERIFY(o.pane->subViewControllerSplittersForBounds(view->rect()).isEmpty());
    const QRect treeRect = o.pane->rectOfSubViewController(o.pane->interactiveTreeViewSubViewController(),
                                                           view->rect(), view);
    // The tree has to take the full area, including the strip the splitter used to occupy.
    QCOMPARE(treeRect, view->rect());
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("interactivetreepane-list-hidden")).isEmpty());
    view->showSubViewControllerWithName(list);
    settle();
}

void TestInteractiveTreePane::editPageChoosesTheEditor_data()
{
    QTest::addColumn<QString>("selection");
    // An empty name means that the page shows no editor at all.
    QTest::addColumn<QString>("expected");
    QTest::newRow("person") << "person" << "InteractiveTreeEditPersonController";
    QTest::newRow("family") << "family" << "InteractiveTreeEditFamilyController";
    QTest::newRow("FamilySearch person") << "string" << "InteractiveTreeEditFamilySearchPersonController";
    // With nothing selected the page falls back to a person editor instead of going blank.
    QTest::newRow("nothing") << "nothing" << "InteractiveTreeEditPersonController";
    QTest::newRow("family connection alone") << "connection" << "";
    QTest::newRow("a place") << "place" << "";
}

void TestInteractiveTreePane::editPageChoosesTheEditor()
{
    QFETCH(QString, selection);
    QFETCH(QString, expected);
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    InteractiveTreeView *tree = o.tree();
    EditPage *page = o.pane->sectionedPersonListView()->editContentView();
    // The Small tree gives the father exactly one family, so the first is the one that joins him
    // to the child.
    Family *family = static_cast<Family *>(o.father->familiesWithPersonAsParent().front());
    // The last branch takes "connection". A connecting line is reached through its card
    // information and not through a selection value, so it looks for one of that kind in the
    // container.
    if (selection == "person")
        tree->setSelectedObjects({interactiveTreeSelectionValue(o.child)});
    else if (selection == "family")
        tree->setSelectedObjects({interactiveTreeSelectionValue(family)});
    else if (selection == "string")
        tree->setSelectedObjects({QStringLiteral("KWCJ-4XD")});
    else if (selection == "nothing")
        tree->setSelectedObjects({});
    else if (selection == "place")
        tree->setSelectedObjects({interactiveTreeSelectionValue(o.context->createNewPlace())});
    else
        for (const auto &info : tree->infoContainer()->infos())
            if (info->kind() == InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind)
                tree->setSelectedInfos({info.get()});
    // Called directly, so the check does not hang on when the page would next update by itself.
    page->updateRootObjectInEditController();
    QCOMPARE(page->editController() ? page->editController()->className() : QString(), expected);
    // Every editor shows in the editor view; without a FamilySearch sign-in the online tree's
    // persons get its placeholder saying that FamilySearch is not available.
    QCOMPARE(page->editControllerView() != nullptr, !expected.isEmpty());
    QVERIFY(!page->notAvailableView() || !page->notAvailableView()->isVisibleTo(page));
    // The online person gets an editor object too, but what it displays is a placeholder. It
    // carries no button because there is nothing the user could do about it here.
    if (selection == "string") {
        PlaceholderView *placeholder = page->editControllerView()->currentPlaceholderView();
        QVERIFY(placeholder && placeholder->isVisibleTo(page));
        QCOMPARE(placeholder->title(), QStringLiteral("FamilySearch is not available"));
        QVERIFY(placeholder->buttonTitle().isEmpty());
    }
    // The tree's person and family editors lay out as the editors they derive from.
    if (selection == "person" || selection == "family" || selection == "nothing")
        QVERIFY(!page->editController()->currentContentProvider()->contentControllers().empty());
}

void TestInteractiveTreePane::editPageFollowsTheSizePreferenceAndItsRequests()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    EditPage *page = o.pane->sectionedPersonListView()->editContentView();
    QVERIFY(page->editController());
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The mode is compared straight after the preference is written, with no events processed
    // between, so the open editor has to follow the change at once.
    defaults.setInteger(EditPage::SizeModeDefaultsKey, 0);
    QCOMPARE(page->editController()->controlSizeMode(), 0);
    defaults.setInteger(EditPage::SizeModeDefaultsKey, 1);
    QCOMPARE(page->editController()->controlSizeMode(), 1);
    defaults.setInteger(EditPage::SizeModeDefaultsKey, 2);

    // An associate added in the editor: the associates view of its container, with them selected.
    const QVariantMap usage{{"associateContainer", interactiveTreeSelectionValue(o.father)},
                            {"addedAssociatePerson", interactiveTreeSelectionValue(o.child)}};
    // The two entries of the usage map decide what happens: the container becomes root of the
    // associates view, and the added person becomes the selection. The object passed as second
    // argument is not made the root here.
    QVERIFY(page->editControllerRequestsEditForObject(page->editController(), o.child, false, {}, usage));
    QCOMPARE(o.tree()->builderClassName(), InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.father);
    QCOMPARE(o.tree()->selectedObjects(), QVariantList{interactiveTreeSelectionValue(o.child)});
    // Another person chosen in the editor becomes the root without a history step.
    const int steps = o.path()->functionPaneDescriptionsHistory().size();
    // Without usage entries the request means the person itself. The history must not grow, as
    // this is a change made from within the editor.
    QVERIFY(page->editControllerRequestsEditForObject(page->editController(), o.child, false, {}, {}));
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.child);
    QCOMPARE(o.path()->functionPaneDescriptionsHistory().size(), steps);
}

void TestInteractiveTreePane::familySearchRootIsNeverTheFirstListSelection()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    // The root is written into the description alone, and the tree is not rebuilt. The list's
    // first selection is therefore shown to come from the description.
    o.pane->setDescriptionAttribute("rootObject", QStringLiteral("KWCJ-4XD"));
    QVERIFY(o.pane->initialObjectsToSelect() == ObjectList{o.father}); // the start person
    o.pane->setDescriptionAttribute("rootObject", interactiveTreeSelectionValue(o.child));
    QVERIFY(o.pane->initialObjectsToSelect() == ObjectList{o.child});
}

void TestInteractiveTreePane::cameraAndZoomAreRemembered()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    auto *flat = qobject_cast<InteractiveTreeViewFlatViewer *>(o.tree()->viewer());
    QVERIFY(flat);
    flat->setZoom(0.7f);
    flat->setCameraFocusPosition(QPointF(30, 20));
    // Zoom and camera are kept in different places: the camera in the description of this pane,
    // the zoom in the user defaults, where other panes find it too.
    QCOMPARE(o.pane->descriptionAttribute("lastUsedCameraFlatViewer").toPointF(), QPointF(30, 20));
    // The expected value is the float widened to double. It differs from 0.7 by more than QCOMPARE
    // tolerates, so a literal 0.7 would not match.
    QCOMPARE(UserDefaults::standardUserDefaults()
                 .objectForKey(QStringLiteral("InteractiveTreePane_zoomForFlatViewer"))
                 .toDouble(),
             double(0.7f));
}

// The small and large zoom icons at the slider's ends zoom out and in on a single click.
void TestInteractiveTreePane::zoomIconsStepTheZoomOnAClick()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    NSBeginEndSlider *slider = o.pane->zoomSlider();
    QVERIFY(slider && slider->isVisible());
    // All positions are compared in window coordinates, because the slider and the icons have
    // different parents.
    const int sliderX = slider->mapTo(slider->window(), QPoint(0, 0)).x();
    ButtonBarImage *smaller = nullptr;
    ButtonBarImage *larger = nullptr;
    // The icons have no names to find them by. Among the visible images in the container two
    // levels above the slider, the nearest on its left and the nearest on its right are taken, so
    // images further along the bar do not get in the way.
    for (ButtonBarImage *image : slider->window()->findChildren<ButtonBarImage *>()) {
        if (!image->isVisible() || image->parentWidget() != slider->parentWidget()->parentWidget())
            continue;
        const int x = image->mapTo(slider->window(), QPoint(0, 0)).x();
        if (x < sliderX && (!smaller || x > smaller->mapTo(slider->window(), QPoint(0, 0)).x()))
            smaller = image;
        if (x > sliderX && (!larger || x < larger->mapTo(slider->window(), QPoint(0, 0)).x()))
            larger = image;
    }
    QVERIFY(smaller && larger);
    InteractiveTreeViewBaseViewer *viewer = o.tree()->viewer();
    // A start between the limits leaves room to step both ways. At either end one of the icons
    // would have no effect.
    viewer->setZoom(0.8f);
    settle();
    // Read back from the viewer instead of assuming 0.8, so that rounding on the way cannot upset
    // the comparisons.
    const float start = viewer->zoom();
    QTest::mouseClick(larger, Qt::LeftButton);
    settle();
    QVERIFY2(viewer->zoom() > start, qPrintable(QString::number(viewer->zoom())));
    const float zoomedIn = viewer->zoom();
    // One click undoes the step in and the second goes beyond it, so the zoom has to end below the
    // starting value and not just below the enlarged one.
    QTest::mouseClick(smaller, Qt::LeftButton);
    QTest::mouseClick(smaller, Qt::LeftButton);
    settle();
    QVERIFY2(viewer->zoom() < zoomedIn && viewer->zoom() < start,
             qPrintable(QString::number(viewer->zoom())));
}

void TestInteractiveTreePane::printingMakesOnePicture()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    QVERIFY(o.pane->hasObjectForPrinting());
    // The caller owns the printing object, so it is held in a smart pointer and deleted at the end
    // of the test.
    std::unique_ptr<QObject> object(o.pane->objectForPrinting());
    auto *print = qobject_cast<InteractiveTreePanePrintView *>(object.get());
    QVERIFY(print);
    const QImage picture = print->imageToPrint();
    QVERIFY(!picture.isNull());
    // QImage copies that share their pixels have the same cache key. Equal keys therefore show
    // that the second call handed out the stored picture and did not draw it again.
    QCOMPARE(print->imageToPrint().cacheKey(), picture.cacheKey()); // made once
    QImage page(QSize(850, 1100), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Leaves a margin of 40 on each side of the 850 by 1100 page: 850 - 80 = 770 and 1100 - 80 =
    // 1020.
    print->drawIntoRect(&painter, QRectF(40, 40, 770, 1020));
    painter.end();
    page.save(TestSupport::outputDirectory() + QStringLiteral("/interactivetreepane-printed-page.png"));
}

void TestInteractiveTreePane::paneScreenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("page");
    // Two appearances by three inspector pages make six rows, named "light 0" to "dark 2".
    for (bool dark : {false, true})
        for (int page : {0, 1, 2})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(dark ? "dark" : "light").arg(page)))
                << dark << page;
}

void TestInteractiveTreePane::paneScreenshots()
{
    QFETCH(bool, dark);
    QFETCH(int, page);
    // Set before the window is built, so the views take their colours from the wanted appearance
    // from the start.
    TestSupport::setDarkAppearance(dark);
    OpenedPane o(OpenedPane::Sample);
    QVERIFY(o.pane);
    InteractiveTreePane_SectionedPersonListView *list = o.pane->sectionedPersonListView();
    SegmentedInspectorView *inspector = list->segmentedInspectorView();
    // The page number is an index into the inspector's pages, and the file names below assume the
    // order edit, list, relatives.
    inspector->setSelectedSegmentedInspectorContentView(inspector->segmentedInspectorContentViews().at(page));
    settle();
    // More than five cards show that the sample file was really read, since opening the pane does
    // not report a failed import.
    QVERIFY(o.tree()->infoContainer()->count() > 5);
    QVERIFY(!TestSupport::grabToPng(o.window.get(),
                                    QStringLiteral("interactivetreepane-sample-%1-%2")
                                        .arg(dark ? "dark" : "light",
                                             QStringList{"edit", "list", "relatives"}.at(page)))
                 .isEmpty());
    // The appearance belongs to the whole process, so it goes back to light for the tests that
    // follow.
    TestSupport::setDarkAppearance(false);
}

void TestInteractiveTreePane::largeTreeScreenshot()
{
    OpenedPane o(OpenedPane::Large);
    QVERIFY(o.pane);
    // A root card has to exist even with 10 000 persons, before a picture is worth taking.
    QVERIFY(o.tree()->rootObjectInfo());
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("interactivetreepane-10000")).isEmpty());
}

void TestInteractiveTreePane::emptySpaceDoubleClickTogglesTheZoom_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<bool>("is3D");
    QTest::addColumn<float>("expected");
    // Default 1, maximum 4: at or below the default it zooms in, else back out.
    QTest::newRow("flat at default") << 1.0f << false << 3.0f;
    // Zooming in goes to 75 % of the maximum, 0.75 * 4 = 3, from the default or from below it.
    QTest::newRow("flat below default") << 0.5f << false << 3.0f;
    QTest::newRow("flat zoomed in") << 3.0f << false << 1.0f;
    QTest::newRow("3D at default") << 1.0f << true << 3.0f;
    // Zooming out differs between the viewers: the flat one returns to the default of 1, the 3D
    // one to 0.8 of it.
    QTest::newRow("3D zoomed in") << 2.0f << true << 0.8f;
}

void TestInteractiveTreePane::emptySpaceDoubleClickTogglesTheZoom()
{
    QFETCH(float, zoom);
    QFETCH(bool, is3D);
    QFETCH(float, expected);
    // The rule is a function of its own, with default and maximum passed in, so every row can be
    // checked without opening a window.
    QCOMPARE(InteractiveTreePane::toggledZoom(zoom, 1.0f, 4.0f, is3D), expected);
    // The flat viewer itself: in to 75 % of its maximum, then back to exactly its default.
    if (is3D || zoom != 1.0f)
        return;
    // Just the row "flat at default" gets this far. One run with a real viewer is enough, since
    // the rule itself has been checked for all rows.
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    auto *flat = qobject_cast<InteractiveTreeViewFlatViewer *>(o.tree()->viewer());
    QVERIFY(flat);
    flat->setZoom(InteractiveTreeViewFlatViewer::defaultZoom());
    const QPointF centre(flat->width() / 2.0, flat->height() / 2.0);
    // The second argument is the number of clicks, and the point is where the mouse was, here the
    // middle of the view.
    o.pane->interactiveTreeViewDidClickIntoEmptySpace(o.tree(), 2, centre);
    // The flat viewer may take a moment to arrive at the new zoom, so the comparison is repeated
    // until it holds. The second double click waits for this, because its direction depends on the
    // zoom it finds.
    QTRY_COMPARE(flat->zoom(), 0.75f * InteractiveTreeViewFlatViewer::maximumZoom());
    o.pane->interactiveTreeViewDidClickIntoEmptySpace(o.tree(), 2, centre);
    QTRY_COMPARE(flat->zoom(), InteractiveTreeViewFlatViewer::defaultZoom());
    // A single click clears the selection.
    o.pane->interactiveTreeViewDidClickIntoEmptySpace(o.tree(), 1, centre);
    QVERIFY(o.tree()->selectedInfos().isEmpty());
}

void TestInteractiveTreePane::threeDViewerTogglesAndRemembersItsCamera_data()
{
    QTest::addColumn<int>("tree");
    // The enum value travels as an int, since an int column needs no metatype declaration for the
    // enum.
    QTest::newRow("small tree") << int(OpenedPane::Small);
    QTest::newRow("10000 persons") << int(OpenedPane::Large);
}

void TestInteractiveTreePane::threeDViewerTogglesAndRemembersItsCamera()
{
    QFETCH(int, tree);
    OpenedPane o {OpenedPane::Tree(tree)};
    QVERIFY(o.pane);
    // The viewer is exchanged through the configuration, as the pane's own chooser does, so it has
    // to be fetched from the tree after this line.
    o.tree()->configuration()->setViewerClassName(InteractiveTreeView::ThreeDViewerClassName);
    settle(5);
    auto *viewer = qobject_cast<InteractiveTreeView3DViewer *>(o.tree()->viewer());
    QVERIFY(viewer);
    // Opening animations are cut short, because the picture should show the final state and not a
    // moment on the way.
    viewer->finishAnimations();
    settle(5);
    // Without OpenGL (offscreen) the pane shows the viewer's message; under Xvfb, the tree.
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("interactivetreepane-3d-%1")
                                                         .arg(tree == OpenedPane::Large ? "large" : "small"))
                 .isEmpty());
    // The double click: in to 75 % of the maximum, back out to 80 % of the default.
    const QPointF centre(viewer->width() / 2.0, viewer->height() / 2.0);
    viewer->setZoom(InteractiveTreeView3DViewer::defaultZoom());
    o.pane->interactiveTreeViewDidClickIntoEmptySpace(o.tree(), 2, centre);
    // Here the zoom is compared at once although the movement is still running, so the 3D viewer
    // has to report the value it is heading for.
    QCOMPARE(viewer->zoom(), 0.75f * InteractiveTreeView3DViewer::maximumZoom());
    // The next double click is made when the view has come to rest, so it starts from a settled
    // zoom.
    QTRY_VERIFY(!viewer->isAnimating());
    o.pane->interactiveTreeViewDidClickIntoEmptySpace(o.tree(), 2, centre);
    QCOMPARE(viewer->zoom(), 0.8f * InteractiveTreeView3DViewer::defaultZoom());
    QTRY_VERIFY(!viewer->isAnimating());

    // The camera is kept in the pane's description as the focus's ground point (x and z).
    viewer->setZoom(1.4f);
    // The height in the middle is dropped when the point is stored: (0.5, 0, -0.3) is kept as
    // (0.5, -0.3). The expected values are widened floats, as the camera works in single
    // precision.
    viewer->setCameraFocusPositionInSceneRelativeToRootObject(QVector3D(0.5f, 0, -0.3f));
    QCOMPARE(o.pane->descriptionAttribute(InteractiveTreePane::LastUsedCamera3DViewerKey).toPointF(),
             QPointF(double(0.5f), double(-0.3f)));
}

void TestInteractiveTreePane::infoActionsBecomeMenus()
{
    // Without actions there is no menu at all, rather than an empty one that would pop up as a
    // bare frame.
    QVERIFY(!InteractiveTreePane::menuFromInfoActions({}));
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    InteractiveTreeViewBaseInfo *card = o.tree()->infoContainer()->infoForObject(o.father);
    QVERIFY(card);
    const QList<InteractiveTreeViewInfoActionPtr> actions = card->availableActions();
    std::unique_ptr<QMenu> menu(InteractiveTreePane::menuFromInfoActions(actions));
    QVERIFY(menu);
    // Items and actions correspond by index, which the loop below relies on when it compares
    // separators and submenus.
    QCOMPARE(menu->actions().size(), actions.size());
    bool sawSubmenu = false;
    for (int i = 0; i < actions.size(); ++i) {
        QAction *item = menu->actions().at(i);
        QCOMPARE(item->isSeparator(), actions.at(i)->isSeparator());
        if (!actions.at(i)->subActions().isEmpty()) {
            QVERIFY(item->menu());
            QCOMPARE(item->menu()->actions().size(), actions.at(i)->subActions().size());
            sawSubmenu = true;
        }
        // Action images may come in larger sizes, so the menu has to scale them down to at most 14
        // by 14.
        for (const QSize &size : item->icon().availableSizes())
            QVERIFY(size.width() <= 14 && size.height() <= 14);
    }
    // Makes sure the submenu checks in the loop were reached at all. Without a nested action they
    // would pass by never running.
    QVERIFY(sawSubmenu);
    // A right click pops the card's actions up at the mouse, with the overlays hidden meanwhile.
    QMenu *shown = nullptr;
    bool overlaysHidden = false;
    auto *flat = qobject_cast<InteractiveTreeViewFlatViewer *>(o.tree()->viewer());
    // The hook takes the place of the real popup, which would wait for a user. It notes the state
    // at the moment the menu would be on show, and the null answer means that nothing was chosen.
    ControlsMenuPresenter::setHookForTesting([&](QMenu *m, const QPoint &, QWidget *) -> QAction * {
        shown = m;
        overlaysHidden = flat && flat->areOverlayViewsHidden();
        return nullptr;
    });
    o.pane->interactiveTreeViewDidRightClickOnInfo(o.tree(), card, 1);
    // Removed straight away, because the lambda refers to local variables of this test and would
    // outlive them.
    ControlsMenuPresenter::setHookForTesting({});
    QVERIFY(shown);
    QVERIFY(overlaysHidden);
    // The overlays have to be back once the menu is closed, even though no item was chosen.
    QVERIFY(flat && !flat->areOverlayViewsHidden());
}

void TestInteractiveTreePane::pickerOpensAtTheCardAndToggles()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    InteractiveTreeViewBaseInfo *card = o.tree()->infoContainer()->infoForObject(o.father);
    Person *chosen = nullptr;
    QVariant passed;
    QObject target;
    // The picker hands its result to the callback, together with the extra value given at the end.
    // That value tells the receiver what the person was wanted for, so it has to come back
    // unchanged.
    o.pane->interactiveTreeViewRequestsExistingPersonForAdd(
        o.tree(), card, &target,
        [&](Person *person, const QVariant &userInfo) {
            chosen = person;
            passed = userInfo;
        },
        QStringLiteral("father"));
    auto *picker = qobject_cast<PersonSelectionWidget *>(o.pane->currentPicker());
    QVERIFY(picker && picker->isOpen());
    // Selecting and committing stand for the user's choice in the list.
    picker->setSelectedObjects({o.child});
    picker->commit();
    QCOMPARE(chosen, o.child);
    QCOMPARE(passed.toString(), QStringLiteral("father"));
    // A request while a picker is open only closes it.
    QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
    // The family picker replaces the person picker as the current one, so it is asked for anew.
    // The callback can be empty, since nothing is chosen here.
    o.pane->interactiveTreeViewRequestsExistingFamilyForAdd(o.tree(), card, &target, {}, {});
    auto *families = qobject_cast<FamilySelectionWidget *>(o.pane->currentPicker());
    QVERIFY(families && families->isOpen());
    // The same request again acts like a second click on the control that opened the picker.
    o.pane->interactiveTreeViewRequestsExistingFamilyForAdd(o.tree(), card, &target, {}, {});
    QVERIFY(!families->isOpen());
}

void TestInteractiveTreePane::pickerWithoutCardPointOpensBesideTheTree()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    QObject target;
    // A null card stands for a request with no place on the canvas to point at.
    o.pane->interactiveTreeViewRequestsExistingPersonForAdd(o.tree(), nullptr, &target, {}, {});
    BaseFloatingWidget *picker = o.pane->currentPicker();
    QVERIFY(picker && picker->isOpen());
    QCOMPARE(picker->attachedToView(), static_cast<QWidget *>(o.tree()));
    // The fallback size is a fixed 400 in width and 80 % of the tree's height, so it depends on
    // the window size set at opening.
    QCOMPARE(picker->currentSize(), QSize(400, qRound(0.8 * o.tree()->height())));
    picker->close();
}

void TestInteractiveTreePane::deleteQuestionStoresDoNotAskOnlyWithDelete_data()
{
    QTest::addColumn<int>("response");
    QTest::addColumn<bool>("deleted");
    // The same box is ticked in both rows, and the button pressed decides whether that tick
    // counts.
    QTest::newRow("delete") << int(AlertPresenter::FirstButtonReturn) << true;
    QTest::newRow("cancel") << int(AlertPresenter::SecondButtonReturn) << false;
}

void TestInteractiveTreePane::deleteQuestionStoresDoNotAskOnlyWithDelete()
{
    QFETCH(int, response);
    QFETCH(bool, deleted);
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The question has to be allowed again, since the run starts with it suppressed.
    defaults.setBool(InteractiveTreePane::SuppressDeletePersonAlertKey, false);
    // True means that the request was accepted. The person is still there at this point, as the
    // answer to the question is awaited.
    QVERIFY(o.pane->interactiveTreeViewWantsToDeleteObject(o.tree(), interactiveTreeSelectionValue(o.child)));
    AlertPresenter *alert = o.pane->currentAlert();
    QVERIFY(alert && alert->isOpen());
    QVERIFY(alert->showsSuppressionButton());
    alert->setSuppressionButtonChecked(true);
    alert->buttonForResponse(response)->click();
    QTRY_VERIFY(!alert->isOpen());
    // The removed person is still asked for its state, so the object has to stay valid after its
    // deletion from the tree.
    QCOMPARE(o.child->isDeleted(), deleted);
    // The preference follows the deletion. Were it stored on cancelling, later deletions would go
    // ahead unasked after a user had refused one.
    QCOMPARE(defaults.boolForKey(InteractiveTreePane::SuppressDeletePersonAlertKey), deleted);
    defaults.setBool(InteractiveTreePane::SuppressDeletePersonAlertKey, true);
    // Only persons are deleted here.
    QVERIFY(!o.pane->interactiveTreeViewWantsToDeleteObject(o.tree(), QStringLiteral("KWCJ-4XD")));
}

void TestInteractiveTreePane::resetAllWarningsBringsTheDeleteQuestionBack()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setBool(InteractiveTreePane::SuppressDeletePersonAlertKey, false);
    // Delete once with "Do not ask again": the next delete asks nothing.
    QVERIFY(o.pane->interactiveTreeViewWantsToDeleteObject(o.tree(), interactiveTreeSelectionValue(o.child)));
    AlertPresenter *alert = o.pane->currentAlert();
    QVERIFY(alert && alert->isOpen());
    alert->setSuppressionButtonChecked(true);
    // Pressing delete with the box ticked stores the preference, which gives the reset below
    // something to undo.
    alert->buttonForResponse(int(AlertPresenter::FirstButtonReturn))->click();
    QTRY_VERIFY(!alert->isOpen());
    QVERIFY(o.child->isDeleted());

    // Preferences › General › Reset All Warnings.
    PreferencePaneGeneral general;
    // The name has to be set before loading, and the button exists once the pane has been loaded.
    general.setNibName(QStringLiteral("PreferencePaneGeneral"));
    general.loadNib();
    QTest::mouseClick(general.resetAllWarningsButton(), Qt::LeftButton);

    // The child is deleted by now, so the father has to serve as the second person.
    Person *other = o.father;
    QVERIFY(other && !other->isDeleted());
    QVERIFY(o.pane->interactiveTreeViewWantsToDeleteObject(o.tree(), interactiveTreeSelectionValue(other)));
    alert = o.pane->currentAlert();
    QVERIFY2(alert && alert->isOpen(), "the delete question is asked again after the reset");
    // Cancelling keeps him in the tree. What matters is that the question came up at all.
    alert->buttonForResponse(int(AlertPresenter::SecondButtonReturn))->click();
    QTRY_VERIFY(!alert->isOpen());
    QVERIFY(!other->isDeleted());
    defaults.setBool(InteractiveTreePane::SuppressDeletePersonAlertKey, true);
}

void TestInteractiveTreePane::questionAlertAnswersTheIndex()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    int answer = -1;
    // Wrapped in a lambda because the question is put twice. Of the two numbers, 2 is the index of
    // the answer for Escape, and 0 marks the button that must not become the default, here
    // "Remove".
    const auto ask = [&] {
        o.pane->interactiveTreeViewWantsToAskQuestion(o.tree(), QStringLiteral("Title"), QStringLiteral("Text"), {},
                                                      {QStringLiteral("Remove"), QStringLiteral("Keep"),
                                                       QStringLiteral("Cancel")},
                                                      2, 0, [&](int index) { answer = index; });
        return o.pane->currentAlert();
    };
    AlertPresenter *alert = ask();
    QVERIFY(alert && alert->isOpen());
    // Pressing Return without reading must not pick the answer that removes something.
    QVERIFY(alert->messageBox()->defaultButton() != alert->buttonForResponse(AlertPresenter::FirstButtonReturn));
    // Button responses count up from FirstButtonReturn, so the answer index is the distance from
    // it: the first button gives 0 and the third 2.
    alert->buttonForResponse(AlertPresenter::FirstButtonReturn)->click();
    QTRY_COMPARE(answer, 0);
    alert = ask();
    QVERIFY(alert->messageBox()->escapeButton() == alert->buttonForResponse(AlertPresenter::FirstButtonReturn + 2));
    // Closing the alert without a button counts as the Escape answer. The variable still holds 0
    // from the first round, so a 2 can come from this call alone.
    alert->abort();
    QTRY_COMPARE(answer, 2);
}

void TestInteractiveTreePane::bottomBarFollowsTheViewerAndSelection()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    NSBeginEndSlider *slider = o.pane->zoomSlider();
    QVERIFY(slider);
    // The slider works in whole numbers, so it holds the zoom in thousandths: 1500 stands for 1.5
    // and 500 for 0.5.
    QCOMPARE(slider->minimum(), qRound(InteractiveTreeViewFlatViewer::minimumZoom() * 1000));
    QCOMPARE(slider->maximum(), qRound(InteractiveTreeViewFlatViewer::maximumZoom() * 1000));
    InteractiveTreeViewBaseViewer *viewer = o.tree()->viewer();
    // The slider moves the viewer, and the viewer's camera brings the slider along.
    slider->setValue(1500);
    QTRY_COMPARE(viewer->zoom(), 1.5f);
    viewer->setZoom(0.5f);
    QTRY_COMPARE(slider->value(), 500);
    // The widget popovers follow a selected person or family; size to fit follows the viewer.
    const QList<ButtonBarButton *> widgetButtons{o.pane->showPlausibilityWidgetButton(), o.pane->showMapWidgetButton(),
                                                 o.pane->showMiniTimelineWidgetButton()};
    // Selecting nothing first gives a known start in which the three buttons are off. The root was
    // selected when the pane opened.
    o.tree()->setSelectedObjects({});
    for (ButtonBarButton *button : widgetButtons) {
        QVERIFY(button);
        QVERIFY(!button->isEnabled());
        QVERIFY(!button->glows());
    }
    o.tree()->setSelectedObjects({interactiveTreeSelectionValue(o.child)});
    for (ButtonBarButton *button : widgetButtons)
        QVERIFY(button->isEnabled());
    // Compared with the viewer's own answer and not with a fixed value, since it depends on how
    // much of the tree fits at the current size.
    QCOMPARE(o.pane->sizeToFitButton()->isEnabled(), viewer->canSizeToFitZoomForAllContent());
    QVERIFY(o.pane->furtherActionsButton());
    QVERIFY(o.pane->viewerClassOptionsButton());
    QVERIFY(o.pane->configurationButton());
    // The change-log button follows a selected person or family, and stays off while nothing
    // can show a change log.
    ButtonBarButton *changeLog = o.pane->changeLogButtonForBottomBar();
    QVERIFY(changeLog);
    // Holds as long as no presenter is registered. This has to be checked before the next step
    // installs one for the whole process.
    QVERIFY(!BaseFunctionPaneController::canShowChangeLogWidget());
    QVERIFY(!changeLog->isEnabled());
    QVariant shown;
    BaseFunctionPaneController::setChangeLogPresenter(
        [&shown](BaseFunctionPaneController *, QWidget *, const QVariant &object) { shown = object; });
    // Changing the selection makes the button decide again, now that a presenter exists: off
    // without a selection, on with a person.
    o.tree()->setSelectedObjects({});
    QVERIFY(!changeLog->isEnabled());
    o.tree()->setSelectedObjects({interactiveTreeSelectionValue(o.child)});
    QVERIFY(changeLog->isEnabled());
    o.pane->showChangeLogWidget(changeLog);
    // The presenter receives the selected person, which shows that the button acts on the
    // selection and not on the root.
    QCOMPARE(interactiveTreeObjectFromSelectionValue(shown), o.child);
    // The presenter is static and refers to a local variable, so it has to go before the test
    // ends.
    BaseFunctionPaneController::setChangeLogPresenter(nullptr);
}

void TestInteractiveTreePane::widgetPopoversOpenForTheSelectedPersonAndToggle()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    o.tree()->setSelectedObjects({interactiveTreeSelectionValue(o.child)});
    // Hides the helper function of the same name for the rest of this test. Popovers are looked up
    // by the window they belong to.
    QWidget *window = o.pane->contentView()->window();
    using Open = void (InteractiveTreePane::*)(QWidget *);
    const QList<QPair<ButtonBarButton *, Open>> popovers{
        {o.pane->showPlausibilityWidgetButton(), &InteractiveTreePane::openPlausibilityWidget},
        {o.pane->showMapWidgetButton(), &InteractiveTreePane::openMapWidget},
        {o.pane->showMiniTimelineWidgetButton(), &InteractiveTreePane::openMiniTimelineWidget}};
    // Runs parallel to the list above, so a new popover needs its class name at the same index.
    const QStringList classes{"PlausibilityWidget", "MapKitWidget", "MiniTimelineWidget"};
    for (int i = 0; i < popovers.size(); ++i) {
        (o.pane->*popovers.at(i).second)(popovers.at(i).first);
        BaseFloatingWidget *shown = BaseFloatingWidget::currentTopmostWidgetInWindow(window);
        QVERIFY2(shown, qPrintable(classes.at(i)));
        // The class name is compared through the meta object, so the test needs no header of the
        // three widgets.
        QCOMPARE(QString::fromLatin1(shown->metaObject()->className()), classes.at(i));
        // A second click on the same button only closes it.
        (o.pane->*popovers.at(i).second)(popovers.at(i).first);
        QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(window));
        // A popover that has just closed counts as very recently closed for this time, so that the
        // click that closed it does not open it again. The next one is opened after it has passed.
        QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
    }
    // The person's plausibility objects: the person and the families it heads.
    const ObjectList objects = InteractiveTreePane::objectsForPlausibilityWidgetForPerson(o.father);
    QVERIFY(!objects.empty());
    QCOMPARE(objects.front(), o.father);
    // The father heads one family, so the list holds two objects, himself in front.
    QCOMPARE(objects.size(), o.father->familiesWithPersonAsParent().size() + 1);
    QVERIFY(InteractiveTreePane::objectsForPlausibilityWidgetForPerson(nullptr).empty());
    // A person clicked in the mini timeline becomes the tree's root and the popovers close.
    o.pane->openMiniTimelineWidget(o.pane->showMiniTimelineWidgetButton());
    // The view is passed as null, so the pane has to work from the clicked object alone.
    o.pane->miniTimelineViewDidClickOnObject(nullptr, o.father);
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.father);
    QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(window));
}

void TestInteractiveTreePane::viewerChooserAndOptionsPopovers()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    ButtonBarButton *viewerButton = o.pane->viewerClassOptionsButton();
    o.pane->openViewerClassOptionsWidget(viewerButton);
    const QList<QToolButton *> buttons = o.pane->viewerClassSelectionButtons();
    // One button for each viewer the tree offers, in the same order, which the loop below relies
    // on.
    QCOMPARE(buttons.size(), InteractiveTreeView::availableViewerClasses().size());
    // Each button takes 200 in width, so the container grows with the number of viewers while the
    // height stays at 150.
    QCOMPARE(o.pane->viewerClassOptionsViewButtonsContainer()->size(),
             QSize(200 * int(buttons.size()), 150));
    const qsizetype current =
        InteractiveTreeView::availableViewerClasses().indexOf(o.tree()->configuration()->viewerClassName());
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->isChecked(), i == current);
        // The viewer in use is checked and cannot be pressed, since choosing it again would change
        // nothing.
        QCOMPARE(buttons.at(i)->isEnabled(), i != current);
    }
    QVERIFY(o.pane->viewerClassOptionsView()->isVisible());
    // A second click on the button only closes the popover.
    o.pane->openViewerClassOptionsWidget(viewerButton);
    QVERIFY(!o.pane->viewerClassOptionsView()->isVisible());

    ButtonBarButton *options = o.pane->configurationButton();
    o.pane->openConfigurationWidget(options);
    ConfigurationView *panel = o.pane->configurationView();
    QVERIFY(panel);
    // The panel has to offer the settings of the builder that made the current tree. The cast
    // picks the base type the list is made of, so that contains() can compare.
    QVERIFY(panel->configurationUserInterfaceObjectsToDisplay().contains(
        static_cast<ConfigurationUserInterface *>(o.tree()->builder()->configuration())));
    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
    o.pane->openConfigurationWidget(options);
    // The panel is kept between openings, so the second one has to show the same object and not a
    // new one.
    QCOMPARE(o.pane->configurationView(), panel);
    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
}

void TestInteractiveTreePane::furtherActionsMenuEnablesItsItems()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    // Set explicitly, so the states of the "Select Start Person" item do not rest on how the tree
    // was created.
    o.context->setStartPerson(o.father);
    // The menu is built anew at each call because the items are enabled at that time. Separators
    // are written as "---", so that the positions can be compared.
    const auto menuItems = [&] {
        std::unique_ptr<QMenu> menu(o.pane->menuForButtonBarPopUpButton(o.pane->furtherActionsButton()));
        QList<QPair<QString, bool>> items;
        for (QAction *action : menu->actions())
            items << qMakePair(action->isSeparator() ? QStringLiteral("---") : action->text(), action->isEnabled());
        return items;
    };
    QVERIFY(!o.pane->menuForButtonBarPopUpButton(nullptr));
    // The start person is root and selected: nothing to select.
    o.tree()->setSelectedInfos({});
    // The start person is now both root and selection, which is the one case where the item has
    // nothing to do.
    o.tree()->setSelectedObjects({interactiveTreeSelectionValue(o.father)});
    auto items = menuItems();
    QCOMPARE(items.at(0), qMakePair(QStringLiteral("Add New Person"), true));
    QCOMPARE(items.at(1).first, QStringLiteral("---"));
    QCOMPARE(items.at(2), qMakePair(QStringLiteral("Select Start Person"), false));
    // Another card selected: the start person can be chosen, and the card's actions follow.
    InteractiveTreeViewBaseInfo *card = o.tree()->infoContainer()->infoForObject(o.child);
    o.tree()->setSelectedInfos({card});
    items = menuItems();
    QCOMPARE(items.at(2), qMakePair(QStringLiteral("Select Start Person"), true));
    QVERIFY(items.size() > 4);
    QCOMPARE(items.at(3).first, QStringLiteral("---"));
    // Four entries come before the card's own: add, separator, select, separator. The rest has to
    // be exactly as many as the card offers.
    QCOMPARE(items.size() - 4, int(card->availableActions().size()));
    // Adding a new person makes them root and selection.
    const int before = int(o.context->allPersonsInContext().size());
    // Works on the pane directly, without the menu. The new person has to differ from both known
    // ones, which shows that the root really moved to someone new.
    o.pane->addNewPerson();
    QCOMPARE(int(o.context->allPersonsInContext().size()), before + 1);
    BaseObject *added = interactiveTreeObjectFromSelectionValue(o.tree()->rootObject());
    QVERIFY(added && added != o.father && added != o.child);
    // Root and selection have to agree, so that the editor beside the tree opens for the new
    // person.
    QCOMPARE(o.tree()->selectedObjects(), QVariantList{o.tree()->rootObject()});
    // Leads back to the father, although nothing of his is selected at this moment.
    o.pane->selectStartPerson();
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.father);
}

void TestInteractiveTreePane::returnButtonLeadsBackFromTheAssociates()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    // While the family tree is shown there is nowhere to return to, so the button must not be in
    // the bar.
    QVERIFY(!o.pane->additionalViewsForNavigationButtonBarLeftToStandardButtons().contains(
        o.pane->finishButtonBarButton()));
    o.pane->interactiveTreeViewWantsToEditAssociatesOfObject(o.tree(), interactiveTreeSelectionValue(o.child));
    ButtonBarButton *back = o.pane->finishButtonBarButton();
    QVERIFY(o.pane->additionalViewsForNavigationButtonBarLeftToStandardButtons().contains(back));
    QVERIFY(back);
    QCOMPARE(back->label(), QStringLiteral("Return to Family Tree"));
    // The action is a function that takes the button itself, so it is called as a click would call
    // it.
    back->action()(back);
    QCOMPARE(o.tree()->builderClassName(), InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
    // The person whose associates were shown stays the root, so the user does not lose their place
    // on the way back.
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.child);
    QVERIFY(!o.pane->additionalViewsForNavigationButtonBarLeftToStandardButtons().contains(back));
}

void TestInteractiveTreePane::barScreenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("what");
    // Two appearances by five subjects make ten rows, such as "dark menu".
    for (bool dark : {false, true})
        for (const char *what : {"menu", "picker", "delete", "viewers", "options"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(dark ? "dark" : "light", what)))
                << dark << QString::fromLatin1(what);
}

void TestInteractiveTreePane::barScreenshots()
{
    QFETCH(bool, dark);
    QFETCH(QString, what);
    TestSupport::setDarkAppearance(dark);
    OpenedPane o(OpenedPane::Sample);
    QVERIFY(o.pane);
    InteractiveTreeViewBaseInfo *root = o.tree()->rootObjectInfo();
    QVERIFY(root);
    const QString name = QStringLiteral("interactivetreepane-%1-%2").arg(what, dark ? "dark" : "light");
    QWidget *shot = o.window.get();
    // Declared after the opened pane, so the menu is destroyed before the window and the card
    // whose actions it shows.
    std::unique_ptr<QMenu> menu;
    QObject target;
    if (what == QLatin1String("menu")) {
        menu.reset(InteractiveTreePane::menuFromInfoActions(root->availableActions()));
        menu->popup(o.window->mapToGlobal(QPoint(300, 200)));
        // A menu is a window of its own and would be missing from a picture of the main window.
        shot = menu.get();
    } else if (what == QLatin1String("picker")) {
        o.pane->interactiveTreeViewRequestsExistingPersonForAdd(o.tree(), root, &target, {}, {});
    } else if (what == QLatin1String("delete")) {
        // The question is allowed for this one call. Once the alert is open the preference has
        // done its part and can go back at once.
        UserDefaults::standardUserDefaults().setBool(InteractiveTreePane::SuppressDeletePersonAlertKey, false);
        o.pane->interactiveTreeViewWantsToDeleteObject(o.tree(), root->objectForSelection());
        UserDefaults::standardUserDefaults().setBool(InteractiveTreePane::SuppressDeletePersonAlertKey, true);
    } else if (what == QLatin1String("viewers")) {
        o.pane->openViewerClassOptionsWidget(o.pane->viewerClassOptionsButton());
    } else {
        o.pane->openConfigurationWidget(o.pane->configurationButton());
    }
    // Gives popovers and alerts more time than usual to finish appearing.
    settle(10);
    QVERIFY(!TestSupport::grabToPng(shot, name).isEmpty());
    // A popover can lie in a window of its own, so it gets a second picture beside the one of the
    // main window.
    if (BaseFloatingWidget *widget = BaseFloatingWidget::currentTopmostWidgetInWindow(o.window.get()))
        if (widget->popover())
            QVERIFY(!TestSupport::grabToPng(widget->popover(), name + QStringLiteral("-popover")).isEmpty());
    if (what == QLatin1String("delete") && o.pane->currentAlert()) {
        if (QMessageBox *box = o.pane->currentAlert()->messageBox())
            QVERIFY(!TestSupport::grabToPng(box, name + QStringLiteral("-alert")).isEmpty());
        // Closes the question without deleting the root person.
        o.pane->currentAlert()->abort();
    }
    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
    TestSupport::setDarkAppearance(false);
}

// Expands to main(), which isolates the environment before the application object is created. The
// include after it brings in the moc code that a Q_OBJECT class defined in a .cpp file needs.
ALR_TEST_MAIN(TestInteractiveTreePane)
#include "tst_interactivetreepane.moc"
