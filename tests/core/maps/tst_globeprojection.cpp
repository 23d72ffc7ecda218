// The globe's orthographic projection: points and their inverse, cutting polygons and lines at
// the horizon (closing cut polygons along the horizon's circle), skipping the far side, and
// great-circle routes; checked on hand-made shapes and on the bundled world data.

#include "core/maps/GlobeProjection.h"
#include "core/maps/WorldBasemap.h"

#include <QPainterPath>
#include <QTest>

#include <cmath>

namespace {

// A closed ring in degrees (x longitude, y latitude) along a latitude/longitude box, with
// points every degree so that its edges follow the box.
QPolygonF box(double west, double south, double east, double north)
{
    // The sides run south, east, north, west, so with latitude upward the ring is
    // counterclockwise. Each loop stops one step short of its last corner, which the next loop
    // adds, so no corner is doubled: a 20° by 20° box gives 80 points plus the closing one.
    QPolygonF ring;
    for (double lon = west; lon < east; lon += 1)
        ring << QPointF(lon, south);
    for (double lat = south; lat < north; lat += 1)
        ring << QPointF(east, lat);
    for (double lon = east; lon > west; lon -= 1)
        ring << QPointF(lon, north);
    for (double lat = north; lat > south; lat -= 1)
        ring << QPointF(west, lat);
    ring << ring.first();
    return ring;
}

// Joins clipped pieces into one path for hit tests. With odd-even filling the direction of a piece
// does not matter and a ring inside another cuts a hole. An empty list leaves the path empty,
// which ringsAtTheHorizon relies on.
QPainterPath filled(const QList<QPolygonF> &polygons)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF &polygon : polygons)
        path.addPolygon(polygon);
    return path;
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Takes latitude before longitude, while the coordinates in these tests keep longitude in x, so
// callers pass y() first. A point behind the horizon comes back as NaN; a default (0, 0) would
// look like the centre of a view placed there.
QPointF projected(const OrthographicProjection &p, double lat, double lon)
{
    QPointF point;
    if (!p.project(lat, lon, &point))
        return QPointF(qQNaN(), qQNaN());
    return point;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for its namesake, which then runs once per row and fetches the columns by name and type.
class tst_GlobeProjection : public QObject
{
    Q_OBJECT
private slots:
    void projectsPoints_data();
    void projectsPoints();
    void inverseReturnsTheCoordinate();
    void ringsAtTheHorizon_data();
    void ringsAtTheHorizon();
    void cutRingIsClosedAlongTheHorizon();
    void linesBreakAtTheHorizon();
    void greatCircleRoutes_data();
    void greatCircleRoutes();
    void worldDataStraddlingTheEdge();
    void worldDataFromTheFarSideStaysHidden();
};

// The view's y grows downward, so north means a smaller y: 45° north lies at 100 - 100 × 0.7071,
// about 29.3. Points exactly 90° from the centre count as visible; half a degree more hides them.
void tst_GlobeProjection::projectsPoints_data()
{
    QTest::addColumn<double>("centerLat");
    QTest::addColumn<double>("centerLon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QPointF>("point"); // view centre (200, 100), radius 100
    QTest::newRow("centre") << 0.0 << 0.0 << 0.0 << 0.0 << true << QPointF(200, 100);
    QTest::newRow("east edge") << 0.0 << 0.0 << 0.0 << 90.0 << true << QPointF(300, 100);
    QTest::newRow("north pole up") << 0.0 << 0.0 << 90.0 << 0.0 << true << QPointF(200, 0);
    QTest::newRow("45 north") << 0.0 << 0.0 << 45.0 << 0.0 << true << QPointF(200, 100 - 100 * std::sqrt(0.5));
    // Its x and y would fall on the view's centre like those of the first row, since sin 180° is
    // 0; only the visibility result tells the two apart.
    QTest::newRow("antipode hidden") << 0.0 << 0.0 << 0.0 << 180.0 << false << QPointF();
    QTest::newRow("just behind") << 0.0 << 0.0 << 0.0 << 90.5 << false << QPointF();
    QTest::newRow("turned centre") << 48.0 << 11.0 << 48.0 << 11.0 << true << QPointF(200, 100);
    // From 170° E to 170° W is 20° eastward, not 340° westward, so x is 200 + 100 × sin 20°, about
    // 234.2.
    QTest::newRow("across the antimeridian") << 0.0 << 170.0 << 0.0 << -170.0 << true
                                            << QPointF(200 + 100 * std::sin(20 * M_PI / 180), 100);
    QTest::newRow("seen from the pole") << 90.0 << 0.0 << 0.0 << 0.0 << true << QPointF(200, 200);
}

void tst_GlobeProjection::projectsPoints()
{
    QFETCH(double, centerLat);
    QFETCH(double, centerLon);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(bool, visible);
    QFETCH(QPointF, point);
    const OrthographicProjection p(centerLat, centerLon, 100, QPointF(200, 100));
    QPointF out;
    QCOMPARE(p.project(lat, lon, &out), visible);
    if (visible)
        QVERIFY2(distance(out, point) < 1e-6, qPrintable(QStringLiteral("%1,%2").arg(out.x()).arg(out.y())));
}

void tst_GlobeProjection::inverseReturnsTheCoordinate()
{
    const OrthographicProjection p(35, -20, 250, QPointF(400, 300));
    for (const QPointF &coordinate : {QPointF(-20, 35), QPointF(10, 60), QPointF(-70, 10), QPointF(-20, -40)}) {
        QPointF view;
        QVERIFY(p.project(coordinate.y(), coordinate.x(), &view));
        double lat = 0, lon = 0;
        QVERIFY(p.inverse(view, &lat, &lon));
        QVERIFY(std::abs(lat - coordinate.y()) < 1e-6);
        QVERIFY(std::abs(lon - coordinate.x()) < 1e-6);
    }
    double lat = 0, lon = 0;
    // A view point 251 units from the centre is outside the 250-unit disc and has no coordinate,
    // which inverse() reports by returning false.
    QVERIFY(!p.inverse(QPointF(400 + 251, 300), &lat, &lon));
}

void tst_GlobeProjection::ringsAtTheHorizon_data()
{
    QTest::addColumn<QPolygonF>("ring");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QList<QPointF>>("inside");  // coordinates (lon, lat) that must be filled
    QTest::addColumn<QList<QPointF>>("outside"); // view points that must stay empty
    // Seen from 0° N 0° E with radius 100 around (0, 0): the horizon is the meridian ±90°.
    QTest::newRow("wholly visible") << box(-10, -10, 10, 10) << false << QList<QPointF>{{0, 0}, {9, 9}}
                                    << QList<QPointF>{{20, 0}};
    QTest::newRow("wholly behind") << box(120, -10, 160, 10) << true << QList<QPointF>{} << QList<QPointF>{};
    // The inside points lie at x = 98.5 and 96.4. A straight chord between the crossings at ±20°
    // of latitude would run at x = 94.0 and leave them unfilled, so the row passes only if the
    // closing edge follows the arc. The view point (90, 0) is just west of the box's 70° side.
    QTest::newRow("straddling the east edge") << box(70, -20, 110, 20) << false
                                              << QList<QPointF>{{80, 0}, {86, 15}, {86, -15}}
                                              << QList<QPointF>{{90, 0}};
    // A band all round the back: its two visible ends are joined along the horizon, not across
    // the globe's face.
    QTest::newRow("band round the back") << box(60, -5, 300, 5) << false << QList<QPointF>{{75, 0}, {-75, 0}}
                                         << QList<QPointF>{{0, 0}};
}

void tst_GlobeProjection::ringsAtTheHorizon()
{
    QFETCH(QPolygonF, ring);
    QFETCH(bool, empty);
    QFETCH(QList<QPointF>, inside);
    QFETCH(QList<QPointF>, outside);
    const OrthographicProjection p(0, 0, 100, QPointF(0, 0));
    const QPainterPath clipped = filled(p.clippedRing(ring));
    QCOMPARE(clipped.isEmpty(), empty);
    // The margin allows for rounding. Rows expected to be empty are let through, as an empty path
    // has no area to compare.
    QVERIFY(QRectF(-100 - 1e-6, -100 - 1e-6, 200 + 2e-6, 200 + 2e-6).contains(clipped.boundingRect()) || empty);
    for (const QPointF &coordinate : inside)
        QVERIFY2(clipped.contains(projected(p, coordinate.y(), coordinate.x())),
                 qPrintable(QStringLiteral("%1 %2").arg(coordinate.x()).arg(coordinate.y())));
    for (const QPointF &view : outside)
        QVERIFY(!clipped.contains(view));
    // Both orientations of a ring enclose the same area.
    QPolygonF reversed(ring.rbegin(), ring.rend());
    // clippedRing() gets the points alone, whereas clipRing() is also told the direction. Closing
    // a ring the wrong way round the circle would fill a different part of the disc, and the
    // inside and outside points would show it.
    const QPainterPath other = filled(p.clippedRing(reversed));
    for (const QPointF &coordinate : inside)
        QVERIFY(other.contains(projected(p, coordinate.y(), coordinate.x())));
    for (const QPointF &view : outside)
        QVERIFY(!other.contains(view));
}

void tst_GlobeProjection::cutRingIsClosedAlongTheHorizon()
{
    // Seen from 0° N 60° W, the east half of a box over 20°–40° E… lies behind 30° E: the cut
    // runs along the horizon's circle between the box's two crossings.
    const OrthographicProjection p(0, -60, 100, QPointF(0, 0));
    // With the centre at 60° W the horizon crosses the box at 30° E. Its sides at 30° N and 30° S
    // meet the circle at y = -50 and y = 50 (100 × sin 30°), which the last two checks expect.
    const QList<QPolygonF> pieces = p.clippedRing(box(0, -30, 60, 30));
    QCOMPARE(pieces.size(), 1);
    const QPolygonF &clipped = pieces.first();
    QCOMPARE(clipped.first(), clipped.last());
    // Counts the vertices lying on the circle. The 60° arc in 4° steps has 15 steps, so 14 points
    // between the two crossings and 16 in all are the least accepted; a straight closing edge
    // would fall well short.
    int onHorizon = 0;
    double highest = 0, lowest = 0;
    for (const QPointF &point : clipped) {
        if (std::abs(std::hypot(point.x(), point.y()) - 100) < 1e-6) {
            ++onHorizon;
            highest = std::min(highest, point.y());
            lowest = std::max(lowest, point.y());
        }
    }
    // The crossings at ±30° of latitude and the arc points between them (4° steps).
    QVERIFY2(onHorizon >= 2 + 60 / 4 - 1, qPrintable(QString::number(onHorizon)));
    QVERIFY(std::abs(highest + 50) < 1e-6);
    QVERIFY(std::abs(lowest - 50) < 1e-6);
}

void tst_GlobeProjection::linesBreakAtTheHorizon()
{
    const OrthographicProjection p(0, 0, 100, QPointF(0, 0));
    // Both ends of this line are at the antimeridian, behind the globe. The part from 90° W to 90°
    // E has to come out as one piece, still running west to east.
    QPolygonF equator;
    for (int lon = -180; lon <= 180; lon += 10)
        equator << QPointF(lon, 0);
    const QList<QPolygonF> pieces = p.clippedPolyline(equator);
    QCOMPARE(pieces.size(), 1);
    QVERIFY(std::abs(pieces.first().first().x() + 100) < 1e-6);
    QVERIFY(std::abs(pieces.first().last().x() - 100) < 1e-6);
    // In, out, in, out, in: three pieces, each ending or starting on the horizon.
    QPolygonF zigzag{{0, 0}, {170, 0}, {0, 10}, {-170, 0}, {-10, 0}};
    const QList<QPolygonF> zigzagPieces = p.clippedPolyline(zigzag);
    QCOMPARE(zigzagPieces.size(), 3);
    // The middle piece comes in from 170° E and leaves towards 170° W, so its first point is a
    // computed crossing and not a vertex of the zigzag.
    QVERIFY(std::abs(std::hypot(zigzagPieces[1].first().x(), zigzagPieces[1].first().y()) - 100) < 1e-6);
    QVERIFY(p.clippedPolyline(QPolygonF{{120, 0}, {170, 0}}).isEmpty());
}

void tst_GlobeProjection::greatCircleRoutes_data()
{
    // The minimum is the arc's length in 2° steps, plus one: 90° along the equator takes 45 steps
    // and 46 points, the 60° meridian arc 30 steps and 31 points.
    QTest::addColumn<QPointF>("from"); // lon, lat
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("middle");
    QTest::addColumn<int>("minimumPoints");
    QTest::newRow("along the equator") << QPointF(0, 0) << QPointF(90, 0) << QPointF(45, 0) << 46;
    QTest::newRow("along a meridian") << QPointF(10, -20) << QPointF(10, 40) << QPointF(10, 10) << 31;
    // London to New York bulges north of both ends.
    QTest::newRow("over the north atlantic") << QPointF(-0.13, 51.5) << QPointF(-74, 40.7) << QPointF(-41.3, 52.4) << 25;
    QTest::newRow("same place") << QPointF(5, 5) << QPointF(5, 5) << QPointF(5, 5) << 2;
}

void tst_GlobeProjection::greatCircleRoutes()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QPointF, middle);
    QFETCH(int, minimumPoints);
    const auto route = GlobeGeometry::greatCircleRoute(GlobeGeometry::unitVector(from.y(), from.x()),
                                                       GlobeGeometry::unitVector(to.y(), to.x()), 2.0);
    QVERIFY(int(route.size()) >= minimumPoints);
    double lat = 0, lon = 0;
    GlobeGeometry::coordinate(route[route.size() / 2], &lat, &lon);
    if (route.size() % 2 == 0 && route.size() > 2) {
        // An even count has no middle point: take the middle of the two middle ones.
        const GlobeVector a = route[route.size() / 2 - 1], b = route[route.size() / 2];
        // With 46 points these are indexes 22 and 23, at 44° and 46°, and their sum points to 45°.
        // The sum is about twice unit length, but its direction alone gives the coordinate.
        GlobeGeometry::coordinate({a.x + b.x, a.y + b.y, a.z + b.z}, &lat, &lon);
    }
    QVERIFY2(std::abs(lat - middle.y()) < 0.2 && std::abs(lon - middle.x()) < 0.2,
             qPrintable(QStringLiteral("%1 %2").arg(lon).arg(lat)));
    // Points interpolated along the straight chord would be shorter than 1 and be caught here.
    for (const GlobeVector &v : route)
        QVERIFY(std::abs(v.dot(v) - 1) < 1e-9);
}

