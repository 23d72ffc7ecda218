/*
 * Fills the person column with its two pages once the pane has been added; construction only
 * forwards the container. The hook lets the base finish first, then needs an inspector and a
 * database context before it makes both pages and hands them over in one call.
 */
#include "SectionedPersonListSubViewController.h"

#include "SegmentedInspectorPersonRelativesContentView.h"
#include "SegmentedInspectorSectionedListContentViews.h"

#include "platform/L10n.h"

SectionedPersonListSubViewController::SectionedPersonListSubViewController(
    FunctionPaneContainerView *containerView)
    : SectionedListSubViewController(containerView)
{
}

SegmentedInspectorSectionedPersonListContentView *
SectionedPersonListSubViewController::personListContentView() const
{
    return m_personPage;
}

void SectionedPersonListSubViewController::pathPaneContainerControllerDidFinishAddingPane()
{
    SectionedListSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    // m_personPage doubles as the "already built" mark: a repeated call returns here instead of
    // adding the pages twice, while a call that came without a context leaves it null, so a later
    // one can still build.
    if (!segmentedInspectorView() || m_personPage || !managedObjectContext())
        return;
    const bool familySearch = paneShowsFamilySearchInformation();
    m_personPage = new SegmentedInspectorSectionedPersonListContentView(
        pageFrame(), segmentedInspectorView(), true, true, familySearch, managedObjectContext());
    m_personPage->setCustomTitle(
        L10n::core(QStringLiteral("_SectionedList_PersonList_Name"), QStringLiteral("CoreSectionedList")));
    auto *relatives = new SegmentedInspectorPersonRelativesContentView(
        pageFrame(), segmentedInspectorView(), true, true, familySearch, managedObjectContext());
    relatives->setPreventEmptySelection(true);
    setPages({m_personPage, relatives});
}

ALR_REGISTER_SUBVIEW_CONTROLLER(SectionedPersonListSubViewController)
