#pragma once

#include "core/merge/MergeUserQuery.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <utility>
#include <vector>

class BaseObject;

// "Which object of the open tree is this incoming object?" The rows are the scored
// counterparts, each a map with "CompareScore" (0 to 1), "UniqueID", "Name" and "Date"; they
// are ordered by the current sorting ("Score", "Name" or "BirthDate"), counterparts the user
// added first.
class MergeMatchingObjectUserQuery : public MergeUserQuery
{
public:
    static inline const QString CompareScoreKey = QStringLiteral("CompareScore");
    static inline const QString UniqueIDKey = QStringLiteral("UniqueID");

    MergeMatchingObjectUserQuery(MergeController *controller, const QString &entityName,
                                 BaseObject *objectToMerge);

    // The incoming object, in the incoming tree (its own context).
    BaseObject *objectToMergeForMainContext() const { return m_object; }
    const QList<QVariantMap> &compareObjectsInformation() const;
    int compareObjectCount() const { return int(m_entries.size()); }
    double compareScoreAtIndex(int index) const;
    // Rows in any order; they are sorted once when all are given.
    void setCompareObjects(const std::vector<std::pair<double, BaseObject *>> &scored);
    BaseObject *possibleObjectForMainContextForCompareObjectsInformation(const QVariantMap &row) const;
    BaseObject *possibleObjectForMainContextAtIndex(int index) const;
    void selectCompareObjectInformationAtIndex(int index) { m_selectedIndex = index; }
    int selectedIndex() const { return m_selectedIndex; }
    BaseObject *selectedObject() const { return possibleObjectForMainContextAtIndex(m_selectedIndex); }
    // A counterpart the user picked: scored, put first, nothing when it is listed already.
    void addPossiblyMatchingObjectToUserQuery(BaseObject *object);

    QStringList sortingIdentifiers() const;
    QString currentSortingIdentifier() const { return m_sorting; }
    void setCurrentSortingIdentifier(const QString &identifier);
    bool useReversedSorting() const { return m_reversed; }
    void setUseReversedSorting(bool reversed);
    static QString localizedNameForSortingIdentifier(const QString &identifier);

    void teardown() override;

private:
    struct Entry
    {
        BaseObject *object = nullptr;
        double score = 0;
        bool addedByUser = false;
    };
    void sortRows();

    BaseObject *m_object;
    std::vector<Entry> m_entries;
    // The rows as maps, made when they are asked for.
    mutable QList<QVariantMap> m_rows;
    mutable bool m_rowsValid = false;
    QString m_sorting = QStringLiteral("Score");
    bool m_reversed = false;
    int m_selectedIndex = -1;
};
