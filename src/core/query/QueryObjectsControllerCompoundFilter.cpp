/*
 * Builds a tree of filters and turns it into one predicate. A group owns its sub filters through
 * shared pointers, while each sub filter points back at its group with a plain pointer;
 * insertSubFilter and removeSubFilter keep both sides in step. Climbing the back pointers gives
 * the nesting level and the containment test. Predicates and copies go the other way, down through
 * the sub filters' virtual methods, so nested groups are handled by recursion.
 */
#include "QueryObjectsControllerCompoundFilter.h"

#include "platform/L10n.h"

#include <algorithm>

// Any number other than Any becomes All, so an unknown stored type still gives a usable group.
QueryObjectsControllerCompoundFilter::QueryObjectsControllerCompoundFilter(const QString &entityName,
                                                                           int compoundFilterType)
    : QueryObjectsControllerBaseFilter(ClassName, compoundFilterType == Any ? Any : All, entityName)
    , m_compoundFilterType(compoundFilterType == Any ? Any : All)
{
}

QString QueryObjectsControllerCompoundFilter::shortLabel() const
{
    return L10n::core(m_compoundFilterType == Any ? QStringLiteral("_Scopes_Compound_Any_Short")
                                                  : QStringLiteral("_Scopes_Compound_All_Short"),
                      QStringLiteral("CoreScopes"));
}

QString QueryObjectsControllerCompoundFilter::localizedName() const
{
    return localizedNameForFilterClass(ClassName, m_compoundFilterType);
}

int QueryObjectsControllerCompoundFilter::nestingLevel() const
{
    int level = 0;
    for (auto *p = parentFilter(); p; p = p->parentFilter())
        ++level;
    return level;
}

QColor QueryObjectsControllerCompoundFilter::color() const
{
    // The level is taken modulo the five colours, so a group at level 5 has the blue of level 0
    // again.
    static const QColor palette[] = {QColor(0x3a, 0x7b, 0xd5), QColor(0x2f, 0xa5, 0x72),
                                     QColor(0xe0, 0x8a, 0x1e), QColor(0x9b, 0x59, 0xb6),
                                     QColor(0xd0, 0x4a, 0x5a)};
    return palette[nestingLevel() % 5];
}

QColor QueryObjectsControllerCompoundFilter::compoundFilterColorForCompoundFilterType(int type, bool darkMode,
                                                                                  bool active)
{
    QColor color = type == Any ? QColor(0xe0, 0x8a, 0x1e) : QColor(0x3a, 0x7b, 0xd5);
    // In light appearance an active window keeps the base colour; an inactive one keeps the hue
    // but only 35% of the saturation.
    if (darkMode)
        color = color.darker(active ? 125 : 160);
    else if (!active)
        color = QColor::fromHslF(color.hslHueF(), color.hslSaturationF() * 0.35, 0.72);
    return color;
}

void QueryObjectsControllerCompoundFilter::insertSubFilter(
    std::shared_ptr<QueryObjectsControllerBaseFilter> filter, int index)
{
    if (!filter || filter.get() == this)
        return;
    // Leaving the old group comes before the clamp because that group may be this one. With A, B,
    // C, inserting A at 3 first leaves B, C, then clamps 3 to 2 and gives B, C, A.
    if (filter->m_parent)
        filter->m_parent->removeSubFilter(filter.get());
    index = std::clamp(index, 0, int(m_subFilters.size()));
    filter->m_parent = this;
    m_subFilters.insert(m_subFilters.begin() + index, std::move(filter));
}

std::shared_ptr<QueryObjectsControllerBaseFilter>
QueryObjectsControllerCompoundFilter::removeSubFilter(const QueryObjectsControllerBaseFilter *filter)
{
    const int i = indexOfSubFilter(filter);
    if (i < 0)
        return nullptr;
    // Holding a reference here keeps the filter alive when erase drops the group's own.
    auto removed = m_subFilters[i];
    m_subFilters.erase(m_subFilters.begin() + i);
    removed->m_parent = nullptr;
    return removed;
}

int QueryObjectsControllerCompoundFilter::indexOfSubFilter(const QueryObjectsControllerBaseFilter *filter) const
{
    for (size_t i = 0; i < m_subFilters.size(); ++i) {
        if (m_subFilters[i].get() == filter)
            return int(i);
    }
    return -1;
}

bool QueryObjectsControllerCompoundFilter::containsFilter(const QueryObjectsControllerBaseFilter *filter) const
{
    for (const QueryObjectsControllerBaseFilter *f = filter; f; f = f->parentFilter()) {
        if (f == this)
            return true;
    }
    return false;
}

Predicate QueryObjectsControllerCompoundFilter::predicate(ManagedObjectContext *context) const
{
    std::vector<Predicate> parts;
    parts.reserve(m_subFilters.size());
    for (const auto &f : m_subFilters)
        parts.push_back(f->predicate(context));
    // This holds for Any too: a group without sub filters lets every object pass.
    if (parts.empty())
        return Predicate::truePredicate();
    if (parts.size() == 1)
        return parts.front();
    return m_compoundFilterType == Any ? Predicate::orOf(parts) : Predicate::andOf(parts);
}

std::shared_ptr<QueryObjectsControllerBaseFilter> QueryObjectsControllerCompoundFilter::deepCopy() const
{
    return deepCopyCompound();
}

std::shared_ptr<QueryObjectsControllerCompoundFilter>
QueryObjectsControllerCompoundFilter::deepCopyCompound() const
{
    auto copy = std::make_shared<QueryObjectsControllerCompoundFilter>(entityName(), m_compoundFilterType);
    // Appending sets the parent of each copy to the new group; the new top group itself has no
    // parent.
    for (const auto &f : m_subFilters) {
        if (auto c = f->deepCopy())
            copy->appendSubFilter(std::move(c));
    }
    return copy;
}
