/*
 * Builds a report of one person's events as a table, together with the events of the families in
 * which the person is a parent. The same rows feed both the report nodes and a separate items
 * container, which is what makes the CSV export possible. Without a subject person the result
 * carries just the error set during the lookup.
 */
#include "PersonEventsReportBuilder.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

QString PersonEventsReportBuilder::reportName() const
{
    return text(QStringLiteral("PersonEventsReportName"));
}

bool PersonEventsReportBuilder::itemContainerIsSuitableForCSVExport() const
{
    return true;
}

ReportBuildResult PersonEventsReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    Person *person = subjectPerson(context, &result.error);
    if (!person)
        return result;
    // The person's own events and those of the families the person heads (private events, and
    // those of private families, left out where private information is).
    ObjectList events = person->events();
    for (BaseObject *family : person->familiesWithPersonAsParent())
        if (ReportBuildScope::shows(family))
            for (BaseObject *event : static_cast<Family *>(family)->events())
            events.push_back(event);
    // The first row holds the column titles, which is why the table is given one header row and
    // the items container gets the rows split after it.
    const QList<QStringList> rows = eventRows(events);
    result.container.reset(newContainer(person->fullName()));
    result.container->addNode(ReportNode::heading(person->fullName(), 1)
                                  .representing(person->uniqueID(), person->entityName()));
    result.container->addNode(ReportNode::heading(text(QStringLiteral("EventsHeading")), 2));
    result.container->addNode(ReportNode::table(rows, 1));
    result.items = std::make_shared<ReportBuilderItemsContainer>();
    result.items->headerRow = rows.first();
    result.items->rows = rows.mid(1);
    return result;
}
