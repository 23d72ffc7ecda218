/*
 * Finds the objects that a set of filters selects by testing the entity's objects one by one
 * against the container's predicate. Both scope overloads lead to
 * objectsMatchingFiltersContainer(), which needs a container with a context and otherwise returns
 * an empty result.
 */
#include "QueryObjectsController.h"

#include "QueryObjectsControllerFiltersContainer.h"
#include "TextMatcher.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Scope.h"

#include <algorithm>

ObjectList QueryObjectsController::objectsInScope(Scope *scope)
{
    // Drops stoppedAtDeadline, so callers who must know whether the list is complete need the
    // other overload.
    return objectsInScope(scope, DefaultDeadlineMilliseconds).objects;
}

QueryObjectsController::Result QueryObjectsController::objectsInScope(Scope *scope,
                                                                      qint64 deadlineMilliseconds)
{
    if (!scope || scope->isDeleted() || !scope->managedObjectContext())
        return {};
    return objectsMatchingFiltersContainer(*scope->restoredOrNewFiltersContainer(), deadlineMilliseconds);
}

QueryObjectsController::Result
QueryObjectsController::objectsMatchingFiltersContainer(const QueryObjectsControllerFiltersContainer &container,
                                                        qint64 deadlineMilliseconds)
{
    Result result;
    ManagedObjectContext *context = container.managedObjectContext();
    if (!context)
        return result;
    EvaluationDeadline deadline(deadlineMilliseconds);
    const Predicate predicate = container.predicate();
    ObjectList candidates = context->allObjectsOfEntity(container.entityName());
    // Sorted before the loop, so a search cut short keeps the matches with the lowest row IDs.
    std::sort(candidates.begin(), candidates.end(),
              [](const BaseObject *a, const BaseObject *b) { return a->rowID() < b->rowID(); });
    int sinceCheck = 0;
    for (BaseObject *o : candidates) {
        // The deadline is looked at on every 64th object, before that object is tested; even an
        // expired one lets 63 through.
        if (++sinceCheck == 64) {
            sinceCheck = 0;
            if (deadline.expired()) {
                result.stoppedAtDeadline = true;
                break;
            }
        }
        if (!o->isDeleted() && predicate.evaluate(o))
            result.objects.push_back(o);
    }
    return result;
}
