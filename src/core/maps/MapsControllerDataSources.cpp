/*
 * Turns the tree's events into what the map shows: markers, migration lines and legends.
 * MapsEventData::read makes one pass over the events and leaves two tables, places with a
 * coordinate and event points that refer to them by index, the points sorted by year with the
 * undated last. Data sources share that snapshot and hold only indexes into it, so rebuild has to
 * run before markers, lines or legends have anything to show. Year queries find their range by
 * binary search and depend on the sort order. The year setters move only the window; the legend's
 * counts follow when updateLegend runs.
 */
#include "core/maps/MapsControllerDataSources.h"

#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "platform/L10nCount.h"
#include "platform/L10n.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

QString coreMapsText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreMaps"));
}

// --- The shared event data ------------------------------------------------------------------

int MapsEventData::kindForConclusionTypeIdentifier(const QString &identifier)
{
    // Some kinds gather several identifiers: a christening counts as a baptism, a cremation as a
    // burial and a census as a residence.
    static const QHash<QString, int> kinds = {
        {QStringLiteral("_PersonEvent_Birth"), BirthKind},       {QStringLiteral("_PersonEvent_Baptism"), BaptismKind},
        {QStringLiteral("_PersonEvent_Christening"), BaptismKind}, {QStringLiteral("_FamilyEvent_Marriage"), MarriageKind},
        {QStringLiteral("_PersonEvent_Death"), DeathKind},       {QStringLiteral("_PersonEvent_Burial"), BurialKind},
        {QStringLiteral("_PersonEvent_Cremation"), BurialKind},  {QStringLiteral("_PersonEvent_Residence"), ResidenceKind},
        {QStringLiteral("_PersonEvent_Census"), ResidenceKind},
    };
    // An identifier that is not in the table, such as one for a custom event, falls to OtherKind,
    // so every event gets a kind.
    return kinds.value(identifier, OtherKind);
}

QColor MapsEventData::colourForKind(int kind)
{
    // The rows stand in the order of the kind values, as do the two key tables below. A new kind
    // needs its row in all three: a missing colour would be an invalid QColor and a missing key a
    // null pointer.
    static const std::array<QColor, KindCount> colours = {
        QColor(0x2e, 0x9d, 0x4f), QColor(0x5c, 0xb8, 0xc9), QColor(0x9b, 0x4d, 0xca), QColor(0x5d, 0x64, 0x70),
        QColor(0x8d, 0x6e, 0x4c), QColor(0x2f, 0x6f, 0xd0), QColor(0xe0, 0x8a, 0x1e)};
    // A kind out of range takes the nearest row: -1 reads the first colour, KindCount the last.
    return colours[std::clamp(kind, 0, int(KindCount) - 1)];
}

QString MapsEventData::singularNameForKind(int kind)
{
    static const char *keys[KindCount] = {"_Maps_Event_Birth", "_Maps_Event_Baptism",   "_Maps_Event_Marriage",
                                          "_Maps_Event_Death", "_Maps_Event_Burial",    "_Maps_Event_Residence",
                                          "_Maps_Event_Other"};
    return coreMapsText(QLatin1String(keys[std::clamp(kind, 0, int(KindCount) - 1)]));
}

QString MapsEventData::nameForKind(int kind)
{
    static const char *keys[KindCount] = {"_Maps_Kind_Birth",  "_Maps_Kind_Baptism",   "_Maps_Kind_Marriage",
                                          "_Maps_Kind_Death",  "_Maps_Kind_Burial",    "_Maps_Kind_Residence",
                                          "_Maps_Kind_Other"};
    return coreMapsText(QLatin1String(keys[std::clamp(kind, 0, int(KindCount) - 1)]));
}

