#pragma once

class EditFiltersController;

// What an EditFiltersController tells the view that shows its container; every call comes
// after the model changed (the "will" calls before), on the main thread.
class EditFiltersControllerDelegateProtocol
{
public:
    virtual ~EditFiltersControllerDelegateProtocol() = default;
    virtual void filtersContainerChangedForEditFiltersController(EditFiltersController *controller) { (void)controller; }
    virtual void filtersContainerWillBeResetForEditFiltersController(EditFiltersController *controller) { (void)controller; }
    virtual void filtersContainerWasResetForEditFiltersController(EditFiltersController *controller) { (void)controller; }
    virtual void filtersContainerWillBeModifiedForEditFiltersController(EditFiltersController *controller) { (void)controller; }
    virtual void filtersContainerWasModifiedForEditFiltersController(EditFiltersController *controller) { (void)controller; }
};
