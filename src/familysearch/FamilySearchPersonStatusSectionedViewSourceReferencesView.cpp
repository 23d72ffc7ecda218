/*
 * Fits a source references content view into a status section. On each update() the content is
 * pointed at the local person or, if there is none, at a FamilySearch ID, so a person without a
 * local record can be shown too.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewSourceReferencesView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"

#include <QVBoxLayout>

namespace {

FamilySearchPersonStatusHandler *statusHandlerOf(FamilySearchBaseSectionedView *view)
{
    auto *status = qobject_cast<FamilySearchPersonStatusSectionedView *>(view);
    return status ? status->familySearchPersonStatusHandler() : nullptr;
}

} // namespace

FamilySearchPersonStatusSectionedViewSourceReferencesView::FamilySearchPersonStatusSectionedViewSourceReferencesView(
    FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    // The handler is read from the constructor's argument and supplies the document manager, which
    // is passed to the content view only here.
    FamilySearchPersonStatusHandler *handler = statusHandlerOf(handlerView);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_contentView = new FamilySearchSourceReferencesContentView(rect(), handler ? handler->documentManager() : nullptr, this);
    layout->addWidget(m_contentView);
}

FamilySearchPersonStatusSectionedViewSourceReferencesView::~FamilySearchPersonStatusSectionedViewSourceReferencesView()
{
    // Runs teardown() for a section destroyed without it; after an earlier call the content view
    // is null and its block is skipped.
    teardown();
}

void FamilySearchPersonStatusSectionedViewSourceReferencesView::update()
{
    FamilySearchPersonStatusHandler *handler = statusHandlerOf(handlerView());
    if (!handler || !m_contentView)
        return;
    // The local person takes precedence; the ID is used only when there is no person to take
    // citations from.
    if (Person *person = handler->localPerson())
        m_contentView->setLocalSourceContainer(person);
    else
        m_contentView->setFamilySearchIDIfNoLocalSourceContainer(handler->familySearchIDIfLocalPersonIsNotPresent());
}

void FamilySearchPersonStatusSectionedViewSourceReferencesView::teardown()
{
    if (m_contentView) {
        m_contentView->teardown();
        // The deletion clears the QPointer, which makes a later update() return early.
        delete m_contentView;
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewSourceReferencesView)