namespace {

// Dated events by year, undated last, each year in reading order. Years span a few centuries,
// so a counting sort does it in linear time (large trees must not grow slower than their size).
void sortByYear(std::vector<MapsEventPoint> &points)
{
    // The bounds start crossed over, so that they are still crossed after the loop if no event has
    // a date.
    int minimum = std::numeric_limits<int>::max(), maximum = std::numeric_limits<int>::min();
    // Year 0 marks an undated event. Counting it would stretch a range of 1700 to 1900 down to 0.
    for (const MapsEventPoint &p : points)
        if (p.year != 0) {
            minimum = std::min(minimum, p.year);
            maximum = std::max(maximum, p.year);
        }
    if (minimum > maximum)
        return; // nothing dated: the order stays
    // Widened before the subtraction, because the difference of two ints can overflow. Both ends
    // count: 1850 to 1900 spans 51 years.
    const qint64 span = qint64(maximum) - minimum + 1;
    // One far-off year would make the buckets cost more than the points themselves. The stable
    // sort gives the same order as the buckets: by year, undated last, ties in reading order.
    if (span > 100000) {
        std::stable_sort(points.begin(), points.end(), [](const MapsEventPoint &a, const MapsEventPoint &b) {
            // Without this test the undated, with year 0, would come before 1800 instead of last.
            if ((a.year == 0) != (b.year == 0))
                return a.year != 0;
            return a.year < b.year;
        });
        return;
    }
    // Bucket span is for the undated.
    std::vector<size_t> starts(size_t(span) + 2, 0);
    auto bucket = [&](const MapsEventPoint &p) { return p.year == 0 ? size_t(span) : size_t(p.year - minimum); };
    // Each count goes one slot above its bucket, so that after the running sum starts[b] is the
    // first free position of bucket b. Years 1850, 0, 1851, 1850 have span 2 and buckets 0, 2, 1,
    // 0; the counts 0, 2, 1, 1 sum to 0, 2, 3, 4, so 1850 begins at position 0, 1851 at 2 and the
    // undated at 3.
    for (const MapsEventPoint &p : points)
        ++starts[bucket(p) + 1];
    for (size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<MapsEventPoint> sorted(points.size());
    // Going through the points in reading order and moving the start up after each one keeps
    // events of the same year in that order.
    for (const MapsEventPoint &p : points)
        sorted[starts[bucket(p)]++] = p;
    points.swap(sorted);
}

} // namespace

MapsEventData MapsEventData::read(ManagedObjectContext *context)
{
    MapsEventData data;
    if (!context)
        return data;
    // Remembers the result for each place or place detail, failures included. The coordinate is
    // thus read once however many events share the place, and skippedCoordinates counts places and
    // details, not events.
    std::unordered_map<BaseObject *, int> placeIndexes;
    // -1: known to have no usable coordinate.
    auto indexFor = [&](BaseObject *placeOrDetail) -> int {
        auto found = placeIndexes.find(placeOrDetail);
        if (found != placeIndexes.end())
            return found->second;
        int index = -1;
        auto *c = static_cast<Coordinate *>(placeOrDetail->toOne(QStringLiteral("coordinate")));
        if (c && !c->isDeleted() && !c->isEmpty()) {
            // Checked before the projection. A coordinate that is absent, deleted or empty just
            // leaves the index at -1; only one that is present but out of range is counted as
            // skipped.
            if (MapProjection::isValidCoordinate(c->latitude(), c->longitude())) {
                PlaceEntry entry;
                entry.place = placeOrDetail;
                entry.point = MapProjection::mercatorPoint(c->latitude(), c->longitude());
                if (placeOrDetail->isKindOfEntity(QStringLiteral("Place"))) {
                    entry.title = placeOrDetail->objectDescription();
                } else {
                    BaseObject *place = placeOrDetail->toOne(QStringLiteral("place"));
                    entry.title = QStringLiteral("%1 (%2)").arg(placeOrDetail->value(QStringLiteral("name")).toString(),
                                                              place ? place->objectDescription() : QString());
                }
                // Taken before the push, when the size is still the position the new entry will
                // get.
                index = int(data.places.size());
                data.places.push_back(std::move(entry));
            } else {
                ++data.skippedCoordinates;
            }
        }
        placeIndexes.emplace(placeOrDetail, index);
        return index;
    };
    const ObjectList events = context->allObjectsOfEntity(QStringLiteral("Event"));
    data.points.reserve(events.size());
    QHash<const void *, int> kindOfType;
    // The keys of each kind of event, looked up once: there are few kinds and many events.
    struct EventKeys
    {
        const EntityDescription *entity = nullptr;
        const RelationshipDescription *detail = nullptr, *place = nullptr, *type = nullptr;
        const AttributeDescription *date = nullptr;
    };
    QVarLengthArray<EventKeys, 4> keysOfEntity;
    // The returned reference holds only until the next call, since an append beyond the inline
    // capacity moves the elements. The event loop asks anew for each event and keeps nothing
    // longer.
    auto keysFor = [&](const EntityDescription *entity) -> const EventKeys & {
        for (const EventKeys &keys : keysOfEntity)
            if (keys.entity == entity)
                return keys;
        keysOfEntity.append({entity, entity->relationship(QStringLiteral("assignedPlaceDetail")),
                             entity->relationship(QStringLiteral("assignedPlace")),
                             entity->relationship(QStringLiteral("conclusionType")),
                             entity->attribute(QStringLiteral("dateForSorting"))});
        return keysOfEntity.back();
    };
    for (BaseObject *object : events) {
        auto *event = static_cast<Event *>(object);
        if (event->isDeleted())
            continue;
        const EventKeys &keys = keysFor(event->entity());
        // The place detail is tried first, being the more exact; the place itself stands in if
        // there is no detail or the detail has no usable coordinate.
        int index = -1;
        if (BaseObject *detail = keys.detail ? event->toOne(keys.detail) : nullptr)
            index = indexFor(detail);
        if (index < 0)
            if (BaseObject *place = keys.place ? event->toOne(keys.place) : nullptr)
                index = indexFor(place);
        // Counts events with no place at all as well as those whose place has no usable
        // coordinate. Neither gets a point, so every point has a valid placeIndex.
        if (index < 0) {
            ++data.eventsWithoutCoordinates;
            continue;
        }
        MapsEventPoint point;
        point.placeIndex = index;
        point.event = event;
        point.owner = event->eventOwner();
        const QDate date = keys.date ? event->value(keys.date).toDate() : QDate();
        // QDate has no year 0, which leaves 0 free to mean undated here and in everything that
        // reads the points.
        point.year = date.isValid() ? date.year() : 0;
        point.julianDay = date.isValid() ? date.toJulianDay() : 0;
        // The kind is worked out once for each type object and then found by its pointer, which
        // spares a string lookup for each event.
        const void *type = keys.type ? event->toOne(keys.type) : nullptr;
        auto kind = kindOfType.constFind(type);
        if (kind == kindOfType.cend())
            kind = kindOfType.insert(type, kindForConclusionTypeIdentifier(event->conclusionTypeIdentifier()));
        point.kind = *kind;
        data.points.push_back(point);
    }
    // Sorting comes before anyone can take an index into the points. The data sources store such
    // indexes and search them by year, so the order must not change afterwards. Place indexes are
    // not affected.
    sortByYear(data.points);
    return data;
}

// --- Legends --------------------------------------------------------------------------------

int BaseMapsControllerLegendLayer::requiredHeightForWidth(int width) const
{
    Q_UNUSED(width)
    if (m_entries.isEmpty())
        return 0;
    // The width plays no part because rows are shortened, never wrapped. Cut-off entries add one
    // row for the line that counts them: 3 entries with some cut off need 4 rows and both margins.
    return 2 * Margin + RowHeight * int(m_entries.size() + (m_truncatedCount > 0 ? 1 : 0));
}

QList<BaseMapsControllerLegendLayer::Entry> BaseMapsControllerLegendLayer::rowsForHeight(double height) const
{
    // Only whole rows: where fewer fit than there are, the last one that fits says how many
    // more the full legend lists, so that no row shows cut in half.
    const int fitting = std::max(1, int((height - 2 * Margin + 0.5) / RowHeight));
    // With 10 entries, none cut off and room for 6 rows, 5 entries are shown and the sixth row
    // stands for the other 5. Had 4 more been cut off earlier, that row would say 9. At least one
    // row is assumed to fit, so the number shown cannot go below zero.
    const int entries = int(m_entries.size());
    const bool allFit = entries + (m_truncatedCount > 0 ? 1 : 0) <= fitting;
    const int shown = allFit ? entries : fitting - 1;
    QList<Entry> rows = m_entries.mid(0, shown);
    const int more = m_truncatedCount + (entries - shown);
    if (more > 0)
        rows.append({QColor(), coreMapsText(QStringLiteral("_Maps_Legend_MoreFormat")).arg(more), QString(), false});
    return rows;
}

void BaseMapsControllerLegendLayer::draw(QPainter &painter, const QRectF &rect, bool dark) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Intersecting keeps a clip the caller has already set, where replacing it could let the
    // legend paint outside it.
    painter.setClipRect(rect, Qt::IntersectClip); // rows below the rectangle are left out
    QFont font = painter.font();
    font.setPixelSize(12);
    const QColor text = dark ? QColor(0xee, 0xee, 0xee) : QColor(0x22, 0x22, 0x22);
    const QColor secondary = dark ? QColor(0xaa, 0xaa, 0xaa) : QColor(0x66, 0x66, 0x66);
    double y = rect.top() + Margin;
    auto row = [&](const Entry &entry) {
        QFont f = font;
        f.setBold(entry.heading);
        painter.setFont(f);
        double x = rect.left() + Margin;
        // Headings and the closing count row carry an invalid colour: they get no dot and their
        // text starts at the margin.
        if (entry.colour.isValid()) {
            painter.setPen(QPen(Qt::white, 1.2));
            painter.setBrush(entry.colour);
            painter.drawEllipse(QPointF(x + 6, y + RowHeight / 2.0), 5, 5);
            x += 18;
        }
        const QFontMetricsF metrics(f);
        // The detail gets the width it needs but at most half the rectangle, so a long one cannot
        // push out the main text.
        const double detailWidth = entry.detail.isEmpty() ? 0 : std::min(rect.width() / 2, metrics.horizontalAdvance(entry.detail) + 4);
        const QRectF textRect(x, y, rect.right() - Margin - x - detailWidth, RowHeight);
        painter.setPen(text);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(entry.text, Qt::ElideRight, textRect.width()));
        if (!entry.detail.isEmpty()) {
            painter.setPen(secondary);
            // Shortened from the left because the end matters more: in an event's detail the year
            // stands last.
            painter.drawText(QRectF(rect.right() - Margin - detailWidth, y, detailWidth, RowHeight), Qt::AlignRight | Qt::AlignVCenter,
                             metrics.elidedText(entry.detail, Qt::ElideLeft, detailWidth));
        }
        y += RowHeight;
    };
    for (const Entry &entry : rowsForHeight(rect.height()))
        row(entry);
    painter.restore();
}

