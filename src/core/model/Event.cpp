#include "Event.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SortableDate.h"
#include "core/dates/DateParser.h"

void Event::setDate(const QString &text)
{
    setValue(QStringLiteral("date"), text);
    const QDate sortable = SortableDate::fromText(text);
    setValue(QStringLiteral("dateForSorting"), sortable.isValid() ? QVariant(sortable) : QVariant());
}

ConclusionType *Event::conclusionType() const
{
    return static_cast<ConclusionType *>(toOne(QStringLiteral("conclusionType")));
}

QString Event::conclusionTypeIdentifier() const
{
    const ConclusionType *type = conclusionType();
    return type ? type->identifier() : QString();
}

QString Event::objectDescription() const
{
    const ConclusionType *type = conclusionType();
    const QString name = type ? type->localizedTypeNameStringForDisplay() : QString();
    // The date as the user reads it everywhere: in the form chosen for dates.
    const QString d = DateParser::displayStringForDateString(date());
    if (name.isEmpty() || d.isEmpty())
        return name.isEmpty() ? d : name;
    return name + QStringLiteral(" - ") + d;
}

QString Event::objectIcon() const
{
    return entityName() + QStringLiteral("Icon");
}

void Event::didChangeValueForKey(const QString &key)
{
    if (key != QLatin1String("date") && key != QLatin1String("dateForSorting")
        && key != QLatin1String("conclusionType"))
        return;
    BaseObject *owner = eventOwner();
    if (!owner)
        return;
    // A person may have its names pending as well: the dates are marked as its own.
    if (owner->isKindOfEntity(QStringLiteral("Person")))
        static_cast<Person *>(owner)->setNeedsCachedDateValues();
    else if (ManagedObjectContext *context = owner->managedObjectContext())
        context->setNeedsCachedValueUpdate(owner);
    else if (owner->isKindOfEntity(QStringLiteral("Family")))
        static_cast<Family *>(owner)->updateCachedDateValues();
}

bool Event::isAssertedNotToHaveHappened() const
{
    const auto isNo = [](const QString &text) {
        return text.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
    };
    if (isNo(value(QStringLiteral("value")).toString()))
        return true;
    const ObjectList &eventNotes = notes();
    if (eventNotes.size() != 1 || !date().isEmpty() || assignedPlace())
        return false;
    return isNo(eventNotes.front()->value(QStringLiteral("text")).toString());
}
