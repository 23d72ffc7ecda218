#pragma once

#include "core/model/Predicate.h"

#include "platform/Observable.h"

#include <functional>
#include <memory>

class Scope;

// A set of filters from the search subsystem as a list sees it: the predicate its objects must
// pass. The container announces "filterPredicate" when its filters change.
class SectionedListFiltersContainer : public Observable
{
public:
    static inline const QString FilterPredicateKey = QStringLiteral("filterPredicate");

    virtual ~SectionedListFiltersContainer() = default;
    virtual Predicate filterPredicate() const = 0;

    // Turns a scope's stored filters into a container; installed by the search subsystem. Until
    // one is installed a scope restricts nothing (and its stored data stays as it is).
    using ScopeFiltersContainerFactory =
        std::function<std::shared_ptr<SectionedListFiltersContainer>(Scope *scope)>;
    static void setScopeFiltersContainerFactory(ScopeFiltersContainerFactory factory);
    static std::shared_ptr<SectionedListFiltersContainer> filtersContainerForScope(Scope *scope);
};