// --- Data sources ---------------------------------------------------------------------------

void BaseMapsControllerDataSource::setFromYear(int year)
{
    // std::clamp is undefined if its lower bound exceeds the upper, hence the inner max. With data
    // from 1700 to 1950, a request for 1600 gives 1700.
    m_fromYear = std::clamp(year, m_minYear, std::max(m_minYear, m_maxYear));
    // The other end is pushed along so that the window never turns over: from 1920 on a window of
    // 1850 to 1900 gives 1920 to 1920. currentRange relies on this order.
    if (m_toYear < m_fromYear)
        m_toYear = m_fromYear;
}

void BaseMapsControllerDataSource::setToYear(int year)
{
    // The mirror of setFromYear: a last year before the first pulls the first down with it.
    m_toYear = std::clamp(year, m_minYear, std::max(m_minYear, m_maxYear));
    if (m_fromYear > m_toYear)
        m_fromYear = m_toYear;
}

void BaseMapsControllerDataSource::showAllYears()
{
    // A window equal to both bounds is also the sign for "all years" elsewhere, and the only one
    // in which undated events appear.
    m_fromYear = m_minYear;
    m_toYear = m_maxYear;
}

void BaseMapsControllerDataSource::rebuild(const std::shared_ptr<const MapsEventData> &data)
{
    m_data = data;
    m_selected.clear();
    m_minYear = m_maxYear = 0;
    if (data) {
        // Walking upwards leaves m_selected in ascending order, so it inherits the year order of
        // the points that the binary searches need.
        for (size_t i = 0; i < data->points.size(); ++i)
            if (includesEvent(data->points[i]))
                m_selected.push_back(int(i));
        for (int index : m_selected) {
            const int year = data->points[index].year;
            if (year == 0)
                continue;
            // A minimum of 0 means that no dated event has been met yet. If none is, both bounds
            // stay 0 and the window counts as all years.
            if (m_minYear == 0 || year < m_minYear)
                m_minYear = year;
            m_maxYear = std::max(m_maxYear, year);
        }
    }
    // The window has to be set before the next two calls: updateLegend counts within it, and a
    // subclass's didRebuild may already read it.
    showAllYears();
    didRebuild();
    updateLegend();
}

