/*
 * Edits to-dos in a listed-object pane and adds two bar buttons of its own, one to delete the done
 * to-dos and one to open the wizard sheet. Both buttons are kept in members, filled in when the
 * bar is populated and released with it. The pane is also the wizard sheet's delegate: an object
 * picked there comes back here and is shown through the pane container.
 */
#include "editor/panes/EditToDoPane.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/edit/EditToDoController.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "editor/panes/EditPaneBarButtons.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PathPaneContainerController.h"

EditToDoPane::~EditToDoPane()
{
    // Runs the teardown for panes that are destroyed without an explicit call.
    EditToDoPane::teardown();
}

void EditToDoPane::sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object)
{
    if (auto *controller = qobject_cast<EditToDoController *>(editController()))
        controller->deleteToDo(object);
}

void EditToDoPane::populateBottomButtonBar(ButtonBar *bar)
{
    // Base buttons go in first, then, unless read-only, add and remove, delete done, a 32-wide
    // spacer and the wizard button.
    EditListedObjectPane::populateBottomButtonBar(bar);
    if (isReadOnlyForEditing())
        return;
    addAddAndRemoveButtons(bar, "_EditToDoPane_AddButton", "_EditToDoPane_RemoveButton");
    // Both click handlers share this guarded pointer, so neither touches a pane that has been
    // destroyed.
    QPointer<EditToDoPane> self(this);
    EditPaneBarButtons::addKeptButton(bar, m_deleteDoneButton, "CheckedButton", "_EditToDoPane_DeleteDoneButton", [self] {
        if (self)
            self->deleteDoneToDos();
    });
    bar->addSpacerWithWidth(32, ButtonBar::Center);
    EditPaneBarButtons::addKeptButton(bar, m_wizardButton, "WizardButton", "_EditToDoPane_WizardButton", [self] {
        if (self)
            self->openWizard();
    });
    // Needed at the end because the delete button does not exist while the base fills the bar, so
    // its state can only be set now.
    updateBottomBarButtonStates();
}

void EditToDoPane::updateBottomBarButtonStates()
{
    EditListedObjectPane::updateBottomBarButtonStates();
    // The button is null before the bar is populated, after its release and on read-only panes.
    // With no done to-dos it is disabled, with one or more enabled; the read-only test comes first
    // and spares the lookup.
    if (m_deleteDoneButton)
        m_deleteDoneButton->setEnabled(!isReadOnlyForEditing() &&
                                       !EditToDoController::allDoneToDos(managedObjectContext()).empty());
}

void EditToDoPane::teardownBottomBar()
{
    // Both kept buttons are released before the base takes down the bar.
    EditPaneBarButtons::releaseKeptButton(m_deleteDoneButton);
    EditPaneBarButtons::releaseKeptButton(m_wizardButton);
    EditListedObjectPane::teardownBottomBar();
}

void EditToDoPane::addObject()
{
    if (auto *controller = qobject_cast<EditToDoController *>(editController()))
        controller->addNewToDo();
}

void EditToDoPane::removeObject()
{
    if (auto *controller = qobject_cast<EditToDoController *>(editController()))
        controller->deleteCurrentToDo();
}

void EditToDoPane::deleteDoneToDos()
{
    // Covers all done to-dos, not just the selected one, and relies on the controller for the
    // work.
    if (auto *controller = qobject_cast<EditToDoController *>(editController()))
        controller->deleteAllDoneToDos();
}

// Null without a content view, which supplies the window, or on a read-only pane. Each successful
// call makes a separate sheet.
std::shared_ptr<ToDoWizardSheet> EditToDoPane::openWizard()
{
    if (!contentView() || isReadOnlyForEditing())
        return nullptr;
    auto sheet = std::make_shared<ToDoWizardSheet>(managedObjectContext());
    // The delegate is set before the sheet opens, so a request to show an object already has a
    // receiver.
    sheet->setToDoWizardSheetDelegate(this);
    sheet->openAsSheetModalForWindow(contentView()->window());
    return sheet;
}

// Called by the sheet just before it closes itself. Nothing happens if the object has no edit pane
// description or the pane is not in a container.
void EditToDoPane::toDoWizardSheetWantsToShowObject(ToDoWizardSheet *, BaseObject *object)
{
    FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(object);
    if (description && pathPaneContainerController())
        pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

ALR_REGISTER_FUNCTION_PANE(EditToDoPane)
