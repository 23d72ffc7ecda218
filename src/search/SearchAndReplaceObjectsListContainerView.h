/*
 * Puts the checkable list into a plain widget and lets the pane reach it through an accessor.
 */
#pragma once

#include "SearchAndReplacePaneObjectsListMultiColumnListView.h"

#include <QPointer>
#include <QWidget>

class SearchAndReplacePane;

// Holds the list of found objects at its bounds.
class SearchAndReplaceObjectsListContainerView : public QWidget
{
    Q_OBJECT
public:
    SearchAndReplaceObjectsListContainerView(const QRect &frame, SearchAndReplacePane *pane,
                                             QWidget *parent = nullptr);
    ~SearchAndReplaceObjectsListContainerView() override;
    void teardown();

    SearchAndReplacePaneObjectsListMultiColumnListView *
    searchAndReplacePaneObjectsListMultiColumnListView() const
    {
        return m_listView;
    }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Turns null by itself when the list is deleted, so users of the accessor test it first.
    QPointer<SearchAndReplacePaneObjectsListMultiColumnListView> m_listView;
    // Makes the destructor's teardown do nothing after an explicit one.
    bool m_tornDown = false;
};
