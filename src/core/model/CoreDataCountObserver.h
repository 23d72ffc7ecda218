#pragma once

#include "core/model/Predicate.h"

#include "platform/DelegateList.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class ManagedObjectContext;
class CoreDataCountObserver;

// Something that shows a count (a sidebar row, a label).
class CoreDataCountObserverItem
{
public:
    virtual ~CoreDataCountObserverItem() = default;
    virtual void setCountToDisplay(int count) = 0;
    // The count of the objects that match the item's predicate, when it registered one.
    virtual void setSpecialCountToDisplay(int count) { Q_UNUSED(count) }
};

class CoreDataCountObserverDelegate
{
public:
    virtual ~CoreDataCountObserverDelegate() = default;
    virtual void coreDataCountObserverDidUpdateCounts(CoreDataCountObserver *observer)
    {
        Q_UNUSED(observer)
    }
};

// Keeps counts per entity, and special counts of objects matching a predicate, current as
// the context changes. Counting starts with initialQueryCounts; afterwards each change batch
// adjusts the counts from its inserted, updated and deleted objects only.
class CoreDataCountObserver
{
public:
    explicit CoreDataCountObserver(ManagedObjectContext *context);
    ~CoreDataCountObserver();
    void teardown();

    void addItemToNotifyForChanges(CoreDataCountObserverItem *item, const QString &entityName);
    void addItemToNotifyForChanges(CoreDataCountObserverItem *item, const QString &entityName,
                                   const QString &optionalIdentifier,
                                   const std::optional<Predicate> &optionalFetchPredicate);
    void removeItem(CoreDataCountObserverItem *item);
    void initialQueryCounts();

    int countForEntityName(const QString &entityName) const;
    // -1 when no special count has that identifier.
    int specialCountForIdentifier(const QString &identifier) const;

    void addDelegate(CoreDataCountObserverDelegate *d) { m_delegates.addDelegate(d); }
    void removeDelegate(CoreDataCountObserverDelegate *d) { m_delegates.removeDelegate(d); }

private:
    struct Registration
    {
        CoreDataCountObserverItem *item;
        QString entityName;
        QString identifier;
        std::optional<Predicate> predicate;
        QSet<const BaseObject *> matching;
    };
    void contextDidChange(const ObjectList &inserted, const ObjectList &updated,
                          const ObjectList &deleted);
    void notifyItems();

    ManagedObjectContext *m_context;
    std::vector<Registration> m_registrations;
    QHash<QString, int> m_entityCounts;
    DelegateList<CoreDataCountObserverDelegate> m_delegates;
    bool m_started = false;
    bool m_tornDown = false;
};
