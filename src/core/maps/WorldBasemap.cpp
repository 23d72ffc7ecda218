#include "core/maps/WorldBasemap.h"

#include <QDir>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcWorldBasemap, "arborlore.maps")

namespace {

QList<WorldBasemap::Shape> projectFeatures(const QList<MapFeature> &features)
{
    QList<WorldBasemap::Shape> shapes;
    shapes.reserve(features.size());
    for (const MapFeature &feature : features) {
        WorldBasemap::Shape shape;
        shape.identifier = feature.identifier;
        shape.name = feature.name;
        shape.path = WorldBasemap::projectedPath(feature, &shape.bounds);
        if (!shape.path.isEmpty())
            shapes.append(std::move(shape));
    }
    return shapes;
}

bool crossesAntimeridian(double fromLongitude, double toLongitude)
{
    if (std::abs(toLongitude - fromLongitude) <= 180)
        return false;
    // Running along the ±180° edge (Antarctica's closing edge) is not a crossing.
    return !(std::abs(std::abs(fromLongitude) - 180) < 1e-9 && std::abs(std::abs(toLongitude) - 180) < 1e-9);
}

void addRing(QPainterPath &path, const QPolygonF &ring, double shiftDegrees)
{
    QPolygonF projected;
    projected.reserve(ring.size());
    for (const QPointF &p : ring)
        projected.append(MapProjection::mercatorPoint(p.y(), p.x() + shiftDegrees).toPointF());
    path.addPolygon(projected);
    path.closeSubpath();
}

} // namespace

QPainterPath WorldBasemap::projectedPath(const MapFeature &feature, QRectF *bounds)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF &ring : feature.rings) {
        bool crossing = false;
        for (qsizetype i = 1; i < ring.size() && !crossing; ++i)
            crossing = crossesAntimeridian(ring.at(i - 1).x(), ring.at(i).x());
        if (!crossing) {
            addRing(path, ring, 0);
            continue;
        }
        // Unwrap to continuous longitudes, then draw the ring on both sides of the edge.
        QPolygonF unwrapped;
        unwrapped.reserve(ring.size());
        double offset = 0, minimum = 1e9, maximum = -1e9;
        for (qsizetype i = 0; i < ring.size(); ++i) {
            if (i > 0 && crossesAntimeridian(ring.at(i - 1).x(), ring.at(i).x()))
                offset += ring.at(i).x() < ring.at(i - 1).x() ? 360 : -360;
            const double longitude = ring.at(i).x() + offset;
            minimum = std::min(minimum, longitude);
            maximum = std::max(maximum, longitude);
            unwrapped.append(QPointF(longitude, ring.at(i).y()));
        }
        addRing(path, unwrapped, 0);
        if (maximum > 180)
            addRing(path, unwrapped, -360);
        if (minimum < -180)
            addRing(path, unwrapped, 360);
    }
    if (bounds)
        *bounds = path.boundingRect().intersected(MapRect::world().toRectF());
    return path;
}

WorldBasemap WorldBasemap::loadFromFolder(const QString &folder)
{
    WorldBasemap map;
    const QDir dir(folder);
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
