/*
 * Drives a real pane window over a fake document and checks what its navigation bar shows.
 * Presenting a pane adds a snapshot to the path, and the bar derives its history buttons,
 * long-press menus, defer button and title image from that path, the current pane and the
 * document. The bar and the path are fetched through the window's pane container controller
 * whenever a test asks for them, so nothing is cached between tests. A new document and window are
 * built before each test function and destroyed after it, window first.
 */
#include "support/TestSupport.h"

#include "PaneTestFixtures.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarLongPressButton.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "panes/PathPaneContainerNavigationBarTitleView.h"

#include <QApplication>
#include <QMenu>

class TestNavigationBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void historyButtonStates();
    void historyMenusAreNewestFirstWithoutEmptyTitles();
    void historyMenuStopsAt51Items();
    void choosingAHistoryItemJumpsThere();
    void deferButtonOnlyForDeferrablePanes();
    void narrowBarShowsThePaneNameAlone();
    void editedMarkerAndLockIcon();
    void titleFollowsThePane();
    void titleDimsInAnInactiveWindow();

private:
    QStringList menuTitles(QMenu *menu) const;
    PathPaneContainerNavigationBar *bar() const
    {
        return m_window->pathPaneContainerController()->navigationBar();
    }
    FunctionPaneDescriptionsContainer *path() const
    {
        return m_window->pathPaneContainerController()->functionPaneDescriptionContainer().get();
    }
    // The document is declared before the window because members are destroyed in reverse order,
    // and the window is built with a plain pointer to the document.
    std::unique_ptr<FakeDocument> m_document;
    std::unique_ptr<TestPaneWindow> m_window;
};

void TestNavigationBar::init()
{
    setAnimations(false);
    // The log is one shared instance that outlives the window, so entries from the previous test
    // have to be dropped here.
    PaneLog::instance().reset();
    m_document = std::make_unique<FakeDocument>();
    m_window = std::make_unique<TestPaneWindow>(m_document.get());
    m_window->show();
}

void TestNavigationBar::cleanup()
{
    m_window.reset();
    m_document.reset();
    // Events still posted after both objects are gone are delivered now, not in the middle of the
    // next test.
    QCoreApplication::processEvents();
}

// A null menu gives an empty list, so a test that expects titles fails on the comparison and does
// not crash.
QStringList TestNavigationBar::menuTitles(QMenu *menu) const
{
    QStringList titles;
    if (menu)
        for (QAction *action : menu->actions())
            titles << action->text();
    return titles;
}

void TestNavigationBar::historyButtonStates()
{
    m_window->present("ListTestPane", "A");
    QVERIFY(!bar()->historyBackButton()->isEnabled());
    QVERIFY(!bar()->historyForwardButton()->isEnabled());
    m_window->present("EditTestPane", "B");
    QVERIFY(bar()->historyBackButton()->isEnabled());
    QVERIFY(!bar()->historyForwardButton()->isEnabled()); // at the live head
    // Of the two snapshots A and B, this moves from B to A. Nothing lies behind A, and B now lies
    // ahead, so the two buttons swap their states.
    bar()->historyBack();
    QVERIFY(!bar()->historyBackButton()->isEnabled()); // at the oldest snapshot
    QVERIFY(bar()->historyForwardButton()->isEnabled());
    QCOMPARE(m_window->pathPaneContainerController()->currentPaneController()->className(),
             QStringLiteral("ListTestPane"));
    bar()->historyForward();
    QCOMPARE(m_window->pathPaneContainerController()->currentPaneController()->className(),
             QStringLiteral("EditTestPane"));
    QVERIFY(!bar()->historyForwardButton()->isEnabled());
}

