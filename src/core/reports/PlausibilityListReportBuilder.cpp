/*
 * Runs the plausibility analysis over the persons in scope and their families and lists each
 * result as a row. buildReport() first gathers the objects to look at, hands them to a
 * PlausibilityAnalyzer, and then splits the objects of each result between the person column and
 * the column of others involved.
 */
#include "PlausibilityListReportBuilder.h"

#include "core/maintenance/PlausibilityAnalyzer.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QSet>

ListReportOptions PlausibilityListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    options.sortColumnTitleKeys = {QStringLiteral("PersonColumn"), QStringLiteral("RuleColumn")};
    options.groupings = {ListReportTableBuilder::GroupByInitial, ListReportTableBuilder::GroupByType};
    options.scopeEntityName = QStringLiteral("Person");
    return options;
}

ReportBuildResult PlausibilityListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ListReportTableBuilder table({{text(QStringLiteral("PersonColumn"))},
                                  {text(QStringLiteral("RuleColumn"))},
                                  {text(QStringLiteral("FindingColumn"))},
                                  {text(QStringLiteral("AlsoInvolvedColumn"))}});
    // The person in column 0 serves the grouping by initial, the rule in column 1 the grouping by
    // type.
    table.setGroupingColumns(0, -1, 1);
    // The persons of the scope and the families they head or are children of.
    ObjectList objects = objectsInScope(context, QStringLiteral("Person"));
    // An empty scope option stands for everybody. The families then come straight from the context
    // in one go, including those without a parent.
    const bool everybody = stringOption(ListReportBuilderConfiguration::ScopeKey).isEmpty();
    if (everybody && context) {
        const ObjectList families = context->allObjectsOfEntity(QStringLiteral("Family"));
        objects.insert(objects.end(), families.begin(), families.end());
    } else {
        // Two partners in scope share a family; the set has it added once, when the first of them
        // is met.
        QSet<BaseObject *> seen;
        // The count is taken before the loop because families are appended to the same list: the
        // cast to Person holds only for these first entries. Going by index also keeps the loop
        // valid while the list grows.
        const size_t persons = objects.size();
        for (size_t i = 0; i < persons; ++i) {
            auto *person = static_cast<Person *>(objects[i]);
            ObjectList families = person->familiesWithPersonAsParent();
            for (BaseObject *family : families)
                if (!seen.contains(family)) {
                    seen.insert(family);
                    objects.push_back(family);
                }
        }
    }
    PlausibilityAnalyzer analyzer(context);
    analyzer.setObjectsToAnalyze(objects);
    for (const PlausibilityResult &result : analyzer.analyze()) {
        const PlausibilityRule *rule =
            PlausibilityAnalyzer::ruleForIdentifier(result.responsibleSubPlausibilityAnalyzerClassName);
        const Person *person = nullptr;
        QStringList involved;
        // The row names its person; the objects column names the others involved.
        for (BaseObject *object : result.affectedObjects) {
            // The first person met takes the person column. A result affecting persons A and B and
            // family F becomes A's row, with the descriptions of B and F in the last column;
            // without a person, all objects go there.
            if (!person && object->isKindOfEntity(QStringLiteral("Person")))
                person = static_cast<Person *>(object);
            else
                involved.append(object->objectDescription());
        }
        ListReportRow row;
        // A result whose rule is not found keeps its row, with an empty rule cell.
        row.cells = {personSortName(person),
                     rule ? PlausibilityAnalyzer::titleOfRule(*rule) : QString(),
                     result.localizedDescription, involved.join(QStringLiteral("; "))};
        table.addRow(std::move(row));
    }
    return finishTable(table, context);
}
