#pragma once

#include <QPointF>
#include <QRectF>

// Projected map coordinates: the whole Web Mercator world is a square of MapWorldSize units,
// x growing east from the antimeridian, y growing south from the top (about 85.05° N).
inline constexpr double MapWorldSize = 268435456.0;
// Mercator leaves out the poles: latitudes are clamped to this before projecting.
inline constexpr double MercatorMaxLatitude = 85.0511287798066;

struct MapPoint
{
    double x = 0;
    double y = 0;
    bool operator==(const MapPoint &o) const { return x == o.x && y == o.y; }
    QPointF toPointF() const { return {x, y}; }
};

struct MapRect
{
    double x = 0, y = 0, width = 0, height = 0;
    static MapRect world() { return {0, 0, MapWorldSize, MapWorldSize}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    MapPoint center() const { return {x + width / 2, y + height / 2}; }
    bool contains(const MapPoint &p) const { return p.x >= x && p.x <= maxX() && p.y >= y && p.y <= maxY(); }
    bool intersects(const QRectF &r) const
    {
        return r.right() >= x && r.left() <= maxX() && r.bottom() >= y && r.top() <= maxY();
    }
    QRectF toRectF() const { return {x, y, width, height}; }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    MapRect united(const MapRect &o) const;
    static MapRect aroundPoints(const MapPoint &a, const MapPoint &b);
};

// A region given in degrees: centre and the latitude/longitude span shown.
struct CoordinateRegion
{
    double centerLatitude = 0;
    double centerLongitude = 0;
    double latitudeDelta = 180;
    double longitudeDelta = 360;
};

namespace MapProjection {

// Whether a pair of degrees can be placed on a map at all (finite, within ±90 / ±180).
bool isValidCoordinate(double latitude, double longitude);

// Web Mercator (the map views and the map report).
MapPoint mercatorPoint(double latitude, double longitude);
// The inverse; latitude first.
QPointF mercatorCoordinate(const MapPoint &point);
MapRect mercatorRectForRegion(const CoordinateRegion &region);
CoordinateRegion regionForMercatorRect(const MapRect &rect);
// Map units per metre at a latitude (the scale bar).
double mercatorUnitsPerMeterAtLatitude(double latitude);

// Equirectangular (plate carrée) into the same square: x as Mercator, y linear in latitude.
MapPoint equirectangularPoint(double latitude, double longitude);
QPointF equirectangularCoordinate(const MapPoint &point);

} // namespace MapProjection
