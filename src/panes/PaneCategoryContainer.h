#pragma once

#include "panes/PaneCategory.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class FavoritesPaneCategory;
class PaneCategoryContainer;

using PaneCategoryContainerPtr = std::shared_ptr<PaneCategoryContainer>;

// The categories of one function table, in display order.
class PaneCategoryContainer : public QObject
{
    Q_OBJECT
public:
    using FunctionTableMaker = std::function<PaneCategoryContainerPtr()>;

    PaneCategoryContainer();
    ~PaneCategoryContainer() override;

    // The program's function table without a database (no counts), as the preference panes
    // show it. The application registers the function that makes it when it loads; null until
    // then.
    static void registerFunctionTableMaker(FunctionTableMaker maker);
    static PaneCategoryContainerPtr makeFunctionTable();

    void addCategory(const PaneCategoryPtr &category);
    const QList<PaneCategoryPtr> &categories() const { return m_categories; }
    // The same categories as the pane framework reads them.
    QList<PathPaneCategoryPtr> pathPaneCategories() const;
    PaneCategoryPtr categoryWithIdentifier(const QString &identifier) const;
    FavoritesPaneCategory *favoritesCategory() const;
    // The rows of the other categories that can be made favourites and are none yet, by
    // category (in display order), then by title.
    QList<PaneCategoryFunctionPtr>
    paneCategoryFunctionsThatCanBeSetAsFavoriteSortedByCategoryAndTitle() const;

    // A row changed its favourite flag or order: the favourites category rebuilds its proxies.
    void favoritesChanged();

private:
    QList<PaneCategoryPtr> m_categories;
};
