// Map benchmark, offscreen: loading the bundled world data (time and memory), then full
// redraws of a 1000 × 700 map view at world and at country zoom (median after the first), a
// 1920 × 1080 frame of the fine basemap with 5 000 markers and a 1200 × 800 world map with
// 5 000 markers (their spread, interleaved with frames drawing the markers with the least work),
// and the markers of all places of synthetic trees for one map popover's view.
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
#include <cmath>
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

// The figures of a series of frames: its spread, and how many went over the frame budget.
struct Spread
{
    double minimum = 0, median = 0, p90 = 0, maximum = 0;
    int over = 0, count = 0;
};

Spread spreadOf(std::vector<double> values, double budget)
{
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    s.count = int(values.size());
    s.minimum = values.front();
    s.median = values[values.size() / 2];
    s.p90 = values[std::min(values.size() - 1, values.size() * 9 / 10)];
    s.maximum = values.back();
    s.over = int(std::count_if(values.begin(), values.end(), [budget](double v) { return v >= budget; }));
    return s;
}

// The least work drawing the same markers: each marker's picture, made once before, blended one
// after the other over the basemap in a plain loop, none left out.
struct PlainMarkers
{
    std::vector<QImage> pictures; // of each count
    QImage picture(const MapMarker &marker) const { return pictures[size_t(marker.count)]; }
};

PlainMarkers plainMarkers(int maximumCount)
{
    PlainMarkers plain;
    for (int count = 0; count <= maximumCount; ++count) {
        MapMarker marker;
        marker.count = std::max(1, count);
        const int side = int(std::ceil(2 * MapRenderer::markerRadius(marker) + 6));
        // Drawn alone, the renderer sets its picture's corner at the picture's own corner.
        marker.point = {side / 2.0, side / 2.0 - 0.5};
        QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        MapRenderer::drawMarkers(painter, {marker}, MapRect{0, 0, double(side), double(side)},
                                 QRectF(0, 0, side, side), MapStyle::light());
        painter.end();
        plain.pictures.push_back(picture);
    }
    return plain;
}

void plainFrame(QPainter &painter, const PlainMarkers &plain, const QList<MapMarker> &markers, const MapRect &visible,
                const QRectF &target)
{
    for (const MapMarker &marker : markers) {
        const QImage &picture = plain.pictures[size_t(marker.count)];
        const QPointF p = MapRenderer::viewPoint(marker.point, visible, target);
        painter.drawImage(QPointF(std::round(p.x() - picture.width() / 2.0), std::round(p.y() - picture.height() / 2.0 + 0.5)),
                          picture);
    }
}

// Frames of basemap and markers into an image of the size, interleaved with frames of the
// same basemap and the least work drawing the markers; the first of each left out.
void frames(const char *title, const WorldBasemap &basemap, const MapRect &visible, const QList<MapMarker> &markers,
            QSize size, int pairs)
{
    const PlainMarkers plain = plainMarkers(20);
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    const QRectF target(QPointF(0, 0), QSizeF(size));
    std::vector<double> times, basemapTimes, markerTimes, cpuTimes, plainTimes, plainMarkerTimes;
    for (int i = 0; i <= pairs; ++i) {
        for (bool least : {false, true}) {
            const double cpu = threadCpuMs();
            QElapsedTimer t;
            t.start();
            QPainter painter(&frame);
            MapRenderer::drawBasemap(painter, basemap, visible, target, MapStyle::light());
            const qint64 basemapNs = t.nsecsElapsed();
            if (least)
                plainFrame(painter, plain, markers, visible, target);
            else
                MapRenderer::drawMarkers(painter, markers, visible, target, MapStyle::light());
            painter.end();
            const double ms = t.nsecsElapsed() / 1e6, markersMs = (t.nsecsElapsed() - basemapNs) / 1e6;
            if (i == 0)
                continue;
            if (least) {
                plainTimes.push_back(ms);
                plainMarkerTimes.push_back(markersMs);
                continue;
            }
            times.push_back(ms);
            basemapTimes.push_back(basemapNs / 1e6);
            markerTimes.push_back(markersMs);
            cpuTimes.push_back(threadCpuMs() - cpu);
        }
    }
    const Spread all = spreadOf(times, 12), least = spreadOf(plainTimes, 12);
    std::printf("frame %s: median %.2f ms (basemap %.2f, markers %.2f; CPU %.2f ms); of %d frames min %.2f, "
                "90%% %.2f, max %.2f, %d at 12 ms or over (goal: none)\n",
                title, all.median, median(basemapTimes), median(markerTimes), median(cpuTimes), all.count, all.minimum,
                all.p90, all.maximum, all.over);
    std::printf("  the least work, every picture blended in a plain loop: median %.2f ms (markers %.2f), max %.2f; "
                "markers %.2f x of it\n",
                least.median, median(plainMarkerTimes), least.maximum,
                median(plainMarkerTimes) > 0 ? median(markerTimes) / median(plainMarkerTimes) : 0);
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_map: map view redraws and markers against frames drawing the markers with the least work");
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
    frames("1920x1080 fine basemap + 5000 markers", basemap, europe, markers, QSize(1920, 1080), 60);

    // The whole world at 1200 × 800 with markers spread over all continents.
    QList<MapMarker> worldMarkers;
    for (int i = 0; i < 5000; ++i) {
        MapMarker marker;
        marker.point = MapProjection::mercatorPoint(-50 + random.bounded(120.0), -170 + random.bounded(340.0));
        marker.count = 1 + int(random.bounded(20));
        worldMarkers.append(marker);
    }
    const MapRect whole = MapProjection::mercatorRectForRegion({20, 0, 150, 360});
    frames("1200x800 world + 5000 markers", basemap, whole, worldMarkers, QSize(1200, 800), 30);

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
    std::printf("peak resident: %.1f MB\n", BenchSupport::peakResidentMegabytes());
    return 0;
}
