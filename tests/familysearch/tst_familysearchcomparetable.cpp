// The compare table as a user sees it: rows and values kept by identifier across refreshes,
// the centre bars, the grey side, the floating header fading in, value cells leaning toward
// the centre, and the action buttons that appear under the mouse, run their action and open
// their list of further actions.

#include "core/familysearch/FamilySearchCompareTableDescription.h"
#include "familysearch/FamilySearchCompareTableBaseRowView.h"
#include "familysearch/FamilySearchCompareTableCellView.h"
#include "familysearch/FamilySearchCompareTableHeaderView.h"
#include "familysearch/FamilySearchCompareTableUserActionButton.h"
#include "familysearch/FamilySearchCompareTableUserActionsView.h"
#include "familysearch/FamilySearchCompareTableView.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

using RowPtr = FamilySearchCompareTableBaseRowDescriptionPtr;

// A heading: across both columns at the top level, one per column deeper down (where the
// centre bar shows through).
std::shared_ptr<FamilySearchCompareTableGroupRowDescription> group(const QString &id, int level, const QString &title)
{
    auto row = std::make_shared<FamilySearchCompareTableGroupRowDescription>(id);
    row->setGroupLevel(level);
    // Level 0 fills the one title; other levels leave it unset and put the same text on both
    // sides, which makes the row view report two titles.
    if (level == 0) {
        row->setTitle(title);
    } else {
        row->setLeftTitle(title);
        row->setRightTitle(title);
    }
    return row;
}

// Makes one value. The identifier is what the table finds the view by after a refresh, so a test
// that wants a view to survive must keep it unchanged.
FamilySearchCompareTableBaseCellDescriptionPtr cell(const QString &id, const QString &main, const QString &sub = QString())
{
    auto c = std::make_shared<FamilySearchCompareTableBaseCellDescription>(id);
    c->setMainTextDescription(main);
    c->setTextSubDescription1(sub);
    return c;
}

// Makes a value row. Either side may be null, and the row then has no cell view in that column.
std::shared_ptr<FamilySearchCompareTableSideBySideRowDescription> pair(const QString &id, const FamilySearchCompareTableBaseCellDescriptionPtr &left,
                                                                       const FamilySearchCompareTableBaseCellDescriptionPtr &right)
{
    auto row = std::make_shared<FamilySearchCompareTableSideBySideRowDescription>(id);
    row->setLeftCellDescription(left);
    row->setRightCellDescription(right);
    return row;
}

// The identifier serves as the title too. An empty click function is allowed and is used where
// only the place of a button matters. The innermost flag decides whether the button stands by the
// centre bar or at the outer edge of its cell.
FamilySearchCompareTableUserActionPtr action(const QString &id, std::function<void()> click, bool innermost = true)
{
    auto a = std::make_shared<FamilySearchCompareTableUserAction>(id, id, TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SmallBackButton")),
                                                                  std::move(click));
    a->setShouldBePositionedInnermost(innermost);
    return a;
}

// A window with the table in a scroll area, as the compare views have it.
struct TableWindow
{
    // Held by value and the root of the widget tree: the layout gives it the scroll area, and
    // setWidget() gives the area the table, so both bare pointers below are freed along with it.
    QWidget window;
    QScrollArea *area = nullptr;
    FamilySearchCompareTableView *table = nullptr;
    // One description serves for the whole life of the window, which is what lets show() tell a
    // refresh from a first display.
    FamilySearchCompareTableDescriptionPtr description = std::make_shared<FamilySearchCompareTableDescription>();

    explicit TableWindow(const QSize &size = QSize(800, 500))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table = new FamilySearchCompareTableView;
        area->setWidget(table);
        layout->addWidget(area);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both sides have subtitles, so the header here is taller than the 48 points of a
        // description without any.
        description->setLeftSideHeaderTitle(QStringLiteral("Anna Berg"));
        description->setLeftSideHeaderSubTitle(QStringLiteral("In your tree"));
        description->setRightSideHeaderTitle(QStringLiteral("Anna Berg"));
        description->setRightSideHeaderSubTitle(QStringLiteral("On FamilySearch"));
    }
    ~TableWindow() { BaseFloatingWidget::closeAllCurrentWidgetsInWindow(); }
    // The first call hands the description over; later calls put the new rows into the same object
    // and rebuild, which is the refresh most tests are about. A test that gave the table another
    // description in between gets this one set again.
    void show(const QList<RowPtr> &rows)
    {
        description->setRows(rows);
        if (table->compareTableDescription() != description)
            table->setCompareTableDescription(description);
        else
            table->rebuild();
        // Lets posted layout and show events arrive before the caller measures anything.
        QCoreApplication::processEvents();
    }
    FamilySearchCompareTableCellView *cellView(const QString &id) const { return table->findCellViewForIdentifier(id); }
    // Null when no row has the identifier and also when the row is of another type than the one
    // asked for.
    template<typename T = FamilySearchCompareTableBaseRowView>
    T *rowView(const QString &id) const
    {
        return qobject_cast<T *>(table->findRowViewForIdentifier(id));
    }
};

