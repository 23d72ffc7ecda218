/*
 * Fills a pane's inspector with one or two list pages for a single entity. Each column contributes
 * only a page type and a flag for the scoped page; the template turns the type into a factory that
 * the shared base class keeps. The factory runs once the pane has been added, because only then
 * are the inspector, the frame and the object context asked for.
 */
#include "SectionedEntityListSubViewControllers.h"

#include "SegmentedInspectorSectionedListContentViews.h"
#include "SegmentedInspectorView.h"

namespace {

// withScope fills two constructor arguments of the page, so an unscoped page gets false for all
// three flags.
template <typename Page> SectionedEntityListSubViewController::PageFactory pageFactory()
{
    return [](const QRect &frame, SegmentedInspectorView *inspector, bool withScope,
              ManagedObjectContext *context) -> SegmentedInspectorContentView * {
        return new Page(frame, inspector, withScope, withScope, false, context);
    };
}

} // namespace

SectionedEntityListSubViewController::SectionedEntityListSubViewController(
    FunctionPaneContainerView *containerView, PageFactory factory, bool withScopedPage)
    : SectionedListSubViewController(containerView), m_factory(std::move(factory)),
      m_withScopedPage(withScopedPage)
{
}

void SectionedEntityListSubViewController::pathPaneContainerControllerDidFinishAddingPane()
{
    SectionedListSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    SegmentedInspectorView *inspector = segmentedInspectorView();
    // An inspector that already has pages is left alone, so a repeated call neither adds a second
    // set nor resets the selection.
    if (!inspector || !m_factory || !managedObjectContext() ||
        !inspector->segmentedInspectorContentViews().isEmpty())
        return;
    // The unscoped page comes first; a scoped column ends up with two pages, the scoped one at
    // index 1.
    QList<SegmentedInspectorContentView *> pages{
        m_factory(pageFrame(), inspector, false, managedObjectContext())};
    if (m_withScopedPage)
        pages.append(m_factory(pageFrame(), inspector, true, managedObjectContext()));
    setPages(pages);
    // No value leaves the selection untouched, while an empty list is still passed on.
    if (const std::optional<ObjectList> initial = objectsToSelectInitiallyForSegmentedInspectorView(inspector))
        inspector->setSelectedObjects(*initial);
}

// A new column needs its class declared in the header and one line below, which defines the
// constructor and registers it.
#define ALR_ENTITY_COLUMN(Column, Page, scoped)                                                     \
    Column::Column(FunctionPaneContainerView *containerView)                                      \
        : SectionedEntityListSubViewController(containerView, pageFactory<Page>(), scoped)        \
    {                                                                                              \
    }                                                                                              \
    ALR_REGISTER_SUBVIEW_CONTROLLER(Column)

ALR_ENTITY_COLUMN(SectionedFamilyListSubViewController, SegmentedInspectorSectionedFamilyListContentView, true)
ALR_ENTITY_COLUMN(SectionedSourceListSubViewController, SegmentedInspectorSectionedSourceListContentView, true)
ALR_ENTITY_COLUMN(SectionedPlaceListSubViewController, SegmentedInspectorSectionedPlaceListContentView, true)
ALR_ENTITY_COLUMN(SectionedToDoListSubViewController, SegmentedInspectorSectionedToDoListContentView, true)
ALR_ENTITY_COLUMN(SectionedPersonGroupListSubViewController, SegmentedInspectorSectionedPersonGroupListContentView, false)
ALR_ENTITY_COLUMN(SectionedStoryListSubViewController, SegmentedInspectorSectionedStoryListContentView, false)
