// The interactive tree view with its flat viewer: the empty state, root replacement, deleting
// through the delegate's question, keyboard and mouse, newly created persons, builders, the
// camera; and pictures of the sample tree at three zoom levels, light and dark.

#include "controls/PlaceholderView.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "core/trees/InteractiveTreeViewBaseBuilder.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewDelegate.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"

#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QApplication>

namespace {
// Stands in for the pane that owns the view: each override stores what it was told, and the tests
// read it back. Questions and placeholder actions are kept without being answered, so a test
// decides when the user reacts.
struct RecordingDelegate : InteractiveTreeViewDelegate
{
    int placeholderRequests = 0;
    int placeholderRemovals = 0;
    std::function<void()> placeholderButton;
    QString placeholderTitle;
    QVariantList replacementRequests;
    QStringList questionOptions;
    std::function<void(int)> questionCallback;
    // Both indexes start at -1, which is no valid option, so a question that was never asked
    // cannot pass for one with real indexes.
    int cancelIndex = -1;
    int destructiveIndex = -1;
    // Holds pointers to infos owned by the view's container, next to the click count reported for
    // them.
    QList<QPair<InteractiveTreeViewBaseInfo *, int>> clicks;
    QList<int> emptyClicks;
    QList<InteractiveTreeViewBaseInfo *> shownNew;
    QVariantList notShownNew;
    QList<bool> builderReplacements;
    int rebuilds = 0;
    int cameraChanges = 0;

    void interactiveTreeViewWantsToDisplayPlaceholder(InteractiveTreeView *, const QString &title,
                                                      const QString &, const QString &,
                                                      std::function<void()> action, const QImage &) override
    {
        ++placeholderRequests;
        placeholderTitle = title;
        // The action is stored and not run. Calling it later plays the user pressing the
        // placeholder's button.
        placeholderButton = std::move(action);
    }
    void interactiveTreeViewWantsToRemovePlaceholder(InteractiveTreeView *) override { ++placeholderRemovals; }
    QVariant interactiveTreeViewRootObjectHasBeenDeletedAndRequestsReplacementObject(
        InteractiveTreeView *view, const QVariant &previous) override
    {
        // Records the request, then hands it to the base class, so the tests see the default
        // choice of a replacement and not one made up here.
        replacementRequests << previous;
        return InteractiveTreeViewDelegate::interactiveTreeViewRootObjectHasBeenDeletedAndRequestsReplacementObject(
            view, previous);
    }
    void interactiveTreeViewWantsToAskQuestion(InteractiveTreeView *, const QString &, const QString &,
                                               const QImage &, const QStringList &options, int cancel,
                                               int destructive, std::function<void(int)> callback) override
    {
        questionOptions = options;
        cancelIndex = cancel;
        destructiveIndex = destructive;
        // Returning without calling back leaves the question open. The deletion test uses this to
        // look at the person between question and answer.
        questionCallback = std::move(callback);
    }
    void interactiveTreeViewDidClickOnInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *info,
                                           int count, const QPointF &) override
    {
        clicks.push_back({info, count});
    }
    void interactiveTreeViewDidClickIntoEmptySpace(InteractiveTreeView *, int count, const QPointF &) override
    {
        emptyClicks << count;
    }
    void interactiveTreeViewDidShowNewlyUserCreatedInfo(InteractiveTreeView *,
                                                        InteractiveTreeViewBaseInfo *info) override
    {
        shownNew << info;
    }
    void interactiveTreeViewDidNotShowNewlyUserCreatedObject(InteractiveTreeView *, const QVariant &o) override
    {
        notShownNew << o;
    }
    void interactiveTreeViewDidAssignNewBuilder(InteractiveTreeView *, bool replacement) override
    {
        builderReplacements << replacement;
    }
    void interactiveTreeViewDidRebuild(InteractiveTreeView *, bool) override { ++rebuilds; }
    void interactiveTreeViewDidChangeCamera(InteractiveTreeView *) override { ++cameraChanges; }
};

