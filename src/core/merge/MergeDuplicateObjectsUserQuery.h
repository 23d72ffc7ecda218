#pragma once

#include "core/merge/MergeUserQuery.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <utility>
#include <vector>

class BaseObject;

// "Which of these are the same?" The objects of one kind that have possible duplicates, each
// with its possible duplicates and their scores. Both lists are sorted on their own: the objects
// by "Name", "Date" or "Count" (of possible duplicates), the possible duplicates by "Score",
// "Name" or "Date", those the user added first. Rows are maps with "ManagedObject", "UniqueID",
// "Name", "Date" and, on the left, "PossibleObjectsCount", on the right, "CompareScore".
class MergeDuplicateObjectsUserQuery : public MergeUserQuery
{
public:
    static inline const QString ManagedObjectKey = QStringLiteral("ManagedObject");
    static inline const QString UniqueIDKey = QStringLiteral("UniqueID");
    static inline const QString PossibleObjectsCountKey = QStringLiteral("PossibleObjectsCount");
    static inline const QString CompareScoreKey = QStringLiteral("CompareScore");

    using ScoredObjects = std::vector<std::pair<double, BaseObject *>>;

    MergeDuplicateObjectsUserQuery(MergeController *controller, const QString &entityName);

    // An object and its possible duplicates (any order); nothing for an object without any.
    void addObjectToMerge(BaseObject *object, const ScoredObjects &possibleObjects);
    // Many at once, sorted once.
    void addObjectsToMerge(const std::vector<std::pair<BaseObject *, ScoredObjects>> &objects);
    int objectToMergeCount() const { return int(m_objects.size()); }

    QList<QVariantMap> objectsToMergeInformation() const;
    QList<QVariantMap> possibleObjectsInformationForCurrentObjectToMergeUniqueID(const QString &uniqueID) const;
    BaseObject *objectToMergeWithUniqueID(const QString &uniqueID) const;
    // The possible duplicates of an object as the right list shows them.
    ScoredObjects possibleObjectsForObjectToMergeUniqueID(const QString &uniqueID) const;

    // The object whose row the page selects first (the next after the pair merged last); the
    // first row when nil or not listed.
    BaseObject *objectToMergeToSelect() const { return m_objectToSelect; }
    void setObjectToMergeToSelect(BaseObject *object) { m_objectToSelect = object; }

    // The answer: the object kept and the rows of its right list merged into it.
    void userSelectedObjectToMergeUniqueID(const QString &uniqueID, const QList<int> &indexes);
    BaseObject *selectedObjectToMerge() const { return m_selectedObject; }
    const QList<BaseObject *> &selectedPossiblyDuplicateObjects() const { return m_selectedDuplicates; }

    // An object the user picked as a possible duplicate of the object: scored and put first;
    // nothing when it is listed already or is the object itself.
    void addPossiblyDuplicateObjectToUserQuery(BaseObject *object, const QString &uniqueID);

    QStringList sortingIdentifiersForObjectsToMerge() const;
    QString currentSortingIdentifierForObjectsToMerge() const { return m_leftSorting; }
    void setCurrentSortingIdentifierForObjectsToMerge(const QString &identifier);
    bool useReversedSortingForObjectsToMerge() const { return m_leftReversed; }
    void setUseReversedSortingForObjectsToMerge(bool reversed);
    QStringList sortingIdentifiersForPossibleObjects() const;
    QString currentSortingIdentifierForPossibleObjects() const { return m_rightSorting; }
    void setCurrentSortingIdentifierForPossibleObjects(const QString &identifier);
    bool useReversedSortingForPossibleObjects() const { return m_rightReversed; }
    void setUseReversedSortingForPossibleObjects(bool reversed);
    static QString localizedNameForSortingIdentifier(const QString &identifier);

private:
    struct Possible
    {
        BaseObject *object = nullptr;
        double score = 0;
        bool addedByUser = false;
    };
    struct ObjectToMerge
    {
        BaseObject *object = nullptr;
        std::vector<Possible> possible;
    };
    const ObjectToMerge *entryFor(const QString &uniqueID) const;
    bool appendObjectToMerge(BaseObject *object, const ScoredObjects &possibleObjects);
    void sortObjects();
    void sortPossible(std::vector<Possible> &possible) const;

    std::vector<ObjectToMerge> m_objects;
    QString m_leftSorting = QStringLiteral("Name");
    bool m_leftReversed = false;
    QString m_rightSorting = QStringLiteral("Score");
    bool m_rightReversed = false;
    BaseObject *m_selectedObject = nullptr;
    BaseObject *m_objectToSelect = nullptr;
    QList<BaseObject *> m_selectedDuplicates;
};
