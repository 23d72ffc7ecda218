/*
 * Shows a pannable, zoomable world map with markers, lines, a scale bar and a few child controls.
 * The whole view state is a centre in map units and a number of map units per pixel; the visible
 * rectangle is derived from these and the widget's size. Panning, zooming and the region setters
 * change that state, clamp it to the world, drop the cached basemap and then announce the new
 * region. Painting rebuilds the basemap when needed and draws lines, markers and scale over it.
 * Clicks go out both as signals and through optional handlers, and reset() prepares the view for
 * another user.
 */
#include "corewidgets/MapCanvasView.h"

#include "platform/CommonColorsHelper.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The closest zoom: at this scale the world would be 256 * 524288 = 134217728 pixels wide.
constexpr double MinimumUnitsPerPixel = MapWorldSize / (256.0 * (1 << 19)); // about street level
constexpr int ControlMargin = 10;
constexpr int DragThreshold = 3;

// The compass of a north-up map: it shows where north is.
class MapCompassView : public QWidget
{
public:
    explicit MapCompassView(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(36, 36);
        // Presses on the compass reach the map below, so a drag can start there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(QStringLiteral("Compass"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = CommonColorsHelper::isDarkAppearance();
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(QPen(QColor(0, 0, 0, 40), 1));
        p.setBrush(dark ? QColor(0x3a, 0x3a, 0x3c, 235) : QColor(0xff, 0xff, 0xff, 235));
        p.drawEllipse(r);
        const QPointF c = r.center();
        QPolygonF north, south;
        // The circle has a radius of 16 around (18, 18); the needle reaches 12 each way, so its
        // north tip at (18, 6) stays inside. Nothing is rotated, as north is always up.
        north << QPointF(c.x() - 4.5, c.y()) << QPointF(c.x(), c.y() - 12) << QPointF(c.x() + 4.5, c.y());
        south << QPointF(c.x() - 4.5, c.y()) << QPointF(c.x(), c.y() + 12) << QPointF(c.x() + 4.5, c.y());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe0, 0x3a, 0x2f));
        p.drawPolygon(north);
        p.setBrush(dark ? QColor(0x99, 0x99, 0x99) : QColor(0x8a, 0x8a, 0x8a));
        p.drawPolygon(south);
    }
};

QToolButton *makeZoomButton(QWidget *parent, const QString &text, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setFixedSize(26, 22);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

MapCanvasView::MapCanvasView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(false);
    setMinimumSize(60, 60);
    // Qt does not clear the background with this attribute, so paintEvent has to cover the whole
    // widget; the basemap pixmap does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
    m_compass = new MapCompassView(this);
    m_zoom = new QWidget(this);
    m_zoom->setObjectName(QStringLiteral("MapZoomControl"));
    m_zoom->setAutoFillBackground(true);
    // Side by side, so that the control stays low (its bottom edge is placed, not its top).
    auto *zoomLayout = new QHBoxLayout(m_zoom);
    zoomLayout->setContentsMargins(1, 1, 1, 1);
    zoomLayout->setSpacing(0);
    m_zoomInButton = makeZoomButton(m_zoom, QStringLiteral("+"), tr("Zoom In"));
    m_zoomOutButton = makeZoomButton(m_zoom, QStringLiteral("\u2212"), tr("Zoom Out"));
    zoomLayout->addWidget(m_zoomOutButton);
    zoomLayout->addWidget(m_zoomInButton);
    // The controls get their final sizes before positionControls() runs, because it computes their
    // places from their widths and heights.
    m_zoom->adjustSize();
    connect(m_zoomInButton, &QToolButton::clicked, this, [this] { zoomIn(); });
    connect(m_zoomOutButton, &QToolButton::clicked, this, [this] { zoomOut(); });
    m_attribution = new QLabel(QStringLiteral("Made with Natural Earth"), this);
    m_attribution->setObjectName(QStringLiteral("MapAttributionLabel"));
    QFont small = m_attribution->font();
    small.setPixelSize(10);
    m_attribution->setFont(small);
    m_attribution->setContentsMargins(4, 1, 4, 1);
    m_attribution->setAutoFillBackground(true);
    m_attribution->adjustSize();
    m_attribution->setAttribute(Qt::WA_TransparentForMouseEvents);
    positionControls();
}

