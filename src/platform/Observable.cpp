/*
 * Keeps a list of key observers that exists only while somebody observes, and calls the ones
 * registered for a key before and after a change. Removing an observer just marks its entry dead;
 * releaseIfIdle() later erases dead entries and frees an empty registry. dispatchDepth counts the
 * frames on the stack that are running handlers, and nothing is erased or freed until it is back
 * at zero. That lets a handler add or remove observers, or destroy the Observable itself, while it
 * is being called.
 */
#include "Observable.h"

#include <algorithm>
#include <vector>

// Shared between the registry's list and the snapshots in notify(), so a handler that adds
// observers can make the list reallocate without moving the std::function that is running.
struct Observable::Entry
{
    const void *observer;
    QString key;
    Handler handler;
    ObservingOptions options;
    bool alive = true;
};

struct Observable::Registry
{
    std::vector<std::shared_ptr<Entry>> entries;
    int dispatchDepth = 0;
    // The object was destroyed while a handler ran; the innermost dispatch still running
    // deletes the registry.
    bool orphaned = false;
};

Observable::Observable() = default;

Observable::Observable(const Observable &) {}

Observable &Observable::operator=(const Observable &)
{
    return *this;
}

Observable::~Observable()
{
    if (!m_registry)
        return;
    for (const auto &e : m_registry->entries)
        e->alive = false;
    if (m_registry->dispatchDepth > 0) {
        m_registry->orphaned = true;
        m_registry.release(); // the running dispatch owns it now
    }
}

// An empty handler is ignored. Adding the same observer and key twice gives two entries, both
// called and both counted.
void Observable::addObserver(const void *observer, const QString &key, Handler handler,
                             ObservingOptions options)
{
    if (!handler)
        return;
    if (!m_registry)
        m_registry = std::make_unique<Registry>();
    auto entry = std::make_shared<Entry>();
    entry->observer = observer;
    entry->key = key;
    entry->handler = std::move(handler);
    entry->options = options;
    m_registry->entries.push_back(entry);
    if (options & Initial) {
        // Held by a local reference: the handler may remove it, or destroy this object.
        Registry *registry = m_registry.get();
        ++registry->dispatchDepth;
        entry->handler(key, false);
        // Inside another dispatch the depth falls from 2 to 1 here, so the registry is left for
        // the outer frame to delete.
        if (--registry->dispatchDepth == 0 && registry->orphaned) {
            delete registry;
            return;
        }
        // Read through the local pointer, because the handler may have destroyed this object and
        // m_registry with it.
        if (!registry->orphaned)
            releaseIfIdle();
    }
}

void Observable::removeObserver(const void *observer)
{
    if (!m_registry)
        return;
    for (const auto &e : m_registry->entries)
        if (e->observer == observer)
            e->alive = false;
    releaseIfIdle();
}

void Observable::removeObserver(const void *observer, const QString &key)
{
    if (!m_registry)
        return;
    for (const auto &e : m_registry->entries)
        if (e->observer == observer && e->key == key)
            e->alive = false;
    releaseIfIdle();
}

void Observable::removeAllObservers()
{
    if (!m_registry)
        return;
    for (const auto &e : m_registry->entries)
        e->alive = false;
    releaseIfIdle();
}

void Observable::willChangeValueForKey(const QString &key)
{
    notify(key, true);
}

void Observable::didChangeValueForKey(const QString &key)
{
    notify(key, false);
}

bool Observable::hasObservers() const
{
    return observerCount() > 0;
}

bool Observable::isObservingKey(const QString &key) const
{
    if (!m_registry)
        return false;
    return std::any_of(m_registry->entries.begin(), m_registry->entries.end(),
                       [&](const auto &e) { return e->alive && e->key == key; });
}

// Counts live entries rather than taking the list's size, since removed ones stay in the list
// until the running dispatch ends.
int Observable::observerCount() const
{
    if (!m_registry)
        return 0;
    return int(std::count_if(m_registry->entries.begin(), m_registry->entries.end(),
                             [](const auto &e) { return e->alive; }));
}

void Observable::notify(const QString &key, bool isPrior)
{
    if (!m_registry)
        return;
    // A snapshot: observers added by a handler are first told of the next change.
    std::vector<std::shared_ptr<Entry>> matching;
    // The notice after a change goes to each live observer of the key, the one before it only to
    // those that asked for Prior.
    for (const auto &e : m_registry->entries)
        if (e->alive && e->key == key && (!isPrior || (e->options & Prior)))
            matching.push_back(e);
    if (matching.empty())
        return;
    Registry *registry = m_registry.get();
    ++registry->dispatchDepth;
    for (const auto &e : matching) {
        if (registry->orphaned)
            break;
        // Tested again before the call, as an earlier handler in this loop may have removed this
        // observer.
        if (e->alive)
            e->handler(key, isPrior);
    }
    if (--registry->dispatchDepth == 0 && registry->orphaned) {
        delete registry; // this object is gone; touch nothing of it
        return;
    }
    if (!registry->orphaned)
        releaseIfIdle();
}

// Drops removed entries, and the whole registry once nobody observes, unless a dispatch runs.
void Observable::releaseIfIdle()
{
    if (!m_registry || m_registry->dispatchDepth > 0)
        return;
    auto &entries = m_registry->entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const auto &e) { return !e->alive; }),
                  entries.end());
    if (entries.empty())
        m_registry.reset();
}