void tst_GlobeProjection::worldDataStraddlingTheEdge()
{
    const WorldBasemap &world = WorldBasemap::shared();
    if (world.isEmpty())
        QSKIP("no world data");
    const OrthographicProjection p(-10, -140, 100, QPointF(0, 0)); // Brazil's west on the face, its east behind
    const auto &features = world.countryFeatures(WorldBasemap::Coarse);
    const auto found = std::find_if(features.begin(), features.end(),
                                    [](const MapFeature &f) { return f.name == QLatin1String("Brazil"); });
    QVERIFY(found != features.end());
    const GlobeFeature brazil = GlobeFeature::fromMapFeature(*found);
    // 1 is the answer for a feature cut by the horizon, which from this centre runs near 50° W.
    QCOMPARE(p.visibilityOfFeature(brazil), 1);
    QList<QPolygonF> pieces;
    // rings and ringIsCounterClockwise run in parallel, so one index serves both. clipRing()
    // appends to the list it is given, which gathers the pieces of all the country's rings.
    for (size_t i = 0; i < brazil.rings.size(); ++i)
        p.clipRing(brazil.rings[i], brazil.ringIsCounterClockwise[i], pieces);
    const QPainterPath clipped = filled(pieces);
    QVERIFY(!clipped.isEmpty());
    int onHorizon = 0;
    for (const QPolygonF &piece : pieces)
    for (const QPointF &point : piece) {
        const double r = std::hypot(point.x(), point.y());
        QVERIFY(r <= 100 + 1e-6);
        onHorizon += std::abs(r - 100) < 1e-6;
    }
    QVERIFY2(onHorizon >= 3, qPrintable(QString::number(onHorizon)));
    // Western Brazil (Acre, about 70° W 9° S) is filled; the Atlantic coast lies behind.
    QVERIFY(clipped.contains(projected(p, -9, -70)));
    // A null output pointer is allowed when only the visibility is wanted.
    QVERIFY(!p.project(-8, -35, nullptr));
}