void TestNavigationBar::historyMenusAreNewestFirstWithoutEmptyTitles()
{
    m_window->present("ListTestPane", "one");
    m_window->present("EditTestPane", "two");
    m_window->present("EditTestPane", ""); // a snapshot whose pane has no title
    m_window->present("EditTestPane", "four");
    m_window->present("EditTestPane", "five");
    // At the newest snapshot nothing lies ahead, and the result is a null menu, not an empty one.
    QVERIFY(!bar()->historyMenuForward(true));
    QCOMPARE(bar()->historyBackButton()->longPressButtonDelegate(), bar());
    // The caller owns the returned menu. The current snapshot "five" is left out and the untitled
    // one is skipped, which leaves "four", "two" and "one".
    std::unique_ptr<QMenu> back(bar()->historyMenuForward(false));
    QCOMPARE(menuTitles(back.get()), QStringList({"four", "two", "one"}));

    // The index counts from the oldest snapshot, starting at 0. Both menus then begin with the
    // entry nearest to "two": forward reads "four", "five" and back reads "one".
    path()->jumpToFunctionPaneDescriptionsInHistoryAtIndex(1); // "two"
    std::unique_ptr<QMenu> forward(bar()->historyMenuForward(true));
    QCOMPARE(menuTitles(forward.get()), QStringList({"four", "five"}));
    std::unique_ptr<QMenu> older(bar()->historyMenuForward(false));
    QCOMPARE(menuTitles(older.get()), QStringList({"one"}));
    // The long press of each button asks for its own direction.
    QMenu *pressed = bar()->longPressButtonRequestsPopUpMenu(bar()->historyForwardButton());
    QCOMPARE(menuTitles(pressed), QStringList({"four", "five"}));
    delete pressed;
}

void TestNavigationBar::historyMenuStopsAt51Items()
{
    auto *p = path();
    m_window->present("ListTestPane", "root");
    // The root and 60 numbered entries make 61 snapshots. With "59" current, 60 lie behind it,
    // which is more than the menu takes.
    for (int i = 0; i < 60; ++i)
        p->addFunctionPaneDescription(makeDescription("EditTestPane", QString::number(i)), true);
    std::unique_ptr<QMenu> back(bar()->historyMenuForward(false));
    const QStringList titles = menuTitles(back.get());
    QCOMPARE(titles.size(), PathPaneContainerNavigationBar::MaximumHistoryMenuItems);
    // The cap drops the oldest entries: "58" down to "8" is 58 - 8 + 1 = 51 titles, so "7" to "0"
    // and "root" are missing.
    QCOMPARE(titles.first(), QStringLiteral("58"));
    QCOMPARE(titles.last(), QStringLiteral("8"));
}

void TestNavigationBar::choosingAHistoryItemJumpsThere()
{
    m_window->present("ListTestPane", "one");
    m_window->present("EditTestPane", "two");
    m_window->present("EditTestPane", "three");
    std::unique_ptr<QMenu> back(bar()->historyMenuForward(false));
    // The menu reads "two", "one", so index 1 is the oldest snapshot. Triggering the action runs
    // the jump without showing the menu.
    back->actions().at(1)->trigger(); // "one"
    QCOMPARE(path()->lastFunctionPaneDescription()->attribute("title").toString(),
             QStringLiteral("one"));
    QCOMPARE(m_window->pathPaneContainerController()->currentPaneController()->className(),
             QStringLiteral("ListTestPane"));
}

void TestNavigationBar::deferButtonOnlyForDeferrablePanes()
{
    m_window->present("ListTestPane");
    QVERIFY(bar()->deferToNewWindowButton());
    QVERIFY(bar()->allViewsWithoutSpacers().contains(bar()->deferToNewWindowButton()));
    m_window->present("NotDeferrableTestPane");
    // For a pane that cannot be deferred the button is absent, not merely hidden, so callers have
    // to check the pointer.
    QVERIFY(!bar()->deferToNewWindowButton());
    m_window->present("EditTestPane");
    QVERIFY(bar()->deferToNewWindowButton());
}

