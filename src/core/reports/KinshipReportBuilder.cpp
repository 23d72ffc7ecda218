/*
 * Lists the relatives of one person with their kinship names, grouped by degree and with relatives
 * by marriage last. The path finder supplies the relatives, hidden ones are removed, and the rest
 * are sorted so that each group is contiguous. A single pass then writes one table per group and
 * copies every row into result.items. Grouping depends on the sort coming first.
 */
#include "KinshipReportBuilder.h"

#include "LocalizationManager.h"

#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/relations/RelationshipPathFinder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

QList<ConfigurationPropertyDescription> KinshipReportBuilder::ownProperties()
{
    // The default of 4 generations is repeated in the generations(4) call in buildReport; keep the
    // two equal.
    return {GenealogyReportBuilderConfiguration::generationsProperty(4, 10)};
}

ReportBuildResult KinshipReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    // Without a subject person the result is returned early, with no container and with any error
    // the lookup wrote.
    Person *person = subjectPerson(context, &result.error);
    if (!person)
        return result;
    // Kinship names are made in the language of the report scope, the same one the collator uses
    // for sorting.
    const LocalizationManager *manager = LocalizationManager::localizationManagerForLocaleIdentifier(
        ReportBuildScope::localizationIdentifier());
    std::vector<KinshipRelative> relatives =
        RelationshipPathFinder::relativesOfPerson(person, generations(4), manager);
    // Private relatives are left out where private information is.
    relatives.erase(std::remove_if(relatives.begin(), relatives.end(),
                                   [](const KinshipRelative &r) { return !ReportBuildScope::shows(r.person); }),
                    relatives.end());
    // Blood relatives by degree (generations up plus down, nearer ancestors first), then the
    // relatives by marriage; names in collation order inside.
    QCollator collator{QLocale(ReportBuildScope::localizationIdentifier())};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so relatives that are equal on every key keep the order the finder gave them.
    std::stable_sort(relatives.begin(), relatives.end(),
                     [&](const KinshipRelative &a, const KinshipRelative &b) {
        // Compares enumerator values, so the declaration order of the kinds decides which group
        // comes first.
        if (a.kind != b.kind)
            return a.kind < b.kind;
        // A parent (1 up, 0 down) has degree 1 and comes before a sibling (1 up, 1 down) with
        // degree 2.
        if (a.up + a.down != b.up + b.down)
            return a.up + a.down < b.up + b.down;
        // Within degree 2 this gives grandchild (0 up), sibling (1 up), grandparent (2 up).
        if (a.up != b.up)
            return a.up < b.up;
        return collator.compare(personSortName(a.person), personSortName(b.person)) < 0;
    });

    const QString title = reportName() + QStringLiteral(": ") + personName(person);
    result.container.reset(newContainer(title));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(title, 1).representing(person->uniqueID(), person->entityName()));
    result.items = std::make_shared<ReportBuilderItemsContainer>();
    const QStringList header{text(QStringLiteral("NameColumn")), text(QStringLiteral("RelationshipColumn")),
                             text(QStringLiteral("BirthColumn")), text(QStringLiteral("DeathColumn"))};
    // The group heading becomes an extra first column here, as the exported rows have no headings
    // between them.
    result.items->headerRow = QStringList{text(QStringLiteral("DegreeColumn"))} + header;
    // Also reached when all relatives were hidden. The items then hold a header row and no data.
    if (relatives.empty()) {
        c->addNode(ReportNode::paragraph(text(QStringLiteral("NoRelativesFound"))));
        return result;
    }
    QList<QStringList> rows;
    QString group;
    // Writes the collected rows under the current group heading and empties them for the next
    // group. With no rows it does nothing, which covers the first group change.
    auto flush = [&] {
        if (rows.isEmpty())
            return;
        c->addNode(ReportNode::heading(group, 2));
        c->addNode(ReportNode::table(QList<QStringList>{header} + rows, 1));
        rows.clear();
    };
    for (const KinshipRelative &r : relatives) {
        // Relatives by marriage share one heading whatever their degree; the others get one
        // heading per degree.
        const QString g = r.kind == KinshipRelative::ByMarriage
                              ? text(QStringLiteral("RelativesByMarriageHeading"))
                              : text(QStringLiteral("DegreeHeading")).arg(r.up + r.down);
        if (g != group) {
            // Must run before group is reassigned, or the finished rows would appear under the
            // next heading.
            flush();
            group = g;
        }
        const QStringList row{personName(r.person), r.kinshipName,
                              DateParser::displayStringForDateString(r.person->cachedBirthDate()),
                              DateParser::displayStringForDateString(r.person->cachedDeathDate())};
        rows.append(row);
        result.items->rows.append(QStringList{g} + row);
    }
    // The last group has no following change to trigger its output, so it is written here.
    flush();
    return result;
}
