/*
 * Lists the birthdays and wedding anniversaries that fall in the coming weeks, counted from the
 * report clock's today. One pass over the persons in scope adds birthdays and gathers their
 * families, and a second pass over those families adds weddings. Both passes go through the same
 * add lambda, which decides whether a date falls in the window and makes the row. The table then
 * sorts and groups the rows by the options that listOptions() declares.
 */
#include "AnniversaryListReportBuilder.h"

#include "ReportClock.h"

#include "core/dates/DateParser.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <QLocale>
#include <QSet>

namespace {
const QString WeeksKey = QStringLiteral("weeks");
const QString OnlyLivingKey = QStringLiteral("onlyLiving");

// The next day on or after `from` with the month and day (29 February as 28 February in other
// years).
QDate nextOccurrence(int month, int day, const QDate &from)
{
    // Two years are enough. From 20 December 2025, 3 January has passed in 2025 and is found in
    // 2026. From 1 March 2027, 29 February is tried as 28 February 2027, which has passed, and
    // then found as 29 February 2028.
    for (int year = from.year(); year <= from.year() + 1; ++year) {
        QDate d(year, month, day);
        if (!d.isValid() && month == 2 && day == 29)
            d = QDate(year, 2, 28);
        if (d.isValid() && d >= from)
            return d;
    }
    // Reached for a day that exists in neither year, such as 31 April; callers test isValid().
    return {};
}
} // namespace

ListReportOptions AnniversaryListReportBuilder::listOptions()
{
    using C = ListReportBuilderConfiguration;
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    // buildReport() reads the chosen sort column as an index into this list, so the order matters.
    options.sortColumnTitleKeys = {QStringLiteral("DateColumn"), QStringLiteral("NameColumn")};
    options.groupings = {ListReportTableBuilder::GroupByType};
    options.scopeEntityName = QStringLiteral("Person");
    options.ownProperties = {
        {WeeksKey, 4, C::numberControl(QStringLiteral("WeeksAheadOption"), 1, 52)},
        {OnlyLivingKey, true, C::checkboxControl(QStringLiteral("OnlyLivingOption"))}};
    return options;
}

ReportBuildResult AnniversaryListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ListReportTableBuilder table({{text(QStringLiteral("DateColumn")), ListReportColumn::Date},
                                  {text(QStringLiteral("OccasionColumn"))},
                                  {text(QStringLiteral("NameColumn"))},
                                  {text(QStringLiteral("YearsColumn")), ListReportColumn::Number},
                                  {text(QStringLiteral("OriginalDateColumn"))}});
    // Column 1, the occasion, is the one named for grouping, in line with GroupByType as the
    // grouping offered.
    table.setGroupingColumns(-1, -1, 1);
    const QDate today = ReportClock::today();
    // The last day is included: 4 weeks run from today to today + 27. The limit of 52 weeks, or
    // 364 days, keeps a second occurrence of the same anniversary out of the window, so looking at
    // the next one is enough.
    const QDate last = today.addDays(7 * std::clamp(intOption(WeeksKey), 1, 52) - 1);
    const bool onlyLiving = boolOption(OnlyLivingKey);
    const QLocale locale(QLocale::English);

    // The sortable day of a date with a known day is that day, so only dates whose sortable day
    // falls in the window are read fully (those without a day sort on 1 January).
    auto inWindow = [&](const QDate &sortable) {
        if (!sortable.isValid())
            return false;
        const QDate next = nextOccurrence(sortable.month(), sortable.day(), today);
        return next.isValid() && next <= last;
    };
    // Takes a null event, so callers can pass a missing birth or marriage straight on.
    auto add = [&](const Event *event, const QString &occasion, const QString &name) {
        if (!event || !inWindow(event->dateForSorting()))
            return;
        int month = 0, day = 0;
        // A date without a day can pass the first test when 1 January is in the window; it is
        // dropped here.
        if (!knownDayAndMonth(event->date(), &month, &day))
            return;
        const QDate next = nextOccurrence(month, day, today);
        if (!next.isValid() || next > last)
            return;
        // A birth in 1950 with its next birthday in 2025 gives 75. Zero or less leaves the cell
        // blank but still serves as the sort value.
        const int years = next.year() - event->dateForSorting().year();
        ListReportRow row;
        row.cells = {locale.toString(next, QStringLiteral("ddd d MMM yyyy")), occasion, name,
                     years > 0 ? QString::number(years) : QString(),
                     DateParser::displayStringForDateString(event->date())};
        row.sortValues = {next, QVariant(), QVariant(), years};
        table.addRow(std::move(row));
    };
    const QString birthday = text(QStringLiteral("BirthdayOccasion"));
    const QString wedding = text(QStringLiteral("WeddingAnniversaryOccasion"));
    QSet<BaseObject *> seenFamilies;
    ObjectList families;
    for (BaseObject *object : objectsInScope(context, QStringLiteral("Person"))) {
        auto *person = static_cast<Person *>(object);
        // Both partners lead to the same family, so the set keeps a wedding from being listed
        // twice.
        for (BaseObject *family : person->familiesWithPersonAsParent())
            if (!seenFamilies.contains(family)) {
                seenFamilies.insert(family);
                families.push_back(family);
            }
        if (onlyLiving && !person->isLiving())
            continue;
        add(person->birthEvent(), birthday, personName(person));
    }
    for (BaseObject *object : families) {
        auto *family = static_cast<Family *>(object);
        Person *man = family->man();
        Person *woman = family->woman();
        // A partner who isn't recorded doesn't count as dead: a family with one known, living
        // partner stays in.
        if (onlyLiving && ((man && !man->isLiving()) || (woman && !woman->isLiving())))
            continue;
        add(family->firstEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage")),
            wedding, coupleName(family));
    }
    const QStringList intro{
        text(QStringLiteral("AnniversaryPeriodLine"))
            .arg(locale.toString(today, QLocale::LongFormat), locale.toString(last, QLocale::LongFormat))};
    // Sort option 1 is the name, which is table column 2 because the occasion stands between;
    // other values sort by date, column 0. The row count is right only after both passes have
    // added their rows.
    return table.finish(reportName(), intro + introLines(context, table.rowCount()),
                        intOption(ListReportBuilderConfiguration::SortColumnKey) == 1 ? 2 : 0,
                        boolOption(ListReportBuilderConfiguration::SortDescendingKey),
                        intOption(ListReportBuilderConfiguration::GroupingKey), showsEntriesAsList());
}