MapCanvasView::~MapCanvasView() = default;

// The widest zoom, at which the world just fills the width: in a view 800 pixels wide, one pixel
// is 1/800 of the world. The lower bound of 64 also avoids dividing by zero before the view has a
// width.
double MapCanvasView::maximumUnitsPerPixel() const
{
    return MapWorldSize / std::max(64, width());
}

// Brings zoom and centre back into range. The zoom has to come first, since the half extents that
// limit the centre depend on it. A zoom of 0 means "not set" and becomes the widest one.
void MapCanvasView::clampView()
{
    const double maximum = maximumUnitsPerPixel();
    if (m_unitsPerPixel <= 0 || m_unitsPerPixel > maximum)
        m_unitsPerPixel = maximum;
    m_unitsPerPixel = std::max(m_unitsPerPixel, MinimumUnitsPerPixel);
    const double halfWidth = width() * m_unitsPerPixel / 2, halfHeight = height() * m_unitsPerPixel / 2;
    // Once the view spans the world, the clamp's lower limit would pass its upper one, so the
    // centre is fixed to the middle instead. This happens vertically in tall views: 400 by 800
    // pixels at the widest zoom covers two world heights.
    m_center.x = halfWidth * 2 >= MapWorldSize ? MapWorldSize / 2
                                               : std::clamp(m_center.x, halfWidth, MapWorldSize - halfWidth);
    m_center.y = halfHeight * 2 >= MapWorldSize ? MapWorldSize / 2
                                                : std::clamp(m_center.y, halfHeight, MapWorldSize - halfHeight);
}

MapRect MapCanvasView::visibleMapRect() const
{
    // After reset() the zoom is 0 until something clamps it; the widest zoom stands in without
    // being stored.
    const double upp = m_unitsPerPixel > 0 ? m_unitsPerPixel : maximumUnitsPerPixel();
    const double w = width() * upp, h = height() * upp;
    return {m_center.x - w / 2, m_center.y - h / 2, w, h};
}

void MapCanvasView::setVisibleMapRect(const MapRect &rect, const QMargins &edgePadding)
{
    const double availableWidth = std::max(1, width() - edgePadding.left() - edgePadding.right());
    const double availableHeight = std::max(1, height() - edgePadding.top() - edgePadding.bottom());
    // The larger ratio makes both sides fit. A 1000 by 200 rectangle in 500 by 400 free pixels
    // gives 2 and 0.5, so 2 is used and the height has room to spare.
    m_unitsPerPixel = std::max(rect.width / availableWidth, rect.height / availableHeight);
    // A rectangle without any size gives no scale, so a close zoom is chosen for it.
    if (m_unitsPerPixel <= 0)
        m_unitsPerPixel = MinimumUnitsPerPixel * 64;
    const MapPoint c = rect.center();
    // The padding shifts the centre towards the wider side.
    m_center = {c.x - (edgePadding.left() - edgePadding.right()) / 2.0 * m_unitsPerPixel,
                c.y - (edgePadding.top() - edgePadding.bottom()) / 2.0 * m_unitsPerPixel};
    clampView();
    invalidateBasemap();
    notifyRegionDidChange();
}

void MapCanvasView::setRegion(const CoordinateRegion &region)
{
    setVisibleMapRect(MapProjection::mercatorRectForRegion(region));
}

// The region is computed from what is visible, so after setRegion() it can be larger than the one
// passed in, on the side where the view's proportions leave room.
CoordinateRegion MapCanvasView::region() const
{
    return MapProjection::regionForMercatorRect(visibleMapRect());
}