// Creates the person in the given context. The shared last name leaves the first name as what
// tells the persons apart, and the arrow test compares by it.
Person *person(ManagedObjectContext *c, const QString &first, int gender)
{
    Person *p = c->createNewPerson();
    p->setFirstName(first);
    p->setLastName(QStringLiteral("Marlowe"));
    p->setGender(gender);
    return p;
}

// An untitled database with a tree view over it.
struct Fixture
{
    // Each test function call, and so each data row, builds its own fixture and starts with a
    // context of its own.
    Fixture()
    {
        package = std::make_unique<CoreDataPackageController>(QUrl());
        // A true result from open() is the failure case. qFatal ends the program there, as no test
        // could go on without a context.
        if (package->open())
            qFatal("cannot open an untitled package");
        context = package->managedObjectContext();
    }
    // Builds the 1000 by 700 view over the package and keeps ownership; the returned pointer is
    // valid as long as the fixture holds the view. An empty builder name leaves the choice to the
    // view.
    InteractiveTreeView *makeView(const QString &builder = {})
    {
        view = std::make_unique<InteractiveTreeView>(QRect(0, 0, 1000, 700), package.get(), 0, QString(),
                                                     &delegate, builder);
        // Covers one update only: the first layout appears at once, and later root changes animate
        // again unless this is called anew.
        view->viewer()->disableAnimationsForNextUpdate();
        return view.get();
    }
    ~Fixture()
    {
        // The order matters: the view is torn down and destroyed while the package and its context
        // are still open, and only then is the package closed. The check covers tests that never
        // made a view.
        if (view)
            view->teardown();
        view.reset();
        package->close();
    }
    // Wraps an object in the form the view uses for roots and selections.
    // interactiveTreeObjectFromSelectionValue goes the other way.
    QVariant value(BaseObject *o) const { return interactiveTreeSelectionValue(o); }

    std::unique_ptr<CoreDataPackageController> package;
    ManagedObjectContext *context = nullptr;
    // Declared before the view, which receives its address. Members are destroyed in reverse
    // order, so the delegate outlives the view.
    RecordingDelegate delegate;
    std::unique_ptr<InteractiveTreeView> view;
};

// Father and mother over an older sibling and the root; the root with a partner and a child.
struct Family3
{
    // The order of creation is part of the fixture: the father comes first and is therefore the
    // start person, and Hester joins the family before Ambrose, which makes her the sibling to his
    // left.
    explicit Family3(ManagedObjectContext *c)
    {
        father = person(c, "Gideon", Person::Male);
        mother = person(c, "Rosalind", Person::Female);
        sibling = person(c, "Hester", Person::Female);
        root = person(c, "Ambrose", Person::Male);
        partner = person(c, "Clementine", Person::Female);
        child = person(c, "Silas", Person::Male);
        Family *parents = c->createNewFamilyWithMan(father, mother);
        parents->addChildToFamily(sibling);
        parents->addChildToFamily(root);
        c->createNewFamilyWithMan(root, partner)->addChildToFamily(child);
        // Handles the queued changes here, so that a view made afterwards starts from the finished
        // families.
        c->processPendingChanges();
    }
    Person *father, *mother, *sibling, *root, *partner, *child;
};

// The cast is unchecked and holds only while the view's viewer really is the flat one, which is
// the case the tests here work with.
InteractiveTreeViewFlatViewer *flat(InteractiveTreeView *view)
{
    return static_cast<InteractiveTreeViewFlatViewer *>(view->viewer());
}
} // namespace

