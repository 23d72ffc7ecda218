#pragma once

#include "QueryObjectsControllerBaseFilter.h"

#include <QColor>

// An "all of" (0) or "any of" (1) group of sub filters, in their order. An empty group
// restricts nothing.
class QueryObjectsControllerCompoundFilter : public QueryObjectsControllerBaseFilter
{
public:
    enum CompoundFilterType { All = 0, Any = 1 };
    static inline const QString ClassName = QStringLiteral("QueryObjectsControllerCompoundFilter");

    explicit QueryObjectsControllerCompoundFilter(const QString &entityName, int compoundFilterType = All);

    int compoundFilterType() const { return m_compoundFilterType; }
    void setCompoundFilterType(int type) { m_compoundFilterType = type == Any ? Any : All; }
    // "ALL" or "ANY", for the vertical label of the group.
    QString shortLabel() const;
    QString localizedName() const;
    // The colour of the group's bar; nested groups take the next colour of the palette.
    QColor color() const;
    int nestingLevel() const;
    // The fill of a group's bar by its combination: in dark appearance deeper, in an inactive
    // window paler.
    static QColor compoundFilterColorForCompoundFilterType(int type, bool darkMode, bool active);

    const std::vector<std::shared_ptr<QueryObjectsControllerBaseFilter>> &subFilters() const { return m_subFilters; }
    // The index is clamped to the list; a filter that has a group elsewhere leaves it first.
    void insertSubFilter(std::shared_ptr<QueryObjectsControllerBaseFilter> filter, int index);
    void appendSubFilter(std::shared_ptr<QueryObjectsControllerBaseFilter> filter)
    {
        insertSubFilter(std::move(filter), int(m_subFilters.size()));
    }
    // The removed filter, or null when it is not a sub filter of this group.
    std::shared_ptr<QueryObjectsControllerBaseFilter> removeSubFilter(const QueryObjectsControllerBaseFilter *filter);
    int indexOfSubFilter(const QueryObjectsControllerBaseFilter *filter) const;
    // Whether the filter is this group or lies anywhere below it.
    bool containsFilter(const QueryObjectsControllerBaseFilter *filter) const;

    Predicate predicate(ManagedObjectContext *context) const override;
    std::shared_ptr<QueryObjectsControllerBaseFilter> deepCopy() const override;
    std::shared_ptr<QueryObjectsControllerCompoundFilter> deepCopyCompound() const;

private:
    int m_compoundFilterType;
    std::vector<std::shared_ptr<QueryObjectsControllerBaseFilter>> m_subFilters;
};
