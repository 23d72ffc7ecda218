/*
 * Lists to-dos with status, priority, type, due date and the objects they refer to. listOptions
 * adds a status filter to the usual list settings, and buildReport applies it to the objects in
 * scope before adding rows to the table that finishTable completes. Column positions and filter
 * values are plain numbers used in both methods, so a change in one has to be matched in the
 * other.
 */
#include "ToDoListReportBuilder.h"

#include "core/model/ConclusionType.h"

#include <QLocale>
#include "core/model/ManagedObjectContext.h"

namespace {
const QString StatusKey = QStringLiteral("status"); // 0 all, 1 not done, 2 done
} // namespace

ListReportOptions ToDoListReportBuilder::listOptions()
{
    using C = ListReportBuilderConfiguration;
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    // Matches the first five table columns in order. The sixth, with the referenced objects, is
    // not offered for sorting.
    options.sortColumnTitleKeys = {QStringLiteral("TitleColumn"), QStringLiteral("StatusColumn"),
                                   QStringLiteral("PriorityColumn"), QStringLiteral("TypeColumn"),
                                   QStringLiteral("DueColumn")};
    // Counted from zero, so 4 is the due date.
    options.defaultSortColumn = 4;
    options.groupings = {ListReportTableBuilder::GroupByType, ListReportTableBuilder::GroupByYear};
    options.scopeEntityName = QStringLiteral("ToDo");
    options.ownProperties = {
        {StatusKey, 0,
         C::popupControl(QStringLiteral("ToDoStatusOption"),
                         {{QStringLiteral("AllToDos"), 0},
                          {QStringLiteral("OpenToDos"), 1},
                          {QStringLiteral("DoneToDos"), 2}})}};
    return options;
}

ReportBuildResult ToDoListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ListReportTableBuilder table({{text(QStringLiteral("TitleColumn"))},
                                  {text(QStringLiteral("StatusColumn"))},
                                  {text(QStringLiteral("PriorityColumn"))},
                                  {text(QStringLiteral("TypeColumn"))},
                                  {text(QStringLiteral("DueColumn")), ListReportColumn::Date},
                                  {text(QStringLiteral("ObjectsColumn"))}});
    // Positions in the column list above, counted from zero: 4 is the due date and 1 the status.
    // Inserting a column before either of them means changing these numbers too.
    table.setGroupingColumns(-1, 4, 1);
    const int status = intOption(StatusKey);
    for (BaseObject *toDo : objectsInScope(context, QStringLiteral("ToDo"))) {
        auto *statusType =
            static_cast<ConclusionType *>(toDo->toOne(QStringLiteral("statusConclusionType")));
        const bool done = statusType && statusType->identifier() == QLatin1String("_ToDoStatus_Done");
        // A to-do without a status is not done, so it passes filter 1 and is dropped by filter 2.
        // Filter 0 meets neither condition and lets everything through.
        if ((status == 1 && done) || (status == 2 && !done))
            continue;
        // Follows the named relation of this to-do to its type and gives an empty string when none
        // is set.
        auto typeName = [toDo](const char *key) {
            auto *type = static_cast<ConclusionType *>(toDo->toOne(QString::fromLatin1(key)));
            return type ? type->localizedTypeNameStringForDisplay() : QString();
        };
        QStringList objects;
        for (BaseObject *object : toDo->toMany(QStringLiteral("referencedObjects")))
            objects.append(object->objectDescription());
        const QDate due = toDo->value(QStringLiteral("dueDate")).toDate();
        ListReportRow row;
        row.cells = {toDo->value(QStringLiteral("title")).toString(), typeName("statusConclusionType"),
                     typeName("priorityConclusionType"), typeName("typeConclusionType"),
                     due.isValid() ? QLocale(QLocale::English).toString(due, QStringLiteral("d MMM yyyy"))
                                   : QString(),
                     objects.join(QStringLiteral("; "))};
        // The due date is supplied as a real date, because its text does not sort by time: "10 Jan
        // 2025" would come before "2 Mar 2024". Values line up with cells by position.
        row.sortValues = {QVariant(), QVariant(), QVariant(), QVariant(), due};
        table.addRow(std::move(row));
    }
    return finishTable(table, context);
}
