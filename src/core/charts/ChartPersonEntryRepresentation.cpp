/*
 * Copies a person's events, family events, facts and notes out of the model into plain entries,
 * which can be turned into text lines or stored as CBOR and read back. representationOfPerson()
 * gathers and sorts the entries; fromCborMap() keeps the stored order and does not sort again. An
 * entry's kind() tells its class, and the code for text and for storing casts by it, so a new kind
 * needs a branch in each place. Entries keep the unique ID of the model object they came from, and
 * text lines are chosen by it.
 */
#include "ChartPersonEntryRepresentation.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/PersonFact.h"
#include "core/model/Place.h"
#include "core/dates/DateParser.h"

#include <QCborArray>

#include <algorithm>

namespace {
// Works for events and facts alike, as the relation is looked up by name. The cast requires that
// it leads to a ConclusionType; an object without a type gives an empty string.
QString typeOf(const BaseObject *object)
{
    auto *type = static_cast<const ConclusionType *>(object->toOne(QStringLiteral("conclusionType")));
    return type ? type->localizedTypeNameStringForDisplay() : QString();
}

// Fills what person events and family events have in common. The caller adds the partner and,
// where the age is still empty, an age of its own.
void fillEvent(ChartPersonEntryRepresentationBaseEventConclusion &entry, const Event *event)
{
    entry.setCoreDataEntryUniqueID(event->uniqueID());
    entry.setLocalizedTypeString(typeOf(event));
    // The entry carries two forms of the date: a QDate for ordering and a display text made from
    // the stored date string.
    entry.setDateForSorting(event->dateForSorting());
    entry.setDateString(DateParser::displayStringForDateString(event->date()));
    entry.setLocationString(event->assignedPlace()
                                ? static_cast<const Place *>(event->assignedPlace())->placeName()
                                : QString());
    entry.setUserDescription(event->value(QStringLiteral("eventDescription")).toString());
    entry.setCause(event->value(QStringLiteral("cause")).toString());
    // The age the database holds for the event, else the one its date gives.
    QString age = event->value(QStringLiteral("age")).toString();
    if (age.isEmpty()) {
        const QVariant computed = event->value(QStringLiteral("personAgeAtEvent"));
        // A QVariant can be valid and yet null, so both are checked before its text is taken as an
        // age.
        if (computed.isValid() && !computed.isNull())
            age = computed.toString();
    }
    entry.setAgeStringAtEvent(age);
}
} // namespace

std::shared_ptr<ChartPersonEntryRepresentation>
ChartPersonEntryRepresentation::representationOfPerson(const Person *person)
{
    auto representation = std::make_shared<ChartPersonEntryRepresentation>();
    // No person gives an empty representation, not a null pointer, so callers can use the result
    // without a check.
    if (!person)
        return representation;
    representation->m_personUniqueID = person->uniqueID();
    representation->m_fullName = person->fullName();
    auto &conclusions = representation->m_conclusions;
    for (BaseObject *o : person->events()) {
        auto entry = std::make_shared<ChartPersonEntryRepresentationBaseEventConclusion>();
        fillEvent(*entry, static_cast<Event *>(o));
        conclusions.push_back(entry);
    }
    for (BaseObject *f : person->familiesWithPersonAsParent()) {
        auto *family = static_cast<Family *>(f);
        // Takes whichever partner is not this person. It may be null when the family has only one,
        // and the partner's name is then left empty.
        Person *partner = family->man() == person ? family->woman() : family->man();
        for (BaseObject *o : family->events()) {
            auto entry = std::make_shared<ChartPersonEntryRepresentationFamilyEventConclusion>();
            fillEvent(*entry, static_cast<Event *>(o));
            // A family event has no age of its own: the person's age on its date.
            if (entry->ageStringAtEvent().isEmpty()) {
                // Uses the sorting date that fillEvent() has just set, so this has to come after
                // it. An invalid answer leaves the age empty.
                const QVariant age = person->ageOnDate(entry->dateForSorting());
                if (age.isValid())
                    entry->setAgeStringAtEvent(age.toString());
            }
            entry->setPartnerFullName(partner ? partner->fullName() : QString());
            conclusions.push_back(entry);
        }
    }
    for (BaseObject *o : person->facts()) {
        auto entry = std::make_shared<ChartPersonEntryRepresentationPersonFactConclusion>();
        entry->setCoreDataEntryUniqueID(o->uniqueID());
        entry->setLocalizedTypeString(typeOf(o));
        // A fact's date serves only for ordering; no display date is set, so its text line shows
        // the value alone.
        entry->setDateForSorting(o->value(QStringLiteral("dateForSorting")).toDate());
        entry->setFactValue(static_cast<PersonFact *>(o)->factValue());
        conclusions.push_back(entry);
    }
    // Dated entries come first, oldest at the top, and undated ones follow: 1925, undated, 1900
    // becomes 1900, 1925, undated. Equal dates and undated entries keep the order of gathering,
    // which is person events, family events, then facts.
    std::stable_sort(conclusions.begin(), conclusions.end(), [](const Conclusion &a, const Conclusion &b) {
        const QDate da = a->dateForSorting(), db = b->dateForSorting();
        if (da.isValid() != db.isValid())
            return da.isValid();
        // Two undated entries must compare as equal, so the validity test comes before the dates
        // are compared.
        return da.isValid() && da < db;
    });
    // Notes have no date here, so they stay in a list of their own in the order the person gives
    // them.
    for (BaseObject *o : person->notes()) {
        auto note = std::make_shared<ChartPersonEntryRepresentationNote>();
        note->setCoreDataEntryUniqueID(o->uniqueID());
        note->setText(o->value(QStringLiteral("text")).toString());
        representation->m_notes.push_back(note);
    }
    return representation;
}

