/*
 * Drives a path pane container inside a real window and checks which pane is current after its
 * path of descriptions changes, how the old pane leaves, and how long input stays locked. The
 * tests present panes through the window or call the controller directly, then compare the path,
 * the current pane and the log that the fixture panes write to. That log is one shared instance,
 * so init resets it before each test along with building a new document and window. Animations
 * start switched off, which makes a change take effect within the call; tests about slides turn
 * them on first and then have to wait for the end.
 */
#include "support/TestSupport.h"

#include "PaneTestFixtures.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "panes/PathPaneContainerNavigationBarTitleView.h"
#include "panes/UnavailableFunctionPane.h"

#include <QApplication>
#include <QLabel>
#include <QThread>

class TestPathPaneContainer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void presentReplacesTopLevelAndPushesOthers();
    void inPlaceUpdateKeepsThePane();
    void inPlaceUpdateRefusedForAnotherCategory();
    void forcedSkipRebuildsEvenWhenUpdatable();
    void invalidPushedDescriptionIsPoppedWithoutSnapshot();
    void invalidRootGoesBackAndDropsTheForwardState();
    void unbuildableRootShowsTheUnavailablePane();
    void quickChangesWhileLoadingBuildOnlyTheLast();
    void readOnlyChangeReloadsWithoutAnimation();
    void emptyPathTellsTheDelegate();
    void pathWaitsForThePaneToAgree();
    void transitionCodes_data();
    void transitionCodes();
    void unanimatedOldPaneIsTornDownOnTheNextTurn();
    void animatedTransitionLocksInputUntilTheSlideInEnds();
    void animationLockClearsWhenTheViewGoesAndNeverOutlastsASecond();

private:
    // Declared ahead of the window, which is handed a bare pointer to it: members are destroyed in
    // reverse order, so the document outlives the window even without cleanup.
    std::unique_ptr<FakeDocument> m_document;
    std::unique_ptr<TestPaneWindow> m_window;
    PathPaneContainerController *controller() const
    {
        return m_window->pathPaneContainerController();
    }
    // Hands out a bare pointer that keeps nothing alive. Fetch it again for each check instead of
    // holding it while the controller is given another container.
    FunctionPaneDescriptionsContainer *path() const
    {
        return controller()->functionPaneDescriptionContainer().get();
    }
};

void TestPathPaneContainer::init()
{
    // Also undoes the setting left behind by a test that switched animations on, since cleanup
    // does not restore it.
    setAnimations(false);
    PaneLog::instance().reset();
    m_document = std::make_unique<FakeDocument>();
    m_window = std::make_unique<TestPaneWindow>(m_document.get());
    m_window->show();
}

void TestPathPaneContainer::cleanup()
{
    // The window goes first because it was built on a bare pointer to the document.
    m_window.reset();
    m_document.reset();
    // Lets work already posted to the event loop run now, so it cannot reach into the next test.
    QCoreApplication::processEvents();
}

void TestPathPaneContainer::presentReplacesTopLevelAndPushesOthers()
{
    // The path length runs 1, 2, 3, 1. ListTestPane and ChartTestPane start the path afresh, while
    // EditTestPane is added at the end, even on top of another EditTestPane.
    m_window->present("ListTestPane", "Persons");
    QCOMPARE(path()->count(), 1);
    m_window->present("EditTestPane", "Ada");
    QCOMPARE(path()->count(), 2);
    QCOMPARE(controller()->currentPaneController()->className(), QStringLiteral("EditTestPane"));
    m_window->present("EditTestPane", "Charles");
    QCOMPARE(path()->count(), 3);
    m_window->present("ChartTestPane", "Chart");
    QCOMPARE(path()->count(), 1);
    QCOMPARE(controller()->currentPaneController()->className(), QStringLiteral("ChartTestPane"));
    // A null description is accepted and leaves the path as it was.
    controller()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(nullptr);
    QCOMPARE(path()->count(), 1);
}

