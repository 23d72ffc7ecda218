/*
 * Runs a fixed set of date checks over the persons and families handed to the analyzer and returns
 * one result for each contradiction found. analyze() sends each object to analyzePerson or
 * analyzeFamily, then drops the findings whose check is excluded on that same object. The
 * identifiers below tie the parts together: they key the rule table, mark each result and are what
 * an object stores as its exclusions. Thresholds come from the user defaults through the rule
 * table and stay fixed once an analyzer is built. Results can afterwards be turned into to-dos, a
 * separate step that writes to the tree.
 */
#include "PlausibilityAnalyzer.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/ToDo.h"
#include "core/reports/ReportClock.h"

#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "core/dates/DateParser.h"

#include <QDate>

namespace {
// A date as the user reads it elsewhere: in the form chosen for dates.
QString shown(const QString &stored)
{
    return DateParser::displayStringForDateString(stored);
}


// These strings are stored on the objects as exclusions, so renaming one would make earlier
// exclusions stop matching. None may contain a space, since the space separates the stored names.
const QString BirthAfterDeath = QStringLiteral("BirthAfterDeathPlausibilityAnalyzer");
const QString MaximumAge = QStringLiteral("MaximumAgePlausibilityAnalyzer");
const QString EventBeforeBirth = QStringLiteral("EventBeforeBirthPlausibilityAnalyzer");
const QString BurialBeforeDeath = QStringLiteral("BurialBeforeDeathPlausibilityAnalyzer");
const QString ParentTooYoung = QStringLiteral("ParentTooYoungPlausibilityAnalyzer");
const QString ParentTooOld = QStringLiteral("ParentTooOldPlausibilityAnalyzer");
const QString ChildAfterMotherDeath = QStringLiteral("ChildAfterMotherDeathPlausibilityAnalyzer");
const QString ChildAfterFatherDeath = QStringLiteral("ChildAfterFatherDeathPlausibilityAnalyzer");
const QString MarriageBeforeBirth = QStringLiteral("MarriageBeforeBirthPlausibilityAnalyzer");
const QString MarriageAfterDeath = QStringLiteral("MarriageAfterDeathPlausibilityAnalyzer");

QString plausibilityText(const QString &key)
{
    return L10n::localizedString(QStringLiteral("core"), key, key,
                                 QStringLiteral("CorePlausibility"));
}

// Completed years: the difference of the calendar years, less one while the anniversary is still
// ahead. From 15 June 1900 to 14 June 1912 gives 12 - 1 = 11; one day later gives 12. A second day
// before the first gives a negative number.
int wholeYears(const QDate &from, const QDate &to)
{
    int years = to.year() - from.year();
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day()))
        --years;
    return years;
}

// An event without a type is described by its own description instead.
QString typeName(const Event *event)
{
    const ConclusionType *type = event->conclusionType();
    return type ? type->localizedTypeNameStringForDisplay() : event->objectDescription();
}

const QString ExcludedAnalyzersKey = QStringLiteral("excludedPlausibilityAnalyzers");

// Guards both reading and writing of the exclusions; null counts as an object that keeps none.
bool keepsExclusions(const BaseObject *object)
{
    return object && (object->isKindOfEntity(QStringLiteral("Person"))
                      || object->isKindOfEntity(QStringLiteral("Family")));
}

QString nameOf(const Person *person)
{
    const QString name = person->fullName();
    return name.isEmpty() ? plausibilityText(QStringLiteral("_Plausibility_UnnamedPerson")) : name;
}

} // namespace

