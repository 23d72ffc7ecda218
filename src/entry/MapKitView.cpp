/*
 * Turns model objects into map markers and shows them on a map view borrowed from a shared pool.
 * annotationsForObjects() merges events into one annotation per place or place detail and appends
 * the pictures after them. setObjects() compares the result with what is on show and, when it
 * differs, hands the map one marker per annotation in the same order, so that an index reported by
 * the map finds its annotation again. teardown() gives the map view back; from then on the other
 * methods skip their map calls.
 */
#include "entry/MapKitView.h"

#include "core/maps/MapsControllerDataSources.h"
#include "core/model/BaseMedia.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "corewidgets/MKMapViewFactory.h"
#include "corewidgets/MapCanvasView.h"
#include "core/dates/DateParser.h"

#include <QHash>
#include <QLabel>

// After the first test exactly one of the two event flags is set, so the last line needs to look
// at the family flag alone. A place given directly stays mixed even if its events are of one kind.
int MapKitViewPointAnnotation::tint() const
{
    if (givenDirectly || hasPersonEvents == hasFamilyEvents)
        return MixedTint; // both kinds, or none (a picture)
    return hasFamilyEvents ? FamilyEventsTint : PersonEventsTint;
}

// PersonEventsTint has no case of its own: it falls to the default, as does any value outside the
// enum.
QColor MapKitViewPointAnnotation::colourForTint(int tint)
{
    switch (tint) {
    case FamilyEventsTint:
        return QColor(0x8e, 0x44, 0xc8);
    case MixedTint:
        return QColor(0x2e, 0x9d, 0x4f);
    default:
        return QColor(0xd0, 0x33, 0x2f);
    }
}

namespace {

// Gives null for a null object, for one without a coordinate, and for a coordinate that is
// deleted, empty or out of range. A non-null result can therefore be projected without further
// tests.
Coordinate *usableCoordinate(BaseObject *placeOrDetail)
{
    auto *c = placeOrDetail ? static_cast<Coordinate *>(placeOrDetail->toOne(QStringLiteral("coordinate"))) : nullptr;
    return c && !c->isDeleted() && !c->isEmpty() && MapProjection::isValidCoordinate(c->latitude(), c->longitude()) ? c
                                                                                                                     : nullptr;
}

} // namespace

QList<MapKitViewPointAnnotation> MapKitView::annotationsForObjects(const QList<BaseObject *> &objects)
{
    QList<MapKitViewPointAnnotation> annotations;
    // Holds positions, not pointers, because appending to the list may move its elements.
    QHash<const BaseObject *, qsizetype> indexOfPlace; // a whole tree's places may be asked for
    // Finds or creates the marker of a place or detail. The title counts only when the marker is
    // created. The pointer returned is good until the next append, so callers finish with it
    // before they ask for another marker.
    auto annotationFor = [&](BaseObject *where, const QString &title) -> MapKitViewPointAnnotation * {
        if (const auto found = indexOfPlace.constFind(where); found != indexOfPlace.cend())
            return &annotations[*found];
        Coordinate *c = usableCoordinate(where);
        if (!c)
            return nullptr;
        MapKitViewPointAnnotation a;
        a.place = where;
        a.title = title;
        a.latitude = c->latitude();
        a.longitude = c->longitude();
        indexOfPlace.insert(where, annotations.size());
        annotations.append(a);
        return &annotations.last();
    };
    // An event without a place is left out, even if it names a detail. Otherwise it sets a tint
    // flag on its marker and adds a callout line.
    auto addEvent = [&](Event *event) {
        BaseObject *place = event->assignedPlace();
        BaseObject *detail = event->assignedPlaceDetail();
        if (!place)
            return;
        MapKitViewPointAnnotation *a = nullptr;
        // A detail with its own coordinate is its own marker; one without folds into its place.
        if (detail && usableCoordinate(detail))
            a = annotationFor(detail, QStringLiteral("%1 (%2)").arg(detail->value(QStringLiteral("name")).toString(),
                                                                    place->objectDescription()));
        else
            a = annotationFor(place, place->objectDescription());
        if (!a)
            return;
        const bool family = event->isKindOfEntity(QStringLiteral("FamilyEvent"));
        (family ? a->hasFamilyEvents : a->hasPersonEvents) = true;
        const ConclusionType *type = event->conclusionType();
        // Trimming removes the blank left when the type or the date is missing: type "Birth" with
        // no date gives "Birth", and with neither the line is empty and dropped. The marker keeps
        // its tint flag in each case.
        const QString line = QStringLiteral("%1 %2").arg(type ? type->objectDescription() : QString(), DateParser::displayStringForDateString(event->date())).trimmed();
        if (!line.isEmpty())
            a->eventLines.append(line);
    };
    for (BaseObject *object : objects) {
        if (!object || object->isDeleted())
            continue;
        if (object->isKindOfEntity(QStringLiteral("Person")) || object->isKindOfEntity(QStringLiteral("Family"))) {
            for (BaseObject *event : object->toMany(QStringLiteral("events")))
                addEvent(static_cast<Event *>(event));
        } else if (object->isKindOfEntity(QStringLiteral("Event"))) {
            addEvent(static_cast<Event *>(object));
        } else if (object->isKindOfEntity(QStringLiteral("Place"))) {
            if (MapKitViewPointAnnotation *a = annotationFor(object, object->objectDescription()))
                a->givenDirectly = true;
        }
    }
    // Pictures with a GPS position follow the places, each its own marker.
    for (BaseObject *object : objects) {
        // Pictures are not looked up in indexOfPlace, so two taken at the same spot give two
        // markers. Their place stays null and no event flag is set, which makes tint() mixed.
        if (!object || object->isDeleted() || !object->isKindOfEntity(QStringLiteral("MediaPicture")))
            continue;
        auto *picture = static_cast<BaseMedia *>(object);
        if (!picture->hasCoordinateFromExif())
            continue;
        MapKitViewPointAnnotation a;
        a.picture = picture;
        a.title = picture->title();
        a.latitude = picture->latitudeFromExifData();
        a.longitude = picture->longitudeFromExifData();
        annotations.append(a);
    }
    return annotations;
}

