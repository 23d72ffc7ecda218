// Map benchmark, offscreen: loading the bundled world data (time and memory), then full
// redraws of a 1000 × 700 map view at world and at country zoom (median after the first), a
// 1920 × 1080 frame of the fine basemap with 5 000 markers, a 1200 × 800 world map with 5 000
// markers, and the markers of all places of synthetic trees for one map popover's view.
//   bench_map [persons ...]      default: 10000 100000

#include "core/maps/MapRenderer.h"
#include "core/model/ManagedObjectContext.h"
#include "core/maps/WorldBasemap.h"
#include "corewidgets/MapCanvasView.h"
#include "entry/MapKitView.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double medianRedrawMs(MapCanvasView &view, int runs)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {
        // A region change each time, so the basemap is drawn anew, not taken from the cache.
        view.setCenterCoordinate(view.region().centerLatitude, view.region().centerLongitude + (i % 2 ? 0.01 : -0.01));
        QElapsedTimer timer;
        timer.start();
        view.render(&image);
        if (i > 0)
            times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

// The CPU time of this thread in ms: on a loaded machine the frame's own work, without the
// time other processes took from it.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A frame of basemap and markers into an image of the size, median of 20 after the first; the
// medians of its two parts go to basemapMs and markersMs, the median CPU time to cpuMs.
double medianFrameMs(const WorldBasemap &basemap, const MapRect &visible, const QList<MapMarker> &markers, QSize size,
                     double *basemapMs, double *markersMs, double *cpuMs)
{
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    const QRectF target(QPointF(0, 0), QSizeF(size));
    std::vector<double> times, basemapTimes, markerTimes, cpuTimes;
    for (int i = 0; i <= 20; ++i) {
        const double cpu = threadCpuMs();
        QElapsedTimer t;
        t.start();
        QPainter painter(&frame);
        MapRenderer::drawBasemap(painter, basemap, visible, target, MapStyle::light());
        const qint64 basemapNs = t.nsecsElapsed();
        MapRenderer::drawMarkers(painter, markers, visible, target, MapStyle::light());
        painter.end();
        if (i > 0) {
            times.push_back(t.nsecsElapsed() / 1e6);
            basemapTimes.push_back(basemapNs / 1e6);
            markerTimes.push_back((t.nsecsElapsed() - basemapNs) / 1e6);
            cpuTimes.push_back(threadCpuMs() - cpu);
        }
    }
    *basemapMs = median(basemapTimes);
    *markersMs = median(markerTimes);
    *cpuMs = median(cpuTimes);
    return median(times);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const double before = BenchSupport::residentMegabytes();
    QElapsedTimer timer;
    timer.start();
    const WorldBasemap &basemap = WorldBasemap::shared();
    const double loadMs = timer.nsecsElapsed() / 1e6;
    const double after = BenchSupport::residentMegabytes();
    std::printf("load world data: %.1f ms, %.1f MB (%lld + %lld countries, %lld land shapes)\n", loadMs,
                after - before, qlonglong(basemap.countries(WorldBasemap::Coarse).size()),
                qlonglong(basemap.countries(WorldBasemap::Fine).size()), qlonglong(basemap.land().size()));

    MapCanvasView view;
    view.resize(1000, 700);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    view.setRegion({20, 0, 170, 360});
    std::printf("redraw 1000x700 world: %.2f ms median\n", medianRedrawMs(view, 30));
    view.setRegion({51, 10, 12, 18}); // Germany and its neighbours
    std::printf("redraw 1000x700 country: %.2f ms median\n", medianRedrawMs(view, 30));

    // The basemap alone, without the view's controls.
    for (const CoordinateRegion &region : {CoordinateRegion{20, 0, 170, 360}, CoordinateRegion{51, 10, 12, 18}}) {
        QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
        const MapRect visible = MapProjection::mercatorRectForRegion(region);
        std::vector<double> times;
        for (int i = 0; i <= 30; ++i) {
            QElapsedTimer t;
            t.start();
            QPainter painter(&image);
            MapRenderer::drawBasemap(painter, basemap, visible, QRectF(0, 0, 1000, 700), MapStyle::light());
            painter.end();
            if (i > 0)
                times.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("basemap alone 1000x700 %s: %.2f ms median\n", region.longitudeDelta > 100 ? "world" : "country",
                    median(times));
    }

    QList<MapMarker> markers;
    QRandomGenerator random(7);
    for (int i = 0; i < 5000; ++i) {
        MapMarker marker;
        marker.point = MapProjection::mercatorPoint(35 + random.bounded(30.0), -10 + random.bounded(40.0));
        marker.count = 1 + int(random.bounded(20));
        markers.append(marker);
    }
    const MapRect europe = MapProjection::mercatorRectForRegion({50, 10, 30, 50});
    double basemapMs = 0, markersMs = 0, cpuMs = 0;
    double frameMs = medianFrameMs(basemap, europe, markers, QSize(1920, 1080), &basemapMs, &markersMs, &cpuMs);
    std::printf("frame 1920x1080 fine basemap + 5000 markers: %.2f ms median (basemap %.2f, markers %.2f; "
                "CPU %.2f ms; goal: under 12 ms)\n",
                frameMs, basemapMs, markersMs, cpuMs);

    // The whole world at 1200 × 800 with markers spread over all continents.
    QList<MapMarker> worldMarkers;
    for (int i = 0; i < 5000; ++i) {
        MapMarker marker;
        marker.point = MapProjection::mercatorPoint(-50 + random.bounded(120.0), -170 + random.bounded(340.0));
        marker.count = 1 + int(random.bounded(20));
        worldMarkers.append(marker);
    }
    const MapRect whole = MapProjection::mercatorRectForRegion({20, 0, 150, 360});
    frameMs = medianFrameMs(basemap, whole, worldMarkers, QSize(1200, 800), &basemapMs, &markersMs, &cpuMs);
    std::printf("frame 1200x800 world + 5000 markers: %.2f ms median (basemap %.2f, markers %.2f; CPU %.2f ms)\n",
                frameMs, basemapMs, markersMs, cpuMs);

    // The map popover of every place of a tree: its markers worked out and shown.
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv)) {
        ManagedObjectContext context;
        BenchSupport::generateTreeForEditing(&context, persons);
        const ObjectList places = context.allObjectsOfEntity(QStringLiteral("Place"));
        const QList<BaseObject *> objects(places.begin(), places.end());
        const double before = BenchSupport::residentMegabytes();
        QElapsedTimer t;
        t.start();
        MapKitView popover;
        popover.resize(520, 400);
        popover.setObjects(objects);
        std::printf("%d persons: map popover of all %lld places: %lld markers in %.1f ms, +%.1f MB\n", persons,
                    qlonglong(objects.size()), qlonglong(popover.mapView()->markers().size()), t.nsecsElapsed() / 1e6,
                    BenchSupport::residentMegabytes() - before);
        popover.teardown();
    }
    return 0;
}
