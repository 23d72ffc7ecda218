/*
 * Shows the ordinances of the status's person in a content view that fills the section. The
 * content view works from a FamilySearch ID alone: update() takes it from the status handler and
 * starts the view, and no delegate is set here.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewOrdinancesView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchBaseSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"

FamilySearchPersonStatusSectionedViewOrdinancesView::FamilySearchPersonStatusSectionedViewOrdinancesView(FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    setObjectName(QStringLiteral("FamilySearchPersonStatusSectionedViewOrdinancesView"));
    m_content = new FamilySearchPersonOrdinancesContentView(handlerView ? handlerView->documentManager() : nullptr, this);
    m_content->setGeometry(rect());
}

void FamilySearchPersonStatusSectionedViewOrdinancesView::teardown()
{
    if (m_content) {
        // The content's own teardown has to run before the delete; afterwards the pointer reads
        // null and update() and resizeEvent() pass it by.
        m_content->teardown();
        delete m_content;
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewOrdinancesView::statusHandler() const
{
    // Null without an enclosing view or with another kind of handler, in which case update() does
    // nothing.
    return handlerView() ? qobject_cast<FamilySearchPersonStatusHandler *>(handlerView()->handler()) : nullptr;
}

void FamilySearchPersonStatusSectionedViewOrdinancesView::update()
{
    if (FamilySearchPersonStatusHandler *handler = statusHandler(); handler && m_content) {
        // The ID is set before start(), so that the content starts with the right person; each
        // update() starts it again.
        m_content->setFamilySearchPersonID(handler->familySearchIDToUseOnFamilySearch());
        m_content->start();
    }
}

void FamilySearchPersonStatusSectionedViewOrdinancesView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
}

ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewOrdinancesView)
