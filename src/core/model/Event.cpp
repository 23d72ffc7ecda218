/*
 * Covers what an event does beyond storing its values: it keeps the entered date together with its
 * sortable form, names itself, and tells its owner when something changes that the owner keeps a
 * derived copy of. A change to the date or the type is passed through eventOwner(), which a
 * subclass overrides, to the person or family. The owner then refreshes its values later through
 * the context or, for a family without a context, at once. The file also holds the table that
 * turns temple codes into places and the test for events recorded as not having happened.
 */
#include "Event.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SortableDate.h"
#include "core/dates/DateParser.h"

#include <QHash>

QString Event::locationStringForTempleCode(const QString &templeCode)
{
    // The temple codes of the ordinance records, each with the temple's place.
    static const QHash<QString, QString> temples = {
        {QStringLiteral("SLAKE"), QStringLiteral("Salt Lake City, Utah, United States")},
        {QStringLiteral("LANGE"), QStringLiteral("Los Angeles, California, United States")},
        {QStringLiteral("LOGAN"), QStringLiteral("Logan, Utah, United States")},
        {QStringLiteral("MANTI"), QStringLiteral("Manti, Utah, United States")},
        {QStringLiteral("SGEOR"), QStringLiteral("St. George, Utah, United States")},
        {QStringLiteral("PROVO"), QStringLiteral("Provo, Utah, United States")},
        {QStringLiteral("IFALL"), QStringLiteral("Idaho Falls, Idaho, United States")},
        {QStringLiteral("MESA"), QStringLiteral("Mesa, Arizona, United States")},
        {QStringLiteral("OAKLA"), QStringLiteral("Oakland, California, United States")},
        {QStringLiteral("WASHI"), QStringLiteral("Washington, D.C., United States")},
        {QStringLiteral("LONDO"), QStringLiteral("London, England, United Kingdom")},
        {QStringLiteral("SWISS"), QStringLiteral("Bern, Switzerland")},
        {QStringLiteral("FRANK"), QStringLiteral("Frankfurt, Germany")},
        {QStringLiteral("FREIB"), QStringLiteral("Freiberg, Germany")},
        {QStringLiteral("STOCK"), QStringLiteral("Stockholm, Sweden")},
        {QStringLiteral("COPEN"), QStringLiteral("Copenhagen, Denmark")},
        {QStringLiteral("HELSI"), QStringLiteral("Helsinki, Finland")},
        {QStringLiteral("HAGUE"), QStringLiteral("The Hague, Netherlands")},
        {QStringLiteral("PARIS"), QStringLiteral("Paris, France")},
        {QStringLiteral("ROME"), QStringLiteral("Rome, Italy")},
        {QStringLiteral("MADRI"), QStringLiteral("Madrid, Spain")},
        {QStringLiteral("TORON"), QStringLiteral("Toronto, Ontario, Canada")},
        {QStringLiteral("MEXIC"), QStringLiteral("Mexico City, Mexico")},
        {QStringLiteral("SPAUL"), QStringLiteral("São Paulo, Brazil")},
        {QStringLiteral("SYDNE"), QStringLiteral("Sydney, Australia")},
        {QStringLiteral("HAMNZ"), QStringLiteral("Hamilton, New Zealand")},
        {QStringLiteral("TOKYO"), QStringLiteral("Tokyo, Japan")},
        {QStringLiteral("JOHAN"), QStringLiteral("Johannesburg, South Africa")},
    };
    // Codes are compared trimmed and in capitals, so " slake " finds the entry SLAKE. For a
    // missing key QHash::value() returns an empty string, which is the answer for an unknown code.
    return temples.value(templeCode.trimmed().toUpper());
}

void Event::setDate(const QString &text)
{
    // The text is kept as entered even when no date can be read from it, so nothing the user typed
    // is lost.
    setValue(QStringLiteral("date"), text);
    const QDate sortable = SortableDate::fromText(text);
    // For unreadable text the sortable date is unset. Leaving the former date there would sort the
    // event by a date its text no longer shows.
    setValue(QStringLiteral("dateForSorting"), sortable.isValid() ? QVariant(sortable) : QVariant());
}

ConclusionType *Event::conclusionType() const
{
    return static_cast<ConclusionType *>(toOne(QStringLiteral("conclusionType")));
}

QString Event::conclusionTypeIdentifier() const
{
    const ConclusionType *type = conclusionType();
    // An event may have no type; it then has an empty identifier, which Family compares like any
    // other when it searches its events.
    return type ? type->identifier() : QString();
}

QString Event::objectDescription() const
{
    const ConclusionType *type = conclusionType();
    const QString name = type ? type->localizedTypeNameStringForDisplay() : QString();
    // The date as the user reads it everywhere: in the form chosen for dates.
    const QString d = DateParser::displayStringForDateString(date());
    // The separator appears only between two parts. A type "Birth" with a date shown as "1 May
    // 1900" gives "Birth - 1 May 1900"; without the date it gives "Birth", and without both an
    // empty string.
    if (name.isEmpty() || d.isEmpty())
        return name.isEmpty() ? d : name;
    return name + QStringLiteral(" - ") + d;
}

QString Event::objectIcon() const
{
    // The icon follows the entity, so an object of the entity FamilyEvent asks for
    // "FamilyEventIcon".
    return entityName() + QStringLiteral("Icon");
}

void Event::didChangeValueForKey(const QString &key)
{
    // Only these three keys feed the dates cached by the owner: the type decides whether the event
    // counts, for instance as the marriage, and the other two supply the value.
    if (key != QLatin1String("date") && key != QLatin1String("dateForSorting")
        && key != QLatin1String("conclusionType"))
        return;
    // An event not yet linked to an owner has nobody to inform; linking it changes the owner's own
    // list of events, which Family handles itself.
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
    // A single "N" note counts only if there is neither a date nor a place. An event dated 1900
    // with the note "N" is therefore not taken as denied, nor is one with two notes.
    const ObjectList &eventNotes = notes();
    if (eventNotes.size() != 1 || !date().isEmpty() || assignedPlace())
        return false;
    return isNo(eventNotes.front()->value(QStringLiteral("text")).toString());
}
