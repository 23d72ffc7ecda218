/*
 * Checks the PlatformAdditions functions on real widgets: how far ancestors cut a widget off (0
 * not at all, 1 partly, 2 entirely), and the two kinds of insets a scroll area can carry. Content
 * insets move the viewport itself, while scroller insets shorten the vertical scroll bar and leave
 * the viewport and the scroll range alone. The data slots supply geometry and expected values; the
 * tests build widgets around them and compare positions in pixels, without a frame where exact
 * edges matter.
 */
#include "support/TestSupport.h"

#include "platform/widgets/PlatformAdditions.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

using namespace PlatformAdditions;

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name, which then runs once per row.
class TestPlatformAdditions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clippingByAncestors_data();
    void clippingByAncestors();
    void clippingInsideScrolledContent();
    void contentInsetsAreTakenOff_data();
    void contentInsetsAreTakenOff();
    void settingInsetsKeepsScrollPosition();
    void scrollBarStaysBetweenTheBars_data();
    void scrollBarStaysBetweenTheBars();
};

void TestPlatformAdditions::clippingByAncestors_data()
{
    QTest::addColumn<QRect>("childGeometry");
    QTest::addColumn<int>("expected");
    // The child lives in a 100 x 100 box at (50, 50) of a 400 x 300 window.
    QTest::newRow("inside") << QRect(10, 10, 30, 30) << 0;
    // Equal rectangles count as unclipped: the child covers 0..99 both ways, just what the box
    // offers.
    QTest::newRow("touching edges") << QRect(0, 0, 100, 100) << 0;
    // Columns 80..119 against 0..99: 20 of the 40 stick out.
    QTest::newRow("half out right") << QRect(80, 10, 40, 20) << 1;
    QTest::newRow("half out top") << QRect(10, -10, 20, 20) << 1;
    // x = 150 in the box is 200 in the window, well inside its 400, so the 2 has to come from the
    // box.
    QTest::newRow("entirely out") << QRect(150, 10, 20, 20) << 2;
    // Column 100 is the first one outside 0..99, so not a single pixel shows although the
    // rectangles touch.
    QTest::newRow("just past the edge") << QRect(100, 0, 10, 10) << 2;
}

void TestPlatformAdditions::clippingByAncestors()
{
    QFETCH(QRect, childGeometry);
    QFETCH(int, expected);
    QWidget window;
    window.resize(400, 300);
    auto *box = new QWidget(&window);
    box->setGeometry(50, 50, 100, 100);
    auto *child = new QWidget(box);
    child->setGeometry(childGeometry);
    QCOMPARE(checkIfViewIsClippedBySuperViews(child), expected);
    QCOMPARE(checkIfViewIsClippedBySuperViews(&window), 0); // no parent
    QCOMPARE(checkIfViewIsClippedBySuperViews(nullptr), 0);
}

void TestPlatformAdditions::clippingInsideScrolledContent()
{
    QScrollArea area;
    // Without frame and scroll bars the viewport is the full 200 x 100, so the positions below
    // need no correction. The hidden bars still hold a value and scroll the content.
    area.setFrameShape(QFrame::NoFrame);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.resize(200, 100);
    auto *content = new QWidget;
    content->resize(200, 1000);
    auto *row = new QWidget(content);
    row->setGeometry(0, 200, 200, 40);
    area.setWidget(content);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    QCOMPARE(checkIfViewIsClippedBySuperViews(row), 2); // below the visible part
    area.verticalScrollBar()->setValue(180); // row at 20..60 of 100
    QCOMPARE(checkIfViewIsClippedBySuperViews(row), 0);
    area.verticalScrollBar()->setValue(220); // row at -20..20: half scrolled out
    QCOMPARE(checkIfViewIsClippedBySuperViews(row), 1);
    // The row is at 200 - 500 = -300, above the viewport where it was below it at first: both
    // sides must give 2.
    area.verticalScrollBar()->setValue(500);
    QCOMPARE(checkIfViewIsClippedBySuperViews(row), 2);
}

void TestPlatformAdditions::contentInsetsAreTakenOff_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("expected");
    // A view from y = 30 to 60 directly in a 300-high scroll area (e.g. a bar's overlay).
    QTest::newRow("no insets") << 0 << 0 << 0;
    // The overlay's rows 30..59 against a visible part that starts at 40: 30..39 are covered,
    // 40..59 are left.
    QTest::newRow("top 40 covers part") << 40 << 0 << 1;
    QTest::newRow("top 60 covers all") << 60 << 0 << 2;
    // 300 - 200 leaves rows 0..99 visible, and the overlay ends at 59.
    QTest::newRow("bottom inset far away") << 0 << 200 << 0;
}

