#pragma once

#include "core/maps/MapGeometry.h"
#include "core/maps/TopoJsonReader.h"

#include <QList>
#include <QPainterPath>
#include <QString>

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
        QPainterPath path; // map units, odd-even fill
        QRectF bounds;     // map units
    };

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

    // Projected rings of one feature. A ring that crosses the antimeridian (a jump of more than
    // half the world between neighbouring points, other than along the ±180° edge) is unwrapped
    // and drawn twice, once on each side, so that it never runs across the whole map.
    static QPainterPath projectedPath(const MapFeature &feature, QRectF *bounds = nullptr);

private:
    QList<Shape> m_countries[2];
    QList<Shape> m_land;
    QList<MapFeature> m_features[2];
    QString m_error;
};