// Three headings and three value rows. Tests reach into the list by position, with 1 for the name
// row and 4 for the birth row, so a new row in between would shift what they change.
QList<RowPtr> sampleRows()
{
    // Rows and cells are looked up apart from each other, so "r.name" can stand here both for a
    // row and for its right cell.
    return {group(QStringLiteral("g.names"), 0, QStringLiteral("Names")),
            pair(QStringLiteral("r.name"), cell(QStringLiteral("l.name"), QStringLiteral("Anna Berg")),
                 cell(QStringLiteral("r.name"), QStringLiteral("Anna Maria Berg"))),
            group(QStringLiteral("g.vital"), 0, QStringLiteral("Vital facts")),
            group(QStringLiteral("g.birth"), 2, QStringLiteral("Birth")),
            pair(QStringLiteral("r.birth"), cell(QStringLiteral("l.birth"), QStringLiteral("1901"), QStringLiteral("Bergen")),
                 cell(QStringLiteral("r.birth"), QStringLiteral("3 May 1901"), QStringLiteral("Bergen, Norway"))),
            pair(QStringLiteral("r.death"), cell(QStringLiteral("l.death"), QStringLiteral("1980")),
                 cell(QStringLiteral("r.death"), QStringLiteral("1980")))};
}

} // namespace

