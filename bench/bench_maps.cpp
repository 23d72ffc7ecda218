// Maps benchmark on synthetic trees: reading the events at places with coordinates for all data
// sources, a step of the year window, grouping into markers at world zoom; the globe's list of
// persons and events, a search over it, and globe frames at both levels of detail; and memory.
//   bench_maps [persons ...]      default: 10000 100000

#include "core/maps/MapsController.h"
#include "core/maps/VirtualGlobeListController.h"
#include "core/maps/VirtualGlobeRenderer.h"
#include "core/model/ManagedObjectContext.h"

#include "support/BenchSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Takes the list by value, so the caller's order stays as it was. The list must hold at least one
// value. An even count gives the upper of the two middle values: 12 frames give index 6, the
// seventh smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times building the list, then searches over it, then frames of the globe, with one timer
// restarted before each measured step. The context must already hold the generated tree.
void benchGlobe(ManagedObjectContext *context, int persons)
{
    // Read before the list is constructed, so the growth printed below includes the controller
    // itself.
    const double before = BenchSupport::residentMegabytes();
    VirtualGlobeListController list(context);
    QElapsedTimer timer;
    timer.start();
    list.rebuild();
    const double buildMs = timer.nsecsElapsed() / 1e6;
    std::printf("%d persons: globe list %.1f ms (%lld persons, %lld events), +%.1f MB\n", persons, buildMs,
                qlonglong(list.personItems().size()), qlonglong(list.allEventsPersonItem()->eventItems().size()),
                BenchSupport::residentMegabytes() - before);
    std::vector<double> searches;
    for (const char *text : {"a", "son", "mar", "x", ""}) {
        timer.restart();
        list.searchOptions()->setSearchString(QString::fromLatin1(text));
        searches.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%d persons: globe search %.1f ms median, %.1f ms worst\n", persons, median(searches),
                *std::max_element(searches.begin(), searches.end()));

    // The first ten persons with their events and routes, as choosing them shows them.
    VirtualGlobeRenderer renderer;
    QList<VirtualGlobeMarker> markers;
    QList<VirtualGlobeRoute> routes;
    // mid() copes with fewer than ten persons: it returns those there are.
    for (VirtualGlobePersonItem *item : list.personItems().mid(0, 10)) {
        // Starts anew for each person, so no route joins one person's last event to the next
        // person's first. Three events give three markers and two routes.
        const VirtualGlobeEventItem *previous = nullptr;
        for (const VirtualGlobeEventItem *event : item->eventItems()) {
            VirtualGlobeMarker marker;
            marker.latitude = event->latitude();
            marker.longitude = event->longitude();
            marker.label = event->placeTitle();
            markers << marker;
            if (previous)
                routes << VirtualGlobeRoute{GlobeGeometry::greatCircleRoute(previous->vector(), event->vector()), QColor()};
            previous = event;
        }
    }
    renderer.setMarkers(markers);
    renderer.setRoutes(routes);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const QRectF bounds(0, 0, 1920, 1080);
    // The first entry spells out std::pair, which fixes the element type and lets the second be
    // plain braces.
    for (auto [choice, name] : {std::pair{VirtualGlobeRenderer::CoarseDetail, "110m"}, {VirtualGlobeRenderer::FineDetail, "50m"}}) {
        renderer.setDetailChoice(choice);
        {
            // The first frame reads the world data; it is not counted.
            QPainter painter(&image);
            // The block ends this painter before the loop opens its own; an image can be painted
            // by one painter at a time.
            renderer.render(painter, bounds, bounds);
        }
        std::vector<double> frames;
        for (int i = 0; i < 12; ++i) {
            // A different camera for each frame, from (20, -30, 1.0) at i = 0 to (31, 245, 3.2) at
            // i = 11, so no frame repeats the one before.
            renderer.setCamera({20.0 + i, -30.0 + 25 * i, 1.0 + 0.2 * i});
            QPainter painter(&image);
            // Opening the painter is left out of the time, ending it is included.
            timer.restart();
            renderer.render(painter, bounds, bounds);
            painter.end();
            frames.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("%d persons: globe frame 1920x1080 at %s %.1f ms median, %.1f ms worst (%lld markers, %lld routes)\n",
                    persons, name, median(frames), *std::max_element(frames.begin(), frames.end()),
                    qlonglong(markers.size()), qlonglong(routes.size()));
    }
    // Read while the list, the renderer and the image still exist, so it counts them too; the
    // image alone takes 1920 × 1080 × 4 bytes, about 8 MB.
    std::printf("%d persons: resident memory %.1f MB\n", persons, BenchSupport::residentMegabytes());
}

} // namespace

// Handles one tree size at a time, the maps first and then the globe on the same context. No
// figure is held against a bound, so the exit code is 0 however slow a run is.
int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_maps: the maps' event reading, year steps, markers and globe frames on synthetic trees (figures, no baseline)");
    // Must come before the application object, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv)) {
        // Local to the loop, so one tree is gone before the next is generated. The controller,
        // declared later, is destroyed before the context it points to.
        ManagedObjectContext context;
        BenchSupport::generateTreeForEditing(&context, persons);
        // Taken after the tree is generated, so the growth shows what the maps add and not the
        // tree.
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
        // At least 1, even when all events fall in one year.
        const int span = std::max(1, all->maxYear() - all->minYear());
        for (int i = 0; i < 20; ++i) {
            timer.restart();
            // Integer steps through the first half of the span: with 200 years, i = 19 starts 95
            // years after the first and the window ends 50 years later. Short spans repeat a
            // start, as 10 * 3 / 40 is 0.
            all->setFromYear(all->minYear() + span * i / 40);
            all->setToYear(all->fromYear() + span / 4);
            all->updateLegend();
            const QList<MapMarker> markers = all->markersForCurrentYears(worldGrouping);
            // Read while the markers are still held, so freeing them is not counted.
            steps.push_back(timer.nsecsElapsed() / 1e6);
            Q_UNUSED(markers)
        }
        std::sort(steps.begin(), steps.end());
        std::printf("%d persons: year-window step %.2f ms median, %.2f ms worst\n", persons, steps[steps.size() / 2],
                    steps.back());
        // Without this the last window of the loop would still limit the markers counted below.
        all->showAllYears();
        timer.restart();
        const QList<MapMarker> ungrouped = all->markersForCurrentYears(0);
        const double placesMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        const QList<MapMarker> grouped = all->markersForCurrentYears(worldGrouping);
        std::printf("%d persons: markers of all years %.2f ms (%lld places), grouped at world zoom %.2f ms (%lld markers)\n",
                    persons, placesMs, qlonglong(ungrouped.size()), timer.nsecsElapsed() / 1e6, qlonglong(grouped.size()));
        // The controller and its event data are still alive here, so the resident memory printed
        // at the end of the globe part includes them.
        benchGlobe(&context, persons);
    }
    return 0;
}
