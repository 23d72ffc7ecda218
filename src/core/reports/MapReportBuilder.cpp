/*
 * Builds the map report of one person: a picture of the world basemap with numbered markers, then
 * a table that explains the numbers. buildReport() collects the events that may be shown, sorts
 * them by date and groups them by place, and the order of those groups gives both the marker
 * numbers and the table rows. mapImage() works only from the markers and the size it is given: it
 * fits a map section around them and paints it.
 */
#include "MapReportBuilder.h"

#include "core/dates/DateParser.h"
#include "core/maps/MapsControllerDataSources.h"
#include "core/maps/WorldBasemap.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Place.h"

#include <QPainter>

#include <algorithm>

namespace {

struct PlaceEvents
{
    BaseObject *place = nullptr;
    QString title;
    MapPoint point;
    QStringList events;
    // The kind of the first event added for the place, which decides the marker's colour.
    int firstKind = OtherKind;
};

} // namespace

QString MapReportBuilder::reportName() const
{
    return text(QStringLiteral("MapReportName"));
}

QImage MapReportBuilder::mapImage(const QList<MapMarker> &markers, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // With a ratio of 2 the painter works in half the pixel size: an image of 1600 by 1000 is
    // drawn on as 800 by 500, which is why the target is halved too.
    image.setDevicePixelRatio(2);
    const QRectF target(QPointF(0, 0), QSizeF(size) / 2);
    MapRect bounds;
    // Each marker counts as a square of one map unit, so that even a single marker gives bounds
    // that are not empty.
    for (const MapMarker &marker : markers)
        bounds = bounds.isEmpty() ? MapRect{marker.point.x, marker.point.y, 1, 1}
                                  : bounds.united({marker.point.x, marker.point.y, 1, 1});
    if (bounds.isEmpty())
        bounds = MapProjection::mercatorRectForRegion({20, 0, 150, 360});
    // The point's x holds the latitude. Mercator stretches the map away from the equator, so the
    // minimum of 500 km has to be converted at the latitude of the centre.
    const QPointF centre = MapProjection::mercatorCoordinate(bounds.center());
    const double minimum = 500000 * MapProjection::mercatorUnitsPerMeterAtLatitude(centre.x());
    // Room around the markers, then the target's shape.
    double width = std::max(bounds.width * 1.25, minimum), height = std::max(bounds.height * 1.25, minimum);
    // One side is only ever enlarged, so no marker is cut off by the change of shape. For a target
    // of 800 by 500 the aspect is 1.6, and a section of 100 by 100 becomes 160 by 100.
    const double aspect = target.width() / target.height();
    if (width / height < aspect)
        width = height * aspect;
    else
        height = width / aspect;
    // Both limits keep the same aspect, so a section wider than the world shrinks without being
    // distorted.
    width = std::min(width, MapWorldSize);
    height = std::min(height, MapWorldSize / aspect);
    const MapPoint c = bounds.center();
    // The section is centred on the markers and then pushed back inside the world; one that would
    // start left of the map gets x = 0 and keeps its width.
    MapRect visible{c.x - width / 2, c.y - height / 2, width, height};
    visible.x = std::clamp(visible.x, 0.0, std::max(0.0, MapWorldSize - width));
    visible.y = std::clamp(visible.y, 0.0, std::max(0.0, MapWorldSize - height));
    QPainter painter(&image);
    const MapStyle style = MapStyle::light();
    MapRenderer::drawBasemap(painter, WorldBasemap::shared(), visible, target, style);
    MapRenderer::drawMarkers(painter, markers, visible, target, style);
    painter.setPen(QColor(0, 0, 0, 120));
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.drawText(target.adjusted(6, 4, -6, -4), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Made with Natural Earth"));
    return image;
}

ReportBuildResult MapReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    // Without a subject the result goes back with no container, and subjectPerson() has the error
    // field to fill in.
    Person *person = subjectPerson(context, &result.error);
    if (!person)
        return result;
    result.container.reset(newContainer(person->fullName()));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(person->fullName(), 1).representing(person->uniqueID(), person->entityName()));

    // The person's events and those of the families, in date order, by place (or place detail).
    // Private events, those of private families and private places are left out where private
    // information is.
    ObjectList events;
    for (BaseObject *event : person->events())
        if (ReportBuildScope::shows(event))
            events.push_back(event);
    for (BaseObject *family : person->familiesWithPersonAsParent())
        if (ReportBuildScope::shows(family))
            for (BaseObject *event : family->toMany(QStringLiteral("events")))
                if (ReportBuildScope::shows(event))
                    events.push_back(event);
    // Undated events go last. The sort is stable, so events of equal date keep the order in which
    // they were collected, the person's own before those of the families.
    std::stable_sort(events.begin(), events.end(), [](BaseObject *a, BaseObject *b) {
        const QDate da = static_cast<Event *>(a)->dateForSorting(), db = static_cast<Event *>(b)->dateForSorting();
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da < db;
    });
    QList<PlaceEvents> places;
    int withoutCoordinate = 0;
    for (BaseObject *object : events) {
        auto *event = static_cast<Event *>(object);
        BaseObject *where = event->assignedPlaceDetail();
        auto coordinateOf = [](BaseObject *o) {
            return o ? static_cast<Coordinate *>(o->toOne(QStringLiteral("coordinate"))) : nullptr;
        };
        if (where && !ReportBuildScope::shows(where))
            where = nullptr;
        Coordinate *coordinate = coordinateOf(where);
        // A place detail that is private or has no coordinate gives way to the place itself, which
        // then also becomes the key for grouping.
        if (!coordinate || coordinate->isEmpty()) {
            where = event->assignedPlace();
            coordinate = coordinateOf(where);
        }
        // Events without a place, or whose place is private, are dropped without being counted, so
        // the note at the end does not hint at them.
        if (!where || !ReportBuildScope::shows(where))
            continue;
        // This counts events, not places: two events at the same place without a coordinate add
        // two.
        if (!coordinate || coordinate->isEmpty()
            || !MapProjection::isValidCoordinate(coordinate->latitude(), coordinate->longitude())) {
            ++withoutCoordinate;
            continue;
        }
        // Places are compared as objects and not by title, so two places of the same name keep
        // separate markers and rows.
        auto found = std::find_if(places.begin(), places.end(), [where](const PlaceEvents &p) { return p.place == where; });
        if (found == places.end()) {
            PlaceEvents entry;
            entry.place = where;
            entry.title = where->objectDescription();
            entry.point = MapProjection::mercatorPoint(coordinate->latitude(), coordinate->longitude());
            entry.firstKind = MapsEventData::kindForConclusionTypeIdentifier(event->conclusionTypeIdentifier());
            places.append(entry);
            // Appending may move the list's storage, so the iterator has to be taken again.
            found = places.end() - 1;
        }
        const ConclusionType *type = event->conclusionType();
        // Either part may be missing; trimming removes the space left in front of the date when
        // the event has no type.
        QString line = type ? type->objectDescription() : QString();
        if (!event->date().isEmpty())
            line += QStringLiteral(" ") + DateParser::displayStringForDateString(event->date());
        found->events.append(line.trimmed());
    }

    QList<MapMarker> markers;
    for (int i = 0; i < places.size(); ++i) {
        MapMarker marker;
        marker.point = places.at(i).point;
        marker.label = QString::number(i + 1); // the number in the list below
        marker.colour = MapsEventData::colourForKind(places.at(i).firstKind);
        markers.append(marker);
    }
    c->addNode(ReportNode::picture(mapImage(markers, QSize(MapWidth, MapHeight))));
    if (places.isEmpty()) {
        c->addNode(ReportNode::paragraph(text(QStringLiteral("MapReportNoPlaces"))));
        return result;
    }
    c->addNode(ReportNode::heading(text(QStringLiteral("MapReportPlacesHeading")), 2));
    QList<QStringList> rows{{QStringLiteral("#"), text(QStringLiteral("PlaceColumn")), text(QStringLiteral("EventsHeading"))}};
    for (int i = 0; i < places.size(); ++i)
        rows.append({QString::number(i + 1), places.at(i).title, places.at(i).events.join(QStringLiteral("; "))});
    c->addNode(ReportNode::table(rows, 1));
    // One event has a template of its own, because the wording differs between singular and
    // plural.
    if (withoutCoordinate > 0)
        c->addNode(ReportNode::paragraph(text(withoutCoordinate == 1 ? QStringLiteral("MapReportWithoutCoordinatesFormat_One")
                                                                      : QStringLiteral("MapReportWithoutCoordinatesFormat"))
                                                 .arg(withoutCoordinate)));
    return result;
}
