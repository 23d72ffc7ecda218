/*
 * Draws lives as bars on a year axis, in two stages. gatherBuildInput picks the persons through
 * selectedPersons, turns their dates into years and copies what the drawing needs into a
 * TimelineInput; buildContainer then works from that copy and does not go back to the tree. The
 * chosen alignment is settled while gathering, so the drawing handles ages, years before death and
 * calendar years alike. The source of historical events is shared by all builders and has to be
 * set before gathering to have an effect. The configuration class supplies the settings that
 * gathering reads back.
 */
#include "TimelineChartBuilder.h"

#include "ChartCompositorObjectsContainer.h"
#include "ChartCompositorPersonItemObject.h"
#include "ChartCompositorShapeObject.h"
#include "ChartCompositorTextObject.h"
#include "GridGeneratorChartCompositorObject.h"

#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include "platform/L10n.h"

#include <QDate>
#include <QSet>

#include <algorithm>

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}

// Being local to the function, the source is constructed at the first call, whatever the order in
// which other files start up. Until one is set it is an empty std::function, which tests false in
// gatherBuildInput.
TimelineChartBuilder::HistoricalEventsSource &historicalEventsSource()
{
    static TimelineChartBuilder::HistoricalEventsSource source;
    return source;
}

// The mean Gregorian year: 400 years have 146097 days, and 146097 / 400 = 365.2425.
constexpr double DaysPerYear = 365.2425;
// Lives whose end is unknown are drawn this long (or up to today when that is sooner).
constexpr double AssumedLifeYears = 60;

// Holds values rather than a Person pointer, so that drawing does not depend on the tree staying
// unchanged.
struct TimelinePerson
{
    QString uniqueID;
    QString name;
    int gender = 2;
    double start = 0; // years: calendar years, or relative to the alignment
    // Kept at least half a year after start by gatherBuildInput; buildContainer relies on this
    // when it clamps event marks.
    double end = 0;
    bool endKnown = false;
    // On the same scale as start and end, but not limited to them: an event may be dated outside
    // the life.
    QList<double> events;
};

struct TimelineInput : BaseChartBuilder::BuildInput
{
    QList<TimelinePerson> persons;
    QList<TimelineHistoricalEvent> historicalEvents;
    int alignment = TimelineChartBuilder::AlignOnCalendar;
    QString title;
    QString emptyMessage;
    ChartCompositorStyle style;
};

// A person without the event gives an empty text, so callers can parse the result and test
// `counted` without checking for null first.
QString eventDate(const PersonEvent *event)
{
    return event ? event->date() : QString();
}

// Tells a stored 0 from a missing value by the ok flag. AlignByBirth is 0, so treating 0 as
// missing would turn that choice into the calendar.
int intValue(const BaseConfiguration *c, const QString &key, int fallback)
{
    bool ok = false;
    const int v = c ? c->value(key).toInt(&ok) : 0;
    return ok ? v : fallback;
}

// The person comes first, then the relatives, without a check for dates or repeats;
// gatherBuildInput filters both. The other two selections go through the whole tree and need a
// birth date, as they are ordered by it.
QList<Person *> selectedPersons(ManagedObjectContext *context, const BaseConfiguration *c)
{
    using C = TimelineChartBuilderConfiguration;
    const int selection = intValue(c, C::PersonSelectionKey, TimelineChartBuilder::PersonAndRelatives);
    QList<Person *> persons;
    if (selection == TimelineChartBuilder::PersonAndRelatives) {
        Person *person = nullptr;
        const QString id = c ? c->value(C::PersonKey).toString() : QString();
        if (!id.isEmpty())
            person = static_cast<Person *>(context->objectForUniqueID(id, QStringLiteral("Person")));
        // Reached when no person is configured and also when the configured one is no longer
        // found.
        if (!person)
            person = context->startPerson();
        if (!person)
            return persons;
        persons << person;
        for (BaseObject *o : person->allDirectlyRelatedPersons())
            persons << static_cast<Person *>(o);
        return persons;
    }
    const int from = intValue(c, C::FromYearKey, 1800), to = intValue(c, C::ToYearKey, 1900);
    QList<std::pair<double, Person *>> dated;
    for (BaseObject *o : context->allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *p = static_cast<Person *>(o);
        const TreeChartDate birth = TreeChartDate::fromGedcomText(eventDate(p->birthEvent()));
        if (!birth.counted)
            continue;
        // The two years may come in either order and both are included: from 1900 to 1800 selects
        // the same births as from 1800 to 1900.
        if (selection == TimelineChartBuilder::BornInPeriod
            && (birth.year < std::min(from, to) || birth.year > std::max(from, to)))
            continue;
        dated.push_back({birth.sortValue, p});
    }
    // The earliest-born first, up to the cap.
    const qsizetype n = std::min<qsizetype>(dated.size(), TimelineChartBuilder::MaximumPersons);
    // Sorts just the n entries that are kept; the rest stay in no particular order and are not
    // read. With 5000 dated persons the 1000 earliest are put in order.
    std::partial_sort(dated.begin(), dated.begin() + n, dated.end(),
                      [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < n; ++i)
        persons << dated[i].second;
    return persons;
}
} // namespace

