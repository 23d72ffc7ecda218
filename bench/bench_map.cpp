// Map benchmark, offscreen: loading the bundled world data (time and memory), then full
// redraws of a 1000 × 700 map view at world and at country zoom (median after the first), and
// a 1920 × 1080 frame of the fine basemap with 5 000 markers.
//   bench_map

#include "core/maps/MapRenderer.h"
#include "core/maps/WorldBasemap.h"
#include "corewidgets/MapCanvasView.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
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
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int i = 0; i <= 20; ++i) {
        QElapsedTimer t;
        t.start();
        QPainter painter(&frame);
        MapRenderer::drawBasemap(painter, basemap, europe, QRectF(0, 0, 1920, 1080), MapStyle::light());
        MapRenderer::drawMarkers(painter, markers, europe, QRectF(0, 0, 1920, 1080), MapStyle::light());
        painter.end();
        if (i > 0)
            times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("frame 1920x1080 fine basemap + 5000 markers: %.2f ms median\n", median(times));
    return 0;
}