void TestPathPaneContainer::inPlaceUpdateKeepsThePane()
{
    m_window->present("ListTestPane");
    auto first = makeDescription("EditTestPane", "Ada");
    first->setAttribute("updatable", true);
    controller()->appendFunctionPaneWithFunctionPaneDescription(first);
    // A QPointer turns null when its pane is deleted, so a new pane that happens to get the same
    // address cannot pass for the old one.
    QPointer<BaseFunctionPaneController> pane = controller()->currentPaneController();
    // Read after the append, so that only the replacement below could raise the count.
    const int rebuilds = m_window->rebuilds;
    auto second = makeDescription("EditTestPane", "Charles");
    second->setAttribute("updatable", true);
    controller()->replaceFunctionPaneWithFunctionPaneDescription(second);
    QCOMPARE(controller()->currentPaneController(), pane.data());
    // Same pane object, new description: the pane took over the second description instead of
    // being built again.
    QCOMPARE(pane->functionPaneDescription(), second);
    QCOMPARE(m_window->rebuilds, rebuilds); // no delegate call for an update
}

// All the descriptions here are marked updatable, so the preferred category decides. With "Edit"
// selected, "Charts" forces a new pane and "Edit" keeps the existing one.
void TestPathPaneContainer::inPlaceUpdateRefusedForAnotherCategory()
{
    m_window->selectedCategory = m_window->categories.at(0); // "Edit"
    m_window->present("ListTestPane");
    auto first = makeDescription("EditTestPane", "Ada");
    first->setAttribute("updatable", true);
    controller()->appendFunctionPaneWithFunctionPaneDescription(first);
    QPointer<BaseFunctionPaneController> pane = controller()->currentPaneController();
    auto second = makeDescription("EditTestPane", "Charles");
    second->setAttribute("updatable", true);
    second->setPreferredCategoryIdentifier("Charts");
    controller()->replaceFunctionPaneWithFunctionPaneDescription(second);
    // If the old pane is already deleted the guard reads null, which still differs from the
    // current pane, so the check holds whether or not the teardown has run.
    QVERIFY(controller()->currentPaneController() != pane.data());
    QCOMPARE(controller()->currentPaneController()->functionPaneDescription(), second);

    // The same category lets it update.
    pane = controller()->currentPaneController();
    auto third = makeDescription("EditTestPane", "Mary");
    third->setAttribute("updatable", true);
    third->setPreferredCategoryIdentifier("Edit");
    controller()->replaceFunctionPaneWithFunctionPaneDescription(third);
    QCOMPARE(controller()->currentPaneController(), pane.data());
}

void TestPathPaneContainer::forcedSkipRebuildsEvenWhenUpdatable()
{
    auto first = makeDescription("EditTestPane", "Ada");
    first->setAttribute("updatable", true);
    controller()->replaceAllFunctionPanesWithFunctionPaneDescription(first);
    QPointer<BaseFunctionPaneController> pane = controller()->currentPaneController();
    auto second = makeDescription("EditTestPane", "Charles");
    second->setAttribute("updatable", true);
    // Has to come before the change it is meant for. Without it this replacement would be an
    // in-place update, as both descriptions are updatable.
    controller()->nextChangeInFunctionPaneDescriptionsShouldForceSkipUpdatingOfCurrentPane();
    controller()->replaceFunctionPaneWithFunctionPaneDescription(second);
    QVERIFY(controller()->currentPaneController() != pane.data());
    // The flag holds for one change only.
    pane = controller()->currentPaneController();
    auto third = makeDescription("EditTestPane", "Mary");
    third->setAttribute("updatable", true);
    controller()->replaceFunctionPaneWithFunctionPaneDescription(third);
    QCOMPARE(controller()->currentPaneController(), pane.data());
}

void TestPathPaneContainer::invalidPushedDescriptionIsPoppedWithoutSnapshot()
{
    m_window->present("ListTestPane", "Persons");
    m_window->present("EditTestPane", "Ada");
    // Taken before the invalid push, so the later comparison counts just the snapshots that the
    // push and the automatic pop add.
    const int snapshots = int(path()->functionPaneDescriptionsHistory().size());
    m_window->present("InvalidTestPane");
    // The invalid description was pushed as a third entry and then taken off again, which leaves
    // the list and "Ada".
    QCOMPARE(path()->count(), 2);
    QCOMPARE(path()->lastFunctionPaneDescription()->attribute("title").toString(),
             QStringLiteral("Ada"));
    // Only the push itself took a snapshot.
    QCOMPARE(int(path()->functionPaneDescriptionsHistory().size()), snapshots + 1);
    QCOMPARE(controller()->currentPaneController()->className(), QStringLiteral("EditTestPane"));
}

