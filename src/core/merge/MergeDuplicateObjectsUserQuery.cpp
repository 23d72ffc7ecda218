/*
 * Keeps the objects that may have duplicates, each with its scored candidates, and records which
 * candidates the user chose to merge into which object. Both levels are stored already sorted, so
 * a row's place on the page is its index in the vector. The answer comes back as such indexes,
 * which makes them valid only until the candidates are next sorted or extended. Objects are found
 * by unique ID, and both ways of adding them pass through the same filter before sorting.
 */
#include "MergeDuplicateObjectsUserQuery.h"

#include "core/merge/MergeController.h"
#include "core/merge/MergeRowSorting.h"
#include "core/model/BaseObject.h"

#include <QDate>

#include <algorithm>

namespace {

const QString NameKey = QStringLiteral("Name");
const QString DateKey = QStringLiteral("Date");

// Holds the columns both lists share; the callers add the count on the left or the score on the
// right.
QVariantMap rowFor(BaseObject *o)
{
    return {{MergeDuplicateObjectsUserQuery::ManagedObjectKey, QVariant::fromValue(o)},
            {MergeDuplicateObjectsUserQuery::UniqueIDKey, o->uniqueID()},
            {NameKey, MergeRowSortKey::sortingName(o)},
            {DateKey, MergeRowSortKey::sortingDate(o)}};
}

} // namespace

MergeDuplicateObjectsUserQuery::MergeDuplicateObjectsUserQuery(MergeController *controller,
                                                               const QString &entityName)
    : MergeUserQuery(controller, entityName)
{
}

// Adds without sorting, so that callers can sort once after a batch, and returns whether an entry
// was added. Objects without a unique ID are refused, since rows are looked up by it. For object A
// with candidates (0.9, B), (0.8, A) and (0.7, null), only B is kept; had B been missing too, A
// would not be listed at all.
bool MergeDuplicateObjectsUserQuery::appendObjectToMerge(BaseObject *object, const ScoredObjects &possibleObjects)
{
    if (!object || object->uniqueID().isEmpty())
        return false;
    ObjectToMerge entry{object, {}};
    for (const auto &[score, other] : possibleObjects)
        if (other && other != object && !other->uniqueID().isEmpty())
            entry.possible.push_back({other, score, false});
    if (entry.possible.empty())
        return false;
    sortPossible(entry.possible);
    m_objects.push_back(std::move(entry));
    return true;
}

void MergeDuplicateObjectsUserQuery::addObjectToMerge(BaseObject *object, const ScoredObjects &possibleObjects)
{
    if (appendObjectToMerge(object, possibleObjects))
        sortObjects();
}

void MergeDuplicateObjectsUserQuery::addObjectsToMerge(const std::vector<std::pair<BaseObject *, ScoredObjects>> &objects)
{
    m_objects.reserve(m_objects.size() + objects.size());
    bool added = false;
    // `|=` still calls the function once `added` is true; a short-circuiting `added || ...` would
    // drop every object after the first one accepted.
    for (const auto &[object, possible] : objects)
        added |= appendObjectToMerge(object, possible);
    if (added)
        sortObjects();
}

// The pointer leads into `m_objects`, so it must not be kept across adding or sorting objects. An
// empty or unknown ID gives null.
const MergeDuplicateObjectsUserQuery::ObjectToMerge *
MergeDuplicateObjectsUserQuery::entryFor(const QString &uniqueID) const
{
    if (uniqueID.isEmpty())
        return nullptr;
    for (const ObjectToMerge &e : m_objects)
        if (e.object->uniqueID() == uniqueID)
            return &e;
    return nullptr;
}

QList<QVariantMap> MergeDuplicateObjectsUserQuery::objectsToMergeInformation() const
{
    QList<QVariantMap> rows;
    rows.reserve(qsizetype(m_objects.size()));
    for (const ObjectToMerge &e : m_objects) {
        QVariantMap row = rowFor(e.object);
        row.insert(PossibleObjectsCountKey, qulonglong(e.possible.size()));
        rows.append(row);
    }
    return rows;
}

// Row n here is candidate n in the stored order, the number `userSelectedObjectToMergeUniqueID`
// expects back. An unknown ID gives no rows.
QList<QVariantMap>
MergeDuplicateObjectsUserQuery::possibleObjectsInformationForCurrentObjectToMergeUniqueID(const QString &uniqueID) const
{
    QList<QVariantMap> rows;
    if (const ObjectToMerge *e = entryFor(uniqueID)) {
        for (const Possible &p : e->possible) {
            QVariantMap row = rowFor(p.object);
            row.insert(CompareScoreKey, p.score);
            rows.append(row);
        }
    }
    return rows;
}

BaseObject *MergeDuplicateObjectsUserQuery::objectToMergeWithUniqueID(const QString &uniqueID) const
{
    const ObjectToMerge *e = entryFor(uniqueID);
    return e ? e->object : nullptr;
}

MergeDuplicateObjectsUserQuery::ScoredObjects
MergeDuplicateObjectsUserQuery::possibleObjectsForObjectToMergeUniqueID(const QString &uniqueID) const
{
    ScoredObjects out;
    if (const ObjectToMerge *e = entryFor(uniqueID))
        for (const Possible &p : e->possible)
            out.emplace_back(p.score, p.object);
    return out;
}

