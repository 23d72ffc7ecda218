/*
 * Follows the cell under the pointer and offers left clicks to the list before the table handles
 * them. Moving and leaving both end in setHover, which records the cell, tells the list and
 * repaints the rows concerned. While tracking is frozen the hovered cell stays as it is, until
 * unfreezeTracking looks up where the pointer is now.
 */
#include "lists/multicolumn/SectionedMultiColumnListTableView.h"

#include "lists/multicolumn/SectionedMultiColumnListView.h"

#include "platform/CommonColorsHelper.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

SectionedMultiColumnListTableView::SectionedMultiColumnListTableView(SectionedMultiColumnListView *listView,
                                                                     QWidget *parent)
    : AquaSelectionContextualTableView(parent)
    , m_listView(listView)
{
    // Without tracking, Qt sends move events just while a button is held down.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void SectionedMultiColumnListTableView::setHover(int row, int column)
{
    // Moves within one cell end here, so the list is not asked about its options button again for
    // every pixel.
    if (row == m_hoveredRow && column == m_hoveredColumn)
        return;
    const int oldRow = m_hoveredRow;
    m_hoveredRow = row;
    m_hoveredColumn = column;
    if (m_listView)
        m_listView->hoverMovedToRowAndColumn(row, column);
    // Only the rows concerned are repainted.
    for (int r : {oldRow, row})
        if (r >= 0)
            viewport()->update(QRect(0, rowViewportPosition(r), viewport()->width(), rowHeight(r)));
}

void SectionedMultiColumnListTableView::updateHoverForLocation(const QPoint &location)
{
    if (m_trackingFrozen)
        return;
    const QModelIndex index = indexAt(location);
    if (!index.isValid()) {
        setHover(-1, -1);
        return;
    }
    setHover(index.row(), index.column());
}

void SectionedMultiColumnListTableView::clearHover()
{
    if (!m_trackingFrozen)
        setHover(-1, -1);
}

void SectionedMultiColumnListTableView::unfreezeTracking()
{
    // Has to be cleared first, because updateHoverForLocation does nothing while it is set.
    m_trackingFrozen = false;
    // Moves made during the freeze were ignored, so the position is asked for instead of relying
    // on the last event.
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    if (viewport()->rect().contains(pointer))
        updateHoverForLocation(pointer);
    else
        setHover(-1, -1);
}

void SectionedMultiColumnListTableView::mouseMoveEvent(QMouseEvent *event)
{
    updateHoverForLocation(event->position().toPoint());
    AquaSelectionContextualTableView::mouseMoveEvent(event);
}

void SectionedMultiColumnListTableView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && m_listView) {
        const QRect cell = visualRect(index);
        const QPoint inCell = event->position().toPoint() - cell.topLeft();
        // The list sets the freeze flag itself when its options button is hit. A click it uses
        // stops here, so the base class does not handle it as a press on the row.
        if (m_listView->handleClickInCell(index.row(), index.column(), inCell, cell.size(), &m_trackingFrozen)) {
            event->accept();
            return;
        }
    }
    AquaSelectionContextualTableView::mousePressEvent(event);
}

void SectionedMultiColumnListTableView::leaveEvent(QEvent *event)
{
    clearHover();
    AquaSelectionContextualTableView::leaveEvent(event);
}

void SectionedMultiColumnListTableView::drawBackgroundInClipRect(QPainter &painter, const QRectF &clip)
{
    AquaSelectionContextualTableView::drawBackgroundInClipRect(painter, clip);
    // A selected row gets no hover tint and keeps its selection look.
    if (m_hoveredRow < 0 || (selectionModel() && selectionModel()->isRowSelected(m_hoveredRow, QModelIndex())))
        return;
    const QRect row(0, rowViewportPosition(m_hoveredRow), viewport()->width(), rowHeight(m_hoveredRow));
    painter.fillRect(row, CommonColorsHelper::colorWithAlpha(CommonColorsHelper::generalAppTintColor(), 0.10));
}
