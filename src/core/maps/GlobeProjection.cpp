/*
 * Turns coordinates in degrees into unit vectors and draws them as seen from far outside the
 * sphere, so that projecting a point costs only three dot products. Outlines are converted ahead
 * of time into features with a bounding cap and a turning sense per ring. A projection fixes three
 * perpendicular axes when it is constructed, compares a feature's cap with its view direction, and
 * then either maps the rings directly or cuts them at the horizon. Cutting relies on the stored
 * turning sense to know which way round the horizon to close an area.
 */
#include "core/maps/GlobeProjection.h"

#include "core/maps/TopoJsonReader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180.0;

GlobeVector normalized(const GlobeVector &v)
{
    const double length = std::sqrt(v.dot(v));
    // A zero vector has no direction, for instance the sum of points that cancel out; the x axis
    // stands in so that no NaN spreads into later dot products.
    if (length <= 0)
        return {1, 0, 0};
    return {v.x / length, v.y / length, v.z / length};
}

GlobeVector cross(const GlobeVector &a, const GlobeVector &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The ring without its closing point (the first point repeated at the end).
size_t openRingSize(const std::vector<GlobeVector> &ring)
{
    size_t n = ring.size();
    if (n > 1) {
        const GlobeVector &a = ring.front();
        const GlobeVector &b = ring.back();
        // Exact comparison is enough, because equal degrees give bit-identical vectors.
        if (a.x == b.x && a.y == b.y && a.z == b.z)
            --n;
    }
    return n;
}

std::vector<GlobeVector> vectorsOfDegrees(const QPolygonF &degrees)
{
    std::vector<GlobeVector> out;
    out.reserve(size_t(degrees.size()));
    // The polygon holds longitude in x and latitude in y, the reverse of the argument order of
    // unitVector.
    for (const QPointF &p : degrees)
        out.push_back(GlobeGeometry::unitVector(p.y(), p.x()));
    return out;
}

} // namespace

// --- Sphere helpers --------------------------------------------------------------------------

GlobeVector GlobeGeometry::unitVector(double latitude, double longitude)
{
    const double phi = latitude * DegreesToRadians;
    const double lambda = longitude * DegreesToRadians;
    const double c = std::cos(phi);
    return {c * std::cos(lambda), c * std::sin(lambda), std::sin(phi)};
}

void GlobeGeometry::coordinate(const GlobeVector &v, double *latitude, double *longitude)
{
    // Both angles come from ratios, so the vector's length cancels out. On the axis through the
    // poles longitude has no meaning and is given as 0.
    const double horizontal = std::hypot(v.x, v.y);
    if (latitude)
        *latitude = std::atan2(v.z, horizontal) / DegreesToRadians;
    if (longitude)
        *longitude = horizontal > 0 ? std::atan2(v.y, v.x) / DegreesToRadians : 0.0;
}

double GlobeGeometry::angularDistance(const GlobeVector &a, const GlobeVector &b)
{
    // atan2 of the cross and dot products stays exact for near and far points alike.
    const GlobeVector c = cross(a, b);
    return std::atan2(std::sqrt(c.dot(c)), a.dot(b));
}