QString TimelineChartBuilder::configurationClassName() const
{
    return TimelineChartBuilderConfiguration::ClassName;
}

QStringList TimelineChartBuilder::itemClassesBuilderIsGoingToUse() const
{
    return treeChartItemClasses() << QStringLiteral("ChartCompositorPersonItemObject")
                                  << QStringLiteral("GridGeneratorChartCompositorObject");
}

// Replaces the previous source from the next gathering on. Passing an empty function turns
// historical events off.
void TimelineChartBuilder::setHistoricalEventsSource(HistoricalEventsSource source)
{
    historicalEventsSource() = std::move(source);
}

// Fails only without a context. A selection without usable dates still returns an input, with no
// persons in it, and buildContainer shows the message instead of a chart.
std::shared_ptr<const BaseChartBuilder::BuildInput>
TimelineChartBuilder::gatherBuildInput(ManagedObjectContext *context, Error *error) const
{
    auto input = std::make_shared<TimelineInput>();
    // A stored number outside the enum is brought to the nearest alignment: 7 becomes
    // AlignOnCalendar, -1 becomes AlignByBirth.
    input->alignment = std::clamp(intValue(configuration(), TimelineChartBuilderConfiguration::AlignmentKey,
                                           AlignOnCalendar),
                                  0, 2);
    input->title = chartName();
    input->emptyMessage = text("_TimelineChart_NoPersons");
    input->style = chartCompositorStyle();
    if (!context) {
        if (error)
            *error = Error(ErrorDomain, NoPersonErrorCode, text("_ChartBuilder_NoPersonError"));
        return nullptr;
    }
    const double today = QDate::currentDate().toJulianDay();
    // Gives a person who is listed more than once a single row.
    QSet<Person *> seen;
    for (Person *p : selectedPersons(context, configuration())) {
        if (seen.contains(p))
            continue;
        seen.insert(p);
        const TreeChartDate birth = TreeChartDate::fromGedcomText(eventDate(p->birthEvent()));
        const TreeChartDate death = TreeChartDate::fromGedcomText(eventDate(p->deathEvent()));
        // One date is enough to place a bar, as the other end can be assumed; with neither there
        // is nowhere to put it.
        if (!birth.counted && !death.counted)
            continue;
        TimelinePerson t;
        t.uniqueID = p->uniqueID();
        t.gender = p->gender();
        // With only a death in 1850 the bar starts around 1790. With only a birth, it ends 60
        // years later or today: born 200 years ago gives 60 years, born 40 years ago gives 40.
        double start = birth.counted ? birth.sortValue : death.sortValue - AssumedLifeYears * DaysPerYear;
        double end = death.counted ? death.sortValue
                                   : std::min(today, start + AssumedLifeYears * DaysPerYear);
        t.endKnown = death.counted;
        // The date aligned on becomes the zero of the axis, so it must be a known one. Someone
        // without it is left out rather than lined up on an assumed date.
        if (input->alignment == AlignByBirth && !birth.counted)
            continue;
        if (input->alignment == AlignByDeath && !death.counted)
            continue;
        const double origin = input->alignment == AlignByBirth  ? birth.sortValue
                              : input->alignment == AlignByDeath ? death.sortValue
                                                                 : 1721425.5; // 1 January of year 1
        // The calendar has no year 0, hence the added 1: the origin itself reads 1.0, and a day
        // 1850 mean years later reads 1851.0. Aligned by birth, a life of 70 years runs from 0 to
        // 70; aligned by death, from -70 to 0.
        auto years = [origin](double day) { return (day - origin) / DaysPerYear + (origin == 1721425.5 ? 1 : 0); };
        t.start = years(start);
        // Keeps the end after the start even when both dates fall on one day or the death is dated
        // before the birth. Half a year at 8 pixels a year is 4 pixels, the least width
        // buildContainer gives a bar.
        t.end = std::max(years(end), t.start + 0.5);
        // Shows known years only, not assumed ones: "1820–1890", "?–1890" without a birth, "1820–"
        // without a death.
        QString span = birth.counted ? QString::number(birth.year) : QStringLiteral("?");
        span += QStringLiteral("\u2013") + (death.counted ? QString::number(death.year) : QString());
        t.name = p->fullName() + QStringLiteral("  (") + span + QLatin1Char(')');
        // Events pass through the same conversion as the bar's ends, so that the marks line up
        // with it.
        for (BaseObject *e : p->events()) {
            const TreeChartDate d = TreeChartDate::fromGedcomText(static_cast<Event *>(e)->date());
            if (d.counted)
                t.events << years(d.sortValue);
        }
        input->persons << std::move(t);
    }
    // Historical years mean something only on the calendar; aligned by birth, 40 is an age. The
    // check for persons also protects the reads of persons[0].
    if (input->alignment == AlignOnCalendar && historicalEventsSource() && !input->persons.isEmpty()) {
        double first = input->persons[0].start, last = input->persons[0].end;
        for (const TimelinePerson &t : input->persons) {
            first = std::min(first, t.start);
            last = std::max(last, t.end);
        }
        // Rounded outwards to whole years: lives from 1790.3 to 1861.2 ask for 1790 to 1862.
        input->historicalEvents = historicalEventsSource()(int(std::floor(first)), int(std::ceil(last)));
    }
    // Puts relatives in order of their start, so the chosen person need not be in the first row.
    // Equal starts keep the gathered order. The other alignments keep the order of
    // selectedPersons.
    if (input->alignment == AlignOnCalendar)
        std::stable_sort(input->persons.begin(), input->persons.end(),
                         [](const TimelinePerson &a, const TimelinePerson &b) { return a.start < b.start; });
    return input;
}

