/*
 * Implements the story and person group panes, which share one pattern: fill the bottom bar, then
 * pass add, remove and delete requests to the edit controller. Each request looks the controller
 * up again and does nothing if it is missing or of another class. The story pane also supplies the
 * text to be spoken and reports when a new content provider changes it.
 */
#include "editor/panes/EditStoryPane.h"

#include "controls/ButtonBar.h"
#include "core/edit/EditStoryController.h"
#include "panes/FunctionPaneRegistration.h"

// --- Stories -------------------------------------------------------------------------------

BaseObject *EditStoryPane::currentStory() const
{
    // The cast gives null for a missing controller too, so one test covers both cases.
    auto *controller = qobject_cast<EditStoryController *>(editController());
    return controller ? controller->editedObject() : nullptr;
}

void EditStoryPane::sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object)
{
    // This call exists on the base controller, so no cast to the story class is needed, unlike in
    // addObject and removeObject.
    if (BaseEditController *controller = editController())
        controller->deleteBaseObjectWithSecurityQuestion(object);
}

void EditStoryPane::populateBottomButtonBar(ButtonBar *bar)
{
    // The base fills the bar first and does so for read-only panes too; only the add and remove
    // buttons and the spacer depend on editing.
    EditListedObjectPane::populateBottomButtonBar(bar);
    if (isReadOnlyForEditing())
        return;
    addAddAndRemoveButtons(bar, "_EditStoryPane_AddButton", "_EditStoryPane_RemoveButton");
    bar->addSpacerWithWidth(32, ButtonBar::Center);
}

void EditStoryPane::editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                              EditControllerContentProvider *provider)
{
    EditListedObjectPane::editControllerDidAssignNewContentProvider(controller, provider);
    // Another story: speaking stops and the speak button follows the new text.
    stringToSpeakChanged();
}

QString EditStoryPane::stringToSpeak() const
{
    // Without a current story this passes null on to the controller's static function.
    return EditStoryController::stringToSpeakForStory(currentStory());
}

void EditStoryPane::addObject()
{
    if (auto *controller = qobject_cast<EditStoryController *>(editController()))
        controller->addNewStory();
}

void EditStoryPane::removeObject()
{
    if (auto *controller = qobject_cast<EditStoryController *>(editController()))
        controller->deleteCurrentStory();
}

// --- Person groups -------------------------------------------------------------------------

void EditPersonGroupPane::sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object)
{
    if (BaseEditController *controller = editController())
        controller->deleteBaseObjectWithSecurityQuestion(object);
}

void EditPersonGroupPane::populateBottomButtonBar(ButtonBar *bar)
{
    EditListedObjectPane::populateBottomButtonBar(bar);
    // Read-only panes stop here, with just what the base class put in the bar.
    if (isReadOnlyForEditing())
        return;
    addAddAndRemoveButtons(bar, "_EditPersonGroupPane_AddButton", "_EditPersonGroupPane_RemoveButton");
    bar->addSpacerWithWidth(32, ButtonBar::Center);
}

void EditPersonGroupPane::addObject()
{
    if (auto *controller = qobject_cast<EditPersonGroupController *>(editController()))
        controller->addNewPersonGroup();
}

void EditPersonGroupPane::removeObject()
{
    // Acts on the group being edited, while the list's delete request names its own object.
    if (auto *controller = qobject_cast<EditPersonGroupController *>(editController()))
        controller->deleteCurrentPersonGroup();
}

ALR_REGISTER_FUNCTION_PANE(EditStoryPane)
ALR_REGISTER_FUNCTION_PANE(EditPersonGroupPane)
