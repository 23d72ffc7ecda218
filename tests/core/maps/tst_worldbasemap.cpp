/*
 * Checks the map code from data to pixels. TopoJSON is read into features made of closed rings,
 * the rings are projected onto a square world of side MapWorldSize, and the renderer paints land,
 * water and markers into QImages that are then compared by pixel or as a whole. Tests with a _data
 * partner run once per row of its table. The country and land tests read the real map data, while
 * the error, date line and marker tests build small inputs of their own. Marker images kept by the
 * renderer can outlive one drawing, which the last test relies on.
 */
#include "core/maps/MapGeometry.h"
#include "core/maps/MapRenderer.h"
#include "core/maps/TopoJsonReader.h"
#include "core/maps/WorldBasemap.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <thread>

// QtTest finds its tests through the private slots, so a new test runs only once it is declared
// here. A slot whose name ends in _data is called first and fills the table for the slot without
// the suffix. Because Q_OBJECT stands in a .cpp file, the moc output has to be included at the end
// of that same file.
class tst_WorldBasemap : public QObject
{
    Q_OBJECT
private slots:
    void countryCounts_data();
    void countryCounts();
    void italyBounds();
    void everyRingClosed();
    void projectionRoundTrip_data();
    void projectionRoundTrip();
    void mercatorClampsNearThePoles();
    void antimeridianShapeSplits();
    void badInputGivesNoFeatures_data();
    void badInputGivesNoFeatures();
    void missingFolderGivesEmptyBasemap();
    void rendersLandAndWater();
    void coveredMarkersLeaveThePictureUnchanged_data();
    void coveredMarkersLeaveThePictureUnchanged();
    void keptMarkerImagesFollowTheirLook_data();
    void keptMarkerImagesFollowTheirLook();
};

void tst_WorldBasemap::countryCounts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("count");
    QTest::newRow("110m") << "countries-110m.json" << "countries" << 177;
    QTest::newRow("50m") << "countries-50m.json" << "countries" << 241;
    // The land file holds the whole land surface as one feature, hence 1 where the other files
    // give one feature per country.
    QTest::newRow("land") << "land-110m.json" << "land" << 1;
}

void tst_WorldBasemap::countryCounts()
{
    // QFETCH looks a column up by the variable's name and type, so both must match the addColumn
    // calls exactly.
    QFETCH(QString, file);
    QFETCH(QString, object);
    QFETCH(int, count);
    QString error;
    const QList<MapFeature> features = TopoJsonReader::readFile(QStringLiteral(":/maps/") + file, object, &error);
    // Checked before the count, so that a failed read reports the reader's own message and not
    // just a wrong number of features.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(features.size(), count);
}

void tst_WorldBasemap::italyBounds()
{
    // Both detail levels come from different files, so the name, the identifier and the axis order
    // are checked in each.
    for (auto level : {WorldBasemap::Coarse, WorldBasemap::Fine}) {
        const QList<MapFeature> &features = WorldBasemap::shared().countryFeatures(level);
        auto it = std::find_if(features.begin(), features.end(),
                               [](const MapFeature &f) { return f.name == QLatin1String("Italy"); });
        QVERIFY(it != features.end());
        // The identifier is text, not a number.
        QCOMPARE(it->identifier, QStringLiteral("380"));
        // x longitude, y latitude
        QVERIFY(it->bounds.left() > 6 && it->bounds.left() < 7.5);
        QVERIFY(it->bounds.right() > 18 && it->bounds.right() < 19);
        // Latitude grows with y here, so top() is the southern edge and bottom() the northern one.
        // The mainland ends near 37.9° N, so a value below 37.5 also shows that Sicily's ring is
        // part of the feature.
        QVERIFY(it->bounds.top() > 36 && it->bounds.top() < 37.5);
        QVERIFY(it->bounds.bottom() > 46.5 && it->bounds.bottom() < 47.2);
    }
}

void tst_WorldBasemap::everyRingClosed()
{
    int rings = 0;
    for (auto level : {WorldBasemap::Coarse, WorldBasemap::Fine})
        for (const MapFeature &feature : WorldBasemap::shared().countryFeatures(level))
            for (const QPolygonF &ring : feature.rings) {
                // The smallest closed ring is a triangle: three corners plus the first one
                // repeated.
                QVERIFY(ring.size() >= 4);
                QCOMPARE(ring.first(), ring.last());
                ++rings;
            }
    // Without this count the test would pass on an empty basemap, where the loops check nothing.
    QVERIFY(rings > 1000);
}

