/*
 * Keeps one view per available category that has functions and lays the views out in centred rows.
 * Both sidebar signals lead to updateCategoryViews, which reconciles the views with the sidebar's
 * list, marks the selected one and lays out again. Measuring and placing share
 * layoutViewsAndReturnHeightForWidth, so the height reported for a width matches the layout made
 * at that width.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView.h"

#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView.h"

#include <QSet>

#include <cmath>

MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::
    MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView(
        MainWindowCategoryAndFunctionSelectionView *sidebar)
    : QWidget(sidebar)
    , m_sidebar(sidebar)
{
    m_innerContainer = new QWidget(this);
    if (m_sidebar) {
        connect(m_sidebar, &MainWindowCategoryAndFunctionSelectionView::selectedPaneCategoryChanged,
                this, &MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::updateCategoryViews);
        connect(m_sidebar, &MainWindowCategoryAndFunctionSelectionView::availablePaneCategoriesChanged,
                this, &MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::updateCategoryViews);
    }
}

MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::
    ~MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView()
{
    teardown();
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_sidebar)
        disconnect(m_sidebar, nullptr, this, nullptr);
    m_sidebar = nullptr;
    // The list is emptied before the views are torn down, so nothing reached from their teardown
    // can find them here.
    const auto views = m_categoryViews;
    m_categoryViews.clear();
    for (auto *view : views)
        view->teardown();
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::updateCategoryViews()
{
    if (m_tornDown || !m_sidebar)
        return;
    const PaneCategoryPtr selected = m_sidebar->selectedPaneCategory();
    QSet<MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView *> wanted;
    for (const PaneCategoryPtr &category : m_sidebar->availablePaneCategories()) {
        // A category without functions gets no view, and loses one it had, since that view does
        // not enter wanted.
        if (category->functions().isEmpty())
            continue;
        auto *view = findOrCreateCategoryViewForCategory(category);
        wanted.insert(view);
        // Selection goes by identifier while views are found by object, so a new category object
        // with an old identifier gets a fresh view and can still show as selected.
        view->setIsSelected(selected && selected->identifier() == category->identifier());
    }
    // A copy is walked because removeCategoryView changes m_categoryViews.
    const auto views = m_categoryViews;
    for (auto *view : views)
        if (!wanted.contains(view))
            removeCategoryView(view);
    layoutViews();
}

MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView *
MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::findCategoryViewForCategory(
    const PaneCategory *category) const
{
    for (auto *view : m_categoryViews)
        if (view->paneCategory().get() == category)
            return view;
    return nullptr;
}

MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView *
MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::findOrCreateCategoryViewForCategory(
    const PaneCategoryPtr &category)
{
    if (auto *view = findCategoryViewForCategory(category.get()))
        return view;
    auto *view = new MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView(
        this, category, m_innerContainer);
    m_categoryViews.append(view);
    // A child added to a parent that is already visible stays hidden until shown.
    view->show();
    return view;
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::removeCategoryView(
    MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView *view)
{
    if (!m_categoryViews.removeOne(view))
        return;
    // Hidden at once because deleteLater keeps the object alive until control returns to the event
    // loop, which also lets a view be removed during its own event handling.
    view->hide();
    view->teardown();
    view->deleteLater();
}

int MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::requiredHeightForWidth(int width)
{
    return layoutViewsAndReturnHeightForWidth(width, false);
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::layoutViews()
{
    layoutViewsAndReturnHeightForWidth(width(), true);
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

int MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::cellWidth() const
{
    // Wide categories are not measured: their width is a multiple of this result. With no normal
    // category the minimum applies.
    int widest = 0;
    bool any = false;
    for (auto *view : m_categoryViews) {
        if (view->paneCategory()->type() != PaneCategory::NormalType)
            continue;
        any = true;
        widest = qMax(widest, view->requiredWidthForFullLabelForNormalType());
    }
    if (!any)
        return MinimumCellWidth;
    return qBound(MinimumCellWidth, widest, MaximumCellWidth);
}

int MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::layoutViewsAndReturnHeightForWidth(
    int width, bool reallySetFrames)
{
    if (reallySetFrames)
        m_innerContainer->setGeometry(rect());
    const int c = cellWidth();
    // From a width of 151 on, 8 is kept free. Supposing cells of 70, a width of 230 leaves 222 and
    // three cells per row, so a wide cell takes 210; a width of 134 gives one cell per row.
    const int available = width < 151 ? width : width - 8;
    const int perRow = qMax(1, available / c);
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    QList<QWidget *> row;
    for (auto *view : m_categoryViews) {
        const bool wide = view->paneCategory()->type() == PaneCategory::WideType;
        const int w = wide ? perRow * c : c;
        // A wide cell ends up alone in its row, as one more cell never fits beside it. The
        // empty-row test lets a cell wider than the space be placed instead of wrapping before
        // anything is in the row.
        if (x + w > available && !row.isEmpty()) {
            if (reallySetFrames)
                centerViews(row, width);
            y += rowHeight + RowGap;
            row.clear();
            x = 0;
            rowHeight = 0;
        }
        const int h = wide ? WideCellHeight : CellHeight;
        if (reallySetFrames)
            view->setGeometry(x, y, w, h);
        rowHeight = qMax(rowHeight, h);
        x += w;
        row.append(view);
    }
    if (row.isEmpty())
        return 0;
    // The loop centres a row only when the next one starts, so the last row is left to do here.
    if (reallySetFrames)
        centerViews(row, width);
    return y + rowHeight;
}

void MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::centerViews(
    const QList<QWidget *> &views, int totalWidth)
{
    if (views.isEmpty())
        return;
    int left = views.first()->geometry().x();
    int right = views.first()->geometry().x() + views.first()->width();
    for (QWidget *view : views) {
        left = qMin(left, view->geometry().x());
        right = qMax(right, view->geometry().x() + view->width());
    }
    // Centred in the full width, not the reduced one: three cells of 70 in 230 span 0 to 210, so
    // the shift is 115 - 0 - 105 = 10.
    const int shift = totalWidth / 2 - left - (right - left) / 2;
    for (QWidget *view : views)
        view->move(view->x() + shift, view->y());
}

MainWindowCategoryAndFunctionSelectionView *MainWindowCategoryAndFunctionSelectionViewCategoriesContainerView::categoryAndFunctionSelectionView() const
{
    return m_sidebar;
}