double GlobeGeometry::longitudeDelta(double a, double b)
{
    // fmod keeps the sign of the difference, so one correction by a full turn suffices: from 170
    // to -170 the difference is -340, which becomes 20, the short way across the date line.
    double d = std::fmod(b - a, 360.0);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

std::vector<GlobeVector> GlobeGeometry::greatCircleRoute(const GlobeVector &from, const GlobeVector &to,
                                                         double maxStepDegrees)
{
    const double angle = angularDistance(from, to);
    const double sinAngle = std::sin(angle);
    // The weights below divide by the sine, which vanishes for equal and for antipodal points; the
    // latter also have no single shortest route. The negated comparison also catches a step that
    // is NaN.
    if (angle <= 0 || sinAngle < 1e-9 || !(maxStepDegrees > 0))
        return {from, to};
    // Rounding up keeps each step within the limit: 5° at 2° per step gives 3 steps of about
    // 1.67°, hence 4 points.
    const int steps = std::max(1, int(std::ceil(angle / (maxStepDegrees * DegreesToRadians))));
    std::vector<GlobeVector> out;
    out.reserve(size_t(steps) + 1);
    out.push_back(from);
    for (int k = 1; k < steps; ++k) {
        const double t = double(k) / steps;
        // These weights move along the arc at constant speed and keep the result at unit length.
        // Halfway across 90° both are sin 45° / sin 90°, about 0.707, whereas plain averaging
        // would cut through the inside of the sphere.
        const double a = std::sin((1 - t) * angle) / sinAngle;
        const double b = std::sin(t * angle) / sinAngle;
        out.push_back({a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z});
    }
    out.push_back(to);
    return out;
}

// --- Features --------------------------------------------------------------------------------

bool GlobeFeature::isCounterClockwise(const std::vector<GlobeVector> &ring)
{
    // The shoelace sum in the plane touching the sphere at the ring's centre, seen from
    // outside (x east, y north there).
    GlobeVector sum;
    for (const GlobeVector &v : ring) {
        sum.x += v.x;
        sum.y += v.y;
        sum.z += v.z;
    }
    const GlobeVector c = normalized(sum);
    // This is (-c.y, c.x, 0), which shrinks to nothing when the centre is at a pole. The y axis
    // then serves as east, since it is perpendicular to the polar axis.
    GlobeVector east = cross({0, 0, 1}, c);
    if (east.dot(east) < 1e-12)
        east = {0, 1, 0};
    east = normalized(east);
    const GlobeVector north = cross(c, east);
    double area = 0;
    // Writing i + 1 < size avoids the unsigned underflow of size - 1 on an empty ring. The edge
    // back to the start is added afterwards; if the ring already repeats its first point, that
    // term is zero.
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        area += ring[i].dot(east) * ring[i + 1].dot(north) - ring[i + 1].dot(east) * ring[i].dot(north);
    if (!ring.empty())
        area += ring.back().dot(east) * ring.front().dot(north) - ring.front().dot(east) * ring.back().dot(north);
    // Only the sign matters, so the sum is not halved. Plane points (0,0), (1,0), (1,1) sum to 1,
    // which is counter-clockwise; a ring without area counts as clockwise.
    return area > 0;
}

GlobeFeature GlobeFeature::fromMapFeature(const MapFeature &feature)
{
    GlobeFeature out;
    GlobeVector sum;
    for (const QPolygonF &ring : feature.rings) {
        out.rings.push_back(vectorsOfDegrees(ring));
        out.ringIsCounterClockwise.push_back(isCounterClockwise(out.rings.back()));
        for (const GlobeVector &v : out.rings.back()) {
            sum.x += v.x;
            sum.y += v.y;
            sum.z += v.z;
        }
    }
    // The centre is the direction of the summed points of all rings, so densely drawn stretches
    // pull it toward them. The radius is measured from this centre afterwards, so every point
    // still lies within the cap.
    out.center = normalized(sum);
    // The cosine falls as the angle grows, so the smallest dot product belongs to the point
    // farthest from the centre.
    double minimumDot = 1;
    for (const auto &ring : out.rings)
        for (const GlobeVector &v : ring)
            minimumDot = std::min(minimumDot, v.dot(out.center));
    // Points past a quarter of the sphere from the centre (or none at all): treat the cap as a
    // hemisphere or more, which is always clipped.
    if (minimumDot <= 0 || out.rings.empty()) {
        out.cosRadius = 0;
        out.sinRadius = 1;
    } else {
        out.cosRadius = minimumDot;
        out.sinRadius = std::sqrt(std::max(0.0, 1 - minimumDot * minimumDot));
    }
    return out;
}

std::vector<GlobeFeature> GlobeFeature::fromMapFeatures(const QList<MapFeature> &features)
{
    std::vector<GlobeFeature> out;
    out.reserve(size_t(features.size()));
    for (const MapFeature &feature : features)
        out.push_back(fromMapFeature(feature));
    return out;
}

// --- Projection ------------------------------------------------------------------------------

OrthographicProjection::OrthographicProjection(double centerLatitude, double centerLongitude, double radius,
                                               const QPointF &viewCenter)
    : m_radius(radius)
    , m_center(viewCenter)
{
    const double lambda = centerLongitude * DegreesToRadians;
    const double phi = std::clamp(centerLatitude, -90.0, 90.0) * DegreesToRadians;
    m_direction = GlobeGeometry::unitVector(std::clamp(centerLatitude, -90.0, 90.0), centerLongitude);
    // East depends on longitude alone and so stays defined when looking straight at a pole. There
    // the centre longitude decides how the map is turned: at 90° N with longitude 0, north is (-1,
    // 0, 0) and the 180° meridian points up.
    m_east = {-std::sin(lambda), std::cos(lambda), 0};
    m_north = {-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi)};
}

bool OrthographicProjection::project(const GlobeVector &v, QPointF *point) const
{
    const GlobeVector r = rotate(v);
    // A point exactly on the horizon counts as visible, the same rule that the clipping methods
    // use.
    if (r.z < 0)
        return false;
    if (point)
        *point = viewPoint(r);
    return true;
}

bool OrthographicProjection::project(double latitude, double longitude, QPointF *point) const
{
    return project(GlobeGeometry::unitVector(latitude, longitude), point);
}

