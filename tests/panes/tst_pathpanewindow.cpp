/*
 * Checks what the pane window adds around its container: validating menu actions, filtering mouse
 * and key input before it reaches a pane's controls, announcing focus, tinting, and opening and
 * closing deferred windows. Most tests present fixture panes in an exposed window, send input to a
 * control inside the current pane, and read the effect from signal spies, the shared log or the
 * document. The hooks for floating widgets are static and belong to no window, so they are cleared
 * before and after each test.
 */
#include "support/TestSupport.h"

#include "PaneTestFixtures.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/PaneFloatingWidgets.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "panes/PathPaneDeferedWindowController.h"
#include "panes/WindowAdditions.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class TestPathPaneWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void menuValidation_data();
    void menuValidation();
    void undoAndRedoFollowTheStacks();
    void oneOpenWidgetIsClosedAndTheClickPassesThrough();
    void severalOpenWidgetsTakeTheClick();
    void pressOnASplitterIsRoutedToTheColumns();
    void inputIsDroppedWhilePanesAnimate();
    void focusChangesAreAnnounced();
    void keysAreOfferedToThePaneFirst();
    void sameTintTwiceRedrawsOnce();
    void deferredWindowOpensBesideItsSource();
    void closingADeferredWindowAsksThePane();
    void windowAdditions();
    void screenshotOfAWindowWithColumns();

private:
    PathPaneContainerController *controller() const
    {
        return m_window->pathPaneContainerController();
    }
    // Searches the current pane on each call, because a pane change brings a new content view with
    // its own button. The result is null if the pane has no child of that name.
    QPushButton *paneButton() const
    {
        return controller()->currentPaneController()->contentView()->findChild<QPushButton *>(
            "paneButton");
    }
    std::unique_ptr<FakeDocument> m_document;
    std::unique_ptr<TestPaneWindow> m_window;
};

