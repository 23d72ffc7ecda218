/*
 * Keeps a camera (latitude, longitude, zoom) over a globe, moves it by direct setting, drag, eased
 * flight or decaying fling, and paints the globe as that camera sees it. A timer drives flights
 * and flings through step, which writes the camera and emits needsDisplay; the owner is then
 * expected to call render. Painting, label placement and hit testing each derive their projection
 * from the camera and the content rectangle, so callers must pass the same rectangle to all of
 * them for positions to agree. Rendering is const and changes none of the camera or motion state.
 */
#include "core/maps/VirtualGlobeRenderer.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double RadiansToDegrees = 180.0 / std::numbers::pi;
constexpr int FrameMilliseconds = 16;
// The decay is exponential: half a second leaves the square root of 0.06, about 0.245. A fling
// starting at 100 degrees per second falls below the stop speed of 2 after about 1.4 seconds.
constexpr double FlingDecayPerSecond = 0.06; // the part of the speed left after a second
constexpr double FlingStopSpeed = 2;          // degrees per second

// The world's shapes on the sphere, made once per level of detail.
const std::vector<GlobeFeature> &globeFeatures(WorldBasemap::DetailLevel level)
{
    // A function-local static, so the shapes are converted on first use and the returned reference
    // stays valid for the rest of the program.
    static const std::vector<GlobeFeature> coarse =
        GlobeFeature::fromMapFeatures(WorldBasemap::shared().countryFeatures(WorldBasemap::Coarse));
    if (level == WorldBasemap::Coarse)
        return coarse;
    // Reached only when the fine level is asked for, so a globe that stays coarse never pays for
    // the conversion.
    static const std::vector<GlobeFeature> fine =
        GlobeFeature::fromMapFeatures(WorldBasemap::shared().countryFeatures(WorldBasemap::Fine));
    // With no fine shapes to be had, the coarse ones stand in, so that land is still drawn.
    return fine.empty() ? coarse : fine;
}

// Meridians every 30° and parallels every 30°, sampled every 3°.
const std::vector<std::vector<GlobeVector>> &graticuleLines()
{
    static const std::vector<std::vector<GlobeVector>> lines = [] {
        std::vector<std::vector<GlobeVector>> out;
        // Stops short of 180, which is the same meridian as -180 and would be drawn twice,
        // doubling its translucent line.
        for (int lon = -180; lon < 180; lon += 30) {
            std::vector<GlobeVector> line;
            for (int lat = -90; lat <= 90; lat += 3)
                line.push_back(GlobeGeometry::unitVector(lat, lon));
            out.push_back(std::move(line));
        }
        // The poles are left out because a parallel there is a single point. Both -180 and 180 are
        // sampled below so that each circle closes.
        for (int lat = -60; lat <= 60; lat += 30) {
            std::vector<GlobeVector> line;
            for (int lon = -180; lon <= 180; lon += 3)
                line.push_back(GlobeGeometry::unitVector(lat, lon));
            out.push_back(std::move(line));
        }
        return out;
    }();
    return lines;
}

// Position is a fraction of the painted area, from 0 up to 1, so the sky stretches with the view.
// Size runs from 0.6 to 1.8 and alpha from 0.25 to 0.85.
struct Star
{
    double x, y, size, alpha;
};

// The same sky every time: positions from a fixed sequence.
const std::vector<Star> &stars()
{
    static const std::vector<Star> sky = [] {
        std::vector<Star> out;
        quint32 seed = 0x2545F491u;
        auto next = [&seed] {
            // Relies on unsigned arithmetic wrapping at 32 bits. The low 8 bits, the least random
            // ones of such a generator, are dropped, and the other 24 divided by 2^24 give a value
            // from 0 to just under 1.
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / double(1 << 24);
        };
        // Values in a braced list are evaluated left to right, so the four draws go to x, y, size
        // and alpha in a fixed order. Reordering them or adding a draw changes the whole sky.
        for (int i = 0; i < 260; ++i)
            out.push_back({next(), next(), 0.6 + next() * 1.2, 0.25 + next() * 0.6});
        return out;
    }();
    return sky;
}

// Brings a longitude into the range from -180 up to but not including 180. For 190, fmod(370, 360)
// is 10, giving -170. For -190 fmod keeps the sign and returns -10, which the correction turns
// into 350, giving 170. Exactly 180 becomes -180.
double wrappedLongitude(double longitude)
{
    double l = std::fmod(longitude + 180.0, 360.0);
    if (l < 0)
        l += 360;
    return l - 180.0;
}

} // namespace

