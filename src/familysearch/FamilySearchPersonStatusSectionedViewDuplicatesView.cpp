/*
 * Lists the possible duplicates that the status handler has found and carries out what the list
 * asks for. The content view puts its questions and requests to this class as its delegate, and
 * they go on to the handler, to a merge sheet or to the static helpers of the status view. After a
 * merge the handler is started again to read the new state.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewDuplicatesView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"

#include <QResizeEvent>

FamilySearchPersonStatusSectionedViewDuplicatesView::FamilySearchPersonStatusSectionedViewDuplicatesView(
    FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    // Made even without a surrounding view, then with a null document manager.
    m_contentView = new FamilySearchPersonDuplicatesContentView(handlerView ? handlerView->documentManager() : nullptr, this);
    m_contentView->setObjectName(QStringLiteral("duplicatesContentView"));
    m_contentView->setGeometry(rect());
    m_contentView->setDelegate(this);
}

FamilySearchPersonStatusSectionedViewDuplicatesView::~FamilySearchPersonStatusSectionedViewDuplicatesView()
{
    teardown();
}

void FamilySearchPersonStatusSectionedViewDuplicatesView::teardown()
{
    // An open merge sheet can live longer than this section, so it must forget its delegate before
    // the section goes.
    if (auto sheet = m_mergeSheet.lock())
        sheet->setDelegate(nullptr);
    m_mergeSheet.reset();
    if (m_contentView) {
        m_contentView->teardown();
        // The QPointer is null after this, which lets the destructor call teardown again without a
        // second delete.
        delete m_contentView;
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewDuplicatesView::statusHandler() const
{
    auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(handlerView());
    return view ? view->familySearchPersonStatusHandler() : nullptr;
}

void FamilySearchPersonStatusSectionedViewDuplicatesView::update()
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    // Replaces the list with what the handler has now; without a handler the old list stays.
    if (m_contentView && handler)
        m_contentView->setPersonDuplicateDictionariesToDisplay(handler->duplicatesResultsToDisplay());
}

bool FamilySearchPersonStatusSectionedViewDuplicatesView::familySearchPersonDuplicatesContentViewCanMerge(
    FamilySearchPersonDuplicatesContentView *)
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    FamilySearchDocumentManager *manager = handler ? handler->documentManager() : nullptr;
    // A non-null manager implies a non-null handler, so the last test can use the handler
    // directly. The ID must not be empty because it becomes the survivor of the merge.
    return manager && !manager->isReadOnly() && !handler->familySearchIDToUseOnFamilySearch().isEmpty();
}

bool FamilySearchPersonStatusSectionedViewDuplicatesView::familySearchPersonDuplicatesContentViewCanCompare(
    FamilySearchPersonDuplicatesContentView *)
{
    // The answer depends on the compare sheet being registered, not on the person or the
    // duplicate.
    return FamilySearchPersonStatusSectionedView::canOpenCompareSheet();
}

void FamilySearchPersonStatusSectionedViewDuplicatesView::familySearchPersonDuplicatesContentViewWantsToMergeFamilySearchID(
    FamilySearchPersonDuplicatesContentView *view, const QString &familySearchID)
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    // Asks the merge question again, because the manager may have become read-only or the ID may
    // have gone since the list last asked.
    if (!handler || !window() || !familySearchPersonDuplicatesContentViewCanMerge(view) || familySearchID.isEmpty())
        return;
    // The person the status is about survives; the duplicate goes into it.
    auto sheet = std::make_shared<FamilySearchPersonMergeSheet>(handler->familySearchIDToUseOnFamilySearch(), familySearchID,
                                                                handler->documentManager());
    sheet->setDelegate(this);
    // Kept as a weak pointer for teardown; it does not hold the sheet open.
    m_mergeSheet = sheet;
    sheet->openAsSheetModalForWindow(window());
}

void FamilySearchPersonStatusSectionedViewDuplicatesView::familySearchPersonDuplicatesContentViewWantsToCompareLocalPersonToFamilySearchID(
    FamilySearchPersonDuplicatesContentView *, const QString &familySearchID)
{
    // Passes this section so that the sheet opens on its window. The result is not used: if the
    // sheet cannot open, the request simply ends here.
    FamilySearchPersonStatusSectionedView::openCompareSheet(this, statusHandler(), familySearchID);
}

void FamilySearchPersonStatusSectionedViewDuplicatesView::familySearchPersonDuplicatesContentViewWantsToRejectMatchFamilySearchID(
    FamilySearchPersonDuplicatesContentView *, const QString &familySearchID)
{
    // The rejection is recorded for the local person the handler has at this moment.
    if (FamilySearchPersonStatusHandler *handler = statusHandler())
        handler->addFamilySearchPersonIDToRejectedFamilySearchMatchesOfLocalPerson(familySearchID, handler->localPerson());
}

void FamilySearchPersonStatusSectionedViewDuplicatesView::familySearchPersonDuplicatesContentViewWantsToShowContextOfFamilySearchID(
    FamilySearchPersonDuplicatesContentView *, const QString &familySearchID, QWidget *responsibleView)
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    // The helper returns at once on a null manager, so a missing handler needs no test of its own
    // here.
    FamilySearchPersonStatusSectionedView::showContextOfFamilySearchID(handler ? handler->documentManager() : nullptr,
                                                                       familySearchID, responsibleView);
}

// The IDs are ignored, since the whole status is read again rather than one row removed. A handler
// that is busy is left to finish and is not started a second time.
void FamilySearchPersonStatusSectionedViewDuplicatesView::familySearchPersonMergeSheetDidMergeFamilySearchPersonID(
    FamilySearchPersonMergeSheet *, const QString &, const QString &)
{
    // The merged duplicate is gone from FamilySearch: the status reads again.
    if (FamilySearchPersonStatusHandler *handler = statusHandler(); handler && !handler->isBusy())
        handler->start();
}

void FamilySearchPersonStatusSectionedViewDuplicatesView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    // A resize can arrive after teardown, when the content view is gone.
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

// Makes the class known under the name the roster uses; without it the status view would leave the
// section out and the handler would not be told of DisplayDuplicates.
ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewDuplicatesView)
