/*
 * Opens ColumnTestPane in a test window and checks its two columns and the splitter between them:
 * geometry, hiding with and without animation, dragging, and what is kept in UserDefaults. init()
 * clears the defaults and opens a pane; a test that calls openColumnPane() again gets a new window
 * on the same document, so the hidden state, settings and offsets it then reads have to outlive
 * the window. The tests call the container's splitterMouse functions and animationTick() directly
 * instead of sending real mouse events. Results are read back from the column frames, the splitter
 * and PaneLog.
 */
#include "support/TestSupport.h"

#include "PaneTestFixtures.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "platform/UserDefaults.h"

#include <QApplication>

// Columns and splitters of split panes.
class TestSubViewColumns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void columnsAreBuiltByNameAndLaidOut();
    void hiddenColumnStaysHiddenForANewPane();
    void animatedHideSlidesAndThenRemovesTheColumn();
    void animationStep_data();
    void animationStep();
    void columnSettingFallsBackToThePaneDefault();
    void headerTabShortensTheContent();
    void splitterHitArea_data();
    void splitterHitArea();
    void dragReportsTheDeltaAndRelaysOut();
    void splitterPositionSurvivesClosingAndReopening();
    void cursorPushesAreCounted();
    void rightMarginWithoutAMarkedSplitterIsZero();

private:
    void openColumnPane();
    FunctionPaneContainerView *columns() const;
    FunctionPaneSubViewContainerView *frameOf(const QString &column) const;
    std::unique_ptr<FakeDocument> m_document;
    std::unique_ptr<TestPaneWindow> m_window;
};

void TestSubViewColumns::init()
{
    // With animation off a hide or show is finished when the call returns, so tests can check
    // frames on the next line. The animated test turns it on for itself.
    setAnimations(false);
    PaneLog::instance().reset();
    // Hidden flags, column settings and splitter offsets are stored here. A value left by another
    // test would shift the first layout: a stored offset of -60 makes the list 60 points narrower
    // than DefaultListWidth.
    for (const QString &key : UserDefaults::standardUserDefaults().allKeys())
        UserDefaults::standardUserDefaults().removeObjectForKey(key);
    m_document = std::make_unique<FakeDocument>();
    openColumnPane();
}

void TestSubViewColumns::cleanup()
{
    // The window was given a raw pointer to the document, so it has to be destroyed first.
    m_window.reset();
    m_document.reset();
    // Events posted while closing are handled now instead of in the middle of the next test.
    QCoreApplication::processEvents();
}

void TestSubViewColumns::openColumnPane()
{
    // The old window is gone and its events are handled before the new one is built, so two
    // windows never share the document. When called from init() there is nothing to close.
    m_window.reset();
    QCoreApplication::processEvents();
    m_window = std::make_unique<TestPaneWindow>(m_document.get());
    m_window->show();
    m_window->present("ColumnTestPane");
    QVERIFY(columns());
}

FunctionPaneContainerView *TestSubViewColumns::columns() const
{
    // Looked up again on each call because reopening replaces the window and the pane in it. A
    // pointer kept from before openColumnPane() would dangle.
    auto *pane = m_window->pathPaneContainerController()->currentPaneController();
    return pane ? pane->functionPaneContainerView() : nullptr;
}

FunctionPaneSubViewContainerView *TestSubViewColumns::frameOf(const QString &column) const
{
    // Gives null for an unknown column name. A hidden column still has its controller, so being
    // hidden is no reason for null. columns() itself must not be null here.
    auto *c = columns()->functionPaneSubViewControllerWithName(column);
    return c ? c->view() : nullptr;
}

void TestSubViewColumns::columnsAreBuiltByNameAndLaidOut()
{
    QCOMPARE(columns()->subViewControllers().size(), 2);
    QVERIFY(columns()->isSubViewControllerVisible("PersonListTestColumn"));
    auto *pane = m_window->pathPaneContainerController()->currentPaneController();
    // The list starts below the top margin and loses both margins in height. The details column
    // begins at DefaultListWidth + 1 because the splitter line takes the one point between them.
    QCOMPARE(frameOf("PersonListTestColumn")->geometry(),
             QRect(0, pane->topLayoutMargin(), ColumnTestPane::DefaultListWidth,
                   columns()->height() - pane->topLayoutMargin() - pane->bottomLayoutMargin()));
    QCOMPARE(pane->topLayoutMargin(), PathPaneContainerController::NavigationBarDefaultHeight);
    QVERIFY(pane->bottomLayoutMargin() >= 48);
    QCOMPARE(frameOf("PersonDetailsTestColumn")->geometry().x(),
             ColumnTestPane::DefaultListWidth + 1);
    QVERIFY(
        frameOf("PersonListTestColumn")->controller()->contentView()->isVisibleTo(m_window.get()));
    QCOMPARE(columns()->splitters().size(), 1);
}

