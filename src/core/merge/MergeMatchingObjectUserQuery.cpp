/*
 * Holds the candidates for one incoming object as plain entries and turns them into variant maps
 * only when the rows are read. Filling the list, adding a candidate or changing the order ends in
 * sortRows(), which reorders the entries and marks the maps stale. The index getters read the
 * entries directly, so an index means the same position there as in freshly fetched rows.
 */
#include "MergeMatchingObjectUserQuery.h"

#include "core/merge/MergeController.h"
#include "core/merge/MergeRowSorting.h"
#include "core/model/BaseObject.h"


namespace {

const QString ObjectKey = QStringLiteral("Object");
const QString NameKey = QStringLiteral("Name");
const QString DateKey = QStringLiteral("Date");
const QString AddedByUserKey = QStringLiteral("AddedByUser");

} // namespace

MergeMatchingObjectUserQuery::MergeMatchingObjectUserQuery(MergeController *controller,
                                                           const QString &entityName,
                                                           BaseObject *objectToMerge)
    : MergeUserQuery(controller, entityName)
    , m_object(objectToMerge)
{
}

void MergeMatchingObjectUserQuery::setCompareObjects(const std::vector<std::pair<double, BaseObject *>> &scored)
{
    // Replaces the whole list, counterparts the user added earlier included.
    m_entries.clear();
    m_entries.reserve(scored.size());
    // Null objects are dropped here and in the add method, so the row building can dereference
    // each entry's object unchecked.
    for (const auto &[score, object] : scored)
        if (object)
            m_entries.push_back({object, score, false});
    sortRows();
}

const QList<QVariantMap> &MergeMatchingObjectUserQuery::compareObjectsInformation() const
{
    // The reference points at the cache, which is refilled in place after a change; copy it to
    // keep an older state.
    if (m_rowsValid)
        return m_rows;
    m_rows.clear();
    m_rows.reserve(qsizetype(m_entries.size()));
    for (const Entry &e : m_entries) {
        QVariantMap row;
        // The pointer travels in the row, so a row leads back to its object even after a re-sort
        // has moved it.
        row.insert(ObjectKey, QVariant::fromValue(e.object));
        row.insert(CompareScoreKey, e.score);
        row.insert(UniqueIDKey, e.object->uniqueID());
        row.insert(NameKey, MergeRowSortKey::sortingName(e.object));
        row.insert(DateKey, MergeRowSortKey::sortingDate(e.object));
        row.insert(AddedByUserKey, e.addedByUser);
        m_rows.append(row);
    }
    m_rowsValid = true;
    return m_rows;
}

double MergeMatchingObjectUserQuery::compareScoreAtIndex(int index) const
{
    // With three entries, index 3 or -1 gives 0.0, which looks the same as a real score of 0.
    return index >= 0 && index < int(m_entries.size()) ? m_entries[size_t(index)].score : 0.0;
}

BaseObject *MergeMatchingObjectUserQuery::possibleObjectForMainContextForCompareObjectsInformation(
    const QVariantMap &row) const
{
    return row.value(ObjectKey).value<BaseObject *>();
}

BaseObject *MergeMatchingObjectUserQuery::possibleObjectForMainContextAtIndex(int index) const
{
    // The selection starts at -1, so selectedObject() is null until a row is chosen.
    if (index < 0 || index >= int(m_entries.size()))
        return nullptr;
    return m_entries[size_t(index)].object;
}

void MergeMatchingObjectUserQuery::addPossiblyMatchingObjectToUserQuery(BaseObject *object)
{
    if (!object || isTornDown())
        return;
    // An object listed already keeps its score and its flag, so picking it again does not move it
    // to the front.
    for (const Entry &e : m_entries)
        if (e.object == object)
            return;
    const double score = mergeController() ? mergeController()->scoreForObjects(m_object, object) : 0;
    m_entries.push_back({object, score, true});
    sortRows();
}

QStringList MergeMatchingObjectUserQuery::sortingIdentifiers() const
{
    return {QStringLiteral("Score"), QStringLiteral("Name"), QStringLiteral("BirthDate")};
}

void MergeMatchingObjectUserQuery::setCurrentSortingIdentifier(const QString &identifier)
{
    if (!sortingIdentifiers().contains(identifier) || identifier == m_sorting)
        return;
    m_sorting = identifier;
    sortRows();
}

void MergeMatchingObjectUserQuery::setUseReversedSorting(bool reversed)
{
    if (reversed == m_reversed)
        return;
    m_reversed = reversed;
    sortRows();
}

QString MergeMatchingObjectUserQuery::localizedNameForSortingIdentifier(const QString &identifier)
{
    return MergeRowSortKey::localizedNameForSortingIdentifier(identifier);
}

void MergeMatchingObjectUserQuery::sortRows()
{
    m_rowsValid = false;
    sortMergeRows(m_entries, m_sorting, m_reversed, [this](const Entry &e) {
        return MergeRowSortKey::forObject(e.object, m_sorting, e.score, e.addedByUser);
    });
}

void MergeMatchingObjectUserQuery::teardown()
{
    MergeUserQuery::teardown();
}
