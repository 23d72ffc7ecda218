/*
 * Lists the facts recorded for persons, one row per fact, with type, value, date, person and
 * place. Facts outside the chosen period are skipped; the rest go into a table that finishTable
 * turns into the result.
 */
#include "FactsListReportBuilder.h"

#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

ListReportOptions FactsListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    options.sortColumnTitleKeys = {QStringLiteral("FactColumn"), QStringLiteral("ValueColumn"),
                                   QStringLiteral("DateColumn"), QStringLiteral("PersonColumn")};
    options.groupings = {ListReportTableBuilder::GroupByType, ListReportTableBuilder::GroupByYear};
    // By default the facts are grouped by type and sorted by column 3, the person, counting from
    // 0.
    options.defaultGrouping = ListReportTableBuilder::GroupByType;
    options.defaultSortColumn = 3;
    options.hasPeriod = true;
    return options;
}

ReportBuildResult FactsListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ListReportTableBuilder table({{text(QStringLiteral("FactColumn"))},
                                  {text(QStringLiteral("ValueColumn"))},
                                  {text(QStringLiteral("DateColumn")), ListReportColumn::Date},
                                  {text(QStringLiteral("PersonColumn"))},
                                  {text(QStringLiteral("PlaceColumn"))}});
    // Years are taken from the date in column 2 and types from column 0; there is no column for
    // grouping by initial.
    table.setGroupingColumns(-1, 2, 0);
    // A null context gives an empty list and thus a report without rows.
    const ObjectList facts = context ? context->allObjectsOfEntity(QStringLiteral("PersonFact"))
                                     : ObjectList();
    table.reserve(facts.size());
    const ListReportPeriod period = this->period();
    for (BaseObject *fact : facts) {
        // Facts are read through generic property keys, so the strings here must match the names
        // in the model.
        const QDate date = fact->value(QStringLiteral("dateForSorting")).toDate();
        if (!period.contains(date))
            continue;
        BaseObject *type = fact->toOne(QStringLiteral("conclusionType"));
        auto *person = static_cast<Person *>(fact->toOne(QStringLiteral("person")));
        ListReportRow row;
        row.cells = {
            type ? type->objectDescription() : QString(),
            fact->value(QStringLiteral("value")).toString(),
            DateParser::displayStringForDateString(fact->value(QStringLiteral("date")).toString()),
            personSortName(person), placeOfEvent(fact)};
        // The two empty values are placeholders that move the date to position 2, under its own
        // column. Moving the date column means changing this list and the grouping columns too.
        row.sortValues = {QVariant(), QVariant(), date};
        table.addRow(std::move(row));
    }
    return finishTable(table, context);
}
