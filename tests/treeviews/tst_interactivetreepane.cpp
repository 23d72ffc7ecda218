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

#include "platform/UserDefaults.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPainter>

namespace {
using FunctionRow = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;
using EditPage = InteractiveTreePane_SectionedPersonListView_EditControllerContentView;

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
    enum Tree { Sample, Large, Small, Empty };
    explicit OpenedPane(Tree tree)
    {
        context = std::make_unique<ManagedObjectContext>();
        if (tree == Sample) {
            SampleTreeFixture::importSampleTree(context.get());
        } else if (tree == Large) {
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context.get(), options);
            context->setUndoRegistrationEnabled(true);
        } else if (tree == Small) {
            father = context->createNewPerson();
            father->setFirstName(QStringLiteral("Conrad"));
            father->setGender(Person::Male);
            child = context->createNewPerson();
            child->setFirstName(QStringLiteral("Ida"));
            child->setGender(Person::Female);
            context->createNewFamilyWithMan(father, nullptr)->addChildToFamily(child);
        }
        context->processPendingChanges();
        window = std::make_unique<MainWindow>(context.get(), nullptr, QStringLiteral("Tree"));
        window->resize(1400, 860);
        window->initializeContent();
        window->show();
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
        pane = qobject_cast<InteractiveTreePane *>(window->pathPaneContainerController()->currentPaneController());
    }
    ~OpenedPane()
    {
        if (window)
            window->teardown();
        window.reset();
        context.reset();
    }
    InteractiveTreeView *tree() const { return pane ? pane->interactiveTreeView() : nullptr; }
    FunctionPaneDescriptionsContainer *path() const
    {
        return window->pathPaneContainerController()->functionPaneDescriptionContainer().get();
    }

    std::unique_ptr<ManagedObjectContext> context;
    std::unique_ptr<MainWindow> window;
    InteractiveTreePane *pane = nullptr;
    Person *father = nullptr;
    Person *child = nullptr;
};
InteractiveTreePane *window(const OpenedPane &o)
{
    return qobject_cast<InteractiveTreePane *>(o.window->pathPaneContainerController()->currentPaneController());
}
} // namespace

class TestInteractiveTreePane : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
    void printingMakesOnePicture();
    void paneScreenshots_data();
    void paneScreenshots();
    void largeTreeScreenshot();
};

