/*
 * Keeps categories in the order they were added and points each one back at the container. Lookups
 * walk the list from the front and return the first match or null; favoritesChanged() relies on
 * one of them and does nothing when there is no favourites category.
 */
#include "app/PaneCategoryContainer.h"

#include "app/FavoritesPaneCategory.h"

PaneCategoryContainer::PaneCategoryContainer() = default;

PaneCategoryContainer::~PaneCategoryContainer()
{
    // A category may still be held elsewhere, so its back pointer must not outlive the container.
    for (const PaneCategoryPtr &category : m_categories)
        category->setContainer(nullptr);
}

void PaneCategoryContainer::addCategory(const PaneCategoryPtr &category)
{
    // Nulls are kept out here, which lets the loops below dereference entries unchecked.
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

void PaneCategoryContainer::favoritesChanged()
{
    if (FavoritesPaneCategory *favorites = favoritesCategory())
        favorites->rebuildFunctionProxiesForChangedFavoriteFlagOrForCompleteReset(false);
}
