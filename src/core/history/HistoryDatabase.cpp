/*
 * Loads historical events from two tab-separated texts into one sorted list in memory and answers
 * questions about it by day range, category and identifier. A rebuild parses both texts, marks the
 * user's lines as custom, turns the date texts into days and sorts, so the queries can filter in a
 * single pass and return their results in date order. The shared instance holds this list from
 * initialization until closing, and a rebuild swaps it as a whole between two notifications. The
 * range query also feeds the timeline chart and the lifetime rows, which mix history with an
 * object's own dated events and add the age at each.
 */
#include "HistoryDatabase.h"

#include "core/charts/TimelineChartBuilder.h"
#include "core/dates/DateParser.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>

namespace {

// A file that cannot be opened and one whose bytes the decoder reports as invalid both give an
// empty string, so a rebuild goes on without events from that file instead of taking in garbled
// ones.
QString readUtf8File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The conversion to QString is what runs the decoder, as decode() returns a lazy proxy;
    // hasError() has nothing to tell before it.
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

// Noon lies well inside the bounds from 00:00 to 23:59:59 that callers build, so an event on the
// first or last day of a range is found. An invalid day stays an invalid time.
QDateTime noonUTC(const QDate &day)
{
    return day.isValid() ? QDateTime(day, QTime(12, 0), Qt::UTC) : QDateTime();
}

const QString EnglishWikipediaArticlePrefix = QStringLiteral("https://en.wikipedia.org/wiki/");

} // namespace

QString HistoryDatabaseEvent::dateString() const
{
    // The two texts are compared as written, not as days: "1837" with the end "1837" prints once,
    // while two spellings of one day print as a range.
    if (endDateString.isEmpty() || endDateString == startDateString)
        return startDateString;
    return startDateString + QStringLiteral(" \u2013 ") + endDateString;
}

QDateTime HistoryDatabaseEvent::dateForSorting() const
{
    return noonUTC(startDate);
}

QUrl HistoryDatabaseEvent::url() const
{
    // Strict mode makes a malformed link invalid instead of repairing it. The checks below then
    // drop links without a host and schemes such as "file" or "mailto", so hasURL() is false for
    // them.
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return {};
    return url;
}

QString HistoryDatabaseEvent::wikiLink() const
{
    if (!hasURL())
        return {};
    // The size test sends the bare prefix, which names no article, to the last return. An article
    // part of "Thirty_Years%27_War" becomes "wiki/Thirty_Years'_War": percent codes are decoded,
    // underscores stay.
    if (link.startsWith(EnglishWikipediaArticlePrefix) && link.size() > EnglishWikipediaArticlePrefix.size())
        return QStringLiteral("wiki/")
               + QUrl::fromPercentEncoding(link.mid(EnglishWikipediaArticlePrefix.size()).toUtf8());
    return link;
}

HistoryDatabase &HistoryDatabase::sharedHistoryDatabase()
{
    static HistoryDatabase *database = new HistoryDatabase; // lives as long as the process
    return *database;
}

QString HistoryDatabase::customHistoryEventsFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Custom History Events.hdbref"));
}

void HistoryDatabase::initializeHistoryDatabase()
{
    HistoryDatabase &database = sharedHistoryDatabase();
    // A further call while the database is open does nothing; after closeHistoryDatabase() it
    // reads the files again.
    if (!database.m_open)
        database.collectFilesAndRebuildDatabase(false);
}

void HistoryDatabase::installAsTimelineHistoricalEventsSource()
{
    // The callback asks the shared database on each call instead of keeping a copy, so the chart
    // gets the list of the latest rebuild.
    TimelineChartBuilder::setHistoricalEventsSource([](int firstYear, int lastYear) {
        QList<TimelineHistoricalEvent> result;
        const QDateTime from(QDate(firstYear, 1, 1), QTime(0, 0), Qt::UTC);
        const QDateTime to(QDate(lastYear, 12, 31), QTime(23, 59, 59), Qt::UTC);
        for (const HistoryDatabaseEvent &event : sharedHistoryDatabase().eventsBetweenDate(from, to))
            result.append({event.startDate.year(), event.localizedTitle(), event.wikiLink()});
        return result;
    });
}

void HistoryDatabase::closeHistoryDatabase()
{
    HistoryDatabase &database = sharedHistoryDatabase();
    database.m_events.clear();
    database.m_open = false;
}

