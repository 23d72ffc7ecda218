/*
 * Turns the bundled TopoJSON world into projected outlines and hands out thinned copies of them
 * for drawing. Loading keeps the countries both in degrees and projected, the land in projected
 * form alone; projectedPath handles rings that cross the ±180° edge. simplifiedShapes picks one of
 * these lists, rounds the tolerance to a power of two and caches what simplify returns. The cache
 * sits behind a shared pointer, so copies of a map use the same entries and mutex.
 */
#include "core/maps/WorldBasemap.h"

#include <QDir>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcWorldBasemap, "arborlore.maps")

namespace {

// Features with an empty path are dropped, so positions in the result need not match positions in
// the feature list.
QList<WorldBasemap::Shape> projectFeatures(const QList<MapFeature> &features)
{
    QList<WorldBasemap::Shape> shapes;
    shapes.reserve(features.size());
    for (const MapFeature &feature : features) {
        WorldBasemap::Shape shape;
        shape.identifier = feature.identifier;
        shape.name = feature.name;
        shape.path = WorldBasemap::projectedPath(feature, &shape.bounds, &shape.rings);
        if (!shape.path.isEmpty())
            shapes.append(std::move(shape));
    }
    return shapes;
}

// Judges by the raw difference: 179 to -179 differs by 358 and is a crossing, 10 to 170 differs by
// 160 and is not.
bool crossesAntimeridian(double fromLongitude, double toLongitude)
{
    if (std::abs(toLongitude - fromLongitude) <= 180)
        return false;
    // Running along the ±180° edge (Antarctica's closing edge) is not a crossing.
    return !(std::abs(std::abs(fromLongitude) - 180) < 1e-9 && std::abs(std::abs(toLongitude) - 180) < 1e-9);
}

// Points hold longitude in x and latitude in y, while mercatorPoint takes latitude first.
void addRing(QPainterPath &path, const QPolygonF &ring, double shiftDegrees, QList<QPolygonF> *rings)
{
    QPolygonF projected;
    projected.reserve(ring.size());
    for (const QPointF &p : ring)
        projected.append(MapProjection::mercatorPoint(p.y(), p.x() + shiftDegrees).toPointF());
    path.addPolygon(projected);
    path.closeSubpath();
    if (rings)
        rings->append(projected);
}

} // namespace

QPainterPath WorldBasemap::projectedPath(const MapFeature &feature, QRectF *bounds, QList<QPolygonF> *rings)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF &ring : feature.rings) {
        bool crossing = false;
        for (qsizetype i = 1; i < ring.size() && !crossing; ++i)
            crossing = crossesAntimeridian(ring.at(i - 1).x(), ring.at(i).x());
        if (!crossing) {
            addRing(path, ring, 0, rings);
            continue;
        }
        // Unwrap to continuous longitudes, then draw the ring on both sides of the edge.
        QPolygonF unwrapped;
        unwrapped.reserve(ring.size());
        double offset = 0, minimum = 1e9, maximum = -1e9;
        for (qsizetype i = 0; i < ring.size(); ++i) {
            // The jump is tested on the raw longitudes while the offset adds up: 170 followed by
            // -170 makes the offset 360 and puts the point at 190; a later step from -170 to 170
            // takes the 360 off again.
            if (i > 0 && crossesAntimeridian(ring.at(i - 1).x(), ring.at(i).x()))
                offset += ring.at(i).x() < ring.at(i - 1).x() ? 360 : -360;
            const double longitude = ring.at(i).x() + offset;
            minimum = std::min(minimum, longitude);
            maximum = std::max(maximum, longitude);
            unwrapped.append(QPointF(longitude, ring.at(i).y()));
        }
        addRing(path, unwrapped, 0, rings);
        if (maximum > 180)
            addRing(path, unwrapped, -360, rings);
        if (minimum < -180)
            addRing(path, unwrapped, 360, rings);
    }
    // The second copies reach past the world's edge, so the box is cut to the world. A feature
    // with a crossing ring gets a box as wide as the map.
    if (bounds)
        *bounds = path.boundingRect().intersected(MapRect::world().toRectF());
    return path;
}