// Keeps the zoom. An invalid coordinate changes nothing and sends no notification; near the
// world's edge the clamp keeps the point from reaching the middle.
void MapCanvasView::setCenterCoordinate(double latitude, double longitude)
{
    if (!MapProjection::isValidCoordinate(latitude, longitude))
        return;
    m_center = MapProjection::mercatorPoint(latitude, longitude);
    clampView();
    invalidateBasemap();
    notifyRegionDidChange();
}

// A factor below 1 zooms in. The map point under the anchor is taken before and after the change,
// and the centre moves by the difference. With the anchor 100 pixels right of the centre and 4
// units per pixel halved to 2, its offset drops from 400 to 200 units, so the centre moves 200 to
// the right.
void MapCanvasView::zoomBy(double factor, const QPointF &anchor)
{
    if (!m_zoomEnabled || factor <= 0)
        return;
    const MapPoint before = mapPointForViewPoint(anchor);
    m_unitsPerPixel = (m_unitsPerPixel > 0 ? m_unitsPerPixel : maximumUnitsPerPixel()) * factor;
    clampView();
    const MapPoint after = mapPointForViewPoint(anchor);
    m_center.x += before.x - after.x;
    m_center.y += before.y - after.y;
    // The shift can push the view past the world's edge. Clamping again wins over the anchor,
    // which may then slide a little.
    clampView();
    invalidateBasemap();
    notifyRegionDidChange();
}

void MapCanvasView::setMarkers(const QList<MapMarker> &markers)
{
    m_markers = markers;
    update();
}

// The selection lives in the markers' own flags. Any index outside the list, such as -1, clears
// it. Going from one marker to another emits only markerSelected; markerDeselected is sent only
// when a selection ends with no successor.
void MapCanvasView::selectMarker(int index)
{
    const int previous = selectedMarker();
    if (previous == index)
        return;
    for (qsizetype i = 0; i < m_markers.size(); ++i)
        m_markers[i].selected = i == index;
    update();
    if (index >= 0 && index < m_markers.size())
        emit markerSelected(index);
    else if (previous >= 0)
        emit markerDeselected();
}

// If the list passed to setMarkers() has several markers flagged, the first one counts.
int MapCanvasView::selectedMarker() const
{
    for (qsizetype i = 0; i < m_markers.size(); ++i)
        if (m_markers.at(i).selected)
            return int(i);
    return -1;
}

void MapCanvasView::setLines(const QList<MapLine> &lines)
{
    m_lines = lines;
    update();
}

void MapCanvasView::showAllMarkers(const QMargins &edgePadding, double minimumSpanMeters)
{
    MapRect bounds;
    bool any = false;
    auto include = [&](const MapPoint &p) {
        // The first point replaces the default rectangle, which would otherwise pull the bounds
        // towards its own position. The tiny size keeps a lone point from being an empty
        // rectangle.
        bounds = any ? bounds.united({p.x, p.y, 0.0001, 0.0001}) : MapRect{p.x, p.y, 0.0001, 0.0001};
        any = true;
    };
    for (const MapMarker &marker : std::as_const(m_markers))
        include(marker.point);
    for (const MapLine &line : std::as_const(m_lines)) {
        include(line.from);
        include(line.to);
    }
    if (!any)
        return;
    const QPointF centre = MapProjection::mercatorCoordinate(bounds.center());
    // Map units per metre depend on the latitude, so the minimum span is converted at the middle
    // of the bounds; x() of the coordinate is the latitude.
    const double minimum = minimumSpanMeters * MapProjection::mercatorUnitsPerMeterAtLatitude(centre.x());
    if (bounds.width < minimum) {
        // Growing by half on each side keeps the middle in place: a width of 200 with a minimum of
        // 500 moves x back by 150.
        bounds.x -= (minimum - bounds.width) / 2;
        bounds.width = minimum;
    }
    if (bounds.height < minimum) {
        bounds.y -= (minimum - bounds.height) / 2;
        bounds.height = minimum;
    }
    setVisibleMapRect(bounds, edgePadding);
}

