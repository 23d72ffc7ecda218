/*
 * Builds the list report for one data mode of the person analysis, with name, birth and death
 * columns. The mode is read from the report's own option, PersonAnalysisAnalyzer filters the
 * persons in scope by it, and the shared table builder then sorts, groups and finishes the rows.
 * The mode also supplies the second half of the title and the first intro line.
 */
#include "PersonAnalysisListReportBuilder.h"

#include "LocalizationManager.h"
#include "PersonAnalysisAnalyzer.h"

#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

ListReportOptions PersonAnalysisListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    options.sortColumnTitleKeys = {QStringLiteral("NameColumn"), QStringLiteral("BirthColumn"),
                                   QStringLiteral("DeathColumn")};
    options.groupings = {ListReportTableBuilder::GroupByInitial, ListReportTableBuilder::GroupByYear};
    options.scopeEntityName = QStringLiteral("Person");
    // The pane's type column chooses the data mode; the options panel has no control for it.
    options.ownProperties = {{DataModeKey, int(PersonAnalysisAnalyzer::WithoutParents)}};
    return options;
}

ReportBuildResult PersonAnalysisListReportBuilder::buildReport(ManagedObjectContext *context)
{
    const LocalizationManager *manager = LocalizationManager::localizationManagerForLocaleIdentifier(
        ReportBuildScope::localizationIdentifier());
    int mode = intOption(DataModeKey);
    // A stored number that is no longer a mode, or is a separator, falls back to the default mode;
    // otherwise the list, title suffix and description would come out empty.
    if (!PersonAnalysisAnalyzer::isDataMode(mode))
        mode = PersonAnalysisAnalyzer::WithoutParents;
    ListReportTableBuilder table({{text(QStringLiteral("NameColumn"))},
                                  {text(QStringLiteral("BirthColumn")), ListReportColumn::Date},
                                  {text(QStringLiteral("DeathColumn")), ListReportColumn::Date}});
    // Initials are taken from the name in column 0 and years from the birth date in column 1.
    table.setGroupingColumns(0, 1, -1);
    const ObjectList found = PersonAnalysisAnalyzer::personsForDataMode(
        objectsInScope(context, QStringLiteral("Person")), mode);
    table.reserve(found.size());
    for (BaseObject *object : found) {
        auto *person = static_cast<Person *>(object);
        ListReportRow row;
        row.cells = {personSortName(person),
                     DateParser::displayStringForDateString(person->cachedBirthDate()),
                     DateParser::displayStringForDateString(person->cachedDeathDate())};
        // The cells hold dates as display text, so the real dates go along for sorting. The
        // positions must match those of the cells; the name has no separate sort value.
        row.sortValues = {QVariant(), person->cachedBirthDateAsDate(),
                          person->cachedDeathDateAsDate()};
        table.addRow(std::move(row));
    }
    QStringList intro{PersonAnalysisAnalyzer::descriptionOfDataMode(mode, manager)};
    // The count must be read after the loop, when the rows have been added.
    intro.append(introLines(context, table.rowCount()));
    const QString title = reportName() + QStringLiteral(": ")
                          + PersonAnalysisAnalyzer::titleOfDataMode(mode, manager);
    return table.finish(title, intro, intOption(ListReportBuilderConfiguration::SortColumnKey),
                        boolOption(ListReportBuilderConfiguration::SortDescendingKey),
                        intOption(ListReportBuilderConfiguration::GroupingKey), showsEntriesAsList());
}
