#pragma once

#include "core/model/BaseObject.h"

#include <memory>

class QueryObjectsControllerFiltersContainer;
class Scope;

// Evaluates filters containers over the objects of their context.
class QueryObjectsController
{
public:
    static constexpr qint64 DefaultDeadlineMilliseconds = 2000;

    struct Result
    {
        ObjectList objects;     // in the order of their rows, so the same every time
        bool stoppedAtDeadline = false;
    };

    // The objects of the scope's entity that its filters select.
    static ObjectList objectsInScope(Scope *scope);
    static Result objectsInScope(Scope *scope, qint64 deadlineMilliseconds);
    // The objects a container selects; stops at the deadline (a negative one never stops) and
    // says so, keeping what was found so far.
    static Result objectsMatchingFiltersContainer(const QueryObjectsControllerFiltersContainer &container,
                                                  qint64 deadlineMilliseconds = DefaultDeadlineMilliseconds);
};