void TestPlatformAdditions::contentInsetsAreTakenOff()
{
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, expected);
    QScrollArea area;
    area.resize(200, 300);
    // A child of the area itself, not of its viewport. Widget nesting alone would give 0 in each
    // row of the table; the difference comes from the insets.
    auto *overlay = new QWidget(&area);
    overlay->setGeometry(0, 30, 100, 30);
    setContentInsetsAndAdjustTopScrollPosition(&area, QMargins(0, top, 0, bottom));
    QCOMPARE(contentInsets(&area), QMargins(0, top, 0, bottom));
    QCOMPARE(checkIfViewIsClippedBySuperViews(overlay), expected);
}

// Shows a 200 x 300 scroll area over content 2000 high; answers the content, or null.
static QWidget *showTallContent(QScrollArea &area)
{
    area.setFrameShape(QFrame::NoFrame);
    area.resize(200, 300);
    auto *content = new QWidget;
    content->resize(180, 2000);
    area.setWidget(content);
    area.show();
    // QVERIFY leaves its function with a plain return, which does not fit one that returns a
    // pointer. The failure is passed on as null and the callers verify it.
    return QTest::qWaitForWindowExposed(&area) ? content : nullptr;
}

void TestPlatformAdditions::settingInsetsKeepsScrollPosition()
{
    QScrollArea area;
    QWidget *content = showTallContent(area);
    QVERIFY(content);

    // At the top: the visible rectangle's origin stays where it was.
    const QPoint before = content->mapTo(area.viewport(), QPoint(0, 0));
    setContentInsetsAndAdjustTopScrollPosition(&area, QMargins(0, 40, 0, 30));
    // Lets posted layout work run before positions are read.
    QCoreApplication::processEvents();
    QCOMPARE(area.verticalScrollBar()->value(), 0);
    QCOMPARE(content->mapTo(area.viewport(), QPoint(0, 0)), before);
    // The viewport leaves the covered bands free.
    QCOMPARE(area.viewport()->geometry().top(), 40);
    // QRect::bottom() is the last row inside, so rows 40..269 make a viewport 230 high.
    QCOMPARE(area.viewport()->geometry().bottom(), 300 - 30 - 1);

    // Scrolled down: the position is kept too.
    area.verticalScrollBar()->setValue(500);
    setContentInsetsAndAdjustTopScrollPosition(&area, QMargins(0, 10, 0, 0));
    QCoreApplication::processEvents();
    QCOMPARE(area.verticalScrollBar()->value(), 500);
    QCOMPARE(contentInsets(&area), QMargins(0, 10, 0, 0));
    QCOMPARE(contentInsets(nullptr), QMargins());
}

void TestPlatformAdditions::scrollBarStaysBetweenTheBars_data()
{
    QTest::addColumn<QMargins>("first");
    QTest::addColumn<QMargins>("insets");
    QTest::newRow("none") << QMargins() << QMargins();
    QTest::newRow("top bar only") << QMargins() << QMargins(0, 50, 0, 0);
    QTest::newRow("both bars") << QMargins() << QMargins(0, 50, 0, 40);
    // The second call replaces the first: the bar must grow from 60..249 back to 20..289.
    QTest::newRow("bars made smaller") << QMargins(0, 60, 0, 50) << QMargins(0, 20, 0, 10);
    QTest::newRow("bars taken away") << QMargins(0, 60, 0, 50) << QMargins();
}

// The scroll bar runs from below the top bar to above the bottom bar; the content still
// scrolls under both, over the same range.
void TestPlatformAdditions::scrollBarStaysBetweenTheBars()
{
    QFETCH(QMargins, first);
    QFETCH(QMargins, insets);
    QScrollArea area;
    QWidget *content = showTallContent(area);
    QVERIFY(content);
    // Taken before the first insets are set, to compare with afterwards.
    const QRect viewport = area.viewport()->geometry();
    const int maximum = area.verticalScrollBar()->maximum();

    setScrollerInsets(&area, first);
    setScrollerInsets(&area, insets);
    QCoreApplication::processEvents();
    QCOMPARE(scrollerInsets(&area), insets);
    QScrollBar *bar = area.verticalScrollBar();
    // The bar sits in a container widget inside the scroll area, so its own position is not
    // relative to the area and has to be mapped.
    const QRect frame(bar->mapTo(&area, QPoint(0, 0)), bar->size());
    QCOMPARE(frame.top(), insets.top());
    QCOMPARE(frame.bottom(), 300 - insets.bottom() - 1);
    QCOMPARE(area.viewport()->geometry(), viewport);
    QCOMPARE(bar->maximum(), maximum);
    bar->setValue(500);
    QCOMPARE(content->mapTo(area.viewport(), QPoint(0, 0)).y(), -500);
    QCOMPARE(scrollerInsets(nullptr), QMargins());
}

ALR_TEST_MAIN(TestPlatformAdditions)
#include "tst_platformadditions.moc"
