/*
 * Builds a table with one row for each source in scope, showing its description, author,
 * repository and number of citations. listOptions describes the sorting, grouping and scope on
 * offer, while buildReport fills a table builder and hands it to finishTable. Both refer to
 * columns by position, so the sort keys and the table columns have to stay in the same order.
 */
#include "SourcesListReportBuilder.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Source.h"

ListReportOptions SourcesListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    options.sortColumnTitleKeys = {QStringLiteral("TitleColumn"), QStringLiteral("AuthorColumn"),
                                   QStringLiteral("RepositoryColumn"),
                                   QStringLiteral("CitationsColumn")};
    options.groupings = {ListReportTableBuilder::GroupByInitial};
    options.scopeEntityName = QStringLiteral("Source");
    return options;
}

ReportBuildResult SourcesListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ListReportTableBuilder table({{text(QStringLiteral("TitleColumn"))},
                                  {text(QStringLiteral("AuthorColumn"))},
                                  {text(QStringLiteral("RepositoryColumn"))},
                                  {text(QStringLiteral("CitationsColumn")), ListReportColumn::Number}});
    // Column 0, the title, supplies the initial to group by; -1 stands for the groupings that
    // listOptions does not offer.
    table.setGroupingColumns(0, -1, -1);
    for (BaseObject *object : objectsInScope(context, QStringLiteral("Source"))) {
        auto *source = static_cast<Source *>(object);
        // May be null when the source has no repository; its cell is then left empty.
        BaseObject *repository = source->toOne(QStringLiteral("repository"));
        ListReportRow row;
        row.cells = {source->objectDescription(), source->value(QStringLiteral("author")).toString(),
                     repository ? repository->objectDescription() : QString(),
                     QString::number(source->sourceContainerRelations().size())};
        table.addRow(std::move(row));
    }
    return finishTable(table, context);
}