// Slots ending in _data fill the table for the slot of the same name, which then runs once per
// row. No state is kept in the class; what a test needs lives in its local fixture.
class TestInteractiveTreeView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyDatabaseAsksForThePlaceholder();
    void deletedRootIsReplacedByTheStartPerson();
    void deletingAsksTheDelegateFirst_data();
    void deletingAsksTheDelegateFirst();
    void arrowsMoveAlongTheRelations_data();
    void arrowsMoveAlongTheRelations();
    void clicksReachTheDelegate();
    void newlyCreatedPersonsAreReported();
    void builderNamesOutsideTheTableGiveTheTree();
    void zoomKeepsThePointUnderTheCursor();
    void selectionFollowsItsObjectsThroughARebuild();
    void cardsThatStayMoveToTheirNewPlaces();
    void sampleTreePictures_data();
    void sampleTreePictures();
    void largeTreePicture();
};

void TestInteractiveTreeView::emptyDatabaseAsksForThePlaceholder()
{
    Fixture f;
    InteractiveTreeView *view = f.makeView();
    view->rebuildNow();
    QCOMPARE(f.delegate.placeholderRequests, 1);
    QVERIFY(f.delegate.placeholderButton);
    view->rebuildNow();
    QCOMPARE(f.delegate.placeholderRequests, 1); // asked once, not on every build

    // The empty state as the pane shows it.
    PlaceholderView placeholder(view);
    // Takes the title the view passed to the delegate, so the picture shows the real request;
    // message and button text are set by the test.
    placeholder.setTitle(f.delegate.placeholderTitle);
    placeholder.setMessage(QStringLiteral("Add the first person to start your family tree."));
    placeholder.setButtonTitle(QStringLiteral("Add First Person"));
    placeholder.setHasBackground(true);
    placeholder.setFrameAndLayoutInRect(view->rect());
    placeholder.show();
    QVERIFY(!TestSupport::grabToPng(view, QStringLiteral("interactivetree-empty")).isEmpty());

    // One press has to do the whole first step: create a person, make it root, select it, have the
    // placeholder removed and report the new card.
    f.delegate.placeholderButton();
    QCOMPARE(f.context->personCountInContext(), 1);
    Person *first = f.context->startPerson();
    QVERIFY(first);
    QCOMPARE(interactiveTreeObjectFromSelectionValue(view->rootObject()), first);
    QCOMPARE(view->selectedObjects(), QVariantList{f.value(first)});
    QCOMPARE(f.delegate.placeholderRemovals, 1);
    QCOMPARE(f.delegate.shownNew.size(), 1);
    QCOMPARE(f.delegate.shownNew.first(), view->rootObjectInfo());
}

void TestInteractiveTreeView::deletedRootIsReplacedByTheStartPerson()
{
    Fixture f;
    Family3 t(f.context);
    InteractiveTreeView *view = f.makeView();
    QCOMPARE(f.context->startPerson(), t.father); // the first person made
    // Rooting the tree at the child makes the deletion hit the root, and lets the replacement, the
    // father, be told apart from it.
    view->setRootObject(f.value(t.child));
    f.context->removePerson(t.child, true);
    f.context->processPendingChanges();
    // Waits with the event loop running, since the view may react to the deletion only after the
    // context has sent its changes.
    QTRY_COMPARE(f.delegate.replacementRequests.size(), 1);
    // The request must carry the object that was deleted, not the one that takes its place.
    QCOMPARE(interactiveTreeObjectFromSelectionValue(f.delegate.replacementRequests.first()), t.child);
    QCOMPARE(interactiveTreeObjectFromSelectionValue(view->rootObject()), t.father);
    QCOMPARE(view->rootObjectInfo()->object(), t.father);
}

void TestInteractiveTreeView::deletingAsksTheDelegateFirst_data()
{
    // The answer is an index into the question's options: 0 deletes and 1 cancels. With -1 the
    // callback is never called, which must leave the person alone as well.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("delete") << 0 << true;
    QTest::newRow("cancel") << 1 << false;
    QTest::newRow("no answer") << -1 << false;
}

