/*
 * Feeds the status handler's local person and FamilySearch ID into a compare view and starts the
 * comparison. As that view's delegate it takes over a person downloaded there into the handler,
 * and it opens the merge sheet when asked. The merge sheet is held weakly, so teardown can detach
 * from it without keeping it alive.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewCompareView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"

// The roster names this class by string, and the status view shows the section only if the
// registry knows that name.
ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewCompareView)

FamilySearchPersonStatusSectionedViewCompareView::FamilySearchPersonStatusSectionedViewCompareView(
    FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    // The document manager is taken from the status handler here, so without a handler the compare
    // view is made with a null one.
    FamilySearchPersonStatusHandler *handler = statusHandler();
    m_compareContentView = new FamilySearchPersonCompareContentView(handler ? handler->documentManager() : nullptr, this);
    m_compareContentView->setGeometry(rect());
    m_compareContentView->setDelegate(this);
    m_compareContentView->show();
}

FamilySearchPersonStatusSectionedViewCompareView::~FamilySearchPersonStatusSectionedViewCompareView()
{
    teardown();
}

void FamilySearchPersonStatusSectionedViewCompareView::teardown()
{
    // The sheet may outlive this section. Clearing its delegate keeps it from calling an object
    // that has been destroyed.
    if (auto sheet = m_mergeSheet.lock())
        sheet->setDelegate(nullptr);
    m_mergeSheet.reset();
    if (m_compareContentView) {
        m_compareContentView->teardown();
        delete m_compareContentView;
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewCompareView::statusHandler() const
{
    auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(handlerView());
    return view ? view->familySearchPersonStatusHandler() : nullptr;
}

void FamilySearchPersonStatusSectionedViewCompareView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    if (m_compareContentView)
        m_compareContentView->setGeometry(rect());
}

void FamilySearchPersonStatusSectionedViewCompareView::update()
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    if (!handler || !m_compareContentView)
        return;
    // Both sides of the comparison are set before start, and each update starts it again with the
    // handler's present values.
    m_compareContentView->setLocalPerson(handler->localPerson());
    m_compareContentView->setFamilySearchPersonID(handler->familySearchIDToUseOnFamilySearch());
    m_compareContentView->start();
}

void FamilySearchPersonStatusSectionedViewCompareView::familySearchPersonCompareContentViewDidDownloadLocalPerson(
    FamilySearchPersonCompareContentView *, Person *person, const QString &familySearchID)
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    // The status may have moved to another person during the download. If it is now about B and
    // the download was for A, the person is not taken over. The test has to come before the
    // handler is changed below.
    if (!handler || !person || familySearchID != handler->familySearchIDToUseOnFamilySearch())
        return;
    handler->setLocalPerson(person);
    // This ID stands in for a missing local person, so it is cleared once there is one.
    handler->setFamilySearchIDIfLocalPersonIsNotPresent(QString());
}

// Returns false when there is no view or document manager to merge with. The two IDs go on in the
// order given: survivor first, then the duplicate.
bool FamilySearchPersonStatusSectionedViewCompareView::familySearchPersonCompareContentViewWantsToStartPersonMerge(
    FamilySearchPersonCompareContentView *view, const QString &survivorFamilySearchID, const QString &duplicateFamilySearchID)
{
    FamilySearchDocumentManager *manager = view ? view->familySearchDocumentManager() : nullptr;
    if (!manager || !window())
        return false;
    auto sheet = std::make_shared<FamilySearchPersonMergeSheet>(survivorFamilySearchID, duplicateFamilySearchID, manager);
    sheet->setDelegate(this);
    // Remembered so that teardown can find the sheet while it is still open.
    m_mergeSheet = sheet;
    sheet->openAsSheetModalForWindow(window());
    return true;
}
