#pragma once

#include "QueryObjectsControllerCompoundFilter.h"

#include "core/lists/SectionedListFiltersContainer.h"

#include <QByteArray>

class ManagedObjectContext;

// The filters of one search or scope: an entity, an identifier and a root compound filter.
// Lists take its predicate through the filters-container seam; it announces
// "filterPredicate" when whoever edits it calls filtersDidChange().
class QueryObjectsControllerFiltersContainer : public SectionedListFiltersContainer
{
public:
    static constexpr int CurrentVersion = 1;

    QueryObjectsControllerFiltersContainer(const QString &entityName, const QString &identifier,
                                           ManagedObjectContext *context);

    const QString &entityName() const { return m_entityName; }
    const QString &identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    ManagedObjectContext *managedObjectContext() const { return m_context; }
    void setManagedObjectContext(ManagedObjectContext *context) { m_context = context; }

    const std::shared_ptr<QueryObjectsControllerCompoundFilter> &rootCompoundFilter() const { return m_root; }
    void setRootCompoundFilter(std::shared_ptr<QueryObjectsControllerCompoundFilter> root);

    std::shared_ptr<QueryObjectsControllerFiltersContainer> deepCopy() const;

    // One structured predicate for all the filters, evaluated over this context's objects.
    Predicate predicate() const;
    Predicate filterPredicate() const override { return predicate(); }
    void filtersDidChange();

    QByteArray encodedData() const;
    // A container from stored data, checked for version, classes, types and value types; null
    // (with a log line) when the data is damaged or of a newer version.
    static std::shared_ptr<QueryObjectsControllerFiltersContainer>
    fromEncodedData(const QByteArray &data, ManagedObjectContext *context, QString *problem = nullptr);

private:
    QString m_entityName;
    QString m_identifier;
    ManagedObjectContext *m_context;
    std::shared_ptr<QueryObjectsControllerCompoundFilter> m_root;
};