void TestSubViewColumns::hiddenColumnStaysHiddenForANewPane()
{
    columns()->hideSubViewControllerWithName("PersonListTestColumn");
    const QString key = "SubViewControllerIsHidden_ColumnTestPane_PersonListTestColumn";
    // The key joins a prefix, the pane name and the column name, so columns of the same name in
    // different panes keep separate flags.
    QCOMPARE(columns()->keyForSubViewControllerIsHidden("PersonListTestColumn"), key);
    QVERIFY(UserDefaults::standardUserDefaults().boolForKey(key));
    // Without animation the frames change at once and the hidden column leaves the view tree.
    QVERIFY(!columns()->isSubViewControllerVisible("PersonListTestColumn"));
    // The details column moves to the left edge; no point is kept free for the splitter.
    QCOMPARE(frameOf("PersonDetailsTestColumn")->geometry().x(), 0);
    QVERIFY(
        columns()->functionPaneSubViewControllerWithName("PersonListTestColumn")); // it lives on

    openColumnPane();
    // No hide call was made on this window: the flag stored by the previous one is enough.
    QVERIFY(!columns()->isSubViewControllerVisible("PersonListTestColumn"));
    QCOMPARE(frameOf("PersonDetailsTestColumn")->geometry().x(), 0);

    columns()->toggleSubViewControllerHiddenWithName("PersonListTestColumn");
    QVERIFY(columns()->isSubViewControllerVisible("PersonListTestColumn"));
    QCOMPARE(frameOf("PersonDetailsTestColumn")->geometry().x(),
             ColumnTestPane::DefaultListWidth + 1);
}

void TestSubViewColumns::animatedHideSlidesAndThenRemovesTheColumn()
{
    setAnimations(true);
    columns()->hideSubViewControllerWithName("PersonListTestColumn");
    QVERIFY(columns()->isCurrentlyAnimatingSplitters());
    QVERIFY(columns()->isSubViewControllerVisible("PersonListTestColumn")); // still sliding
    // The target lies one full column width to the left, just outside the container. The frame
    // itself still has to travel there.
    QCOMPARE(frameOf("PersonListTestColumn")->animationTargetRect().x(),
             -ColumnTestPane::DefaultListWidth);
    // One step is made by hand, before the event loop can run any other. With dt 0.01 it covers at
    // most 100 * 15 * 0.01 = 15 points, and the limit of 16 leaves one for rounding.
    columns()->animationTick(0.01);
    const int x = frameOf("PersonListTestColumn")->geometry().x();
    QVERIFY(x < 0 && x >= -16); // one step covers at most 100 * 15 * dt points
    // Waiting runs the event loop, so the container finishes the slide by itself. The column
    // leaves the view tree only at the end of it.
    QTRY_VERIFY_WITH_TIMEOUT(!columns()->isCurrentlyAnimatingSplitters(), 5000);
    QVERIFY(!columns()->isSubViewControllerVisible("PersonListTestColumn"));
    QCOMPARE(frameOf("PersonDetailsTestColumn")->geometry().x(), 0);
}

void TestSubViewColumns::animationStep_data()
{
    // The expected values follow one formula: the remaining distance, at most 100, times 15 * dt,
    // added towards the target. The column types must match those in QFETCH exactly, hence the f
    // on the numbers.
    QTest::addColumn<float>("current");
    QTest::addColumn<float>("target");
    QTest::addColumn<float>("dt");
    QTest::addColumn<float>("expected");
    // 250 points remain, capped at 100: 100 * 15 * 0.01 = 15.
    QTest::newRow("far: speed capped at 100") << 0.0f << 250.0f << 0.01f << 15.0f;
    QTest::newRow("far backwards") << 250.0f << 0.0f << 0.01f << 235.0f;
    // 50 points remain, which is under the cap: 50 * 15 * 0.01 = 7.5. The step shrinks with the
    // distance.
    QTest::newRow("slows near the target") << 200.0f << 250.0f << 0.01f << 207.5f;
    // Since steps shrink with the distance, the target would only be approached; the last half
    // point is therefore taken at once.
    QTest::newRow("under one point snaps") << 249.5f << 250.0f << 0.01f << 250.0f;
    // 10 * 15 * 0.5 = 75 would go far past the 10 points that remain, so a long frame ends exactly
    // on the target.
    QTest::newRow("overshoot snaps") << 240.0f << 250.0f << 0.5f << 250.0f;
    QTest::newRow("at the target") << 10.0f << 10.0f << 0.01f << 10.0f;
}

