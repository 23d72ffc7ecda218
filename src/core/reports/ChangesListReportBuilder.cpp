/*
 * Lists the objects changed within a chosen number of days, one table row per object with its last
 * change date, description, kind and the keys touched. buildReport() first reads the change log
 * into a map by object ID, then walks the listed entities, keeps those whose own change date falls
 * in the period and looks their keys up in the map. The change date alone decides whether an
 * object appears; the log only fills the last column. finishTable() turns the collected rows into
 * the result.
 */
#include "ChangesListReportBuilder.h"

#include "ReportClock.h"

#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"

#include <QHash>
#include <QLocale>

namespace {
const QString DaysKey = QStringLiteral("days"); // the last n days up to today; 0 for all

// Objects of other entities never get a row, even when the change log has entries for them.
const char *const ListedEntities[] = {"Person", "Family", "Event", "PersonFact", "Place",
                                      "Source", "BaseMedia", "ToDo", "Story", "Note",
                                      "PersonGroup", "SourceRepository", "DNATestResult"};
} // namespace

ListReportOptions ChangesListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    // These are the text keys of the first three columns in buildReport(); the column of changed
    // keys is not offered for sorting.
    options.sortColumnTitleKeys = {QStringLiteral("ChangedColumn"), QStringLiteral("ObjectColumn"),
                                   QStringLiteral("KindColumn")};
    options.defaultDescending = true;
    options.groupings = {ListReportTableBuilder::GroupByType};
    options.ownProperties = {
        {DaysKey, 30,
         ListReportBuilderConfiguration::numberControl(QStringLiteral("LastDaysOption"), 0, 36500)}};
    return options;
}

ReportBuildResult ChangesListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ListReportTableBuilder table({{text(QStringLiteral("ChangedColumn")), ListReportColumn::Number},
                                  {text(QStringLiteral("ObjectColumn"))},
                                  {text(QStringLiteral("KindColumn"))},
                                  {text(QStringLiteral("ChangesColumn"))}});
    // Index 2 is the kind column above, so it has to follow when columns are added or moved.
    table.setGroupingColumns(-1, -1, 2);
    const int days = std::max(0, intOption(DaysKey));
    // The period ends with today and takes whole days.
    const QDate today = ReportClock::today();
    // The end is exclusive: the first moment of tomorrow, so a change made late today still
    // counts.
    const QDateTime end = today.addDays(1).startOfDay();
    // With 30 days the start is today minus 29, which makes 30 days including today. With 0 the
    // start stays invalid and the period has no lower limit.
    const QDateTime start = days > 0 ? today.addDays(1 - days).startOfDay() : QDateTime();

    // What the change log knows of each object: the keys of its latest entry.
    QHash<QString, std::pair<QDateTime, QStringList>> logged;
    if (context)
        for (BaseObject *entry : context->allObjectsOfEntity(QStringLiteral("ChangeLogEntry"))) {
            const QString id = entry->value(QStringLiteral("objectUniqueID")).toString();
            const QDateTime when = entry->value(QStringLiteral("date")).toDateTime();
            // A first lookup inserts a pair with an invalid date, which the next test reads as
            // nothing known yet.
            auto &known = logged[id];
            // Entries may come in any order; an older one never replaces a newer one, and of two
            // with the same date the one read later wins.
            if (known.first.isValid() && known.first > when)
                continue;
            QStringList keys;
            for (BaseObject *sub : entry->toMany(QStringLiteral("subEntries")))
                keys.append(sub->value(QStringLiteral("key")).toString());
            known = {when, keys};
        }

    const QLocale locale(QLocale::English);
    for (const char *entity : ListedEntities) {
        if (!context)
            break;
        for (BaseObject *object : context->allObjectsOfEntity(QString::fromLatin1(entity))) {
            const QDateTime changed = object->changeDate();
            if (!changed.isValid() || changed >= end || (start.isValid() && changed < start))
                continue;
            ListReportRow row;
            // The day in the form chosen under Preferences › Dates, then the time of day.
            const QDateTime local = changed.toLocalTime();
            // An object without a log entry still gets its row, with an empty last cell.
            row.cells = {DateParser::stringFromDateInDefaultFormat(local.date()) + QLatin1Char(' ') +
                             locale.toString(local.time(), QLocale::ShortFormat),
                         object->objectDescription(), entityTitle(object->entityName()),
                         logged.value(object->uniqueID()).second.join(QStringLiteral(", "))};
            // The first column sorts by milliseconds, since its displayed text need not sort in
            // time order.
            row.sortValues = {double(changed.toMSecsSinceEpoch())};
            table.addRow(std::move(row));
        }
    }
    return finishTable(table, context);
}
