/*
 * Lists the families in scope as a table of marriages with husband, wife, date, place and number
 * of children. listOptions() states what can be sorted, grouped and filtered, and buildReport()
 * fills one row for each family whose marriage date lies in the chosen period, then leaves the
 * rest to finishTable().
 */
#include "MarriageListReportBuilder.h"

#include "core/dates/DateParser.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

ListReportOptions MarriageListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    options.sortColumnTitleKeys = {QStringLiteral("HusbandRole"), QStringLiteral("WifeRole"),
                                   QStringLiteral("MarriageColumn")};
    options.groupings = {ListReportTableBuilder::GroupByInitial, ListReportTableBuilder::GroupByYear};
    options.hasPeriod = true;
    options.scopeEntityName = QStringLiteral("Family");
    return options;
}

ReportBuildResult MarriageListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ListReportTableBuilder table({{text(QStringLiteral("HusbandRole"))},
                                  {text(QStringLiteral("WifeRole"))},
                                  {text(QStringLiteral("MarriageColumn")), ListReportColumn::Date},
                                  {text(QStringLiteral("PlaceColumn"))},
                                  {text(QStringLiteral("ChildrenColumn")), ListReportColumn::Number}});
    // Columns count from zero: 0 is the husband and 2 the marriage date, so these numbers must
    // follow any change in the column order above.
    table.setGroupingColumns(0, 2, -1);
    const ListReportPeriod period = this->period();
    for (BaseObject *object : objectsInScope(context, QStringLiteral("Family"))) {
        auto *family = static_cast<Family *>(object);
        const QDate married = family->value(QStringLiteral("cached_marriageDateAsDate")).toDate();
        if (!period.contains(married))
            continue;
        ListReportRow row;
        row.cells = {personSortName(family->man()), personSortName(family->woman()),
                     DateParser::displayStringForDateString(family->cachedMarriageDate()),
                     placeOfEvent(family->firstEventWithConclusionTypeIdentifier(
                         QStringLiteral("_FamilyEvent_Marriage"))),
                     QString::number(family->children().size())};
        // One value for each cell, in the same order. Date and count are given as typed values,
        // since as text "10" would sort before "9".
        row.sortValues = {QVariant(), QVariant(), married, QVariant(),
                          qulonglong(family->children().size())};
        table.addRow(std::move(row));
    }
    return finishTable(table, context);
}