void tst_WorldBasemap::projectionRoundTrip_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("origin") << 0.0 << 0.0;
    QTest::newRow("Truro") << 50.2632 << -5.051;
    QTest::newRow("Ballarat") << -37.5622 << 143.8503;
    QTest::newRow("Valparaiso") << -33.0472 << -71.6127;
    QTest::newRow("Yokohama") << 35.4437 << 139.638;
    // Close to the corner of the map but short of the latitude clamp: a latitude beyond
    // MercatorMaxLatitude is pulled back to it and could not come back unchanged.
    QTest::newRow("edge") << 85.0 << 179.999;
}

void tst_WorldBasemap::projectionRoundTrip()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    // The way back returns latitude in x and longitude in y, the reverse of the order used in
    // feature rings and bounds.
    const QPointF mercator = MapProjection::mercatorCoordinate(MapProjection::mercatorPoint(latitude, longitude));
    // A billionth of a degree is about a tenth of a millimetre on the ground, so this allows for
    // rounding only.
    QVERIFY(std::abs(mercator.x() - latitude) < 1e-9);
    QVERIFY(std::abs(mercator.y() - longitude) < 1e-9);
    const QPointF plate = MapProjection::equirectangularCoordinate(MapProjection::equirectangularPoint(latitude, longitude));
    QVERIFY(std::abs(plate.x() - latitude) < 1e-9);
    QVERIFY(std::abs(plate.y() - longitude) < 1e-9);
}

void tst_WorldBasemap::mercatorClampsNearThePoles()
{
    // The Mercator formula runs to infinity at the poles. Latitudes past the limit therefore share
    // the limit's y: 0 at the north edge and MapWorldSize at the south edge, since y grows
    // downwards.
    QCOMPARE(MapProjection::mercatorPoint(90, 0).y, MapProjection::mercatorPoint(MercatorMaxLatitude, 0).y);
    QVERIFY(std::abs(MapProjection::mercatorPoint(90, 0).y) < 1e-3);
    QVERIFY(std::abs(MapProjection::mercatorPoint(-90, 0).y - MapWorldSize) < 1e-3);
    QVERIFY(std::isfinite(MapProjection::mercatorPoint(-90, 0).y));
    QVERIFY(!MapProjection::isValidCoordinate(91, 0));
    QVERIFY(!MapProjection::isValidCoordinate(0, -180.5));
    // Comparisons with NaN are false, so a check that only looks for values outside the range
    // would let it through.
    QVERIFY(!MapProjection::isValidCoordinate(std::nan(""), 0));
    // The limits themselves are valid, even though the projection clamps a latitude of -90.
    QVERIFY(MapProjection::isValidCoordinate(-90, 180));
}

void tst_WorldBasemap::antimeridianShapeSplits()
{
    MapFeature feature;
    // A square from 170° E to 170° W around the date line.
    feature.rings.append(QPolygonF({{170, -10}, {-170, -10}, {-170, 10}, {170, 10}, {170, -10}}));
    QRectF bounds;
    const QPainterPath path = WorldBasemap::projectedPath(feature, &bounds);
    // Two pieces, one at each edge of the map, none spanning the world.
    QCOMPARE(path.toSubpathPolygons().size(), 2);
    // The world spans 360°, so a 36th of its width is 10°, the width of each piece. The probes
    // below sit 5° inside either edge, on the equator at half the height.
    const double tenDegrees = MapWorldSize / 36;
    QVERIFY(path.contains(QPointF(MapWorldSize - tenDegrees / 2, MapWorldSize / 2)));
    QVERIFY(path.contains(QPointF(tenDegrees / 2, MapWorldSize / 2)));
    // Joined without a split, the step from 170 to -170 would run 340° back across the map and
    // cover this middle point.
    QVERIFY(!path.contains(QPointF(MapWorldSize / 2, MapWorldSize / 2)));
    // Running along the ±180° edge, as Antarctica does, is no crossing.
    MapFeature edge;
    // The first side steps 360° in longitude, so splitting at every step longer than 180° would
    // wrongly cut this ring.
    edge.rings.append(QPolygonF({{-180, -80}, {180, -80}, {180, -90}, {-180, -90}, {-180, -80}}));
    QCOMPARE(WorldBasemap::projectedPath(edge).toSubpathPolygons().size(), 1);
}

void tst_WorldBasemap::badInputGivesNoFeatures_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not json") << QByteArray("{nope");
    QTest::newRow("not a topology") << QByteArray(R"({"type":"FeatureCollection"})");
    QTest::newRow("missing object") << QByteArray(R"({"type":"Topology","objects":{},"arcs":[]})");
    QTest::newRow("arc out of range")
        << QByteArray(R"({"type":"Topology","objects":{"countries":{"type":"Polygon","arcs":[[5]]}},"arcs":[[[0,0],[1,0],[0,1],[-1,-1]]]})");
    // A negative index means the arc is walked backwards, with its position found by bitwise
    // complement: -3 stands for arc 2, and only arc 0 exists.
    QTest::newRow("reversed arc out of range")
        << QByteArray(R"({"type":"Topology","objects":{"countries":{"type":"Polygon","arcs":[[-3]]}},"arcs":[[[0,0],[1,0],[0,1],[-1,-1]]]})");
    QTest::newRow("position not numbers")
        << QByteArray(R"({"type":"Topology","objects":{"countries":{"type":"Polygon","arcs":[[0]]}},"arcs":[[["a",0]]]})");
    QTest::newRow("bad transform")
        << QByteArray(R"({"type":"Topology","transform":{"scale":[1]},"objects":{"countries":{"type":"Polygon","arcs":[[0]]}},"arcs":[]})");
}

