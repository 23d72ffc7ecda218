#include "InteractiveTreePane_SectionedPersonListView.h"

#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "treeviews/InteractiveTreePane.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView_EditControllerContentView.h"

#include "platform/L10n.h"

InteractiveTreePane_SectionedPersonListView::InteractiveTreePane_SectionedPersonListView(
    FunctionPaneContainerView *containerView)
    : SectionedPersonListSubViewController(containerView)
{
}

void InteractiveTreePane_SectionedPersonListView::pathPaneContainerControllerDidFinishAddingPane()
{
    // The person column's own pages are replaced by the tree's: skip its set-up.
    SectionedListSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    auto *pane = qobject_cast<InteractiveTreePane *>(functionPane());
    if (!segmentedInspectorView() || m_editPage || !managedObjectContext() || !pane)
        return;
    m_editPage = new InteractiveTreePane_SectionedPersonListView_EditControllerContentView(
        pageFrame(), segmentedInspectorView(), pane->interactiveTreeView(), pane);
    m_personListPage = new SegmentedInspectorSectionedPersonListContentView(
        pageFrame(), segmentedInspectorView(), true, true, paneShowsFamilySearchInformation(),
        managedObjectContext());
    m_personListPage->setCustomTitle(
        L10n::core(QStringLiteral("_SectionedList_PersonList_Name"), QStringLiteral("CoreSectionedList")));
    setPages({m_editPage, m_personListPage});
}

ALR_REGISTER_SUBVIEW_CONTROLLER(InteractiveTreePane_SectionedPersonListView)
