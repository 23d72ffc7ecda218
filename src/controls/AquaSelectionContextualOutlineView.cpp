/*
 * Supplies the outline's answers to the contextual-menu mixin: a click first settles the selection
 * through selectRowForContextualMenuAt, then the selected rows are turned into the object list
 * handed to the menu delegate.
 */
#include "AquaSelectionContextualOutlineView.h"

#include <algorithm>

AquaSelectionContextualOutlineView::AquaSelectionContextualOutlineView(QWidget *parent)
    : AquaSelectionContextualViewMixin<AquaSelectionInfoOutlineView>(parent)
{
}

AquaSelectionContextualOutlineView::~AquaSelectionContextualOutlineView()
{
    // The base outline classes call teardown in their destructors too, so it has to stand being
    // run repeatedly.
    teardown();
}

bool AquaSelectionContextualOutlineView::selectRowForContextualMenuAt(const QPoint &pos)
{
    const QModelIndex clicked = indexAt(pos);
    // A click on empty space keeps the selection and still lets the menu open.
    if (!clicked.isValid())
        return true;
    const QModelIndex item = clicked.siblingAtColumn(0);
    AquaSelectionContextualMenuDelegate *delegate = contextualMenuDelegate();
    // A delegate that gives no answer counts as consenting.
    if (delegate && !delegate->outlineViewShouldSelectItem(item).value_or(true))
        return false;
    selectionModel()->select(item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::NoUpdate);
    return true;
}

std::optional<QVariantList> AquaSelectionContextualOutlineView::selectedObjectsForContextualMenu() const
{
    // Gives the indexes of column 0, so the object is read from a row's first cell.
    QModelIndexList rows = selectionModel()->selectedRows();
    // Index order: the order in which the rows are shown.
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex &a, const QModelIndex &b) {
        return visualRect(a).y() < visualRect(b).y();
    });
    QVariantList objects;
    for (const QModelIndex &row : rows) {
        const QVariant object = row.data(ObjectRole);
        if (object.isValid())
            objects.append(object);
    }
    // An empty list is still a value, so the delegate is asked for a menu even with nothing
    // selected.
    return objects;
}
