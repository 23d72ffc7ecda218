/*
 * Checks where UserInterfaceLayouter puts items for a given width, and which strategy it takes
 * when several are set. The placement test is a table: each row's item codes become Box objects
 * through makeBoxes, the layouter gets them as raw pointers, and the frames it assigns are
 * compared together with the returned height. Box keeps the last frame it was given, so a box that
 * was skipped can be told from one that was placed.
 */
#include "core/forms/UserInterfaceLayoutable.h"
#include "core/forms/UserInterfaceLayouter.h"

#include "support/TestSupport.h"

#include <QApplication>

#include <memory>
#include <vector>

namespace {

// A box of fixed height, or of fixed area when area > 0 (height = area / width, rounded up).
struct Box : UserInterfaceLayoutable
{
    int height = 10;
    int area = 0;
    // Zero means no preference; in rows such an item takes the full width.
    int preferred = 0;
    // A negative value lets the layouter choose the column.
    int column = -1;
    bool participates = true;
    // A start value that no expected frame has, so a box still holding it was not touched.
    QRect frame = QRect(-1, -1, -1, -1);

    int requiredHeightForWidth(int width) override
    {
        // Adding width - 1 rounds the division up: area 120 at width 50 gives 169 / 50 = 3. The
        // width test keeps a zero width from dividing by zero.
        if (area > 0)
            return width > 0 ? (area + width - 1) / width : 0;
        return height;
    }
    QRect targetFrame() const override { return frame; }
    void setTargetFrame(const QRect &f) override { frame = f; }
    bool shouldParticipateInLayout() const override { return participates; }
    int preferredWidth() override { return preferred; }
    int preferredColumnInPackedColumnLayoutStrategy(int) override { return column; }
};

// Item codes: "h" height, "h/pW" preferred width, "h@c" packed column, "-" not participating,
// "aN" area N.
std::vector<std::unique_ptr<Box>> makeBoxes(const QStringList &codes)
{
    std::vector<std::unique_ptr<Box>> boxes;
    for (const QString &code : codes) {
        auto box = std::make_unique<Box>();
        QString s = code;
        // Marks are peeled off one by one until only the height or area is left for toInt().
        // "10/40" ends as height 10 and preferred width 40, "-99" as a non-participating box of
        // height 99. A code with both suffixes needs the column last, as in "10/40@1", because
        // everything after "@" is read as the column.
        if (s.startsWith(u'-')) {
            box->participates = false;
            s = s.mid(1);
        }
        if (s.contains(u'@')) {
            box->column = s.section(u'@', 1).toInt();
            s = s.section(u'@', 0, 0);
        }
        if (s.contains(u'/')) {
            box->preferred = s.section(u'/', 1).toInt();
            s = s.section(u'/', 0, 0);
        }
        if (s.startsWith(u'a'))
            box->area = s.mid(1).toInt();
        else
            box->height = s.toInt();
        boxes.push_back(std::move(box));
    }
    return boxes;
}

// The pointers do not own the boxes, so the vector passed in has to outlive the layout call.
std::vector<UserInterfaceLayoutable *> pointers(const std::vector<std::unique_ptr<Box>> &boxes)
{
    std::vector<UserInterfaceLayoutable *> result;
    for (const auto &b : boxes)
        result.push_back(b.get());
    return result;
}

} // namespace

// Lets the list of strategies travel through the test table as a QVariant. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(UserInterfaceLayoutStrategies)

class TestUserInterfaceLayouter : public QObject
{
    Q_OBJECT

private slots:
    void placesByStrategyAndWidth_data();
    void placesByStrategyAndWidth();
    void computingWithoutAssigningLeavesFrames();
    void picksStrategyByWidth_data();
    void picksStrategyByWidth();
};

