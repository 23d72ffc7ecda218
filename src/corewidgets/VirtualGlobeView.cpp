/*
 * Selected persons' events become markers and routes on a globe that the user can turn, zoom and
 * click. The list controller holds persons and selection, the renderer holds camera and drawing,
 * and this view passes data between them: content, selection, focus and configuration changes all
 * run through updateMarkers(). Clicks go the other way, from a marker's userData back to its event
 * and on to the controller. Markers and m_focusedEvent hold plain pointers to event items, so they
 * must be refreshed when the content changes.
 */
#include "corewidgets/VirtualGlobeView.h"

#include "core/maps/MapsControllerDataSources.h"
#include "core/maps/VirtualGlobeConfiguration.h"
#include "core/model/Event.h"
#include "core/model/Person.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Pointer travel in pixels below which a press and release still count as a click.
constexpr double DragThreshold = 3;

// Colours of the persons of a choice, when the markers are not coloured by event type.
QColor personColour(int index)
{
    static const QColor colours[] = {QColor(0xe0, 0x5a, 0x2b), QColor(0x2b, 0x8c, 0xe0), QColor(0x3d, 0xb5, 0x5a),
                                     QColor(0xc0, 0x4f, 0xd0), QColor(0xe0, 0xb0, 0x20), QColor(0x20, 0xb8, 0xb0),
                                     QColor(0xe0, 0x40, 0x80), QColor(0x90, 0x90, 0x90)};
    // Colours repeat after the eighth person, so index 8 gets the first one again. The index must
    // not be negative.
    return colours[index % int(std::size(colours))];
}

// An undated event has a year of 0 or less and gives an empty text, which updateMarkers takes as
// the sign to label it with the place alone.
QString yearText(const VirtualGlobeEventItem *item)
{
    return item->year() > 0 ? QString::number(item->year()) : QString();
}

} // namespace

