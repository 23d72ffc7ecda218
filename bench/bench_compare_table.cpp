// Compare table refreshes, offscreen in a scroll area: a description of 2 000 rows (headings
// and value pairs, some with actions) is shown once, then refreshed 100 times with 5 % of the
// values changed in place (texts and highlights). Printed:
// - the first build, and the refreshes' times (median, p90, worst, how many over 16 ms),
//   bound 16 ms a refresh; that no refresh makes a view, and that the table shows every
//   changed value after its refresh;
// - interleaved round by round, the least work doing the same job: the same changed texts set
//   on plain QLabels (one a value, placed once) in a scroll area of the same window;
// - the heap before and after the table, the process peak and the machine's load.
// The exit code is 1 when a bound is missed.
//
//   build/bin/bench_compare_table [rows]

#include "support/BenchSupport.h"

#include "core/familysearch/FamilySearchCompareTableDescription.h"
#include "familysearch/FamilySearchCompareTableCellView.h"
#include "familysearch/FamilySearchCompareTableView.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QRandomGenerator>
#include <QScrollArea>

#include <algorithm>
#include <cstdio>

namespace {

// Nanoseconds divided by 1e6 keep the fraction of a millisecond, so 2 500 000 ns gives 2.5.
double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Summary
{
    double median = 0, p90 = 0, worst = 0;
    int over = 0;
};

// The list is taken by value, so sorting it here leaves the caller's times in round order. An
// empty list gives a summary of zeros, and the early return keeps last() from being called on it.
Summary summarize(QList<double> times, double bound)
{
    std::sort(times.begin(), times.end());
    Summary summary;
    if (times.isEmpty())
        return summary;
    // Both ranks are indexes into the sorted times. With 100 times the median is the one at index
    // 50, the upper of the two middle ones, p90 the one at index 90 and the worst the one at index
    // 99.
    summary.median = times.at(times.size() / 2);
    summary.p90 = times.at(qMin(times.size() - 1, qsizetype(times.size() * 0.9)));
    summary.worst = times.last();
    // Strictly above the bound, so a time of exactly 16 ms is not counted, in line with the <= of
    // the check in main.
    summary.over = int(std::count_if(times.cbegin(), times.cend(), [bound](double t) { return t > bound; }));
    return summary;
}

QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("unknown");
}

// Prints the verdict and hands the condition back, so that main can fold it into its exit code.
bool check(bool holds, const char *what)
{
    std::printf("%s: %s\n", holds ? "PASS" : "FAIL", what);
    return holds;
}

// The cells are the same objects that the rows were given, in a flat list. Main changes values
// through this list and never has to search the rows.
struct Built
{
    FamilySearchCompareTableDescriptionPtr description = std::make_shared<FamilySearchCompareTableDescription>();
    QList<FamilySearchCompareTableBaseCellDescriptionPtr> cells;
};

