/*
 * Fills the widget with the background colour on each paint and, when resized, passes the new size
 * to the outer pane views that are its direct children, leaving deeper ones to their own parents.
 */
#include "panes/PathPaneContainerView.h"

#include "panes/PaneColors.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"

#include <QPainter>

PathPaneContainerView::PathPaneContainerView(QWidget *parent)
    : QWidget(parent)
{
}

void PathPaneContainerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), PaneColors::predominantBackgroundColor());
}

void PathPaneContainerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const auto views = findChildren<PathPaneContainerControllerOuterPaneView *>(
        QString(), Qt::FindDirectChildrenOnly);
    for (auto *view : views)
        view->resize(size());
}