void TestPathPaneContainer::invalidRootGoesBackAndDropsTheForwardState()
{
    m_window->present("ListTestPane", "Persons");
    // This replaces the whole path, so nothing lies beneath the invalid description to pop back
    // to. The container has to return to the earlier state in its history, the list.
    controller()->replaceAllFunctionPanesWithFunctionPaneDescription(
        makeDescription("InvalidTestPane"));
    QCOMPARE(path()->count(), 1);
    QCOMPARE(path()->lastFunctionPaneDescription()->functionPaneName(),
             QStringLiteral("ListTestPane"));
    QCOMPARE(controller()->currentPaneController()->className(), QStringLiteral("ListTestPane"));
    // A forward step would lead straight back to the invalid description, so going back must not
    // leave one.
    QVERIFY(!path()->canGoForwardInHistory());
    // With the forward state dropped, the history is no longer at a stored position, which it
    // reports as -1.
    QCOMPARE(path()->currentIndexInHistory(), -1);
}

void TestPathPaneContainer::unbuildableRootShowsTheUnavailablePane()
{
    // Must be registered before the call that logs the warning. The test also fails if the warning
    // never comes, so this line checks its exact text too.
    QTest::ignoreMessage(QtWarningMsg, "No Function Pane for Pane Name NoSuchPane");
    controller()->setFunctionPaneDescriptionContainer(
        FunctionPaneDescriptionsContainer::containerWithRootFunctionPaneDescription(
            makeDescription("NoSuchPane")));
    // The cast gives null for any other kind of pane, so the check below proves which fallback was
    // built.
    auto *pane = qobject_cast<UnavailableFunctionPane *>(controller()->currentPaneController());
    QVERIFY(pane);
    auto *title = pane->contentView()->findChild<QLabel *>("emptyStateTitle");
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("This function is not available."));
    // isVisibleTo asks whether the label is shown as far as its ancestors up to the window are
    // concerned, so the answer does not depend on the window itself being on screen.
    QVERIFY(title->isVisibleTo(m_window.get()));
    QTest::qWait(50);
    QVERIFY(!controller()->navigationBar()->titleView()->currentTitleImage().isNull());
    TestSupport::grabToPng(m_window.get(), "panes_unavailable_function");
}

void TestPathPaneContainer::quickChangesWhileLoadingBuildOnlyTheLast()
{
    // A slow pane is not built within the call: a loading screen takes its place and the real
    // build is left pending for the event loop.
    m_window->present("SlowTestPane", "first");
    QVERIFY(controller()->currentOuterPaneView()->isShowingLoadingScreen());
    QVERIFY(controller()->hasPendingDelayedAdd());
    QCOMPARE(controller()->currentOuterPaneView()->rightLayoutMarginForBars(), 0);
    // Arrives before the event loop has turned, so the build of "first" is still pending and has
    // to be dropped.
    m_window->present("SlowTestPane", "second");
    spinEventLoop();
    QVERIFY(!controller()->hasPendingDelayedAdd());
    // The log names the panes that really loaded. The absence of "first" shows that its build was
    // cancelled and not merely covered by the second one.
    QCOMPARE(PaneLog::instance().loaded, QStringList({"SlowTestPane:second"}));
    QVERIFY(!controller()->currentOuterPaneView()->isShowingLoadingScreen());
    QCOMPARE(controller()
                 ->currentPaneController()
                 ->functionPaneDescription()
                 ->attribute("title")
                 .toString(),
             QStringLiteral("second"));
}

void TestPathPaneContainer::readOnlyChangeReloadsWithoutAnimation()
{
    setAnimations(true);
    m_window->present("ListTestPane", "Persons");
    m_window->present("EditTestPane", "Ada");
    // The slide of the push has to be over first, or the check for running animations further down
    // would see this one.
    QTRY_VERIFY(!controller()->areAnyPaneAnimationsInProgress());
    QPointer<BaseFunctionPaneController> pane = controller()->currentPaneController();
    // Drops the codes recorded for the two presents, so the log will hold only what the reload
    // adds.
    PaneLog::instance().orderInCodes.clear();
    m_document->setReadOnly(true);
    // No event loop turn lies between the change and this check, so the reload has to happen
    // inside setReadOnly.
    QVERIFY(controller()->currentPaneController() != pane.data());
    QCOMPARE(controller()->currentPaneController()->className(), QStringLiteral("EditTestPane"));
    // Code 0 although animations are on: reloading the same description must not slide.
    QCOMPARE(PaneLog::instance().orderInCodes, QList<int>({0}));
    QVERIFY(!controller()->areAnyPaneAnimationsInProgress());
    QVERIFY(controller()->currentPaneController()->isInReadOnlyMode());
}