// The lines follow the order of the stored entries, not that of the set, which has none. IDs
// without an entry are passed over, and notes come after all conclusions.
QStringList ChartPersonEntryRepresentation::textLinesForEntryUniqueIDs(const QSet<QString> &uniqueIDs) const
{
    QStringList lines;
    for (const Conclusion &c : m_conclusions) {
        if (!uniqueIDs.contains(c->coreDataEntryUniqueID()))
            continue;
        QStringList parts;
        if (c->kind() == ChartPersonEntryRepresentationConclusion::PersonFactKind) {
            parts << static_cast<const ChartPersonEntryRepresentationPersonFactConclusion &>(*c).factValue();
        } else {
            // The family event class derives from this one, so the cast holds for both kinds of
            // event.
            const auto &event = static_cast<const ChartPersonEntryRepresentationBaseEventConclusion &>(*c);
            parts << event.dateString() << event.locationString();
            if (c->kind() == ChartPersonEntryRepresentationConclusion::FamilyEventKind)
                parts << static_cast<const ChartPersonEntryRepresentationFamilyEventConclusion &>(*c).partnerFullName();
        }
        // Drops empty parts so that no stray commas appear. An event "Birth" with only the place
        // "Bergen" gives "Birth: Bergen", and with nothing known just "Birth".
        parts.removeAll(QString());
        lines << (parts.isEmpty() ? c->localizedTypeString()
                                  : c->localizedTypeString() + QStringLiteral(": ") + parts.join(QStringLiteral(", ")));
    }
    // A note gives its bare text without a type label, and an empty note gives no line at all.
    for (const Note &n : m_notes)
        if (uniqueIDs.contains(n->coreDataEntryUniqueID()) && !n->text().isEmpty())
            lines << n->text();
    return lines;
}

namespace {
// Keys of the stored form.
const QString KindKey = QStringLiteral("k");
// Writer and reader share these keys. Changing one makes maps stored earlier read as if that value
// were missing.
const QString IDKey = QStringLiteral("id");
const QString TypeKey = QStringLiteral("type");
const QString SortKey = QStringLiteral("sort");
const QString DateKey = QStringLiteral("date");
const QString AgeKey = QStringLiteral("age");
const QString PlaceKey = QStringLiteral("place");
const QString DescriptionKey = QStringLiteral("desc");
const QString CauseKey = QStringLiteral("cause");
const QString PartnerKey = QStringLiteral("partner");
const QString ValueKey = QStringLiteral("value");
const QString TextKey = QStringLiteral("text");
} // namespace

