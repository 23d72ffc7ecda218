#include "MergeMatchingObjectUserQuery.h"

#include "core/merge/MergeController.h"
#include "core/merge/MergeMatcher.h"
#include "core/model/BaseObject.h"

#include "platform/L10n.h"

#include <QDate>

#include <algorithm>

namespace {

const QString ObjectKey = QStringLiteral("Object");
const QString NameKey = QStringLiteral("Name");
const QString DateKey = QStringLiteral("Date");
const QString AddedByUserKey = QStringLiteral("AddedByUser");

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
    m_entries.clear();
    m_entries.reserve(scored.size());
    for (const auto &[score, object] : scored)
        if (object)
            m_entries.push_back({object, score, false});
    sortRows();
}

const QList<QVariantMap> &MergeMatchingObjectUserQuery::compareObjectsInformation() const
{
    if (m_rowsValid)
        return m_rows;
    m_rows.clear();
    m_rows.reserve(qsizetype(m_entries.size()));
    for (const Entry &e : m_entries) {
        QVariantMap row;
        row.insert(ObjectKey, QVariant::fromValue(e.object));
        row.insert(CompareScoreKey, e.score);
        row.insert(UniqueIDKey, e.object->uniqueID());
        row.insert(NameKey, sortingNameOf(e.object));
        row.insert(DateKey, sortingDateOf(e.object));
        row.insert(AddedByUserKey, e.addedByUser);
        m_rows.append(row);
    }
    m_rowsValid = true;
    return m_rows;
}

double MergeMatchingObjectUserQuery::compareScoreAtIndex(int index) const
{
    return index >= 0 && index < int(m_entries.size()) ? m_entries[size_t(index)].score : 0.0;
}

BaseObject *MergeMatchingObjectUserQuery::possibleObjectForMainContextForCompareObjectsInformation(
    const QVariantMap &row) const
{
    return row.value(ObjectKey).value<BaseObject *>();
}

BaseObject *MergeMatchingObjectUserQuery::possibleObjectForMainContextAtIndex(int index) const
{
    if (index < 0 || index >= int(m_entries.size()))
        return nullptr;
    return m_entries[size_t(index)].object;
}

void MergeMatchingObjectUserQuery::addPossiblyMatchingObjectToUserQuery(BaseObject *object)
{
    if (!object || isTornDown())
        return;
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
    if (identifier.isEmpty())
        return {};
    return L10n::core(QStringLiteral("_Merge_Sorting_") + identifier, QStringLiteral("CoreMerge"));
}

void MergeMatchingObjectUserQuery::sortRows()
{
    m_rowsValid = false;
    // Scores read best first, names and dates ascending; reversing turns each round. The keys
    // are worked out once per row.
    struct Keyed
    {
        Entry entry;
        QString name;
        QDate date;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_entries.size());
    for (const Entry &e : m_entries) {
        Keyed k{e, {}, {}};
        if (m_sorting == QLatin1String("Name"))
            k.name = MergeMatcher::fold(sortingNameOf(e.object));
        else if (m_sorting == QLatin1String("BirthDate"))
            k.date = sortingDateOf(e.object);
        keyed.push_back(std::move(k));
    }
    const QString sorting = m_sorting;
    const bool reversed = m_reversed;
    auto before = [&](const Keyed &a, const Keyed &b) {
        // Counterparts the user picked stay on top.
        if (a.entry.addedByUser != b.entry.addedByUser)
            return a.entry.addedByUser;
        int order = 0;
        if (sorting == QLatin1String("Name")) {
            order = QString::compare(a.name, b.name);
        } else if (sorting == QLatin1String("BirthDate")) {
            // Rows without a date go last.
            order = a.date == b.date ? 0 : !a.date.isValid() ? 1 : !b.date.isValid() ? -1 : a.date < b.date ? -1 : 1;
        } else {
            order = a.entry.score == b.entry.score ? 0 : a.entry.score > b.entry.score ? -1 : 1;
        }
        return reversed ? order > 0 : order < 0;
    };
    std::stable_sort(keyed.begin(), keyed.end(), before);
    for (size_t i = 0; i < keyed.size(); ++i)
        m_entries[i] = keyed[i].entry;
}

void MergeMatchingObjectUserQuery::teardown()
{
    MergeUserQuery::teardown();
}
