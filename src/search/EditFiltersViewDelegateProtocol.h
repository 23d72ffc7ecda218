#pragma once

class EditFiltersView;

// What the filter editor tells its host (the search pane, the scopes sheet). Both operations
// are optional.
class EditFiltersViewDelegateProtocol
{
public:
    virtual ~EditFiltersViewDelegateProtocol() = default;
    virtual void filtersContainerWasModifiedForEditFiltersView(EditFiltersView *view) { (void)view; }
    virtual void filtersContainerWasResetForEditFiltersView(EditFiltersView *view) { (void)view; }
};
