/*
 * Hosts a place lookup view inside the event place sheet and passes its state on to that sheet.
 * The view is built when the section is about to come to the front, follows the section's size,
 * and reports back through delegate calls. A commit has two stages: the lookup view finishes
 * first, then the controller writes the current place names.
 */
#include "EditEventPlaceSheetLookupNewPlaceSection.h"

#include "EditEventPlaceSheet.h"

#include "platform/L10n.h"

EditEventPlaceSheetLookupNewPlaceSection::~EditEventPlaceSheetLookupNewPlaceSection()
{
    teardown();
}

QString EditEventPlaceSheetLookupNewPlaceSection::localizedTitle() const
{
    return L10n::core(QStringLiteral("_EditEventPlaceSheetLookupNewPlaceSection_Title"), QStringLiteral("CoreEdit"));
}

void EditEventPlaceSheetLookupNewPlaceSection::willBeAddedAsFrontView()
{
    // A section that comes to the front again keeps its view and what was searched there. Without
    // a controller no view is built, so the other methods test the pointer.
    if (m_placeLookupView || !editEventPlaceController())
        return;
    m_placeLookupView = PlaceLookupView::initWithEditEventPlaceControllerToWriteTo(editEventPlaceController());
    m_placeLookupView->addDelegate(this);
    m_placeLookupView->setParent(this);
    m_placeLookupView->setGeometry(rect());
    m_placeLookupView->show();
}

void EditEventPlaceSheetLookupNewPlaceSection::didAddAsFrontView()
{
    if (QWidget *responder = m_placeLookupView ? m_placeLookupView->responderToMakeKeyWhenPresented() : nullptr)
        responder->setFocus();
}

void EditEventPlaceSheetLookupNewPlaceSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_placeLookupView)
        m_placeLookupView->setGeometry(rect());
}

bool EditEventPlaceSheetLookupNewPlaceSection::canCommit() const
{
    return m_placeLookupView && m_placeLookupView->canCallCommitMethod();
}

void EditEventPlaceSheetLookupNewPlaceSection::commitWithCompletionHandler(std::function<void(bool)> completionHandler)
{
    if (!m_placeLookupView) {
        if (completionHandler)
            completionHandler(true);
        return;
    }
    // The lookup may answer after this section is gone; the guarded pointer is null by then.
    QPointer<EditEventPlaceSheetLookupNewPlaceSection> self(this);
    m_placeLookupView->commitWithCompletionHandler([self, completionHandler](Place *, BaseObject *, bool cancelled) {
        EditEventPlaceController *controller = self ? self->editEventPlaceController() : nullptr;
        // A cancelled lookup and a vanished section or controller end alike: nothing is written
        // and the handler gets true.
        if (cancelled || !controller) {
            if (completionHandler)
                completionHandler(true);
            return;
        }
        controller->commitCurrentPlaceNamesToDatabaseWithCompletionHandler(completionHandler);
    });
}

void EditEventPlaceSheetLookupNewPlaceSection::placeLookupViewDidChangeCanCommitState(PlaceLookupView *)
{
    canCommitDidChange();
}

void EditEventPlaceSheetLookupNewPlaceSection::placeLookupViewDidDoubleClickSelectedPlace(PlaceLookupView *)
{
    if (canCommit() && editEventPlaceSheet())
        editEventPlaceSheet()->assign();
}

void EditEventPlaceSheetLookupNewPlaceSection::teardown()
{
    if (m_placeLookupView) {
        // The delegate goes first, so that the view's own teardown can't call back into this
        // section.
        m_placeLookupView->removeDelegate(this);
        m_placeLookupView->teardown();
        // With the pointer cleared, the destructor's second call skips this block.
        m_placeLookupView.clear();
    }
    EditEventPlaceSheetBaseSection::teardown();
}
