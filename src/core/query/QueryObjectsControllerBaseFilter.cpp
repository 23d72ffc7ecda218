/*
 * Provides what the kinds of filter share: a selection of values by key, the components that
 * decide which values a key accepts, and the way from the catalogue to a menu, a name or a
 * finished filter. The menu built by availableFiltersForEntityName() carries the class, type and
 * selection that createFilter() and selectionIsWellTyped() later take back. The catalogue decides
 * what exists for an entity; compound filters are the exception and only get their name here.
 */
#include "QueryObjectsControllerBaseFilter.h"

#include "QueryObjectsControllerCompoundFilter.h"
#include "QueryObjectsControllerFetchFilter.h"
#include "QueryObjectsControllerFilterCatalogue.h"
#include "QueryObjectsControllerLeafFilter.h"

#include "platform/L10n.h"

QueryObjectsControllerBaseFilter::QueryObjectsControllerBaseFilter(QString filterClassName,
                                                                   int filterType,
                                                                   QString entityName)
    : m_filterClassName(std::move(filterClassName))
    , m_filterType(filterType)
    , m_entityName(std::move(entityName))
{
}

QueryObjectsControllerBaseFilter::~QueryObjectsControllerBaseFilter() = default;

// Keys come in the order in which addComponent() added them.
QStringList QueryObjectsControllerBaseFilter::componentKeys() const
{
    QStringList keys;
    for (const auto &c : m_components)
        keys.append(c.first);
    return keys;
}

const QueryObjectsControllerFilterComponent *
QueryObjectsControllerBaseFilter::filterComponentForComponentKey(const QString &key) const
{
    // Should a key have been added twice, the first component wins. The returned pointer is
    // borrowed and lives only as long as a filter or other owner holds the component.
    for (const auto &c : m_components) {
        if (c.first == key)
            return c.second.get();
    }
    return nullptr;
}

bool QueryObjectsControllerBaseFilter::selectionIsWellTyped(const QVariantMap &selection,
                                                            QString *problem) const
{
    // A key without a component is refused just like a value of the wrong kind, while an empty
    // selection passes. Checking stops at the first misfit, and problem, which may be null, is
    // written only then.
    for (auto it = selection.begin(); it != selection.end(); ++it) {
        const QueryObjectsControllerFilterComponent *component = filterComponentForComponentKey(it.key());
        if (!component || !component->acceptsValue(it.value())) {
            if (problem)
                *problem = QStringLiteral("unexpected value for %1 in %2").arg(it.key(), m_filterClassName);
            return false;
        }
    }
    return true;
}

void QueryObjectsControllerBaseFilter::addComponent(
    const QString &key, std::shared_ptr<const QueryObjectsControllerFilterComponent> component)
{
    m_components.emplace_back(key, std::move(component));
}

void QueryObjectsControllerBaseFilter::copyStateInto(QueryObjectsControllerBaseFilter &copy) const
{
    // The copy gets its own selection, but the components are shared, which works because they are
    // const. Class name, type and entity are not copied here; the copy must have received them on
    // construction.
    copy.m_selection = m_selection;
    copy.m_components = m_components;
}

QVariantList QueryObjectsControllerBaseFilter::availableFiltersForEntityName(const QString &entityName)
{
    QVariantList sections;
    // QMap iterates in key order, so this list remembers the order in which sections first appear
    // in the catalogue. Entries with the sections b, a, b give b with two items, then a with one.
    QStringList order;
    QMap<QString, QVariantList> items;
    for (const QueryObjectsControllerFilterCatalogueEntry &e : QueryObjectsControllerFilterCatalogue::entries()) {
        if (e.entityName != entityName)
            continue;
        if (!order.contains(e.sectionKey))
            order.append(e.sectionKey);
        QVariantMap item;
        item.insert(QStringLiteral("FilterName"), L10n::core(e.nameKey, QStringLiteral("CoreScopes")));
        item.insert(QStringLiteral("FilterClass"), e.filterClassName);
        item.insert(QStringLiteral("FilterType"), e.filterType);
        // The key is left out when there are no defaults, so readers of the menu must expect it to
        // be missing.
        if (!e.defaultSelection.isEmpty())
            item.insert(QStringLiteral("Selection"), e.defaultSelection);
        items[e.sectionKey].append(item);
    }
    for (const QString &section : order) {
        QVariantMap s;
        // Sections are grouped by key and translated only here, so two keys with the same
        // translation stay separate sections.
        s.insert(QStringLiteral("SectionName"), L10n::core(section, QStringLiteral("CoreScopes")));
        s.insert(QStringLiteral("FilterItems"), items.value(section));
        sections.append(s);
    }
    return sections;
}

