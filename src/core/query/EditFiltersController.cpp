/*
 * Applies edits to a tree of filters held in a shared container and tells a delegate before and
 * after them. Edits first check that the filters they name belong to the container, then run
 * willModify(), the change and didModify() in that order, so a refused request reaches no
 * delegate. Next to the live container the controller keeps a deep copy to reset to and an encoded
 * snapshot to compare with. Both matter only while no stored scope matches the container;
 * otherwise the scope's own filters take their place.
 */
#include "EditFiltersController.h"

#include "EditFiltersControllerDelegateProtocol.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Scope.h"

#include <QDebug>
#include <QUuid>

EditFiltersController::EditFiltersController(ManagedObjectContext *context)
    : m_context(context)
{
}

EditFiltersController::~EditFiltersController()
{
    teardown();
}

// Ends editing for good: the flag is not cleared again, and the methods that change filters check
// it. The container stays, so its filters can still be read.
void EditFiltersController::teardown()
{
    m_tornDown = true;
    m_delegate = nullptr;
}

void EditFiltersController::setFiltersContainer(std::shared_ptr<QueryObjectsControllerFiltersContainer> container)
{
    if (m_tornDown)
        return;
    // The container is shared with the caller, not copied, so edits show up in the caller's object
    // too. Null is allowed and leaves the controller with nothing to edit.
    m_container = std::move(container);
    // A container that already has a context keeps it.
    if (m_container && !m_container->managedObjectContext())
        m_container->setManagedObjectContext(m_context);
    // Has to be a deep copy, since later edits change the filters inside m_container itself.
    m_original = m_container ? m_container->deepCopy() : nullptr;
    m_baseline = m_container ? m_container->encodedData() : QByteArray();
    if (m_delegate)
        m_delegate->filtersContainerChangedForEditFiltersController(this);
}

QByteArray EditFiltersController::baseline() const
{
    // A scope that has never stored filters counts as holding an empty group.
    if (Scope *scope = scopeForFiltersContainer())
        return scope->restoredOrNewFiltersContainer()->encodedData();
    // Without a scope, the state when the container was set or last reported as saved counts.
    return m_baseline;
}

bool EditFiltersController::filtersContainerIsModified() const
{
    // Encoded bytes are compared instead of keeping a changed flag, so an edit that is taken back
    // counts as unmodified once the encoding matches again.
    return m_container && m_container->encodedData() != baseline();
}

QueryObjectsControllerCompoundFilter *EditFiltersController::rootCompoundFilter() const
{
    // The container keeps ownership. Fetch the pointer again after a reset, which gives the
    // container another root.
    return m_container ? m_container->rootCompoundFilter().get() : nullptr;
}

Scope *EditFiltersController::scopeForFiltersContainer() const
{
    if (!m_container || !m_context || m_container->identifier().isEmpty())
        return nullptr;
    Scope *scope = Scope::scopeForUniqueID(m_container->identifier(), m_context);
    // A scope of another entity does not count as a match even when the identifier fits; the
    // container is then treated as a new search.
    if (!scope || scope->isDeleted() || scope->scopeEntity() != m_container->entityName())
        return nullptr;
    return scope;
}

Scope *EditFiltersController::createScopeForFiltersContainer()
{
    if (!m_container || !m_context || m_tornDown)
        return nullptr;
    Scope *scope = Scope::createScopeWithName(QString(), m_container->entityName(), m_context);
    if (!scope)
        return nullptr;
    // From here on scopeForFiltersContainer() finds the scope by this identifier, so modification
    // checks and resets turn to the stored filters.
    m_container->setIdentifier(scope->filtersContainerIdentifier());
    scope->storeFiltersContainer(*m_container);
    filtersContainerWasSaved();
    return scope;
}

std::shared_ptr<QueryObjectsControllerFiltersContainer>
EditFiltersController::newScopeWithEmptyFiltersContainerForEntityName(const QString &entityName)
{
    // No Scope is created here. The container gets a fresh identifier of its own, and
    // createScopeForFiltersContainer() replaces it once the search is to be kept.
    auto container = std::make_shared<QueryObjectsControllerFiltersContainer>(
        entityName, QUuid::createUuid().toString(QUuid::WithoutBraces), m_context);
    setFiltersContainer(container);
    return container;
}

void EditFiltersController::filtersContainerWasSaved()
{
    if (!m_container)
        return;
    // Both snapshots move together, so a later reset without a scope returns to the same state
    // that the comparison uses.
    m_original = m_container->deepCopy();
    m_baseline = m_container->encodedData();
}

void EditFiltersController::resetFiltersContainer()
{
    if (!m_container || m_tornDown)
        return;
    if (m_delegate)
        m_delegate->filtersContainerWillBeResetForEditFiltersController(this);
    std::shared_ptr<QueryObjectsControllerFiltersContainer> source;
    if (Scope *scope = scopeForFiltersContainer())
        source = scope->restoredOrNewFiltersContainer();
    else
        source = m_original;
    // Only the root is exchanged, so everyone who shares the container sees the reset. It is a
    // copy because m_original must stay untouched for the next reset.
    m_container->setRootCompoundFilter(source ? source->rootCompoundFilter()->deepCopyCompound() : nullptr);
    m_container->filtersDidChange();
    if (m_delegate)
        m_delegate->filtersContainerWasResetForEditFiltersController(this);
}