void TestPathPaneWindow::init()
{
    setAnimations(false);
    PaneLog::instance().reset();
    PaneFloatingWidgets::setHooks(nullptr, nullptr);
    m_document = std::make_unique<FakeDocument>();
    m_window = std::make_unique<TestPaneWindow>(m_document.get());
    m_window->show();
    // Input tests need a window that is really on screen. If it is not exposed in time, init fails
    // and the test function is not run.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPathPaneWindow::cleanup()
{
    // Hooks set by a test capture that function's locals by reference, and those are gone by now.
    // They are removed before the window is destroyed so that nothing can call them.
    PaneFloatingWidgets::setHooks(nullptr, nullptr);
    m_window.reset();
    m_document.reset();
    QCoreApplication::processEvents();
}

void TestPathPaneWindow::menuValidation_data()
{
    QTest::addColumn<int>("descriptions");
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("enabled");
    // The root description cannot be closed, so the action needs at least two descriptions in the
    // path.
    QTest::newRow("close pane, one description") << 1 << false << "closeCurrentPane" << false;
    QTest::newRow("close pane, two descriptions") << 2 << false << "closeCurrentPane" << true;
    QTest::newRow("back with history") << 2 << false << "goBackInHistory" << true;
    // The history is the same as in the row above; the open sheet alone turns the action off.
    QTest::newRow("back while a sheet is up") << 2 << true << "goBackInHistory" << false;
    QTest::newRow("back without history") << 1 << false << "goBackInHistory" << false;
    QTest::newRow("forward at the head") << 2 << false << "goForwardInHistory" << false;
    QTest::newRow("select function")
        << 1 << false << "selectFunctionOrCategoryFromMenuItem" << true;
    QTest::newRow("select function under a sheet")
        << 1 << true << "selectFunctionOrCategoryFromMenuItem" << false;
    QTest::newRow("edit mode not offered") << 1 << false << "toggleEditMode" << false;
    // A name the window does not know is answered with false.
    QTest::newRow("unknown") << 1 << false << "somethingElse" << false;
}

void TestPathPaneWindow::menuValidation()
{
    QFETCH(int, descriptions);
    QFETCH(bool, sheet);
    QFETCH(QString, action);
    QFETCH(bool, enabled);
    m_window->present("ListTestPane");
    // The second pane is pushed on the first, which gives both a description to close and an
    // earlier state to go back to.
    if (descriptions > 1)
        m_window->present("EditTestPane");
    // A stack object with the window as parent: it is destroyed when the function returns, before
    // cleanup deletes the window, so the parent never deletes it.
    QDialog dialog(m_window.get());
    if (sheet) {
        dialog.setWindowModality(Qt::WindowModal);
        // open() returns at once, unlike exec(), so the action can be validated while the sheet is
        // up.
        dialog.open();
    }
    QCOMPARE(m_window->validateAction(action), enabled);
    // For the one row that allows closing, the action is also carried out and must take the path
    // from two descriptions to one.
    if (action == "closeCurrentPane" && enabled) {
        m_window->closeCurrentPane();
        QCOMPARE(controller()->functionPaneDescriptionContainer()->count(), 1);
    }
}

void TestPathPaneWindow::undoAndRedoFollowTheStacks()
{
    m_window->present("ListTestPane");
    QVERIFY(!m_window->validateAction("undo"));
    // The stack takes ownership of the command and moves its index from 0 to 1, so there is
    // something to undo and nothing yet to redo.
    m_document->m_undo.push(new QUndoCommand("typing"));
    QVERIFY(m_window->validateAction("undo"));
    QVERIFY(!m_window->validateAction("redo"));
    m_window->undo();
    QCOMPARE(m_document->m_undo.index(), 0);
    QVERIFY(m_window->validateAction("redo"));
    m_window->redo();
    QCOMPARE(m_document->m_undo.index(), 1);
}

void TestPathPaneWindow::oneOpenWidgetIsClosedAndTheClickPassesThrough()
{
    m_window->present("ListTestPane");
    int open = 1;
    int closes = 0;
    // The first hook reports how many widgets are open, the second closes them. Setting the count
    // to 0 there keeps a later query from finding them again.
    PaneFloatingWidgets::setHooks([&](QWidget *) { return open; },
                                  [&](QWidget *) {
                                      ++closes;
                                      open = 0;
                                  });
    QSignalSpy clicked(paneButton(), &QPushButton::clicked);
    // Sends a press and a release. With a single open widget the press closes it and still reaches
    // the button, so the click is complete.
    QTest::mouseClick(paneButton(), Qt::LeftButton);
    QCOMPARE(closes, 1);
    QCOMPARE(clicked.count(), 1);
}

void TestPathPaneWindow::severalOpenWidgetsTakeTheClick()
{
    m_window->present("ListTestPane");
    int open = 2;
    int closes = 0;
    PaneFloatingWidgets::setHooks([&](QWidget *) { return open; },
                                  [&](QWidget *) {
                                      ++closes;
                                      open = 0;
                                  });
    QSignalSpy clicked(paneButton(), &QPushButton::clicked);
    // Press and release are sent apart to show that the widgets are closed on the press already,
    // not on the release.
    QTest::mousePress(paneButton(), Qt::LeftButton);
    QCOMPARE(closes, 1);
    QTest::mouseRelease(paneButton(), Qt::LeftButton);
    // The press was swallowed, so the button never went down and the release alone makes no click.
    QCOMPARE(clicked.count(), 0);
}

void TestPathPaneWindow::pressOnASplitterIsRoutedToTheColumns()
{
    m_window->present("ColumnTestPane");
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto *columns = controller()->currentPaneController()->functionPaneContainerView();
    QVERIFY(columns);
    // The press lands on the list column's content, two points left of the splitter line.
    auto *list =
        columns->functionPaneSubViewControllerWithName("PersonListTestColumn")->contentView();
    const QPoint inColumns(ColumnTestPane::DefaultListWidth - 2, 300);
    // mapFrom needs the list to lie inside the columns view. The point is translated because the
    // event is sent to the list and must carry the list's own coordinates.
    const QPoint inList = list->mapFrom(columns, inColumns);
    QTest::mousePress(list, Qt::LeftButton, {}, inList);
    QVERIFY(columns->isCurrentlyDraggingSplitters());
    // A drag is a move event whose changed button is none while the held buttons include the left
    // one, which is why the two button arguments differ.
    QMouseEvent move(QEvent::MouseMove, QPointF(inList + QPoint(30, 0)),
                     QPointF(list->mapToGlobal(inList + QPoint(30, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &move);
    // The delta counts from the splitter line and not from the press: starting 2 points left of
    // the line and moving 30 to the right ends 28 beyond it.
    QCOMPARE(PaneLog::instance().lastDelta, 28);
    QTest::mouseRelease(list, Qt::LeftButton, {}, inList + QPoint(30, 0));
    QVERIFY(!columns->isCurrentlyDraggingSplitters());
    // overrideCursor returns null when no override is set, so the drag has to take back the cursor
    // it set.
    QVERIFY(!QGuiApplication::overrideCursor());

    // Moving over the splitter line shows the resize cursor, even above a column.
    const QPoint onLine =
        list->mapFrom(columns, QPoint(columns->splitters().first()->position() - 1, 300));
    // The same kind of event with no button held, so it counts as hovering and not as a drag.
    QMouseEvent hover(QEvent::MouseMove, QPointF(onLine), QPointF(list->mapToGlobal(onLine)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &hover);
    QVERIFY(QGuiApplication::overrideCursor());
    QMouseEvent away(QEvent::MouseMove, QPointF(10, 300),
                     QPointF(list->mapToGlobal(QPoint(10, 300))), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list, &away);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestPathPaneWindow::inputIsDroppedWhilePanesAnimate()
{
    setAnimations(true);
    m_window->present("ListTestPane");
    m_window->present("EditTestPane");
    QVERIFY(controller()->areAnyPaneAnimationsInProgress());
    QSignalSpy clicked(paneButton(), &QPushButton::clicked);
    QTest::mouseClick(paneButton(), Qt::LeftButton);
    // The button belongs to the new pane and is already there, but the lock keeps the click from
    // it.
    QCOMPARE(clicked.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!controller()->areAnyPaneAnimationsInProgress(), 2000);
    QTest::mouseClick(paneButton(), Qt::LeftButton);
    // One click and not two: the earlier one was thrown away, not held back until the slide ended.
    QCOMPARE(clicked.count(), 1);
}

void TestPathPaneWindow::focusChangesAreAnnounced()
{
    m_window->present("ListTestPane");
    m_window->activateWindow();
    // setFocus moves the keyboard focus at once only in the active window, so the window has to be
    // active first.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    const void *sender = nullptr;
    NotificationCenter::defaultCenter().addObserver(
        this, PathPaneContainerWindow::ControlDidBecomeFirstResponderNotification,
        [&](const Notification &n) { sender = n.sender; });
    paneButton()->setFocus();
    // The sender arrives as an untyped pointer, so only its identity can be compared. The check
    // follows directly, which means the notice is posted during the focus change.
    QCOMPARE(sender, static_cast<const void *>(paneButton()));
    NotificationCenter::defaultCenter().removeObserver(this);
}

void TestPathPaneWindow::keysAreOfferedToThePaneFirst()
{
    m_window->present("ListTestPane");
    auto *field = new QLineEdit(controller()->currentPaneController()->contentView());
    // The pane is already on screen, and a child created after its parent was shown stays hidden
    // until it is shown itself.
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F5);
    // The key goes to the field, yet the pane takes it first and records it.
    QCOMPARE(PaneLog::instance().keysConsumed, 1);
    QTest::keyClicks(field, "ab");
    QCOMPARE(field->text(), QStringLiteral("ab")); // other keys reach the control
    QCOMPARE(PaneLog::instance().keysConsumed, 1);
}

void TestPathPaneWindow::sameTintTwiceRedrawsOnce()
{
    m_window->setCustomWindowTintColor(Qt::red);
    m_window->setCustomWindowTintColor(Qt::red);
    // The second call brings an equal colour and is ignored. The window is new for each test, so
    // the count began at 0.
    QCOMPARE(m_window->tintChangeCount(), 1);
    QCOMPARE(m_window->customWindowTintColor(), QColor(Qt::red));
}

void TestPathPaneWindow::deferredWindowOpensBesideItsSource()
{
    m_window->setGeometry(100, 500, 800, 600);
    m_window->present("ListTestPane", "Persons");
    m_window->setCustomWindowTintColor(QColor(10, 120, 200));
    controller()->navigationBar()->deferToNewWindow();
    QCOMPARE(m_document->deferredWindowControllers().size(), 1);
    PathPaneDeferedWindowController *deferred = m_document->deferredWindowControllers().first();
    // 32 points right of and 32 points lower than the source window, the same size.
    QCOMPARE(deferred->window()->geometry(), QRect(132, 532, 800, 600));
    QCOMPARE(deferred->window()->windowTitle(), QStringLiteral("Document - Persons"));
    QCOMPARE(deferred->window()->customWindowTintColor(), QColor(10, 120, 200));
    auto *path = deferred->pathPaneContainerController()->functionPaneDescriptionContainer().get();
    // The new window starts a path of its own that holds just the deferred description.
    QCOMPARE(path->count(), 1);
    // The pointers must differ: if both windows shared one description object, a change made in
    // one would show up in the other.
    QVERIFY(path->functionPaneDescriptions().first() !=
            controller()->functionPaneDescriptionContainer()->lastFunctionPaneDescription());
    QCOMPARE(deferred->pathPaneContainerController()->navigationBar()->leftSpacing(), 90);
    QVERIFY(
        deferred->pathPaneContainerController()->disableAutomaticInsetAdjustmentForNavigationBar());
    // The frame is only shifted and no minimum size is applied, so an empty source gives an empty
    // frame at 32, 32.
    QCOMPARE(PathPaneDeferedWindowController::deferredWindowFrameForSourceFrame(QRect()),
             QRect(32, 32, 0, 0));
}

void TestPathPaneWindow::closingADeferredWindowAsksThePane()
{
    auto *deferred = m_document->newPathPaneDeferedWindowForFunctionPaneDescription(
        makeDescription("DelayingTestPane"), Qt::blue);
    QPointer<PathPaneDeferedWindowController> guard(deferred);
    auto *pane = qobject_cast<DelayingTestPane *>(
        deferred->pathPaneContainerController()->currentPaneController());
    QVERIFY(pane);
    // close() returns false because the close is refused for now; the window stays until the pane
    // calls its handler.
    QVERIFY(!deferred->window()->close()); // the pane is asked first
    QVERIFY(deferred->window()->isVisible());
    QVERIFY(pane->pendingHandler);
    // Taken out of the pane before the call, because closing the window leads to the pane's
    // destruction.
    auto handler = std::move(pane->pendingHandler);
    handler();
    // The controller is deleted some time after the handler has run, so the guard is polled.
    QTRY_VERIFY(!guard);
    QVERIFY(m_document->deferredWindowControllers().isEmpty());
}

void TestPathPaneWindow::windowAdditions()
{
    QWidget window;
    window.resize(1000, 700);
    // Each side is limited to the window's size less the spacing: the width is the smaller of 1200
    // and 1000 - 100 = 900, the height the smaller of 500 and 700 - 80 = 620.
    QCOMPARE(WindowAdditions::sizeForSheetWithXSpacing(&window, 100, 80, QSize(1200, 500)),
             QSize(900, 500));
    QDialog sheet(&window);
    // The three widgets are destroyed in reverse order, each before its parent, so no parent
    // deletes a stack object.
    QDialog inner(&sheet);
    // The search climbs through both dialogs to the window, and a window without a parent is its
    // own root.
    QCOMPARE(WindowAdditions::findRootParentWindow(&inner), &window);
    QCOMPARE(WindowAdditions::findRootParentWindow(&window), &window);
    WindowAdditions::instantlyMakeKeyAndOrderFront(&sheet);
    QVERIFY(sheet.isVisible());
    WindowAdditions::instantlyClose(&sheet);
    QVERIFY(!sheet.isVisible());
}

void TestPathPaneWindow::screenshotOfAWindowWithColumns()
{
    QCursor::setPos(m_window->mapToGlobal(QPoint(600, 300))); // over no control
    m_window->resize(980, 620);
    m_window->setCustomWindowTintColor(QColor::fromRgbF(0.2f, 0.45f, 0.75f));
    m_window->present("ColumnTestPane");
    m_window->present("EditTestPane", "Ada Lovelace");
    // Pushing and popping brings ColumnTestPane back as the current pane, now with earlier states
    // in the history.
    m_window->pathPaneContainerController()->removeLastFunctionPane();
    QCoreApplication::processEvents();
    QTest::qWait(400); // the bar buttons cross-fade their state changes
    auto *bar = controller()->bottomButtonBarForCurrentPane();
    QVERIFY(bar && bar->isVisible());
    QVERIFY(controller()->navigationBar()->isVisible());
    const QString file = TestSupport::grabToPng(m_window.get(), "panes_window_with_columns");
    // Proves only that an image was written; what it shows is not compared with anything.
    QVERIFY(QFile::exists(file));
}

ALR_TEST_MAIN(TestPathPaneWindow)
#include "tst_pathpanewindow.moc"