bool OrthographicProjection::inverse(const QPointF &point, double *latitude, double *longitude) const
{
    if (m_radius <= 0)
        return false;
    const double x = (point.x() - m_center.x()) / m_radius;
    // View y grows downward while north is up, so the difference is reversed compared with x.
    const double y = (m_center.y() - point.y()) / m_radius;
    const double rr = x * x + y * y;
    if (rr > 1)
        return false;
    // Two points of the sphere lie under each spot inside the disc; the positive root picks the
    // one facing the viewer. The earlier test also keeps the root real.
    const double z = std::sqrt(1 - rr);
    // The axes are perpendicular unit vectors, so adding them up weighted by the view coordinates
    // undoes rotate.
    const GlobeVector v{x * m_east.x + y * m_north.x + z * m_direction.x, x * m_east.y + y * m_north.y + z * m_direction.y,
                        x * m_east.z + y * m_north.z + z * m_direction.z};
    GlobeGeometry::coordinate(v, latitude, longitude);
    return true;
}

int OrthographicProjection::visibilityOfFeature(const GlobeFeature &feature) const
{
    // This is the cosine of the angle between cap centre and view direction, and cos(90° + r)
    // equals -sin r. A cap of 30° has sine 0.5: it is hidden below -0.5 (over 120° away) and
    // wholly visible above 0.5 (under 60° away). A cosRadius of 0 marks a cap too large for either
    // test and leads to 1.
    const double d = feature.center.dot(m_direction);
    // The cap lies beyond the horizon when its centre is more than 90° + radius away, and
    // wholly in front when less than 90° − radius away.
    if (feature.cosRadius > 0 && d < -feature.sinRadius)
        return 0;
    if (feature.cosRadius > 0 && d > feature.sinRadius)
        return 2;
    return 1;
}

GlobeVector OrthographicProjection::horizonPoint(const GlobeVector &a, const GlobeVector &b) const
{
    // a and b are rotated points on either side of the plane z = 0.
    const double t = a.z / (a.z - b.z);
    const double x = a.x + t * (b.x - a.x);
    const double y = a.y + t * (b.y - a.y);
    // The crossing lies on the straight chord, inside the sphere, and is pushed out to the rim. A
    // chord through the very centre has no direction to push in, so a fixed rim point is returned.
    const double length = std::hypot(x, y);
    if (length <= 0)
        return {1, 0, 0};
    return {x / length, y / length, 0};
}

void OrthographicProjection::appendHorizonArc(QPolygonF &out, double fromAngle, double delta) const
{
    const int steps = int(std::ceil(std::abs(delta) / (HorizonStepDegrees * DegreesToRadians)));
    // Both ends are left out because the runs being joined already contain them. An arc of 10°
    // takes 3 steps and adds 2 points; one of up to 4° adds none. A negative delta walks
    // clockwise.
    for (int k = 1; k < steps; ++k) {
        const double angle = fromAngle + delta * k / steps;
        out.append(viewPoint({std::cos(angle), std::sin(angle), 0}));
    }
}

void OrthographicProjection::projectRing(const std::vector<GlobeVector> &ring, QPolygonF &out) const
{
    out.reserve(out.size() + qsizetype(ring.size()));
    // Depth is not checked here: a point behind the horizon would land inside the disc, mirrored
    // onto the front.
    for (const GlobeVector &v : ring)
        appendPoint(out, viewPoint(rotate(v)));
}

