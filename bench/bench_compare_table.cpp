// Compare table refreshes, offscreen in a scroll area: a description of 2 000 rows (headings
// and value pairs, some with actions) is shown once, then refreshed 40 times with 5 % of the
// values changed in place (texts and highlights). Printed:
// - the first build, and each refresh's time (median, worst), bound 16 ms a refresh;
// - that no refresh makes a view (rows, cells and bars made stay the same);
// - the least work doing the same job: a plain loop that walks the 2 000 rows and copies
//   every value's texts, as a refresh must at the least look at all of them;
// - the heap before and after the table, and the process peak.
// The exit code is 1 when a bound is missed.
//
//   build/bin/bench_compare_table [rows]

#include "support/BenchSupport.h"

#include "core/familysearch/FamilySearchCompareTableDescription.h"
#include "familysearch/FamilySearchCompareTableView.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

bool check(bool holds, const char *what)
{
    std::printf("%s: %s\n", holds ? "PASS" : "FAIL", what);
    return holds;
}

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
        if (i % 20 == 0 || i % 20 == 7) {
            auto group = std::make_shared<FamilySearchCompareTableGroupRowDescription>(QStringLiteral("g%1").arg(i));
            group->setGroupLevel(i % 20 == 0 ? 0 : 2);
            group->setTitle(QStringLiteral("Group %1").arg(i));
            rows << group;
            continue;
        }
        auto row = std::make_shared<FamilySearchCompareTableSideBySideRowDescription>(QStringLiteral("r%1").arg(i));
        for (int side = 0; side < 2; ++side) {
            auto cell = std::make_shared<FamilySearchCompareTableBaseCellDescription>(QStringLiteral("c%1.%2").arg(i).arg(side));
            cell->setMainTextDescription(QStringLiteral("Value %1 of row %2").arg(side).arg(i));
            cell->setTextSubDescription1(QStringLiteral("Bergen, Hordaland, Norway"));
            if (i % 3 == 0)
                cell->setMainTextDescriptionAddendum(QStringLiteral("1901–1980"));
            if (i % 4 == 0) {
                auto action = std::make_shared<FamilySearchCompareTableUserAction>(QStringLiteral("copy"), QStringLiteral("Copy"), icon);
                action->setShouldBePositionedInnermost(true);
                cell->setUserActions({action});
            }
            (side ? row->setRightCellDescription(cell) : row->setLeftCellDescription(cell));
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rowCount = argc > 1 ? qMax(10, QByteArray(argv[1]).toInt()) : 2000;
    bool ok = true;

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *area = new QScrollArea(&window);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *table = new FamilySearchCompareTableView;
    area->setWidget(table);
    layout->addWidget(area);
    window.resize(1000, 800);
    window.show();
    QCoreApplication::processEvents();

    Built built = makeDescription(rowCount);
    const double heapBefore = BenchSupport::heapMegabytesInUse();
    QElapsedTimer timer;
    timer.start();
    table->setCompareTableDescription(built.description);
    QCoreApplication::processEvents();
    const double first = msSince(timer);
    const double heapAfter = BenchSupport::heapMegabytesInUse();
    std::printf("rows: %d, value cells: %lld\n", rowCount, qlonglong(built.cells.size()));
    std::printf("first build: %.1f ms, heap %.1f MB -> %.1f MB (%.1f MB for the table)\n", first, heapBefore, heapAfter,
                heapAfter - heapBefore);

    const quint64 madeBefore = table->createdViewCount();
    QRandomGenerator random(7);
    QList<double> times;
    const int changed = qMax(1, int(built.cells.size() / 20));
    for (int round = 0; round < 40; ++round) {
        for (int n = 0; n < changed; ++n) {
            const auto &cell = built.cells.at(random.bounded(int(built.cells.size())));
            cell->setMainTextDescription(QStringLiteral("Changed %1 in round %2").arg(n).arg(round));
            cell->setDisplayMode(round % 2 ? 3 : 0);
        }
        timer.restart();
        table->rebuild();
        times << msSince(timer);
        QCoreApplication::processEvents(); // deferred deletions and repaints, outside the timing
    }
    std::sort(times.begin(), times.end());
    const double median = times.at(times.size() / 2);
    const double worst = times.last();
    std::printf("refresh with %d values changed (5 %%): median %.2f ms, worst %.2f ms\n", changed, median, worst);
    ok &= check(table->createdViewCount() == madeBefore, "refreshes make no new views");
    ok &= check(worst <= 16.0, "each refresh within 16 ms");

    // The plain loop: every row visited, every value's texts copied.
    timer.restart();
    qsizetype characters = 0;
    for (int round = 0; round < 40; ++round) {
        for (const auto &row : built.description->rows()) {
            auto pair = std::dynamic_pointer_cast<FamilySearchCompareTableSideBySideRowDescription>(row);
            if (!pair)
                continue;
            for (const auto &cell : {pair->leftCellDescription(), pair->rightCellDescription()}) {
                const QString texts[] = {cell->mainTextDescription(), cell->mainTextDescriptionAddendum(), cell->textSubDescription1()};
                for (const QString &t : texts)
                    characters += t.size();
            }
        }
    }
    std::printf("plain loop over the rows: %.3f ms a pass (%lld characters seen)\n", msSince(timer) / 40, qlonglong(characters));
    std::printf("process peak: %.1f MB\n", BenchSupport::peakResidentMegabytes());
    table->teardown();
    return ok ? 0 : 1;
}