std::pair<size_t, size_t> BaseMapsControllerDataSource::currentRange() const
{
    // The range returned is half open and gives positions in m_selected, not in the points.
    if (!m_data)
        return {0, 0};
    const auto &points = m_data->points;
    // For selected years 1850, 1870, 1900 and one undated, the window 1860 to 1900 gives {1, 3},
    // while 1850 to 1900 is the full span and gives {0, 4}, the undated event included.
    const bool all = m_fromYear == m_minYear && m_toYear == m_maxYear;
    // Dated events first (by year), undated last: the undated show only with all years.
    auto yearOf = [&](int index) { return points[index].year; };
    // Both searches treat an undated event as later than any year, which matches its place at the
    // end. Comparing its plain 0 would break the ordering that the binary search requires.
    auto begin = std::lower_bound(m_selected.begin(), m_selected.end(), m_fromYear, [&](int index, int year) {
        return yearOf(index) != 0 && yearOf(index) < year;
    });
    auto end = all ? m_selected.end() : std::upper_bound(begin, m_selected.end(), m_toYear, [&](int year, int index) {
        return yearOf(index) == 0 || year < yearOf(index);
    });
    return {size_t(begin - m_selected.begin()), size_t(end - m_selected.begin())};
}

int BaseMapsControllerDataSource::eventCountForCurrentYears() const
{
    const auto [begin, end] = currentRange();
    return int(end - begin);
}

