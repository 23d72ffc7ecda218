/*
 * Ends text editing inside it when a press arrives by taking the focus itself, then ignores the
 * press so that the parent can handle it.
 */
#include "search/EditFiltersContainerView.h"

#include <QApplication>
#include <QMouseEvent>

EditFiltersContainerView::EditFiltersContainerView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(false);
}

void EditFiltersContainerView::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    setFocus(Qt::MouseFocusReason);
    event->ignore();
}
