/*
 * Keeps an add and a remove button in step with a list of objects beside the editor. The buttons
 * are created on request, and the remove button's state is worked out again whenever the selection
 * or the content provider changes. Both are released when the bottom bar is torn down, which
 * teardown() triggers at the latest from the destructor.
 */
#include "editor/panes/EditListedObjectPane.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/edit/BaseEditController.h"
#include "core/model/ManagedObjectContext.h"
#include "editor/panes/EditPaneBarButtons.h"
#include "lists/inspector/SectionedListSubViewController.h"

EditListedObjectPane::~EditListedObjectPane()
{
    EditListedObjectPane::teardown();
}

BaseObject *EditListedObjectPane::objectToSelectInitiallyIfNoneFoundInFunctionPaneDescription() const
{
    ManagedObjectContext *context = managedObjectContext();
    BaseObject *any = context ? context->anyObjectOfEntity(rootEntityName()) : nullptr;
    // An object that is deleted or has lost its context is not offered for selection; the result
    // is then null.
    return any && !any->isDeleted() && any->managedObjectContext() ? any : nullptr;
}

void EditListedObjectPane::addAddAndRemoveButtons(ButtonBar *bar, const char *addLabelKey, const char *removeLabelKey)
{
    // On a read-only database neither button is made, so code that uses the members has to allow
    // for null.
    if (isReadOnlyForEditing())
        return;
    QPointer<EditListedObjectPane> self(this);
    EditPaneBarButtons::addKeptButton(bar, m_addButton, "LargeAddButton", addLabelKey, [self] {
        if (self)
            self->addObject();
    });
    EditPaneBarButtons::addKeptButton(bar, m_removeButton, "LargeRemoveButton", removeLabelKey, [self] {
        if (self)
            self->removeObject();
    });
    // Sets the first state of the new remove button, which would otherwise wait for the next
    // selection or provider change.
    updateBottomBarButtonStates();
}

void EditListedObjectPane::updateBottomBarButtonStates()
{
    BaseEditFunctionPaneController::updateBottomBarButtonStates();
    SectionedListSubViewController *list = sectionedListSubViewController();
    // One or more selected objects enable removal; an empty selection or a missing list disables
    // it.
    if (m_removeButton)
        m_removeButton->setEnabled(list && !list->selectedObjects().empty() && !isReadOnlyForEditing());
}

void EditListedObjectPane::teardownBottomBar()
{
    BaseEditFunctionPaneController::teardownBottomBar();
    EditPaneBarButtons::releaseKeptButton(m_addButton);
    EditPaneBarButtons::releaseKeptButton(m_removeButton);
}

void EditListedObjectPane::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector,
                                                                  const ObjectList &objects)
{
    // The base class handles the selection first, so the button state is computed from the result.
    BaseEditFunctionPaneController::segmentedInspectorViewDidSelectObjects(inspector, objects);
    updateBottomBarButtonStates();
}

void EditListedObjectPane::editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                                     EditControllerContentProvider *provider)
{
    BaseEditFunctionPaneController::editControllerDidAssignNewContentProvider(controller, provider);
    updateBottomBarButtonStates();
}

void EditListedObjectPane::editControllerDidUpdateContentProvider(BaseEditController *controller,
                                                                  EditControllerContentProvider *provider)
{
    BaseEditFunctionPaneController::editControllerDidUpdateContentProvider(controller, provider);
    updateBottomBarButtonStates();
}

void EditListedObjectPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseEditFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    // An empty list selects nothing and so reports nothing; the editor says what is missing.
    BaseEditController *controller = editController();
    // Checked after the base call, so a provider assigned during that call is kept and not
    // replaced by an empty one.
    if (controller && !controller->currentContentProvider())
        controller->setNewContentProviderWithRootObject(nullptr);
}

void EditListedObjectPane::teardown()
{
    if (m_listedPaneTornDown)
        return;
    // Set first, so a repeated or nested call returns before releasing anything twice.
    m_listedPaneTornDown = true;
    // This call is virtual: from the destructor it no longer reaches overrides in derived classes,
    // so those run only if teardown() is called earlier.
    teardownBottomBar();
    BaseEditFunctionPaneController::teardown();
}