QString QueryObjectsControllerBaseFilter::localizedNameForFilterClass(const QString &filterClassName,
                                                                      int filterType,
                                                                      const QString &entityName)
{
    // Handled before the catalogue search. A type other than Any gets the name for All.
    if (filterClassName == QLatin1String("QueryObjectsControllerCompoundFilter"))
        return L10n::core(filterType == QueryObjectsControllerCompoundFilter::Any
                              ? QStringLiteral("_Scopes_Compound_Any")
                              : QStringLiteral("_Scopes_Compound_All"),
                          QStringLiteral("CoreScopes"));
    for (const QueryObjectsControllerFilterCatalogueEntry &e : QueryObjectsControllerFilterCatalogue::entries()) {
        // With an empty entityName the first entry of this class and type is used, whatever its
        // entity. If nothing matches, the answer is a null string.
        if (e.filterClassName == filterClassName && e.filterType == filterType
            && (entityName.isEmpty() || e.entityName == entityName))
            return L10n::core(e.nameKey, QStringLiteral("CoreScopes"));
    }
    return QString();
}

std::shared_ptr<QueryObjectsControllerBaseFilter>
QueryObjectsControllerBaseFilter::createFilter(const QString &filterClassName, int filterType,
                                               const QString &entityName)
{
    // The catalogue is the gate: a combination of class, type and entity that it does not list
    // gives null, even if the class exists.
    const QueryObjectsControllerFilterCatalogueEntry *e =
        QueryObjectsControllerFilterCatalogue::entry(entityName, filterClassName, filterType);
    if (!e)
        return nullptr;
    std::shared_ptr<QueryObjectsControllerBaseFilter> filter;
    const QString &c = e->filterClassName;
    // Each class named in the catalogue needs a branch here; an entry whose class has none ends as
    // null, the same answer as for an unknown entry.
    if (c == QLatin1String("QueryObjectsControllerTextFilter"))
        filter = std::make_shared<QueryObjectsControllerTextFilter>(*e);
    else if (c == QLatin1String("QueryObjectsControllerDateFilter"))
        filter = std::make_shared<QueryObjectsControllerDateFilter>(*e);
    else if (c == QLatin1String("QueryObjectsControllerNumberFilter"))
        filter = std::make_shared<QueryObjectsControllerNumberFilter>(*e);
    else if (c == QLatin1String("QueryObjectsControllerBooleanFilter"))
        filter = std::make_shared<QueryObjectsControllerBooleanFilter>(*e);
    else if (c == QLatin1String("QueryObjectsControllerGenderFilter"))
        filter = std::make_shared<QueryObjectsControllerGenderFilter>(*e);
    else if (c == QLatin1String("QueryObjectsControllerLabelFilter"))
        filter = std::make_shared<QueryObjectsControllerLabelFilter>(*e);
    else if (c == QLatin1String("QueryObjectsControllerConclusionTypeFilter"))
        filter = std::make_shared<QueryObjectsControllerConclusionTypeFilter>(*e);
    else if (c == QLatin1String("QueryObjectsControllerTemplateFilter"))
        filter = std::make_shared<QueryObjectsControllerTemplateFilter>(*e);
    else if (c == QLatin1String("QueryObjectsControllerRelatedObjectFilter"))
        filter = std::make_shared<QueryObjectsControllerRelatedObjectFilter>(*e);
    else if (c == QLatin1String("QueryObjectsControllerFetchFilter"))
        filter = std::make_shared<QueryObjectsControllerFetchFilter>(*e);
    if (filter) {
        // Defaults are written after construction and so replace values the constructor may have
        // set under the same keys. A caller can override them in turn: with a default of 1 and a
        // requested 2 for one key, addFilterWithFilterClass() ends with 2.
        for (auto it = e->defaultSelection.begin(); it != e->defaultSelection.end(); ++it)
            filter->selectionDictionary().insert(it.key(), it.value());
    }
    return filter;
}
