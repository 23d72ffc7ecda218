#include "InteractiveTreeViewBaseViewer.h"

#include "corewidgets/InteractiveTreeView.h"

InteractiveTreeViewBaseViewer::InteractiveTreeViewBaseViewer(InteractiveTreeView *treeView)
    : QWidget(treeView)
    , m_treeView(treeView)
{
}

InteractiveTreeViewBaseViewer::~InteractiveTreeViewBaseViewer() = default;

void InteractiveTreeViewBaseViewer::teardown()
{
    m_treeView = nullptr;
}