VirtualGlobeRenderer::VirtualGlobeRenderer(QObject *parent)
    : QObject(parent)
{
    // The timer is only configured here; flyTo and startInertia start it, so an idle globe causes
    // no wake-ups.
    m_timer.setInterval(FrameMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &VirtualGlobeRenderer::step);
}

VirtualGlobeRenderer::~VirtualGlobeRenderer() = default;

// Makes any camera fit for use. A field that is not finite falls back to the default camera's
// value, since NaN would pass through std::clamp unchanged and spoil everything projected
// afterwards. Latitude and zoom are clamped, longitude is wrapped.
VirtualGlobeRenderer::Camera VirtualGlobeRenderer::clampedCamera(const Camera &camera)
{
    Camera c;
    c.latitude = std::isfinite(camera.latitude) ? std::clamp(camera.latitude, -90.0, 90.0) : Camera().latitude;
    c.longitude = std::isfinite(camera.longitude) ? wrappedLongitude(camera.longitude) : Camera().longitude;
    c.zoom = std::isfinite(camera.zoom) ? std::clamp(camera.zoom, MinimumZoom, MaximumZoom) : Camera().zoom;
    return c;
}

void VirtualGlobeRenderer::changed()
{
    Q_EMIT needsDisplay();
}

void VirtualGlobeRenderer::setCamera(const Camera &camera)
{
    // Must come first: a flight still running would overwrite the new camera at its next step.
    stopAnimation();
    m_camera = clampedCamera(camera);
    changed();
}

void VirtualGlobeRenderer::stopAnimation()
{
    m_timer.stop();
    m_motion = Motion::None;
}

// Ends a motion at once. A flight jumps to its destination, while a fling, which has none, stops
// where it is.
void VirtualGlobeRenderer::finishAnimation()
{
    if (m_motion == Motion::Flight)
        m_camera = m_to;
    stopAnimation();
    changed();
}

// Starts an eased flight from wherever the camera is now, so a call during another flight carries
// on from the current position without a jump. A zoom of zero or less keeps the current zoom.
// Nothing is redrawn until the first step.
void VirtualGlobeRenderer::flyTo(double latitude, double longitude, double zoom)
{
    m_from = m_camera;
    m_to = clampedCamera({latitude, longitude, zoom > 0 ? zoom : m_camera.zoom});
    m_motion = Motion::Flight;
    m_clock.start();
    m_timer.start();
}

void VirtualGlobeRenderer::zoomIn()
{
    // Counts from the destination of a running flight, so that quick repeated presses add up: two
    // presses aim at the starting zoom times ZoomStep twice, not at a step from some halfway zoom.
    // The limits are applied in flyTo.
    const Camera target = m_motion == Motion::Flight ? m_to : m_camera;
    flyTo(target.latitude, target.longitude, target.zoom * ZoomStep);
}

void VirtualGlobeRenderer::zoomOut()
{
    const Camera target = m_motion == Motion::Flight ? m_to : m_camera;
    flyTo(target.latitude, target.longitude, target.zoom / ZoomStep);
}

double VirtualGlobeRenderer::radiusForBounds(const QRectF &bounds) const
{
    // The shorter side decides, so the globe's proportion to the view holds in wide and tall
    // windows alike. The floor of 1 keeps the divisions by the radius valid for empty bounds.
    return std::max(1.0, m_camera.zoom * RadiusFactor * std::min(bounds.width(), bounds.height()));
}

OrthographicProjection VirtualGlobeRenderer::projectionForBounds(const QRectF &bounds) const
{
    return OrthographicProjection(m_camera.latitude, m_camera.longitude, radiusForBounds(bounds), bounds.center());
}

// Turns the globe so that the surface follows the pointer. A distance divided by the radius is an
// angle in radians: with a radius of 300, dragging 30 to the right gives 0.1, so the camera moves
// about 5.73 degrees west. View y grows downwards, hence the opposite sign for latitude. A running
// animation is stopped, as it would fight the drag.
void VirtualGlobeRenderer::rotateByViewDelta(const QPointF &delta, const QRectF &bounds)
{
    stopAnimation();
    const double radius = radiusForBounds(bounds);
    Camera c = m_camera;
    c.longitude -= delta.x() / radius * RadiansToDegrees;
    c.latitude += delta.y() / radius * RadiansToDegrees;
    m_camera = clampedCamera(c);
    changed();
}