void TestUserInterfaceLayouter::placesByStrategyAndWidth_data()
{
    QTest::addColumn<UserInterfaceLayoutStrategies>("strategies");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<QRect>>("frames"); // of participating items, in order
    QTest::addColumn<int>("height");

    using S = UserInterfaceLayoutStrategy;
    const QMargins m(4, 3, 5, 7);

    // The second box starts at 10 + 6 = 16 and the height is 16 + 20 = 36.
    QTest::newRow("no strategy: stack, spacing 6")
        << UserInterfaceLayoutStrategies() << 100 << QStringList{"10", "20"}
        << QList<QRect>{{0, 0, 100, 10}, {0, 16, 100, 20}} << 36;
    // The margins are left 4, top 3, right 5 and bottom 7: the width is 100 - 4 - 5 = 91, the
    // second box starts at 3 + 10 + 2 = 15, and the height is 15 + 20 + 7 = 42.
    QTest::newRow("stack with margins")
        << UserInterfaceLayoutStrategies{S::verticalStack(2, m)} << 100 << QStringList{"10", "20"}
        << QList<QRect>{{4, 3, 91, 10}, {4, 15, 91, 20}} << 42;
    // The skipped box adds neither its height nor a second gap: 10 + 5 + 10 = 25.
    QTest::newRow("stack skips non-participating")
        << UserInterfaceLayoutStrategies{S::verticalStack(5)} << 80
        << QStringList{"10", "-99", "10"} << QList<QRect>{{0, 0, 80, 10}, {0, 15, 80, 10}} << 25;
    QTest::newRow("nothing participates: no height even with margins")
        << UserInterfaceLayoutStrategies{S::verticalStack(5, m)} << 80 << QStringList{"-10"}
        << QList<QRect>{} << 0;
    QTest::newRow("stack: height follows width")
        << UserInterfaceLayoutStrategies{S::verticalStack(0)} << 50 << QStringList{"a120"}
        << QList<QRect>{{0, 0, 50, 3}} << 3;
    // Two boxes need 40 + 10 + 40 = 90 of 100, a third would need 140 and wraps. The tallest box
    // of the first row sets the next start: 20 + 4 = 24.
    QTest::newRow("rows wrap by preferred width")
        << UserInterfaceLayoutStrategies{S::rows(10, 4)} << 100
        << QStringList{"10/40", "20/40", "15/40"}
        << QList<QRect>{{0, 0, 40, 10}, {50, 0, 40, 20}, {0, 24, 40, 15}} << 39;
    QTest::newRow("rows: no preferred width takes the row")
        << UserInterfaceLayoutStrategies{S::rows(10, 4)} << 100 << QStringList{"10/30", "12"}
        << QList<QRect>{{0, 0, 30, 10}, {0, 14, 100, 12}} << 26;
    QTest::newRow("rows: too wide is clamped")
        << UserInterfaceLayoutStrategies{S::rows(10, 4)} << 60 << QStringList{"10/300"}
        << QList<QRect>{{0, 0, 60, 10}} << 10;
    // (100 - 11) / 2 is rounded down to 44, and the last column takes the odd pixel with 100 - 55
    // = 45. The second row starts below the taller box, at 30 + 5 = 35.
    QTest::newRow("fixed columns fill row by row, last column takes the rest")
        << UserInterfaceLayoutStrategies{S::columns(S::FixedColumns, 2, 11, 5)} << 100
        << QStringList{"10", "30", "20"}
        << QList<QRect>{{0, 0, 44, 10}, {55, 0, 45, 30}, {0, 35, 44, 20}} << 55;
    // After two boxes the columns are 30 and 10 high, so the third goes to the right one and ends
    // at 25. The fourth asks for column 0 and starts at 35 there, although the right column is
    // shorter. The height is that of the tallest column, 45.
    QTest::newRow("packed columns: shortest column, or the preferred one")
        << UserInterfaceLayoutStrategies{S::columns(S::PackedColumns, 2, 10, 5)} << 110
        << QStringList{"30", "10", "10", "10@0"}
        << QList<QRect>{{0, 0, 50, 30}, {60, 0, 50, 10}, {60, 15, 50, 10}, {0, 35, 50, 10}} << 45;
    // Column 7 does not exist among two, so the box goes to the empty, shortest column.
    QTest::newRow("packed columns: out-of-range preference is ignored")
        << UserInterfaceLayoutStrategies{S::columns(S::PackedColumns, 2, 10, 5)} << 110
        << QStringList{"30@0", "10@7"} << QList<QRect>{{0, 0, 50, 30}, {60, 0, 50, 10}} << 30;
    QTest::newRow("zero width gives zero-width frames")
        << UserInterfaceLayoutStrategies{S::verticalStack(0)} << 0 << QStringList{"10"}
        << QList<QRect>{{0, 0, 0, 10}} << 10;
}

void TestUserInterfaceLayouter::placesByStrategyAndWidth()
{
    QFETCH(UserInterfaceLayoutStrategies, strategies);
    QFETCH(int, width);
    QFETCH(QStringList, items);
    QFETCH(QList<QRect>, frames);
    QFETCH(int, height);

    auto boxes = makeBoxes(items);
    UserInterfaceLayouter layouter;
    layouter.setLayoutStrategies(strategies);
    QCOMPARE(
        layouter.calculateTargetFramesForLayoutablesAndReturnHeight(pointers(boxes), width, true),
        height);
    // Frames are gathered in item order, without the skipped boxes, to match the expected list of
    // the row.
    QList<QRect> assigned;
    for (const auto &b : boxes) {
        if (b->participates)
            assigned << b->frame;
        else
            QCOMPARE(b->frame, QRect(-1, -1, -1, -1)); // untouched
    }
    QCOMPARE(assigned, frames);
}

// The height has to be the same 36 as in the first table row, while the false flag leaves each
// frame at its start value.
void TestUserInterfaceLayouter::computingWithoutAssigningLeavesFrames()
{
    auto boxes = makeBoxes({"10", "20"});
    UserInterfaceLayouter layouter;
    QCOMPARE(
        layouter.calculateTargetFramesForLayoutablesAndReturnHeight(pointers(boxes), 100, false),
        36);
    for (const auto &b : boxes)
        QCOMPARE(b->frame, QRect(-1, -1, -1, -1));
}

void TestUserInterfaceLayouter::picksStrategyByWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("kind");
    QTest::newRow("below every minimum: the first")
        << 100 << int(UserInterfaceLayoutStrategy::Rows);
    QTest::newRow("exactly a minimum") << 400 << int(UserInterfaceLayoutStrategy::FixedColumns);
    QTest::newRow("the largest fitting minimum")
        << 900 << int(UserInterfaceLayoutStrategy::PackedColumns);
}

void TestUserInterfaceLayouter::picksStrategyByWidth()
{
    QFETCH(int, width);
    QFETCH(int, kind);
    using S = UserInterfaceLayoutStrategy;
    UserInterfaceLayouter layouter;
    // The minimums 200, 800 and 400 are out of order on purpose of the check: at 900 the last
    // entry fits as well, but 800 is the larger minimum and wins. At 100 none fits and the first
    // entry is used.
    layouter.setLayoutStrategies({S::rows().fromWidth(200),
                                  S::columns(S::PackedColumns, 3).fromWidth(800),
                                  S::columns(S::FixedColumns, 2).fromWidth(400)});
    QCOMPARE(int(layouter.strategyForWidth(width).kind), kind);
}

ALR_TEST_MAIN(TestUserInterfaceLayouter)
#include "tst_userinterfacelayouter.moc"
