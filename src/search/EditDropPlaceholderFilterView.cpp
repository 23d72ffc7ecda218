/*
 * Gives the layout one fixed height whatever width it passes, since there are no subviews to
 * measure.
 */
#include "search/EditDropPlaceholderFilterView.h"

EditDropPlaceholderFilterView::EditDropPlaceholderFilterView(EditFiltersView *editFiltersView)
    : EditBaseFilterView(nullptr, editFiltersView)
{
}

int EditDropPlaceholderFilterView::layoutSubViewsAndReturnHeightForWidth(int, bool, bool)
{
    return m_height == UnsetHeight ? DefaultHeight : m_height;
}
