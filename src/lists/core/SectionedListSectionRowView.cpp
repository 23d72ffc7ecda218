/*
 * Paints the background of a section header by passing the painter straight to the shared
 * group-row drawing.
 */
#include "SectionedListSectionRowView.h"

#include "controls/AquaSelectionTableRowView.h"

void SectionedListSectionRowView::drawBackgroundInRect(QPainter &painter, const QRectF &rect,
                                                       const QWidget *view) const
{
    AquaSelectionTableGroupRowView::drawBackgroundInRect(painter, rect, view);
}
