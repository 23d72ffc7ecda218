/*
 * Checks a popover window from its plain geometry up to its life on screen. placementFor() is fed
 * rectangles and must answer the edge, the window's place and the arrow tip without a window being
 * shown; most other tests show a popover on a real widget and look at global positions, signals or
 * sizes. An edge names the side of the anchor the popover stands on, and a popover without room
 * there goes to the opposite side. Positions on screen are compared in global coordinates because
 * popover and anchor live in separate windows.
 */
#include "support/TestSupport.h"

#include "platform/widgets/PopoverWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>

using Edge = PopoverWindow::Edge;
// Makes the enum known to the meta-type system, through which addColumn() and QFETCH pass their
// values.
Q_DECLARE_METATYPE(PopoverWindow::Edge)

class TestPopoverWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void arrowStaysOnBodyWhenSlid();
    void showsAnchoredAndClosesOnce();
    void escapeCloses();
    void semiTransientIsToolWindow();
    void contentIsNeverCutOff();
    void staysOnItsAnchorWhenItMoves();
    void screenshot();
};

void TestPopoverWindow::placement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<Edge>("preferred");
    QTest::addColumn<Edge>("expectedEdge");
    QTest::addColumn<QPoint>("expectedTopLeft");
    // Screen 0,0 1000 x 800; window 200 x 100; anchor 100 x 20 or 20 x 100, whose centre
    // (QRect::center) is at 449 or 299.
    QTest::newRow("below") << QRect(400, 300, 100, 20) << Edge::Bottom << Edge::Bottom
                           << QPoint(349, 320);
    // 300 - 100 = 200 puts the window's lower end against the anchor's top. Across, the centre 449
    // less half the width gives 349.
    QTest::newRow("above") << QRect(400, 300, 100, 20) << Edge::Top << Edge::Top
                           << QPoint(349, 200);
    // Beside the anchor the window is centred vertically: the centre 349 less half of 100 gives
    // 299. Its left edge is 400 - 200.
    QTest::newRow("left") << QRect(400, 300, 20, 100) << Edge::Left << Edge::Left
                          << QPoint(200, 299);
    QTest::newRow("right") << QRect(400, 300, 20, 100) << Edge::Right << Edge::Right
                           << QPoint(420, 299);
    // Below the anchor the window would end at 770 + 100 = 870, past 800, so it goes above: 750 -
    // 100 = 650.
    QTest::newRow("below flips up") << QRect(400, 750, 100, 20) << Edge::Bottom << Edge::Top
                                    << QPoint(349, 650);
    // 30 - 100 would be off the top, so the window starts under the anchor at 30 + 20.
    QTest::newRow("above flips down") << QRect(400, 30, 100, 20) << Edge::Top << Edge::Bottom
                                      << QPoint(349, 50);
    QTest::newRow("left flips right") << QRect(50, 300, 20, 100) << Edge::Left << Edge::Right
                                      << QPoint(70, 299);
    // 920 + 200 = 1120 is past 1000, so the window goes to the left of the anchor, at 900 - 200 =
    // 700.
    QTest::newRow("right flips left") << QRect(900, 300, 20, 100) << Edge::Right << Edge::Left
                                      << QPoint(700, 299);
    // The centre 969 asks for a left edge of 869, and the window would end past 1000. There is
    // room below, so it does not flip but slides to 800, and the arrow tip moves to 169 within it.
    QTest::newRow("slides in at the right") << QRect(950, 300, 40, 20) << Edge::Bottom
                                            << Edge::Bottom << QPoint(800, 320);
}

void TestPopoverWindow::placement()
{
    QFETCH(QRect, anchor);
    QFETCH(Edge, preferred);
    QFETCH(Edge, expectedEdge);
    QFETCH(QPoint, expectedTopLeft);
    const QRect screen(0, 0, 1000, 800);
    const auto p = PopoverWindow::placementFor(anchor, QSize(200, 100), preferred, screen);
    QCOMPARE(p.edge, expectedEdge);
    QCOMPARE(p.geometry.topLeft(), expectedTopLeft);
    QCOMPARE(p.geometry.size(), QSize(200, 100));
    QVERIFY(screen.contains(p.geometry));
    // The tip touches the anchor's side and points at its centre.
    const QPoint tip = p.geometry.topLeft() + p.arrowTip;
    // QRect::bottom() and right() are the last pixel inside, hence the + 1 on those two sides and
    // none on the others.
    switch (p.edge) {
    case Edge::Bottom:
        QCOMPARE(tip.y(), anchor.bottom() + 1);
        break;
    case Edge::Top:
        QCOMPARE(tip.y(), anchor.top());
        break;
    case Edge::Left:
        QCOMPARE(tip.x(), anchor.left());
        break;
    case Edge::Right:
        QCOMPARE(tip.x(), anchor.right() + 1);
        break;
    }
    // Along the side the tip is on the anchor's centre even in the row that slides: 800 + 169 =
    // 969.
    if (p.edge == Edge::Top || p.edge == Edge::Bottom)
        QCOMPARE(tip.x(), anchor.center().x());
    else
        QCOMPARE(tip.y(), anchor.center().y());
}

