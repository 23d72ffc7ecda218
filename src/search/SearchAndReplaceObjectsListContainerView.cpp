/*
 * A thin wrapper widget that creates one list view, keeps it stretched over its whole area on each
 * resize, and passes teardown on to it at most once.
 */
#include "SearchAndReplaceObjectsListContainerView.h"

#include "SearchAndReplacePane.h"
#include "SearchAndReplacePaneObjectsListMultiColumnListView.h"

SearchAndReplaceObjectsListContainerView::SearchAndReplaceObjectsListContainerView(
    const QRect &frame, SearchAndReplacePane *pane, QWidget *parent)
    : QWidget(parent)
{
    // Must come before the list is made, because rect() below reads the size set here.
    setGeometry(frame);
    m_listView = new SearchAndReplacePaneObjectsListMultiColumnListView(
        rect(), pane ? pane->searchAndReplaceController() : nullptr, this);
}

SearchAndReplaceObjectsListContainerView::~SearchAndReplaceObjectsListContainerView()
{
    teardown();
}

void SearchAndReplaceObjectsListContainerView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_listView)
        m_listView->teardown();
}

void SearchAndReplaceObjectsListContainerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_listView)
        m_listView->setGeometry(rect());
}
