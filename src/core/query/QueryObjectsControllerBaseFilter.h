#pragma once

#include "QueryObjectsControllerFilterComponent.h"

#include "core/model/Predicate.h"

#include <QVariantMap>

#include <memory>
#include <utility>
#include <vector>

class ManagedObjectContext;
class QueryObjectsControllerCompoundFilter;
struct QueryObjectsControllerFilterCatalogueEntry;

// A filter of a filters container: a compound filter or a leaf filter whose selection holds
// the values of its components. Filters answer structured predicates, never query text.
class QueryObjectsControllerBaseFilter
{
public:
    QueryObjectsControllerBaseFilter(QString filterClassName, int filterType, QString entityName);
    virtual ~QueryObjectsControllerBaseFilter();

    const QString &filterClassName() const { return m_filterClassName; }
    int filterType() const { return m_filterType; }
    // The entity whose objects the filter selects.
    const QString &entityName() const { return m_entityName; }

    // Component key → value; the editor writes into it and then tells the controller.
    QVariantMap &selectionDictionary() { return m_selection; }
    const QVariantMap &selectionDictionary() const { return m_selection; }

    // The component keys in the order the editor shows them.
    QStringList componentKeys() const;
    const QueryObjectsControllerFilterComponent *filterComponentForComponentKey(const QString &key) const;
    // Whether the editor shows the component with the current selection (a second date only
    // for a range).
    virtual bool isComponentShown(const QString &key) const
    {
        Q_UNUSED(key)
        return true;
    }
    // Whether every stored value belongs to a component and has that component's type.
    bool selectionIsWellTyped(const QVariantMap &selection, QString *problem = nullptr) const;

    // The objects of the entity that pass, evaluated over the objects of the context.
    virtual Predicate predicate(ManagedObjectContext *context) const = 0;
    virtual std::shared_ptr<QueryObjectsControllerBaseFilter> deepCopy() const = 0;
    // Fills in what a new filter needs from the database (the first label, the first type).
    virtual void prepareNewSelection(ManagedObjectContext *context) { Q_UNUSED(context) }

    QueryObjectsControllerCompoundFilter *parentFilter() const { return m_parent; }

    // The sections of filters offered for an entity: a list of maps with "SectionName" and
    // "FilterItems" (maps with "FilterName", "FilterClass", "FilterType", "Selection").
    static QVariantList availableFiltersForEntityName(const QString &entityName);
    static QString localizedNameForFilterClass(const QString &filterClassName, int filterType,
                                               const QString &entityName = QString());
    // A new leaf filter of a class and type the catalogue offers for the entity, else null.
    static std::shared_ptr<QueryObjectsControllerBaseFilter>
    createFilter(const QString &filterClassName, int filterType, const QString &entityName);

protected:
    void addComponent(const QString &key, std::shared_ptr<const QueryObjectsControllerFilterComponent> component);
    // Copies class-independent state (selection, components) into a fresh copy.
    void copyStateInto(QueryObjectsControllerBaseFilter &copy) const;

private:
    friend class QueryObjectsControllerCompoundFilter;
    QString m_filterClassName;
    int m_filterType;
    QString m_entityName;
    QVariantMap m_selection;
    std::vector<std::pair<QString, std::shared_ptr<const QueryObjectsControllerFilterComponent>>> m_components;
    QueryObjectsControllerCompoundFilter *m_parent = nullptr;
};