void TestPathPaneContainer::emptyPathTellsTheDelegate()
{
    m_window->present("ListTestPane");
    QPointer<BaseFunctionPaneController> pane = controller()->currentPaneController();
    const int rebuilds = m_window->rebuilds;
    controller()->setFunctionPaneDescriptionContainer(
        std::make_shared<FunctionPaneDescriptionsContainer>());
    QCOMPARE(m_window->rebuilds, rebuilds + 1);
    // With no description there is nothing to build, so the container makes one delegate call and
    // leaves the old pane in place.
    QCOMPARE(controller()->currentPaneController(), pane.data());
}

void TestPathPaneContainer::pathWaitsForThePaneToAgree()
{
    m_window->present("DelayingTestPane");
    auto *pane = qobject_cast<DelayingTestPane *>(controller()->currentPaneController());
    QVERIFY(pane);
    m_window->present("ListTestPane");
    // The path has changed, the pane stays until it calls the handler.
    QCOMPARE(path()->lastFunctionPaneDescription()->functionPaneName(),
             QStringLiteral("ListTestPane"));
    QCOMPARE(controller()->currentPaneController(), pane);
    QVERIFY(pane->pendingHandler);
    // Moved into a local first, because the call replaces the pane that stores the handler. The
    // local keeps the callable alive until it returns.
    auto handler = std::move(pane->pendingHandler);
    handler();
    QCOMPARE(controller()->currentPaneController()->className(), QStringLiteral("ListTestPane"));
}

// Each row gives the steps to run and the code expected from the last of them; the codes of the
// earlier steps are thrown away.
void TestPathPaneContainer::transitionCodes_data()
{
    QTest::addColumn<QStringList>("steps"); // each "present:<pane>", "pop", "back"
    QTest::addColumn<bool>("animations");
    QTest::addColumn<int>("code");
    // There is no earlier pane to slide away from, so the code is 0 even with animations on.
    QTest::newRow("first pane") << QStringList{"present:ListTestPane"} << true << 0;
    QTest::newRow("push") << QStringList{"present:ListTestPane", "present:EditTestPane"} << true
                          << 13;
    QTest::newRow("pop") << QStringList{"present:ListTestPane", "present:EditTestPane", "pop"}
                         << true << 12;
    // ChartTestPane gets 10 after ListTestPane and 11 after ReportTestPane in the next row, so the
    // code depends on the pane being left as well as on the one arriving.
    QTest::newRow("category down")
        << QStringList{"present:ListTestPane", "present:ChartTestPane"} << true << 10;
    QTest::newRow("category up") << QStringList{"present:ReportTestPane", "present:ChartTestPane"}
                                 << true << 11;
    QTest::newRow("same category")
        << QStringList{"present:ListTestPane", "present:ColumnTestPane"} << true << 0;
    // The same steps as the push row, so 0 instead of 13 comes from the setting alone.
    QTest::newRow("animations off")
        << QStringList{"present:ListTestPane", "present:EditTestPane"} << false << 0;
}

