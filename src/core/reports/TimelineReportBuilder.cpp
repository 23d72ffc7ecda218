/*
 * Lists the events in one person's life by date, with the person's age, what happened and where.
 * Events are first collected from the person and, if the option is on, from the person's families,
 * partners, children and parents; they are then sorted and turned into rows. Each source of events
 * is filtered on its way in, so the sorting and output steps do no filtering of their own. The
 * rows go both to the document table and to the item container.
 */
#include "TimelineReportBuilder.h"

#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <algorithm>

QList<ConfigurationPropertyDescription> TimelineReportBuilder::ownProperties()
{
    // The option is on by default and is read back in buildReport under the same key.
    return {GenealogyReportBuilderConfiguration::checkboxProperty(
        IncludeFamilyEventsKey, true, QStringLiteral("IncludeFamilyEventsOption"))};
}

ReportBuildResult TimelineReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    Person *person = subjectPerson(context, &result.error);
    if (!person)
        return result;
    // Pairs an event, which is only pointed to and not owned, with its description. An empty
    // description means that the row falls back to the plain type name of the event.
    struct Entry
    {
        const Event *event;
        QString what;
    };
    // Where private information is left out: private events, private families and their
    // events, and private relatives with theirs.
    auto shown = [](const BaseObject *event) {
        return !static_cast<const Event *>(event)->isAssertedNotToHaveHappened() && ReportBuildScope::shows(event);
    };
    std::vector<Entry> entries;
    for (BaseObject *event : person->events())
        if (shown(event))
            entries.push_back({static_cast<Event *>(event), QString()});
    const bool family = boolOption(IncludeFamilyEventsKey);
    auto typeName = [](const Event *event) {
        const ConclusionType *type = event->conclusionType();
        return type ? type->localizedTypeNameStringForDisplay() : QString();
    };
    // "Birth of son Paul": an event of a relative, named by the relationship.
    auto relativeEvent = [&](const Event *event, const QString &roleKey, const Person *relative) {
        if (event && ReportBuildScope::shows(relative) && shown(event))
            entries.push_back({event, text(QStringLiteral("TimelineRelativeEvent"))
                                          .arg(typeName(event), text(roleKey), personName(relative))});
    };
    // Builds the text key for a role, such as "TimelineRole_Child_m" for a male child; any gender
    // other than male or female gives "_u". The person is dereferenced, so it must not be null.
    auto gendered = [](const char *base, const Person *p) {
        const char *suffix = p->gender() == Person::Male ? "_m" : (p->gender() == Person::Female ? "_f" : "_u");
        return QStringLiteral("TimelineRole_") + QLatin1String(base) + QLatin1String(suffix);
    };
    if (family) {
        for (BaseObject *object : person->familiesWithPersonAsParent()) {
            auto *f = static_cast<Family *>(object);
            if (!ReportBuildScope::shows(f))
                continue;
            // A hidden partner is treated like an unknown one: the family's events stay in the
            // list without a name, and the partner's death is left out.
            const Person *partner = f->partnerForPerson(person);
            if (partner && !ReportBuildScope::shows(partner))
                partner = nullptr;
            for (BaseObject *event : f->events())
                if (shown(event))
                    entries.push_back({static_cast<Event *>(event),
                                   partner ? text(QStringLiteral("TimelineWithPartner"))
                                                 .arg(typeName(static_cast<Event *>(event)),
                                                      personName(partner))
                                           : QString()});
            if (partner)
                relativeEvent(partner->deathEvent(), gendered("Partner", partner), partner);
            // Only births and deaths of children are taken; the rest of their lives stays out of
            // this timeline.
            for (BaseObject *c : f->allSortedChildsInFamily()) {
                auto *child = static_cast<Person *>(c);
                relativeEvent(child->birthEvent(), gendered("Child", child), child);
                relativeEvent(child->deathEvent(), gendered("Child", child), child);
            }
        }
        for (BaseObject *p : person->allParents()) {
            auto *parent = static_cast<Person *>(p);
            relativeEvent(parent->deathEvent(), gendered("Parent", parent), parent);
        }
    }
    // Dated events come first and undated ones last; without the validity test, invalid dates
    // would compare as smaller and lead the list. Being stable, the sort keeps events of equal
    // date in the order they were collected: the person's own, then each family's, then the
    // parents' deaths.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const QDate da = a.event->dateForSorting(), db = b.event->dateForSorting();
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da < db;
    });
    const QString title = reportName() + QStringLiteral(": ") + personName(person);
    result.container.reset(newContainer(title));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(title, 1).representing(person->uniqueID(), person->entityName()));
    const QStringList header{text(QStringLiteral("DateColumn")), text(QStringLiteral("AgeColumn")),
                             text(QStringLiteral("EventColumn")), text(QStringLiteral("PlaceColumn"))};
    result.items = std::make_shared<ReportBuilderItemsContainer>();
    result.items->headerRow = header;
    // The item container already exists with its header at this point, so an empty timeline still
    // gives an export its columns.
    if (entries.empty()) {
        c->addNode(ReportNode::paragraph(text(QStringLiteral("NoEventsKnown"))));
        return result;
    }
    const QDate born = person->cachedBirthDateAsDate();
    QList<QStringList> rows{header};
    for (const Entry &entry : entries) {
        // A negative result leaves the cell empty, while 0 is printed, as for the birth itself.
        // For events of relatives this is still the subject's age, not the relative's.
        const int age = yearsBetween(born, entry.event->dateForSorting());
        rows.append({DateParser::displayStringForDateString(entry.event->date()),
                     age >= 0 ? QString::number(age) : QString(),
                     entry.what.isEmpty() ? typeName(entry.event) : entry.what,
                     placeOfEvent(entry.event)});
        // rows starts with the header for the document table; the container keeps its header apart
        // and so gets only the data rows.
        result.items->rows.append(rows.last());
    }
    c->addNode(ReportNode::table(rows, 1));
    return result;
}
