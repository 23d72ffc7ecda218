/*
 * Lists persons in scope with their recorded LDS ordinances, one column per ordinance. Four come
 * from the person's own events, while sealings to a spouse come from the families in which the
 * person is a parent. Persons with none of these get no row.
 */
#include "LDSOrdinancesListReportBuilder.h"

#include "core/dates/DateParser.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

ListReportOptions LDSOrdinancesListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    options.sortColumnTitleKeys = {QStringLiteral("NameColumn")};
    options.groupings = {ListReportTableBuilder::GroupByInitial};
    options.scopeEntityName = QStringLiteral("Person");
    return options;
}

ReportBuildResult LDSOrdinancesListReportBuilder::buildReport(ManagedObjectContext *context)
{
    // The order must match the four columns after the name, since cells are appended by position.
    static const char *const personOrdinances[] = {
        "_PersonEvent_LDSBaptism", "_PersonEvent_LDSConfirmation", "_PersonEvent_LDSEndowment",
        "_PersonEvent_LDSSealingChild"};
    ListReportTableBuilder table({{text(QStringLiteral("NameColumn"))},
                                  {text(QStringLiteral("LDSBaptismColumn"))},
                                  {text(QStringLiteral("LDSConfirmationColumn"))},
                                  {text(QStringLiteral("LDSEndowmentColumn"))},
                                  {text(QStringLiteral("LDSSealingToParentsColumn"))},
                                  {text(QStringLiteral("LDSSealingToSpouseColumn"))}});
    // Only grouping by initial is offered, and it uses the name in column 0.
    table.setGroupingColumns(0, -1, -1);
    // An ordinance cell: its date and temple or place, or "yes" when neither is known.
    auto cellFor = [this](const Event *event) {
        // No event gives an empty cell, which differs from a recorded event without details.
        if (!event)
            return QString();
        QStringList parts{DateParser::displayStringForDateString(event->date()),
                          placeOfEvent(event)};
        // Removes empty parts, so a date without a place is shown alone, with no stray comma.
        parts.removeAll(QString());
        return parts.isEmpty() ? text(QStringLiteral("OrdinanceRecorded"))
                               : parts.join(QStringLiteral(", "));
    };
    for (BaseObject *object : objectsInScope(context, QStringLiteral("Person"))) {
        auto *person = static_cast<Person *>(object);
        ListReportRow row;
        // Becomes true once any ordinance is found, and decides at the end whether the row is
        // added.
        bool any = false;
        row.cells.append(personSortName(person));
        for (const char *identifier : personOrdinances) {
            const Event *event =
                person->firstEventWithConclusionTypeIdentifier(QString::fromLatin1(identifier));
            any = any || event;
            row.cells.append(cellFor(event));
        }
        // A person may have several families; each adds at most one sealing, its first matching
        // event.
        QStringList sealings;
        for (BaseObject *family : person->familiesWithPersonAsParent())
            if (const Event *event = static_cast<Family *>(family)->firstEventWithConclusionTypeIdentifier(
                    QStringLiteral("_FamilyEvent_LDSSealingSpouse")))
                sealings.append(cellFor(event));
        any = any || !sealings.isEmpty();
        // Appended even when empty, so that each row has six cells. The semicolon separates
        // sealings because a comma already separates date and place within one.
        row.cells.append(sealings.join(QStringLiteral("; ")));
        if (any)
            table.addRow(std::move(row));
    }
    return finishTable(table, context);
}