// Blocks the buttons, the wheel and double-click zooming, which all end in zoomBy(). Setting a
// region or rectangle from code still changes the zoom.
void MapCanvasView::setZoomEnabled(bool enabled)
{
    m_zoomEnabled = enabled;
    m_zoomInButton->setEnabled(enabled);
    m_zoomOutButton->setEnabled(enabled);
}

void MapCanvasView::setShowsCompass(bool shows)
{
    m_showsCompass = shows;
    m_compass->setVisible(shows);
}

void MapCanvasView::setShowsZoomControls(bool shows)
{
    m_showsZoomControls = shows;
    m_zoom->setVisible(shows);
}

void MapCanvasView::setShowsScale(bool shows)
{
    m_showsScale = shows;
    update();
}

void MapCanvasView::setMapType(int type)
{
    // Any unknown type falls back to the standard map.
    type = type == MutedMapType ? MutedMapType : StandardMapType;
    if (type == m_mapType)
        return;
    m_mapType = type;
    invalidateBasemap();
}

void MapCanvasView::setAppearanceOverride(int appearance)
{
    m_appearance = appearance;
    invalidateBasemap();
}

MapStyle MapCanvasView::currentStyle() const
{
    // A negative override follows the application's appearance, 1 forces dark and other values
    // force light.
    const bool dark = m_appearance < 0 ? CommonColorsHelper::isDarkAppearance() : m_appearance == 1;
    const bool muted = m_mapType == MutedMapType;
    return dark ? MapStyle::dark(muted) : MapStyle::light(muted);
}

void MapCanvasView::setMapAlpha(qreal alpha)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (qFuzzyCompare(alpha, m_alpha))
        return;
    m_alpha = alpha;
    // At full opacity the effect is removed, so that the widget paints directly again. Qt deletes
    // the old effect then, so no pointer to it may be kept.
    if (alpha >= 1) {
        setGraphicsEffect(nullptr);
    } else {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(alpha);
    }
    update();
}

void MapCanvasView::setControlOffsets(int compassOffset, int zoomControlOffset, int attributionOffset)
{
    m_compassOffset = compassOffset;
    m_zoomOffset = zoomControlOffset;
    m_attributionOffset = attributionOffset;
    positionControls();
}

QWidget *MapCanvasView::compassControl() const
{
    return m_compass;
}

QWidget *MapCanvasView::zoomControl() const
{
    return m_zoom;
}

// The offsets are distances from the top of the view to a control's bottom edge. The compass is 36
// high, so an offset of 140 puts its top at 104, while an offset of 20 would give -16 and is held
// at 0. The compass is centred on the zoom control's column.
void MapCanvasView::positionControls()
{
    auto place = [](QWidget *control, int x, int bottom) {
        const QRect frame(x, std::max(0, bottom - control->height()), control->width(), control->height());
        if (control->geometry() != frame)
            control->setGeometry(frame);
    };
    place(m_zoom, width() - ControlMargin - m_zoom->width(), m_zoomOffset);
    place(m_compass, width() - ControlMargin - m_zoom->width() / 2 - m_compass->width() / 2, m_compassOffset);
    place(m_attribution, ControlMargin, m_attributionOffset);
}

void MapCanvasView::reset()
{
    // Drops what others have connected to this view's signals. The zoom buttons keep working,
    // because they are the senders of their own connections.
    disconnect(this, nullptr, nullptr, nullptr);
    m_handlers = Handlers();
    m_markers.clear();
    m_lines.clear();
    m_unitsPerPixel = 0;
    m_center = {MapWorldSize / 2, MapWorldSize / 2};
    setScrollEnabled(true);
    setZoomEnabled(true);
    setShowsCompass(true);
    setShowsZoomControls(true);
    setShowsScale(true);
    // Type and appearance are set directly; the invalidateBasemap() call at the end applies both
    // at once.
    m_mapType = StandardMapType;
    m_appearance = -1;
    setMapAlpha(1);
    setControlOffsets(140, 80, 75);
    setToolTip(QString());
    invalidateBasemap();
}