void VirtualGlobeRenderer::startInertia(const QPointF &velocity, const QRectF &bounds)
{
    const double radius = radiusForBounds(bounds);
    // The same conversion and signs as in rotateByViewDelta, applied to a speed, so that the fling
    // goes on in the direction of the drag.
    m_velocity = QPointF(-velocity.x() / radius * RadiansToDegrees, velocity.y() / radius * RadiansToDegrees);
    if (std::hypot(m_velocity.x(), m_velocity.y()) < FlingStopSpeed)
        return;
    m_motion = Motion::Fling;
    m_clock.start();
    // Zero matches the clock just restarted; a value left from an earlier fling would make the
    // first time difference wrong.
    m_lastStep = 0;
    m_timer.start();
}

// Advances the current motion by real elapsed time, not by a count of frames, so late or dropped
// timer ticks make it coarser but not slower.
void VirtualGlobeRenderer::step()
{
    if (m_motion == Motion::Flight) {
        const double t = std::min(1.0, m_clock.elapsed() / double(AnimationMilliseconds));
        const double e = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
        m_camera.latitude = m_from.latitude + (m_to.latitude - m_from.latitude) * e;
        // Wrapping keeps the longitude in range when the path crosses the 180th meridian.
        m_camera.longitude =
            wrappedLongitude(m_from.longitude + GlobeGeometry::longitudeDelta(m_from.longitude, m_to.longitude) * e);
        // Zoom changes evenly on a logarithmic scale.
        m_camera.zoom = m_from.zoom * std::pow(m_to.zoom / m_from.zoom, e);
        // Takes the destination itself, leaving no rounding error from the interpolation.
        if (t >= 1) {
            m_camera = m_to;
            stopAnimation();
        }
    } else if (m_motion == Motion::Fling) {
        const qint64 now = m_clock.elapsed();
        const double seconds = (now - m_lastStep) / 1000.0;
        m_lastStep = now;
        Camera c = m_camera;
        c.longitude += m_velocity.x() * seconds;
        c.latitude += m_velocity.y() * seconds;
        m_camera = clampedCamera(c);
        // Raising the factor to the elapsed seconds makes the decay independent of the frame rate:
        // two steps of half a second leave the same speed as one of a full second.
        m_velocity *= std::pow(FlingDecayPerSecond, seconds);
        // Exponential decay never reaches zero, so without this threshold the timer would run on.
        if (std::hypot(m_velocity.x(), m_velocity.y()) < FlingStopSpeed)
            stopAnimation();
    } else {
        stopAnimation();
    }
    // Also emitted on the step that ends a motion, so that the final camera gets drawn.
    changed();
}

// Mode 0 is the dark space look; every other value gets the light one, here and in the colours of
// land, lines and labels.
void VirtualGlobeRenderer::setBackgroundMode(int mode)
{
    if (mode != m_backgroundMode) {
        m_backgroundMode = mode;
        changed();
    }
}

void VirtualGlobeRenderer::setShowBorders(bool on)
{
    m_showBorders = on;
    changed();
}

void VirtualGlobeRenderer::setShowGraticule(bool on)
{
    m_showGraticule = on;
    changed();
}

void VirtualGlobeRenderer::setShowLabels(bool on)
{
    m_showLabels = on;
    changed();
}

void VirtualGlobeRenderer::setDetailChoice(DetailChoice choice)
{
    m_detailChoice = choice;
    changed();
}

// An explicit choice wins. Otherwise the radius on screen decides, so both zooming in and
// enlarging the view can switch to the fine shapes.
WorldBasemap::DetailLevel VirtualGlobeRenderer::detailLevelForRadius(double radius) const
{
    switch (m_detailChoice) {
    case CoarseDetail:
        return WorldBasemap::Coarse;
    case FineDetail:
        return WorldBasemap::Fine;
    case AutomaticDetail:
        break;
    }
    return radius >= FineDetailRadius ? WorldBasemap::Fine : WorldBasemap::Coarse;
}

void VirtualGlobeRenderer::setMarkers(const QList<VirtualGlobeMarker> &markers)
{
    // Positions in this list are the indices that markerAt and labelPlacements return, so indices
    // obtained earlier no longer apply after a new list is set.
    m_markers = markers;
    changed();
}

void VirtualGlobeRenderer::setRoutes(const QList<VirtualGlobeRoute> &routes)
{
    m_routes = routes;
    changed();
}

// --- Drawing ---------------------------------------------------------------------------------

