#pragma once

#include "core/maps/MapGeometry.h"
#include "core/maps/WorldBasemap.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

class QPainter;

// Colours of the basemap, light or dark.
struct MapStyle
{
    QColor water, land, border, coast, markerOutline, text, scaleBar;
    // A muted map (map type 5) lowers the land's contrast.
    static MapStyle light(bool muted = false);
    static MapStyle dark(bool muted = false);
};

// A marker on the map: a round pin in its colour, a count inside when it stands for several.
struct MapMarker
{
    MapPoint point;
    QString title;
    QString subtitle;
    QColor colour = QColor(0xd0, 0x33, 0x2f);
    int count = 1;
    QString label; // shown inside instead of the count (the map report numbers its places)
    QVariant userInfo;
    bool selected = false;
};

// A line between two places (migrations).
struct MapLine
{
    MapPoint from;
    MapPoint to;
    QColor colour = QColor(0x2f, 0x6f, 0xd0);
    double width = 1.5;
};

// Draws the basemap, lines and markers for a visible map rectangle into a target rectangle of
// a painter: the map views and the map report share it, so both look the same.
namespace MapRenderer {

// The finer data is drawn once less than this part of the world's width is visible.
inline constexpr double FineDetailVisibleFraction = 1.0 / 5.0;

WorldBasemap::DetailLevel detailLevelForVisibleRect(const MapRect &visible);
void drawBasemap(QPainter &painter, const WorldBasemap &basemap, const MapRect &visible, const QRectF &target,
                 const MapStyle &style);
void drawLines(QPainter &painter, const QList<MapLine> &lines, const MapRect &visible, const QRectF &target);
void drawMarkers(QPainter &painter, const QList<MapMarker> &markers, const MapRect &visible, const QRectF &target,
                 const MapStyle &style);
// The callout of a selected marker: title and subtitle in a rounded box above the pin.
// It stays inside the target, below the marker where there is no room above.
void drawCallout(QPainter &painter, const MapMarker &marker, const QPointF &pin, const MapStyle &style,
                 const QRectF &target = QRectF());

QPointF viewPoint(const MapPoint &point, const MapRect &visible, const QRectF &target);
MapPoint mapPoint(const QPointF &viewPoint, const MapRect &visible, const QRectF &target);
double markerRadius(const MapMarker &marker);
// The marker under a view point (the topmost), or -1.
int markerAt(const QList<MapMarker> &markers, const QPointF &point, const MapRect &visible, const QRectF &target);

} // namespace MapRenderer
