#pragma once

#include "SearchAndReplaceObjectsListContainerView.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

// The lower column of the search and replace pane: the found objects, with "checked of total"
// in its header tab.
class SearchAndReplacePane_ObjectsListSubViewController
    : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit SearchAndReplacePane_ObjectsListSubViewController(
        FunctionPaneContainerView *containerView);
    ~SearchAndReplacePane_ObjectsListSubViewController() override;

    SearchAndReplaceObjectsListContainerView *objectsListContainerView() const
    {
        return m_container;
    }

    bool manuallyCreateContentView() override;
    QString subViewDisplayName() const override;
    void layoutMarginsChanged() override;
    void teardown() override;
    // Redraws the header (its count).
    void updateHeader();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<SearchAndReplaceObjectsListContainerView> m_container;
};