bool EditFiltersController::belongsToContainer(const QueryObjectsControllerBaseFilter *filter) const
{
    // Null filters and a missing container give false, so callers may use the filter and
    // m_container after a true answer.
    return filter && m_container && m_container->rootCompoundFilter()->containsFilter(filter);
}

void EditFiltersController::willModify()
{
    if (m_delegate)
        m_delegate->filtersContainerWillBeModifiedForEditFiltersController(this);
}

void EditFiltersController::didModify()
{
    // m_container is used unchecked: callers must have passed belongsToContainer() first.
    m_container->filtersDidChange();
    if (m_delegate)
        m_delegate->filtersContainerWasModifiedForEditFiltersController(this);
}

QueryObjectsControllerBaseFilter *EditFiltersController::addFilterWithFilterClass(
    const QString &filterClass, int filterType, const QVariantMap &selection,
    QueryObjectsControllerCompoundFilter *compoundFilter, int index)
{
    if (m_tornDown || !belongsToContainer(compoundFilter)) {
        qWarning() << "Filter not added: the group is not part of the edited filters";
        return nullptr;
    }
    std::shared_ptr<QueryObjectsControllerBaseFilter> filter;
    // Groups are built here and not through createFilter(). A type other than All or Any leaves
    // filter null, which is refused below.
    if (filterClass == QueryObjectsControllerCompoundFilter::ClassName) {
        if (filterType == QueryObjectsControllerCompoundFilter::All
            || filterType == QueryObjectsControllerCompoundFilter::Any)
            filter = std::make_shared<QueryObjectsControllerCompoundFilter>(m_container->entityName(),
                                                                            filterType);
    } else {
        filter = QueryObjectsControllerBaseFilter::createFilter(filterClass, filterType,
                                                                m_container->entityName());
    }
    QString problem;
    if (!filter) {
        qWarning().noquote() << "Filter not added:" << filterClass.left(80) << filterType
                             << "is not offered for" << m_container->entityName();
        return nullptr;
    }
    if (!filter->selectionIsWellTyped(selection, &problem)) {
        qWarning().noquote() << "Filter not added:" << problem;
        return nullptr;
    }
    // Values given by the caller replace the catalogue's defaults under the same key; defaults
    // under other keys stay.
    for (auto it = selection.begin(); it != selection.end(); ++it)
        filter->selectionDictionary().insert(it.key(), it.value());
    filter->prepareNewSelection(m_context);
    willModify();
    // Taken before the move below empties filter; the group then keeps the object alive.
    QueryObjectsControllerBaseFilter *added = filter.get();
    compoundFilter->insertSubFilter(std::move(filter),
                                    index < 0 ? int(compoundFilter->subFilters().size()) : index);
    didModify();
    return added;
}

bool EditFiltersController::moveFilter(QueryObjectsControllerBaseFilter *filter,
                                       QueryObjectsControllerCompoundFilter *compoundFilter, int index)
{
    if (m_tornDown || !belongsToContainer(filter) || !belongsToContainer(compoundFilter)
        || filter == rootCompoundFilter())
        return false;
    // Moving a group into one of its own descendants would cut the whole branch off from the root.
    if (auto *asCompound = dynamic_cast<QueryObjectsControllerCompoundFilter *>(filter);
        asCompound && asCompound->containsFilter(compoundFilter)) {
        qWarning() << "Filter not moved: a group cannot go into itself";
        return false;
    }
    QueryObjectsControllerCompoundFilter *from = filter->parentFilter();
    const int oldIndex = from->indexOfSubFilter(filter);
    if (index < 0)
        index = int(compoundFilter->subFilters().size());
    // Taking the filter out shifts its later siblings down by one. In [A, B, C], moving A to 2
    // gives index 1 and thus [B, A, C]; appending A turns 3 into 2 and gives [B, C, A].
    if (from == compoundFilter && oldIndex < index)
        --index;
    // Checked after the correction: for B at 1, the targets 1 and 2 both mean its present place,
    // so nothing changes and the delegate hears nothing.
    if (from == compoundFilter && oldIndex == index)
        return false;
    willModify();
    // held owns the filter between the two groups; without it the filter could be destroyed on
    // removal.
    auto held = from->removeSubFilter(filter);
    compoundFilter->insertSubFilter(std::move(held), index);
    didModify();
    return true;
}

bool EditFiltersController::removeFilter(QueryObjectsControllerBaseFilter *filter)
{
    // The root has no parent group to be taken from, so it cannot be removed.
    if (m_tornDown || !belongsToContainer(filter) || filter == rootCompoundFilter())
        return false;
    willModify();
    // Keep the filter alive until the views have been told.
    auto removed = filter->parentFilter()->removeSubFilter(filter);
    didModify();
    return true;
}

void EditFiltersController::changeCompoundFilterTypeForCompoundFilter(
    QueryObjectsControllerCompoundFilter *compoundFilter, int type)
{
    // Choosing the type the group already has is no edit and sends no notification.
    if (m_tornDown || !belongsToContainer(compoundFilter) || compoundFilter->compoundFilterType() == type
        || (type != QueryObjectsControllerCompoundFilter::All && type != QueryObjectsControllerCompoundFilter::Any))
        return;
    willModify();
    compoundFilter->setCompoundFilterType(type);
    didModify();
}

void EditFiltersController::changedFilter(QueryObjectsControllerBaseFilter *filter)
{
    if (m_tornDown || !belongsToContainer(filter))
        return;
    // The selection is already written at this point, so both delegate calls come after the
    // change. They are still sent as a pair, as with the other edits.
    willModify();
    didModify();
}
