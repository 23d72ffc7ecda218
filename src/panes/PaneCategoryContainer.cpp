/*
 * Holds the categories of a function table in the order they were added and answers lookups by
 * scanning that list. Categories are shared, while each one gets a plain pointer back to its
 * container, set on adding and cleared on destruction. Changes to favourites are passed on to the
 * favourites category, which is recognised by its type.
 */
#include "panes/PaneCategoryContainer.h"

#include "panes/FavoritesPaneCategory.h"

namespace {
PaneCategoryContainer::FunctionTableMaker &functionTableMaker()
{
    // Created on the first call, so a maker can be registered during static initialisation,
    // whatever the order of the translation units.
    static PaneCategoryContainer::FunctionTableMaker maker;
    return maker;
}
} // namespace

PaneCategoryContainer::PaneCategoryContainer() = default;

PaneCategoryContainer::~PaneCategoryContainer()
{
    // Someone else may still hold a category after this, so its back pointer must not be left
    // dangling.
    for (const PaneCategoryPtr &category : m_categories)
        category->setContainer(nullptr);
}

void PaneCategoryContainer::addCategory(const PaneCategoryPtr &category)
{
    if (!category || m_categories.contains(category))
        return;
    category->setContainer(this);
    m_categories.append(category);
}

QList<PathPaneCategoryPtr> PaneCategoryContainer::pathPaneCategories() const
{
    QList<PathPaneCategoryPtr> list;
    for (const PaneCategoryPtr &category : m_categories)
        list.append(category);
    return list;
}

PaneCategoryPtr PaneCategoryContainer::categoryWithIdentifier(const QString &identifier) const
{
    for (const PaneCategoryPtr &category : m_categories)
        if (category->identifier() == identifier)
            return category;
    return nullptr;
}

FavoritesPaneCategory *PaneCategoryContainer::favoritesCategory() const
{
    for (const PaneCategoryPtr &category : m_categories)
        if (auto *favorites = qobject_cast<FavoritesPaneCategory *>(category.get()))
            return favorites;
    return nullptr;
}

QList<PaneCategoryFunctionPtr>
PaneCategoryContainer::paneCategoryFunctionsThatCanBeSetAsFavoriteSortedByCategoryAndTitle() const
{
    // Sorting within each category keeps display order between categories: rows "Tree", "Map"
    // followed by a category with "Atlas" give Map, Tree, Atlas.
    QList<PaneCategoryFunctionPtr> result;
    for (const PaneCategoryPtr &category : m_categories) {
        if (category.get() == favoritesCategory())
            continue;
        QList<PaneCategoryFunctionPtr> rows;
        for (const auto &entry : category->functions()) {
            // Entries that are not rows themselves, such as proxies, fail the cast and are
            // skipped.
            auto row = std::dynamic_pointer_cast<PaneCategoryFunction>(entry);
            if (row && row->canBeFavorite() && !row->favorite())
                rows.append(row);
        }
        // Rows with equal titles keep the order in which the category lists them.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const PaneCategoryFunctionPtr &a, const PaneCategoryFunctionPtr &b) {
                             return a->title().localeAwareCompare(b->title()) < 0;
                         });
        result += rows;
    }
    return result;
}

void PaneCategoryContainer::favoritesChanged()
{
    if (FavoritesPaneCategory *favorites = favoritesCategory())
        favorites->rebuildFunctionProxiesForChangedFavoriteFlagOrForCompleteReset(false);
}

void PaneCategoryContainer::registerFunctionTableMaker(FunctionTableMaker maker)
{
    functionTableMaker() = std::move(maker);
}

PaneCategoryContainerPtr PaneCategoryContainer::makeFunctionTable()
{
    const FunctionTableMaker &maker = functionTableMaker();
    return maker ? maker() : nullptr;
}
