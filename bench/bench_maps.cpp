// Maps benchmark on synthetic trees: reading the events at places with coordinates for all data
// sources, a step of the year window, grouping into markers at world zoom, and memory.
//   bench_maps [persons ...]      default: 10000 100000

#include "core/maps/MapsController.h"
#include "core/model/ManagedObjectContext.h"

#include "support/BenchSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv)) {
        ManagedObjectContext context;
        BenchSupport::generateTreeForEditing(&context, persons);
        const double before = BenchSupport::residentMegabytes();

        MapsController controller(&context);
        QElapsedTimer timer;
        timer.start();
        controller.start();
        const double startMs = timer.nsecsElapsed() / 1e6;
        BaseMapsControllerDataSource *all = controller.dataSourceForIdentifier(QStringLiteral("AllEvents"));
        std::printf("%d persons: read + all data sources %.1f ms (%d events at %zu places, %d skipped), +%.1f MB\n",
                    persons, startMs, all->totalEventCount(), controller.eventData()->places.size(),
                    controller.eventData()->skippedCoordinates, BenchSupport::residentMegabytes() - before);

        // A year-window step: new years, the legend and the markers at world zoom.
        const double worldGrouping = MapsController::GroupingPixels * MapWorldSize / 1000;
        std::vector<double> steps;
        const int span = std::max(1, all->maxYear() - all->minYear());
        for (int i = 0; i < 20; ++i) {
            timer.restart();
            all->setFromYear(all->minYear() + span * i / 40);
            all->setToYear(all->fromYear() + span / 4);
            all->updateLegend();
            const QList<MapMarker> markers = all->markersForCurrentYears(worldGrouping);
            steps.push_back(timer.nsecsElapsed() / 1e6);
            Q_UNUSED(markers)
        }
        std::sort(steps.begin(), steps.end());
        std::printf("%d persons: year-window step %.2f ms median, %.2f ms worst\n", persons, steps[steps.size() / 2],
                    steps.back());
        all->showAllYears();
        timer.restart();
        const QList<MapMarker> ungrouped = all->markersForCurrentYears(0);
        const double placesMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        const QList<MapMarker> grouped = all->markersForCurrentYears(worldGrouping);
        std::printf("%d persons: markers of all years %.2f ms (%lld places), grouped at world zoom %.2f ms (%lld markers)\n",
                    persons, placesMs, qlonglong(ungrouped.size()), timer.nsecsElapsed() / 1e6, qlonglong(grouped.size()));
    }
    return 0;
}