std::unique_ptr<ChartCompositorObjectsContainer>
TimelineChartBuilder::buildContainer(const BuildInput &buildInput, const std::atomic_bool &cancelled) const
{
    // Unchecked cast: the input must be one that this class's gatherBuildInput made.
    const auto &input = static_cast<const TimelineInput &>(buildInput);
    auto container = std::make_unique<ChartCompositorObjectsContainer>();
    container->setTitle(input.title);
    container->setChartCompositorStyle(input.style);
    auto *root = container->rootNode();
    const double margin = 20, labelHeight = 24, rowHeight = 24, barHeight = 18, pixelsPerYear = 8;
    // Has to return here, because the range below starts from persons[0].
    if (input.persons.isEmpty()) {
        auto *message = root->addNewSubObject<ChartCompositorTextObject>(input.emptyMessage);
        message->setFrame(QRectF(margin, margin, 600, 24));
        message->setSecondary(true);
        return container;
    }
    double first = input.persons[0].start, last = input.persons[0].end;
    for (const TimelinePerson &t : input.persons) {
        first = std::min(first, t.start);
        last = std::max(last, t.end);
    }
    const double span = last - first;
    // Longer spans get wider steps, and both ends are rounded outwards to a step. Lives from
    // 1790.3 to 1861.2 span 70.9 years, so the step is 10, the axis runs from 1790 to 1870 and the
    // chart is 80 * 8 = 640 pixels wide.
    const double step = span > 600 ? 100 : span > 150 ? 25 : span > 40 ? 10 : 5;
    first = std::floor(first / step) * step;
    last = std::ceil(last / step) * step;
    if (last <= first)
        last = first + step;
    // All historical events share one row, however many there are.
    const double historyRows = input.historicalEvents.isEmpty() ? 0 : 1;
    const QRectF bounds(margin, margin, (last - first) * pixelsPerYear,
                        labelHeight + (double(input.persons.size()) + historyRows) * rowHeight + 8);
    auto *grid = root->addNewSubObject<GridGeneratorChartCompositorObject>(QStringLiteral("grid"));
    // The range and the rectangles go in before the first xForDate call, since the positions of
    // lines, marks and bars are computed from them.
    grid->setDateHints(first, last);
    grid->setInnerRect(GridGeneratorChartCompositorObject::innerRectForChartInBounds(bounds, labelHeight));
    grid->setFrame(bounds);
    // The small margin keeps rounding from dropping the line at the last year.
    for (double year = first; year <= last + 0.001; year += step) {
        const double x = grid->xForDate(year);
        auto *line = grid->addNewSubObject<ChartCompositorShapeObject>();
        QColor lineColor = input.style.secondaryTextColor();
        lineColor.setAlpha(70);
        line->setStrokeColor(lineColor);
        line->setPoints({QPointF(x, grid->innerRect().top()), QPointF(x, bounds.bottom())});
        auto *label = grid->addNewSubObject<ChartCompositorTextObject>(QString::number(int(year)));
        label->setFrame(QRectF(x - 30, bounds.top(), 60, labelHeight - 4));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setFontScale(0.85);
        label->setSecondary(true);
    }
    double y = grid->innerRect().top() + 4;
    if (historyRows > 0) {
        for (const TimelineHistoricalEvent &h : input.historicalEvents) {
            auto *mark = grid->addNewSubObject<ChartCompositorTextObject>(QStringLiteral("\u25C6 ") + h.title,
                                                                         QStringLiteral("history:") + h.wikiLink);
            mark->setFrame(QRectF(grid->xForDate(h.year) - 5, y, 160, barHeight));
            mark->setFontScale(0.8);
            // An event without an article stays visible but cannot be clicked.
            mark->setSelectableByClickingOnCanvas(!h.wikiLink.isEmpty());
        }
        y += rowHeight;
    }
    int row = 0;
    for (const TimelinePerson &t : input.persons) {
        // Checked once per person, so a cancelled build of many rows stops early; the half-filled
        // container is freed on return.
        if (cancelled)
            return nullptr;
        const double x0 = grid->xForDate(t.start), x1 = grid->xForDate(t.end);
        // Bars hang below the root while lines and labels belong to the grid, yet both use the
        // same coordinates, so positions from the grid apply unchanged.
        auto *bar = root->addNewSubObject<ChartCompositorPersonItemObject>(QStringLiteral("p%1").arg(row++));
        bar->setPersonUniqueID(t.uniqueID);
        bar->setGender(t.gender);
        bar->setTextLines({t.name});
        bar->setFrame(QRectF(x0, y, std::max(4.0, x1 - x0), barHeight));
        for (double e : t.events) {
            // Keeps the mark on the bar: a burial dated after the death sits at the right end. The
            // clamp needs start <= end, which gathering ensures.
            const double x = grid->xForDate(std::clamp(e, t.start, t.end));
            auto *mark = root->addNewSubObject<ChartCompositorShapeObject>(ChartCompositorShapeObject::EllipseShape);
            mark->setFrame(QRectF(x - 2.5, y + barHeight - 6, 5, 5));
            mark->setFillColor(input.style.boxStrokeColor());
            mark->setZOrder(1);
        }
        y += rowHeight;
    }
    return container;
}