void TestInteractiveTreeView::deletingAsksTheDelegateFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    Fixture f;
    Family3 t(f.context);
    InteractiveTreeView *view = f.makeView();
    view->setRootObject(f.value(t.root));
    // The card is looked up right after the root is set, without a rebuildNow, so the layout has
    // to be ready when setRootObject returns.
    InteractiveTreeViewBaseInfo *childInfo = view->infoContainer()->infoForObject(t.child);
    auto remove = InteractiveTreeViewInfoAction::findActionWithIdentifier(childInfo->availableActions(),
                                                                          QStringLiteral("delete"));
    // The first operand guards against an action that was not found. A true result from perform()
    // does not mean the person is gone, as the check before the answer shows.
    QVERIFY(remove && remove->perform());
    QCOMPARE(f.delegate.questionOptions.size(), 2);
    QCOMPARE(f.delegate.destructiveIndex, 0);
    QCOMPARE(f.delegate.cancelIndex, 1);
    // Nothing may be deleted while the question is still open.
    QVERIFY(!t.child->isDeleted());
    if (answer >= 0)
        f.delegate.questionCallback(answer);
    QCOMPARE(t.child->isDeleted(), deleted);
    if (deleted) {
        // The family the child leaves keeps its parents; one undo brings the child back.
        f.context->undo();
        QVERIFY(!t.child->isDeleted());
    }
}

// The expected names follow from Family3 with Ambrose selected. Up has two parents to choose from,
// and the father is the one expected.
void TestInteractiveTreeView::arrowsMoveAlongTheRelations_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("up to the father") << int(Qt::Key_Up) << "Gideon";
    QTest::newRow("down to the child") << int(Qt::Key_Down) << "Silas";
    QTest::newRow("right to the partner") << int(Qt::Key_Right) << "Clementine";
    QTest::newRow("left to the older sibling") << int(Qt::Key_Left) << "Hester";
}

void TestInteractiveTreeView::arrowsMoveAlongTheRelations()
{
    QFETCH(int, key);
    QFETCH(QString, expected);
    Fixture f;
    Family3 t(f.context);
    InteractiveTreeView *view = f.makeView();
    view->setRootObject(f.value(t.root));
    // Arrows move from the current selection, so the root is selected before the key is sent.
    view->setSelectedObjects({f.value(t.root)});
    QTest::keyClick(view->viewer(), Qt::Key(key));
    QCOMPARE(view->selectedInfos().size(), 1);
    // The cast relies on the rows: each arrow ends on a person's card, never on a family
    // connection.
    auto *selected = static_cast<Person *>(view->selectedInfos().first()->object());
    QCOMPARE(selected->firstName(), expected);
    // The selection can be read as infos or as objects, and both have to name the same person
    // after the move.
    QCOMPARE(interactiveTreeObjectFromSelectionValue(view->selectedObjects().value(0)), selected);
}

void TestInteractiveTreeView::clicksReachTheDelegate()
{
    Fixture f;
    Family3 t(f.context);
    InteractiveTreeView *view = f.makeView();
    view->setRootObject(f.value(t.root));
    view->show();
    // Positions and mouse events are used only after the window is exposed, when the viewer has
    // its final size.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    InteractiveTreeViewFlatViewer *viewer = flat(view);
    const QPointF point = viewer->screenPointOfInfo(view->rootObjectInfo());
    // QPointF is null at (0, 0), so this rejects a default point before it is used for clicking.
    QVERIFY(!point.isNull());
    QCOMPARE(viewer->infoAtScreenPoint(point), view->rootObjectInfo());
    // Both clicks land 10 pixels below the card's reported point and must still count as clicks on
    // the root.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, point.toPoint() + QPoint(0, 10));
    QTest::mouseDClick(viewer, Qt::LeftButton, {}, point.toPoint() + QPoint(0, 10));
    // Only a lower limit, because a double click may bring further reports of its own. What counts
    // is that the first report has count 1 and the last has count 2.
    QVERIFY(f.delegate.clicks.size() >= 2);
    QCOMPARE(f.delegate.clicks.first().first, view->rootObjectInfo());
    QCOMPARE(f.delegate.clicks.first().second, 1);
    QCOMPARE(f.delegate.clicks.last().second, 2);
    // A point near the corner, away from the cards. It must be reported as one single click, not
    // as a continuation of the double click before it.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.delegate.emptyClicks, QList<int>{1});
}

