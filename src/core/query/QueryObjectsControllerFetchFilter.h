#pragma once

#include "QueryObjectsControllerLeafFilter.h"

// Objects that have an event of a chosen type, with an optional date and place: persons by
// their events (17), families by theirs (106), places by the person and family events held
// there (18). The events are evaluated once per evaluation and their owners collected.
class QueryObjectsControllerFetchFilter : public QueryObjectsControllerLeafFilter
{
public:
    enum FetchFilterType { PersonEvents = 17, FamilyEvents = 106, PersonAndFamilyEvents = 18 };

    explicit QueryObjectsControllerFetchFilter(const QueryObjectsControllerFilterCatalogueEntry &entry);
    int fetchFilterType() const { return filterType(); }
    Predicate predicate(ManagedObjectContext *context) const override;
    void prepareNewSelection(ManagedObjectContext *context) override;

    // The conclusion types a fetch filter of the type may name; any other type: all of them.
    static Predicate conclusionTypePredicateForFetchFilterType(int fetchFilterType);
};