// The defaults repeat the fallbacks used in selectedPersons and gatherBuildInput, which apply when
// there is no configuration; change them together.
QList<ConfigurationPropertyDescription> TimelineChartBuilderConfiguration::propertyDescriptions() const
{
    // Returns a function that creates the control later, after this method has ended. It therefore
    // captures by value, and the key pointers must be string literals, which live as long as the
    // program.
    auto popup = [](const char *titleKey, QList<std::pair<const char *, int>> entries) {
        return [titleKey, entries](const BaseConfiguration *) {
            auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
            control->setTitle(text(titleKey));
            QList<PopupItemConfigurationUserInterfaceControlConfiguration> items;
            for (const auto &[key, tag] : entries) {
                PopupItemConfigurationUserInterfaceControlConfiguration item;
                item.setTitle(text(key));
                // The tag is the enum's number, the same number that intValue reads back.
                item.setTag(tag);
                items << item;
            }
            control->setPopupItems(items);
            return control;
        };
    };
    auto year = [](const char *titleKey) {
        return [titleKey](const BaseConfiguration *) {
            auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
            control->setTitle(text(titleKey));
            control->setMinimumRange(-5000);
            control->setMaximumRange(3000);
            control->setIncrement(10);
            return control;
        };
    };
    using B = TimelineChartBuilder;
    return {{AlignmentKey, int(B::AlignOnCalendar),
             popup("_TimelineChart_Alignment", {{"_TimelineChart_Alignment_Birth", B::AlignByBirth},
                                                {"_TimelineChart_Alignment_Death", B::AlignByDeath},
                                                {"_TimelineChart_Alignment_Calendar", B::AlignOnCalendar}})},
            {PersonSelectionKey, int(B::PersonAndRelatives),
             popup("_TimelineChart_Selection", {{"_TimelineChart_Selection_Relatives", B::PersonAndRelatives},
                                                {"_TimelineChart_Selection_Everyone", B::Everyone},
                                                {"_TimelineChart_Selection_Period", B::BornInPeriod}})},
            {PersonKey, QString()},
            {FromYearKey, 1800, year("_TimelineChart_FromYear")},
            {ToYearKey, 1900, year("_TimelineChart_ToYear")}};
}
