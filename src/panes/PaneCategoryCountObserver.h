#pragma once

#include "core/model/Predicate.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class ManagedObjectContext;
class PaneCategoryFunction;

// Keeps the counts of function rows current: each registered row shows the number of objects of
// an entity, or (as its "special" count) of the objects of an entity that match a predicate. The
// counts are queried at initialQueryCounts() and again after every change batch of the context
// that touches the entity. A predicate is built for a day, and is built again when the day
// changes, so that counts relative to today (overdue to-dos) move on with the calendar.
//
// The same shape as the core's count observer; the main window uses this one until that lands.
class PaneCategoryCountObserver : public QObject
{
    Q_OBJECT
public:
    using PredicateForDay = std::function<Predicate(const QDate &today)>;
    static inline const QString SpecialIdentifier = QStringLiteral("special");

    explicit PaneCategoryCountObserver(ManagedObjectContext *context);
    ~PaneCategoryCountObserver() override;

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    void addItemToNotifyForChanges(PaneCategoryFunction *item, const QString &entityName);
    // With the identifier "special" the result goes to the row's special count.
    void addItemToNotifyForChanges(PaneCategoryFunction *item, const QString &entityName,
                                   const QString &optionalIdentifier,
                                   const PredicateForDay &optionalFetchPredicate);
    void initialQueryCounts();
    // Counts everything again (also after the day changed).
    void requeryAllCounts();
    int registeredItemCount() const { return int(m_items.size()); }
    int queryCount() const { return m_queryCount; }

    // The day counts are made for; the clock can be replaced (tests).
    QDate today() const;
    void setCurrentDateProvider(std::function<QDate()> provider);
    // The day may have changed: rebuilds day-bound predicates and requeries when it did.
    void checkForDayChange();

    void teardown();

private:
    struct Item
    {
        QPointer<PaneCategoryFunction> function;
        QString entityName;
        bool special = false;
        PredicateForDay predicate;
    };
    void contextDidChange(const QStringList &touchedEntities);
    void queryItem(const Item &item);
    void scheduleDayCheck();

    ManagedObjectContext *m_context = nullptr;
    std::vector<Item> m_items;
    std::function<QDate()> m_dateProvider;
    QDate m_countedDay;
    QTimer m_dayTimer;
    int m_queryCount = 0;
    bool m_started = false;
    bool m_tornDown = false;
};