void MergeDuplicateObjectsUserQuery::userSelectedObjectToMergeUniqueID(const QString &uniqueID,
                                                                       const QList<int> &indexes)
{
    if (isTornDown())
        return;
    // The earlier choice is dropped first, so an unknown ID or a list without a usable index
    // leaves nothing selected and sets no result.
    m_selectedObject = nullptr;
    m_selectedDuplicates.clear();
    const ObjectToMerge *e = entryFor(uniqueID);
    if (!e)
        return;
    // With three candidates, the indexes 2, 5, 2 select one object: 5 is out of range and the
    // second 2 is already in the list.
    for (int index : indexes) {
        if (index < 0 || index >= int(e->possible.size()))
            continue;
        BaseObject *o = e->possible[size_t(index)].object;
        if (!m_selectedDuplicates.contains(o))
            m_selectedDuplicates.append(o);
    }
    if (m_selectedDuplicates.isEmpty())
        return;
    // Object and duplicates are both in place before the result is set.
    m_selectedObject = e->object;
    setResult(MergeWithSelectedObject);
}

// `uniqueID` names the listed object, while `object` is the new candidate for it. The candidate
// must be of the query's entity, and one already listed keeps its score and its mark.
void MergeDuplicateObjectsUserQuery::addPossiblyDuplicateObjectToUserQuery(BaseObject *object,
                                                                           const QString &uniqueID)
{
    if (!object || isTornDown() || object->uniqueID().isEmpty())
        return;
    auto it = std::find_if(m_objects.begin(), m_objects.end(),
                           [&](const ObjectToMerge &e) { return e.object->uniqueID() == uniqueID; });
    if (it == m_objects.end() || it->object == object || !object->isKindOfEntity(entityName()))
        return;
    for (const Possible &p : it->possible)
        if (p.object == object)
            return;
    // Without a controller the candidate is still added, with score 0.
    const double score = mergeController() ? mergeController()->scoreForObjects(it->object, object) : 0;
    it->possible.push_back({object, score, true});
    // Sorting may move the other candidates, so indexes read before this call no longer fit.
    sortPossible(it->possible);
}

QStringList MergeDuplicateObjectsUserQuery::sortingIdentifiersForObjectsToMerge() const
{
    return {QStringLiteral("Name"), QStringLiteral("Date"), QStringLiteral("Count")};
}

QStringList MergeDuplicateObjectsUserQuery::sortingIdentifiersForPossibleObjects() const
{
    return {QStringLiteral("Score"), QStringLiteral("Name"), QStringLiteral("Date")};
}

void MergeDuplicateObjectsUserQuery::setCurrentSortingIdentifierForObjectsToMerge(const QString &identifier)
{
    // An identifier that is not offered leaves the sorting as it was, and the current one costs no
    // new sort.
    if (!sortingIdentifiersForObjectsToMerge().contains(identifier) || identifier == m_leftSorting)
        return;
    m_leftSorting = identifier;
    sortObjects();
}

void MergeDuplicateObjectsUserQuery::setUseReversedSortingForObjectsToMerge(bool reversed)
{
    if (reversed == m_leftReversed)
        return;
    m_leftReversed = reversed;
    sortObjects();
}

void MergeDuplicateObjectsUserQuery::setCurrentSortingIdentifierForPossibleObjects(const QString &identifier)
{
    if (!sortingIdentifiersForPossibleObjects().contains(identifier) || identifier == m_rightSorting)
        return;
    m_rightSorting = identifier;
    // One setting serves the candidates of every object, so all lists are sorted again, not just
    // the one on display.
    for (ObjectToMerge &e : m_objects)
        sortPossible(e.possible);
}

void MergeDuplicateObjectsUserQuery::setUseReversedSortingForPossibleObjects(bool reversed)
{
    if (reversed == m_rightReversed)
        return;
    m_rightReversed = reversed;
    for (ObjectToMerge &e : m_objects)
        sortPossible(e.possible);
}

QString MergeDuplicateObjectsUserQuery::localizedNameForSortingIdentifier(const QString &identifier)
{
    return MergeRowSortKey::localizedNameForSortingIdentifier(identifier);
}

// The number of candidates goes in as the sort key's numeric value, where the right list passes
// the score. Objects on the left have no mark for being added by the user, hence the false.
void MergeDuplicateObjectsUserQuery::sortObjects()
{
    sortMergeRows(m_objects, m_leftSorting, m_leftReversed, [this](const ObjectToMerge &e) {
        return MergeRowSortKey::forObject(e.object, m_leftSorting, double(e.possible.size()), false);
    });
}

// Changes only the vector it is given, so it can sort the candidates of an entry that is not in
// `m_objects` yet.
void MergeDuplicateObjectsUserQuery::sortPossible(std::vector<Possible> &possible) const
{
    sortMergeRows(possible, m_rightSorting, m_rightReversed, [this](const Possible &p) {
        return MergeRowSortKey::forObject(p.object, m_rightSorting, p.score, p.addedByUser);
    });
}