QList<HistoryDatabaseEvent> HistoryDatabase::eventsFromText(const QString &text)
{
    QList<HistoryDatabaseEvent> events;
    // The lines and fields are views into the text; toString() below makes the copies that may
    // outlive it.
    for (QStringView line : QStringView(text).split(u'\n')) {
        // The hash below covers the whole line, so a carriage return left in place would give the
        // same event another identifier in a file with Windows line endings.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QList<QStringView> fields = line.split(u'\t');
        // Empty fields count too: a line without an end or a link still needs its four tabs. Blank
        // lines have one field and drop out here.
        if (fields.size() != 5)
            continue;
        HistoryDatabaseEvent event;
        event.startDateString = fields.at(0).trimmed().toString();
        event.endDateString = fields.at(1).trimmed().toString();
        event.title = fields.at(2).trimmed().toString();
        event.category = fields.at(3).trimmed().toString();
        event.link = fields.at(4).trimmed().toString();
        // Taken from the line before its fields are trimmed: changing even one space gives a new
        // identifier, and two identical lines of a file share one. The 20 hex digits kept are the
        // first 80 bits of the hash.
        const QByteArray key = line.toString().toUtf8();
        event.uniqueID = QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20));
        events.append(event);
    }
    return events;
}

void HistoryDatabase::collectFilesAndRebuildDatabase(bool inBackground)
{
    Q_UNUSED(inBackground)
    NotificationCenter::defaultCenter().postNotification(WillChangeNotification, this);
    // The new list is built in a local variable, so m_events still holds the old events while
    // observers handle the first notification.
    QList<HistoryDatabaseEvent> events = eventsFromText(readUtf8File(BuiltInEventsFile));
    QList<HistoryDatabaseEvent> custom = eventsFromText(readUtf8File(customHistoryEventsFilePath()));
    for (HistoryDatabaseEvent &event : custom) {
        event.category = CustomCategory; // the user's file cannot claim another category
        event.uniqueID.prepend(QStringLiteral("custom-")); // apart from a built-in twin
    }
    events += custom;
    for (HistoryDatabaseEvent &event : events) {
        // eventsFromText() leaves the days unset, so they are filled here, before the sort needs
        // them. An end text that gives no valid day leaves endDate invalid, and the range queries
        // then use the start day in its place.
        event.startDate = DateParser::sortableDayForDateString(event.startDateString);
        event.endDate = event.endDateString.isEmpty()
                            ? event.startDate
                            : DateParser::sortableDayForDateString(event.endDateString);
    }
    // Stable, so events of the same day keep their order in the files, the built-in ones before
    // the user's, which were appended after them.
    std::stable_sort(events.begin(), events.end(),
                     [](const HistoryDatabaseEvent &a, const HistoryDatabaseEvent &b) {
                         // An invalid QDate compares as earlier than a valid one; without this
                         // test the undated events would come first instead of last.
                         if (a.startDate.isValid() != b.startDate.isValid())
                             return a.startDate.isValid();
                         return a.startDate < b.startDate;
                     });
    // List, flag and count are all set before the second notification, so an observer can query
    // the new state at once.
    m_events = std::move(events);
    m_open = true;
    ++m_rebuildCount;
    NotificationCenter::defaultCenter().postNotification(DidChangeNotification, this);
}

QStringList HistoryDatabase::categories() const
{
    QStringList result;
    for (const HistoryDatabaseEvent &event : m_events)
        if (!event.category.isEmpty() && !result.contains(event.category))
            result.append(event.category);
    return result;
}

QString HistoryDatabase::localizedTitleForCategory(const QString &category)
{
    // An empty result or the key itself counts as no translation. The key without its prefix then
    // serves as the title: "_HDB_Politics" shows as "Politics".
    const QString title = L10n::core(category, QStringLiteral("CoreHistory"));
    return title.isEmpty() || title == category ? QString(category).remove(QStringLiteral("_HDB_"))
                                                : title;
}

QList<HistoryDatabaseEvent> HistoryDatabase::eventsBetween(const QDate &from, const QDate &to,
                                                           const QStringList &categories) const
{
    QList<HistoryDatabaseEvent> result;
    for (const HistoryDatabaseEvent &event : m_events) {
        if (!event.startDate.isValid())
            continue;
        if (!categories.isEmpty() && !categories.contains(event.category))
            continue;
        const QDate end = event.endDate.isValid() ? event.endDate : event.startDate;
        // Both bounds are inclusive. An event from 28 July 1914 to 11 November 1918 is found with
        // from at 11 November 1918, but not with from one day later.
        if ((from.isValid() && end < from) || (to.isValid() && event.startDate > to))
            continue;
        result.append(event);
    }
    return result;
}