QList<MapMarker> BaseMapsControllerDataSource::markersForCurrentYears(double groupingDistance) const
{
    QList<MapMarker> markers;
    if (!m_data)
        return markers;
    const auto [begin, end] = currentRange();
    struct PlaceCount
    {
        int count = 0;
        std::array<int, KindCount> kinds{};
    };
    // Events are first summed by place, so the grouping below works on places, of which there may
    // be far fewer.
    std::unordered_map<int, PlaceCount> perPlace;
    perPlace.reserve(512);
    for (size_t i = begin; i < end; ++i) {
        const MapsEventPoint &point = m_data->points[m_selected[i]];
        PlaceCount &entry = perPlace[point.placeIndex];
        ++entry.count;
        ++entry.kinds[point.kind];
    }
    // Places nearer to each other than the grouping distance share a marker: a grid of cells of
    // that size, each cell one marker at its busiest place.
    struct Group
    {
        int count = 0;
        int busiestPlace = -1;
        int busiestCount = 0;
        std::array<int, KindCount> kinds{};
        QVariantList places;
    };
    std::vector<Group> groups;
    std::unordered_map<qint64, int> cells;
    cells.reserve(perPlace.size());
    // The distance is in the units of the projected points. Zero or less turns grouping off and
    // gives each place its own marker.
    const double cell = groupingDistance > 0 ? groupingDistance : 0;
    for (const auto &[placeIndex, entry] : perPlace) {
        const MapPoint &p = m_data->places[placeIndex].point;
        int groupIndex = -1;
        if (cell > 0) {
            // The column goes into the upper 32 bits and the row into the lower. The cell decides,
            // not the measured distance: with cells of 10, x values 1 and 9 share a column, while
            // 9 and 11 do not.
            const qint64 key = (qint64(std::floor(p.x / cell)) << 32) ^ qint64(std::floor(p.y / cell));
            // Records the index that the new group will get, so it must run before the group is
            // added. If the cell is already taken, nothing is inserted and its group is reused.
            auto [it, inserted] = cells.emplace(key, int(groups.size()));
            if (!inserted)
                groupIndex = it->second;
        }
        if (groupIndex < 0) {
            groupIndex = int(groups.size());
            groups.emplace_back();
        }
        // Taken only after a possible emplace_back, which may move the groups and leave an earlier
        // reference dangling.
        Group &group = groups[groupIndex];
        group.count += entry.count;
        for (int k = 0; k < KindCount; ++k)
            group.kinds[k] += entry.kinds[k];
        group.places.append(placeIndex);
        // Each place here has at least one event, so the first in a group always beats the initial
        // 0 and busiestPlace is a valid index by the time the markers are built. On a tie the
        // place met first stays.
        if (entry.count > group.busiestCount) {
            group.busiestCount = entry.count;
            group.busiestPlace = placeIndex;
        }
    }
    markers.reserve(qsizetype(groups.size()));
    for (const Group &group : groups) {
        const MapsEventData::PlaceEntry &place = m_data->places[group.busiestPlace];
        MapMarker marker;
        marker.point = place.point;
        marker.count = group.count;
        // On a tie max_element returns the first maximum, so the kind with the lower value gives
        // the colour.
        marker.colour = MapsEventData::colourForKind(int(std::max_element(group.kinds.begin(), group.kinds.end()) - group.kinds.begin()));
        marker.title = group.places.size() == 1 ? place.title
                                                : coreMapsText(QStringLiteral("_Maps_PlacesFormat")).arg(group.places.size());
        marker.subtitle = L10n::coreCount(QStringLiteral("_Maps_EventsFormat"), group.count, QStringLiteral("CoreMaps")).arg(group.count);
        // legendLayerForAnnotation reads these place indexes back. They belong to the current
        // snapshot, so a marker must not outlive a rebuild with other data.
        marker.userInfo = group.places;
        markers.append(marker);
    }
    // The busiest places are drawn last, on top.
    std::sort(markers.begin(), markers.end(), [](const MapMarker &a, const MapMarker &b) { return a.count < b.count; });
    return markers;
}

