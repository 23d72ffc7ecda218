/*
 * Paints a tree's row backgrounds and selection itself, in viewport coordinates. rowRectsInRect
 * turns the expanded tree into a flat run of numbered rows, and both the stripes and the selection
 * shapes are worked out from those numbers. drawRow then adds the cells on top with their own
 * selected and alternate looks removed.
 */
#include "AquaSelectionOutlineView.h"

#include "AquaSelectionTableRowView.h"
#include "ControlsColors.h"
#include "platform/widgets/WindowTint.h"

#include <QHeaderView>
#include <QPainter>

using namespace AquaSelectionViewSupport;

AquaSelectionOutlineView::AquaSelectionOutlineView(QWidget *parent)
    : AquaSelectionViewMixin<QTreeView>(parent)
{
    m_useAlternateColor = true;
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUpSelectionLook();
}

AquaSelectionOutlineView::~AquaSelectionOutlineView()
{
    teardown();
}

QColor AquaSelectionOutlineView::alternateRowColor() const
{
    return ControlsColors::alternatingTableViewBackgroundColorForTintColor(
        tintColorIfAvailableOrDefaultColor(this));
}

// Walks down from the first top-level row with indexBelow, so collapsed children get no number.
// Passing rowCount forces the walk to the end of the tree; without it the walk stops at the first
// row below clip. lastBottom therefore describes the last row only when rowCount is passed as
// well.
QList<RowRect> AquaSelectionOutlineView::rowRectsInRect(const QRectF &clip, int *rowCount,
                                                        double *lastBottom) const
{
    QList<RowRect> rows;
    int number = 0;
    double bottom = 0;
    if (model()) {
        for (QModelIndex index = model()->index(0, 0, rootIndex()); index.isValid();
             index = indexBelow(index), ++number) {
            const QRect r = visualRect(index);
            const QRectF row(0, r.y(), viewport()->width(), r.height());
            bottom = row.bottom() + 1;
            if (!rowCount && row.top() >= clip.bottom())
                break;
            if (row.intersects(clip))
                rows.append({number, row});
        }
    }
    if (rowCount)
        *rowCount = number;
    if (lastBottom)
        *lastBottom = bottom;
    return rows;
}

QModelIndex AquaSelectionOutlineView::indexOfVisibleRow(int number) const
{
    if (!model() || number < 0)
        return QModelIndex();
    QModelIndex index = model()->index(0, 0, rootIndex());
    // Takes one step per row, so the cost grows with the number; running past the end leaves an
    // invalid index.
    for (int i = 0; i < number && index.isValid(); ++i)
        index = indexBelow(index);
    return index;
}

int AquaSelectionOutlineView::numberOfVisibleRows() const
{
    int count = 0;
    // A null rectangle intersects nothing, so no rows are collected, while the count pointer still
    // makes the walk complete.
    rowRectsInRect(QRectF(), &count, nullptr);
    return count;
}

double AquaSelectionOutlineView::stripePitch() const
{
    // The first top-level row stands for all the others; with no rows the font decides, so a font
    // height of 16 gives 22.
    if (model() && model()->rowCount(rootIndex()) > 0)
        return rowHeight(model()->index(0, 0, rootIndex()));
    return fontMetrics().height() + 6;
}

void AquaSelectionOutlineView::drawBackgroundInClipRect(QPainter &painter, const QRectF &clip)
{
    painter.fillRect(clip, normalRowColor());
    const QColor alternate = alternateRowColor();
    if (!alternatingRowColors() || !alternate.isValid())
        return;
    int count = 0;
    double lastBottom = 0;
    const QList<RowRect> rows = rowRectsInRect(clip, &count, &lastBottom);
    // The top of the content in viewport coordinates: scrolled down by 40, it is -40. Without rows
    // the stripes start from here.
    const double origin = -verticalOffset();
    for (const QRectF &stripe : alternateStripes(clip, rows, count, count > 0 ? lastBottom : origin,
                                                 origin, stripePitch()))
        painter.fillRect(stripe, alternate);
}

void AquaSelectionOutlineView::highlightSelectionInClipRect(QPainter &painter, const QRectF &clip)
{
    if (selectionMode() == QAbstractItemView::NoSelection || !selectionModel())
        return;
    // Taken from the whole viewport, not from clip, so a partial repaint works from the same rows
    // and yields the same shapes as a full one.
    const QList<RowRect> rows =
        rowRectsInRect(QRectF(0, 0, viewport()->width(), viewport()->height()));
    QHash<int, bool> selected;
    for (const RowRect &row : rows) {
        // A RowRect carries no index, so the row is looked up by a point at its left edge. Its
        // number counts visible rows across the tree, whereas isRowSelected wants the row within
        // its parent.
        const QModelIndex index = indexAt(QPoint(1, int(row.rect.center().y())));
        selected[row.number] =
            index.isValid() && selectionModel()->isRowSelected(index.row(), index.parent());
    }
    const bool key = selectionUsesKeyLook();
    const QColor base = tintColorIfAvailableOrNull(this);
    for (const QRectF &shape :
         selectionShapes(rows, [&selected](int number) { return selected.value(number); })) {
        if (shape.intersects(clip))
            AquaSelectionTableRowView::drawSelectionInRect(painter, shape, base, key, this);
    }
}

void AquaSelectionOutlineView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    // The background and the selection are drawn already; rows draw their cells only.
    QStyleOptionViewItem plain = option;
    plain.features &= ~QStyleOptionViewItem::Alternate;
    plain.state &= ~QStyle::State_Selected;
    QTreeView::drawRow(painter, plain, index);
}

