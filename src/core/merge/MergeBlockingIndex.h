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
// share a key with it, never against the whole tree. Keys: persons by the sound of the surname
// with the given name's initial and by the sound of the given name with the surname's initial
// (and by each sound after its first letter), each with the year of birth (and of death; a
// merge looks two years either side), by a birth or death known to the day and by the years of
// birth and death together, so that one letter changed anywhere in a name still meets; places by their first location key; sources and repositories by the words of
// their titles and names; place templates by identifier and name. Families are found through
// their partners. Keys are hashed: two keys that share a hash only add a candidate.
class MergeBlockingIndex
{
public:
    MergeBlockingIndex() = default;
    // Also persons without any date against the persons of their names with dates, and the
    // other way round (a merge asks about them; within one tree such pairs have only their
    // names to go by and are not offered).
    explicit MergeBlockingIndex(bool acrossUnknownDates) : m_acrossUnknownDates(acrossUnknownDates) {}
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

    // The keys an object is filed under, and the keys an object's look-up reads.
    std::vector<quint64> keysFor(const QString &entityName, const MergeFingerprint &f) const;
    std::vector<quint64> lookupKeysFor(const QString &entityName, const MergeFingerprint &f) const;

    int objectCount(const QString &entityName) const;
    // A rough figure of the memory the index holds, in bytes.
    qint64 approximateBytes() const;

private:
    struct EntityIndex
    {
        std::vector<MergeFingerprint> fingerprints;
        // The positions of the objects of each key, one run per key, and each key's run as
        // (first << 32 | count): a few bytes a key where a table of buckets takes a node and an
        // array each. Keys of objects just added wait in pending until the next look-up.
        mutable std::vector<int> positions;
        mutable QHash<quint64, quint64> runs;
        mutable std::vector<std::pair<quint64, int>> pending;
        QHash<BaseObject *, int> byObject;
        QHash<BaseObject *, std::vector<int>> byPartner; // families
    };
    QString intern(const QString &text);

    void personKeys(const MergeFingerprint &f, bool lookup, std::vector<quint64> &keys) const;
    void sortEntries(const EntityIndex &index) const;

    QHash<QString, EntityIndex> m_entities;
    QSet<QString> m_interned;
    // Folded locations of the places met while an entity is indexed.
    QHash<const BaseObject *, QString> m_placeTexts;
    bool m_acrossUnknownDates = false;
};