void OrthographicProjection::clipRing(const std::vector<GlobeVector> &ring, bool counterClockwise,
                                      QList<QPolygonF> &out) const
{
    const size_t n = openRingSize(ring);
    if (n < 3)
        return;
    std::vector<GlobeVector> rotated(n);
    size_t inside = 0;
    for (size_t i = 0; i < n; ++i) {
        rotated[i] = rotate(ring[i]);
        inside += rotated[i].z >= 0;
    }
    if (inside == 0)
        return; // wholly behind the horizon
    if (inside == n) {
        QPolygonF polygon;
        polygon.reserve(qsizetype(n) + 1);
        for (const GlobeVector &r : rotated)
            appendPoint(polygon, viewPoint(r));
        polygon.append(polygon.first());
        out.append(polygon);
        return;
    }
    // The visible runs of the ring, each from the horizon back to the horizon, walked from a
    // point where the ring comes into view.
    struct Run
    {
        QPolygonF points;
        double entryAngle = 0;
        double exitAngle = 0;
        bool used = false;
    };
    std::vector<Run> runs;
    size_t entry = 0;
    // The search ends only because the ring has points on both sides at this stage; the two early
    // returns above guarantee that.
    while (!(rotated[entry].z >= 0 && rotated[(entry + n - 1) % n].z < 0))
        ++entry;
    // The first edge leads from a hidden point to the entry point, so a run exists before anything
    // is added to runs.back(). The last edge ends at that same hidden point, so the final run is
    // closed too. Edges between two hidden points add nothing.
    for (size_t k = 0; k < n; ++k) {
        const GlobeVector &a = rotated[(entry + n - 1 + k) % n];
        const GlobeVector &b = rotated[(entry + k) % n];
        const bool aIn = a.z >= 0;
        const bool bIn = b.z >= 0;
        if (!aIn && bIn) {
            const GlobeVector q = horizonPoint(b, a);
            runs.push_back({});
            runs.back().entryAngle = std::atan2(q.y, q.x);
            // Rim points and the first visible point bypass the point tolerance, so a run starts
            // exactly on the horizon where the arc joins it.
            runs.back().points << viewPoint(q) << viewPoint(b);
        } else if (aIn && bIn) {
            appendPoint(runs.back().points, viewPoint(b));
        } else if (aIn) {
            const GlobeVector p = horizonPoint(a, b);
            runs.back().points << viewPoint(p);
            runs.back().exitAngle = std::atan2(p.y, p.x);
        }
    }
    // Join the runs along the horizon: from where a run leaves the view, the enclosed area lies
    // on the ring's inner side, so the circle is followed in the ring's turning sense up to the
    // next place where the ring (this run or another) comes back.
    const double direction = counterClockwise ? 1.0 : -1.0;
    const double fullTurn = 2 * std::numbers::pi;
    for (size_t first = 0; first < runs.size(); ++first) {
        if (runs[first].used)
            continue;
        QPolygonF polygon;
        size_t current = first;
        for (size_t guard = 0; guard <= runs.size(); ++guard) {
            Run &run = runs[current];
            run.used = true;
            polygon += run.points;
            size_t next = first;
            // Larger than any possible distance, so the first candidate always replaces it.
            double best = fullTurn * 2;
            for (size_t j = 0; j < runs.size(); ++j) {
                // The starting run stays a candidate although it is used, since reaching it again
                // is what closes the polygon.
                if (runs[j].used && j != first)
                    continue;
                // The distance along the rim in the walking direction, brought into one turn.
                // Counter-clockwise from an exit at 350°, an entry at 10° gives -340, hence 20,
                // and one at 200° gives 210, so the run at 10° follows.
                double d = std::fmod(direction * (runs[j].entryAngle - run.exitAngle), fullTurn);
                if (d < 0)
                    d += fullTurn;
                if (d < best) {
                    best = d;
                    next = j;
                }
            }
            // The arc is added before the test for the end, because the last stretch back to the
            // first entry must follow the rim as well.
            appendHorizonArc(polygon, run.exitAngle, direction * best);
            if (next == first)
                break;
            current = next;
        }
        if (polygon.size() >= 3) {
            polygon.append(polygon.first());
            out.append(polygon);
        }
    }
}

void OrthographicProjection::clipPolyline(const std::vector<GlobeVector> &line, QList<QPolygonF> &out) const
{
    QPolygonF piece;
    GlobeVector previous;
    bool previousIn = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const GlobeVector r = rotate(line[i]);
        const bool in = r.z >= 0;
        // A crossing point either ends the current piece or starts the next. For a line that is
        // visible, hidden, hidden, visible, this gives two pieces of two points each, with nothing
        // drawn between them.
        if (i > 0 && in != previousIn) {
            const GlobeVector p = horizonPoint(previous, r);
            piece.append(viewPoint(p));
            if (!in) {
                if (piece.size() >= 2)
                    out.append(piece);
                piece.clear();
            }
        }
        if (in)
            appendPoint(piece, viewPoint(r));
        previous = r;
        previousIn = in;
    }
    // Flushes a piece still in view at the line's end; a single visible point makes no line and is
    // dropped.
    if (piece.size() >= 2)
        out.append(piece);
}

QList<QPolygonF> OrthographicProjection::clippedRing(const QPolygonF &ringDegrees) const
{
    QList<QPolygonF> out;
    const std::vector<GlobeVector> ring = vectorsOfDegrees(ringDegrees);
    // The turning sense is worked out anew on each call, unlike that of a GlobeFeature, which is
    // stored once.
    clipRing(ring, GlobeFeature::isCounterClockwise(ring), out);
    return out;
}

QList<QPolygonF> OrthographicProjection::clippedPolyline(const QPolygonF &lineDegrees) const
{
    QList<QPolygonF> out;
    clipPolyline(vectorsOfDegrees(lineDegrees), out);
    return out;
}