void TestInteractiveTreePane::opensOnTheStartPerson()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    QVERIFY(o.tree());
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.father);
    QVERIFY(o.tree()->infoContainer()->infoForObject(o.child));
    QCOMPARE(InteractiveTreePane::displayNameWithDescription(*o.pane->functionPaneDescription()),
             QStringLiteral("Interactive Tree Conrad"));
    InteractiveTreePane_SectionedPersonListView *list = o.pane->sectionedPersonListView();
    QVERIFY(list && list->segmentedInspectorView());
    QCOMPARE(list->segmentedInspectorView()->segmentedInspectorContentViews().size(), 3);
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
    const int steps = o.path()->functionPaneDescriptionsHistory().size();
    const QVariant child = interactiveTreeSelectionValue(o.child);
    o.pane->updateForChangedRootObjectOfInteractiveTree(child, {});
    QCOMPARE(o.path()->functionPaneDescriptionsHistory().size(), steps + 1);
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.pane->descriptionAttribute("rootObject")), o.child);
    QCOMPARE(o.tree()->selectedObjects(), QVariantList{child});
    // The same root and builder again change nothing and record nothing.
    o.pane->updateForChangedRootObjectOfInteractiveTree(child, InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
    QCOMPARE(o.path()->functionPaneDescriptionsHistory().size(), steps + 1);
    // Back shows the previous root in the same pane; Forward the new one again.
    InteractiveTreePane *pane = o.pane;
    o.path()->goBackInHistory();
    settle();
    QCOMPARE(window(o), pane);
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.father);
    o.path()->goForwardInHistory();
    settle();
    QCOMPARE(window(o), pane);
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.child);
    // The associates view names itself in the title.
    o.pane->updateForChangedRootObjectOfInteractiveTree(child, InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
    QVERIFY(InteractiveTreePane::displayNameWithDescription(*o.pane->functionPaneDescription())
                .endsWith(QStringLiteral(" – associated persons")));
    QCOMPARE(o.tree()->builderClassName(), InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
}

void TestInteractiveTreePane::listSelectionReRootsTheTree()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    SegmentedInspectorView *inspector = o.pane->sectionedPersonListView()->segmentedInspectorView();
    o.pane->segmentedInspectorViewDidSelectObjects(inspector, {o.child});
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.child);
    QCOMPARE(o.tree()->rootObjectInfo()->object(), o.child);
    QVERIFY(o.pane->initialObjectsToSelect() == ObjectList{o.child});
    // A double click on a card re-roots too; a single one only selects.
    InteractiveTreeViewBaseInfo *fatherCard = o.tree()->infoContainer()->infoForObject(o.father);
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
    QVERIFY(window(o) != first);
    o.path()->goBackInHistory();
    settle(20);
    InteractiveTreePane *again = window(o);
    QVERIFY(again);
    InteractiveTreeView *tree = again->interactiveTreeView();
    QCOMPARE(interactiveTreeObjectFromSelectionValue(tree->rootObject()), o.child);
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
    QTRY_VERIFY(column->placeholderView());
    QVERIFY(column->placeholderView()->hasButtonAction());
    QTest::qWait(1500); // the panel fades in part by part
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("interactivetreepane-empty")).isEmpty());
    column->placeholderView()->buttonClicked();
    settle();
    QCOMPARE(o.context->personCountInContext(), 1);
    Person *first = o.context->startPerson();
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), first);
    QTRY_VERIFY(!column->placeholderView());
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
    QCOMPARE(o.tree()->builderClassName(), InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
    QCOMPARE(o.pane->descriptionAttribute("builderClassName").toString(),
             InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
    // A description whose root was deleted is not applied in place.
    auto description = FunctionPaneDescription::create(InteractiveTreePane::ClassName, o.context.get());
    Person *gone = o.context->createNewPerson();
    description->setAttribute("rootObject", interactiveTreeSelectionValue(gone));
    o.context->removePerson(gone, true);
    QVERIFY(!o.pane->canUpdateWithFunctionPaneDescription(description));
    description->setAttribute("rootObject", QStringLiteral("KWCJ-4XD"));
    QVERIFY(o.pane->canUpdateWithFunctionPaneDescription(description));
}

void TestInteractiveTreePane::splitterStaysWithinItsRange_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");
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
    o.pane->splitterHasBeenDraggedByDelta(splitter, offset - splitter->offset(), view->rect());
    QCOMPARE(splitter->offset(), expected);
    const QRect bounds(0, 0, 1200, 800);
    int minimum = 0, maximum = 0;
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
    QVERIFY(o.pane->subViewControllerSplittersForBounds(view->rect()).isEmpty());
    const QRect treeRect = o.pane->rectOfSubViewController(o.pane->interactiveTreeViewSubViewController(),
                                                           view->rect(), view);
    QCOMPARE(treeRect, view->rect());
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("interactivetreepane-list-hidden")).isEmpty());
    view->showSubViewControllerWithName(list);
    settle();
}

void TestInteractiveTreePane::editPageChoosesTheEditor_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");
    QTest::newRow("person") << "person" << "InteractiveTreeEditPersonController";
    QTest::newRow("family") << "family" << "InteractiveTreeEditFamilyController";
    QTest::newRow("FamilySearch person") << "string" << "InteractiveTreeEditFamilySearchPersonController";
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
    Family *family = static_cast<Family *>(o.father->familiesWithPersonAsParent().front());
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
    page->updateRootObjectInEditController();
    QCOMPARE(page->editController() ? page->editController()->className() : QString(), expected);
}

