/*
 * Puts the inline edit page in front of the person column's pages once the pane has been added,
 * and registers the controller class.
 */
#include "InteractiveTreePane_SectionedPersonListView.h"

#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "treeviews/InteractiveTreePane.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView_EditControllerContentView.h"


InteractiveTreePane_SectionedPersonListView::InteractiveTreePane_SectionedPersonListView(
    FunctionPaneContainerView *containerView)
    : SectionedPersonListSubViewController(containerView)
{
}

void InteractiveTreePane_SectionedPersonListView::pathPaneContainerControllerDidFinishAddingPane()
{
    // The person column's pages (persons, relatives), with the inline edit page in front.
    SectionedPersonListSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    auto *pane = qobject_cast<InteractiveTreePane *>(functionPane());
    SegmentedInspectorView *inspector = segmentedInspectorView();
    // An existing edit page ends the method, so a repeated call does not insert a second one;
    // without an inspector or pane nothing is made.
    if (!inspector || m_editPage || !pane)
        return;
    m_editPage = new InteractiveTreePane_SectionedPersonListView_EditControllerContentView(
        pageFrame(), inspector, pane->interactiveTreeView(), pane);
    // With two pages already there, setPages() gets three: the edit page, then the two in their
    // old order.
    QList<SegmentedInspectorContentView *> pages{m_editPage};
    pages += inspector->segmentedInspectorContentViews();
    setPages(pages);
}

ALR_REGISTER_SUBVIEW_CONTROLLER(InteractiveTreePane_SectionedPersonListView)
