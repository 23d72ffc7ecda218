/*
 * Supplies the tree-wide charts with their data and their drawing. TreeChartSnapshot::gather
 * flattens persons, families and events into plain records; a chart builder counts those into
 * bars, and layOutTreeChartBars turns the bars into text and shapes as a pie, rows or columns.
 * Dates pass through TreeChartDate, whose counted flag decides whether a date takes part in the
 * figures. Gathering handles persons before families, because families look up the finished person
 * records. The functions at the end choose a chart's kind and offer it in a popup.
 */
#include "DistributionChartBuilderData.h"

#include "ChartCompositorGroupObject.h"
#include "ChartCompositorObjectsContainer.h"
#include "ChartCompositorShapeObject.h"
#include "ChartCompositorTextObject.h"

#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "platform/L10n.h"
#include "core/dates/GedcomDate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"

#include <QDate>
#include <QHash>

#include <algorithm>

TreeChartDate TreeChartDate::fromGedcomText(const QString &text)
{
    TreeChartDate d;
    if (text.isEmpty())
        return d;
    const GedcomDate date = GedcomDate::fromString(text);
    // A text without a sortable date gives the same default result as an empty one.
    if (!date.hasSortValue())
        return d;
    d.sortValue = date.sortValue();
    using K = GedcomDate::Kind;
    // Exact and interpreted dates count fully, while approximate ones count but are marked as
    // estimated. The other kinds still receive a sort value and a year below, so callers must test
    // counted before they use them.
    switch (date.kind()) {
    case K::Exact:
    case K::Interpreted:
        d.counted = true;
        break;
    case K::About:
    case K::Calculated:
    case K::Estimated:
        d.counted = true;
        d.estimated = true;
        break;
    default: // before, after, ranges and periods name no single year
        break;
    }
    // The sort value is a Julian day number whose fraction is dropped: 2451545 becomes 1 January
    // 2000.
    const QDate day = QDate::fromJulianDay(qint64(std::floor(d.sortValue)));
    d.year = day.year();
    const GedcomDate::Point &p = date.start();
    // The day number always resolves to a full date, even when the text names just a year. The
    // stated parts therefore decide whether month and weekday are taken over; otherwise such dates
    // would pile up in one month.
    if (p.month != 0)
        d.month = day.month();
    if (p.day != 0 && p.month != 0)
        d.weekday = day.dayOfWeek();
    return d;
}

int treeChartYearsBetween(const TreeChartDate &from, const TreeChartDate &to)
{
    // Returns -1 for an unknown span or one that runs backwards. Written as a negated comparison,
    // the test also rejects a sort value that is not a number.
    if (!from.counted || !to.counted || !(to.sortValue >= from.sortValue))
        return -1;
    // Whole years of average Gregorian length, rounded down: 10000 days / 365.2425 = 27.4, so 27.
    return int((to.sortValue - from.sortValue) / 365.2425);
}