QList<HistoryDatabaseEvent> HistoryDatabase::eventsBetweenDate(const QDateTime &from, const QDateTime &to,
                                                               const QStringList &categories) const
{
    QList<HistoryDatabaseEvent> result;
    for (const HistoryDatabaseEvent &event : m_events) {
        if (!event.startDate.isValid())
            continue;
        if (!categories.isEmpty() && !categories.contains(event.category))
            continue;
        // Here the time of day of the bounds counts, as an event runs from noon of its first day
        // to noon of its last. A one-day event is found with from at 12:00 of that day and left
        // out with from at 12:01.
        const QDateTime start = noonUTC(event.startDate);
        const QDateTime end = noonUTC(event.endDate.isValid() ? event.endDate : event.startDate);
        if ((from.isValid() && end < from) || (to.isValid() && start > to))
            continue;
        result.append(event);
    }
    return result;
}

QList<HistoryCategory> HistoryDatabase::historyCategories() const
{
    QList<HistoryCategory> result;
    // Maps a category name to its place in result, so one pass over the events is enough. Places
    // are kept rather than pointers, as result may move its entries when it grows.
    QHash<QString, qsizetype> positions;
    for (int i = 0; i < m_events.size(); ++i) {
        const QString &name = m_events.at(i).category;
        if (name.isEmpty())
            continue;
        auto found = positions.constFind(name);
        if (found == positions.constEnd()) {
            HistoryCategory category;
            category.name = name;
            category.uniqueID = name;
            category.localizedName = localizedTitleForCategory(name);
            found = positions.insert(name, result.size());
            result.append(category);
        }
        // These indexes fit m_events only as it stands now: a rebuild or closing makes them
        // meaningless.
        result[*found].events.append(i);
    }
    return result;
}

// The pointer leads into m_events, so it must not be kept across a rebuild or closing. When
// identical lines share an identifier, the first in date order is returned.
const HistoryDatabaseEvent *HistoryDatabase::eventWithUniqueID(const QString &uniqueID) const
{
    for (const HistoryDatabaseEvent &event : m_events)
        if (event.uniqueID == uniqueID)
            return &event;
    return nullptr;
}

namespace {

// Expects a list of Event objects only, as the cast is unchecked. An event already in the list is
// not added again, and undated ones are left out because the rows are placed by date.
void addDatedEvents(const ObjectList &events, QList<const Event *> *into)
{
    for (const BaseObject *object : events) {
        const auto *event = static_cast<const Event *>(object);
        if (event->dateForSorting().isValid() && !into->contains(event))
            into->append(event);
    }
}

// The object's own dated events: a person's with those of its families, a family's, an event.
QList<const Event *> ownEventsOfObject(const BaseObject *object)
{
    QList<const Event *> events;
    if (!object || object->isDeleted())
        return events;
    if (object->isKindOfEntity(QStringLiteral("Person"))) {
        const auto *person = static_cast<const Person *>(object);
        addDatedEvents(person->events(), &events);
        for (const BaseObject *family : person->familiesWithPersonAsParent())
            addDatedEvents(family->toMany(QStringLiteral("events")), &events);
    } else if (object->isKindOfEntity(QStringLiteral("Family"))) {
        addDatedEvents(object->toMany(QStringLiteral("events")), &events);
    } else if (object->isKindOfEntity(QStringLiteral("Event"))) {
        // The cast is needed because ObjectList holds non-const pointers; the event is only read.
        // Going through the helper applies the same date test as for the other objects.
        addDatedEvents({const_cast<BaseObject *>(object)}, &events);
    }
    return events;
}

QString ownEventTitle(const Event *event)
{
    QString title = event->objectDescription();
    // A person can have several families, whose events would otherwise read alike, so the family's
    // description follows in brackets.
    if (event->isKindOfEntity(QStringLiteral("FamilyEvent")))
        if (const BaseObject *family = event->toOne(QStringLiteral("family")))
            title += QStringLiteral(" (") + family->objectDescription() + u')';
    return title;
}

// The last day of the period a point stands for: the day itself, the end of its month, or the
// end of its year. Only for the calendars of twelve months after Christ.
bool lastJulianDay(const GedcomDate::Point &point, qint64 *jdn)
{
    if (point.day > 0)
        return point.julianDay(jdn);
    // The step below counts months up to twelve and years upwards, which fits neither other
    // calendars nor years before Christ.
    if (point.bc || (point.calendar != GedcomDate::Calendar::Gregorian && point.calendar != GedcomDate::Calendar::Julian))
        return false;
    // Finds the first day of the following period and goes back one day, so no month lengths or
    // leap years are needed here. February 1837 becomes March 1837 and ends on the day before 1
    // March; December 1837 gives month 12 % 12 + 1 = 1 of 1838, hence 31 December 1837.
    GedcomDate::Point next = point;
    if (point.month > 0) {
        next.month = point.month % 12 + 1;
        if (point.month == 12)
            ++next.year;
    } else {
        ++next.year;
    }
    if (!next.julianDay(jdn))
        return false;
    --*jdn;
    return true;
}

// The first and the last day a date text can mean: a year alone is the whole year, a month
// the whole month, a range runs to the end of its last point. The day given when the text
// says no more.
std::pair<QDate, QDate> daysOfDateString(const QString &text, const QDate &day)
{
    const std::pair<QDate, QDate> single{day, day};
    const std::optional<DateParserDate> parsed = day.isValid() ? DateParser::dateFromString(text) : std::nullopt;
    if (!parsed || !parsed->start().isSet())
        return single;
    const GedcomDate::Point &start = parsed->start();
    const GedcomDate::Point &end = parsed->isRange() && parsed->end().isSet() ? parsed->end() : start;
    qint64 first = 0;
    qint64 last = 0;
    // When either end cannot be computed, or the range runs backwards, the given day stands for
    // both, so the pair is never in reverse order.
    if (!start.julianDay(&first) || !lastJulianDay(end, &last) || last < first)
        return single;
    return {QDate::fromJulianDay(first), QDate::fromJulianDay(last)};
}

} // namespace

