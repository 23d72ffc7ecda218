/*
 * Keeps live object counts per entity and per predicate and pushes them to registered items and
 * delegates. Items can be registered at any time, but numbers flow only after initialQueryCounts
 * has queried the context once. From then on change notifications adjust the stored counts and
 * matching sets, so the context is not queried again for each change. Teardown ends the
 * subscription for good.
 */
#include "CoreDataCountObserver.h"

#include "core/model/ManagedObjectContext.h"

// Listens to this one context only. A null context leaves the observer idle: registering and
// querying then return at once.
CoreDataCountObserver::CoreDataCountObserver(ManagedObjectContext *context)
    : m_context(context)
{
    if (!m_context)
        return;
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, m_context,
        [this](const Notification &n) {
            contextDidChange(
                ManagedObjectContext::objectsForKey(n, ManagedObjectContext::InsertedObjectsKey),
                ManagedObjectContext::objectsForKey(n, ManagedObjectContext::UpdatedObjectsKey),
                ManagedObjectContext::objectsForKey(n, ManagedObjectContext::DeletedObjectsKey));
        });
}

CoreDataCountObserver::~CoreDataCountObserver()
{
    teardown();
}

void CoreDataCountObserver::teardown()
{
    if (m_tornDown)
        return;
    // Set before the work, so the destructor's call after an explicit teardown does nothing. The
    // notification closure holds this, so the subscription has to end before the object is gone.
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_delegates.clear();
    m_registrations.clear();
    // With the context null, later registrations are ignored. Entity counts keep their last
    // values, while special counts answer -1 because the registrations are gone.
    m_context = nullptr;
}

void CoreDataCountObserver::addItemToNotifyForChanges(CoreDataCountObserverItem *item,
                                                      const QString &entityName)
{
    addItemToNotifyForChanges(item, entityName, QString(), std::nullopt);
}

void CoreDataCountObserver::addItemToNotifyForChanges(
    CoreDataCountObserverItem *item, const QString &entityName, const QString &optionalIdentifier,
    const std::optional<Predicate> &optionalFetchPredicate)
{
    if (!m_context || !item)
        return;
    Registration r{item, entityName, optionalIdentifier, optionalFetchPredicate, {}};
    // Before the start a registration is merely stored, and initialQueryCounts fills it in.
    // Afterwards it is counted right away, reusing the entity's count if another item already
    // brought it in.
    if (m_started) {
        if (!m_entityCounts.contains(entityName))
            m_entityCounts.insert(entityName, m_context->countForEntity(entityName));
        if (r.predicate) {
            for (BaseObject *o : m_context->allObjectsOfEntity(entityName)) {
                if (r.predicate->evaluate(o))
                    r.matching.insert(o);
            }
        }
    }
    m_registrations.push_back(std::move(r));
    if (m_started)
        notifyItems();
}

// Drops every registration of the item, whatever its entity. Items are called without a check, so
// one has to be removed before it is destroyed.
void CoreDataCountObserver::removeItem(CoreDataCountObserverItem *item)
{
    m_registrations.erase(std::remove_if(m_registrations.begin(), m_registrations.end(),
                                         [item](const Registration &r) { return r.item == item; }),
                          m_registrations.end());
}

// Can be called again to recount from scratch; clearing first also drops entities that no
// registration names any more.
void CoreDataCountObserver::initialQueryCounts()
{
    if (!m_context)
        return;
    m_started = true;
    m_entityCounts.clear();
    for (Registration &r : m_registrations) {
        if (!m_entityCounts.contains(r.entityName))
            m_entityCounts.insert(r.entityName, m_context->countForEntity(r.entityName));
        r.matching.clear();
        if (r.predicate) {
            for (BaseObject *o : m_context->allObjectsOfEntity(r.entityName)) {
                if (r.predicate->evaluate(o))
                    r.matching.insert(o);
            }
        }
    }
    notifyItems();
}

int CoreDataCountObserver::countForEntityName(const QString &entityName) const
{
    return m_entityCounts.value(entityName, 0);
}

// -1 means that no predicate is registered under the identifier, while 0 means that nothing
// matches or counting has not begun. With duplicate identifiers the earliest registration answers.
int CoreDataCountObserver::specialCountForIdentifier(const QString &identifier) const
{
    for (const Registration &r : m_registrations) {
        if (r.predicate && r.identifier == identifier)
            return int(r.matching.size());
    }
    return -1;
}

void CoreDataCountObserver::contextDidChange(const ObjectList &inserted, const ObjectList &updated,
                                             const ObjectList &deleted)
{
    if (!m_started)
        return;
    bool changed = false;
    for (auto it = m_entityCounts.begin(); it != m_entityCounts.end(); ++it) {
        int delta = 0;
        // The kind test lets an object count for its parent entities as well. Two inserted and one
        // deleted give a delta of 1; an equal number of each cancels out and causes no
        // notification.
        for (BaseObject *o : inserted)
            delta += o->isKindOfEntity(it.key()) ? 1 : 0;
        for (BaseObject *o : deleted)
            delta -= o->isKindOfEntity(it.key()) ? 1 : 0;
        if (delta) {
            *it += delta;
            changed = true;
        }
    }
    for (Registration &r : m_registrations) {
        if (!r.predicate)
            continue;
        const qsizetype before = r.matching.size();
        for (const ObjectList *list : {&inserted, &updated}) {
            for (BaseObject *o : *list) {
                if (!o->isKindOfEntity(r.entityName))
                    continue;
                // An update can move an object either way, so it is evaluated anew and inserted or
                // removed. The set keeps an object that still matches from being counted twice.
                if (r.predicate->evaluate(o))
                    r.matching.insert(o);
                else
                    r.matching.remove(o);
            }
        }
        // Runs after the inserted and updated lists, so an object that is also in one of those
        // still ends up outside the set and no pointer to it stays behind.
        for (BaseObject *o : deleted)
            r.matching.remove(o);
        // Only the size matters, as items are shown numbers: one object entering while another
        // leaves needs no notification.
        changed = changed || before != r.matching.size();
    }
    if (changed)
        notifyItems();
}

// Every registered item gets its numbers before the first delegate is told, so delegates see all
// items up to date. An item must not add or remove registrations from within these setters,
// because the loop is still walking the list.
void CoreDataCountObserver::notifyItems()
{
    for (const Registration &r : m_registrations) {
        r.item->setCountToDisplay(m_entityCounts.value(r.entityName));
        if (r.predicate)
            r.item->setSpecialCountToDisplay(int(r.matching.size()));
    }
    m_delegates.forEach([this](CoreDataCountObserverDelegate *d) {
        d->coreDataCountObserverDidUpdateCounts(this);
    });
}
