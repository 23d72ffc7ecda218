#pragma once

#include "core/maps/MapGeometry.h"
#include "core/maps/MapRenderer.h"

#include <QList>
#include <QMargins>
#include <QPointF>

#include <functional>

// What the core asks of a map view it has been lent: what to show and how it may be moved.
// The program's map view implements it, so that core controllers drive maps without widgets.
class MapKitViewInterface
{
public:
    virtual ~MapKitViewInterface() = default;

    virtual void setRegion(const CoordinateRegion &region) = 0;
    virtual CoordinateRegion region() const = 0;
    virtual void setMarkers(const QList<MapMarker> &markers) = 0;
    virtual const QList<MapMarker> &markers() const = 0;
    virtual void setLines(const QList<MapLine> &lines) = 0;
    virtual void selectMarker(int index) = 0;
    // Fits all markers and lines, at least minimumSpanMeters across.
    virtual void showAllMarkers(const QMargins &edgePadding, double minimumSpanMeters) = 0;
    virtual void setMapType(int type) = 0;
    // The visible rectangle in map units, and map units per view pixel (for grouping markers).
    virtual MapRect visibleMapRect() const = 0;
    virtual double zoomScale() const = 0;

    // What the view reports to the core: the region moved, a marker was clicked (its index and
    // where in the view), the map was clicked elsewhere.
    struct Handlers
    {
        std::function<void()> regionDidChange;
        std::function<void(int index, const QPointF &viewPoint)> markerClicked;
        std::function<void(const QPointF &viewPoint, const MapPoint &point)> mapClicked;
    };
    virtual void setCoreHandlers(const Handlers &handlers) = 0;
};