QString HistoryEventWrapper::ageText() const
{
    if (!age.isValid())
        return {};
    if (ageUpTo.isValid() && ageUpTo.toInt() != age.toInt())
        return QStringLiteral("%1–%2").arg(age.toInt()).arg(ageUpTo.toInt());
    return QString::number(age.toInt());
}

QList<HistoryEventWrapper> HistoryDatabase::orderedEventWrappersForReferenceStartDate(
    const QDate &referenceStartDate, const QDate &referenceEndDate,
    const BaseObject *objectForAdditionalEvents, const QStringList &categoryIdentifiers) const
{
    QList<HistoryEventWrapper> result;
    if (!referenceStartDate.isValid())
        return result;
    // Without an end, or with one before the start, the window covers the longest life the program
    // assumes.
    const QDate end = referenceEndDate.isValid() && referenceEndDate >= referenceStartDate
                          ? referenceEndDate
                          : referenceStartDate.addYears(Person::MaximumLivingAge);
    // A date of a year alone counts from its first to its last day: an event of "1837" for a
    // person born in May 1819 took place at 17 or 18.
    auto setAge = [&](HistoryEventWrapper &wrapper, const QString &dateText, const QDate &day) {
        const auto [first, last] = daysOfDateString(dateText, day);
        const int to = Person::yearsBetween(referenceStartDate, last);
        // The whole period lies before the start: the row stays in the list but carries no age.
        if (to < 0)
            return;
        // For a birth in May 1819 and an event of "1819", the first day lies before the birth and
        // the last day gives 0. Raising the lower age to 0 makes the row show "0" instead of a
        // negative age.
        const int from = std::max(0, Person::yearsBetween(referenceStartDate, first));
        wrapper.age = from;
        if (to != from)
            wrapper.ageUpTo = to;
    };
    // No category chosen shows no historical event; the object's own events still show.
    if (!categoryIdentifiers.isEmpty()) {
        const QDateTime from(referenceStartDate, QTime(0, 0), Qt::UTC);
        const QDateTime to(end, QTime(23, 59, 59), Qt::UTC);
        for (const HistoryDatabaseEvent &event : eventsBetweenDate(from, to, categoryIdentifiers)) {
            HistoryEventWrapper wrapper;
            wrapper.title = event.localizedTitle();
            wrapper.dateString = event.dateString();
            wrapper.dateForSorting = event.dateForSorting();
            wrapper.category = event.category;
            // The age is that at the start of the event. A war that began before the birth and was
            // still going on is listed, but without an age.
            setAge(wrapper, event.startDateString, event.startDate);
            wrapper.url = event.url();
            wrapper.wikiLink = event.wikiLink();
            result.append(wrapper);
        }
    }
    // Unlike the historical events, these are not limited to the window between the reference
    // dates.
    for (const Event *event : ownEventsOfObject(objectForAdditionalEvents)) {
        HistoryEventWrapper wrapper;
        wrapper.title = ownEventTitle(event);
        wrapper.dateString = DateParser::displayStringForDateString(event->date());
        wrapper.dateForSorting = noonUTC(event->dateForSorting());
        setAge(wrapper, event->date(), event->dateForSorting());
        wrapper.isObjectEvent = true;
        result.append(wrapper);
    }
    // Stable, so on the same day historical events come before the object's own, which were
    // appended after them.
    std::stable_sort(result.begin(), result.end(), [](const HistoryEventWrapper &a, const HistoryEventWrapper &b) {
        return a.dateForSorting < b.dateForSorting;
    });
    return result;
}