WorldBasemap WorldBasemap::loadFromFolder(const QString &folder)
{
    WorldBasemap map;
    const QDir dir(folder);
    // Each unusable file is logged, but only the first error is kept for loadError, and reading
    // goes on with the next file.
    auto read = [&](const QString &file, const QString &object) {
        QString error;
        QList<MapFeature> features = TopoJsonReader::readFile(dir.filePath(file), object, &error);
        if (!error.isEmpty()) {
            qCWarning(lcWorldBasemap) << "map data" << file << "not usable:" << error;
            if (map.m_error.isEmpty())
                map.m_error = file + QStringLiteral(": ") + error;
        }
        return features;
    };
    map.m_features[Coarse] = read(QStringLiteral("countries-110m.json"), QStringLiteral("countries"));
    map.m_features[Fine] = read(QStringLiteral("countries-50m.json"), QStringLiteral("countries"));
    map.m_countries[Coarse] = projectFeatures(map.m_features[Coarse]);
    map.m_countries[Fine] = projectFeatures(map.m_features[Fine]);
    map.m_land = projectFeatures(read(QStringLiteral("land-110m.json"), QStringLiteral("land")));
    return map;
}

const WorldBasemap &WorldBasemap::shared()
{
    static const WorldBasemap map = loadFromFolder(QStringLiteral(":/maps"));
    return map;
}

QList<WorldBasemap::Shape> WorldBasemap::simplify(const QList<Shape> &shapes, double tolerance)
{
    QList<Shape> result;
    result.reserve(shapes.size());
    for (const Shape &shape : shapes) {
        Shape simplified;
        simplified.identifier = shape.identifier;
        simplified.name = shape.name;
        simplified.bounds = shape.bounds;
        simplified.path.setFillRule(Qt::OddEvenFill);
        for (const QPolygonF &ring : shape.rings) {
            // A long thin ring passes this test. An empty ring has a zero box and, given a
            // positive tolerance, stops here before first() is called.
            const QRectF box = ring.boundingRect();
            if (box.width() < tolerance && box.height() < tolerance)
                continue; // smaller than a pixel
            QPolygonF kept;
            kept.reserve(ring.size() / 2 + 2);
            kept.append(ring.first());
            for (qsizetype i = 1; i + 1 < ring.size(); ++i) {
                // Distance is taken from the last kept point, so short steps add up. With
                // tolerance 4 and (0, 0) kept, (1, 2) sums to 3 and is dropped, (2, 2) sums to 4
                // and is kept.
                const QPointF d = ring.at(i) - kept.last();
                if (std::abs(d.x()) + std::abs(d.y()) >= tolerance)
                    kept.append(ring.at(i));
            }
            kept.append(ring.last());
            // A closed ring repeats its first point, so even a triangle needs four.
            if (kept.size() < 4)
                continue;
            simplified.path.addPolygon(kept);
            simplified.path.closeSubpath();
            simplified.rings.append(kept);
        }
        if (!simplified.rings.isEmpty())
            result.append(std::move(simplified));
    }
    return result;
}

const QList<WorldBasemap::Shape> &WorldBasemap::simplifiedShapes(ShapeSet set, double tolerance) const
{
    const QList<Shape> &source = set == Land ? m_land : m_countries[set == FineCountries ? Fine : Coarse];
    if (tolerance <= 0 || !std::isfinite(tolerance))
        return source;
    // Rounding down keeps the result no coarser than asked: tolerance 5 gives bucket 2 and is
    // simplified with 4, 0.3 gives bucket -2 and 0.25. Adding 1024 lifts such negative buckets
    // above zero, here to 1022, for the key's low half.
    const int bucket = int(std::floor(std::log2(tolerance)));
    const qint64 key = (qint64(set) << 32) | quint32(bucket + 1024);
    QMutexLocker lock(&m_cache->mutex);
    if (auto found = m_cache->entries.constFind(key); found != m_cache->entries.cend())
        return **found;
    // Far fewer zooms are visited than this; dropping all keeps memory bounded.
    if (m_cache->entries.size() >= 24)
        m_cache->entries.clear();
    auto shapes = std::make_shared<QList<Shape>>(simplify(source, std::ldexp(1.0, bucket)));
    m_cache->entries.insert(key, shapes);
    return *shapes;
}
