#pragma once

#include "core/maps/MapGeometry.h"
#include "core/maps/MapKitViewInterface.h"
#include "core/maps/MapRenderer.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

// The program's map view: the offline world basemap in Web Mercator with markers and lines,
// panned by dragging and zoomed by the wheel, a double click or its zoom buttons, with a compass,
// a scale bar and the data credit. The core drives it through its region and markers; the view
// reports clicks on markers and on the map as signals. Views are lent out by MKMapViewFactory.
class MapCanvasView : public QWidget, public MapKitViewInterface
{
    Q_OBJECT
public:
    // Map types: 0 the standard map, 5 a muted one; any other value draws as the standard map.
    enum MapType { StandardMapType = 0, MutedMapType = 5 };

    explicit MapCanvasView(QWidget *parent = nullptr);
    ~MapCanvasView() override;

    // What is shown. A region is fitted into the view's shape around its centre.
    void setRegion(const CoordinateRegion &region) override;
    CoordinateRegion region() const override;
    void setVisibleMapRect(const MapRect &rect, const QMargins &edgePadding = QMargins());
    MapRect visibleMapRect() const override;
    void setCenterCoordinate(double latitude, double longitude);
    MapPoint centerPoint() const { return m_center; }
    // Map units per view pixel; smaller is nearer.
    double zoomScale() const override { return m_unitsPerPixel > 0 ? m_unitsPerPixel : maximumUnitsPerPixel(); }
    // The core's handlers (one set; replaced by the next call, cleared by reset()).
    void setCoreHandlers(const Handlers &handlers) override { m_handlers = handlers; }
    void zoomBy(double factor, const QPointF &anchor);
    void zoomIn() { zoomBy(0.5, rect().center()); }
    void zoomOut() { zoomBy(2, rect().center()); }

    void setMarkers(const QList<MapMarker> &markers) override;
    const QList<MapMarker> &markers() const override { return m_markers; }
    void selectMarker(int index) override;
    int selectedMarker() const;
    void setLines(const QList<MapLine> &lines) override;
    const QList<MapLine> &lines() const { return m_lines; }
    // Fits all markers (and lines), at least minimumSpanMeters across.
    void showAllMarkers(const QMargins &edgePadding = QMargins(40, 40, 40, 40),
                        double minimumSpanMeters = 200000) override;

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isZoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled);
    void setShowsCompass(bool shows);
    void setShowsZoomControls(bool shows);
    void setShowsScale(bool shows);
    bool showsCompass() const { return m_showsCompass; }
    bool showsZoomControls() const { return m_showsZoomControls; }
    bool showsScale() const { return m_showsScale; }
    int mapType() const { return m_mapType; }
    void setMapType(int type) override;
    // 0 light, 1 dark, -1 following the program's appearance.
    void setAppearanceOverride(int appearance);
    MapStyle currentStyle() const;

    // How opaque the map is drawn over the window background (1 normal, 0.1 dimmed).
    qreal mapAlpha() const { return m_alpha; }
    void setMapAlpha(qreal alpha);

    // Where the controls sit: the distance of each control's bottom edge from the map's top.
    void setControlOffsets(int compassOffset, int zoomControlOffset, int attributionOffset);
    QWidget *compassControl() const;
    QWidget *zoomControl() const;
    QLabel *attributionLabel() const { return m_attribution; }

    // Back to a fresh view: no markers or lines, the whole world, interaction on, opaque, no
    // receivers of its signals. The pool calls it when a view is returned.
    void reset();

    QPointF viewPointForMapPoint(const MapPoint &point) const;
    MapPoint mapPointForViewPoint(const QPointF &point) const;

signals:
    void regionDidChange();
    void markerSelected(int index);
    void markerDeselected();
    void markerDoubleClicked(int index);
    void mapClicked(const MapPoint &point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void clampView();
    void notifyRegionDidChange();
    void positionControls();
    void invalidateBasemap();
    double maximumUnitsPerPixel() const;
    void paintScaleBar(QPainter &painter, const MapStyle &style);

    MapPoint m_center{MapWorldSize / 2, MapWorldSize / 2};
    double m_unitsPerPixel = 0; // 0: the whole world until the first layout
    QList<MapMarker> m_markers;
    QList<MapLine> m_lines;
    bool m_scrollEnabled = true;
    bool m_zoomEnabled = true;
    bool m_showsCompass = true;
    bool m_showsZoomControls = true;
    bool m_showsScale = true;
    int m_mapType = StandardMapType;
    int m_appearance = -1;
    qreal m_alpha = 1;
    int m_compassOffset = 140, m_zoomOffset = 80, m_attributionOffset = 75;
    QWidget *m_compass = nullptr;
    QWidget *m_zoom = nullptr;
    QToolButton *m_zoomInButton = nullptr;
    QToolButton *m_zoomOutButton = nullptr;
    QLabel *m_attribution = nullptr;
    Handlers m_handlers;
    QPixmap m_basemapCache;
    MapRect m_cachedRect;
    QPoint m_pressPosition;
    MapPoint m_pressCenter;
    bool m_pressed = false;
    bool m_dragged = false;
};