void VirtualGlobeRenderer::render(QPainter &painter, const QRectF &full, const QRectF &content) const
{
    // The globe is centred in and sized by the content rectangle, while the background fills the
    // full one and land may extend over it.
    OrthographicProjection projection = projectionForBounds(content);
    // Points closer than this fall on the same pixel, antialiased.
    projection.setPointTolerance(0.6);
    // The drawing steps change pen, brush, font and hints freely; the matching restore gives the
    // caller its painter back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Each layer paints over the one before, so the order of these calls is the stacking order.
    drawBackground(painter, full, projection);
    drawLand(painter, projection, full);
    if (m_showGraticule)
        drawGraticule(painter, projection);
    drawRoutesAndMarkers(painter, projection, full, content);
    painter.restore();
}

void VirtualGlobeRenderer::drawBackground(QPainter &painter, const QRectF &full,
                                          const OrthographicProjection &projection) const
{
    const bool space = m_backgroundMode == 0;
    if (space) {
        painter.fillRect(full, QColor(0x05, 0x07, 0x0d));
        for (const Star &star : stars()) {
            const QPointF p(full.left() + star.x * full.width(), full.top() + star.y * full.height());
            painter.fillRect(QRectF(p, QSizeF(star.size, star.size)), QColor(255, 255, 255, int(star.alpha * 255)));
        }
    } else {
        QLinearGradient sky(full.topLeft(), full.bottomLeft());
        sky.setColorAt(0, QColor(0xf3, 0xf5, 0xf8));
        sky.setColorAt(1, QColor(0xdc, 0xe2, 0xea));
        painter.fillRect(full, sky);
    }
    const QPointF c = projection.viewCenter();
    const double r = projection.radius();
    // A thin haze round the rim.
    QRadialGradient haze(c, r * 1.08);
    const QColor hazeColour = space ? QColor(0x5a, 0x9b, 0xff) : QColor(0x7d, 0x9c, 0xc4);
    // Stops are fractions of 1.08 r, so the rim lies at about 0.926. The haze begins to fade just
    // inside it, and the sea disc drawn later covers that part, leaving a ring that thins out to
    // nothing at 1.08 r.
    haze.setColorAt(0.90, QColor(hazeColour.red(), hazeColour.green(), hazeColour.blue(), space ? 120 : 80));
    haze.setColorAt(1.0, QColor(hazeColour.red(), hazeColour.green(), hazeColour.blue(), 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(haze);
    painter.drawEllipse(c, r * 1.08, r * 1.08);
    // The sea, lit from the upper left.
    QRadialGradient sea(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
    // The gradient's centre is shifted up and left, so the opposite rim is about 1.495 r away from
    // it. Beyond 1.4 r the end colour simply continues.
    sea.setColorAt(0, space ? QColor(0x2a, 0x5f, 0x9e) : QColor(0xa9, 0xcf, 0xee));
    sea.setColorAt(1, space ? QColor(0x0b, 0x1f, 0x3d) : QColor(0x6f, 0x9f, 0xcc));
    painter.setBrush(sea);
    painter.drawEllipse(c, r, r);
}

void VirtualGlobeRenderer::drawLand(QPainter &painter, const OrthographicProjection &projection, const QRectF &full) const
{
    const auto &features = globeFeatures(detailLevelForRadius(projection.radius()));
    QPainterPath land;
    // All rings go into one path, and a point is filled when an odd number of them surround it. A
    // hole inside a country is enclosed twice and stays sea; another country's ring filling that
    // hole makes three and is land again.
    land.setFillRule(Qt::OddEvenFill);
    QPainterPath borders;
    QList<QPolygonF> pieces;
    QList<QPolygonF> lines;
    QPolygonF polygon;
    // The margin keeps shapes just outside the edge, whose border strokes may still reach into
    // view.
    const QRectF visible = full.adjusted(-2, -2, 2, 2);
    for (const GlobeFeature &feature : features) {
        // Sorts out the cheap cases first: 0 skips the feature, 2 projects its rings whole, and
        // anything else takes the costlier clipping.
        const int visibility = projection.visibilityOfFeature(feature);
        if (visibility == 0)
            continue;
        for (size_t i = 0; i < feature.rings.size(); ++i) {
            const auto &ring = feature.rings[i];
            pieces.clear();
            lines.clear();
            if (visibility == 2) {
                polygon.clear();
                projection.projectRing(ring, polygon);
                // This also drops a ring that projects to nothing, because a null rectangle
                // intersects nothing.
                if (!polygon.boundingRect().intersects(visible))
                    continue;
                pieces.append(polygon);
                if (m_showBorders)
                    lines.append(polygon);
            } else {
                projection.clipRing(ring, feature.ringIsCounterClockwise[i], pieces);
                // Borders are clipped as lines, apart from the pieces made for filling, so that
                // the stroke follows the ring and not the outline of a cut piece.
                if (m_showBorders)
                    projection.clipPolyline(ring, lines);
            }
            for (const QPolygonF &piece : std::as_const(pieces))
                land.addPolygon(piece);
            for (const QPolygonF &line : std::as_const(lines)) {
                // Needs at least one point in the line. Whole rings are assured of that by the
                // bounds test above; clipPolyline has to return no empty pieces.
                borders.moveTo(line.first());
                for (qsizetype k = 1; k < line.size(); ++k)
                    borders.lineTo(line.at(k));
            }
        }
    }
    const bool space = m_backgroundMode == 0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(space ? QColor(0x4f, 0x7a, 0x4a) : QColor(0xe9, 0xe4, 0xd2));
    // Filled without antialiasing (many times faster for the whole world's outlines); the
    // antialiased borders and coasts drawn over it smooth the edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawPath(land);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_showBorders) {
        painter.setBrush(Qt::NoBrush);
        QPen pen(space ? QColor(0xd8, 0xe6, 0xc8, 150) : QColor(0x8a, 0x80, 0x70, 170), 0.8);
        // A cosmetic pen keeps its width whatever scale the painter has.
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawPath(borders);
    }
}

void VirtualGlobeRenderer::drawGraticule(QPainter &painter, const OrthographicProjection &projection) const
{
    QPainterPath path;
    QList<QPolygonF> pieces;
    for (const auto &line : graticuleLines()) {
        pieces.clear();
        projection.clipPolyline(line, pieces);
        // addPolygon leaves the subpath open, so no straight line joins the ends of a clipped
        // meridian.
        for (const QPolygonF &piece : std::as_const(pieces))
            path.addPolygon(piece);
    }
    painter.setBrush(Qt::NoBrush);
    QPen pen(m_backgroundMode == 0 ? QColor(255, 255, 255, 45) : QColor(0x30, 0x50, 0x80, 50), 0.7);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPath(path);
}

void VirtualGlobeRenderer::drawRoutesAndMarkers(QPainter &painter, const OrthographicProjection &projection,
                                                const QRectF &visible, const QRectF &content) const
{
    Q_UNUSED(content)
    QList<QPolygonF> pieces;
    for (const VirtualGlobeRoute &route : m_routes) {
        pieces.clear();
        projection.clipPolyline(route.points, pieces);
        painter.setPen(QPen(route.colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF &piece : std::as_const(pieces))
            painter.drawPolyline(piece);
    }
    const bool space = m_backgroundMode == 0;
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    // Measured from the very font that draws the labels; otherwise the boxes would not fit their
    // text.
    const QFontMetricsF metrics(font);
    auto drawMarker = [&](const VirtualGlobeMarker &marker) {
        QPointF p;
        // A place the projection rejects gets no marker.
        if (!projection.project(GlobeGeometry::unitVector(marker.latitude, marker.longitude), &p))
            return;
        const double r = marker.highlighted ? 7.5 : (marker.count > 1 ? 6.0 : 4.5);
        painter.setPen(QPen(marker.highlighted ? QColor(Qt::white) : QColor(0, 0, 0, 120), marker.highlighted ? 2.5 : 1.0));
        painter.setBrush(marker.colour);
        painter.drawEllipse(p, r, r);
    };
    // Highlighted markers last, so that they are on top.
    for (const VirtualGlobeMarker &marker : m_markers)
        if (!marker.highlighted)
            drawMarker(marker);
    for (const VirtualGlobeMarker &marker : m_markers)
        if (marker.highlighted)
            drawMarker(marker);
    // Labels come after all the markers, so a label's box can cover a marker but not the reverse.
    if (!m_showLabels)
        return;
    for (const LabelPlacement &placement : labelPlacements(projection, visible, metrics)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(space ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 210));
        painter.drawRoundedRect(placement.box, 4, 4);
        painter.setPen(space ? QColor(Qt::white) : QColor(0x20, 0x20, 0x20));
        painter.drawText(placement.box, Qt::AlignCenter, m_markers[placement.marker].label);
    }
}

// For callers without a projection. To get the boxes that render draws, pass its two rectangles in
// the same order and metrics of the same font, set to 11 pixels.
QList<VirtualGlobeRenderer::LabelPlacement> VirtualGlobeRenderer::labelPlacements(
    const QRectF &visible, const QRectF &content, const QFontMetricsF &metrics) const
{
    return labelPlacements(projectionForBounds(content), visible, metrics);
}

// Places labels greedily: candidates are sorted by importance, and each takes the first free box,
// right of its marker or else left. One that fits on neither side gets no label, so the result may
// be shorter than the marker list. Boxes are checked against each other, not against the markers.
QList<VirtualGlobeRenderer::LabelPlacement> VirtualGlobeRenderer::labelPlacements(
    const OrthographicProjection &projection, const QRectF &visible, const QFontMetricsF &metrics) const
{
    // Nearer the rim than this (the cosine of the angle from the view's centre) a place is
    // seen edge-on and its label left out.
    constexpr double RimDepth = 0.25;
    struct Candidate
    {
        int marker;
        QPointF point;
        double depth;
    };
    QList<Candidate> candidates;
    const double radius = std::max(1e-6, projection.radius());
    for (int i = 0; i < m_markers.size(); ++i) {
        const VirtualGlobeMarker &marker = m_markers[i];
        QPointF p;
        if (marker.label.isEmpty() || !projection.project(GlobeGeometry::unitVector(marker.latitude, marker.longitude), &p))
            continue;
        const QPointF offset = (p - projection.viewCenter()) / radius;
        // On a unit sphere, a point seen at distance s from the centre has depth sqrt(1 - s²). At
        // 0.8 of the radius that is 0.6 and the label stays; at 0.98 it is about 0.2, and only a
        // highlighted marker keeps its label. The max guards against rounding that puts s just
        // over 1.
        const double depth = std::sqrt(std::max(0.0, 1.0 - QPointF::dotProduct(offset, offset)));
        if (depth < RimDepth && !marker.highlighted)
            continue;
        candidates.append({i, p, depth});
    }
    // Highlighted markers come first, then larger counts, then places nearer the view's centre.
    // The stable sort keeps full ties in list order, so their labels do not trade places between
    // frames.
    std::stable_sort(candidates.begin(), candidates.end(), [this](const Candidate &a, const Candidate &b) {
        const VirtualGlobeMarker &ma = m_markers[a.marker], &mb = m_markers[b.marker];
        if (ma.highlighted != mb.highlighted)
            return ma.highlighted;
        if (ma.count != mb.count)
            return ma.count > mb.count;
        return a.depth > b.depth;
    });
    QList<LabelPlacement> placed;
    for (const Candidate &candidate : std::as_const(candidates)) {
        const QString &label = m_markers[candidate.marker].label;
        const QSizeF size(metrics.horizontalAdvance(label) + 10, metrics.height() + 4);
        const double top = candidate.point.y() - size.height() / 2;
        // The gap of 10 clears even the highlighted marker, whose radius of 7.5 plus half its
        // outline reaches 8.75.
        for (const QRectF box : {QRectF(QPointF(candidate.point.x() + 10, top), size),
                                 QRectF(QPointF(candidate.point.x() - 10 - size.width(), top), size)}) {
            if (!visible.contains(box))
                continue;
            // Growing the placed boxes keeps a small gap between labels, 2 sideways and 1 up and
            // down.
            const bool free = std::none_of(placed.cbegin(), placed.cend(), [&box](const LabelPlacement &other) {
                return other.box.adjusted(-2, -1, 2, 1).intersects(box);
            });
            if (free) {
                placed.append({candidate.marker, box});
                break;
            }
        }
    }
    return placed;
}

// Returns the index of the marker nearest to the point, or -1 when none is within reach. Markers
// the projection rejects cannot be hit.
int VirtualGlobeRenderer::markerAt(const QPointF &point, const QRectF &content) const
{
    const OrthographicProjection projection = projectionForBounds(content);
    int found = -1;
    // Distances are compared squared, which saves the root: 100 means a reach of 10, a little more
    // than the largest marker.
    double best = 10 * 10;
    for (int i = 0; i < m_markers.size(); ++i) {
        QPointF p;
        if (!projection.project(GlobeGeometry::unitVector(m_markers[i].latitude, m_markers[i].longitude), &p))
            continue;
        const double d = (p.x() - point.x()) * (p.x() - point.x()) + (p.y() - point.y()) * (p.y() - point.y());
        // With equal distances the later marker wins, which is the one drawn on top among markers
        // that are equally highlighted.
        if (d <= best) {
            best = d;
            found = i;
        }
    }
    return found;
}
