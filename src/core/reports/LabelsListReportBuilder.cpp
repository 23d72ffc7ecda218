/*
 * Lists labels with the objects that carry them, one row per pair. An object with two labels
 * appears twice, and a label without objects does not appear.
 */
#include "LabelsListReportBuilder.h"

#include "core/model/Label.h"
#include "core/model/ManagedObjectContext.h"

ListReportOptions LabelsListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    options.sortColumnTitleKeys = {QStringLiteral("LabelColumn"), QStringLiteral("ObjectColumn"),
                                   QStringLiteral("KindColumn")};
    // Column 1 is the object, so entries are sorted by object within each label group.
    options.defaultSortColumn = 1;
    options.groupings = {ListReportTableBuilder::GroupByType};
    options.defaultGrouping = ListReportTableBuilder::GroupByType;
    return options;
}

ReportBuildResult LabelsListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ListReportTableBuilder table({{text(QStringLiteral("LabelColumn"))},
                                  {text(QStringLiteral("ObjectColumn"))},
                                  {text(QStringLiteral("KindColumn"))}});
    // Grouping by type uses column 0, the label itself, not the kind column.
    table.setGroupingColumns(-1, -1, 0);
    // A null context leads to a table without rows.
    const ObjectList labels = context ? context->allObjectsOfEntity(QStringLiteral("Label"))
                                      : ObjectList();
    for (BaseObject *object : labels) {
        auto *label = static_cast<Label *>(object);
        for (BaseObject *labeled : label->labeledObjects()) {
            ListReportRow row;
            row.cells = {label->name(), labeled->objectDescription(),
                         entityTitle(labeled->entityName())};
            table.addRow(std::move(row));
        }
    }
    return finishTable(table, context);
}
