#pragma once

#include "core/maps/GlobeProjection.h"
#include "core/maps/WorldBasemap.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QFontMetricsF>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTimer>

#include <vector>

class QPainter;

// A place on the globe: a round marker in its colour, with a count when it stands for several
// events and a label when one is given.
struct VirtualGlobeMarker
{
    double latitude = 0;
    double longitude = 0;
    QColor colour = QColor(0xe0, 0x5a, 0x2b);
    int count = 1;
    bool highlighted = false;
    QString label;
    const void *userData = nullptr; // the caller's item
};

// A line along the sphere (already sampled, see GlobeGeometry::greatCircleRoute).
struct VirtualGlobeRoute
{
    std::vector<GlobeVector> points;
    QColor colour = QColor(0xff, 0xc8, 0x3c);
};

// Draws the globe with QPainter: space or a light background, the shaded sphere, land, borders
// and the graticule from the offline world data (the finer data once the globe is large), then
// routes, markers and labels. It keeps the camera (the point seen in the middle and the zoom),
// turns and zooms it with short animations and lets a flung globe slow down by itself.
class VirtualGlobeRenderer : public QObject
{
    Q_OBJECT
public:
    struct Camera
    {
        double latitude = 25;
        double longitude = 10;
        double zoom = 1;
    };
    enum DetailChoice { AutomaticDetail = 0, CoarseDetail = 1, FineDetail = 2 };
    static constexpr double MinimumZoom = 0.6;
    static constexpr double MaximumZoom = 60;
    static constexpr double ZoomStep = 1.6;
    // The globe's radius at zoom 1, as a part of the smaller side of the view.
    static constexpr double RadiusFactor = 0.42;
    // The finer world data is drawn from this radius in view points.
    static constexpr double FineDetailRadius = 900;
    static constexpr int AnimationMilliseconds = 600;

    explicit VirtualGlobeRenderer(QObject *parent = nullptr);
    ~VirtualGlobeRenderer() override;

    Camera camera() const { return m_camera; }
    // Stops any animation. The camera is clamped (latitude ±90, longitude ±180, zoom range).
    void setCamera(const Camera &camera);
    static Camera clampedCamera(const Camera &camera);

    void zoomIn();
    void zoomOut();
    // Turns (and zooms, for a zoom > 0) the globe to a point in a short animation.
    void flyTo(double latitude, double longitude, double zoom = 0);
    // Turns the globe as if its surface were dragged by a view delta.
    void rotateByViewDelta(const QPointF &delta, const QRectF &bounds);
    // Keeps turning after a fling (view points per second) and slows down.
    void startInertia(const QPointF &velocity, const QRectF &bounds);
    void stopAnimation();
    bool isAnimating() const { return m_timer.isActive(); }
    // Runs the animation to its end at once.
    void finishAnimation();

    int backgroundMode() const { return m_backgroundMode; }
    void setBackgroundMode(int mode);
    void setShowBorders(bool on);
    void setShowGraticule(bool on);
    void setShowLabels(bool on);
    bool showLabels() const { return m_showLabels; }
    void setDetailChoice(DetailChoice choice);
    WorldBasemap::DetailLevel detailLevelForRadius(double radius) const;

    void setMarkers(const QList<VirtualGlobeMarker> &markers);
    const QList<VirtualGlobeMarker> &markers() const { return m_markers; }
    void setRoutes(const QList<VirtualGlobeRoute> &routes);
    const QList<VirtualGlobeRoute> &routes() const { return m_routes; }

    // The globe's projection for view bounds (the content rectangle, insets already taken off).
    OrthographicProjection projectionForBounds(const QRectF &bounds) const;
    double radiusForBounds(const QRectF &bounds) const;
    // Draws the whole picture: the background into full, the globe centred in content.
    void render(QPainter &painter, const QRectF &full, const QRectF &content) const;
    // The topmost marker under a view point, or -1.
    int markerAt(const QPointF &point, const QRectF &content) const;

    // Where the markers' labels go (marker index, box) for the globe centred in content and the
    // visible area: labels never overlap one another, stay inside the visible area (beside
    // their marker on the right, else on the left), and places near the globe's rim, which
    // crowd there as the globe turns, get none. Highlighted and larger markers come first.
    struct LabelPlacement
    {
        int marker = -1;
        QRectF box;
    };
    QList<LabelPlacement> labelPlacements(const QRectF &visible, const QRectF &content,
                                          const QFontMetricsF &metrics) const;

signals:
    void needsDisplay();

private:
    void step();
    void changed();
    void drawBackground(QPainter &painter, const QRectF &full, const OrthographicProjection &projection) const;
    void drawLand(QPainter &painter, const OrthographicProjection &projection, const QRectF &full) const;
    void drawGraticule(QPainter &painter, const OrthographicProjection &projection) const;
    void drawRoutesAndMarkers(QPainter &painter, const OrthographicProjection &projection,
                              const QRectF &visible, const QRectF &content) const;
    QList<LabelPlacement> labelPlacements(const OrthographicProjection &projection, const QRectF &visible,
                                          const QFontMetricsF &metrics) const;

    Camera m_camera;
    // Animation: a flight from one camera to another, or a fling slowing down.
    enum class Motion { None, Flight, Fling } m_motion = Motion::None;
    Camera m_from, m_to;
    QPointF m_velocity; // degrees of longitude and latitude per second
    QElapsedTimer m_clock;
    qint64 m_lastStep = 0;
    QTimer m_timer;

    int m_backgroundMode = 0;
    bool m_showBorders = true;
    bool m_showGraticule = true;
    bool m_showLabels = true;
    DetailChoice m_detailChoice = AutomaticDetail;
    QList<VirtualGlobeMarker> m_markers;
    QList<VirtualGlobeRoute> m_routes;
};