void tst_GlobeProjection::worldDataFromTheFarSideStaysHidden()
{
    const WorldBasemap &world = WorldBasemap::shared();
    if (world.isEmpty())
        QSKIP("no world data");
    const OrthographicProjection p(0, 0, 100, QPointF(0, 0));
    int hidden = 0;
    for (const MapFeature &feature : world.countryFeatures(WorldBasemap::Coarse)) {
        const GlobeFeature globe = GlobeFeature::fromMapFeature(feature);
        QList<QPolygonF> clipped;
        for (size_t i = 0; i < globe.rings.size(); ++i)
            p.clipRing(globe.rings[i], globe.ringIsCounterClockwise[i], clipped);
        bool anyPointVisible = false;
        for (const QPolygonF &ring : feature.rings)
            for (const QPointF &point : ring)
                anyPointVisible = anyPointVisible || p.project(point.y(), point.x(), nullptr);
        if (!anyPointVisible) {
            ++hidden;
            QVERIFY2(clipped.isEmpty(), qPrintable(feature.name));
            // Only the answer 2 is refused for a feature without a visible vertex; 0 and 1 both
            // pass. The check below covers the other direction: 0 must not be given to a feature
            // that has one.
            QCOMPARE(p.visibilityOfFeature(globe) == 2, false);
        }
        if (p.visibilityOfFeature(globe) == 0)
            QVERIFY2(!anyPointVisible, qPrintable(feature.name));
    }
    // Guards against a run in which hardly any feature took the hidden branch, so that the checks
    // above would have tested next to nothing.
    QVERIFY(hidden > 20); // New Zealand, Japan, the Americas' west, …
}

QTEST_MAIN(tst_GlobeProjection)
#include "tst_globeprojection.moc"
