#pragma once

#include "panes/PaneCategory.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class MainWindowCategoryAndFunctionSelectionView;
class MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView;

// The category buttons at the top of the sidebar: one for every category that has functions,
// ordinary ones in centred rows of square cells, the wide one (Favorites) across a row of its own.
class MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinimumCellWidth = 64;
    static constexpr int MaximumCellWidth = 72;
    static constexpr int CellHeight = 64;
    static constexpr int WideCellHeight = 30;
    static constexpr int RowGap = 4;

    explicit MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView(
        MainWindowCategoryAndFunctionSelectionView *sidebar);
    ~MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView() override;

    MainWindowCategoryAndFunctionSelectionView *categoryAndFunctionSelectionView() const;
    // Makes, marks and removes the category views for the sidebar's categories and selection.
    void updateCategoryViews();
    int requiredHeightForWidth(int width);
    void layoutViews();
    int layoutViewsAndReturnHeightForWidth(int width, bool reallySetFrames);
    static void centerViews(const QList<QWidget *> &views, int totalWidth);
    // The width of an ordinary cell for the current views.
    int cellWidth() const;
    MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView *
    findCategoryViewForCategory(const PaneCategory *category) const;
    MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView *
    findOrCreateCategoryViewForCategory(const PaneCategoryPtr &category);
    void removeCategoryView(MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView *view);
    const QList<MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView *> &
    categoryViews() const
    {
        return m_categoryViews;
    }
    void teardown();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<MainWindowCategoryAndFunctionSelectionView> m_sidebar;
    QWidget *m_innerContainer = nullptr;
    QList<MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView *> m_categoryViews;
    bool m_tornDown = false;
};