QStringList PlausibilityAnalyzer::excludedPlausibilityAnalyzerClassNames(const BaseObject *object)
{
    if (!keepsExclusions(object))
        return {};
    // Skipping empty parts turns a missing or empty value into an empty list rather than a list
    // holding one empty name.
    return object->value(ExcludedAnalyzersKey).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void PlausibilityAnalyzer::addPlausibilityAnalyzerClassNameToExclude(BaseObject *object,
                                                                    const QString &className)
{
    // A name with a space is refused because it would be read back as two names.
    if (!keepsExclusions(object) || className.isEmpty() || className.contains(QLatin1Char(' ')))
        return;
    QStringList names = excludedPlausibilityAnalyzerClassNames(object);
    // A name already present leaves the object untouched, so repeating the call writes nothing.
    if (names.contains(className))
        return;
    names.append(className);
    object->setValue(ExcludedAnalyzersKey, names.join(QLatin1Char(' ')));
}

ObjectList PlausibilityAnalyzer::createToDosFromPlausibilityResults(
    const std::vector<PlausibilityResult> &results, ManagedObjectContext *context)
{
    ObjectList toDos;
    // Leaving before the undo group opens keeps a run with nothing to write, or a read-only tree,
    // from adding an empty group.
    if (!context || results.empty() || context->isReadOnly())
        return toDos;
    // The group must be closed again by endUndoGrouping below, which is why a to-do that cannot be
    // created is skipped inside the loop instead of ending the method. The returned list is then
    // shorter than the results.
    context->beginUndoGrouping(plausibilityText(QStringLiteral("_Plausibility_CreateToDosUndoName")));
    for (const PlausibilityResult &result : results) {
        auto *toDo = static_cast<ToDo *>(context->createNewToDo());
        if (!toDo)
            continue;
        toDo->setTitle(result.localizedDescription);
        // Time may pass between analysis and this call, so objects deleted since are left out; the
        // to-do is still made with those that remain.
        for (BaseObject *object : result.affectedObjects)
            if (object && !object->isDeleted())
                toDo->addToMany(QStringLiteral("referencedObjects"), object);
        toDos.push_back(toDo);
    }
    context->endUndoGrouping();
    context->processPendingChanges();
    return toDos;
}

const std::vector<PlausibilityRule> &PlausibilityAnalyzer::rules()
{
    using R = PlausibilityRule;
    // Built once and kept until the program ends, so the pointers handed out by ruleForIdentifier
    // stay valid. The last four values of a row are the defaults key, the default, the minimum and
    // the maximum; a row with an empty key has no adjustable threshold. Rows hold text keys, not
    // texts, so a title is looked up when it is asked for.
    static const std::vector<PlausibilityRule> table = {
        {BirthAfterDeath, QStringLiteral("_Plausibility_BirthAfterDeath"), R::PersonSubject, {}, 0, 0, 0},
        {MaximumAge, QStringLiteral("_Plausibility_MaximumAge"), R::PersonSubject,
         QStringLiteral("maxPersonAge"), 100, 1, 200},
        {EventBeforeBirth, QStringLiteral("_Plausibility_EventBeforeBirth"), R::PersonSubject, {}, 0, 0, 0},
        {BurialBeforeDeath, QStringLiteral("_Plausibility_BurialBeforeDeath"), R::PersonSubject, {}, 0, 0, 0},
        {ParentTooYoung, QStringLiteral("_Plausibility_ParentTooYoung"), R::FamilySubject,
         QStringLiteral("plausibilityMinimumParentAge"), 12, 1, 100},
        {ParentTooOld, QStringLiteral("_Plausibility_ParentTooOld"), R::FamilySubject,
         QStringLiteral("plausibilityMaximumParentAge"), 70, 1, 200},
        {ChildAfterMotherDeath, QStringLiteral("_Plausibility_ChildAfterMotherDeath"),
         R::FamilySubject, {}, 0, 0, 0},
        {ChildAfterFatherDeath, QStringLiteral("_Plausibility_ChildAfterFatherDeath"),
         R::FamilySubject, QStringLiteral("plausibilityMonthsChildAfterFatherDeath"), 10, 0, 24},
        {MarriageBeforeBirth, QStringLiteral("_Plausibility_MarriageBeforeBirth"),
         R::FamilySubject, {}, 0, 0, 0},
        {MarriageAfterDeath, QStringLiteral("_Plausibility_MarriageAfterDeath"), R::FamilySubject, {}, 0, 0, 0},
    };
    return table;
}

// Answers null for an identifier that is not in the table, such as an exclusion name no rule
// carries.
const PlausibilityRule *PlausibilityAnalyzer::ruleForIdentifier(const QString &identifier)
{
    for (const PlausibilityRule &rule : rules())
        if (rule.identifier == identifier)
            return &rule;
    return nullptr;
}

int PlausibilityAnalyzer::thresholdForRule(const PlausibilityRule &rule)
{
    if (rule.thresholdDefaultsKey.isEmpty())
        return rule.defaultThreshold;
    const QVariant stored =
        UserDefaults::standardUserDefaults().objectForKey(rule.thresholdDefaultsKey);
    bool ok = false;
    // Going through text accepts stored numbers and numeric strings alike. For the minimum parent
    // age (default 12, bounds 1 to 100), "14" gives 14, while "12.5", "0", "101" and "abc" each
    // give 12.
    const double value = stored.isValid() ? stored.toString().trimmed().toDouble(&ok) : 0;
    if (!ok || value != double(qint64(value)) || value < rule.minimumThreshold
        || value > rule.maximumThreshold)
        return rule.defaultThreshold;
    return int(value);
}

QString PlausibilityAnalyzer::titleOfRule(const PlausibilityRule &rule)
{
    return plausibilityText(rule.textKey + QStringLiteral("_Title"));
}

// The rule pointers are dereferenced unchecked, so these four identifiers must stay in the table.
// A threshold changed in the defaults later takes effect only in a newly built analyzer.
PlausibilityAnalyzer::PlausibilityAnalyzer(ManagedObjectContext *context)
    : m_context(context)
    , m_maximumAge(thresholdForRule(*ruleForIdentifier(MaximumAge)))
    , m_minimumParentAge(thresholdForRule(*ruleForIdentifier(ParentTooYoung)))
    , m_maximumParentAge(thresholdForRule(*ruleForIdentifier(ParentTooOld)))
    , m_monthsAfterFatherDeath(thresholdForRule(*ruleForIdentifier(ChildAfterFatherDeath)))
{
}

std::vector<PlausibilityResult> PlausibilityAnalyzer::analyze() const
{
    std::vector<PlausibilityResult> results;
    for (BaseObject *object : m_objects) {
        if (!object || object->isDeleted())
            continue;
        // Findings are gathered per object because exclusions belong to the object analysed. A
        // family's marriage finding also lists the partner, but an exclusion stored on that
        // partner does not silence it.
        std::vector<PlausibilityResult> found;
        if (object->isKindOfEntity(QStringLiteral("Person")))
            analyzePerson(static_cast<const Person *>(object), found);
        else if (object->isKindOfEntity(QStringLiteral("Family")))
            analyzeFamily(static_cast<const Family *>(object), found);
        // A check the user ignored for the analysed object stays silent for it.
        const QStringList excluded = excludedPlausibilityAnalyzerClassNames(object);
        for (PlausibilityResult &result : found)
            if (!excluded.contains(result.responsibleSubPlausibilityAnalyzerClassName))
                results.push_back(std::move(result));
    }
    return results;
}

// Works in two passes: the cached birth and death dates serve the checks of order and age, then
// the sorting dates of the single events serve the checks before birth and of the burial.
void PlausibilityAnalyzer::analyzePerson(const Person *person,
                                         std::vector<PlausibilityResult> &results) const
{
    // The rule comes first here but last in the result, whose fields are filled by position.
    auto add = [&](const QString &rule, const QString &description, ObjectList objects) {
        results.push_back({description, std::move(objects), rule});
    };
    const QString name = nameOf(person);
    const QDate born = person->cachedBirthDateAsDate();
    const QDate died = person->cachedDeathDateAsDate();
    // Result lists hold non-const pointers, hence the cast; nothing is changed through it here.
    BaseObject *self = const_cast<Person *>(person);
    // Equal dates pass, so a child who died on the day of birth is not reported.
    if (born.isValid() && died.isValid() && died < born)
        add(BirthAfterDeath,
            plausibilityText(QStringLiteral("_Plausibility_BirthAfterDeath"))
                .arg(name, shown(person->cachedBirthDate()), shown(person->cachedDeathDate())),
            {self});
    if (born.isValid()) {
        const QDate end = died.isValid() ? died : ReportClock::today();
        const int age = wholeYears(born, end);
        // The limit itself is allowed: with 100, an age of 100 passes and 101 is reported. Without
        // a death date the age runs up to today, which makes sense only for a person counted as
        // living; anyone else would seem to go on ageing.
        if (age > m_maximumAge && (died.isValid() || person->isLiving()))
            add(MaximumAge,
                plausibilityText(died.isValid() ? QStringLiteral("_Plausibility_MaximumAge")
                                                : QStringLiteral("_Plausibility_MaximumAgeLiving"))
                    .arg(name, QString::number(age), QString::number(m_maximumAge)),
                {self});
    }

    const PersonEvent *birth = person->birthEvent();
    const QDate birthDay = birth ? birth->dateForSorting() : QDate();
    const PersonEvent *death = person->deathEvent();
    const QDate deathDay = death ? death->dateForSorting() : QDate();
    // One valid day is enough to go on, since the burial check needs only the death and the other
    // check only the birth.
    if (!birthDay.isValid() && !deathDay.isValid())
        return;
    for (BaseObject *object : person->events()) {
        auto *event = static_cast<Event *>(object);
        // Only the birth event itself is skipped; a death event in the list is compared with the
        // birth like the rest.
        if (event == birth)
            continue;
        const QDate day = event->dateForSorting();
        if (!day.isValid())
            continue;
        if (birthDay.isValid() && day < birthDay)
            add(EventBeforeBirth,
                plausibilityText(QStringLiteral("_Plausibility_EventBeforeBirth"))
                    .arg(name, typeName(event), shown(event->date()), shown(birth->date())),
                {self, event});
        // A burial on the day of death passes. This test does not depend on the one above, so one
        // event can yield both findings.
        if (deathDay.isValid() && day < deathDay
            && event->conclusionTypeIdentifier() == QLatin1String("_PersonEvent_Burial"))
            add(BurialBeforeDeath,
                plausibilityText(QStringLiteral("_Plausibility_BurialBeforeDeath"))
                    .arg(name, shown(event->date()), shown(death->date())),
                {self, event});
    }
}

// Compares the marriage with the life dates of both partners, then each child with both parents. A
// missing date skips only the comparisons that need it, not the whole family.
void PlausibilityAnalyzer::analyzeFamily(const Family *family,
                                         std::vector<PlausibilityResult> &results) const
{
    auto add = [&](const QString &rule, const QString &description, ObjectList objects) {
        results.push_back({description, std::move(objects), rule});
    };
    BaseObject *self = const_cast<Family *>(family);
    const QDate married = family->value(QStringLiteral("cached_marriageDateAsDate")).toDate();
    for (Person *partner : {family->man(), family->woman()}) {
        if (!partner || !married.isValid())
            continue;
        const QDate born = partner->cachedBirthDateAsDate();
        const QDate died = partner->cachedDeathDateAsDate();
        // Both marriage tests are strict, so a wedding on the very day of a partner's death is not
        // reported.
        if (born.isValid() && married < born)
            add(MarriageBeforeBirth,
                plausibilityText(QStringLiteral("_Plausibility_MarriageBeforeBirth"))
                    .arg(nameOf(partner), shown(family->cachedMarriageDate()), shown(partner->cachedBirthDate())),
                {partner, self});
        if (died.isValid() && married > died)
            add(MarriageAfterDeath,
                plausibilityText(QStringLiteral("_Plausibility_MarriageAfterDeath"))
                    .arg(nameOf(partner), shown(family->cachedMarriageDate()), shown(partner->cachedDeathDate())),
                {partner, self});
    }
    Person *father = family->man();
    Person *mother = family->woman();
    for (BaseObject *object : family->children()) {
        auto *child = static_cast<Person *>(object);
        const QDate born = child->cachedBirthDateAsDate();
        if (!born.isValid())
            continue;
        // Each parent is judged alone, so one child can yield a finding for the father and another
        // for the mother.
        for (Person *parent : {father, mother}) {
            if (!parent)
                continue;
            const QDate parentBorn = parent->cachedBirthDateAsDate();
            if (!parentBorn.isValid())
                continue;
            const int age = wholeYears(parentBorn, born);
            // Both limits are allowed ages: with 12 and 70, the ages 11 and 71 are reported. A
            // parent born after the child has a negative age and is reported as too young.
            if (age < m_minimumParentAge)
                add(ParentTooYoung,
                    plausibilityText(QStringLiteral("_Plausibility_ParentTooYoung"))
                        .arg(nameOf(parent), QString::number(age), nameOf(child),
                             QString::number(m_minimumParentAge)),
                    {parent, child, self});
            else if (age > m_maximumParentAge)
                add(ParentTooOld,
                    plausibilityText(QStringLiteral("_Plausibility_ParentTooOld"))
                        .arg(nameOf(parent), QString::number(age), nameOf(child),
                             QString::number(m_maximumParentAge)),
                    {parent, child, self});
        }
        // A birth on the day of the mother's death passes; from the next day on it is reported.
        if (mother && mother->cachedDeathDateAsDate().isValid()
            && born > mother->cachedDeathDateAsDate())
            add(ChildAfterMotherDeath,
                plausibilityText(QStringLiteral("_Plausibility_ChildAfterMotherDeath"))
                    .arg(nameOf(child), shown(child->cachedBirthDate()), nameOf(mother),
                         shown(mother->cachedDeathDate())),
                {mother, child, self});
        // The father's death is moved forward by the allowed months. With 10 months and a death on
        // 15 January 1900, a birth on 15 November 1900 passes and one on 16 November is reported.
        // A setting of 0 makes the test as strict as the mother's.
        if (father && father->cachedDeathDateAsDate().isValid()
            && born > father->cachedDeathDateAsDate().addMonths(m_monthsAfterFatherDeath))
            add(ChildAfterFatherDeath,
                plausibilityText(QStringLiteral("_Plausibility_ChildAfterFatherDeath"))
                    .arg(nameOf(child), shown(child->cachedBirthDate()), nameOf(father),
                         shown(father->cachedDeathDate())),
                {father, child, self});
    }
}
