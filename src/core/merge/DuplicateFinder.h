#pragma once

#include "core/merge/MergeBlockingIndex.h"
#include "core/merge/MergeMatcher.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <utility>
#include <vector>

class BaseObject;
class ManagedObjectContext;

// Finds the objects of one kind in one tree that may be the same: every object is indexed once
// and scored only against the objects sharing a key with it, each pair once (the pair belongs to
// the object that comes first, or to the object the search is limited to). Families are found
// through a shared partner, so two families of a person who was merged from two turn up. The
// search runs in steps, so that a caller can show its progress between them. Main thread only.
class DuplicateFinder
{
public:
    using ScoredObjects = std::vector<std::pair<double, BaseObject *>>;
    // Pairs below this score are not offered: within one tree of common names and close years,
    // 0.5 offers several persons for every person.
    static constexpr double DefaultThreshold = 0.8;

    DuplicateFinder();
    DuplicateFinder(const DuplicateFinder &) = delete;
    DuplicateFinder &operator=(const DuplicateFinder &) = delete;

    // Indexes the entity's objects of the context. With objects given, only their duplicates are
    // sought (against the whole tree); objects of another kind or tree are left out.
    void begin(ManagedObjectContext *context, const QString &entityName,
               const QList<BaseObject *> &onlyObjects = {});
    // Looks at up to `count` further objects; false once every object has been looked at.
    bool step(int count);
    void run() { while (step(1000)) {} }

    qint64 objectsDone() const { return qint64(m_position); }
    qint64 objectCount() const { return qint64(m_objects.size()); }
    // The object looked at last (for a progress line).
    BaseObject *currentObject() const { return m_position ? m_objects[m_position - 1] : nullptr; }

    // The objects with possible duplicates, in the order they were looked at, each with its
    // duplicates best first.
    const std::vector<std::pair<BaseObject *, ScoredObjects>> &results() const { return m_results; }
    double threshold() const { return m_threshold; }
    void setThreshold(double threshold)
    {
        m_threshold = threshold;
        m_matcher.setScoreFloor(threshold);
    }

    // The score of two objects of the tree, from fresh fingerprints (after one of them changed).
    double scoreForObjects(BaseObject *a, BaseObject *b) const;
    const MergeMatcher &matcher() const { return m_matcher; }
    const MergeBlockingIndex &blockingIndex() const { return m_index; }

private:
    // The search's matcher skips what cannot reach the threshold; the other answers every score.
    MergeMatcher m_matcher;
    MergeMatcher m_everyScore;
    MergeBlockingIndex m_index;
    QString m_entity;
    std::vector<BaseObject *> m_objects;
    bool m_limited = false;
    size_t m_position = 0;
    double m_threshold = DefaultThreshold;
    std::vector<std::pair<BaseObject *, ScoredObjects>> m_results;
    // Pairs already scored when the search is limited to objects that may meet each other.
    QSet<QPair<BaseObject *, BaseObject *>> m_scoredPairs;
};