void TestPopoverWindow::arrowStaysOnBodyWhenSlid()
{
    // Anchor at the very edge of the screen: the window slides, the arrow keeps clear of the
    // rounded corner.
    const auto p = PopoverWindow::placementFor(QRect(990, 300, 10, 10), QSize(200, 100),
                                               Edge::Bottom, QRect(0, 0, 1000, 800));
    // Centred on 994 the window would start at 894; sliding puts it at 800..999. The unlimited tip
    // would be at 194 of 200, and the next check bounds it by the corner radius and half the
    // arrow's width.
    QCOMPARE(p.geometry.right(), 999);
    QVERIFY(p.arrowTip.x()
            <= 200 - PopoverWindow::CornerRadius - PopoverWindow::ArrowWidth / 2);
}

void TestPopoverWindow::showsAnchoredAndClosesOnce()
{
    QWidget window;
    window.resize(400, 300);
    auto *button = new QPushButton(QStringLiteral("Anchor"), &window);
    button->setGeometry(150, 100, 100, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Built without a behaviour, so the Qt::Popup check below sees the default.
    PopoverWindow popover;
    auto *content = new QLabel(QStringLiteral("Content"));
    popover.setContentWidget(content);
    popover.setContentSize(QSize(160, 80));
    QSignalSpy willShow(&popover, &PopoverWindow::willShow);
    QSignalSpy didShow(&popover, &PopoverWindow::didShow);
    QSignalSpy willClose(&popover, &PopoverWindow::willClose);
    QSignalSpy didClose(&popover, &PopoverWindow::didClose);
    QVERIFY(popover.showRelativeToRect(button->rect(), button, Edge::Bottom));
    QVERIFY(!popover.showRelativeToRect(button->rect(), button, Edge::Bottom)); // already shown
    QVERIFY(popover.isShown());
    QVERIFY(popover.windowFlags().testFlag(Qt::Popup));
    // Counted with no event loop run since the calls: both signals are sent before
    // showRelativeToRect() returns, and the refused second call sent neither.
    QCOMPARE(willShow.count(), 1);
    QCOMPARE(didShow.count(), 1);
    QCOMPARE(popover.anchorView(), button);
    const QPoint tipGlobal = popover.mapToGlobal(popover.arrowTip());
    const QRect anchorGlobal(button->mapToGlobal(QPoint(0, 0)), button->size());
    // The side asked for may lack room on the screen in use, so the check follows the edge really
    // taken.
    if (popover.actualEdge() == Edge::Bottom)
        QCOMPARE(tipGlobal.y(), anchorGlobal.bottom() + 1);
    else
        QCOMPARE(tipGlobal.y(), anchorGlobal.top());
    QCOMPARE(tipGlobal.x(), anchorGlobal.center().x());
    QCOMPARE(content->size(), QSize(160, 80));
    // The popover has become the content's parent and so deletes it; the test must not.
    QCOMPARE(content->parentWidget(), &popover);

    popover.close();
    QVERIFY(!popover.isShown());
    QCOMPARE(willClose.count(), 1);
    QCOMPARE(didClose.count(), 1);
    // A hide without close still tells both, once.
    QVERIFY(popover.showRelativeToRect(QRect(10, 10, 4, 4), button, Edge::Right));
    popover.hide();
    QCOMPARE(willClose.count(), 2);
    QCOMPARE(didClose.count(), 2);
    // Without an anchor view there is nothing to map the rectangle from, so the call is refused.
    QVERIFY(!popover.showRelativeToRect(QRect(), nullptr, Edge::Top));
}

void TestPopoverWindow::escapeCloses()
{
    QWidget window;
    window.show();
    PopoverWindow popover(PopoverWindow::Behaviour::SemiTransient);
    // The button makes no use of Escape, so the key event travels up to its parent, the popover,
    // which has to handle it.
    auto *field = new QPushButton(QStringLiteral("Inside"));
    popover.setContentWidget(field);
    QSignalSpy didClose(&popover, &PopoverWindow::didClose);
    QVERIFY(popover.showRelativeToRect(QRect(0, 0, 20, 20), &window, Edge::Bottom));
    // Escape pressed in the content reaches the popover.
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(didClose.count(), 1);
    QVERIFY(!popover.isVisible());
}

void TestPopoverWindow::contentIsNeverCutOff()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PopoverWindow popover;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *title = new QLabel(QStringLiteral("Title"), content);
    auto *text = new QLabel(QStringLiteral("A message long enough to wrap over several lines in a "
                                           "narrow popover, which must show all of them."),
                            content);
    // Wrapping makes the label's height depend on its width, so the height needed is known once
    // the width of 200 is applied.
    text->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(text);
    popover.setContentWidget(content);
    // Asked for too little height: the popover grows to its content, at the width asked for.
    popover.setContentSize(QSize(200, 30));
    QVERIFY(popover.showRelativeToRect(QRect(150, 100, 100, 30), &window, Edge::Bottom));
    QCOMPARE(content->width(), 200);
    // totalHeightForWidth() counts both labels, the spacing and the margins at the width in use.
    // The 30 asked for must not act as a limit.
    QVERIFY2(content->height() >= layout->totalHeightForWidth(200),
             qPrintable(QString::number(content->height())));
    // The text is the last item in the layout, so a content widget that is too short would cut it
    // off first.
    QVERIFY(text->geometry().bottom() <= content->rect().bottom());
    popover.close();
}

