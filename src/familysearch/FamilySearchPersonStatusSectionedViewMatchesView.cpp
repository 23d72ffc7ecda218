/*
 * Shows the status handler's match results in a list that fills the section, and turns the list's
 * clicks into calls on that handler. update() pulls the local person and the matches from the
 * handler and pushes them into the content view, which then comes back through the delegate
 * methods to ask about each row. Linking and rejecting go straight to the handler, while comparing
 * and showing context use static helpers of the enclosing status view. The section keeps no copy
 * of the handler or the linked ID but looks both up at each call.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewMatchesView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "core/model/Person.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"

#include <QResizeEvent>

FamilySearchPersonStatusSectionedViewMatchesView::FamilySearchPersonStatusSectionedViewMatchesView(
    FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    // The section is the parent, so Qt owns the list as a child widget; without a handler view the
    // list is built with a null document manager.
    m_contentView = new FamilySearchPersonMatchesContentView(handlerView ? handlerView->documentManager() : nullptr, this);
    m_contentView->setObjectName(QStringLiteral("matchesContentView"));
    m_contentView->setGeometry(rect());
    m_contentView->setDelegate(this);
}

FamilySearchPersonStatusSectionedViewMatchesView::~FamilySearchPersonStatusSectionedViewMatchesView()
{
    // A virtual call in a destructor runs this class's own version. After an earlier teardown()
    // the content view is already null, so only the base teardown runs a second time.
    teardown();
}

void FamilySearchPersonStatusSectionedViewMatchesView::teardown()
{
    if (m_contentView) {
        // The list gets its own teardown while it is still whole, before the delete. The QPointer
        // then reads null, which is what the checks in update() and resizeEvent() rely on.
        m_contentView->teardown();
        delete m_contentView;
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewMatchesView::statusHandler() const
{
    // Null when the enclosing view is gone or is some other kind of sectioned view, so callers
    // test the result before using it.
    auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(handlerView());
    return view ? view->familySearchPersonStatusHandler() : nullptr;
}

QString FamilySearchPersonStatusSectionedViewMatchesView::linkedID() const
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    Person *person = handler ? handler->localPerson() : nullptr;
    // Read afresh from the local person each time, so a link made or changed meanwhile counts at
    // the next question. No handler or no person gives a null string.
    return person ? person->familySearchID() : QString();
}

void FamilySearchPersonStatusSectionedViewMatchesView::update()
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    // After teardown() or without a handler the list is left as it is, not emptied.
    if (!m_contentView || !handler)
        return;
    m_contentView->setLocalPersonToDisplayForComparison(handler->localPerson());
    m_contentView->setPersonMatchDictionariesToDisplay(handler->matchResultsToDisplay());
}

bool FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewShouldEnableMatchButtonForMatchWithFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    // The row already linked cannot be linked again. With the person linked to "A", row "A" gets a
    // disabled button and row "B" an enabled one; with no link, a row with an ID stays enabled.
    return familySearchID != linkedID();
}

bool FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewShouldEnableRejectButtonForMatchWithFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    // Same test as for linking: the linked person cannot be rejected as a match while the link
    // stands.
    return familySearchID != linkedID();
}

bool FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewShouldAutoMatchHighlightRowForFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    // An unlinked person has an empty linked ID, which would equal the empty ID of a row without
    // one; the first test keeps such a row from being highlighted.
    return !familySearchID.isEmpty() && familySearchID == linkedID();
}

bool FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewCanCompare(
    FamilySearchPersonMatchesContentView *)
{
    return FamilySearchPersonStatusSectionedView::canOpenCompareSheet();
}

void FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewWantsToMatchLocalPersonToFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    // The local person is taken from the handler at the moment of the click, so the link goes to
    // the person the status is about now.
    if (FamilySearchPersonStatusHandler *handler = statusHandler())
        handler->pinFamilySearchPersonIDToLocalPerson(familySearchID, handler->localPerson());
}

void FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewWantsToCompareLocalPersonToFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    FamilySearchPersonStatusSectionedView::openCompareSheet(this, statusHandler(), familySearchID);
}

void FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewWantsToRejectMatchFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    if (FamilySearchPersonStatusHandler *handler = statusHandler())
        handler->addFamilySearchPersonIDToRejectedFamilySearchMatchesOfLocalPerson(familySearchID, handler->localPerson());
}

void FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewWantsToShowContextOfFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID, QWidget *responsibleView)
{
    // The document manager comes from the handler here, not from the enclosing view as in the
    // constructor.
    FamilySearchPersonStatusHandler *handler = statusHandler();
    FamilySearchPersonStatusSectionedView::showContextOfFamilySearchID(handler ? handler->documentManager() : nullptr,
                                                                       familySearchID, responsibleView);
}

void FamilySearchPersonStatusSectionedViewMatchesView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewMatchesView)
