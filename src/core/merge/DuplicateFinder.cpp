/*
 * Compares the objects of one entity with each other and collects the pairs whose score reaches a
 * threshold. begin builds the fingerprint index and the list of objects to look at; step then
 * works through that list in slices, going on where the last call stopped. The results are grouped
 * by object, with the best match first. scoreForObjects rates a single pair and needs neither the
 * index nor a run.
 */
#include "DuplicateFinder.h"

#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"

#include <algorithm>

DuplicateFinder::DuplicateFinder()
{
    // One tree: a partner is its own counterpart.
    m_matcher.setCounterpartLookup([](BaseObject *o) { return o; });
    m_matcher.setScoreFloor(m_threshold);
    m_everyScore.setCounterpartLookup([](BaseObject *o) { return o; });
}

void DuplicateFinder::begin(ManagedObjectContext *context, const QString &entityName,
                            const QList<BaseObject *> &onlyObjects)
{
    m_entity = entityName;
    m_objects.clear();
    m_results.clear();
    m_scoredPairs.clear();
    m_position = 0;
    m_index.clear();
    if (!context)
        return;
    // Has to come before indexing, so that the fingerprints are not built from outdated cached
    // values.
    context->updatePendingCachedValues();
    m_index.indexEntity(context, entityName);
    m_limited = !onlyObjects.isEmpty();
    if (m_limited) {
        // Drops unusable and repeated entries. The index still covers the whole entity, so the
        // given objects are also compared with objects outside the list.
        for (BaseObject *o : onlyObjects)
            if (o && !o->isDeleted() && o->managedObjectContext() == context && o->isKindOfEntity(entityName)
                && m_index.fingerprintOf(entityName, o)
                && std::find(m_objects.begin(), m_objects.end(), o) == m_objects.end())
                m_objects.push_back(o);
    } else {
        const ObjectList all = context->allObjectsOfEntity(entityName);
        m_objects.assign(all.begin(), all.end());
    }
}

bool DuplicateFinder::step(int count)
{
    const bool families = m_entity == QLatin1String("Family");
    // The count is in objects, not pairs; one without a fingerprint uses up a turn too.
    while (count-- > 0 && m_position < m_objects.size()) {
        BaseObject *object = m_objects[m_position++];
        const MergeFingerprint *own = m_index.fingerprintOf(m_entity, object);
        if (!own)
            continue;
        const std::vector<const MergeFingerprint *> candidates
            = families ? m_index.familyCandidates(own->man, own->woman) : m_index.candidates(m_entity, *own);
        ScoredObjects scored;
        for (const MergeFingerprint *candidate : candidates) {
            if (candidate == own)
                continue;
            if (m_limited) {
                // Two of the given objects meet once.
                const QPair<BaseObject *, BaseObject *> pair = std::minmax(object, candidate->object);
                if (m_scoredPairs.contains(pair))
                    continue;
                m_scoredPairs.insert(pair);
            } else if (candidate < own) {
                // All fingerprints live in one array in the order the objects are looked at:
                // an earlier object has scored this pair already.
                continue;
            }
            const double score = m_matcher.score(m_entity, *own, *candidate);
            if (score >= m_threshold)
                scored.emplace_back(score, candidate->object);
        }
        if (scored.empty())
            continue;
        // Stable, so matches with equal scores keep the order of the candidates.
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        m_results.emplace_back(object, std::move(scored));
    }
    return m_position < m_objects.size();
}

double DuplicateFinder::scoreForObjects(BaseObject *a, BaseObject *b) const
{
    if (!a || !b || a->isDeleted() || b->isDeleted())
        return 0;
    // Uses the matcher that gets no score floor in the constructor, with fingerprints made for
    // this call.
    return m_everyScore.score(a->entityName(), MergeMatcher::fingerprint(a), MergeMatcher::fingerprint(b));
}
