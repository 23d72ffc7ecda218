/*
 * Lists events in a table of date, type, place, owner and description, one row per event. The type
 * popup and buildReport both rely on eventTypes: the popup numbers the types in its order, and the
 * build turns the chosen number back into an identifier. Events that pass the type and period
 * filters become rows, and finishTable turns the table into the result.
 */
#include "EventsListReportBuilder.h"

#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/StandardConclusionTypes.h"

#include <cstring>

namespace {
const QString EventTypeKey = QStringLiteral("eventType");

// The standard event types the type option offers; tag 0 is every type, tag n the n-th.
std::vector<const StandardConclusionTypeDescription *> eventTypes()
{
    std::vector<const StandardConclusionTypeDescription *> types;
    // strcmp gives 0 on a match, so both person and family event types are kept. The vector stores
    // pointers into the collection from all(), which must therefore outlive it.
    for (const StandardConclusionTypeDescription &d : StandardConclusionTypes::all())
        if (!std::strcmp(d.entityName, "ConclusionPersonEventType")
            || !std::strcmp(d.entityName, "ConclusionFamilyEventType"))
            types.push_back(&d);
    return types;
}
} // namespace

ListReportOptions EventsListReportBuilder::listOptions()
{
    ListReportOptions options;
    options.configurationClassName = ConfigurationClassName;
    // These keys follow the order of the first four table columns in buildReport; the description
    // column is not offered for sorting.
    options.sortColumnTitleKeys = {QStringLiteral("DateColumn"), QStringLiteral("EventColumn"),
                                   QStringLiteral("PlaceColumn"), QStringLiteral("ForColumn")};
    options.groupings = {ListReportTableBuilder::GroupByYear, ListReportTableBuilder::GroupByType};
    options.hasPeriod = true;
    // The default 0 is the tag of the entry for all types, so a fresh configuration does not
    // filter by type.
    options.ownProperties = {{EventTypeKey, 0, [](const BaseConfiguration *) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(QStringLiteral("EventTypeOption")));
        PopupItemConfigurationUserInterfaceControlConfiguration all;
        all.setTitle(text(QStringLiteral("AllEventTypes")));
        all.setTag(0);
        QList<PopupItemConfigurationUserInterfaceControlConfiguration> items{all};
        int tag = 0;
        for (const StandardConclusionTypeDescription *d : eventTypes()) {
            PopupItemConfigurationUserInterfaceControlConfiguration item;
            item.setTitle(QString::fromUtf8(d->englishName));
            // Incremented before use, so the first type gets tag 1 and 0 stays reserved for all
            // types.
            item.setTag(++tag);
            items.append(item);
        }
        control->setPopupItems(items);
        return control;
    }}};
    return options;
}

ReportBuildResult EventsListReportBuilder::buildReport(ManagedObjectContext *context)
{
    ListReportTableBuilder table({{text(QStringLiteral("DateColumn")), ListReportColumn::Date},
                                  {text(QStringLiteral("EventColumn"))},
                                  {text(QStringLiteral("PlaceColumn"))},
                                  {text(QStringLiteral("ForColumn"))},
                                  {text(QStringLiteral("DescriptionColumn"))}});
    // The arguments are the columns for grouping by initial, year and type, with -1 for none.
    // Years come from column 0 and types from column 1.
    table.setGroupingColumns(-1, 0, 1);
    const auto types = eventTypes();
    const int typeTag = intOption(EventTypeKey);
    // Tag 1 maps to index 0. A tag outside the list leaves the string empty, which means no type
    // filter.
    const QString onlyType = typeTag > 0 && typeTag <= int(types.size())
                                 ? QString::fromLatin1(types[typeTag - 1]->identifier)
                                 : QString();
    // Without a context the list is empty, and the report is still finished with no rows.
    const ObjectList events = context ? context->allObjectsOfEntity(QStringLiteral("Event"))
                                      : ObjectList();
    table.reserve(events.size());
    const ListReportPeriod period = this->period();
    for (BaseObject *object : events) {
        auto *event = static_cast<Event *>(object);
        ConclusionType *type = event->conclusionType();
        // With a type selected, an event that has no type is dropped; with no selection it is
        // kept.
        if (!onlyType.isEmpty() && (!type || type->identifier() != onlyType))
            continue;
        // The sorting date drives the period test and the row order, while the cell shows the
        // event's own date text.
        const QDate date = event->dateForSorting();
        if (!period.contains(date))
            continue;
        BaseObject *owner = event->eventOwner();
        ListReportRow row;
        row.cells = {DateParser::displayStringForDateString(event->date()),
                     type ? type->localizedTypeNameStringForDisplay() : QString(),
                     placeOfEvent(event), owner ? owner->objectDescription() : QString(),
                     event->value(QStringLiteral("eventDescription")).toString()};
        // Sort values line up with the cells by position. Only the date needs one, as its display
        // text would not sort by time.
        row.sortValues = {date};
        table.addRow(std::move(row));
    }
    return finishTable(table, context);
}
