/*
 * Selects objects by the events they own or host. The constructor sets up the components for type,
 * date and place, and prepareNewSelection fills in a first event type. predicate() combines the
 * selected conditions into one test for events, runs it over the events of the context and gathers
 * their owners. What it returns is a membership test on that list, so the scan happens when
 * predicate() is called and later changes to events need a new call.
 */
#include "QueryObjectsControllerFetchFilter.h"

#include "core/model/ManagedObjectContext.h"

#include <QSet>

namespace K = FilterComponentKeys;

namespace {

// Type 18 covers two kinds of event, so it falls to the general entity;
// conclusionTypePredicateForFetchFilterType then narrows the choice to the two event kinds.
QString conclusionTypeEntity(int fetchFilterType)
{
    switch (fetchFilterType) {
    case QueryObjectsControllerFetchFilter::PersonEvents:
        return QStringLiteral("ConclusionPersonEventType");
    case QueryObjectsControllerFetchFilter::FamilyEvents:
        return QStringLiteral("ConclusionFamilyEventType");
    default:
        return QStringLiteral("ConclusionType");
    }
}

} // namespace

QueryObjectsControllerFetchFilter::QueryObjectsControllerFetchFilter(
    const QueryObjectsControllerFilterCatalogueEntry &entry)
    : QueryObjectsControllerLeafFilter(entry)
{
    // The order of the addComponent calls is the order the editor shows.
    addComponent(K::ConclusionType,
                 std::make_shared<const QueryObjectsControllerFilterConclusionTypeComponent>(
                     conclusionTypeEntity(entry.filterType)));
    addComponent(K::DateComparisonOperator,
                 std::make_shared<const QueryObjectsControllerFilterSelectionComponent>(
                     QStringList{QStringLiteral("inKey"), QStringLiteral("beforeKey"),
                                 QStringLiteral("afterKey"), QStringLiteral("betweenKey")}));
    auto date = std::make_shared<QueryObjectsControllerFilterDateComponent>();
    date->setPlaceholderLocalizationKey(QStringLiteral("_Scopes_DateComponent_Placeholder"));
    addComponent(K::Date, date);
    auto second = std::make_shared<QueryObjectsControllerFilterDateComponent>();
    second->setPlaceholderLocalizationKey(QStringLiteral("_Scopes_DateComponent_SecondPlaceholder"));
    addComponent(K::SecondDate, second);
    auto place = std::make_shared<QueryObjectsControllerFilterTextComponent>();
    place->setPlaceholderLocalizationKey(QStringLiteral("_Scopes_PlaceTextComponent_Placeholder"));
    addComponent(K::PlaceText, place);
    // The operator has a value from the start, while the type, dates and place stay absent until
    // they are chosen.
    selectionDictionary().insert(K::DateComparisonOperator, QStringLiteral("inKey"));
}

Predicate QueryObjectsControllerFetchFilter::conclusionTypePredicateForFetchFilterType(int fetchFilterType)
{
    switch (fetchFilterType) {
    case PersonEvents:
        return Predicate::entityIn({QStringLiteral("ConclusionPersonEventType")});
    case FamilyEvents:
        return Predicate::entityIn({QStringLiteral("ConclusionFamilyEventType")});
    case PersonAndFamilyEvents:
        return Predicate::entityIn(
            {QStringLiteral("ConclusionPersonEventType"), QStringLiteral("ConclusionFamilyEventType")});
    default:
        return Predicate();
    }
}

void QueryObjectsControllerFetchFilter::prepareNewSelection(ManagedObjectContext *context)
{
    // The entity and the predicate must both follow the filter type, or the preselected type could
    // be one that no scanned event has.
    selectFirstObjectOfEntity(K::ConclusionType, conclusionTypeEntity(fetchFilterType()),
                              QStringLiteral("localizedTypeNameStringForDisplay"), context,
                              conclusionTypePredicateForFetchFilterType(fetchFilterType()));
}

Predicate QueryObjectsControllerFetchFilter::predicate(ManagedObjectContext *context) const
{
    if (!context)
        return Predicate::falsePredicate();
    std::vector<Predicate> parts;
    // No stored type means events of every type count. A stored type that no longer resolves makes
    // the filter match nothing, instead of silently widening it to all types.
    if (selectionDictionary().contains(K::ConclusionType)) {
        BaseObject *type = selectedObject(K::ConclusionType, conclusionTypeEntity(fetchFilterType()),
                                          context);
        if (!type)
            return Predicate::falsePredicate();
        parts.push_back(Predicate::objectIn({type}, QStringLiteral("conclusionType")));
    }
    // The whole selection is passed because the operator and both dates are read together.
    parts.push_back(QueryObjectsControllerDateFilter::datePredicate(QStringLiteral("date"),
                                                                    selectionDictionary()));
    const QString placeText = selectionDictionary().value(K::PlaceText).toString();
    if (!placeText.isEmpty())
        parts.push_back(QueryObjectsControllerTextFilter::textPredicate(
            QStringLiteral("assignedPlace.normalLocationString"), QStringLiteral("containsKey"),
            QString(), placeText));
    const Predicate eventPredicate = Predicate::andOf(parts);

    QStringList eventEntities;
    QString ownerKey;
    if (fetchFilterType() == PersonEvents) {
        eventEntities = {QStringLiteral("PersonEvent")};
        ownerKey = QStringLiteral("person");
    } else if (fetchFilterType() == FamilyEvents) {
        eventEntities = {QStringLiteral("FamilyEvent")};
        ownerKey = QStringLiteral("family");
    } else {
        // Both event kinds share the place relation, so one owner key serves for both.
        eventEntities = {QStringLiteral("PersonEvent"), QStringLiteral("FamilyEvent")};
        ownerKey = QStringLiteral("assignedPlace");
    }
    // The owners of the matching events, computed once for this evaluation.
    ObjectList owners;
    QSet<BaseObject *> seen;
    for (const QString &entity : eventEntities) {
        for (BaseObject *event : context->allObjectsOfEntity(entity)) {
            // The deleted check comes first, so the predicate is not run on deleted events.
            if (event->isDeleted() || !eventPredicate.evaluate(event))
                continue;
            BaseObject *owner = event->toOne(ownerKey);
            // An event without an owner adds nothing, and an owner is listed once however many
            // events match: a person with three matching events appears one time.
            if (owner && !seen.contains(owner)) {
                seen.insert(owner);
                owners.push_back(owner);
            }
        }
    }
    return Predicate::objectIn(owners);
}
