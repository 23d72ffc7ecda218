#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <cmath>
#include <vector>

struct MapFeature;

// A point of the unit sphere: x toward 0° N 0° E, y toward 0° N 90° E, z toward the north pole.
struct GlobeVector
{
    double x = 0, y = 0, z = 0;
    double dot(const GlobeVector &o) const { return x * o.x + y * o.y + z * o.z; }
};

namespace GlobeGeometry {

GlobeVector unitVector(double latitude, double longitude);
// Latitude and longitude in degrees of a (not necessarily unit) vector.
void coordinate(const GlobeVector &v, double *latitude, double *longitude);
// The angle between two points of the sphere, in radians.
double angularDistance(const GlobeVector &a, const GlobeVector &b);
// The shorter great circle between two points, sampled at most maxStepDegrees apart, both ends
// included. Antipodal or equal points give the two ends.
std::vector<GlobeVector> greatCircleRoute(const GlobeVector &from, const GlobeVector &to,
                                          double maxStepDegrees = 2.0);
// The longitude difference b - a brought into -180…180.
double longitudeDelta(double a, double b);

} // namespace GlobeGeometry

// One shape of the world data on the sphere: its rings as unit vectors, and the smallest cap
// (centre, angular radius) around them, so that shapes on the far side are skipped and shapes
// well inside the visible side are drawn without clipping.
struct GlobeFeature
{
    std::vector<std::vector<GlobeVector>> rings;
    // Per ring: whether it runs counter-clockwise round the smaller part of the sphere it
    // encloses, seen from outside (what closing a cut ring along the horizon follows).
    std::vector<char> ringIsCounterClockwise;
    GlobeVector center;
    double sinRadius = 1; // sine of the cap's angular radius (1: half the sphere or more)
    double cosRadius = 0;

    static GlobeFeature fromMapFeature(const MapFeature &feature);
    static bool isCounterClockwise(const std::vector<GlobeVector> &ring);
    static std::vector<GlobeFeature> fromMapFeatures(const QList<MapFeature> &features);
};

// The orthographic projection of the globe seen from far above a centre point: a disc of a
// radius in view points around a view centre. What lies behind the horizon (the great circle
// 90° from the centre) is cut away: polygons are cut along the horizon and closed along its
// circle, lines are broken where they pass behind it.
class OrthographicProjection
{
public:
    OrthographicProjection(double centerLatitude, double centerLongitude, double radius, const QPointF &viewCenter);

    double radius() const { return m_radius; }
    QPointF viewCenter() const { return m_center; }
    GlobeVector viewDirection() const { return m_direction; }

    // The point turned into view space: x east and y north in the view, z toward the viewer
    // (positive on the visible side).
    GlobeVector rotate(const GlobeVector &v) const
    {
        return {v.dot(m_east), v.dot(m_north), v.dot(m_direction)};
    }
    QPointF viewPoint(const GlobeVector &rotated) const
    {
        return {m_center.x() + m_radius * rotated.x, m_center.y() - m_radius * rotated.y};
    }
    // False (and no point) for a coordinate on the far side.
    bool project(double latitude, double longitude, QPointF *point) const;
    bool project(const GlobeVector &v, QPointF *point) const;
    // The coordinate under a view point; false outside the disc.
    bool inverse(const QPointF &point, double *latitude, double *longitude) const;

    // A feature's visibility from its cap: 0 hidden, 1 crossing the horizon, 2 wholly visible.
    int visibilityOfFeature(const GlobeFeature &feature) const;

    // A closed ring cut at the horizon: the visible parts of the area it encloses, each closed
    // along the horizon's circle, appended to out (nothing when no point is visible). The
    // ring's orientation (see GlobeFeature) says on which side of a cut its area lies.
    void clipRing(const std::vector<GlobeVector> &ring, bool counterClockwise, QList<QPolygonF> &out) const;
    // A ring with every point known to be visible.
    void projectRing(const std::vector<GlobeVector> &ring, QPolygonF &out) const;
    // A line broken at the horizon: its visible pieces (each of two points or more).
    void clipPolyline(const std::vector<GlobeVector> &line, QList<QPolygonF> &out) const;

    // The same for rings and lines given in degrees (x longitude, y latitude).
    QList<QPolygonF> clippedRing(const QPolygonF &ringDegrees) const;
    QList<QPolygonF> clippedPolyline(const QPolygonF &lineDegrees) const;

    // Points of rings and lines nearer than this (in view points, along either axis) to the
    // last one kept are left out; 0 keeps every point.
    void setPointTolerance(double tolerance) { m_tolerance = tolerance; }
    double pointTolerance() const { return m_tolerance; }

    // Steps of the horizon arcs that close cut polygons.
    static constexpr double HorizonStepDegrees = 4.0;

private:
    GlobeVector horizonPoint(const GlobeVector &a, const GlobeVector &b) const;
    void appendHorizonArc(QPolygonF &out, double fromAngle, double delta) const;

    void appendPoint(QPolygonF &out, const QPointF &point) const
    {
        if (m_tolerance > 0 && !out.isEmpty()) {
            const QPointF &last = out.constLast();
            if (std::abs(last.x() - point.x()) < m_tolerance && std::abs(last.y() - point.y()) < m_tolerance)
                return;
        }
        out.append(point);
    }

    double m_radius;
    double m_tolerance = 0;
    QPointF m_center;
    GlobeVector m_direction, m_east, m_north;
};