VirtualGlobeView::VirtualGlobeView(const QRect &frame, ManagedObjectContext *context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_listController(std::make_unique<VirtualGlobeListController>(context))
    , m_renderer(std::make_unique<VirtualGlobeRenderer>())
{
    setGeometry(frame);
    // Qt does not clear the widget before painting, so the renderer has to cover the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    m_listController->addDelegate(this);
    connect(m_renderer.get(), &VirtualGlobeRenderer::needsDisplay, this, qOverload<>(&QWidget::update));
}

VirtualGlobeView::~VirtualGlobeView()
{
    teardown();
}

void VirtualGlobeView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_renderer->stopAnimation();
    // Unregistering comes before the controller's own teardown, so nothing it reports while
    // shutting down reaches this half-closed view.
    m_listController->removeDelegate(this);
    m_listController->teardown();
    if (m_configuration) {
        // The observers' lambdas capture this view, so they must be gone before it is destroyed,
        // and they are removed while the configuration is still held.
        m_configuration->observable().removeObserver(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
    m_delegate = nullptr;
}

// Each configuration taken on is counted once and returned once, either here when it is replaced
// or in teardown(). Setting the same one again returns early and keeps that count balanced.
void VirtualGlobeView::setVirtualGlobeConfiguration(VirtualGlobeConfiguration *configuration)
{
    if (configuration == m_configuration || m_tornDown)
        return;
    if (m_configuration) {
        m_configuration->observable().removeObserver(this);
        m_configuration->returnConfiguration();
    }
    m_configuration = configuration;
    if (m_configuration) {
        m_configuration->increaseUsageCountOfConfiguration();
        for (const QString &key : m_configuration->propertyNames())
            m_configuration->observable().addObserver(this, key, [this, key](const QString &, bool isPrior) {
                // Notifications marked as prior are ignored; the other ones read the settings
                // again. Whichever key changed, all settings are applied, and the delegate hears
                // only about the background mode.
                if (isPrior)
                    return;
                applyConfiguration();
                if (key == VirtualGlobeConfiguration::BackgroundModeKey && m_delegate)
                    m_delegate->virtualGlobeViewDidChangeBackgroundMode(this);
            });
    }
    applyConfiguration();
}

void VirtualGlobeView::applyConfiguration()
{
    if (!m_configuration)
        return;
    m_renderer->setBackgroundMode(m_configuration->backgroundMode());
    m_renderer->setShowBorders(m_configuration->showBorders());
    m_renderer->setShowGraticule(m_configuration->showGraticule());
    m_renderer->setShowLabels(m_configuration->showLabels());
    updateMarkers();
}

void VirtualGlobeView::storeCameraToFunctionPaneDescriptionAttributes(QVariantMap &attributes) const
{
    const VirtualGlobeRenderer::Camera camera = m_renderer->camera();
    attributes.insert(CameraLatitudeKey, camera.latitude);
    attributes.insert(CameraLongitudeKey, camera.longitude);
    attributes.insert(CameraZoomKey, camera.zoom);
}

// Latitude and longitude are both required; if either is missing or not a number, the camera stays
// as it was and the result is false. A missing zoom falls back to the camera's default.
bool VirtualGlobeView::restoreCameraFromFunctionPaneDescriptionAttributes(const QVariantMap &attributes)
{
    if (!attributes.contains(CameraLatitudeKey) || !attributes.contains(CameraLongitudeKey))
        return false;
    VirtualGlobeRenderer::Camera camera;
    bool okLatitude = false, okLongitude = false, okZoom = false;
    camera.latitude = attributes.value(CameraLatitudeKey).toDouble(&okLatitude);
    camera.longitude = attributes.value(CameraLongitudeKey).toDouble(&okLongitude);
    const double zoom = attributes.value(CameraZoomKey).toDouble(&okZoom);
    if (!okLatitude || !okLongitude)
        return false;
    if (okZoom)
        camera.zoom = zoom;
    // Stored values may lie outside the permitted range, so they are clamped before use.
    m_renderer->setCamera(VirtualGlobeRenderer::clampedCamera(camera));
    return true;
}

void VirtualGlobeView::setContentInsets(const QMargins &insets)
{
    if (insets == m_insets)
        return;
    m_insets = insets;
    update();
}

// Insets larger than the widget leave no valid rectangle: 200 on both sides of a 300 wide view
// would give a width of -100. The full rectangle is used then.
QRectF VirtualGlobeView::contentRect() const
{
    const QRectF r = QRectF(rect()).marginsRemoved(QMarginsF(m_insets));
    return r.isValid() ? r : QRectF(rect());
}

// --- Content and selection -------------------------------------------------------------------

void VirtualGlobeView::virtualGlobeListControllerDidChangeContent(VirtualGlobeListController *controller)
{
    // The stored camera is read with the first content only, so later changes do not undo the
    // user's own movements.
    if (!m_hasHadContent) {
        m_hasHadContent = true;
        if (QVariantMap *attributes = controller->functionPaneDescriptionAttributes())
            m_cameraRestored = restoreCameraFromFunctionPaneDescriptionAttributes(*attributes);
    }
    // The focused event is only compared by address here, never read, because the item may no
    // longer exist. This has to happen before updateMarkers() uses the pointer.
    if (m_focusedEvent && !controller->eventItemsOfSelection().contains(const_cast<VirtualGlobeEventItem *>(m_focusedEvent)))
        m_focusedEvent = nullptr;
    updateMarkers();
    if (m_delegate) {
        const bool empty = controller->personItems().isEmpty();
        // The last argument tells an empty list caused by a search or scope, where persons do
        // exist, from one that has no persons at all.
        m_delegate->virtualGlobeViewShouldShowNoPersonsMessage(this, empty,
                                                               empty && controller->totalPersonItemCount() > 0
                                                                   && controller->isFilteredBySearchOrScope());
    }
}

void VirtualGlobeView::virtualGlobeListControllerDidChangeSelection(VirtualGlobeListController *)
{
    // A new selection replaces the focus set by showEventItem, so the old event loses its
    // highlight before the markers are rebuilt.
    m_focusedEvent = nullptr;
    updateMarkers();
    // The first selection after a restored camera keeps the camera.
    if (m_cameraRestored) {
        m_cameraRestored = false;
        return;
    }
    flyToSelection();
}

// The whole marker and route lists are built anew on each call. An item without a person stands
// for all persons: its events are merged into one marker per place and get no routes, while a
// person's events each get a marker and are linked in list order.
void VirtualGlobeView::updateMarkers()
{
    if (m_tornDown)
        return;
    const bool byType = !m_configuration || m_configuration->colorsByEventType();
    const bool routes = !m_configuration || m_configuration->showRoutes();
    const VirtualGlobeEventItem *selected = m_listController->selectedEventItem();
    QList<VirtualGlobeMarker> markers;
    QList<VirtualGlobeRoute> lines;
    const QList<VirtualGlobePersonItem *> &persons = m_listController->selectedPersonItems();
    int events = 0;
    for (VirtualGlobePersonItem *item : persons)
        events += int(item->eventItems().size());
    // The limit applies to the events of all selected persons together, so either all of these
    // markers are labelled or just the highlighted ones.
    const bool labelAll = events <= MaximumLabelledEvents;
    // Positions in the list are stored, not pointers, because appending markers can move the
    // list's memory.
    QHash<const void *, int> markerOfPlace; // for the all-persons item: one marker per place
    int personIndex = 0;
    for (VirtualGlobePersonItem *item : persons) {
        const bool all = !item->person();
        const QColor colour = personColour(personIndex++);
        const VirtualGlobeEventItem *previous = nullptr;
        for (VirtualGlobeEventItem *event : item->eventItems()) {
            const bool highlighted = event == selected || event == m_focusedEvent;
            if (all) {
                auto found = markerOfPlace.constFind(event->place());
                if (found != markerOfPlace.cend()) {
                    VirtualGlobeMarker &marker = markers[*found];
                    ++marker.count;
                    // A merged marker points to the first event met at its place. A highlighted
                    // event takes over, so that a click on the marker returns that event.
                    if (highlighted) {
                        marker.highlighted = true;
                        marker.userData = event;
                        marker.label = event->placeTitle();
                    }
                    continue;
                }
                markerOfPlace.insert(event->place(), int(markers.size()));
            }
            VirtualGlobeMarker marker;
            marker.latitude = event->latitude();
            marker.longitude = event->longitude();
            marker.colour = byType ? MapsEventData::colourForKind(event->kind()) : colour;
            marker.highlighted = highlighted;
            marker.userData = event;
            if (highlighted || (labelAll && !all)) {
                const QString year = yearText(event);
                marker.label = year.isEmpty() ? event->placeTitle() : QStringLiteral("%1 · %2").arg(event->placeTitle(), year);
            }
            markers << marker;
            // Two events in a row at the same coordinates need no line between them.
            if (routes && !all && previous
                && (previous->latitude() != event->latitude() || previous->longitude() != event->longitude())) {
                VirtualGlobeRoute route;
                route.points = GlobeGeometry::greatCircleRoute(previous->vector(), event->vector());
                route.colour = byType ? QColor(0xff, 0xd2, 0x4a, 200) : colour.lighter(130);
                lines << route;
            }
            previous = event;
        }
    }
    m_renderer->setRoutes(lines);
    m_renderer->setMarkers(markers);
}

void VirtualGlobeView::flyToSelection()
{
    const VirtualGlobeEventItem *selected = m_listController->selectedEventItem();
    // A selected event takes precedence over the group. The zoom is raised to EventZoom if needed
    // but never lowered, so a user who is closer in stays there.
    if (selected) {
        m_renderer->flyTo(selected->latitude(), selected->longitude(), std::max(m_renderer->camera().zoom, EventZoom));
        return;
    }
    const QList<VirtualGlobeEventItem *> events = m_listController->eventItemsOfSelection();
    if (events.isEmpty())
        return;
    // Adding direction vectors finds the middle even across the date line: longitudes 179 and -179
    // meet at 180, while their plain average would be 0.
    GlobeVector sum;
    for (const VirtualGlobeEventItem *event : events) {
        const GlobeVector v = event->vector();
        sum.x += v.x;
        sum.y += v.y;
        sum.z += v.z;
    }
    const double length = std::sqrt(sum.dot(sum));
    // Points on opposite sides of the globe cancel out and leave no direction to look in, so the
    // camera stays where it is.
    if (length <= 1e-9)
        return;
    const GlobeVector center{sum.x / length, sum.y / length, sum.z / length};
    double spread = 0;
    for (const VirtualGlobeEventItem *event : events)
        spread = std::max(spread, GlobeGeometry::angularDistance(center, event->vector()));
    double latitude = 0, longitude = 0;
    GlobeGeometry::coordinate(center, &latitude, &longitude);
    // A point at angle a from the centre lies sin(a) radii out: keep the farthest inside.
    const double zoom = spread >= 1.2 ? 1.0 : std::clamp(0.85 / std::max(std::sin(spread + 0.05), 0.02), 1.0, 12.0);
    m_renderer->flyTo(latitude, longitude, zoom);
}

// The event is highlighted without changing the controller's selection. The pointer is kept, so
// the item should belong to the current selection; the next content change drops it if it does
// not.
void VirtualGlobeView::showEventItem(const VirtualGlobeEventItem *item)
{
    if (!item)
        return;
    m_focusedEvent = item;
    updateMarkers();
    m_renderer->flyTo(item->latitude(), item->longitude(), std::max(m_renderer->camera().zoom, EventZoom));
}

// --- Drawing and input -----------------------------------------------------------------------

void VirtualGlobeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_renderer->render(painter, QRectF(rect()), contentRect());
}

const VirtualGlobeEventItem *VirtualGlobeView::eventItemAt(const QPointF &point) const
{
    const int index = m_renderer->markerAt(point, contentRect());
    // The cast holds because updateMarkers stores an event item in the userData of each marker it
    // creates.
    return index >= 0 ? static_cast<const VirtualGlobeEventItem *>(m_renderer->markers().at(index).userData) : nullptr;
}

void VirtualGlobeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Pressing stops a running flight or fling, so the globe stays under the pointer. The speed is
    // cleared as well, or the next fling would start with the old one.
    m_renderer->stopAnimation();
    m_pressPoint = m_lastPoint = event->position();
    m_dragging = false;
    m_velocity = QPointF();
    m_moveClock.start();
}