void TestInteractiveTreeView::newlyCreatedPersonsAreReported()
{
    Fixture f;
    Family3 t(f.context);
    InteractiveTreeView *view = f.makeView();
    // Set before the root, so the layout shows the parents and stops there. The second half of the
    // test depends on that limit.
    view->configuration()->setValue(InteractiveTreeViewConfiguration::GenerationsUpKey, 1);
    view->setRootObject(f.value(t.root));
    view->rebuildNow();
    // Runs an action from a person's card, then handles the changes and rebuilds, because the view
    // can tell whether a new person has a card only once the layout is new. The person must have a
    // card already, since the looked-up info is used unchecked.
    auto perform = [&](BaseObject *on, const QString &identifier) {
        auto action = InteractiveTreeViewInfoAction::findActionWithIdentifier(
            view->infoContainer()->infoForObject(on)->availableActions(), identifier);
        QVERIFY(action && action->perform());
        f.context->processPendingChanges();
        view->rebuildNow();
    };
    perform(t.root, QStringLiteral("addNewChild"));
    QCOMPARE(f.delegate.shownNew.size(), 1);
    auto *newChild = static_cast<Person *>(f.delegate.shownNew.first()->object());
    // The reported card must belong to the added person and not to Silas, who was there before;
    // together they make two children.
    QVERIFY(newChild != t.child);
    QVERIFY(t.root->allChildren().size() == 2);
    // A grandparent lies beyond the one generation shown.
    perform(t.father, QStringLiteral("addNewFather"));
    // Gideon is one generation above the root, so his new father is two above and gets no card.
    // The delegate then receives the object itself, as there is no info to hand over.
    QCOMPARE(f.delegate.notShownNew.size(), 1);
}

