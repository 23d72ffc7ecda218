/*
 * Builds a sheet for the one family chosen in the configuration: a block for each partner, the
 * family's events, a table of children, then notes, sources and media. Partners, their parents and
 * the children each pass through ReportBuildScope::shows, so hidden persons leave no trace in
 * those parts. The content goes straight into report nodes, with no item rows for export.
 */
#include "FamilyGroupReportBuilder.h"

#include "core/dates/DateParser.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <algorithm>

QString FamilyGroupReportBuilder::reportName() const
{
    return text(QStringLiteral("FamilyGroupReportName"));
}

bool FamilyGroupReportBuilder::itemContainerIsSuitableForCSVExport() const
{
    // buildReport leaves result.items unset, so there are no rows to export.
    return false;
}

ReportBuildResult FamilyGroupReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    // The lookup is given the result's error field to report through. If no family is found, the
    // result goes back without a container.
    auto *family = static_cast<Family *>(objectForConfigurationKey(
        context, BaseFamilyBasedReportBuilderConfiguration::FamilyKey, QStringLiteral("Family"),
        &result.error));
    if (!family)
        return result;
    result.container.reset(newContainer(family->familyName()));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(family->familyName(), 1)
                   .representing(family->uniqueID(), family->entityName()));
    // Null when there is no configuration or it has another type. The checks near the end then
    // include notes, sources and pictures.
    auto *configuration = dynamic_cast<BaseReportBuilderConfiguration *>(this->configuration());
    // One block per partner: name, life events, parents.
    auto personBlock = [&](const QString &role, Person *person) {
        // A hidden partner loses the whole block, including heading, events and parents.
        if (!ReportBuildScope::shows(person))
            return;
        c->addNode(ReportNode::heading(role + QStringLiteral(": ") + person->fullName(), 2)
                       .representing(person->uniqueID(), person->entityName()));
        // A table is written only from two rows up; a single row counts as no events. The family
        // events below follow the same rule.
        if (const QList<QStringList> rows = eventRows(person->events()); rows.size() > 1)
            c->addNode(ReportNode::table(rows, 1));
        // Parents are filtered one by one, so a shown person may have a hidden parent left out.
        for (BaseObject *parent : person->allParents())
            if (ReportBuildScope::shows(parent))
                c->addNode(ReportNode::paragraph(QList<ReportTextRun>{
                                                 {text(QStringLiteral("ParentRole"))
                                                      + QStringLiteral(": "),
                                                  true},
                                                 {static_cast<Person *>(parent)
                                                      ->fullNameWithBirthDateIfAvailable()}})
                           .representing(parent->uniqueID(), parent->entityName()));
    };
    if (Person *man = family->man())
        personBlock(text(QStringLiteral("HusbandRole")), man);
    if (Person *woman = family->woman())
        personBlock(text(QStringLiteral("WifeRole")), woman);
    if (const QList<QStringList> rows = eventRows(family->events()); rows.size() > 1) {
        c->addNode(ReportNode::heading(text(QStringLiteral("FamilyEventsHeading")), 2));
        c->addNode(ReportNode::table(rows, 1));
    }
    ObjectList children = family->allSortedChildsInFamily();
    // remove_if moves the shown children forward in their existing order and erase cuts off the
    // rest, so the sorting survives. Filtering before the empty check also avoids a heading over
    // an empty table when all children are hidden.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const BaseObject *child) { return !ReportBuildScope::shows(child); }),
                   children.end());
    if (!children.empty()) {
        c->addNode(ReportNode::heading(text(QStringLiteral("ChildrenHeading")), 2));
        // The first row holds the column titles, and each child's cells must follow the same
        // order.
        QList<QStringList> rows{{text(QStringLiteral("NameColumn")),
                                 text(QStringLiteral("BirthColumn")),
                                 text(QStringLiteral("DeathColumn"))}};
        for (BaseObject *object : children) {
            auto *child = static_cast<Person *>(object);
            rows.append({child->fullName(),
                         DateParser::displayStringForDateString(child->cachedBirthDate()),
                         DateParser::displayStringForDateString(child->cachedDeathDate())});
        }
        c->addNode(ReportNode::table(rows, 1));
    }
    if (!configuration || configuration->includesNotes())
        addNotes(c, family);
    if (!configuration || configuration->includesSources())
        addSources(c, family);
    // Unlike notes and sources, media is called in every case, and the picture setting is passed
    // on as an argument.
    addMedia(c, family, !configuration || configuration->includesPictures());
    return result;
}
