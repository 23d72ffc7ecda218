#pragma once

#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QPointer>

class VirtualTreeView;

// The 3D tree pane's main column: the 3D view filling it, with the tree's configuration (kept
// with the database when the pane is in a main window).
class VirtualTreeDiagramPane_VirtualTreeSubViewController : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit VirtualTreeDiagramPane_VirtualTreeSubViewController(FunctionPaneContainerView *containerView);
    ~VirtualTreeDiagramPane_VirtualTreeSubViewController() override;

    VirtualTreeView *virtualTreeView() const { return m_virtualTreeView; }
    bool showHeaderTab() const override { return false; }
    bool manuallyCreateContentView() override;
    void layoutMarginsChanged() override;
    void teardown() override;

private:
    QPointer<VirtualTreeView> m_virtualTreeView;
    bool m_tornDown = false;
};
