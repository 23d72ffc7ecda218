#include "AquaSelectionContextualTableView.h"

#include "ControlsMenuPresenter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

AquaSelectionContextualTableView::AquaSelectionContextualTableView(QWidget *parent)
    : AquaSelectionInfoTableView(parent)
{
}

AquaSelectionContextualTableView::~AquaSelectionContextualTableView()
{
    teardown();
}

void AquaSelectionContextualTableView::teardown()
{
    m_keyboardDelegate = nullptr;
    m_menuDelegate = nullptr;
    AquaSelectionInfoTableView::teardown();
}

void AquaSelectionContextualTableView::mousePressEvent(QMouseEvent *event)
{
    // A right click must not replace a multiple selection, so it skips the usual handling.
    if (event->button() != Qt::RightButton)
        AquaSelectionInfoTableView::mousePressEvent(event);
    checkPopupMenuWithEvent(event->button(), event->modifiers(), event->position().toPoint());
}

void AquaSelectionContextualTableView::contextMenuEvent(QContextMenuEvent *event)
{
    // Menus open from the mouse press already.
    event->accept();
}

void AquaSelectionContextualTableView::checkPopupMenuWithEvent(Qt::MouseButton button,
                                                               Qt::KeyboardModifiers modifiers,
                                                               const QPoint &pos)
{
    const bool controlClick = button == Qt::LeftButton && (modifiers & Qt::MetaModifier);
    if (button != Qt::RightButton && !controlClick)
        return;
    if (!selectionModel() || !model())
        return;
    const QModelIndex root = rootIndex();
    if (selectionModel()->selectedRows().size() < 2) {
        const int row = rowAt(pos.y());
        if (row >= 0) {
            selectionModel()->select(model()->index(row, 0, root),
                                     QItemSelectionModel::ClearAndSelect |
                                         QItemSelectionModel::Rows);
            selectionModel()->setCurrentIndex(model()->index(row, 0, root),
                                              QItemSelectionModel::NoUpdate);
        }
    }
    if (!m_menuDelegate)
        return;
    const std::optional<QVariantList> objects = m_menuDelegate->selectedObjectsForContextualMenu();
    if (!objects)
        return;
    QMenu *menu = m_menuDelegate->menuForSelectedObjects(*objects);
    if (!menu)
        return;
    ControlsMenuPresenter::popUpMenu(menu, pos, viewport());
    menu->deleteLater();
}

void AquaSelectionContextualTableView::keyPressEvent(QKeyEvent *event)
{
    if (m_keyboardDelegate) {
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            if (m_keyboardDelegate->implementsDeleteAction() &&
                m_keyboardDelegate->aquaSelectionContextualTableViewPerformDeleteAction(this)) {
                event->accept();
                return;
            }
        }
        if (m_keyboardDelegate->keyPressed(event->text(), this)) {
            event->accept();
            return;
        }
    }
    AquaSelectionInfoTableView::keyPressEvent(event);
}

void AquaSelectionContextualTableView::performDelete()
{
    if (m_keyboardDelegate && m_keyboardDelegate->implementsDeleteAction())
        m_keyboardDelegate->aquaSelectionContextualTableViewPerformDeleteAction(this);
}

bool AquaSelectionContextualTableView::validateDeleteMenuItem() const
{
    return m_keyboardDelegate && m_keyboardDelegate->implementsDeleteAction();
}
