#pragma once

#include "core/model/BaseObject.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class ManagedObjectContext;

// Watches keys of a set of objects and runs one action after any change of them. It owns its
// value-observer registrations: setting new objects or tearing down removes the old ones.
class ObjectsChangeObserver
{
public:
    using Action = std::function<void()>;

    explicit ObjectsChangeObserver(Action action);
    ~ObjectsChangeObserver();
    ObjectsChangeObserver(const ObjectsChangeObserver &) = delete;
    ObjectsChangeObserver &operator=(const ObjectsChangeObserver &) = delete;

    // Reads every observed value once before observing, so that values computed on demand are
    // there when the first change comes.
    void setAccessObservedPropertiesOfManagedObjectsOnceBeforeObserving(bool access)
    {
        m_accessOnce = access;
    }
    void setObjectsToObserve(const ObjectList &objects, const QStringList &keys);
    const ObjectList &observedObjects() const { return m_objects; }
    void teardown();

private:
    void removeObservers();

    Action m_action;
    bool m_accessOnce = false;
    ObjectList m_objects;
    QPointer<ManagedObjectContext> m_context;
};
