/*
 * Shows the FamilySearch discussions of the status handler's person in a content view that fills
 * the section; update hands over the ID and the content view does the rest.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewDiscussionsView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchBaseSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"

FamilySearchPersonStatusSectionedViewDiscussionsView::FamilySearchPersonStatusSectionedViewDiscussionsView(FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    setObjectName(QStringLiteral("FamilySearchPersonStatusSectionedViewDiscussionsView"));
    m_content = new FamilySearchDiscussionsContentView(handlerView ? handlerView->documentManager() : nullptr, this);
    m_content->setGeometry(rect());
}

void FamilySearchPersonStatusSectionedViewDiscussionsView::teardown()
{
    // Deleting the content view sets the QPointer to null, so update, a resize or another teardown
    // finds nothing to work on.
    if (m_content) {
        m_content->teardown();
        delete m_content;
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewDiscussionsView::statusHandler() const
{
    // Casts the surrounding view's handler, not the view itself, so this works in any sectioned
    // view whose handler is a status handler; any other handler gives null.
    return handlerView() ? qobject_cast<FamilySearchPersonStatusHandler *>(handlerView()->handler()) : nullptr;
}

void FamilySearchPersonStatusSectionedViewDiscussionsView::update()
{
    if (FamilySearchPersonStatusHandler *handler = statusHandler(); handler && m_content) {
        // Passes the ID on even when it is empty.
        m_content->setFamilySearchPersonID(handler->familySearchIDToUseOnFamilySearch());
    }
}

void FamilySearchPersonStatusSectionedViewDiscussionsView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
}

ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewDiscussionsView)
