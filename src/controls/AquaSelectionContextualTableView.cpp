/*
 * Supplies the table's answers to the contextual-menu mixin: the clicked row is found by its
 * height alone, and the objects come from the menu delegate instead of the model.
 */
#include "AquaSelectionContextualTableView.h"

AquaSelectionContextualTableView::AquaSelectionContextualTableView(QWidget *parent)
    : AquaSelectionContextualViewMixin<AquaSelectionInfoTableView>(parent)
{
}

AquaSelectionContextualTableView::~AquaSelectionContextualTableView()
{
    teardown();
}

bool AquaSelectionContextualTableView::selectRowForContextualMenuAt(const QPoint &pos)
{
    const QModelIndex root = rootIndex();
    const int row = rowAt(pos.y());
    // Below the last row rowAt gives -1; the selection then stays and the menu may still open.
    if (row >= 0) {
        selectionModel()->select(model()->index(row, 0, root),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        selectionModel()->setCurrentIndex(model()->index(row, 0, root),
                                          QItemSelectionModel::NoUpdate);
    }
    return true;
}

std::optional<QVariantList> AquaSelectionContextualTableView::selectedObjectsForContextualMenu() const
{
    AquaSelectionContextualMenuDelegate *delegate = contextualMenuDelegate();
    // Without a delegate the result is nullopt, which stops the mixin before it asks for a menu.
    return delegate ? delegate->selectedObjectsForContextualMenu() : std::nullopt;
}
