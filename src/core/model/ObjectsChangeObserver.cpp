/*
 * Registers a callback for each object and key with one context, each running the same action, and
 * drops the earlier registrations before new objects are taken or the observer goes.
 */
#include "ObjectsChangeObserver.h"

#include "core/model/ManagedObjectContext.h"

ObjectsChangeObserver::ObjectsChangeObserver(Action action)
    : m_action(std::move(action))
{
}

ObjectsChangeObserver::~ObjectsChangeObserver()
{
    teardown();
}

void ObjectsChangeObserver::teardown()
{
    removeObservers();
    m_action = nullptr;
}

void ObjectsChangeObserver::removeObservers()
{
    if (m_context)
        m_context->removeValueObservers(this);
    m_context = nullptr;
    m_objects.clear();
}

void ObjectsChangeObserver::setObjectsToObserve(const ObjectList &objects, const QStringList &keys)
{
    removeObservers();
    for (BaseObject *object : objects) {
        if (!object || object->isDeleted() || !object->managedObjectContext())
            continue;
        ManagedObjectContext *context = object->managedObjectContext();
        // The first usable object fixes the context, and objects of another one are skipped:
        // removeObservers() deregisters from m_context alone, so registrations elsewhere would
        // outlive this observer and keep calling it.
        if (!m_context)
            m_context = context;
        else if (m_context != context)
            continue;
        m_objects.push_back(object);
        for (const QString &key : keys) {
            if (m_accessOnce)
                (void)object->value(key);
            context->observeValue(this, object, key, [this](BaseObject *, const QString &) {
                if (m_action)
                    m_action();
            });
        }
    }
}