// Connected slots run before the handler. The state is already clamped when callers get here, so
// both can read the final region.
void MapCanvasView::notifyRegionDidChange()
{
    emit regionDidChange();
    if (m_handlers.regionDidChange)
        m_handlers.regionDidChange();
}

QPointF MapCanvasView::viewPointForMapPoint(const MapPoint &point) const
{
    return MapRenderer::viewPoint(point, visibleMapRect(), QRectF(rect()));
}

MapPoint MapCanvasView::mapPointForViewPoint(const QPointF &point) const
{
    return MapRenderer::mapPoint(point, visibleMapRect(), QRectF(rect()));
}

void MapCanvasView::invalidateBasemap()
{
    // paintEvent compares only the rectangle and the pixel size, so a change of style would go
    // unnoticed if the old pixmap were kept.
    m_basemapCache = QPixmap();
    const MapStyle style = currentStyle();
    // Light text means a dark style, so the panels behind the credit line and the zoom buttons
    // turn dark with it.
    const QColor panel = style.text.lightness() > 128 ? QColor(0x2c, 0x2c, 0x2e, 225) : QColor(0xff, 0xff, 0xff, 225);
    for (QWidget *control : {static_cast<QWidget *>(m_attribution), m_zoom}) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Window, panel);
        palette.setColor(QPalette::WindowText, style.text);
        palette.setColor(QPalette::ButtonText, style.text);
        // The palettes go to the child controls and not to this view, so they do not come back
        // through changeEvent() as another invalidation.
        control->setPalette(palette);
    }
    update();
}

void MapCanvasView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MapStyle style = currentStyle();
    const MapRect visible = visibleMapRect();
    const qreal ratio = devicePixelRatioF();
    // The basemap only changes with the region, size or style; markers are drawn over it.
    if (m_basemapCache.isNull() || !(m_cachedRect.x == visible.x && m_cachedRect.y == visible.y
                                     && m_cachedRect.width == visible.width && m_cachedRect.height == visible.height)
        || m_basemapCache.size() != size() * ratio) {
        // The pixmap is sized in device pixels and told its ratio before painting starts, so the
        // renderer can work in the widget's own coordinates and the result stays sharp on dense
        // screens.
        m_basemapCache = QPixmap(size() * ratio);
        m_basemapCache.setDevicePixelRatio(ratio);
        QPainter cache(&m_basemapCache);
        MapRenderer::drawBasemap(cache, WorldBasemap::shared(), visible, QRectF(rect()), style);
        m_cachedRect = visible;
    }
    painter.drawPixmap(0, 0, m_basemapCache);
    MapRenderer::drawLines(painter, m_lines, visible, QRectF(rect()));
    MapRenderer::drawMarkers(painter, m_markers, visible, QRectF(rect()), style);
    if (m_showsScale)
        paintScaleBar(painter, style);
}

void MapCanvasView::paintScaleBar(QPainter &painter, const MapStyle &style)
{
    // Mercator stretches distances away from the equator, so the bar is only exact at the latitude
    // of the view's centre.
    const QPointF centre = MapProjection::mercatorCoordinate(m_center);
    const double metersPerPixel = m_unitsPerPixel > 0
                                      ? m_unitsPerPixel / MapProjection::mercatorUnitsPerMeterAtLatitude(centre.x())
                                      : 0;
    if (metersPerPixel <= 0)
        return;
    // The longest round length that fits in 100 pixels.
    const double maximum = metersPerPixel * 100;
    const double magnitude = std::pow(10, std::floor(std::log10(maximum)));
    double length = magnitude;
    // At 30 metres per pixel the limit is 3000 and the magnitude 1000: 5000 is too long, 2000
    // fits, and the bar is about 67 pixels long and reads "2 km".
    for (double step : {5.0, 2.0, 1.0})
        if (magnitude * step <= maximum) {
            length = magnitude * step;
            break;
        }
    const double pixels = length / metersPerPixel;
    const QString label = length >= 1000 ? QStringLiteral("%1 km").arg(length / 1000) : QStringLiteral("%1 m").arg(length);
    // Under the credit line.
    const int left = ControlMargin, bottom = m_attributionOffset + 16;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(QPen(style.scaleBar, 2));
    painter.drawLine(QPointF(left, bottom), QPointF(left + pixels, bottom));
    painter.drawLine(QPointF(left, bottom - 4), QPointF(left, bottom));
    painter.drawLine(QPointF(left + pixels, bottom - 4), QPointF(left + pixels, bottom));
    painter.drawText(QPointF(left + 3, bottom - 5), label);
    painter.restore();
}

