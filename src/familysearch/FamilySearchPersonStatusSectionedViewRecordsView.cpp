/*
 * Shows a records content view over the whole section and hands it the handler's local person on
 * each update(). The content view exists from construction until teardown(), after which the null
 * QPointer turns the other methods into no-ops for it.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewRecordsView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchBaseSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"

FamilySearchPersonStatusSectionedViewRecordsView::FamilySearchPersonStatusSectionedViewRecordsView(FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    setObjectName(QStringLiteral("FamilySearchPersonStatusSectionedViewRecordsView"));
    // The document manager is passed once, here; update() later supplies only the person.
    m_content = new FamilySearchRecordsContentView(handlerView ? handlerView->documentManager() : nullptr, this);
    m_content->setGeometry(rect());
}

void FamilySearchPersonStatusSectionedViewRecordsView::teardown()
{
    if (m_content) {
        m_content->teardown();
        // Deleting clears the QPointer, so a second teardown() skips this block.
        delete m_content;
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewRecordsView::statusHandler() const
{
    // The cast answers null when the handler is of another kind, and update() then leaves the
    // content as it is.
    return handlerView() ? qobject_cast<FamilySearchPersonStatusHandler *>(handlerView()->handler()) : nullptr;
}

void FamilySearchPersonStatusSectionedViewRecordsView::update()
{
    if (FamilySearchPersonStatusHandler *handler = statusHandler(); handler && m_content) {
        m_content->setPerson(handler->localPerson());
    }
}

void FamilySearchPersonStatusSectionedViewRecordsView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
}

ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewRecordsView)