namespace {
// The country a place name ends with: its last part that is not empty ("Leeds, Yorkshire,
// England, " → "England"). A name of one part names a place, not a country, and gives none.
QString countryInPlaceName(const QString &name)
{
    QStringList parts;
    for (const QString &part : name.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.size() >= 2 ? parts.last() : QString();
}

// The country of a place: its "country" key, else the last part of its name.
struct CountryCache
{
    // Keyed by the address of the place, so entries hold only as long as the places exist. gather
    // makes a new cache for each call.
    QHash<const BaseObject *, QString> countries;

    QString countryOf(const BaseObject *object)
    {
        if (!object)
            return {};
        // Many events share a place, so each name is taken apart once. A place without a country
        // is remembered too, as an empty string.
        auto it = countries.constFind(object);
        if (it != countries.constEnd())
            return *it;
        const auto *place = static_cast<const Place *>(object);
        QString country = place->keyValues().value(QStringLiteral("country")).toString().trimmed();
        if (country.isEmpty())
            country = countryInPlaceName(place->normalLocationString());
        countries.insert(object, country);
        return country;
    }
};

QString eventDate(const BaseObject *event)
{
    return event ? static_cast<const Event *>(event)->date() : QString();
}
} // namespace

TreeChartSnapshot TreeChartSnapshot::gather(ManagedObjectContext *context, unsigned needs)
{
    TreeChartSnapshot s;
    if (!context)
        return s;
    const bool withEvents = needs & Events;
    const bool families = needs & Families;
    // Date and country come from the same event, so either need makes the loop fetch it, and the
    // finer checks inside decide what is copied.
    const bool births = needs & (BirthDates | BirthCountries);
    const bool deaths = needs & (DeathDates | DeathCountries);
    const bool residences = needs & ResidenceCountries;
    CountryCache places;
    const ObjectList persons = context->allObjectsOfEntity(QStringLiteral("Person"));
    // The index of a person's record, needed only to find the partners and children of families.
    QHash<const BaseObject *, qsizetype> index;
    if (families)
        index.reserve(qsizetype(persons.size()));
    s.persons.reserve(qsizetype(persons.size()));
    static const QString residence = QStringLiteral("_PersonEvent_Residence");
    for (BaseObject *o : persons) {
        auto *p = static_cast<Person *>(o);
        TreeChartPersonRecord r;
        if (needs & FirstNames)
            r.firstName = p->firstName();
        if (needs & LastNames)
            r.lastName = p->lastName();
        if (needs & Genders)
            r.gender = p->gender();
        if (births)
            if (PersonEvent *b = p->birthEvent()) {
                if (needs & BirthDates)
                    r.birth = TreeChartDate::fromGedcomText(b->date());
                const BaseObject *place = b->assignedPlace();
                // Set whenever the birth event is read, even if only dates were asked for. Without
                // a need for births it says nothing about the person.
                r.hasBirthPlace = place;
                if (needs & BirthCountries)
                    r.birthCountry = places.countryOf(place);
            }
        if (deaths)
            if (PersonEvent *d = p->deathEvent()) {
                if (needs & DeathDates)
                    r.death = TreeChartDate::fromGedcomText(d->date());
                const BaseObject *place = d->assignedPlace();
                r.hasDeathPlace = place;
                if (needs & DeathCountries)
                    r.deathCountry = places.countryOf(place);
            }
        if (withEvents || residences)
            for (BaseObject *e : p->events()) {
                auto *event = static_cast<Event *>(e);
                // Event dates go into one flat list with no link to their person. Dates that can't
                // be counted are added as well.
                if (withEvents)
                    s.events << TreeChartDate::fromGedcomText(event->date());
                // The first residence that yields a country wins; one without a country leaves the
                // field empty for the next.
                if (residences && r.residenceCountry.isEmpty() && event->conclusionTypeIdentifier() == residence)
                    r.residenceCountry = places.countryOf(event->assignedPlace());
            }
        // Must come before the record is appended: the current size is the position the record is
        // about to take.
        if (families)
            index.insert(o, s.persons.size());
        s.persons << std::move(r);
    }
    if (!families && !withEvents)
        return s;
    const ObjectList allFamilies = context->allObjectsOfEntity(QStringLiteral("Family"));
    if (families)
        s.families.reserve(qsizetype(allFamilies.size()));
    for (BaseObject *o : allFamilies) {
        auto *f = static_cast<Family *>(o);
        TreeChartFamilyRecord r;
        r.children = int(f->children().size());
        TreeChartDate marriage;
        for (BaseObject *e : f->events()) {
            auto *event = static_cast<Event *>(e);
            if (withEvents)
                s.events << TreeChartDate::fromGedcomText(event->date());
            // The search goes on until a marriage has a countable date, so an undated one doesn't
            // hide a dated one that follows.
            if (families && !marriage.counted
                && event->conclusionTypeIdentifier() == QLatin1String("_FamilyEvent_Marriage"))
                marriage = TreeChartDate::fromGedcomText(eventDate(event));
        }
        // When only events are wanted, their dates have been collected by now and the record isn't
        // needed.
        if (!families)
            continue;
        r.founded = marriage;
        // Without a dated marriage, the earliest countable birth of a child stands in: children
        // born in 1852 and 1849 give 1849. This works only if BirthDates was requested too, as the
        // births are otherwise unfilled.
        if (!r.founded.counted) {
            for (BaseObject *c : f->children()) {
                auto it = index.constFind(c);
                if (it == index.constEnd())
                    continue;
                const TreeChartDate &b = s.persons[*it].birth;
                if (b.counted && (!r.founded.counted || b.sortValue < r.founded.sortValue))
                    r.founded = b;
            }
        }
        // A partner who is not among the gathered persons, a null one included, has no index entry
        // and is passed over.
        for (Person *partner : {f->man(), f->woman()}) {
            auto it = index.constFind(partner);
            if (it == index.constEnd())
                continue;
            TreeChartPersonRecord &p = s.persons[*it];
            // Adds up over all families of the person: three children in one and two in another
            // make five. The first marriage is likewise the earliest over these families, whatever
            // order they come in.
            p.children += r.children;
            if (marriage.counted
                && (!p.firstMarriage.counted || marriage.sortValue < p.firstMarriage.sortValue))
                p.firstMarriage = marriage;
        }
        s.families << r;
    }
    return s;
}

namespace {
ChartCompositorTextObject *addText(ChartCompositorGroupObject *group, const QString &text,
                                   const QRectF &frame, int alignment, double scale = 1,
                                   bool bold = false, bool secondary = false)
{
    auto *t = group->addNewSubObject<ChartCompositorTextObject>(text);
    t->setFrame(frame);
    t->setAlignment(alignment);
    t->setFontScale(scale);
    t->setBold(bold);
    t->setSecondary(secondary);
    return t;
}

void addRect(ChartCompositorGroupObject *group, const QRectF &frame, const QColor &fill)
{
    auto *r = group->addNewSubObject<ChartCompositorShapeObject>(ChartCompositorShapeObject::RectangleShape);
    r->setFrame(frame);
    r->setFillColor(fill);
    r->setStrokeColor(fill.darker(130));
    r->setCornerRadius(2);
}

void addLine(ChartCompositorGroupObject *group, QPointF a, QPointF b, double width = 1)
{
    auto *l = group->addNewSubObject<ChartCompositorShapeObject>();
    l->setLineWidth(width);
    l->setPoints({a, b});
}

// Negative, infinite and undefined values count as zero, so one bad figure can't distort the scale
// or produce a frame without a finite size.
double safeValue(double v)
{
    return std::isfinite(v) && v > 0 ? v : 0;
}
} // namespace

std::unique_ptr<ChartCompositorObjectsContainer>
layOutTreeChartBars(const TreeChartBarsInput &input, const std::atomic_bool &cancelled)
{
    // Callers get null only when the build was cancelled; a chart without bars is still a
    // container, with titles and a message.
    auto container = std::make_unique<ChartCompositorObjectsContainer>();
    container->setTitle(input.title);
    container->setChartCompositorStyle(input.style);
    auto *group = container->rootNode()->addNewSubObject<ChartCompositorGroupObject>(QStringLiteral("bars"));
    const double margin = 20;
    const double left = Qt::AlignLeft | Qt::AlignVCenter;
    addText(group, input.title, QRectF(margin, margin, 700, 28), int(left), 1.5, true);
    double top = margin + 30;
    if (!input.subtitle.isEmpty()) {
        addText(group, input.subtitle, QRectF(margin, top, 700, 20), int(left), 1, false, true);
        top += 24;
    }
    top += 10;
    if (input.bars.isEmpty()) {
        addText(group, input.emptyMessage, QRectF(margin, top, 700, 24), int(left), 1.1, false, true);
        return container;
    }
    double maximum = 0;
    for (const TreeChartBar &b : input.bars)
        maximum = std::max(maximum, safeValue(b.value));
    // If all values are zero, dividing by 1 keeps the lengths at zero and avoids 0 / 0.
    const double scaleTo = maximum > 0 ? maximum : 1;
    const QColor fill(96, 146, 206);
    const QColor estimatedFill = fill.lighter(125);
    if (input.pie) {
        // A wedge per group, clockwise from the top, and the legend at the right naming each
        // group with its value.
        double total = 0;
        for (const TreeChartBar &b : input.bars)
            total += safeValue(b.value);
        const double radius = 170;
        const QPointF centre(margin + radius, top + radius);
        const double legendX = margin + 2 * radius + 40, rowHeight = 22;
        // With y growing downwards, -π/2 points straight up and growing angles turn clockwise.
        double angle = -M_PI / 2;
        for (qsizetype i = 0; i < input.bars.size(); ++i) {
            if (cancelled)
                return nullptr;
            // The first three hues are 210, 347 and 125. An estimated group keeps its hue but is
            // paler.
            const TreeChartBar &b = input.bars[i];
            // Colours around the hue circle, apart enough to tell neighbours from each other.
            const QColor colour = QColor::fromHsv(int(210 + i * 137.5) % 360, b.estimated ? 70 : 120, 215);
            // The share of the full circle: 25 out of a total of 100 gives π/2, a quarter.
            const double sweep = total > 0 ? 2 * M_PI * safeValue(b.value) / total : 0;
            if (sweep > 0) {
                // The arc is drawn as straight pieces of at most 2 degrees: a wedge of 45 degrees
                // needs 22.5, so 23 steps.
                const int steps = std::max(1, int(std::ceil(sweep / (M_PI / 90))));
                QVector<QPointF> wedge{centre};
                // Runs up to and including steps, so the last rim point meets the first one of the
                // next wedge.
                for (int k = 0; k <= steps; ++k) {
                    const double a = angle + sweep * k / steps;
                    wedge << centre + QPointF(radius * std::cos(a), radius * std::sin(a));
                }
                auto *shape = group->addNewSubObject<ChartCompositorShapeObject>(ChartCompositorShapeObject::PolygonShape);
                shape->setPoints(wedge);
                shape->setFillColor(colour);
                // An outline in the background colour shows as a thin gap between the wedges.
                shape->setStrokeColor(input.style.predominantBackgroundColor());
                angle += sweep;
            }
            // The legend row is drawn even for a value of zero, which has no wedge.
            const double y = top + double(i) * rowHeight;
            addRect(group, QRectF(legendX, y + 5, 12, 12), colour);
            addText(group, b.label, QRectF(legendX + 20, y, 220, rowHeight), int(left));
            addText(group, b.valueText, QRectF(legendX + 244, y, 120, rowHeight), int(left), 0.9, false, true);
        }
        return container;
    }
    if (!input.columns) {
        // Rows: the label at the left, the bar, its value after it.
        const double labelWidth = 180, barWidth = 460, rowHeight = 22;
        double y = top;
        for (const TreeChartBar &b : input.bars) {
            if (cancelled)
                return nullptr;
            addText(group, b.label, QRectF(margin, y, labelWidth - 8, rowHeight),
                    Qt::AlignRight | Qt::AlignVCenter);
            // The largest value fills all 460 units, so with a maximum of 200 a value of 50 gets
            // 115. The minimum of 1 keeps a zero row visible as a thin line.
            const double w = std::max(1.0, barWidth * safeValue(b.value) / scaleTo);
            addRect(group, QRectF(margin + labelWidth, y + 3, w, rowHeight - 6),
                    b.estimated ? estimatedFill : fill);
            addText(group, b.valueText, QRectF(margin + labelWidth + w + 6, y, 120, rowHeight),
                    int(left), 0.9, false, true);
            y += rowHeight;
        }
        // Drawn after the loop, when y has reached the lower edge of the last row.
        addLine(group, QPointF(margin + labelWidth, top), QPointF(margin + labelWidth, y));
        return container;
    }
    // Columns over a time axis: value labels above, axis labels below (every few columns when
    // they would not fit).
    const double columnWidth = 40, plotHeight = 300;
    // The extra 20 leave room above the tallest column for its value, whose frame starts 18 above
    // the column.
    const double baseY = top + plotHeight + 20;
    const qsizetype n = input.bars.size();
    const int labelEvery = n > 30 ? 2 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        if (cancelled)
            return nullptr;
        const TreeChartBar &b = input.bars[i];
        const double x = margin + 50 + double(i) * columnWidth;
        const double h = plotHeight * safeValue(b.value) / scaleTo;
        // A zero column gets no rectangle, but its value is still written just above the axis.
        if (h > 0)
            addRect(group, QRectF(x + 3, baseY - h, columnWidth - 6, h), b.estimated ? estimatedFill : fill);
        addText(group, b.valueText, QRectF(x - 6, baseY - h - 18, columnWidth + 12, 16),
                Qt::AlignHCenter | Qt::AlignBottom, 0.7, false, true);
        // A label frame is 80 wide, twice the column, so labels on every second column just meet
        // without overlapping. With 31 columns, 16 are labelled.
        if (i % labelEvery == 0)
            addText(group, b.label, QRectF(x - 20, baseY + 4, columnWidth + 40, 16),
                    Qt::AlignHCenter | Qt::AlignTop, 0.75);
    }
    addLine(group, QPointF(margin + 50, baseY), QPointF(margin + 50 + double(n) * columnWidth, baseY));
    return container;
}