void BaseMapsControllerDataSource::updateLegend()
{
    QList<BaseMapsControllerLegendLayer::Entry> entries;
    if (m_data) {
        std::array<int, KindCount> counts{};
        const auto [begin, end] = currentRange();
        for (size_t i = begin; i < end; ++i)
            ++counts[m_data->points[m_selected[i]].kind];
        // Kinds without events in the window get no row. The rows follow the order of the kinds,
        // not of their counts.
        for (int kind = 0; kind < KindCount; ++kind)
            if (counts[kind] > 0)
                entries.append({MapsEventData::colourForKind(kind), MapsEventData::nameForKind(kind),
                                QString::number(counts[kind]), false});
    }
    // The same layer object is refilled, so whoever holds it sees the new counts; without data it
    // becomes empty.
    m_legend->setEntries(entries);
}

std::shared_ptr<BaseMapsControllerLegendLayer>
BaseMapsControllerDataSource::legendLayerForAnnotation(const MapMarker &marker) const
{
    auto layer = std::make_shared<BaseMapsControllerLegendLayer>();
    if (!m_data)
        return layer;
    QSet<int> places;
    for (const QVariant &place : marker.userInfo.toList())
        places.insert(place.toInt());
    // Headings count towards this limit too. It is tested before an event adds its lines, so a new
    // place met at 199 lines still adds a heading and an event and ends at 201.
    constexpr int MaximumLines = 200;
    QList<BaseMapsControllerLegendLayer::Entry> entries;
    QHash<int, int> headingOf;
    int truncated = 0;
    const auto [begin, end] = currentRange();
    for (size_t i = begin; i < end; ++i) {
        const MapsEventPoint &point = m_data->points[m_selected[i]];
        if (!places.contains(point.placeIndex))
            continue;
        if (entries.size() >= MaximumLines) {
            // The loop runs on just to count, so that the legend's last row can tell how many
            // events were left out.
            ++truncated;
            continue;
        }
        if (!headingOf.contains(point.placeIndex)) {
            headingOf.insert(point.placeIndex, int(entries.size()));
            entries.append({QColor(), m_data->places[point.placeIndex].title, QString(), true});
        }
        const QString owner = point.owner ? point.owner->objectDescription() : QString();
        const QString what = MapsEventData::singularNameForKind(point.kind)
                             + (point.year ? QStringLiteral(" %1").arg(point.year) : QString());
        // An event whose owner is missing or has no description shows its own name and year in the
        // main column instead.
        entries.append({MapsEventData::colourForKind(point.kind), owner.isEmpty() ? what : owner, what, false});
    }
    layer->setEntries(entries);
    layer->setTruncatedCount(truncated);
    return layer;
}

