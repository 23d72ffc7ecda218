// The arithmetic of the group layout, as tables.
#include "support/TestSupport.h"
#include "configuration/ConfigurationViewLayout.h"

#include <QApplication>

using namespace ConfigurationViewLayout;

namespace {

// A child of a fixed height. Flags: "2" prefers two columns, "L" wants the larger margin after
// it, "B" adds 8 before it (a minor group), "E" may expand.
Child child(int height, const QString &flags = {})
{
    // Flags may be combined, so "2L" gives a child that prefers two columns and wants the larger
    // margin.
    Child c;
    // The height is captured by value, so the function stays valid after this helper returns. It
    // ignores the width, which keeps a child equally high in a full row and in a narrow column.
    c.requiredHeightForWidth = [height](int) { return height; };
    c.prefersTwoColumnLayout = flags.contains(QLatin1Char('2'));
    c.preferresLargerMarginAfterControl = flags.contains(QLatin1Char('L'));
    c.additionalSpacingBeforeControl = flags.contains(QLatin1Char('B')) ? 8 : 0;
    c.mayExpandHeightToFillEmptySpace = flags.contains(QLatin1Char('E'));
    return c;
}

using ChildRows = QList<QPair<int, QString>>;

// Keeps the order of the input, so that frame n of a result belongs to entry n of the table row.
QList<Child> childrenOf(const ChildRows &rows)
{
    QList<Child> list;
    for (const auto &[h, f] : rows)
        list.append(child(h, f));
    return list;
}

// "0|1" for a two-column row with child 0 left and 1 right, "0,1" for one column of two;
// rows are separated by spaces.
QString describeRows(const QList<Row> &rows)
{
    // Rows hold columns, and columns hold child indexes. Children 0 and 2 on the left, 1 on the
    // right and 3 in a row below come out as "0,2|1 3".
    QStringList out;
    for (const Row &row : rows) {
        QStringList columns;
        for (const QList<int> &column : row) {
            QStringList ids;
            for (int i : column)
                ids.append(QString::number(i));
            columns.append(ids.join(QLatin1Char(',')));
        }
        out.append(columns.join(QLatin1Char('|')));
    }
    return out.join(QLatin1Char(' '));
}

// In the frames expected below these values give 15 at both sides and between columns, 6 above, 16
// below and 8 between children.
const Margins major0{15, 6, 16, 15, 8};

} // namespace

class TestConfigurationViewLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pairing_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("rows");
        QTest::newRow("lone pairable child keeps one column")
            << QStringList{"", "2", ""} << "0,1,2";
        QTest::newRow("three pairable fill left, right, left")
            << QStringList{"2", "2", "2"} << "0,2|1";
        QTest::newRow("a plain child after them starts a new row")
            << QStringList{"2", "2", "2", ""} << "0,2|1 3";
        // The plain child 2 closes the first pair's row and takes a row of its own; the next two
        // pairable children then open another.
        QTest::newRow("two pairs apart") << QStringList{"2", "2", "", "2", "2"} << "0|1 2 3|4";
        QTest::newRow("no preferences stack") << QStringList{"", ""} << "0,1";
    }
    void pairing()
    {
        QFETCH(QStringList, flags);
        QFETCH(QString, rows);
        QList<Child> list;
        for (const QString &f : flags)
            list.append(child(10, f));
        QCOMPARE(describeRows(rowsForChildren(list)), rows);
    }

    void heightsAndFrames_data()
    {
        QTest::addColumn<ChildRows>("input");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<QRect>>("frames");
        using L = ChildRows;
        // Width 300: inner 270; two columns of (270 - 15) / 2 = 127.
        QTest::newRow("stack") << L{{20, ""}, {30, ""}} << 6 + 20 + 8 + 30 + 16
                               << QList<QRect>{{15, 6, 270, 20}, {15, 34, 270, 30}};
        // The columns start at 15 and at 15 + 127 + 15 = 157. The right one is 50 high, so the
        // next row starts at 6 + 50 + 8 = 64, although the left column ends at 26.
        QTest::newRow("row ends at its lower column")
            << L{{20, "2"}, {50, "2"}, {10, ""}} << 6 + 50 + 8 + 10 + 16
            << QList<QRect>{{15, 6, 127, 20}, {157, 6, 127, 50}, {15, 64, 270, 10}};
        // The larger margin adds 16 to the usual 8, so the second child starts at 6 + 20 + 8 + 16
        // = 50.
        QTest::newRow("larger margin inside a column")
            << L{{20, "L"}, {10, ""}} << 6 + 20 + 8 + 16 + 10 + 16
            << QList<QRect>{{15, 6, 270, 20}, {15, 50, 270, 10}};
        // The extra 16 counts as part of the left column, making it 36 high against 20 on the
        // right. The next row follows at 6 + 36 + 8 = 50.
        QTest::newRow("larger margin at a column's end when a row follows")
            << L{{20, "2L"}, {20, "2"}, {10, ""}} << 6 + 20 + 16 + 8 + 10 + 16
            << QList<QRect>{{15, 6, 127, 20}, {157, 6, 127, 20}, {15, 50, 270, 10}};
        QTest::newRow("never after the last row")
            << L{{20, ""}, {10, "L"}} << 6 + 20 + 8 + 10 + 16
            << QList<QRect>{{15, 6, 270, 20}, {15, 34, 270, 10}};
        // The first child asks for the extra 8 as well but stays at 6. The second starts at 6 + 20
        // + 8 + 8 = 42.
        QTest::newRow("minor group gets 8 above unless first")
            << L{{20, "B"}, {10, "B"}} << 6 + 20 + 8 + 8 + 10 + 16
            << QList<QRect>{{15, 6, 270, 20}, {15, 42, 270, 10}};
    }
    void heightsAndFrames()
    {
        QFETCH(ChildRows, input);
        QFETCH(int, height);
        QFETCH(QList<QRect>, frames);
        const QList<Child> list = childrenOf(input);
        // The height must be the same with the last flag true and false; frames are read just from
        // the second call.
        QCOMPARE(layoutChildren(list, major0, 300, true).height, height);
        const Result laidOut = layoutChildren(list, major0, 300, false);
        QCOMPARE(laidOut.height, height);
        QCOMPARE(laidOut.frames, frames);
    }

    void spareHeightIsSharedByExpandingChildren_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("firstHeight");
        QTest::addColumn<int>("thirdHeight");
        // Content: 6 + 20 + 8 + 20 + 8 + 20 + 16 = 98.
        QTest::newRow("shorter content: 20 spare, 10 each") << 118 << 30 << 30;
        QTest::newRow("exact fit") << 98 << 20 << 20;
        // The content needs 98 and is not squeezed into 60; the children keep their own heights.
        QTest::newRow("taller content: nothing filled") << 60 << 20 << 20;
        // A maximum of 0 counts as no limit, not as a height to fit into.
        QTest::newRow("no maximum") << 0 << 20 << 20;
    }
    void spareHeightIsSharedByExpandingChildren()
    {
        QFETCH(int, maximum);
        QFETCH(int, firstHeight);
        QFETCH(int, thirdHeight);
        const QList<Child> list = childrenOf({{20, "E"}, {20, ""}, {20, "E"}});
        const Result r = layoutChildren(list, major0, 300, false, maximum);
        QCOMPARE(r.frames.at(0).height(), firstHeight);
        // The middle child lacks the "E" flag, so it stays at 20 even when there is height to
        // share.
        QCOMPARE(r.frames.at(1).height(), 20);
        QCOMPARE(r.frames.at(2).height(), thirdHeight);
    }
};

ALR_TEST_MAIN(TestConfigurationViewLayout)
#include "tst_configurationviewlayout.moc"
