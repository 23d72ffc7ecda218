/*
 * Answers questions about a family from its two partners, its children and its events, and keeps a
 * copy of the marriage date in the family itself. The partners and lists are read through the
 * generic relationship calls of BaseObject, so the casts rely on the schema holding the right
 * kinds. When the events change, the cached date is refreshed through the context's queue, or
 * directly if there is no context. The queue comes back through updateCachedValues().
 */
#include "Family.h"

#include "core/model/ConclusionType.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <algorithm>

Family *Family::createNewFamily(ManagedObjectContext *context)
{
    return context ? context->createNewFamily() : nullptr;
}

Person *Family::man() const
{
    return static_cast<Person *>(toOne(QStringLiteral("man")));
}

Person *Family::woman() const
{
    return static_cast<Person *>(toOne(QStringLiteral("woman")));
}

void Family::addChildToFamily(Person *child)
{
    addToMany(QStringLiteral("children"), child);
}

void Family::removeChildFromFamily(Person *child)
{
    removeFromToMany(QStringLiteral("children"), child);
}

// Works from either side of the couple. Somebody who is not a partner, a child of the family
// included, gets null.
Person *Family::partnerForPerson(const Person *person) const
{
    if (person == man())
        return woman();
    if (person == woman())
        return man();
    return nullptr;
}

Person *Family::representativePerson() const
{
    if (man())
        return man();
    if (woman())
        return woman();
    // Front is the first child in stored order, not the oldest; an empty family has no
    // representative.
    return children().empty() ? nullptr : static_cast<Person *>(children().front());
}

ObjectList Family::allPersonsInFamily() const
{
    // The order is fixed: man, woman, then the children as stored. Missing partners leave no null
    // entries behind.
    ObjectList out;
    if (man())
        out.push_back(man());
    if (woman())
        out.push_back(woman());
    for (BaseObject *c : children())
        out.push_back(c);
    return out;
}

ObjectList Family::allSortedChildsInFamily() const
{
    // Children with a birth date by that date, those without one after them in their stored
    // order (an order in which an undated child counted as equal to every other one would let
    // a later birth come first).
    ObjectList out = children();
    // Works on a copy, so the stored order stays as it is. Children born 1901, undated and 1899
    // come out as 1899, 1901, undated; the stable sort keeps twins with equal dates in stored
    // order.
    std::stable_sort(out.begin(), out.end(), [](BaseObject *a, BaseObject *b) {
        const QDate da = static_cast<Person *>(a)->cachedBirthDateAsDate();
        const QDate db = static_cast<Person *>(b)->cachedBirthDateAsDate();
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da.isValid() && da < db;
    });
    return out;
}

bool Family::isEmpty() const
{
    return !man() && !woman() && children().empty();
}

QString Family::familyName() const
{
    const QString a = man() ? man()->lastName() : QString();
    const QString b = woman() ? woman()->lastName() : QString();
    // One name is enough when the other is missing or equal: "Smith" and "Smith" give "Smith",
    // while "Smith" and "Jones" give "Smith & Jones".
    if (a.isEmpty() || b.isEmpty() || a == b)
        return a.isEmpty() ? b : a;
    return a + QStringLiteral(" & ") + b;
}

bool Family::isMarried() const
{
    // The pointer is turned into a bool: the presence of the event decides, with or without a
    // date.
    return firstEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
}

bool Family::isDivorced() const
{
    return firstEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Divorce"));
}

FamilyEvent *Family::addNewEventWithConclusionTypeIdentifier(const QString &identifier)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    auto *event = context->insertNew<FamilyEvent>(QStringLiteral("FamilyEvent"));
    // An identifier without a matching type still yields an event, only one without a type. The
    // type is set before the event joins the list, so a search through the events finds it
    // complete.
    if (ConclusionType *type = context->findConclusionTypeForIdentifier(identifier))
        event->setConclusionType(type);
    addToMany(QStringLiteral("events"), event);
    return event;
}

// Searches in stored order, so of two marriages the one listed first counts, not the earlier one
// by date.
FamilyEvent *Family::firstEventWithConclusionTypeIdentifier(const QString &identifier) const
{
    for (BaseObject *e : events()) {
        if (static_cast<Event *>(e)->conclusionTypeIdentifier() == identifier)
            return static_cast<FamilyEvent *>(e);
    }
    return nullptr;
}

void Family::updateCachedDateValues()
{
    FamilyEvent *m = firstEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
    // Both values are written even without a marriage; otherwise the date of a removed event would
    // remain.
    setValue(QStringLiteral("cached_marriageDate"), m ? m->date() : QString());
    setValue(QStringLiteral("cached_marriageDateAsDate"), m ? QVariant(m->dateForSorting()) : QVariant());
}

QString Family::objectDescription() const
{
    const QString a = man() ? man()->objectDescription() : QString();
    const QString b = woman() ? woman()->objectDescription() : QString();
    if (a.isEmpty() && b.isEmpty())
        return QString();
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? b : a;
    return a + QStringLiteral(" & ") + b;
}

QString Family::objectIcon() const
{
    return QStringLiteral("FamilyIcon");
}

void Family::didChangeValueForKey(const QString &key)
{
    if (key != QLatin1String("events"))
        return;
    // With a context the work is queued, so several changed events cost one refresh. Without one
    // nobody would drain a queue, so it is done at once.
    if (ManagedObjectContext *context = managedObjectContext())
        context->setNeedsCachedValueUpdate(this);
    else
        updateCachedDateValues();
}

// Called by the context when it drains its queue of pending objects.
void Family::updateCachedValues()
{
    updateCachedDateValues();
}

void Family::setMan(Person *person)
{
    setToOne(QStringLiteral("man"), person);
}

void Family::setWoman(Person *person)
{
    setToOne(QStringLiteral("woman"), person);
}