void TestInteractiveTreeView::builderNamesOutsideTheTableGiveTheTree()
{
    Fixture f;
    // The delegate goes in with the constructor, so the notice about the first builder is already
    // recorded when makeView returns.
    InteractiveTreeView *view = f.makeView(QStringLiteral("NoSuchBuilder"));
    QCOMPARE(view->builderClassName(), InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
    // False marks the first builder, which replaces none; the change further down reports true.
    QCOMPARE(f.delegate.builderReplacements, QList<bool>{false});
    view->setBuilderClassName(InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
    QCOMPARE(view->builderClassName(), InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
    QCOMPARE(f.delegate.builderReplacements, (QList<bool>{false, true}));
    view->setBuilderClassName(InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
    // Assigning the name already in use must not give a third notice.
    QCOMPARE(f.delegate.builderReplacements.size(), 2);
}

void TestInteractiveTreeView::zoomKeepsThePointUnderTheCursor()
{
    Fixture f;
    Family3 t(f.context);
    InteractiveTreeView *view = f.makeView();
    view->setRootObject(f.value(t.root));
    InteractiveTreeViewFlatViewer *viewer = flat(view);
    QCOMPARE(viewer->zoom(), InteractiveTreeViewFlatViewer::defaultZoom());
    // Lies off the middle of the 1000 by 700 view, so a zoom about the centre would shift the tree
    // point beneath it and fail the check.
    const QPointF screen(700, 200);
    const QPointF tree = viewer->treePointFromScreenPoint(screen);
    viewer->setZoom(1.8f, screen, false);
    QCOMPARE(viewer->zoom(), 1.8f);
    const QPointF back = viewer->screenPointFromTreePoint(tree);
    // Allows a hundredth of a pixel for rounding on the way from screen to tree and back.
    QVERIFY(qAbs(back.x() - screen.x()) < 0.01 && qAbs(back.y() - screen.y()) < 0.01);
    // 1.8 was taken as given, while 100 is beyond the range and ends at the maximum.
    viewer->setZoom(100);
    QCOMPARE(viewer->zoom(), InteractiveTreeViewFlatViewer::maximumZoom());
    // The camera is kept relative to the root, so it survives a rebuild.
    viewer->setCameraFocusPosition(QPointF(120, -40));
    view->rebuildNow();
    QCOMPARE(viewer->cameraFocusPosition(), QPointF(120, -40));
    QVERIFY(f.delegate.cameraChanges > 0);
    // Picks the zoom from the content; afterwards the visible part must take in the bounds of the
    // whole layout.
    viewer->sizeToFitZoomForAllContent();
    QVERIFY(viewer->visibleTreeRect().contains(view->infoContainer()->bounds()));
    QVERIFY(viewer->canCreateHighResolutionScreenshot());
    const QImage picture = viewer->generateHighResolutionScreenshotAsPlatformImage();
    // Asks for at least 1.5 pixels per tree unit: a layout 800 units wide needs a picture of 1200
    // pixels or more.
    QVERIFY(picture.width() >= view->infoContainer()->bounds().width() * 1.5);
}

void TestInteractiveTreeView::selectionFollowsItsObjectsThroughARebuild()
{
    Fixture f;
    Family3 t(f.context);
    InteractiveTreeView *view = f.makeView();
    view->setRootObject(f.value(t.root));
    int notices = 0;
    // The callback's flag tells a notice before the change from one after it. Only those with
    // prior false are counted, so one change of selection adds 1.
    view->observable().addObserver(this, InteractiveTreeView::SelectedObjectsKey,
                                   [&](const QString &, bool prior) { notices += !prior; });
    view->setSelectedInfos({view->infoContainer()->infoForObject(t.partner)});
    QCOMPARE(notices, 1);
    QCOMPARE(view->selectedObjects(), QVariantList{f.value(t.partner)});
    // Clementine has a card under the father as well, so the selection can be carried over. It
    // must then point to the info in the current container.
    view->setRootObject(f.value(t.father));
    QCOMPARE(view->selectedInfos().size(), 1);
    QCOMPARE(view->selectedInfos().first(), view->infoContainer()->infoForObject(t.partner));
    // A family connection selects no object.
    for (const auto &info : view->infoContainer()->infos())
        if (info->kind() == InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind) {
            // Infos and objects may differ in number: the connection stays selected as an info
            // while the list of objects is empty. One connection is enough to show it, hence the
            // break.
            view->setSelectedInfos({info.get()});
            QVERIFY(view->selectedObjects().isEmpty());
            QCOMPARE(view->selectedInfos().size(), 1);
            break;
        }
    // The observer refers to the local counter and is registered under the test object, which
    // lives on, so it has to go before this function returns.
    view->observable().removeObserver(this);
}

void TestInteractiveTreeView::cardsThatStayMoveToTheirNewPlaces()
{
    Fixture f;
    Family3 t(f.context);
    InteractiveTreeView *view = f.makeView();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->setRootObject(f.value(t.root));
    InteractiveTreeViewFlatViewer *viewer = flat(view);
    // The first root uses up the update without animation that makeView asked for, so nothing
    // moves yet.
    QVERIFY(!viewer->isAnimating());
    // Ambrose and Silas appear in both layouts, so there are cards that travel from an old place
    // to a new one.
    view->setRootObject(f.value(t.child));
    QVERIFY(viewer->isAnimating());
    // While cards are moving, hit testing finds nothing, even at the place where the new root will
    // end.
    QVERIFY(!viewer->infoAtScreenPoint(viewer->screenPointFromTreePoint(view->rootObjectInfo()->rect().center())));
    viewer->finishAnimations();
    QVERIFY(!viewer->isAnimating());
    // The camera ends on the new root, and hit testing works again.
    QCOMPARE(viewer->cameraFocusPosition(), QPointF(0, 0));
    QCOMPARE(viewer->infoAtScreenPoint(viewer->screenPointOfInfo(view->rootObjectInfo())), view->rootObjectInfo());
    // Without animations (as when coming back to the pane) the new root is there at once.
    viewer->disableAnimationsForNextUpdate();
    view->setRootObject(f.value(t.father));
    QVERIFY(!viewer->isAnimating());
}

void TestInteractiveTreeView::sampleTreePictures_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("dark");
    // Two appearances by three zoom levels give six rows, with names such as "0.4 dark".
    for (bool dark : {false, true})
        for (double zoom : {1.0, 0.4, 0.12})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(zoom).arg(dark ? "dark" : "light")))
                << zoom << dark;
}

void TestInteractiveTreeView::sampleTreePictures()
{
    QFETCH(double, zoom);
    QFETCH(bool, dark);
    // Set before the view is made, so it is built and drawn in this appearance. The setting
    // reaches beyond the fixture and is put back to light at the end.
    TestSupport::setDarkAppearance(dark);
    Fixture f;
    // A missing sample tree skips the row instead of failing it.
    if (!SampleTreeFixture::importSampleTree(f.context))
        QSKIP("sample tree missing");
    f.context->processPendingChanges();
    InteractiveTreeView *view = f.makeView();
    view->resize(1400, 900);
    Person *root = f.context->startPerson() ? f.context->startPerson() : f.context->anyPersonInContext();
    // A person in the middle of the tree shows most: the start person's first grandchild if any.
    for (BaseObject *c : root->allChildren())
        if (!static_cast<Person *>(c)->allChildren().empty()) {
            // Takes the first child with children of their own, so cards appear above and below
            // the root. If there is none, the start person stays.
            root = static_cast<Person *>(c);
            break;
        }
    view->setRootObject(f.value(root));
    view->setSelectedObjects({f.value(root)});
    flat(view)->setZoom(float(zoom));
    // A hovered card appears only in the pictures at full zoom, and only if the root's card has an
    // area.
    if (!view->infoContainer()->rootObjectInfo()->rect().isEmpty() && zoom >= 1)
        flat(view)->setHoveredInfo(view->infoContainer()->rootObjectInfo());
    QVERIFY(view->infoContainer()->count() > 5);
    // The zoom goes in as a whole percentage, so 0.4 in dark gives
    // "interactivetree-sample-40-dark" and each row writes its own picture.
    const QString name = QStringLiteral("interactivetree-sample-%1-%2")
                             .arg(int(zoom * 100))
                             .arg(dark ? "dark" : "light");
    QVERIFY(!TestSupport::grabToPng(view, name).isEmpty());
    TestSupport::setDarkAppearance(false);
}

void TestInteractiveTreeView::largeTreePicture()
{
    Fixture f;
    // Turned off before generating, so that creating 10000 persons does not fill the undo history.
    f.context->setUndoRegistrationEnabled(false);
    SyntheticTreeOptions options;
    options.personCount = 10000;
    SyntheticTreeGenerator::generate(f.context, options);
    f.context->processPendingChanges();
    InteractiveTreeView *view = f.makeView();
    view->resize(1400, 900);
    Person *root = nullptr;
    for (BaseObject *o : f.context->allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        // Takes the first person with two parents and at least two children, which gives the
        // picture cards on both sides of the root.
        if (p->allParents().size() == 2 && p->allChildren().size() >= 2) {
            root = p;
            break;
        }
    }
    // Ends the test here if nobody matched, before the null pointer would be used as root.
    QVERIFY(root);
    view->setRootObject(f.value(root));
    QVERIFY(view->infoContainer()->cardCount() > 10);
    QVERIFY(!TestSupport::grabToPng(view, QStringLiteral("interactivetree-10000")).isEmpty());
}

ALR_TEST_MAIN(TestInteractiveTreeView)
#include "tst_interactivetreeview.moc"
