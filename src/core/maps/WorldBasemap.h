#pragma once

#include "core/maps/MapGeometry.h"
#include "core/maps/TopoJsonReader.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <memory>

// The offline world: Natural Earth countries at two levels of detail and the far-out land,
// read once from the bundled TopoJSON files and projected to Web Mercator map units.
class WorldBasemap
{
public:
    enum DetailLevel { Coarse = 0, Fine = 1 };

    struct Shape
    {
        QString identifier;
        QString name;
        QPainterPath path;      // map units, odd-even fill
        QRectF bounds;          // map units
        QList<QPolygonF> rings; // the path's rings, map units
    };
    enum ShapeSet { CoarseCountries = 0, FineCountries = 1, Land = 2 };

    // The bundled data (":/maps"), loaded on first use and kept for the program's life.
    static const WorldBasemap &shared();
    // Loads from a folder holding countries-50m.json, countries-110m.json and land-110m.json.
    // A file that is missing or malformed leaves its level empty and logs why.
    static WorldBasemap loadFromFolder(const QString &folder);

    bool isEmpty() const { return m_countries[Coarse].isEmpty() && m_countries[Fine].isEmpty(); }
    const QList<Shape> &countries(DetailLevel level) const { return m_countries[level]; }
    const QList<Shape> &land() const { return m_land; }
    // The same data in degrees, for other projections (the globe, equirectangular drawings).
    const QList<MapFeature> &countryFeatures(DetailLevel level) const { return m_features[level]; }
    QString loadError() const { return m_error; }

    // The shapes with points closer than about tolerance map units merged, for drawing at a
    // zoom where those points fall on the same pixel; rings smaller than that are left out.
    // Kept per power-of-two tolerance, so panning at one zoom reuses them. Thread-safe.
    const QList<Shape> &simplifiedShapes(ShapeSet set, double tolerance) const;
    static QList<Shape> simplify(const QList<Shape> &shapes, double tolerance);

    // Projected rings of one feature. A ring that crosses the antimeridian (a jump of more than
    // half the world between neighbouring points, other than along the ±180° edge) is unwrapped
    // and drawn twice, once on each side, so that it never runs across the whole map.
    static QPainterPath projectedPath(const MapFeature &feature, QRectF *bounds = nullptr,
                                      QList<QPolygonF> *rings = nullptr);

private:
    QList<Shape> m_countries[2];
    QList<Shape> m_land;
    QList<MapFeature> m_features[2];
    QString m_error;
    struct Cache
    {
        QMutex mutex;
        QHash<qint64, std::shared_ptr<QList<Shape>>> entries;
    };
    std::shared_ptr<Cache> m_cache = std::make_shared<Cache>();
};
