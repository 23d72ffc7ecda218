/*
 * Lists the places in scope as a table with one row each, giving name, latitude, longitude and
 * number of uses. listOptions() describes the choices offered, and buildReport() fills the table
 * and hands it to finishTable() with the column to sort by.
 */
#include "PlacesListReportBuilder.h"

#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"

ListReportOptions PlacesListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    // The order counts: buildReport() reads the chosen entry by its index, so 0 sorts by table
    // column 0 and 1 by table column 3.
    options.sortColumnTitleKeys = {QStringLiteral("PlaceColumn"), QStringLiteral("UsesColumn")};
    options.groupings = {ListReportTableBuilder::GroupByInitial};
    options.scopeEntityName = QStringLiteral("Place");
    return options;
}

ReportBuildResult PlacesListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ListReportTableBuilder table({{text(QStringLiteral("PlaceColumn"))},
                                  {text(QStringLiteral("LatitudeColumn"))},
                                  {text(QStringLiteral("LongitudeColumn"))},
                                  {text(QStringLiteral("UsesColumn")), ListReportColumn::Number}});
    table.setGroupingColumns(0, -1, -1);
    for (BaseObject *object : objectsInScope(context, QStringLiteral("Place"))) {
        auto *place = static_cast<Place *>(object);
        const Coordinate *coordinate = place->coordinate();
        // Uses: events at the place or at one of its details, and facts.
        size_t uses = place->events().size() + place->toMany(QStringLiteral("personFacts")).size();
        // A place with 2 events and 1 fact whose two details have 3 and 0 events counts 2 + 1 + 3
        // = 6 uses.
        for (BaseObject *detail : place->placeDetails())
            uses += detail->toMany(QStringLiteral("events")).size();
        ListReportRow row;
        // A place without a coordinate keeps its row, with empty latitude and longitude cells.
        row.cells = {place->normalLocationString(),
                     coordinate ? coordinate->latitudeString() : QString(),
                     coordinate ? coordinate->longitudeString() : QString(), QString::number(uses)};
        table.addRow(std::move(row));
    }
    // The sort option's second entry is the uses column.
    return finishTable(table, context,
                       intOption(ListReportBuilderConfiguration::SortColumnKey) == 1 ? 3 : 0);
}
