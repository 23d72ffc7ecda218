/*
 * Holds one process-wide factory that builds filter containers for scopes; a null scope or an
 * empty factory yields null.
 */
#include "SectionedListFiltersContainer.h"

namespace {
SectionedListFiltersContainer::ScopeFiltersContainerFactory &scopeFactory()
{
    // Built on first use, so a factory can be installed during static initialisation.
    static SectionedListFiltersContainer::ScopeFiltersContainerFactory factory;
    return factory;
}
} // namespace

void SectionedListFiltersContainer::setScopeFiltersContainerFactory(
    ScopeFiltersContainerFactory factory)
{
    scopeFactory() = std::move(factory);
}

std::shared_ptr<SectionedListFiltersContainer>
SectionedListFiltersContainer::filtersContainerForScope(Scope *scope)
{
    if (!scope || !scopeFactory())
        return nullptr;
    return scopeFactory()(scope);
}
