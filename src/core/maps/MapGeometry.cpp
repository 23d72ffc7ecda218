/*
 * Converts between degrees and a square plane of side MapWorldSize, with x growing eastward from
 * 180° W and y growing southward, in Mercator and in equirectangular form. Points returned as
 * coordinates carry latitude in x and longitude in y. The conversions between regions and
 * rectangles are built from the Mercator point conversions applied to corners.
 */
#include "core/maps/MapGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double EarthCircumference = 40075016.68557849; // metres at the equator (WGS 84)

double clampLatitude(double latitude)
{
    return std::clamp(latitude, -MercatorMaxLatitude, MercatorMaxLatitude);
}

} // namespace

MapRect MapRect::united(const MapRect &o) const
{
    // An empty rectangle is skipped, since its position would otherwise stretch the result.
    if (o.isEmpty())
        return *this;
    if (isEmpty())
        return o;
    const double left = std::min(x, o.x), top = std::min(y, o.y);
    return {left, top, std::max(maxX(), o.maxX()) - left, std::max(maxY(), o.maxY()) - top};
}

MapRect MapRect::aroundPoints(const MapPoint &a, const MapPoint &b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

namespace MapProjection {

bool isValidCoordinate(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && latitude >= -90 && latitude <= 90
           && longitude >= -180 && longitude <= 180;
}

MapPoint mercatorPoint(double latitude, double longitude)
{
    // Mercator sends the poles to infinity; clamping keeps the logarithm finite. Longitude is not
    // wrapped, so 190° lands beyond the right edge.
    const double phi = clampLatitude(latitude) * Pi / 180;
    const double x = (longitude + 180) / 360 * MapWorldSize;
    const double y = (1 - std::log(std::tan(Pi / 4 + phi / 2)) / Pi) / 2 * MapWorldSize;
    return {x, y};
}

QPointF mercatorCoordinate(const MapPoint &point)
{
    const double longitude = point.x / MapWorldSize * 360 - 180;
    const double n = Pi * (1 - 2 * point.y / MapWorldSize);
    const double latitude = std::atan(std::sinh(n)) * 180 / Pi;
    return {latitude, longitude};
}

MapRect mercatorRectForRegion(const CoordinateRegion &region)
{
    const double halfLat = std::abs(region.latitudeDelta) / 2, halfLon = std::abs(region.longitudeDelta) / 2;
    const MapPoint topLeft = mercatorPoint(region.centerLatitude + halfLat, region.centerLongitude - halfLon);
    const MapPoint bottomRight = mercatorPoint(region.centerLatitude - halfLat, region.centerLongitude + halfLon);
    return MapRect::aroundPoints(topLeft, bottomRight);
}

CoordinateRegion regionForMercatorRect(const MapRect &rect)
{
    const QPointF topLeft = mercatorCoordinate({rect.x, rect.y});
    const QPointF bottomRight = mercatorCoordinate({rect.maxX(), rect.maxY()});
    // The centre is taken on the plane, where latitudes are spaced unevenly, so it generally
    // differs from the mean of the edge latitudes.
    const QPointF centre = mercatorCoordinate(rect.center());
    return {centre.x(), centre.y(), topLeft.x() - bottomRight.x(), bottomRight.y() - topLeft.y()};
}

double mercatorUnitsPerMeterAtLatitude(double latitude)
{
    const double phi = clampLatitude(latitude) * Pi / 180;
    // Mercator stretches by 1 / cos(latitude): at 60° a metre covers twice as many units as at the
    // equator.
    return MapWorldSize / (EarthCircumference * std::cos(phi));
}

MapPoint equirectangularPoint(double latitude, double longitude)
{
    // Latitude 90 gives y 0 and -90 the full size, so the poles need no clamping.
    return {(longitude + 180) / 360 * MapWorldSize, (90 - latitude) / 180 * MapWorldSize};
}

QPointF equirectangularCoordinate(const MapPoint &point)
{
    return {90 - point.y / MapWorldSize * 180, point.x / MapWorldSize * 360 - 180};
}

} // namespace MapProjection
