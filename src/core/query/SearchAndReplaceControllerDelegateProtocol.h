#pragma once

#include "platform/Error.h"

class BaseObject;
class SearchAndReplaceController;

// What a search-and-replace controller tells its owner; every operation is optional. All
// calls arrive on the main thread.
class SearchAndReplaceControllerDelegateProtocol
{
public:
    virtual ~SearchAndReplaceControllerDelegateProtocol() = default;
    virtual void searchAndReplaceControllerChangedEntity(SearchAndReplaceController *) {}
    virtual void searchAndReplaceControllerChangedSearchOptions(SearchAndReplaceController *) {}
    virtual void searchAndReplaceControllerChangedReplaceOptions(SearchAndReplaceController *) {}
    virtual void
    objectsToSearchAndReplaceChangedForSearchAndReplaceController(SearchAndReplaceController *)
    {
    }
    virtual void selectedObjectsChangedForSearchAndReplaceController(SearchAndReplaceController *)
    {
    }
    virtual void
    searchAndReplaceControllerWantsDelegateToOpenObjectInEdit(SearchAndReplaceController *,
                                                              BaseObject *)
    {
    }
    // A replacement that could not be completed; nothing of it is left in the tree.
    virtual void searchAndReplaceControllerFailedWithError(SearchAndReplaceController *,
                                                           const Error &)
    {
    }
};