QCborMap ChartPersonEntryRepresentation::toCborMap() const
{
    QCborArray conclusions;
    for (const Conclusion &c : m_conclusions) {
        QCborMap m;
        // The kind is stored as its number, so the enum's values are part of the stored form and
        // must not be renumbered.
        m.insert(KindKey, int(c->kind()));
        m.insert(IDKey, c->coreDataEntryUniqueID());
        m.insert(TypeKey, c->localizedTypeString());
        // An undated entry leaves the key out, and the reader turns the missing key back into an
        // invalid date.
        if (c->dateForSorting().isValid())
            m.insert(SortKey, c->dateForSorting().toString(Qt::ISODate));
        if (c->kind() == ChartPersonEntryRepresentationConclusion::PersonFactKind) {
            m.insert(ValueKey, static_cast<const ChartPersonEntryRepresentationPersonFactConclusion &>(*c).factValue());
        } else {
            const auto &e = static_cast<const ChartPersonEntryRepresentationBaseEventConclusion &>(*c);
            m.insert(DateKey, e.dateString());
            m.insert(AgeKey, e.ageStringAtEvent());
            m.insert(PlaceKey, e.locationString());
            m.insert(DescriptionKey, e.userDescription());
            m.insert(CauseKey, e.cause());
            if (c->kind() == ChartPersonEntryRepresentationConclusion::FamilyEventKind)
                m.insert(PartnerKey,
                         static_cast<const ChartPersonEntryRepresentationFamilyEventConclusion &>(*c).partnerFullName());
        }
        conclusions.append(m);
    }
    QCborArray notes;
    for (const Note &n : m_notes) {
        QCborMap m;
        m.insert(IDKey, n->coreDataEntryUniqueID());
        m.insert(TextKey, n->text());
        notes.append(m);
    }
    QCborMap map;
    // These outer keys are written out again in fromCborMap(), so both places have to change
    // together.
    map.insert(QStringLiteral("person"), m_personUniqueID);
    map.insert(QStringLiteral("name"), m_fullName);
    map.insert(QStringLiteral("conclusions"), conclusions);
    map.insert(QStringLiteral("notes"), notes);
    return map;
}

// Missing keys read as empty strings or empty arrays, so an incomplete map still gives a
// representation with whatever could be read.
std::shared_ptr<ChartPersonEntryRepresentation> ChartPersonEntryRepresentation::fromCborMap(const QCborMap &map)
{
    auto representation = std::make_shared<ChartPersonEntryRepresentation>();
    representation->m_personUniqueID = map.value(QStringLiteral("person")).toString();
    representation->m_fullName = map.value(QStringLiteral("name")).toString();
    for (const QCborValue &value : map.value(QStringLiteral("conclusions")).toArray()) {
        const QCborMap m = value.toMap();
        // The default of -1 keeps a missing or non-integer kind from being read as 0, which
        // toInteger() would give otherwise.
        const qint64 kind = m.value(KindKey).toInteger(-1);
        Conclusion conclusion;
        if (kind == ChartPersonEntryRepresentationConclusion::PersonFactKind) {
            auto fact = std::make_shared<ChartPersonEntryRepresentationPersonFactConclusion>();
            fact->setFactValue(m.value(ValueKey).toString());
            conclusion = fact;
        } else if (kind == ChartPersonEntryRepresentationConclusion::PersonEventKind
                   || kind == ChartPersonEntryRepresentationConclusion::FamilyEventKind) {
            std::shared_ptr<ChartPersonEntryRepresentationBaseEventConclusion> event;
            if (kind == ChartPersonEntryRepresentationConclusion::FamilyEventKind) {
                // The partner's name is set while the pointer still has the derived type; after
                // the assignment to event only the common setters can be reached.
                auto family = std::make_shared<ChartPersonEntryRepresentationFamilyEventConclusion>();
                family->setPartnerFullName(m.value(PartnerKey).toString());
                event = family;
            } else {
                event = std::make_shared<ChartPersonEntryRepresentationBaseEventConclusion>();
            }
            event->setDateString(m.value(DateKey).toString());
            event->setAgeStringAtEvent(m.value(AgeKey).toString());
            event->setLocationString(m.value(PlaceKey).toString());
            event->setUserDescription(m.value(DescriptionKey).toString());
            event->setCause(m.value(CauseKey).toString());
            conclusion = event;
        } else {
            continue; // a kind this version does not know
        }
        // Shared by all kinds, so it is done once after the branches. An unknown kind has already
        // left the round and never gets here with a null pointer.
        conclusion->setCoreDataEntryUniqueID(m.value(IDKey).toString());
        conclusion->setLocalizedTypeString(m.value(TypeKey).toString());
        conclusion->setDateForSorting(QDate::fromString(m.value(SortKey).toString(), Qt::ISODate));
        // Appended in stored order, which is the sorted order when the map was made from
        // representationOfPerson().
        representation->m_conclusions.push_back(conclusion);
    }
    // Empty notes are kept here too; textLinesForEntryUniqueIDs() is what leaves them out.
    for (const QCborValue &value : map.value(QStringLiteral("notes")).toArray()) {
        const QCborMap m = value.toMap();
        auto note = std::make_shared<ChartPersonEntryRepresentationNote>();
        note->setCoreDataEntryUniqueID(m.value(IDKey).toString());
        note->setText(m.value(TextKey).toString());
        representation->m_notes.push_back(note);
    }
    return representation;
}
