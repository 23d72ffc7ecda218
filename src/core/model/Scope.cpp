/*
 * Keeps named filter sets per entity as objects in a ManagedObjectContext. A new scope is placed
 * after the existing ones of its entity, and lists are fetched back in that order. Filters go in
 * as encoded bytes and come out as a container; both directions compare entity names, so that
 * filters of one entity don't end up in a scope of another. The static calls accept a null context
 * and then do nothing or answer an empty result.
 */
#include "Scope.h"

#include "core/model/ManagedObjectContext.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"

#include "platform/L10n.h"

Scope *Scope::createScopeWithName(const QString &name, const QString &scopeEntity,
                                  ManagedObjectContext *context)
{
    if (!context)
        return nullptr;
    const ObjectList existing = availableScopesForEntityName(scopeEntity, context);
    // One past the highest order in use, so gaps are not refilled: orders 0 and 3 give 4, and the
    // first scope of an entity gets 0.
    int order = 0;
    for (BaseObject *s : existing)
        order = std::max(order, s->value(QStringLiteral("order")).toInt() + 1);
    auto *scope = context->insertNew<Scope>(QStringLiteral("Scope"));
    scope->setScopeName(name);
    scope->setValue(QStringLiteral("scopeEntity"), scopeEntity);
    scope->setValue(QStringLiteral("order"), order);
    return scope;
}

ObjectList Scope::availableScopesForEntityName(const QString &entityName,
                                               ManagedObjectContext *context)
{
    if (!context)
        return {};
    FetchRequest r;
    r.entityName = QStringLiteral("Scope");
    r.predicate = Predicate::equal(QStringLiteral("scopeEntity"), entityName);
    r.sortDescriptors = {{QStringLiteral("order")}, {QStringLiteral("scopeName"), true, true}};
    return context->fetch(r);
}

Scope *Scope::scopeForUniqueID(const QString &uniqueID, ManagedObjectContext *context)
{
    return context ? static_cast<Scope *>(context->objectForUniqueID(uniqueID, QStringLiteral("Scope")))
                   : nullptr;
}

void Scope::removeAllScopesInManagedObjectContext(ManagedObjectContext *context)
{
    if (!context)
        return;
    for (BaseObject *s : context->allObjectsOfEntity(QStringLiteral("Scope")))
        context->deleteObject(s);
}

QString Scope::scopeNameToDisplay() const
{
    const QString name = scopeName().trimmed();
    // Trimming only decides whether there is a name; a name such as " A " is answered with its
    // spaces.
    if (!name.isEmpty())
        return scopeName();
    return L10n::core(QStringLiteral("_Scopes_Unnamed_Scope"), QStringLiteral("CoreScopes"));
}

void Scope::storeFiltersContainer(const QueryObjectsControllerFiltersContainer &container)
{
    if (container.entityName() != scopeEntity()) {
        qWarning() << "Filters of" << container.entityName() << "not stored in a scope of"
                   << scopeEntity();
        return;
    }
    // The identifier is replaced with this scope's, which must not touch the caller's container,
    // so a copy is encoded.
    auto copy = container.deepCopy();
    copy->setIdentifier(filtersContainerIdentifier());
    const QByteArray data = copy->encodedData();
    // Equal bytes are not written again, so storing unchanged filters sets no value.
    if (data != filtersContainerData())
        storeFiltersContainerData(data);
}

std::shared_ptr<QueryObjectsControllerFiltersContainer> Scope::restoredOrNewFiltersContainer() const
{
    const QByteArray data = filtersContainerData();
    std::shared_ptr<QueryObjectsControllerFiltersContainer> container;
    if (!data.isEmpty())
        container = QueryObjectsControllerFiltersContainer::fromEncodedData(data, managedObjectContext());
    if (container && container->entityName() != scopeEntity()) {
        qWarning() << "Stored filters of" << container->entityName() << "ignored in a scope of"
                   << scopeEntity();
        container.reset();
    }
    // Reached with nothing stored, with data that gave no container or with another entity's
    // filters; the caller gets a container in each case.
    if (!container)
        container = std::make_shared<QueryObjectsControllerFiltersContainer>(
            scopeEntity(), filtersContainerIdentifier(), managedObjectContext());
    container->setIdentifier(filtersContainerIdentifier());
    return container;
}
