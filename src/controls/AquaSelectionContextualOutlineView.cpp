#include "AquaSelectionContextualOutlineView.h"

#include "ControlsMenuPresenter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

AquaSelectionContextualOutlineView::AquaSelectionContextualOutlineView(QWidget *parent)
    : AquaSelectionInfoOutlineView(parent)
{
}

AquaSelectionContextualOutlineView::~AquaSelectionContextualOutlineView()
{
    teardown();
}

void AquaSelectionContextualOutlineView::teardown()
{
    m_keyboardDelegate = nullptr;
    m_menuDelegate = nullptr;
    AquaSelectionInfoOutlineView::teardown();
}

void AquaSelectionContextualOutlineView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        AquaSelectionInfoOutlineView::mousePressEvent(event);
    checkPopupMenuWithEvent(event->button(), event->modifiers(), event->position().toPoint());
}

void AquaSelectionContextualOutlineView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

void AquaSelectionContextualOutlineView::checkPopupMenuWithEvent(Qt::MouseButton button,
                                                                 Qt::KeyboardModifiers modifiers,
                                                                 const QPoint &pos)
{
    const bool controlClick = button == Qt::LeftButton && (modifiers & Qt::MetaModifier);
    if (button != Qt::RightButton && !controlClick)
        return;
    if (!selectionModel() || !model())
        return;
    if (selectionModel()->selectedRows().size() < 2) {
        const QModelIndex clicked = indexAt(pos);
        if (clicked.isValid()) {
            const QModelIndex item = clicked.siblingAtColumn(0);
            if (m_menuDelegate && !m_menuDelegate->outlineViewShouldSelectItem(item).value_or(true))
                return;
            selectionModel()->select(item, QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
            selectionModel()->setCurrentIndex(item, QItemSelectionModel::NoUpdate);
        }
    }
    if (!m_menuDelegate)
        return;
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
    QMenu *menu = m_menuDelegate->menuForSelectedObjects(objects);
    if (!menu)
        return;
    ControlsMenuPresenter::popUpMenu(menu, pos, viewport());
    menu->deleteLater();
}

void AquaSelectionContextualOutlineView::keyPressEvent(QKeyEvent *event)
{
    if (m_keyboardDelegate) {
        // Only Delete here; Forward Delete keeps its usual meaning in outlines.
        if (event->key() == Qt::Key_Backspace && m_keyboardDelegate->implementsDeleteAction() &&
            m_keyboardDelegate->aquaSelectionContextualTableViewPerformDeleteAction(this)) {
            event->accept();
            return;
        }
        if (m_keyboardDelegate->keyPressed(event->text(), this)) {
            event->accept();
            return;
        }
    }
    AquaSelectionInfoOutlineView::keyPressEvent(event);
}

void AquaSelectionContextualOutlineView::performDelete()
{
    if (m_keyboardDelegate && m_keyboardDelegate->implementsDeleteAction())
        m_keyboardDelegate->aquaSelectionContextualTableViewPerformDeleteAction(this);
}

bool AquaSelectionContextualOutlineView::validateDeleteMenuItem() const
{
    return m_keyboardDelegate && m_keyboardDelegate->implementsDeleteAction();
}