// Each test builds a window of its own, changes the descriptions and reads the result back from
// the views. The expected positions share a few measures: a centre bar 54 wide, 27 to each side of
// the middle, buttons of 32, gaps of 10 within a cell and 350 points of overhang for bars and grey
// sides. QRect::bottom() and right() give the last pixel inside, hence the many "+ 1".
class TestFamilySearchCompareTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Takes the table through three refreshes, with a changed value, a removed row and a value
    // moved to another row, and compares the widgets themselves rather than what they show.
    void refreshKeepsEveryViewWhoseIdentifierStays()
    {
        TableWindow w;
        QList<RowPtr> rows = sampleRows();
        w.show(rows);
        // Three headings and three value rows make six row views; the value rows with two cells
        // each make six cell views.
        QCOMPARE(w.table->rowViewCount(), 6);
        QCOMPARE(w.table->cellViewCount(), 6);
        QList<QWidget *> before;
        for (const QString &id : {QStringLiteral("g.names"), QStringLiteral("r.name"), QStringLiteral("r.birth")})
            before << w.rowView(id);
        // Appended after the three rows, so before[3] is the view of "l.name" and before[4] that
        // of the "r.birth" cell. The checks further down rely on this order.
        for (const QString &id : {QStringLiteral("l.name"), QStringLiteral("r.birth")})
            before << w.cellView(id);
        // The count covers what pointers alone cannot show: a view that was deleted and made anew
        // could get the same address.
        const quint64 made = w.table->createdViewCount();
        // The handler changes a value in place and refreshes.
        auto birth = std::static_pointer_cast<FamilySearchCompareTableSideBySideRowDescription>(rows[4]);
        birth->rightCellDescription()->setMainTextDescription(QStringLiteral("4 May 1901"));
        w.show(rows);
        QCOMPARE(w.table->createdViewCount(), made);
        QList<QWidget *> after;
        for (const QString &id : {QStringLiteral("g.names"), QStringLiteral("r.name"), QStringLiteral("r.birth")})
            after << w.rowView(id);
        for (const QString &id : {QStringLiteral("l.name"), QStringLiteral("r.birth")})
            after << w.cellView(id);
        QCOMPARE(after, before);
        QCOMPARE(w.cellView(QStringLiteral("r.birth"))->mainText(), QStringLiteral("4 May 1901"));

        // A removed row takes exactly its view (and its cells) with it.
        QPointer<FamilySearchCompareTableBaseRowView> death = w.rowView(QStringLiteral("r.death"));
        QPointer<FamilySearchCompareTableCellView> deathCell = w.cellView(QStringLiteral("l.death"));
        rows.removeLast();
        w.show(rows);
        // The pointers turn null when the views are really destroyed. That may take a turn of the
        // event loop, hence the waiting form of the check.
        QTRY_VERIFY(!death);
        QTRY_VERIFY(!deathCell);
        // One row and its two cells are gone: 6 - 1 = 5 and 6 - 2 = 4.
        QCOMPARE(w.table->rowViewCount(), 5);
        QCOMPARE(w.table->cellViewCount(), 4);
        QCOMPARE(w.rowView(QStringLiteral("r.birth")), before[2]);

        // A value that moves to another row keeps its view and goes with the row.
        auto name = std::static_pointer_cast<FamilySearchCompareTableSideBySideRowDescription>(rows[1]);
        FamilySearchCompareTableBaseCellDescriptionPtr moved = name->leftCellDescription();
        // Taken out of the old row before it goes into the new one, so the identifier occurs only
        // once when the table refreshes.
        name->setLeftCellDescription(nullptr);
        birth->setLeftCellDescription(moved);
        w.show(rows);
        FamilySearchCompareTableCellView *movedView = w.cellView(QStringLiteral("l.name"));
        QCOMPARE(movedView, before[3]);
        QCOMPARE(movedView->parentWidget(), w.rowView(QStringLiteral("r.birth")));
        QVERIFY(!w.rowView<FamilySearchCompareTableSideBySideRowView>(QStringLiteral("r.name"))->leftCellView());
        // Qt hides a widget when it gets a new parent, so the table has to show the moved view
        // again.
        QVERIFY(movedView->isVisible());
    }

    // A refresh whose changed values keep their rows' heights moves no row and shows the new
    // values; one that makes a row taller (or shorter) moves the rows below it.
    void refreshMovesRowsOnlyWhenAHeightChanges_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("sub");
        // The display mode of the left birth value: 0 is the plain look and 3 the highlighted one.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("growth"); // -1 shorter, 0 same, 1 taller
        QTest::newRow("another one-line value") << "12 June 1902" << "Bergen" << 0 << 0;
        QTest::newRow("highlighted only") << "1901" << "Bergen" << 3 << 0;
        // 31 characters eight times are 248, far too many for one line of a cell that is at most
        // 700 / 2 - 27 - 10 - 20 = 293 wide.
        QTest::newRow("a long value wraps") << QString(QStringLiteral("Born at the farm of the family ").repeated(8)) << "Bergen"
                                            << 0 << 1;
        QTest::newRow("second line added") << "1901" << "Bergen\nHordaland" << 0 << 1;
        QTest::newRow("second line removed") << "1901" << "" << 0 << -1;
    }

    // Runs once for each row of the data function above. It records the frames, changes only the
    // left birth value and checks that whatever lies below moved by exactly the change in height.
    void refreshMovesRowsOnlyWhenAHeightChanges()
    {
        QFETCH(QString, main);
        QFETCH(QString, sub);
        QFETCH(int, mode);
        QFETCH(int, growth);
        TableWindow w(QSize(700, 160)); // the rows reach below the window
        QList<RowPtr> rows = sampleRows();
        // The left birth value is the tallest of its row: both sides get the same two lines.
        auto birth = std::static_pointer_cast<FamilySearchCompareTableSideBySideRowDescription>(rows[4]);
        // Without a second line the right value cannot hold the row at its height, so taking the
        // left one's second line away really makes the row shorter.
        birth->rightCellDescription()->setTextSubDescription1(QString());
        w.show(rows);
        FamilySearchCompareTableBaseRowView *birthRow = w.rowView(QStringLiteral("r.birth"));
        FamilySearchCompareTableBaseRowView *deathRow = w.rowView(QStringLiteral("r.death"));
        FamilySearchCompareTableCellView *value = w.cellView(QStringLiteral("l.birth"));
        const QRect birthBefore = birthRow->geometry();
        const QRect deathBefore = deathRow->geometry();
        // Adding the change to this height later on works only because the table starts out taller
        // than the viewport. In a high window it would be stretched, and small changes would not
        // show in its height.
        const int tableHeightBefore = w.table->height();
        const QRect mainFrameBefore = value->mainTextFrame();

        birth->leftCellDescription()->setMainTextDescription(main);
        birth->leftCellDescription()->setTextSubDescription1(sub);
        birth->leftCellDescription()->setDisplayMode(mode);
        w.show(rows);

        QCOMPARE(value->mainText(), main);
        // The highlight view is reported in mode 3 only, although its object may live on while
        // hidden.
        QCOMPARE(value->backgroundView() != nullptr, mode == 3);
        QCOMPARE(value->subDescription1Frame().isEmpty(), sub.isEmpty());
        const int change = birthRow->height() - birthBefore.height();
        // Only the direction is compared, since the number of pixels depends on the font: a change
        // of 17 becomes 1, one of -17 becomes -1.
        QCOMPARE(change > 0 ? 1 : change < 0 ? -1 : 0, growth);
        // The row below stands right where the changed row now ends, as a full layout puts it.
        QCOMPARE(deathRow->y() - birthRow->geometry().bottom(), deathBefore.y() - birthBefore.bottom());
        QCOMPARE(deathRow->y(), deathBefore.y() + change);
        // The table follows its rows but never gets lower than the viewport.
        QCOMPARE(w.table->height(), qMax(tableHeightBefore + change, w.area->viewport()->height()));
        // The value sits centred in its row with the frame its texts need.
        QCOMPARE(value->height(), value->requiredHeightForWidth(value->width()));
        // One pixel of play for integer halves: a value 30 high at y 10 in a row of 50 has its
        // centre at 24, while half the row is 25.
        QVERIFY(qAbs(value->geometry().center().y() - birthRow->height() / 2) <= 1);
        // Data rows that keep "1901" may keep the text's frame as well; any other main text has to
        // be measured again.
        if (main != QStringLiteral("1901"))
            QVERIFY(value->mainTextFrame() != mainFrameBefore);
        if (growth == 0)
            QCOMPARE(birthRow->geometry(), birthBefore);
    }

    // The highlight behind a value is made once; later highlights show it again.
    void highlightIsShownAndHiddenNotRemade()
    {
        TableWindow w;
        QList<RowPtr> rows = sampleRows();
        auto birth = std::static_pointer_cast<FamilySearchCompareTableSideBySideRowDescription>(rows[4]);
        birth->leftCellDescription()->setDisplayMode(3);
        w.show(rows);
        FamilySearchCompareTableCellView *value = w.cellView(QStringLiteral("l.birth"));
        // Watches the object itself, because backgroundView() cannot tell a hidden highlight from
        // a deleted one.
        QPointer<FamilySearchCompareTableCellViewBackgroundView> highlight = value->backgroundView();
        QVERIFY(highlight);
        QVERIFY(highlight->isVisible());
        QCOMPARE(highlight->geometry(), value->rect());
        birth->leftCellDescription()->setDisplayMode(0);
        w.show(rows);
        // While the highlight is off the getter gives null, yet the next check finds the object
        // alive and hidden.
        QVERIFY(!value->backgroundView());
        QVERIFY(highlight && !highlight->isVisible());
        // Highlighted again, now with a taller value: the same highlight covers the new frame.
        birth->leftCellDescription()->setTextSubDescription2(QStringLiteral("Hordaland"));
        birth->leftCellDescription()->setDisplayMode(3);
        w.show(rows);
        QCOMPARE(value->backgroundView(), highlight.data());
        QVERIFY(highlight->isVisible());
        // The second subtitle changed the value's height, so a highlight that kept its old frame
        // would no longer cover it.
        QCOMPARE(highlight->geometry(), value->rect());
    }

    void centreBarsFollowTheTopLevelGroups()
    {
        TableWindow w(QSize(800, 400));
        QList<RowPtr> rows = sampleRows();
        rows << group(QStringLiteral("g.sources"), 0, QStringLiteral("Sources"))
             << pair(QStringLiteral("r.source"), cell(QStringLiteral("l.source"), QStringLiteral("Census")), nullptr);
        w.show(rows);
        // One bar for each of the headings "Names", "Vital facts" and "Sources"; "Birth" is at
        // level 2 and gets none.
        QCOMPARE(w.table->centerBarViews().size(), 3);
        const QList<FamilySearchCompareTableViewCenterBarView *> bars = w.table->centerBarViews();
        // Measured on the viewport, because a vertical scroll bar takes its width from the window.
        // At 800 the bar would start at 400 - 27 = 373.
        const int W = w.area->viewport()->width();
        const int headerHeight = w.table->headerView()->height();
        // The first bar runs from under the header to the top of the second group.
        QCOMPARE(bars[0]->geometry(), QRect(W / 2 - 27, headerHeight, 54, w.rowView(QStringLiteral("g.vital"))->y() - headerHeight));
        QCOMPARE(bars[1]->y(), w.rowView(QStringLiteral("g.vital"))->y());
        // The last bar reaches 350 below the last row.
        FamilySearchCompareTableBaseRowView *last = w.rowView(QStringLiteral("r.source"));
        QCOMPARE(bars[2]->geometry().bottom() + 1, last->geometry().bottom() + 1 + 350);
        // Stacking: top-level headings over the bar, the bar over deeper headings.
        const QObjectList order = w.table->children();
        QVERIFY(order.indexOf(bars[0]) < order.indexOf(w.rowView(QStringLiteral("g.names"))));
        QVERIFY(order.indexOf(w.rowView(QStringLiteral("g.birth"))) < order.indexOf(bars[0]));
        QVERIFY(order.indexOf(bars[0]) < order.indexOf(w.rowView(QStringLiteral("r.name"))));

        // Fewer groups: the surplus bars go from the end, the first ones stay.
        rows.erase(rows.begin() + 2, rows.begin() + 6); // "Vital facts" and its rows
        w.show(rows);
        // The list taken earlier is a copy and still names three bars. Only its first two entries
        // may be used from here on, as the third bar has been given up.
        QCOMPARE(w.table->centerBarViews().size(), 2);
        QCOMPARE(w.table->centerBarViews()[0], bars[0]);
        QCOMPARE(w.table->centerBarViews()[1], bars[1]);

        // A table ending on a top-level heading: the open bar ends 350 below it, and the bar
        // of that heading gets no frame.
        rows << group(QStringLiteral("g.end"), 0, QStringLiteral("End"));
        w.show(rows);
        QCOMPARE(w.table->centerBarViews().size(), 3);
        FamilySearchCompareTableBaseRowView *end = w.rowView(QStringLiteral("g.end"));
        // The heading at the end closes no bar at its own top: the bar of "Sources" runs on past
        // it.
        QCOMPARE(w.table->centerBarViews()[1]->geometry().bottom() + 1, end->geometry().bottom() + 1 + 350);
        // 100 by 30 at the origin is the frame Qt gives a child widget that nobody has placed.
        QCOMPARE(w.table->centerBarViews()[2]->geometry(), QRect(0, 0, 100, 30)); // as made, never placed
    }

    void separatorsAndSpacingFollowTheGroups()
    {
        TableWindow w;
        w.show(sampleRows());
        // A value row before a heading and the last row draw no separator.
        QVERIFY(w.rowView(QStringLiteral("r.name"))->nextRowIsGroupRow());
        // The next row is "r.death", another value row, which makes this the only value row of the
        // sample with a separator.
        QVERIFY(!w.rowView(QStringLiteral("r.birth"))->nextRowIsGroupRow());
        QVERIFY(w.rowView(QStringLiteral("r.death"))->nextRowIsGroupRow());
        // A heading after values keeps 35 points (top level), none after another heading.
        FamilySearchCompareTableBaseRowView *name = w.rowView(QStringLiteral("r.name"));
        // The bottom of the name row plus 1 is the first free pixel, and the 35 points of space
        // start there.
        QCOMPARE(w.rowView(QStringLiteral("g.vital"))->y(), name->geometry().bottom() + 1 + 35);
        QCOMPARE(w.rowView(QStringLiteral("g.birth"))->y(), w.rowView(QStringLiteral("g.vital"))->geometry().bottom() + 1);
        // Level 0 headings: 16-point bold white on the tint; deeper: smaller, secondary colour.
        auto *top = w.rowView<FamilySearchCompareTableGroupRowView>(QStringLiteral("g.vital"));
        auto *deep = w.rowView<FamilySearchCompareTableGroupRowView>(QStringLiteral("g.birth"));
        QCOMPARE(top->titleFont().pixelSize(), 16);
        QCOMPARE(top->titleColor(), QColor(Qt::white));
        QCOMPARE(deep->titleFont().pixelSize(), 11);
        QCOMPARE(deep->titleColor(), CommonColorsHelper::secondaryLabelColor());
        // One line of the title font with 6 points above and 6 below.
        QCOMPARE(top->height(), 2 * 6 + QFontMetrics(top->titleFont()).height());
        // Deeper headings name each column beside the bar.
        QVERIFY(deep->showsTwoTitles());
        // The right title starts where the centre bar ends, at 427 in a table 800 wide.
        QCOMPARE(deep->titleFrame2().x(), qRound(w.table->width() / 2.0 + 27));
    }

    void emptyDescriptionIsTheHeaderAndTwentyPoints()
    {
        TableWindow w(QSize(600, 300));
        FamilySearchCompareTableDescriptionPtr empty = std::make_shared<FamilySearchCompareTableDescription>();
        w.table->setCompareTableDescription(empty);
        // 48 for a header without subtitles and 20 below the rows, of which there are none here.
        QCOMPARE(w.table->requiredHeightForWidth(600), 48 + 20);
        // Stretched to the scroll area.
        QCOMPARE(w.table->height(), w.area->viewport()->height());
        QCOMPARE(w.table->width(), w.area->viewport()->width());
        // With subtitles the header grows by them.
        w.show({});
        // show() puts the window's own description back, and that one has subtitles on both sides.
        QVERIFY(w.table->requiredHeightForWidth(600) > 48 + 20);
    }

    void greySidesCoverTheirHalfBeyondTheContent_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        // The half in which the grey starts, 0 for left and 1 for right. The width is divided by 2
        // for one side and by 1 for both, so at 800 "right only" gives x 400 and width 400, "both"
        // x 0 and width 800.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("widthDivisor");
        QTest::newRow("right only") << false << true << 1 << 2;
        QTest::newRow("left only") << true << false << 0 << 2;
        QTest::newRow("both") << true << true << 0 << 1;
    }

    void greySidesCoverTheirHalfBeyondTheContent()
    {
        QFETCH(bool, left);
        QFETCH(bool, right);
        QFETCH(int, x);
        QFETCH(int, widthDivisor);
        TableWindow w;
        w.description->setLeftSideBackgroundIsGrayedOut(left);
        w.description->setRightSideBackgroundIsGrayedOut(right);
        w.show(sampleRows());
        QVERIFY(w.table->grayedOutBackground());
        const int W = w.area->viewport()->width();
        // The required height without the 20 points at its end.
        const int content = w.table->requiredHeightForWidth(W) - 20;
        // Starting 350 above the table, a height of content + 720 ends at content + 370. That is
        // 350 below the required height, so grey still shows when the view is pulled past either
        // end.
        QCOMPARE(w.table->grayedOutBackground()->geometry(), QRect(x * (W / 2), -350, W / widthDivisor, content + 720));
        // Behind everything else.
        QCOMPARE(w.table->children().indexOf(w.table->grayedOutBackground()), 0);
        w.description->setLeftSideBackgroundIsGrayedOut(false);
        w.description->setRightSideBackgroundIsGrayedOut(false);
        w.table->rebuild();
        // Neither side is grey any more, so the view has to go; the check waits in case it is
        // deleted later.
        QTRY_VERIFY(!w.table->grayedOutBackground());
    }

    void headerFadesInAsTheRowsScrollUnder_data()
    {
        QTest::addColumn<int>("offset");
        // The alpha grows evenly up to 0.9 at 60 points and then stays there: 30 / 60 * 0.9 =
        // 0.45, and 400 gives no more than 60 does.
        QTest::addColumn<double>("alpha");
        QTest::newRow("top") << 0 << 0.0;
        QTest::newRow("30 down") << 30 << 0.45;
        QTest::newRow("60 down") << 60 << 0.9;
        QTest::newRow("far down") << 400 << 0.9;
    }

    void headerFadesInAsTheRowsScrollUnder()
    {
        QFETCH(int, offset);
        QFETCH(double, alpha);
        TableWindow w(QSize(700, 260));
        QList<RowPtr> rows = sampleRows();
        // Thirty more rows make the table high enough to scroll 400 points in a window of 260.
        for (int i = 0; i < 30; ++i)
            rows << pair(QStringLiteral("r.more%1").arg(i), cell(QStringLiteral("l.more%1").arg(i), QStringLiteral("Value %1").arg(i)),
                         cell(QStringLiteral("r.more%1").arg(i), QStringLiteral("Value %1").arg(i)));
        w.show(rows);
        FamilySearchCompareTableHeaderView *header = w.table->headerView();
        // As a child of the viewport and not of the table, the header does not move along with the
        // rows.
        QCOMPARE(header->parentWidget(), w.area->viewport());
        w.area->verticalScrollBar()->setValue(offset);
        // A scroll bar cuts a value down to its maximum, so this makes sure that the offset was
        // really reached.
        QCOMPARE(w.area->verticalScrollBar()->value(), offset);
        QVERIFY(qAbs(header->backgroundColor().alphaF() - alpha) < 0.01);
        // The line below the header fades in step at a ninth of the alpha, 0.1 when the header is
        // at 0.9.
        QVERIFY(qAbs(header->bottomSeparatorColor().alphaF() - alpha / 9) < 0.01);
        // The header stays at the top of what is seen, over the rows.
        QCOMPARE(header->pos(), QPoint(0, 0));
        QCOMPARE(header->width(), w.area->viewport()->width());
        QVERIFY(w.area->viewport()->children().indexOf(header) > w.area->viewport()->children().indexOf(w.table));
        // One picture is enough, taken where the header has just reached its full strength.
        if (offset == 60)
            TestSupport::grabToPng(&w.window, QStringLiteral("familysearch-comparetable-scrolled"));
    }

    void headerShowsAChangedTitle()
    {
        TableWindow w;
        w.show(sampleRows());
        FamilySearchCompareTableHeaderView *header = w.table->headerView();
        QCOMPARE(header->leftTitle(), QStringLiteral("Anna Berg"));
        w.description->setLeftSideHeaderTitle(QStringLiteral("Anna Maria Berg"));
        w.description->setRightSideHeaderSubTitle(QString());
        // Only the description was changed so far; the same header view has to take the texts over
        // on rebuild.
        w.table->rebuild();
        QCOMPARE(header->leftTitle(), QStringLiteral("Anna Maria Berg"));
        QVERIFY(header->leftTitleFrame().width() > 0);
        // An empty subtitle gives up its frame, while the one on the other side keeps its own.
        QVERIFY(header->rightSubTitleFrame().isEmpty());
        QVERIFY(!header->leftSubTitleFrame().isEmpty());
    }

    void cellsLeanTowardTheCentre()
    {
        TableWindow w(QSize(900, 400));
        auto left = cell(QStringLiteral("l"), QStringLiteral("Anna"), QStringLiteral("Bergen"));
        auto right = cell(QStringLiteral("r"), QStringLiteral("Anna"), QStringLiteral("Bergen"));
        // Both columns get the same texts and the same two buttons, so any difference in their
        // layout comes from the column alone.
        for (const auto &c : {left, right})
            c->setUserActions({action(QStringLiteral("inner"), {}, true), action(QStringLiteral("outer"), {}, false)});
        w.show({group(QStringLiteral("g"), 0, QStringLiteral("Names")), pair(QStringLiteral("row"), left, right)});
        FamilySearchCompareTableCellView *l = w.cellView(QStringLiteral("l"));
        FamilySearchCompareTableCellView *r = w.cellView(QStringLiteral("r"));
        QVERIFY(!l->isPositionedInRightColumn());
        QVERIFY(r->isPositionedInRightColumn());
        // Innermost buttons stand by the centre bar in both columns.
        QCOMPARE(l->findButtonForIdentifier(QStringLiteral("inner"))->geometry().right() + 1, l->width() - 10);
        QCOMPARE(l->findButtonForIdentifier(QStringLiteral("outer"))->x(), 10);
        QCOMPARE(r->findButtonForIdentifier(QStringLiteral("inner"))->x(), 10);
        QCOMPARE(r->findButtonForIdentifier(QStringLiteral("outer"))->geometry().right() + 1, r->width() - 10);
        // Main texts lean inward: flush right in the left column, flush left in the right one.
        const int leftTextEnd = l->width() - 10 - 32 - 10;
        // The left text is placed from its end, where rounding its width can cost a pixel. The
        // right text starts at a fixed x and is compared exactly.
        QVERIFY(qAbs(l->mainTextFrame().right() + 1 - leftTextEnd) <= 1);
        QCOMPARE(r->mainTextFrame().x(), 10 + 32 + 10);
        // The cells sit 20 from the outer edges and 10 from the centre band.
        const int W = w.rowView(QStringLiteral("row"))->width();
        QCOMPARE(l->x(), 20);
        // At a width of 900 this is 450 + 27 + 10 = 487.
        QCOMPARE(r->x(), qRound(W / 2.0) + 27 + 10);
    }

    void cellTextsAndLooks_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("addendum");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<int>("actions");
        QTest::addColumn<int>("mode");
        QTest::newRow("plain") << "Anna Berg" << "" << false << 0 << 0;
        // Each of the 60 letters becomes "word ", which gives 300 characters with spaces to wrap
        // at.
        QTest::newRow("long addendum wraps at half") << "Anna" << QString(60, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("word ")) << false << 0 << 0;
        QTest::newRow("icon alone") << "" << "" << true << 0 << 0;
        QTest::newRow("nothing, no buttons") << "" << "" << false << 0 << 0;
        QTest::newRow("nothing, a button") << "" << "" << false << 1 << 0;
        QTest::newRow("dimmed") << "Not given" << "" << false << 0 << 1;
        QTest::newRow("highlighted") << "1901" << "" << false << 0 << 3;
    }

    void cellTextsAndLooks()
    {
        QFETCH(QString, main);
        QFETCH(QString, addendum);
        QFETCH(bool, icon);
        QFETCH(int, actions);
        QFETCH(int, mode);
        TableWindow w(QSize(900, 400));
        auto c = cell(QStringLiteral("c"), main);
        c->setMainTextDescriptionAddendum(addendum);
        c->setDisplayMode(mode);
        if (icon)
            c->setPlatformIconForMainTextDescription(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("PersonButton")));
        if (actions)
            c->setUserActions({action(QStringLiteral("a"), {})});
        w.show({pair(QStringLiteral("row"), c, cell(QStringLiteral("other"), QStringLiteral("x")))});
        FamilySearchCompareTableCellView *view = w.cellView(QStringLiteral("c"));
        // The width left for texts: the cell without 10 at each side and, with an action, without
        // the 32 of its button and the gap of 10.
        const int t = view->width() - 20 - (actions ? 42 : 0);
        // The addendum may take half of the text width at most; the extra pixel allows for
        // rounding.
        if (!addendum.isEmpty())
            QVERIFY(view->addendumFrame().width() <= t / 2 + 1);
        if (icon && main.isEmpty())
            QCOMPARE(view->iconFrame().height(), 16);
        // With nothing to show, the button's 32 sets the height of the cell; without a button a
        // strip of 6 remains.
        if (main.isEmpty() && addendum.isEmpty() && !icon)
            QCOMPARE(view->height(), actions ? 32 : 6);
        // Mode 1 moves both texts one step down the label colours: the main text to secondary, the
        // subtitles to tertiary. Highlighting leaves them as they are.
        QCOMPARE(view->mainTextColor(), mode == 1 ? CommonColorsHelper::secondaryLabelColor() : CommonColorsHelper::labelColor());
        QCOMPARE(view->subTextColor(), mode == 1 ? CommonColorsHelper::tertiaryLabelColor() : CommonColorsHelper::secondaryLabelColor());
        QCOMPARE(view->backgroundView() != nullptr, mode == 3);
    }

    void buttonsAppearUnderTheMouse()
    {
        TableWindow w(QSize(900, 400));
        int copied = 0;
        auto left = cell(QStringLiteral("l"), QStringLiteral("Anna"));
        left->setUserActions({action(QStringLiteral("copy"), [&] { ++copied; })});
        // Adds ten where "copy" adds one, so the count of 1 expected below also shows that this
        // action did not run.
        auto sub = action(QStringLiteral("sub"), [&] { copied += 10; });
        auto withList = action(QStringLiteral("more"), {}, false);
        withList->setSubUserActions({sub});
        left->setUserActions({action(QStringLiteral("copy"), [&] { ++copied; }), withList});
        w.show({group(QStringLiteral("g"), 0, QStringLiteral("Names")), pair(QStringLiteral("row"), left, cell(QStringLiteral("r"), QStringLiteral("Anna")))});
        FamilySearchCompareTableCellView *view = w.cellView(QStringLiteral("l"));
        FamilySearchCompareTableUserActionButton *copy = view->findButtonForIdentifier(QStringLiteral("copy"));
        FamilySearchCompareTableUserActionButton *more = view->findButtonForIdentifier(QStringLiteral("more"));
        // Until the mouse is over the cell its buttons exist but are hidden.
        QVERIFY(copy->isHidden());
        QTest::mouseMove(view, view->rect().center());
        QTRY_VERIFY(view->mouseIsInside());
        QVERIFY(copy->isVisible());
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(copied, 1);
        // The list of further actions: the button stays while it is open, even away from the cell.
        QTest::mouseClick(more, Qt::LeftButton);
        // "more" has a list of further actions, so a click on it opens a floating widget attached
        // to the button.
        QTRY_VERIFY(more->hasAttachedFloatingWidgets());
        QTest::mouseMove(w.rowView(QStringLiteral("g")), QPoint(5, 5));
        QTRY_VERIFY(!view->mouseIsInside());
        // The mouse has left the cell, so "copy" is hidden like any button without an open list;
        // "more" stays because its list hangs on it.
        QVERIFY(copy->isHidden());
        QVERIFY(more->isVisible());
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        // Once the list is closed nothing holds the button, and it follows the mouse rule again.
        QTRY_VERIFY(more->isHidden());
        // A refresh hands new action objects to the same buttons.
        w.table->rebuild();
        // Buttons are matched by action identifier, so the rebuild keeps the widget.
        QCOMPARE(view->findButtonForIdentifier(QStringLiteral("copy")), copy);
    }

    void buttonPressesAndLists()
    {
        TableWindow w(QSize(900, 400));
        int ran = 0;
        int subRan = 0;
        auto sub = action(QStringLiteral("sub"), [&] { ++subRan; });
        sub->setTitle(QStringLiteral("Date only"));
        sub->setInformative(QStringLiteral("Copies the date."));
        // Has a click function and a list as well, so one click must do both.
        auto both = action(QStringLiteral("both"), [&] { ++ran; });
        both->setSubUserActions({sub});
        auto row = pair(QStringLiteral("row"), cell(QStringLiteral("l"), QStringLiteral("Anna")), cell(QStringLiteral("r"), QStringLiteral("Anna")));
        row->setCenterUserAction(both);
        w.show({group(QStringLiteral("g"), 0, QStringLiteral("Names")), row});
        auto *rowView = w.rowView<FamilySearchCompareTableSideBySideRowView>(QStringLiteral("row"));
        FamilySearchCompareTableUserActionButton *button = rowView->centerUserActionButton();
        QVERIFY(button && button->isVisible());
        // Centred on the middle of the row, 16 being half of the button's 32.
        QCOMPARE(button->x(), qRound(rowView->width() / 2.0) - 16);

        // Pressed, dragged out and released outside: nothing runs.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
        // Built by hand so that the left button is reported as held during the move, as in a real
        // drag. The point 60, 60 lies outside the button.
        QMouseEvent drag(QEvent::MouseMove, QPointF(60, 60), button->mapToGlobal(QPointF(60, 60)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &drag);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(ran, 0);
        QVERIFY(!button->hasAttachedFloatingWidgets());

        // A click runs the action and opens its list.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(ran, 1);
        QTRY_VERIFY(button->hasAttachedFloatingWidgets());
        FamilySearchCompareTableUserActionsView *list = nullptr;
        // The list may be in the active popup or in some other top-level window, so both are
        // searched. The assignments are part of the condition, which makes each new try search
        // again.
        QTRY_VERIFY((list = QApplication::activePopupWidget() ? QApplication::activePopupWidget()->findChild<FamilySearchCompareTableUserActionsView *>() : nullptr)
                    || (list = [] {
                            for (QWidget *top : QApplication::topLevelWidgets())
                                if (auto *found = top->findChild<FamilySearchCompareTableUserActionsView *>(); found && found->isVisible())
                                    return found;
                            // The cast gives this return the same type as the one above, as a
                            // lambda without a declared return type requires.
                            return static_cast<FamilySearchCompareTableUserActionsView *>(nullptr);
                        }()));
        QCOMPARE(list->width(), 350);
        QCOMPARE(list->userActionViews().size(), 1);
        FamilySearchCompareTableUserActionView *entry = list->userActionViews().first();
        QCOMPARE(entry->titleLabel()->text(), QStringLiteral("Date only"));
        TestSupport::grabToPng(list, QStringLiteral("familysearch-comparetable-actionlist"));
        // An entry click runs it and closes every popover.
        QTest::mouseClick(entry, Qt::LeftButton);
        // The entry runs its own action; the count of the button's action is not touched by this
        // click.
        QCOMPARE(subRan, 1);
        QTRY_VERIFY(!button->hasAttachedFloatingWidgets());
        QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(&w.window));
    }

    void listEntriesMeasure_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("informative");
        QTest::addColumn<bool>("zero");
        QTest::newRow("neither") << "" << "" << true;
        QTest::newRow("title") << "Date only" << "" << false;
        QTest::newRow("both") << "Date only" << "Copies the date into your tree." << false;
    }

    void listEntriesMeasure()
    {
        QFETCH(QString, title);
        QFETCH(QString, informative);
        QFETCH(bool, zero);
        // Made without an icon, so the height comes from the texts alone.
        auto a = std::make_shared<FamilySearchCompareTableUserAction>(QStringLiteral("a"), title, QImage());
        a->setInformative(informative);
        FamilySearchCompareTableUserActionsView list({a});
        // An action with neither a title nor an informative text takes no room at all in the list.
        QCOMPARE(list.requiredHeightForWidth(350) == 0, zero);
        // A lower bound only, 24 points and half a line of the default font, so the check does not
        // hang on the exact font of an entry.
        if (!zero)
            QVERIFY(list.requiredHeightForWidth(350) >= 12 + 12 + QFontMetrics(QFont()).height() / 2);
    }

    void clicksOnACellRunItsCallback()
    {
        TableWindow w;
        int clicks = 0;
        auto c = cell(QStringLiteral("l"), QStringLiteral("Anna"));
        c->setDidClickOnCell([&] { ++clicks; });
        // The right side is null, so the row has a cell view on the left only, as checked at the
        // end.
        w.show({pair(QStringLiteral("row"), c, nullptr)});
        QTest::mouseClick(w.cellView(QStringLiteral("l")), Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QVERIFY(!w.rowView<FamilySearchCompareTableSideBySideRowView>(QStringLiteral("row"))->rightCellView());
    }

    void looksRightInLightAndDark_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void looksRightInLightAndDark()
    {
        QFETCH(bool, dark);
        // The appearance holds for the whole process: it is set before the window is built and put
        // back to light at the end for the tests that follow.
        TestSupport::setDarkAppearance(dark);
        TableWindow w(QSize(820, 520));
        QList<RowPtr> rows = sampleRows();
        auto birth = std::static_pointer_cast<FamilySearchCompareTableSideBySideRowDescription>(rows[4]);
        birth->leftCellDescription()->setDisplayMode(3);
        birth->rightCellDescription()->setDisplayMode(3);
        birth->rightCellDescription()->setUserActions({action(QStringLiteral("copy"), {})});
        w.description->setLeftSideHeaderPlatformIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("PersonButton")));
        w.description->setRightSideHeaderPlatformIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon")));
        w.description->setLeftSideBackgroundIsGrayedOut(false);
        w.show(rows);
        // Starts outside the cell, so that the next move really enters it and brings up its button
        // for the picture.
        QTest::mouseMove(&w.window, QPoint(2, 2));
        QTest::mouseMove(w.cellView(QStringLiteral("r.birth")), QPoint(20, 10));
        QTRY_VERIFY(w.cellView(QStringLiteral("r.birth"))->mouseIsInside());
        TestSupport::grabToPng(&w.window, dark ? QStringLiteral("familysearch-comparetable-dark") : QStringLiteral("familysearch-comparetable-light"));
        TestSupport::setDarkAppearance(false);
    }
};

// The class has Q_OBJECT inside a source file, so its moc output has to be included after it.
ALR_TEST_MAIN(TestFamilySearchCompareTable)
#include "tst_familysearchcomparetable.moc"
