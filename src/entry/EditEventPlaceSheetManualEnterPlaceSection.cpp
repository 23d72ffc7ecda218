/*
 * Shows a form for typing a place's name parts and keeps it in step with the controller. The
 * controller holds the values and fills the form's description; the form view is built from that
 * description. When the controller reports a change, the form is either rebuilt or just refreshed,
 * and the sheet is told to check again whether it can commit.
 */
#include "EditEventPlaceSheetManualEnterPlaceSection.h"

#include "platform/L10n.h"

EditEventPlaceSheetManualEnterPlaceSection::~EditEventPlaceSheetManualEnterPlaceSection()
{
    teardown();
}

QString EditEventPlaceSheetManualEnterPlaceSection::localizedTitle() const
{
    const bool replace = editEventPlaceController() && editEventPlaceController()->hadOriginallyAssignedPlace();
    return L10n::core(replace ? QStringLiteral("_EditEventPlaceSheetManualEnterPlaceSection_TitleReplace")
                              : QStringLiteral("_EditEventPlaceSheetManualEnterPlaceSection_Title"),
                      QStringLiteral("CoreEdit"));
}

void EditEventPlaceSheetManualEnterPlaceSection::willBeAddedAsFrontView()
{
    if (m_formView)
        return;
    m_description = std::make_shared<FreeformControlsDescription>();
    m_formView = new FreeformControlsView(rect(), m_description, this);
    m_formView->setDelegate(this);
    m_formView->setSkipFadeAnimations(true);
    m_formView->setDelayedRebuildOnUpdate(false);
    m_formView->show();
    // The fill comes last because it needs both the description and the view.
    fillForm();
}

void EditEventPlaceSheetManualEnterPlaceSection::fillForm()
{
    EditEventPlaceController *controller = editEventPlaceController();
    if (!m_formView || !controller)
        return;
    // The fields stay while the keys do, so that typing keeps its field.
    const int keys = int(controller->placeTemplateKeys().size());
    // The count starts at -1, so the first fill builds the fields even for a template with no keys
    // (0 differs from -1). Later, going from 4 keys to 5 rebuilds the form, while 4 to 4 only
    // notifies the existing controls.
    if (keys != m_fieldCount) {
        controller->updateFreeformControlDescriptionForPlaceTemplateAndPlaceTemplateKeys(
            m_description.get(), true, OuterMargin, OuterMargin, OuterMargin, OuterMargin, true);
        m_fieldCount = keys;
    } else {
        for (const auto &section : m_description->sections())
            for (const auto &control : section->controlDescriptions())
                control->noteContentChanged();
    }
    m_formView->setGeometry(rect());
}

void EditEventPlaceSheetManualEnterPlaceSection::didAddAsFrontView()
{
    if (QWidget *first = m_formView ? m_formView->findFirstKeyView() : nullptr)
        first->setFocus();
}

void EditEventPlaceSheetManualEnterPlaceSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_formView)
        m_formView->setGeometry(rect());
}

bool EditEventPlaceSheetManualEnterPlaceSection::canCommit() const
{
    return editEventPlaceController() && editEventPlaceController()->canCommit();
}

void EditEventPlaceSheetManualEnterPlaceSection::commitWithCompletionHandler(std::function<void(bool)> completionHandler)
{
    // The field being edited hands its text over first.
    if (QWidget *focus = window() ? window()->focusWidget() : nullptr)
        focus->clearFocus();
    // The handler is moved only in the branch that hands it on, so the other branch can still call
    // it.
    if (EditEventPlaceController *controller = editEventPlaceController())
        controller->commitCurrentPlaceNamesToDatabaseWithCompletionHandler(std::move(completionHandler));
    else if (completionHandler)
        completionHandler(true);
}

void EditEventPlaceSheetManualEnterPlaceSection::editEventPlaceControllerDidChangePlaceNameComponentsAndCoordinatesAndCanCommitToDisplay(
    EditEventPlaceController *)
{
    // Changes can arrive before the form exists. The answer of canCommit comes from the controller
    // and not from the form, so the sheet is told in either case.
    if (m_formView)
        fillForm();
    canCommitDidChange();
}

void EditEventPlaceSheetManualEnterPlaceSection::teardown()
{
    if (m_formView) {
        // The view is torn down before the description it was built from is released.
        m_formView->teardown();
        m_formView.clear();
    }
    m_description.reset();
    EditEventPlaceSheetBaseSection::teardown();
}