void TestSubViewColumns::animationStep()
{
    QFETCH(float, current);
    QFETCH(float, target);
    QFETCH(float, dt);
    QFETCH(float, expected);
    // QCOMPARE compares floats with a relative tolerance, so the rounding of 0.01f does no harm.
    QCOMPARE(FunctionPaneContainerView::animationStep(current, target, dt), expected);
}

void TestSubViewColumns::columnSettingFallsBackToThePaneDefault()
{
    auto *column = columns()->functionPaneSubViewControllerWithName("PersonListTestColumn");
    QCOMPARE(column->globalKeyForKey("sortKey"),
             QStringLiteral("ColumnTestPane_PersonListTestColumn_sortKey"));
    // init() left nothing stored, so this value is the fallback. The write below goes to
    // UserDefaults under the global key and takes precedence from then on.
    QCOMPARE(column->preferenceValue("sortKey").toString(), QStringLiteral("lastName"));
    column->setPreferenceValue("sortKey", "birthDate");
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(
                 "ColumnTestPane_PersonListTestColumn_sortKey"),
             QStringLiteral("birthDate"));
    openColumnPane();
    // The earlier pointer belonged to the closed window and has to be fetched again.
    column = columns()->functionPaneSubViewControllerWithName("PersonListTestColumn");
    QCOMPARE(column->preferenceValue("sortKey").toString(), QStringLiteral("birthDate"));
    // With neither a stored value nor a default the result is an invalid QVariant, which callers
    // can tell from an empty string.
    QVERIFY(!column->preferenceValue("neverSet").isValid());
}

void TestSubViewColumns::headerTabShortensTheContent()
{
    auto *column = columns()->functionPaneSubViewControllerWithName("PersonListTestColumn");
    const QRect frame = column->view()->rect();
    // The header takes the top 23 points, so the content starts at y 23 and is 23 shorter. Both
    // rectangles are in the column view's own coordinates.
    QCOMPARE(column->contentRect(), QRect(0, 23, frame.width(), frame.height() - 23));
    QCOMPARE(column->contentView()->geometry(), column->contentRect());
}

void TestSubViewColumns::splitterHitArea_data()
{
    // dx counts from the splitter's default position, y from the top of the container. The
    // tolerance is inclusive: 3 points off still hits, 4 points off misses.
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("hit");
    QTest::newRow("on the line") << 0 << 200 << true;
    QTest::newRow("3 points right") << 3 << 200 << true;
    QTest::newRow("3 points left") << -3 << 200 << true;
    QTest::newRow("4 points right") << 4 << 200 << false;
    // Exactly on the line, but at a height the navigation bar covers, so it must not start a drag.
    QTest::newRow("under the navigation bar") << 0 << 20 << false;
}

void TestSubViewColumns::splitterHitArea()
{
    QFETCH(int, dx);
    QFETCH(int, y);
    QFETCH(bool, hit);
    const int x = ColumnTestPane::DefaultListWidth + dx;
    // The same point is asked for in two ways. splitterViewForPoint() takes container coordinates
    // and a tolerance; checkForSplitterHitWithEvent() takes window coordinates, hence mapTo(), and
    // has to agree with a tolerance of 3.
    QCOMPARE(columns()->splitterViewForPoint(QPoint(x, y), 3) != nullptr, hit);
    QCOMPARE(
        columns()->checkForSplitterHitWithEvent(columns()->mapTo(m_window.get(), QPoint(x, y))),
        hit);
}

