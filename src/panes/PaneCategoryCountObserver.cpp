/*
 * Turns change notifications of a context into fresh counts on the registered rows. The
 * notification handler reduces a batch to the entity names it touched, and contextDidChange()
 * picks the items to query again. A timer that rearms itself does the same for predicates when the
 * day changes. Nothing is counted on a change until initialQueryCounts() has run, and after
 * teardown() the observer stays inert.
 */
#include "panes/PaneCategoryCountObserver.h"

#include "panes/PaneCategoryFunction.h"
#include "core/model/Predicate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "platform/NotificationCenter.h"

#include <QDateTime>

PaneCategoryCountObserver::PaneCategoryCountObserver(ManagedObjectContext *context)
    : m_context(context)
{
    // Each delay is worked out afresh from the clock, so the timeout handler rearms the timer
    // itself.
    m_dayTimer.setSingleShot(true);
    connect(&m_dayTimer, &QTimer::timeout, this, [this] {
        checkForDayChange();
        scheduleDayCheck();
    });
    if (m_context) {
        NotificationCenter::defaultCenter().addObserver(
            this, ManagedObjectContext::ObjectsDidChangeNotification, m_context,
            [this](const Notification &notification) {
                QStringList touched;
                for (const QString &key :
                     {ManagedObjectContext::InsertedObjectsKey, ManagedObjectContext::UpdatedObjectsKey,
                      ManagedObjectContext::DeletedObjectsKey}) {
                    for (BaseObject *object :
                         ManagedObjectContext::objectsForKey(notification, key)) {
                        // Fifty changed objects of one entity leave one name, which keeps the
                        // matching per item short.
                        if (object && !touched.contains(object->entityName()))
                            touched.append(object->entityName());
                    }
                }
                contextDidChange(touched);
            });
        // The context is a raw pointer, so it has to be dropped as soon as the context goes away.
        connect(m_context, &QObject::destroyed, this, [this] { teardown(); });
    }
}

PaneCategoryCountObserver::~PaneCategoryCountObserver()
{
    teardown();
}

void PaneCategoryCountObserver::teardown()
{
    // Runs both when the context is destroyed and from the destructor; the second call does
    // nothing.
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_dayTimer.stop();
    m_items.clear();
    m_context = nullptr;
}

void PaneCategoryCountObserver::addItemToNotifyForChanges(PaneCategoryFunction *item,
                                                          const QString &entityName)
{
    addItemToNotifyForChanges(item, entityName, QString(), PredicateForDay());
}

void PaneCategoryCountObserver::addItemToNotifyForChanges(PaneCategoryFunction *item,
                                                          const QString &entityName,
                                                          const QString &optionalIdentifier,
                                                          const PredicateForDay &optionalFetchPredicate)
{
    if (!item || entityName.isEmpty() || m_tornDown)
        return;
    // Any identifier other than "special", including an empty one, sends the result to the row's
    // normal count.
    m_items.push_back({item, entityName, optionalIdentifier == SpecialIdentifier,
                       optionalFetchPredicate});
    // Items added before the start wait for initialQueryCounts(); later ones are counted at once.
    if (m_started)
        queryItem(m_items.back());
}

void PaneCategoryCountObserver::initialQueryCounts()
{
    if (m_tornDown)
        return;
    m_started = true;
    // Must be set before the queries, because queryItem() builds the predicates for this day.
    m_countedDay = today();
    requeryAllCounts();
    scheduleDayCheck();
}

void PaneCategoryCountObserver::requeryAllCounts()
{
    for (const Item &item : m_items)
        queryItem(item);
}

QDate PaneCategoryCountObserver::today() const
{
    return m_dateProvider ? m_dateProvider() : QDate::currentDate();
}

void PaneCategoryCountObserver::setCurrentDateProvider(std::function<QDate()> provider)
{
    m_dateProvider = std::move(provider);
}

void PaneCategoryCountObserver::checkForDayChange()
{
    if (!m_started || m_tornDown)
        return;
    const QDate now = today();
    // Testing for inequality also catches a clock that was set back.
    if (now == m_countedDay)
        return;
    m_countedDay = now;
    for (const Item &item : m_items)
        if (item.predicate)
            queryItem(item);
}

void PaneCategoryCountObserver::scheduleDayCheck()
{
    if (m_tornDown)
        return;
    // Shortly after the next local midnight; a clock moved in between is caught by the next check.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0, 1));
    // The wait is kept between one second and six hours. At 22:00 it is 7,201 seconds; at 08:00 it
    // is cut to six hours, and the check at 14:00 finds the same day and just rearms.
    const qint64 ms = qBound<qint64>(1000, now.msecsTo(midnight), qint64(6) * 3600 * 1000);
    m_dayTimer.start(int(ms));
}

void PaneCategoryCountObserver::contextDidChange(const QStringList &touchedEntities)
{
    if (!m_started || m_tornDown || !m_context)
        return;
    for (const Item &item : m_items) {
        bool affected = false;
        for (const QString &name : touchedEntities) {
            // A change to a sub-entity also alters the count of its parent entity, hence the
            // isKindOf() test; a name the schema does not know gives null.
            const EntityDescription *entity = ModelSchema::instance().entity(name);
            // A predicate may look through relationships (a to-do's status), so any change
            // can move it.
            if (name == item.entityName || (entity && entity->isKindOf(item.entityName))
                || item.predicate) {
                affected = true;
                break;
            }
        }
        if (affected)
            queryItem(item);
    }
}

void PaneCategoryCountObserver::queryItem(const Item &item)
{
    // The row pointer becomes null when the row is deleted, so its item stays in the list but is
    // passed over.
    if (!item.function || !m_context)
        return;
    ++m_queryCount;
    int count = 0;
    if (item.predicate) {
        FetchRequest request;
        request.entityName = item.entityName;
        // The counted day is still invalid if requeryAllCounts() is called before
        // initialQueryCounts().
        request.predicate = item.predicate(m_countedDay.isValid() ? m_countedDay : today());
        count = m_context->countForFetchRequest(request);
    } else {
        count = m_context->countForEntity(item.entityName);
    }
    if (item.special)
        item.function->setSpecialCountToDisplay(count);
    else
        item.function->setCountToDisplay(count);
}