void VirtualGlobeView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const QPointF point = event->position();
    // Until the threshold is passed, m_lastPoint stays at the press point, so the first step of
    // the drag includes the distance already covered and the globe does not lag behind.
    if (!m_dragging && std::hypot(point.x() - m_pressPoint.x(), point.y() - m_pressPoint.y()) < DragThreshold)
        return;
    m_dragging = true;
    const QPointF delta = point - m_lastPoint;
    // Two moves within the same millisecond count as one millisecond apart, which avoids a
    // division by zero.
    const double seconds = std::max(m_moveClock.restart(), qint64(1)) / 1000.0;
    // A smoothed speed, for the fling.
    m_velocity = m_velocity * 0.4 + (delta / seconds) * 0.6;
    m_renderer->rotateByViewDelta(delta, contentRect());
    m_lastPoint = point;
}

void VirtualGlobeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (m_dragging) {
        m_dragging = false;
        // A pause before letting go ends the motion.
        if (m_moveClock.elapsed() < 80)
            m_renderer->startInertia(m_velocity, contentRect());
        // A drag ends here, so letting go over a marker does not select it.
        return;
    }
    const VirtualGlobeEventItem *item = eventItemAt(event->position());
    // The event's person becomes the only selected one, with this event chosen. The globe moves
    // when the controller reports the new selection back to this view.
    if (item && item->personItem())
        m_listController->updateForSelectedPersonItems({item->personItem()}, const_cast<VirtualGlobeEventItem *>(item));
}

// Qt sends the first press and release before this event, so the marker under the pointer has
// already been handled as a click.
void VirtualGlobeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const VirtualGlobeEventItem *item = eventItemAt(event->position());
    if (item && m_delegate)
        m_delegate->virtualGlobeViewRequestsEditModeForObject(this, item->person());
}

void VirtualGlobeView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120 units. Two notches zoom by 1.15 squared, about 1.32, and a fine
    // wheel sending 60 zooms by about 1.07, so small steps add up to the same result.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    VirtualGlobeRenderer::Camera camera = m_renderer->camera();
    camera.zoom *= std::pow(1.15, steps);
    m_renderer->setCamera(camera);
    event->accept();
}
