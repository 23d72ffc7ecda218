#include "HistoryDatabase.h"

#include "core/dates/DateParser.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace {

QString readUtf8File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

} // namespace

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
    if (!database.m_open)
        database.collectFilesAndRebuildDatabase(false);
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
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() != 5)
            continue;
        HistoryDatabaseEvent event;
        event.startDateString = fields.at(0).trimmed().toString();
        event.endDateString = fields.at(1).trimmed().toString();
        event.title = fields.at(2).trimmed().toString();
        event.category = fields.at(3).trimmed().toString();
        event.link = fields.at(4).trimmed().toString();
        events.append(event);
    }
    return events;
}

void HistoryDatabase::collectFilesAndRebuildDatabase(bool inBackground)
{
    Q_UNUSED(inBackground)
    NotificationCenter::defaultCenter().postNotification(WillChangeNotification, this);
    QList<HistoryDatabaseEvent> events = eventsFromText(readUtf8File(BuiltInEventsFile));
    QList<HistoryDatabaseEvent> custom = eventsFromText(readUtf8File(customHistoryEventsFilePath()));
    for (HistoryDatabaseEvent &event : custom)
        event.category = CustomCategory; // the user's file cannot claim another category
    events += custom;
    for (HistoryDatabaseEvent &event : events) {
        event.startDate = DateParser::sortableDayForDateString(event.startDateString);
        event.endDate = event.endDateString.isEmpty()
                            ? event.startDate
                            : DateParser::sortableDayForDateString(event.endDateString);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const HistoryDatabaseEvent &a, const HistoryDatabaseEvent &b) {
                         if (a.startDate.isValid() != b.startDate.isValid())
                             return a.startDate.isValid();
                         return a.startDate < b.startDate;
                     });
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
        if ((from.isValid() && end < from) || (to.isValid() && event.startDate > to))
            continue;
        result.append(event);
    }
    return result;
}
