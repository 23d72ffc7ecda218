/*
 * Picks out persons whose data has a gap or a doubtful point, with one numbered data mode for each
 * kind. The Modes table decides which numbers are valid and in what order they are offered, while
 * matches() holds the test for each mode. Single persons and whole lists go through the same
 * matches(), with the age limit fetched beforehand and passed in. Titles and descriptions are
 * looked up under keys built from the mode number, so renumbering a mode also changes its text
 * keys.
 */
#include "PersonAnalysisAnalyzer.h"

#include "LocalizationManager.h"
#include "ReportClock.h"

#include "core/dates/DateParser.h"
#include "core/maintenance/PlausibilityAnalyzer.h"
#include "core/model/Event.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

namespace {

// A negative entry is a gap between groups, not a mode. A new mode needs its number here as well
// as a case in matches(), because isDataMode() accepts nothing that is missing from this table.
const int Modes[] = {0, 1, 2, 3, -1, 10, 11, 12, 13, 14, 15, -1, 20, 21, 22, -1, 30, 31, 32};

// A source on the person, on one of the events or on one of the facts is enough, and the search
// stops at the first one found.
bool hasSources(const Person *person)
{
    if (!person->sourceRelations().empty())
        return true;
    for (BaseObject *event : person->events())
        if (!event->sourceRelations().empty())
            return true;
    for (BaseObject *fact : person->facts())
        if (!fact->sourceRelations().empty())
            return true;
    return false;
}

// Events without date text are passed over, and one exact date settles the answer as false. Text
// that can't be parsed counts as a date that is not exact. A person with no dated event gives
// false, so missing dates are not reported as estimated ones.
bool hasOnlyEstimatedDates(const Person *person)
{
    bool anyDate = false;
    for (BaseObject *object : person->events()) {
        const QString text = static_cast<Event *>(object)->date();
        if (text.isEmpty())
            continue;
        anyDate = true;
        const std::optional<DateParserDate> date = DateParser::dateFromString(text);
        if (date && date->kind() == GedcomDate::Kind::Exact)
            return false;
    }
    return anyDate;
}

int maximumPersonAge()
{
    return PlausibilityAnalyzer::thresholdForRule(
        *PlausibilityAnalyzer::ruleForIdentifier(QStringLiteral("MaximumAgePlausibilityAnalyzer")));
}

bool matches(const Person *person, int mode, int maximumAge);

} // namespace

QVariantList PersonAnalysisAnalyzer::allDataModes()
{
    QVariantList modes;
    for (int mode : Modes)
        modes.append(mode < 0 ? QVariant() : QVariant(mode));
    return modes;
}

bool PersonAnalysisAnalyzer::isDataMode(int mode)
{
    // The check for negative numbers comes first because -1 is in the table as a separator and
    // would otherwise be found as a mode.
    return mode >= 0 && std::find(std::begin(Modes), std::end(Modes), mode) != std::end(Modes);
}

QString PersonAnalysisAnalyzer::titleOfDataMode(int mode, const LocalizationManager *manager)
{
    if (!manager || !isDataMode(mode))
        return {};
    return manager->string(QStringLiteral("PersonAnalysisTitle_%1").arg(mode));
}

QString PersonAnalysisAnalyzer::descriptionOfDataMode(int mode, const LocalizationManager *manager)
{
    if (!manager || !isDataMode(mode))
        return {};
    return manager->string(QStringLiteral("PersonAnalysisDescription_%1").arg(mode));
}

// Fetches the age limit on each call; personsForDataMode() fetches it once for a whole list.
bool PersonAnalysisAnalyzer::personMatchesDataMode(const Person *person, int mode)
{
    return matches(person, mode, maximumPersonAge());
}

namespace {

bool matches(const Person *person, int mode, int maximumAge)
{
    using A = PersonAnalysisAnalyzer;
    switch (mode) {
    case A::WithoutParents:
        return person->familiesWithPersonAsChild().empty();
    case A::WithoutPartners:
        return person->allPartners().empty();
    case A::WithoutChildren:
        return person->allChildren().empty();
    case A::WithoutAnyRelative:
        return person->familiesWithPersonAsChild().empty() && person->allPartners().empty()
               && person->allChildren().empty();
    case A::WithoutEvents:
        return person->events().empty();
    case A::WithoutBirthDate:
        return person->cachedBirthDate().isEmpty();
    case A::DeceasedWithoutDeathDate:
        return !person->isLiving() && person->cachedDeathDate().isEmpty();
    case A::WithoutBirthPlace: {
        const BaseObject *birth = person->birthEvent();
        return !birth || !birth->toOne(QStringLiteral("assignedPlace"));
    }
    case A::WithOnlyEstimatedDates:
        return hasOnlyEstimatedDates(person);
    case A::ProbablyDeceased: {
        // Living by the data, but born longer ago than anybody lives.
        const QDate born = person->cachedBirthDateAsDate();
        // With a limit of 100, a birth on 1 May 1900 gives 1 May 2000, and the person matches from
        // 2 May 2000 on. An invalid birth date never matches.
        return person->isLiving() && born.isValid()
               && born.addYears(maximumAge) < ReportClock::today();
    }
    case A::WithoutSources:
        return !hasSources(person);
    case A::WithoutMedia:
        return person->mediaRelations().empty();
    case A::WithoutNotes:
        return person->notes().empty();
    case A::WithoutGender:
        return person->gender() != Person::Male && person->gender() != Person::Female;
    case A::WithoutFirstName:
        return person->firstName().trimmed().isEmpty();
    case A::WithoutLastName:
        return person->lastName().trimmed().isEmpty();
    default:
        return false;
    }
}

} // namespace

ObjectList PersonAnalysisAnalyzer::personsForDataMode(const ObjectList &persons, int mode)
{
    ObjectList found;
    if (!isDataMode(mode))
        return found;
    const int maximumAge = maximumPersonAge();
    // The entity is checked before the cast, so objects of other kinds in the list are skipped.
    // The order of the input is kept.
    for (BaseObject *object : persons)
        if (object->isKindOfEntity(QStringLiteral("Person"))
            && matches(static_cast<const Person *>(object), mode, maximumAge))
            found.push_back(object);
    return found;
}
