#pragma once

#include "AquaSelectionViewSupport.h"
#include "ControlsMenuPresenter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <optional>

// The contextual menu and the keyboard delegate of the program's table and outline: a right
// click (or a primary click with the Control key of keyboards that have one apart from the
// command key) opens the menu delegate's menu for the selected objects, the delete keys go to
// the keyboard delegate's delete action and typed characters to the keyboard delegate. The view
// says how a click selects a row, what the selected objects are and which keys delete.
// Delegates are not owned. View is AquaSelectionInfoTableView or AquaSelectionInfoOutlineView.
template <class View>
class AquaSelectionContextualViewMixin : public View
{
public:
    using View::View;

    AquaSelectionKeyboardDelegate *keyboardDelegate() const { return m_keyboardDelegate; }
    void setKeyboardDelegate(AquaSelectionKeyboardDelegate *d) { m_keyboardDelegate = d; }
    AquaSelectionContextualMenuDelegate *contextualMenuDelegate() const { return m_menuDelegate; }
    void setContextualMenuDelegate(AquaSelectionContextualMenuDelegate *d) { m_menuDelegate = d; }

    // Opens the contextual menu for such a click at pos (viewport coordinates).
    void checkPopupMenuWithEvent(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                 const QPoint &pos)
    {
        const bool controlClick = button == Qt::LeftButton && (modifiers & Qt::MetaModifier);
        if (button != Qt::RightButton && !controlClick)
            return;
        if (!this->selectionModel() || !this->model())
            return;
        if (this->selectionModel()->selectedRows().size() < 2 && !selectRowForContextualMenuAt(pos))
            return;
        if (!m_menuDelegate)
            return;
        const std::optional<QVariantList> objects = selectedObjectsForContextualMenu();
        if (!objects)
            return;
        QMenu *menu = m_menuDelegate->menuForSelectedObjects(*objects);
        if (!menu)
            return;
        ControlsMenuPresenter::popUpMenu(menu, pos, this->viewport());
        menu->deleteLater();
    }
    // The standard Delete command and whether it is available.
    void performDelete()
    {
        if (m_keyboardDelegate && m_keyboardDelegate->implementsDeleteAction())
            m_keyboardDelegate->aquaSelectionContextualTableViewPerformDeleteAction(this);
    }
    bool validateDeleteMenuItem() const
    {
        return m_keyboardDelegate && m_keyboardDelegate->implementsDeleteAction();
    }

    void teardown() override
    {
        m_keyboardDelegate = nullptr;
        m_menuDelegate = nullptr;
        View::teardown();
    }

protected:
    // Selects the row under pos (if any) alone before the menu opens; false when no menu is to
    // open.
    virtual bool selectRowForContextualMenuAt(const QPoint &pos) = 0;
    // The objects the menu is for; none: no menu.
    virtual std::optional<QVariantList> selectedObjectsForContextualMenu() const = 0;
    // Whether the key asks for the delete action.
    virtual bool isDeleteKey(int key) const = 0;

    void mousePressEvent(QMouseEvent *event) override
    {
        // A right click must not replace a multiple selection, so it skips the usual handling.
        if (event->button() != Qt::RightButton)
            View::mousePressEvent(event);
        checkPopupMenuWithEvent(event->button(), event->modifiers(), event->position().toPoint());
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (m_keyboardDelegate) {
            if (isDeleteKey(event->key()) && m_keyboardDelegate->implementsDeleteAction() &&
                m_keyboardDelegate->aquaSelectionContextualTableViewPerformDeleteAction(this)) {
                event->accept();
                return;
            }
            if (m_keyboardDelegate->keyPressed(event->text(), this)) {
                event->accept();
                return;
            }
        }
        View::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        // Menus open from the mouse press already.
        event->accept();
    }

private:
    AquaSelectionKeyboardDelegate *m_keyboardDelegate = nullptr;
    AquaSelectionContextualMenuDelegate *m_menuDelegate = nullptr;
};
