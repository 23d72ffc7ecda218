#include "ChartPersonEntryRepresentation.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/PersonFact.h"
#include "core/model/Place.h"
#include "core/dates/DateParser.h"

#include <algorithm>

namespace {
QString typeOf(const BaseObject *object)
{
    auto *type = static_cast<const ConclusionType *>(object->toOne(QStringLiteral("conclusionType")));
    return type ? type->localizedTypeNameStringForDisplay() : QString();
}

void fillEvent(ChartPersonEntryRepresentationBaseEventConclusion &entry, const Event *event)
{
    entry.setCoreDataEntryUniqueID(event->uniqueID());
    entry.setLocalizedTypeString(typeOf(event));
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
        Person *partner = family->man() == person ? family->woman() : family->man();
        for (BaseObject *o : family->events()) {
            auto entry = std::make_shared<ChartPersonEntryRepresentationFamilyEventConclusion>();
            fillEvent(*entry, static_cast<Event *>(o));
            // A family event has no age of its own: the person's age on its date.
            if (entry->ageStringAtEvent().isEmpty()) {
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
        entry->setDateForSorting(o->value(QStringLiteral("dateForSorting")).toDate());
        entry->setFactValue(static_cast<PersonFact *>(o)->factValue());
        conclusions.push_back(entry);
    }
    std::stable_sort(conclusions.begin(), conclusions.end(), [](const Conclusion &a, const Conclusion &b) {
        const QDate da = a->dateForSorting(), db = b->dateForSorting();
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da.isValid() && da < db;
    });
    for (BaseObject *o : person->notes()) {
        auto note = std::make_shared<ChartPersonEntryRepresentationNote>();
        note->setCoreDataEntryUniqueID(o->uniqueID());
        note->setText(o->value(QStringLiteral("text")).toString());
        representation->m_notes.push_back(note);
    }
    return representation;
}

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
            const auto &event = static_cast<const ChartPersonEntryRepresentationBaseEventConclusion &>(*c);
            parts << event.dateString() << event.locationString();
            if (c->kind() == ChartPersonEntryRepresentationConclusion::FamilyEventKind)
                parts << static_cast<const ChartPersonEntryRepresentationFamilyEventConclusion &>(*c).partnerFullName();
        }
        parts.removeAll(QString());
        lines << (parts.isEmpty() ? c->localizedTypeString()
                                  : c->localizedTypeString() + QStringLiteral(": ") + parts.join(QStringLiteral(", ")));
    }
    for (const Note &n : m_notes)
        if (uniqueIDs.contains(n->coreDataEntryUniqueID()) && !n->text().isEmpty())
            lines << n->text();
    return lines;
}
