#include "MergeDuplicateObjectsUserQuery.h"

#include "core/merge/MergeController.h"
#include "core/merge/MergeMatcher.h"
#include "core/model/BaseObject.h"

#include "platform/L10n.h"

#include <QDate>

#include <algorithm>

namespace {

const QString NameKey = QStringLiteral("Name");
const QString DateKey = QStringLiteral("Date");

QString sortingNameOf(const BaseObject *o)
{
    if (o->isKindOfEntity(QStringLiteral("Person")))
        return o->value(QStringLiteral("cached_fullNameForSorting")).toString();
    return o->objectDescription();
}

QDate sortingDateOf(const BaseObject *o)
{
    if (o->isKindOfEntity(QStringLiteral("Person")))
        return o->value(QStringLiteral("cached_birthDateAsDate")).toDate();
    if (o->isKindOfEntity(QStringLiteral("Family")))
        return o->value(QStringLiteral("cached_marriageDateAsDate")).toDate();
    return {};
}

// Rows without a date go last.
int compareDates(const QDate &a, const QDate &b)
{
    if (a == b)
        return 0;
    if (!a.isValid())
        return 1;
    if (!b.isValid())
        return -1;
    return a < b ? -1 : 1;
}

QVariantMap rowFor(BaseObject *o)
{
    return {{MergeDuplicateObjectsUserQuery::ManagedObjectKey, QVariant::fromValue(o)},
            {MergeDuplicateObjectsUserQuery::UniqueIDKey, o->uniqueID()},
            {NameKey, sortingNameOf(o)},
            {DateKey, sortingDateOf(o)}};
}

} // namespace

MergeDuplicateObjectsUserQuery::MergeDuplicateObjectsUserQuery(MergeController *controller,
                                                               const QString &entityName)
    : MergeUserQuery(controller, entityName)
{
}

void MergeDuplicateObjectsUserQuery::addObjectToMerge(BaseObject *object, const ScoredObjects &possibleObjects)
{
    if (!object || object->uniqueID().isEmpty())
        return;
    ObjectToMerge entry{object, {}};
    for (const auto &[score, other] : possibleObjects)
        if (other && other != object && !other->uniqueID().isEmpty())
            entry.possible.push_back({other, score, false});
    if (entry.possible.empty())
        return;
    sortPossible(entry.possible);
    m_objects.push_back(std::move(entry));
    sortObjects();
}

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
    m_selectedObject = nullptr;
    m_selectedDuplicates.clear();
    const ObjectToMerge *e = entryFor(uniqueID);
    if (!e)
        return;
    for (int index : indexes) {
        if (index < 0 || index >= int(e->possible.size()))
            continue;
        BaseObject *o = e->possible[size_t(index)].object;
        if (!m_selectedDuplicates.contains(o))
            m_selectedDuplicates.append(o);
    }
    if (m_selectedDuplicates.isEmpty())
        return;
    m_selectedObject = e->object;
    setResult(MergeWithSelectedObject);
}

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
    const double score = mergeController() ? mergeController()->scoreForObjects(it->object, object) : 0;
    it->possible.push_back({object, score, true});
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
    if (identifier.isEmpty())
        return {};
    return L10n::core(QStringLiteral("_Merge_Sorting_") + identifier, QStringLiteral("CoreMerge"));
}

void MergeDuplicateObjectsUserQuery::sortObjects()
{
    const QString sorting = m_leftSorting;
    const bool reversed = m_leftReversed;
    auto order = [&](const ObjectToMerge &a, const ObjectToMerge &b) {
        if (sorting == QLatin1String("Date"))
            return compareDates(sortingDateOf(a.object), sortingDateOf(b.object));
        if (sorting == QLatin1String("Count"))
            return a.possible.size() == b.possible.size() ? 0 : a.possible.size() > b.possible.size() ? -1 : 1;
        return QString::compare(MergeMatcher::fold(sortingNameOf(a.object)),
                                MergeMatcher::fold(sortingNameOf(b.object)));
    };
    std::stable_sort(m_objects.begin(), m_objects.end(), [&](const ObjectToMerge &a, const ObjectToMerge &b) {
        const int o = order(a, b);
        return reversed ? o > 0 : o < 0;
    });
}

void MergeDuplicateObjectsUserQuery::sortPossible(std::vector<Possible> &possible) const
{
    const QString sorting = m_rightSorting;
    const bool reversed = m_rightReversed;
    auto order = [&](const Possible &a, const Possible &b) {
        if (sorting == QLatin1String("Name"))
            return QString::compare(MergeMatcher::fold(sortingNameOf(a.object)),
                                    MergeMatcher::fold(sortingNameOf(b.object)));
        if (sorting == QLatin1String("Date"))
            return compareDates(sortingDateOf(a.object), sortingDateOf(b.object));
        return a.score == b.score ? 0 : a.score > b.score ? -1 : 1;
    };
    std::stable_sort(possible.begin(), possible.end(), [&](const Possible &a, const Possible &b) {
        // Objects the user added stay on top.
        if (a.addedByUser != b.addedByUser)
            return a.addedByUser;
        const int o = order(a, b);
        return reversed ? o > 0 : o < 0;
    });
}