QString treeChartTypeIdentifier(const BaseConfiguration *configuration, const QString &key,
                                const QStringList &identifiers)
{
    const QString stored = configuration ? configuration->value(key).toString() : QString();
    // The separator has to be ruled out by name, because it is itself in the list of identifiers
    // and would pass the contains test.
    if (!stored.isEmpty() && stored != QLatin1String("---") && identifiers.contains(stored))
        return stored;
    for (const QString &id : identifiers)
        if (id != QLatin1String("---"))
            return id;
    // Reached only when the list holds no real identifier.
    return {};
}

ConfigurationPropertyDescription treeChartTypeProperty(const QString &key, const QString &titleKey,
                                                       QStringList (*identifiers)(),
                                                       QString (*nameOf)(const QString &))
{
    // Everything is captured by value because the function is kept in the description after this
    // call has returned; a reference to titleKey could dangle.
    auto kinds = [titleKey, identifiers, nameOf](const BaseConfiguration *) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(L10n::core(titleKey, QStringLiteral("CoreCharts")));
        QList<PopupItemConfigurationUserInterfaceControlConfiguration> items;
        for (const QString &id : identifiers()) {
            PopupItemConfigurationUserInterfaceControlConfiguration item;
            if (id == QLatin1String("---")) {
                item.setTitle(PopupItemConfigurationUserInterfaceControlConfiguration_SeparatorItemTitle);
            } else {
                item.setTitle(nameOf(id));
                item.setTag(PopupConfigurationUserInterfaceControlConfiguration::RepresentedObjectTag);
                // The item carries the identifier and not its position, so reordering the menu
                // leaves its meaning unchanged.
                item.setRepresentedObject(id);
            }
            items << item;
        }
        control->setPopupItems(items);
        return control;
    };
    // The default is the first entry, so the list should begin with a kind and not a separator.
    return {key, identifiers().value(0), kinds};
}

// Has to match the object classes created by layOutTreeChartBars; a new class used there belongs
// here too.
QStringList treeChartItemClasses()
{
    return {QStringLiteral("ChartCompositorShapeObject"), QStringLiteral("ChartCompositorTextObject"),
            QStringLiteral("ChartCompositorGroupObject")};
}