void MapCanvasView::resizeEvent(QResizeEvent *)
{
    // A resize keeps the scale and shows more or less of the map, unless the new size puts zoom or
    // centre out of range.
    clampView();
    positionControls();
    invalidateBasemap();
}

void MapCanvasView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_dragged = false;
    m_pressPosition = event->position().toPoint();
    // Moves are measured from this centre and not from the previous move, so dragging past the
    // world's edge and back returns to the same place.
    m_pressCenter = m_center;
}

void MapCanvasView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !m_scrollEnabled)
        return;
    const QPoint delta = event->position().toPoint() - m_pressPosition;
    // A move of (1, 1) adds up to 2 and still counts as a click; (2, 1) reaches 3 and starts a
    // drag. Once started, the drag goes on even if the pointer returns to where it was pressed.
    if (!m_dragged && delta.manhattanLength() < DragThreshold)
        return;
    if (!m_dragged)
        setCursor(Qt::ClosedHandCursor);
    m_dragged = true;
    const double upp = m_unitsPerPixel > 0 ? m_unitsPerPixel : maximumUnitsPerPixel();
    // The map follows the pointer, so the centre moves the opposite way.
    m_center = {m_pressCenter.x - delta.x() * upp, m_pressCenter.y - delta.y() * upp};
    clampView();
    invalidateBasemap();
    notifyRegionDidChange();
}

void MapCanvasView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    setCursor(Qt::OpenHandCursor);
    // The end of a drag is not a click. With scrolling disabled m_dragged stays false, so the
    // release counts as a click however far the pointer went.
    if (m_dragged)
        return;
    const int hit = MapRenderer::markerAt(m_markers, event->position(), visibleMapRect(), QRectF(rect()));
    // A miss passes -1 and clears the selection. The handler below also runs for a marker that was
    // already selected, when no markerSelected is emitted.
    selectMarker(hit);
    if (hit >= 0 && m_handlers.markerClicked)
        m_handlers.markerClicked(hit, event->position());
    if (hit < 0) {
        const MapPoint point = mapPointForViewPoint(event->position());
        emit mapClicked(point);
        if (m_handlers.mapClicked)
            m_handlers.mapClicked(event->position(), point);
    }
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so m_pressed
// stays false and the release that follows is not a second click. The first click has already been
// handled by then.
void MapCanvasView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int hit = MapRenderer::markerAt(m_markers, event->position(), visibleMapRect(), QRectF(rect()));
    if (hit >= 0) {
        emit markerDoubleClicked(hit);
        return;
    }
    zoomBy(0.5, event->position());
}

void MapCanvasView::wheelEvent(QWheelEvent *event)
{
    if (!m_zoomEnabled)
        return event->ignore();
    // A common wheel notch is 120. One notch up multiplies the units per pixel by 0.8, two by 0.64
    // and one down by 1.25; the smaller deltas of fine wheels give matching fractions.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomBy(std::pow(0.8, steps), event->position());
    event->accept();
}

void MapCanvasView::changeEvent(QEvent *event)
{
    // The cached basemap holds the colours of the old appearance and has to be drawn again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        invalidateBasemap();
    QWidget::changeEvent(event);
}
