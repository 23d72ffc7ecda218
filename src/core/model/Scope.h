#pragma once

#include "core/model/BaseObject.h"

#include <QByteArray>

#include <memory>

class QueryObjectsControllerFiltersContainer;

// A saved filter set for the lists of one entity.
class Scope : public BaseObject
{
public:
    using BaseObject::BaseObject;

    static Scope *createScopeWithName(const QString &name, const QString &scopeEntity,
                                      ManagedObjectContext *context);
    // The scopes for an entity, in their order and then by name.
    static ObjectList availableScopesForEntityName(const QString &entityName,
                                                   ManagedObjectContext *context);
    static Scope *scopeForUniqueID(const QString &uniqueID, ManagedObjectContext *context);
    static void removeAllScopesInManagedObjectContext(ManagedObjectContext *context);

    QString scopeName() const { return value(QStringLiteral("scopeName")).toString(); }
    // A null name leaves the scope unnamed.
    void setScopeName(const QString &name)
    {
        setValue(QStringLiteral("scopeName"), name.isNull() ? QVariant() : QVariant(name));
    }
    // The name, or the text for an unnamed scope.
    QString scopeNameToDisplay() const;
    QString scopeEntity() const { return value(QStringLiteral("scopeEntity")).toString(); }
    // The filters as the filter engine archives them.
    QByteArray filtersContainerData() const
    {
        return value(QStringLiteral("filtersContainerData")).toByteArray();
    }
    void storeFiltersContainerData(const QByteArray &data)
    {
        setValue(QStringLiteral("filtersContainerData"), data);
    }
    // Keeps the filters of a container (of this scope's entity).
    void storeFiltersContainer(const QueryObjectsControllerFiltersContainer &container);
    // The stored filters, or an empty container when nothing usable is stored.
    std::shared_ptr<QueryObjectsControllerFiltersContainer> restoredOrNewFiltersContainer() const;
    // The identifier that containers of this scope carry.
    QString filtersContainerIdentifier() const { return uniqueID(); }
    QString objectDescription() const override { return scopeNameToDisplay(); }
};