MapKitView::MapKitView(QWidget *parent) : QWidget(parent)
{
    m_mapView = MKMapViewFactory::mapViewFactory().getUnusedOrNewMapKitView();
    m_mapView->setParent(this);
    m_mapView->setControlOffsets(100, 40, 35);
    m_mapView->show();
    // The index counts markers in the order setObjects() passed them, which is the order of
    // m_annotations. For a picture the emitted place is null, so receivers have to test it.
    connect(m_mapView, &MapCanvasView::markerDoubleClicked, this, [this](int index) {
        if (index >= 0 && index < m_annotations.size())
            emit placeOpened(m_annotations.at(index).place);
    });
    // resizeEvent() uses this label without a null test, so it has to exist for the whole life of
    // the view.
    m_emptyHint = new QLabel(coreMapsText(QStringLiteral("_Maps_Message_NoPlacesWithCoordinates")), this);
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->hide();
    resize(500, 400);
}

MapKitView::~MapKitView()
{
    // Has to run before the base destructor, which deletes the children, and the pooled map view
    // is one of them.
    teardown();
}

void MapKitView::setObjects(const QList<BaseObject *> &objects)
{
    QList<MapKitViewPointAnnotation> annotations = annotationsForObjects(objects);
    // The same places again: nothing to rebuild.
    auto same = [&] {
        // Equal sizes make the index valid in both lists below. Order counts too: the same places
        // in another order are rebuilt.
        if (annotations.size() != m_annotations.size())
            return false;
        for (qsizetype i = 0; i < annotations.size(); ++i)
            if (annotations.at(i).place != m_annotations.at(i).place || annotations.at(i).picture != m_annotations.at(i).picture
                || annotations.at(i).eventLines != m_annotations.at(i).eventLines
                || annotations.at(i).tint() != m_annotations.at(i).tint())
                return false;
        return true;
    };
    // On a first call that yields no annotations both lists are empty and same() is true. The test
    // of m_objects lets that call through, so that the map is still dimmed and the hint shown.
    if (!m_objects.isEmpty() && same())
        return;
    m_objects = objects;
    m_annotations = annotations;
    // The annotations are stored before this test, so annotations() stays current even when there
    // is no map view any more.
    if (!m_mapView)
        return;
    QList<MapMarker> markers;
    for (const MapKitViewPointAnnotation &a : std::as_const(m_annotations)) {
        MapMarker marker;
        marker.point = MapProjection::mercatorPoint(a.latitude, a.longitude);
        marker.title = a.title;
        marker.subtitle = a.eventLines.join(QStringLiteral("; "));
        marker.colour = MapKitViewPointAnnotation::colourForTint(a.tint());
        markers.append(marker);
    }
    m_mapView->setGeometry(rect());
    // The last offset follows the height: at 400 pixels it is 378. resizeEvent() sets the same
    // value, so change both together.
    m_mapView->setControlOffsets(100, 40, height() - 22);
    m_mapView->setMarkers(markers);
    const bool empty = markers.isEmpty();
    m_mapView->setMapAlpha(empty ? 0.1 : 1.0);
    m_mapView->setScrollEnabled(!empty);
    m_mapView->setZoomEnabled(!empty);
    m_emptyHint->setVisible(empty);
    // An empty map has no markers to fit, so its region is left as it is.
    if (!empty)
        m_mapView->showAllMarkers(QMargins(40, 60, 40, 40), MinimumSpanMeters);
}

void MapKitView::setMapType(int type)
{
    if (m_mapView)
        m_mapView->setMapType(type);
}

void MapKitView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_mapView) {
        m_mapView->setGeometry(rect());
        // The credit and the scale at the bottom, clear of the callouts.
        m_mapView->setControlOffsets(100, 40, height() - 22);
    }
    // Keeps 30 pixels free at both sides: a view 500 wide gives the hint 440. Raising it puts it
    // above the map view, its sibling.
    m_emptyHint->setGeometry(rect().adjusted(30, 0, -30, 0));
    m_emptyHint->raise();
    if (m_mapView && !m_annotations.isEmpty())
        m_mapView->showAllMarkers(QMargins(40, 60, 40, 40), MinimumSpanMeters);
}

// May be called more than once, as the destructor calls it again. The flag lets the map view go
// back to the pool a single time, and the null pointer afterwards is what setObjects(),
// setMapType() and resizeEvent() test.
void MapKitView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_mapView)
        MKMapViewFactory::mapViewFactory().returnMapKitView(m_mapView);
    m_mapView = nullptr;
}