Built makeDescription(int rowCount)
{
    Built built;
    QList<FamilySearchCompareTableBaseRowDescriptionPtr> rows;
    const QImage icon = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SmallBackButton"));
    for (int i = 0; i < rowCount; ++i) {
        // In each block of 20 rows, rows 0 and 7 are headings, at levels 0 and 2, and the other 18
        // hold values. The default 2000 rows thus give 200 headings and 1800 value rows, which
        // make 3600 cells.
        if (i % 20 == 0 || i % 20 == 7) {
            auto group = std::make_shared<FamilySearchCompareTableGroupRowDescription>(QStringLiteral("g%1").arg(i));
            group->setGroupLevel(i % 20 == 0 ? 0 : 2);
            group->setTitle(QStringLiteral("Group %1").arg(i));
            rows << group;
            continue;
        }
        auto row = std::make_shared<FamilySearchCompareTableSideBySideRowDescription>(QStringLiteral("r%1").arg(i));
        for (int side = 0; side < 2; ++side) {
            // Row and side make the identifier unique, such as c12.1 for the right side of row 12.
            // Main finds the cell's view by it after a refresh.
            auto cell = std::make_shared<FamilySearchCompareTableBaseCellDescription>(QStringLiteral("c%1.%2").arg(i).arg(side));
            cell->setMainTextDescription(QStringLiteral("Value %1 of row %2").arg(side).arg(i));
            cell->setTextSubDescription1(QStringLiteral("Bergen, Hordaland, Norway"));
            if (i % 3 == 0)
                cell->setMainTextDescriptionAddendum(QStringLiteral("1901–1980"));
            // The addendum and the action follow different cycles, so rows have either, both or
            // neither: row 9 has only the addendum, row 8 only the action, row 12 both.
            if (i % 4 == 0) {
                auto action = std::make_shared<FamilySearchCompareTableUserAction>(QStringLiteral("copy"), QStringLiteral("Copy"), icon);
                action->setShouldBePositionedInnermost(true);
                cell->setUserActions({action});
            }
            (side ? row->setRightCellDescription(cell) : row->setLeftCellDescription(cell));
            // Left goes in before right, so even indexes are left cells and odd ones right cells.
            // The placing of the plain labels relies on this order.
            built.cells << cell;
        }
        rows << row;
    }
    built.description->setRows(rows);
    built.description->setLeftSideHeaderTitle(QStringLiteral("In your tree"));
    built.description->setRightSideHeaderTitle(QStringLiteral("On FamilySearch"));
    return built;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_compare_table: compare table refreshes with 5 % of the values changed, against a frame (16 ms)");
    // Must come before the QApplication is constructed, since that is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to 10 rows. Those still hold 8 value
    // rows, or 16 cells, so the random picks below have something to choose from.
    const int rowCount = argc > 1 ? qMax(10, QByteArray(argv[1]).toInt()) : 2000;
    constexpr int Rounds = 100;
    constexpr double Bound = 16.0;
    bool ok = true;
    std::printf("load average before: %s\n", loadAverage().constData());

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *area = new QScrollArea(&window);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *table = new FamilySearchCompareTableView;
    area->setWidget(table);
    layout->addWidget(area);
    auto *plainArea = new QScrollArea(&window);
    plainArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(plainArea);
    window.resize(2000, 800);
    window.show();
    // Lets the window be shown and laid out first, so that this work stays out of the first
    // build's time.
    QCoreApplication::processEvents();

    // Made before the first heap reading, so the description's own memory is not counted as the
    // table's.
    Built built = makeDescription(rowCount);
    const double heapBefore = BenchSupport::heapMegabytesInUse();
    QElapsedTimer timer;
    timer.start();
    table->setCompareTableDescription(built.description);
    // Inside the timing here, unlike in the refreshes: the first build includes the events it
    // leaves pending.
    QCoreApplication::processEvents();
    const double first = msSince(timer);
    const double heapAfter = BenchSupport::heapMegabytesInUse();
    std::printf("rows: %d, value cells: %lld\n", rowCount, qlonglong(built.cells.size()));
    std::printf("first build: %.1f ms, heap %.1f MB -> %.1f MB (%.1f MB for the table)\n", first, heapBefore, heapAfter,
                heapAfter - heapBefore);

    // The plain labels: one a value, in two columns, placed once.
    auto *plain = new QWidget;
    QList<QLabel *> labels;
    {
        const int half = area->viewport()->width() / 2;
        for (qsizetype i = 0; i < built.cells.size(); ++i) {
            auto *label = new QLabel(built.cells.at(i)->mainTextDescription(), plain);
            // Index 5, for example, goes to the right column (5 % 2 = 1) in the third line (5 / 2
            // = 2), at y = 80.
            label->setGeometry(int(i % 2) * half, int(i / 2) * 40, half - 20, 40);
            labels << label;
        }
        // Sized by hand before setWidget, because the scroll area does not resize its widget by
        // default.
        plain->resize(area->viewport()->width(), int(built.cells.size() / 2 + 1) * 40);
        plainArea->setWidget(plain);
        QCoreApplication::processEvents();
    }
    const double heapWithLabels = BenchSupport::heapMegabytesInUse();
    std::printf("plain labels: %lld, heap %.1f MB for them\n", qlonglong(labels.size()), heapWithLabels - heapAfter);

    // Both counters are read after the first build, so the differences taken later cover only the
    // refreshes.
    const quint64 madeBefore = table->createdViewCount();
    const quint64 fullLayoutsBefore = table->fullLayoutCount();
    // The fixed seed makes each run with the same row count pick the same cells.
    QRandomGenerator random(7);
    QList<double> times, plainTimes;
    bool showsChanges = true;
    // 3600 cells give 180 changes a round. With 16 cells the division gives 0, and qMax keeps one
    // change.
    const int changed = qMax(1, int(built.cells.size() / 20));
    for (int round = 0; round < Rounds; ++round) {
        QList<int> picked;
        for (int n = 0; n < changed; ++n) {
            // The same index can come up twice in a round. The later text then stands, and the
            // check still holds because it reads the cell's current text rather than a remembered
            // one.
            const int index = random.bounded(int(built.cells.size()));
            const auto &cell = built.cells.at(index);
            cell->setMainTextDescription(QStringLiteral("Changed %1 in round %2").arg(n).arg(round));
            // Odd rounds set mode 3 and even rounds mode 0, so highlights are both added and taken
            // away. The check below expects a background view exactly when the mode is 3.
            cell->setDisplayMode(round % 2 ? 3 : 0);
            picked << index;
        }
        timer.restart();
        table->rebuild();
        times << msSince(timer);
        QCoreApplication::processEvents(); // deferred deletions and repaints, outside the timing
        for (int index : std::as_const(picked)) {
            const auto &cell = built.cells.at(index);
            const FamilySearchCompareTableCellView *view = table->findCellViewForIdentifier(cell->identifier());
            // A missing view counts as a failure, and the && stops before it is dereferenced. Once
            // false, the flag stays false for the remaining rounds.
            showsChanges &= view && view->mainText() == cell->mainTextDescription()
                            && (view->backgroundView() != nullptr) == (cell->displayMode() == 3);
        }

        // The same indexes as the table's refresh just had, with the repaints again left outside
        // the timing.
        timer.restart();
        for (int index : std::as_const(picked))
            labels.at(index)->setText(built.cells.at(index)->mainTextDescription());
        plainTimes << msSince(timer);
        QCoreApplication::processEvents();
    }
    const Summary refresh = summarize(times, Bound);
    const Summary least = summarize(plainTimes, Bound);
    std::printf("refresh with %d values changed (5 %%), %d rounds:\n", changed, Rounds);
    std::printf("  compare table: median %.2f ms, p90 %.2f ms, worst %.2f ms, over 16 ms: %d\n", refresh.median, refresh.p90,
                refresh.worst, refresh.over);
    std::printf("  plain labels:  median %.2f ms, p90 %.2f ms, worst %.2f ms, over 16 ms: %d\n", least.median, least.p90, least.worst,
                least.over);
    // Printed for information only; it does not affect the exit code.
    std::printf("  full layouts during the refreshes: %llu (rows keep their heights)\n",
                static_cast<unsigned long long>(table->fullLayoutCount() - fullLayoutsBefore));
    // The &= evaluates its right side even when ok is already false, so every verdict is printed.
    ok &= check(table->createdViewCount() == madeBefore, "refreshes make no new views");
    ok &= check(showsChanges, "the table shows every changed value and highlight");
    // Judged on the worst round, so a single refresh over the bound fails the run even when the
    // median is low.
    ok &= check(refresh.worst <= Bound, "each refresh within 16 ms");

    // A refresh that changes nothing: what every refresh pays for walking the rows.
    QList<double> idle;
    for (int round = 0; round < 20; ++round) {
        timer.restart();
        table->rebuild();
        idle << msSince(timer);
    }
    const Summary nothing = summarize(idle, Bound);
    std::printf("refresh with nothing changed: median %.2f ms, worst %.2f ms\n", nothing.median, nothing.worst);

    std::printf("process peak: %.1f MB\n", BenchSupport::peakResidentMegabytes());
    std::printf("load average after: %s\n", loadAverage().constData());
    // Called while the window and its scroll area, which owns the table, still exist.
    table->teardown();
    return ok ? 0 : 1;
}