std::shared_ptr<BaseMapsControllerLegendLayer>
BaseMapsControllerDataSource::legendLayerForMKMapPoint(const MapPoint &point, double tolerance) const
{
    // A marker made up only to carry the nearby places, so that a click on the map and a click on
    // a marker build their legend in the same way. With nothing nearby the legend is empty.
    MapMarker nearby;
    QVariantList places;
    if (m_data)
        for (size_t i = 0; i < m_data->places.size(); ++i) {
            const MapPoint &p = m_data->places[i].point;
            // The area is a square reaching the tolerance to each side, not a circle; its edge is
            // included.
            if (std::abs(p.x - point.x) <= tolerance && std::abs(p.y - point.y) <= tolerance)
                places.append(int(i));
        }
    nearby.userInfo = places;
    return legendLayerForAnnotation(nearby);
}

MapsEventsDataSource::MapsEventsDataSource(QString identifier, QList<int> kinds, QString nameKey, QString explanationKey,
                                           QString image)
    : m_identifier(std::move(identifier)), m_nameKey(std::move(nameKey)), m_explanationKey(std::move(explanationKey)),
      m_image(std::move(image)), m_kinds(std::move(kinds))
{
}

QString MapsEventsDataSource::displayName() const
{
    return coreMapsText(m_nameKey);
}

QString MapsEventsDataSource::displayExplanation() const
{
    return coreMapsText(m_explanationKey);
}

bool MapsEventsDataSource::includesEvent(const MapsEventPoint &point) const
{
    // An empty list of kinds means every event, not none.
    return m_kinds.isEmpty() || m_kinds.contains(point.kind);
}

MapsMigrationsDataSource::MapsMigrationsDataSource()
    : MapsEventsDataSource(QStringLiteral("Migrations"), {BirthKind, DeathKind, BurialKind},
                           QStringLiteral("_Maps_DataSource_Migrations"),
                           QStringLiteral("_Maps_DataSource_Migrations_Explanation"), QStringLiteral("MapsMaskIcon"))
{
}

void MapsMigrationsDataSource::didRebuild()
{
    m_migrations.clear();
    const MapsEventData *d = data();
    if (!d)
        return;
    // The two ends of one person's line as place indexes, -1 while unknown. The year is that of
    // the birth.
    struct Ends
    {
        int year = 0, birth = -1, death = -1;
        bool deathFromBurial = false;
    };
    std::unordered_map<BaseObject *, Ends> perPerson;
    // The points come in year order with the undated last, so where a person has several births or
    // several deaths, the last one read stays.
    for (int index : selectedPoints()) {
        const MapsEventPoint &point = d->points[index];
        if (!point.owner)
            continue;
        Ends &ends = perPerson[point.owner];
        if (point.kind == BirthKind) {
            ends.birth = point.placeIndex;
            ends.year = point.year;
        } else if (point.kind == DeathKind || (point.kind == BurialKind && ends.death < 0)) {
            // A burial stands in only while no death place is known, and a death read later
            // replaces it. Burial at A and then death at B gives B; in the other order it is B as
            // well.
            ends.death = point.placeIndex;
        }
    }
    // A line needs both ends, and they must differ. Places are compared by index, so a place and a
    // detail within it count as different if each has its own coordinate.
    for (const auto &[owner, ends] : perPerson)
        if (ends.birth >= 0 && ends.death >= 0 && ends.birth != ends.death)
            m_migrations.push_back({ends.year, ends.birth, ends.death});
    // The map above has no defined order; this puts the lines in order of birth year.
    std::sort(m_migrations.begin(), m_migrations.end(), [](const Migration &a, const Migration &b) { return a.year < b.year; });
}

QList<MapLine> MapsMigrationsDataSource::linesForCurrentYears() const
{
    QList<MapLine> lines;
    const MapsEventData *d = data();
    if (!d)
        return lines;
    const bool all = fromYear() == minYear() && toYear() == maxYear();
    for (const Migration &m : m_migrations) {
        // The birth year alone decides: someone born in 1850 who died in 1920 appears in a window
        // of 1840 to 1860. An undated birth shows only with all years, as undated events do.
        if (!all && (m.year == 0 || m.year < fromYear() || m.year > toYear()))
            continue;
        MapLine line;
        line.from = d->places[m.from].point;
        line.to = d->places[m.to].point;
        line.colour = QColor(0x2f, 0x6f, 0xd0, 150);
        line.width = 1.3;
        lines.append(line);
    }
    return lines;
}