void TestNavigationBar::narrowBarShowsThePaneNameAlone()
{
    m_window->present("ListTestPane", "Persons and Families");
    auto *title = bar()->titleView();
    int wideFull = 0;
    // The second argument receives the width that pane and document name need together. At 800
    // both fit, so the image is exactly that wide.
    const QImage wide = title->contentsImageWithMaximumWidth(800, &wideFull);
    QVERIFY(!wide.isNull());
    QCOMPARE(qRound(wide.deviceIndependentSize().width()), wideFull);

    // The pane part alone, as it is drawn without a document.
    m_window->pathPaneContainerController()->setDocument(nullptr);
    int paneOnly = 0;
    title->contentsImageWithMaximumWidth(800, &paneOnly);
    QVERIFY(paneOnly > 0 && paneOnly < wideFull);
    // The document has to be back before the narrow case, otherwise there would be no document
    // name to drop.
    m_window->pathPaneContainerController()->setDocument(m_document.get());

    // A bar no wider than the pane name plus 90 points drops the document name.
    const int narrowWidth = paneOnly + 60;
    // If the pane name took 120, the limit would be 180, below 120 + 90 = 210. The image would
    // shrink to 120 while the reported full width still covers both names.
    int full = 0;
    const QImage narrow = title->contentsImageWithMaximumWidth(narrowWidth, &full);
    QCOMPARE(full, wideFull);
    QCOMPARE(qRound(narrow.deviceIndependentSize().width()), qMin(narrowWidth, paneOnly));
    // Widening brings the document back.
    const QImage again = title->contentsImageWithMaximumWidth(paneOnly + 400, &full);
    QCOMPARE(qRound(again.deviceIndependentSize().width()), qMin(paneOnly + 400, wideFull));
}

void TestNavigationBar::editedMarkerAndLockIcon()
{
    auto *title = bar()->titleView();
    QCOMPARE(title->documentNameString(), QStringLiteral("Document"));
    QCOMPARE(title->documentIconName(), QStringLiteral("DocIcon"));
    m_document->setEdited(true);
    // The name is composed from the document's state at the time of the call, so no pane has to be
    // presented again.
    QCOMPARE(title->documentNameString(), QStringLiteral("Document \u2013 Edited"));
    m_document->setReadOnly(true);
    QCOMPARE(title->documentIconName(), QStringLiteral("FileIconLockIcon"));
    QVERIFY(!title->documentIcon().isNull());
}

void TestNavigationBar::titleFollowsThePane()
{
    m_window->present("ListTestPane", "Persons");
    auto *title = bar()->titleView();
    // The title image is redrawn later than the pane change, so reading it before the pending
    // redraw is done could return the old picture.
    QTRY_VERIFY(!title->hasPendingRedraw());
    QCOMPARE(title->paneNameString(), QStringLiteral("Persons"));
    QVERIFY(!title->currentTitleImage().isNull());
    const QImage before = title->currentTitleImage();
    m_window->present("EditTestPane", "Ada Lovelace");
    QTRY_VERIFY(!title->hasPendingRedraw());
    QCOMPARE(title->paneNameString(), QStringLiteral("Ada Lovelace"));
    QVERIFY(title->currentTitleImage() != before);
    // The title is centred on the bar.
    const QRect r = title->currentTitleRect();
    const int centre = title->mapTo(bar(), r.center()).x();
    QVERIFY(qAbs(centre - bar()->width() / 2) <= 2);
}

void TestNavigationBar::titleDimsInAnInactiveWindow()
{
    auto *title = bar()->titleView();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        QSKIP("The platform does not activate windows");
    QCOMPARE(title->titleOpacity(), 1.0);
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation changes arrive through the window system, so the state is polled before the
    // opacity is read.
    QTRY_VERIFY(!m_window->isActiveWindow());
    QCOMPARE(title->titleOpacity(), 0.5);
}

ALR_TEST_MAIN(TestNavigationBar)
#include "tst_navigationbar.moc"
