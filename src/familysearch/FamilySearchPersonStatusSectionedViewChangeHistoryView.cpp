/*
 * Shows the change history that the status handler holds in a content view filling the section,
 * and passes a restore back to the handler. Data flows from the handler through update into the
 * content view, while the content view asks this class, as its delegate, whether an entry can be
 * restored and to restore it.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewChangeHistoryView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"

#include <QResizeEvent>

FamilySearchPersonStatusSectionedViewChangeHistoryView::FamilySearchPersonStatusSectionedViewChangeHistoryView(
    FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    // The document manager comes from the surrounding view and is null without one; the content
    // view is made either way.
    m_contentView = new FamilySearchChangeHistoryContentView(handlerView ? handlerView->documentManager() : nullptr, this);
    m_contentView->setObjectName(QStringLiteral("changeHistoryContentView"));
    m_contentView->setGeometry(rect());
    m_contentView->setDelegate(this);
}

FamilySearchPersonStatusSectionedViewChangeHistoryView::~FamilySearchPersonStatusSectionedViewChangeHistoryView()
{
    teardown();
}

void FamilySearchPersonStatusSectionedViewChangeHistoryView::teardown()
{
    // The QPointer turns null after the delete, so the second run from the destructor skips this
    // block.
    if (m_contentView) {
        m_contentView->teardown();
        delete m_contentView;
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewChangeHistoryView::statusHandler() const
{
    // Gives null when the surrounding view is of another class or has dropped its handler in
    // teardown; the callers test for that.
    auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(handlerView());
    return view ? view->familySearchPersonStatusHandler() : nullptr;
}

void FamilySearchPersonStatusSectionedViewChangeHistoryView::update()
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    // Without a handler the entries already shown stay as they are.
    if (m_contentView && handler)
        m_contentView->setChangeHistoryEntriesToDisplay(handler->changeHistoryEntriesToDisplay());
}

bool FamilySearchPersonStatusSectionedViewChangeHistoryView::canFamilySearchChangeHistoryContentViewRestoreChangeHistoryEntry(
    FamilySearchChangeHistoryContentView *, const FamilySearchChangeHistoryEntry &entry)
{
    return entry.isRestorable;
}

void FamilySearchPersonStatusSectionedViewChangeHistoryView::familySearchChangeHistoryContentViewRequestsRestoreOfChange(
    FamilySearchChangeHistoryContentView *, const FamilySearchChangeHistoryEntry &entry)
{
    // The handler is looked up at the time of the request, so a restore asked for after it has
    // gone does nothing.
    if (FamilySearchPersonStatusHandler *handler = statusHandler())
        handler->restoreChangeHistoryEntry(entry);
}

void FamilySearchPersonStatusSectionedViewChangeHistoryView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    // The content view has no layout to size it, so it follows the section by hand; it may already
    // be gone after teardown.
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewChangeHistoryView)
