#pragma once

#include "app/PaneCategory.h"

#include <QList>
#include <QObject>

class FavoritesPaneCategory;

// The categories of one function table, in display order.
class PaneCategoryContainer : public QObject
{
    Q_OBJECT
public:
    PaneCategoryContainer();
    ~PaneCategoryContainer() override;

    void addCategory(const PaneCategoryPtr &category);
    const QList<PaneCategoryPtr> &categories() const { return m_categories; }
    // The same categories as the pane framework reads them.
    QList<PathPaneCategoryPtr> pathPaneCategories() const;
    PaneCategoryPtr categoryWithIdentifier(const QString &identifier) const;
    FavoritesPaneCategory *favoritesCategory() const;
    // The rows of the other categories that can be made favourites and are none yet, by
    // category (in display order), then by title.
    QList<PaneCategoryFunctionPtr> paneCategoryFunctionsThatCanBeSetAsFavoriteSortedByCategoryAndTitle() const;

    // A row changed its favourite flag or order: the favourites category rebuilds its proxies.
    void favoritesChanged();

private:
    QList<PaneCategoryPtr> m_categories;
};

using PaneCategoryContainerPtr = std::shared_ptr<PaneCategoryContainer>;
