#pragma once

#include "QueryObjectsControllerFiltersContainer.h"

#include <QByteArray>
#include <QVariantMap>

class EditFiltersControllerDelegateProtocol;
class ManagedObjectContext;
class Scope;

// Edits one filters container: every change of the filter editor goes through here, and the
// delegate hears of each one. Requests that name filters outside the container, or classes
// and types the catalogue does not offer for its entity, are refused and logged.
class EditFiltersController
{
public:
    explicit EditFiltersController(ManagedObjectContext *context);
    ~EditFiltersController();
    void teardown();

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    void setDelegate(EditFiltersControllerDelegateProtocol *delegate) { m_delegate = delegate; }
    EditFiltersControllerDelegateProtocol *delegate() const { return m_delegate; }

    const std::shared_ptr<QueryObjectsControllerFiltersContainer> &filtersContainer() const { return m_container; }
    void setFiltersContainer(std::shared_ptr<QueryObjectsControllerFiltersContainer> container);
    // Whether the filters differ from the scope's stored ones (or, for a new search, from the
    // filters the controller was given).
    bool filtersContainerIsModified() const;
    QueryObjectsControllerCompoundFilter *rootCompoundFilter() const;

    // The scope the container belongs to, or null for a new search.
    Scope *scopeForFiltersContainer() const;
    // A new unnamed scope holding the container, which from now on belongs to it.
    Scope *createScopeForFiltersContainer();
    // Starts a new search over the entity with no filters; answers its container.
    std::shared_ptr<QueryObjectsControllerFiltersContainer>
    newScopeWithEmptyFiltersContainerForEntityName(const QString &entityName);
    // Back to the scope's stored filters, or to the filters the controller was given.
    void resetFiltersContainer();
    // Tells the controller that the container was stored: it is no longer modified.
    void filtersContainerWasSaved();

    // index −1 appends. Answers the new filter, or null when the request was refused.
    QueryObjectsControllerBaseFilter *addFilterWithFilterClass(const QString &filterClass, int filterType,
                                                               const QVariantMap &selection,
                                                               QueryObjectsControllerCompoundFilter *compoundFilter,
                                                               int index = -1);
    // index counts in the target group as it is before the move.
    bool moveFilter(QueryObjectsControllerBaseFilter *filter,
                    QueryObjectsControllerCompoundFilter *compoundFilter, int index);
    bool removeFilter(QueryObjectsControllerBaseFilter *filter);
    void changeCompoundFilterTypeForCompoundFilter(QueryObjectsControllerCompoundFilter *compoundFilter,
                                                   int type);
    // After a component wrote into the filter's selection.
    void changedFilter(QueryObjectsControllerBaseFilter *filter);

private:
    bool belongsToContainer(const QueryObjectsControllerBaseFilter *filter) const;
    void willModify();
    void didModify();
    QByteArray baseline() const;

    ManagedObjectContext *m_context;
    EditFiltersControllerDelegateProtocol *m_delegate = nullptr;
    std::shared_ptr<QueryObjectsControllerFiltersContainer> m_container;
    std::shared_ptr<QueryObjectsControllerFiltersContainer> m_original;
    QByteArray m_baseline;
    bool m_tornDown = false;
};