void tst_WorldBasemap::badInputGivesNoFeatures()
{
    QFETCH(QByteArray, json);
    QString error;
    // Both halves matter: no partial feature may be returned, and the caller must be told why.
    QVERIFY(TopoJsonReader::read(json, QStringLiteral("countries"), &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

void tst_WorldBasemap::missingFolderGivesEmptyBasemap()
{
    // Each call swallows one matching warning, and the test fails if an announced one never comes.
    // Loading must therefore warn three times.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("map data .* not usable"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("map data .* not usable"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("map data .* not usable"));
    const WorldBasemap map = WorldBasemap::loadFromFolder(QStringLiteral("/nonexistent-folder"));
    QVERIFY(map.isEmpty());
    QVERIFY(!map.loadError().isEmpty());
    // The image is not filled beforehand, so the pixel check below holds only if drawBasemap
    // paints water even when there is no land to draw.
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    MapRenderer::drawBasemap(painter, map, MapRect::world(), QRectF(0, 0, 200, 100), MapStyle::light());
    painter.end();
    QCOMPARE(image.pixelColor(100, 50), MapStyle::light().water);
}

void tst_WorldBasemap::rendersLandAndWater()
{
    // Europe at country scale: Paris on land, the Bay of Biscay in water.
    const MapRect visible = MapProjection::mercatorRectForRegion({46, 2, 20, 30});
    // Makes sure the picture below is drawn from the fine data; a change in the level thresholds
    // shows up here first.
    QCOMPARE(MapRenderer::detailLevelForVisibleRect(visible), WorldBasemap::Fine);
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QRectF target(0, 0, 600, 400);
    const MapStyle style = MapStyle::light();
    MapRenderer::drawBasemap(painter, WorldBasemap::shared(), visible, target, style);
    painter.end();
    // Uses the same visible and target rectangles as the drawing, so the geographic point lands on
    // the pixel where it was painted.
    const QPointF paris = MapRenderer::viewPoint(MapProjection::mercatorPoint(48.85, 2.35), visible, target);
    const QPointF biscay = MapRenderer::viewPoint(MapProjection::mercatorPoint(45.5, -4.5), visible, target);
    // The colours must match exactly, so both points have to lie well clear of coastlines and
    // borders, where blending would change them.
    QCOMPARE(image.pixelColor(paris.toPoint()), style.land);
    QCOMPARE(image.pixelColor(biscay.toPoint()), style.water);
}

void tst_WorldBasemap::coveredMarkersLeaveThePictureUnchanged_data()
{
    QTest::addColumn<double>("offset"); // of each small marker from its big one, in pixels
    QTest::addColumn<bool>("selected"); // one small marker selected (its callout shows)
    QTest::addColumn<bool>("same");     // the picture equals the one without small markers
    QTest::newRow("wholly covered") << 0.0 << false << true;
    QTest::newRow("slightly off centre, still covered") << 2.0 << false << true;
    QTest::newRow("corners of its picture beyond the pin, the marker itself covered") << 4.0 << false << true;
    QTest::newRow("half out") << 14.0 << false << false;
    QTest::newRow("its rim just beyond the pin") << 10.0 << false << false;
    QTest::newRow("covered but selected") << 0.0 << true << false;
}

void tst_WorldBasemap::coveredMarkersLeaveThePictureUnchanged()
{
    QFETCH(double, offset);
    QFETCH(bool, selected);
    QFETCH(bool, same);
    // A grid of large markers, each with a small one drawn before it, and each large one ten
    // times over (places of the same coordinates): markers dense enough for the renderer to
    // look for hidden ones.
    const QRectF target(0, 0, 400, 400);
    // With equal sizes for visible and target, the offset column can be read directly as pixels.
    const MapRect visible{0, 0, 400, 400}; // one map unit per pixel
    QList<MapMarker> large, all;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            const double x = 20 + 40 * column, y = 20 + 40 * row;
            MapMarker big;
            big.point = {x, y};
            // A large count makes the pin big enough to hide a marker without one.
            big.count = 1000;
            big.colour = QColor(0x20, 0x60, 0xc0);
            MapMarker small;
            small.point = {x + offset, y};
            small.title = QStringLiteral("Small");
            // Just one of the hundred small markers is selected, the one near (180, 180). Skipping
            // it as hidden would make the pictures equal and fail that row.
            small.selected = selected && row == 4 && column == 4;
            // The small marker goes in before its ten large ones, so they are painted over it. In
            // total, all holds 1100 markers and large 1000.
            all << small;
            for (int copy = 0; copy < 10; ++copy) {
                large << big;
                all << big;
            }
        }
    auto render = [&](const QList<MapMarker> &markers) {
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        // drawMarkers paints no background, so both pictures need the same known start to be
        // comparable.
        image.fill(Qt::white);
        QPainter painter(&image);
        MapRenderer::drawMarkers(painter, markers, visible, target, MapStyle::light());
        return image;
    };
    QCOMPARE(render(all) == render(large), same);
}

// Creates the application object before the tests run, which drawing text with QPainter needs.
QTEST_MAIN(tst_WorldBasemap)
// One marker drawn alone into a fresh picture of the ratio, as a frame draws it.
QImage markerPicture(const MapMarker &marker, const MapStyle &style, qreal ratio)
{
    // At ratio 2 the image has 80 by 80 pixels but is still drawn in 40 by 40 units, so a marker
    // at (20, 20) stays in the centre. The ratio must be set before the painter is opened.
    QImage image(QSize(40, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    MapRenderer::drawMarkers(painter, {marker}, MapRect{0, 0, 40, 40}, QRectF(0, 0, 40, 40), style);
    painter.end();
    return image;
}

void tst_WorldBasemap::keptMarkerImagesFollowTheirLook_data()
{
    // Against a plain marker (count 3, the usual colour, light style, ratio 1): the other one.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qreal>("ratio");
    // Taken from a default marker, so these rows keep the plain marker's colour and differ from it
    // in one property only. A mix-up then points at the property missing from the lookup of kept
    // images.
    const QColor red = MapMarker().colour;
    // The ratio is written as qreal(1) because a row value must have exactly the type of its
    // column; a bare 1 would be an int.
    QTest::newRow("style's outline") << 3 << QString() << false << red << true << qreal(1);
    QTest::newRow("pixel ratio") << 3 << QString() << false << red << false << qreal(2);
    QTest::newRow("selection") << 3 << QString() << true << red << false << qreal(1);
    QTest::newRow("count") << 7 << QString() << false << red << false << qreal(1);
    QTest::newRow("label") << 3 << QStringLiteral("A") << false << red << false << qreal(1);
    QTest::newRow("colour") << 3 << QString() << false << QColor(0x20, 0x90, 0x30) << false << qreal(1);
}

// Marker images are kept from one frame to the next: a marker that looks different in any
// way must not be given the image kept for another, whichever is drawn first.
void tst_WorldBasemap::keptMarkerImagesFollowTheirLook()
{
    QFETCH(int, count);
    QFETCH(QString, label);
    QFETCH(bool, selected);
    QFETCH(QColor, colour);
    QFETCH(bool, dark);
    QFETCH(qreal, ratio);
    MapMarker plain;
    plain.point = {20, 20};
    plain.count = 3;
    MapMarker other = plain;
    other.count = count;
    other.label = label;
    other.selected = selected;
    other.colour = colour;
    const MapStyle otherStyle = dark ? MapStyle::dark() : MapStyle::light();
    const qreal otherRatio = ratio;
    // Drawn on a thread of its own, a marker meets no kept image: that is how it must look.
    auto alone = [](const MapMarker &marker, const MapStyle &style, qreal ratio) {
        QImage image;
        // join() waits for the thread, so the image captured by reference is complete before it is
        // returned.
        std::thread([&] { image = markerPicture(marker, style, ratio); }).join();
        return image;
    };
    const QImage plainAlone = alone(plain, MapStyle::light(), 1);
    const QImage otherAlone = alone(other, otherStyle, otherRatio);
    // If the two looked alike, handing out the wrong kept image could not be noticed. In the pixel
    // ratio row the image sizes alone, 40 and 80 pixels, tell them apart.
    QVERIFY(plainAlone != otherAlone);
    // These drawings share the test's own thread, so images kept by the first pass, or by earlier
    // rows, may be met again. Each result must still equal the one drawn alone.
    for (bool plainFirst : {true, false}) {
        QImage plainImage, otherImage;
        if (plainFirst) {
            plainImage = markerPicture(plain, MapStyle::light(), 1);
            otherImage = markerPicture(other, otherStyle, otherRatio);
        } else {
            otherImage = markerPicture(other, otherStyle, otherRatio);
            plainImage = markerPicture(plain, MapStyle::light(), 1);
        }
        QCOMPARE(plainImage, plainAlone);
        QCOMPARE(otherImage, otherAlone);
    }
}

#include "tst_worldbasemap.moc"