void TestInteractiveTreePane::editPageFollowsTheSizePreferenceAndItsRequests()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    EditPage *page = o.pane->sectionedPersonListView()->editContentView();
    QVERIFY(page->editController());
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setInteger(EditPage::SizeModeDefaultsKey, 0);
    QCOMPARE(page->editController()->controlSizeMode(), 0);
    defaults.setInteger(EditPage::SizeModeDefaultsKey, 1);
    QCOMPARE(page->editController()->controlSizeMode(), 1);
    defaults.setInteger(EditPage::SizeModeDefaultsKey, 2);

    // An associate added in the editor: the associates view of its container, with them selected.
    const QVariantMap usage{{"associateContainer", interactiveTreeSelectionValue(o.father)},
                            {"addedAssociatePerson", interactiveTreeSelectionValue(o.child)}};
    QVERIFY(page->editControllerRequestsEditForObject(page->editController(), o.child, false, {}, usage));
    QCOMPARE(o.tree()->builderClassName(), InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.father);
    QCOMPARE(o.tree()->selectedObjects(), QVariantList{interactiveTreeSelectionValue(o.child)});
    // Another person chosen in the editor becomes the root without a history step.
    const int steps = o.path()->functionPaneDescriptionsHistory().size();
    QVERIFY(page->editControllerRequestsEditForObject(page->editController(), o.child, false, {}, {}));
    QCOMPARE(interactiveTreeObjectFromSelectionValue(o.tree()->rootObject()), o.child);
    QCOMPARE(o.path()->functionPaneDescriptionsHistory().size(), steps);
}

void TestInteractiveTreePane::familySearchRootIsNeverTheFirstListSelection()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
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
    QCOMPARE(o.pane->descriptionAttribute("lastUsedCameraFlatViewer").toPointF(), QPointF(30, 20));
    QCOMPARE(UserDefaults::standardUserDefaults()
                 .objectForKey(QStringLiteral("InteractiveTreePane_zoomForFlatViewer"))
                 .toDouble(),
             double(0.7f));
}

void TestInteractiveTreePane::printingMakesOnePicture()
{
    OpenedPane o(OpenedPane::Small);
    QVERIFY(o.pane);
    QVERIFY(o.pane->hasObjectForPrinting());
    std::unique_ptr<QObject> object(o.pane->objectForPrinting());
    auto *print = qobject_cast<InteractiveTreePanePrintView *>(object.get());
    QVERIFY(print);
    const QImage picture = print->imageToPrint();
    QVERIFY(!picture.isNull());
    QCOMPARE(print->imageToPrint().cacheKey(), picture.cacheKey()); // made once
    QImage page(QSize(850, 1100), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    print->drawIntoRect(&painter, QRectF(40, 40, 770, 1020));
    painter.end();
    page.save(TestSupport::outputDirectory() + QStringLiteral("/interactivetreepane-printed-page.png"));
}

void TestInteractiveTreePane::paneScreenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("page");
    for (bool dark : {false, true})
        for (int page : {0, 1, 2})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(dark ? "dark" : "light").arg(page)))
                << dark << page;
}

void TestInteractiveTreePane::paneScreenshots()
{
    QFETCH(bool, dark);
    QFETCH(int, page);
    TestSupport::setDarkAppearance(dark);
    OpenedPane o(OpenedPane::Sample);
    QVERIFY(o.pane);
    InteractiveTreePane_SectionedPersonListView *list = o.pane->sectionedPersonListView();
    SegmentedInspectorView *inspector = list->segmentedInspectorView();
    inspector->setSelectedSegmentedInspectorContentView(inspector->segmentedInspectorContentViews().at(page));
    settle();
    QVERIFY(o.tree()->infoContainer()->count() > 5);
    QVERIFY(!TestSupport::grabToPng(o.window.get(),
                                    QStringLiteral("interactivetreepane-sample-%1-%2")
                                        .arg(dark ? "dark" : "light",
                                             QStringList{"edit", "list", "relatives"}.at(page)))
                 .isEmpty());
    TestSupport::setDarkAppearance(false);
}

void TestInteractiveTreePane::largeTreeScreenshot()
{
    OpenedPane o(OpenedPane::Large);
    QVERIFY(o.pane);
    QVERIFY(o.tree()->rootObjectInfo());
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("interactivetreepane-10000")).isEmpty());
}

ALR_TEST_MAIN(TestInteractiveTreePane)
#include "tst_interactivetreepane.moc"