void TestPopoverWindow::staysOnItsAnchorWhenItMoves()
{
    QWidget window;
    window.resize(400, 400);
    auto *list = new QWidget(&window);
    list->setGeometry(0, 0, 200, 400);
    auto *row = new QPushButton(QStringLiteral("Row"), list);
    row->setGeometry(0, 40, 200, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Declared after its parent window and so destroyed before it. In the other order the window
    // would try to delete an object on the stack.
    PopoverWindow popover(PopoverWindow::Behaviour::SemiTransient, &window);
    popover.setContentWidget(new QLabel(QStringLiteral("Info")));
    popover.setContentSize(QSize(120, 60));
    QVERIFY(popover.showRelativeToRect(row->rect(), row, Edge::Right));
    // Vertical distance from the row's centre to the arrow tip, measured afresh in global
    // coordinates at each call.
    const auto tipOffset = [&] {
        return popover.mapToGlobal(popover.arrowTip()).y() - row->mapToGlobal(row->rect().center()).y();
    };
    // The first distance serves as the reference instead of a fixed 0, since a popover pushed
    // along by the screen edge may hold its arrow off the centre.
    const int offset = tipOffset();
    // The list re-sorts: the row moves down; then the list itself scrolls.
    row->move(0, 200);
    // The row went from 40 to 200, so the tip must have gone down 160 with it. No event loop runs
    // in between: the popover has to follow during move() itself.
    QCOMPARE(tipOffset(), offset);
    // Here the row keeps its position of 200 and its parent moves, so watching the anchor alone
    // would miss it.
    list->move(0, -50);
    QCOMPARE(tipOffset(), offset);
    popover.close();
}

void TestPopoverWindow::semiTransientIsToolWindow()
{
    PopoverWindow popover(PopoverWindow::Behaviour::SemiTransient);
    // The value of Qt::Tool contains the bits of Qt::Popup, so testing for the popup flag would
    // hold for both. Comparing the masked type tells them apart.
    QVERIFY((popover.windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
    // A behaviour changed after construction must reach the window flags too, and keep the
    // frameless hint.
    popover.setBehaviour(PopoverWindow::Behaviour::Transient);
    QVERIFY((popover.windowFlags() & Qt::WindowType_Mask) == Qt::Popup);
    QVERIFY(popover.windowFlags().testFlag(Qt::FramelessWindowHint));
}

void TestPopoverWindow::screenshot()
{
    QWidget window;
    window.setGeometry(300, 200, 300, 200);
    window.show();
    for (Edge edge : {Edge::Bottom, Edge::Left}) {
        // A new popover for each edge; its content is deleted with it at the end of the pass.
        PopoverWindow popover;
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->addWidget(new QLabel(QStringLiteral("Birth: 12 May 1874")));
        layout->addWidget(new QPushButton(QStringLiteral("Edit Event")));
        popover.setContentWidget(content);
        popover.setContentSize(QSize(180, 70));
        // The anchor starts at 140 in a window asked to stand at 300, which leaves 440 pixels on
        // its left for content 180 wide.
        QVERIFY(popover.showRelativeToRect(QRect(140, 90, 20, 20), &window, edge));
        const QString name = edge == Edge::Bottom ? QStringLiteral("popover-bottom")
                                                  : QStringLiteral("popover-left");
        // grabToPng() answers a file path. The check is that a picture was written, not what it
        // shows.
        QVERIFY(QFile::exists(TestSupport::grabToPng(&popover, name)));
        popover.close();
    }
}

ALR_TEST_MAIN(TestPopoverWindow)
#include "tst_popoverwindow.moc"
