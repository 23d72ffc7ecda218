#pragma once

#include "core/merge/MergeMatcher.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

class BaseObject;
class ManagedObjectContext;

// The open tree's objects of one kind, by the keys that two records of one person, place or
// source are likely to share, so that an incoming object is scored only against the few that
// share a key with it, never against the whole tree. Keys: persons by phonetic surname with the
// given name's initial and by folded given name with the birth decade; places by their first
// location key; sources and repositories by the words of their titles and names; place
// templates by identifier and name. Families are found through their partners.
class MergeBlockingIndex
{
public:
    MergeBlockingIndex() = default;
    MergeBlockingIndex(const MergeBlockingIndex &) = delete;
    MergeBlockingIndex &operator=(const MergeBlockingIndex &) = delete;

    // Indexes every object of the entity in the context (replacing what was indexed for it).
    void indexEntity(ManagedObjectContext *context, const QString &entityName);
    void indexObject(const QString &entityName, BaseObject *object);
    void clear();

    // The indexed objects sharing a key with the fingerprint, each once, in index order.
    std::vector<const MergeFingerprint *> candidates(const QString &entityName,
                                                     const MergeFingerprint &incoming) const;
    // The indexed families with one of these partners.
    std::vector<const MergeFingerprint *> familyCandidates(BaseObject *man, BaseObject *woman) const;
    const MergeFingerprint *fingerprintOf(const QString &entityName, BaseObject *object) const;

    // The keys an object is filed under (also for an incoming object's look-up).
    static std::vector<QString> keysFor(const QString &entityName, const MergeFingerprint &f);

    int objectCount(const QString &entityName) const;
    // A rough figure of the memory the index holds, in bytes.
    qint64 approximateBytes() const;

private:
    struct EntityIndex
    {
        std::vector<MergeFingerprint> fingerprints;
        QHash<QString, std::vector<int>> buckets;
        QHash<BaseObject *, int> byObject;
        QHash<BaseObject *, std::vector<int>> byPartner; // families
    };
    QString intern(const QString &text);

    QHash<QString, EntityIndex> m_entities;
    QSet<QString> m_interned;
};