void TestPathPaneContainer::transitionCodes()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, animations);
    QFETCH(int, code);
    setAnimations(animations);
    for (const QString &step : steps) {
        // Cleared before each step, so after the loop the log holds just the last step's codes.
        // For the push row that is 13, without the 0 of the first pane.
        PaneLog::instance().orderInCodes.clear();
        // The prefix is eight characters long, so mid(8) turns "present:ListTestPane" into
        // "ListTestPane".
        if (step.startsWith("present:"))
            m_window->present(step.mid(8));
        else if (step == "pop")
            controller()->removeLastFunctionPane();
        // Each step must settle before the next starts, or a slide still running could affect the
        // following transition.
        QTRY_VERIFY_WITH_TIMEOUT(!controller()->areAnyPaneAnimationsInProgress(), 2000);
    }
    // The column pane does not record; read its outer view's code through the log of others.
    if (steps.last() == "present:ColumnTestPane") {
        QVERIFY(PaneLog::instance().orderInCodes.isEmpty());
        QCOMPARE(controller()->transitionCodeForOrderIn(controller()->currentOuterPaneView(),
                                                        controller()->currentOuterPaneView()),
                 0);
        return;
    }
    QCOMPARE(PaneLog::instance().orderInCodes, QList<int>({code}));
    const QPoint in = PathPaneContainerController::orderInOffsetForTransition(code);
    // The two offsets must cancel out, so that both views travel the same distance in the same
    // direction. For the push, 13, the new view starts TransitionDistance to the right and the old
    // one leaves by that much to the left.
    QCOMPARE(in + PathPaneContainerController::orderOutOffsetForTransition(code), QPoint());
}

void TestPathPaneContainer::unanimatedOldPaneIsTornDownOnTheNextTurn()
{
    m_window->present("ListTestPane");
    QPointer<BaseFunctionPaneController> old = controller()->currentPaneController();
    QPointer<PathPaneContainerControllerOuterPaneView> oldView =
        controller()->currentOuterPaneView();
    m_window->present("EditTestPane");
    // The change hides the old view at once but only schedules the deletion, so both objects must
    // still exist until the event loop turns.
    QVERIFY(old);
    QVERIFY(oldView);
    QVERIFY(!oldView->isVisible());
    // One pane is waiting, the list pane. The count returns to 0 once the events have been
    // processed.
    QCOMPARE(controller()->panesAwaitingTeardownCount(), 1);
    QCoreApplication::processEvents();
    QVERIFY(!old);
    QVERIFY(!oldView);
    QCOMPARE(controller()->panesAwaitingTeardownCount(), 0);
}

void TestPathPaneContainer::animatedTransitionLocksInputUntilTheSlideInEnds()
{
    setAnimations(true);
    m_window->present("ListTestPane");
    QPointer<PathPaneContainerControllerOuterPaneView> oldView =
        controller()->currentOuterPaneView();
    m_window->present("EditTestPane");
    auto *newView = controller()->currentOuterPaneView();
    QVERIFY(controller()->areAnyPaneAnimationsInProgress());
    // Read before the event loop has run, so the new view still stands at its starting point,
    // almost fully transparent.
    QCOMPARE(newView->pos().x(), PathPaneContainerController::TransitionDistance);
    QVERIFY(newView->paneOpacity() < 0.01);
    QTRY_VERIFY_WITH_TIMEOUT(!controller()->areAnyPaneAnimationsInProgress(), 2000);
    QCOMPARE(newView->pos(), QPoint(0, 0));
    QCOMPARE(newView->paneOpacity(), 1.0);
    // The old view is deleted on its own schedule, which may end after the lock is released, so
    // this waits instead of checking once.
    QTRY_VERIFY(!oldView);
}

void TestPathPaneContainer::animationLockClearsWhenTheViewGoesAndNeverOutlastsASecond()
{
    setAnimations(true);
    m_window->present("ListTestPane");
    m_window->present("EditTestPane");
    QVERIFY(controller()->areAnyPaneAnimationsInProgress());
    controller()->removeCurrentPane(); // the view being animated in goes away
    // Checked without an event loop turn: removing the view has to release the lock itself, not
    // leave it to the end of the animation.
    QVERIFY(!controller()->areAnyPaneAnimationsInProgress());
    // Lets whatever remains of the first transition run out before the second half starts a new
    // one.
    QTest::qWait(400);

    m_window->present("ListTestPane");
    m_window->present("ChartTestPane");
    QVERIFY(controller()->areAnyPaneAnimationsInProgress());
    // The event loop stalls: no animation step, no end call - the lock still lapses.
    QThread::msleep(PathPaneContainerController::MaximumAnimationLockMilliseconds + 50);
    // The sleep blocks this thread, so no timer could have cleared the lock. The answer has to
    // come from comparing the time passed with the maximum at the moment of asking.
    QVERIFY(!controller()->areAnyPaneAnimationsInProgress());
}

ALR_TEST_MAIN(TestPathPaneContainer)
#include "tst_pathpanecontainer.moc"