void TestSubViewColumns::dragReportsTheDeltaAndRelaysOut()
{
    const int x = ColumnTestPane::DefaultListWidth;
    // Pressed 2 points beside the line on purpose: the delta reported below is 40, not 38, because
    // it counts from the splitter's position and not from where the mouse went down.
    columns()->splitterMouseDown(QPoint(x + 2, 300));
    QVERIFY(columns()->isCurrentlyDraggingSplitters());
    columns()->splitterMouseDragged(QPoint(x + 40, 300));
    QCOMPARE(PaneLog::instance().lastDelta, 40);
    QCOMPARE(frameOf("PersonListTestColumn")->width(), x + 40);
    QCOMPARE(columns()->splitters().first()->geometry().x(), x + 40);
    columns()->splitterMouseUp();
    QVERIFY(!columns()->isCurrentlyDraggingSplitters());
    // The pane clamps the offset.
    columns()->splitterMouseDown(QPoint(x + 40, 300));
    // Asks for 900 points but ends at 200. The limit counts from the default width, so the 40
    // points of the first drag are part of the 200.
    columns()->splitterMouseDragged(QPoint(x + 900, 300));
    columns()->splitterMouseUp();
    QCOMPARE(frameOf("PersonListTestColumn")->width(), x + 200);
}

void TestSubViewColumns::splitterPositionSurvivesClosingAndReopening()
{
    const int x = ColumnTestPane::DefaultListWidth;
    columns()->splitterMouseDown(QPoint(x, 300));
    columns()->splitterMouseDragged(QPoint(x - 60, 300));
    columns()->splitterMouseUp();
    const QString key = "SplitterUserInfo_ColumnTestPane_personListSplitter";
    QCOMPARE(columns()->splitters().first()->keyForUserInfoInUserDefaults(), key);
    // What is stored is the offset from the default position, not the position itself. Releasing
    // the mouse is enough to have it written.
    QCOMPARE(UserDefaults::standardUserDefaults().dictionaryForKey(key).value("offset").toInt(),
             -60);

    openColumnPane();
    QCOMPARE(columns()->splitters().first()->offset(), -60);
    // The position is worked out again as default plus offset, and the list width follows it.
    QCOMPARE(columns()->splitters().first()->position(), x - 60);
    QCOMPARE(frameOf("PersonListTestColumn")->width(), x - 60);
}

void TestSubViewColumns::cursorPushesAreCounted()
{
    FunctionPaneContainerViewSplitterView splitter(
        "s", FunctionPaneContainerViewSplitterView::Vertical, nullptr);
    // The override cursor belongs to the whole application and is a stack, so two pushes need two
    // pops. After the first pop the cursor must still be set.
    splitter.pushCursorForSplitter();
    splitter.pushCursorForSplitter();
    // A vertical splitter line moves sideways, so it shows the horizontal split cursor.
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::SplitHCursor);
    splitter.popCursorForSplitter();
    QVERIFY(QGuiApplication::overrideCursor());
    splitter.popCursorForSplitter();
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        FunctionPaneContainerViewSplitterView gone("t", 0, nullptr);
        // Left without a pop on purpose; the end of the block destroys the splitter while its push
        // is still outstanding.
        gone.pushCursorForSplitter();
    }
    QVERIFY(!QGuiApplication::overrideCursor()); // a destroyed splitter leaves no cursor
    FunctionPaneContainerViewSplitterView fixed("f", 1, nullptr);
    fixed.setCanBeMoved(false);
    // A splitter that cannot be moved ignores the push, so nothing has to be popped afterwards.
    fixed.pushCursorForSplitter();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSubViewColumns::rightMarginWithoutAMarkedSplitterIsZero()
{
    QCOMPARE(columns()->rightMarginForBarsFromSplitters(), 0);
    auto *pane = m_window->pathPaneContainerController()->currentPaneController();
    int announced = 0;
    connect(pane, &PreferenceSavingPaneController::didChangeValueForKey, this,
            [&](const QString &key) {
                // The signal carries the names of other values too, so only this key is counted.
                if (key == "rightLayoutMarginForBars")
                    ++announced;
            });
    columns()->layoutSubViewControllersAndAnimate(false);
    QCOMPARE(announced, 0);
    // Once marked, the splitter defines the margin as the width to its right: a container 800 wide
    // with a list of 200 would give 600. The next layout notices the change from 0 and announces
    // it once.
    columns()->splitters().first()->setSetsRightMarginForBars(true);
    columns()->layoutSubViewControllersAndAnimate(false);
    QCOMPARE(announced, 1);
    QCOMPARE(pane->rightLayoutMarginForBars(),
             columns()->width() - ColumnTestPane::DefaultListWidth);
}

ALR_TEST_MAIN(TestSubViewColumns)
#include "tst_subviewcolumns.moc"
