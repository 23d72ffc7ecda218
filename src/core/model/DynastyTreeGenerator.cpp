/*
 * Fills a context with a random family tree, and can afterwards add near-copies of some of its
 * persons. The builder makes the places first, then keeps forming couples and giving them
 * children; some children wait in a queue until they become half of a later couple, which links
 * the generations. Side tables hold the birth year, house and early death of the persons made,
 * because the recorded dates and surnames can be vague or absent. Each run draws from one seeded
 * generator, so adding or reordering a draw shifts those after it. Both entry points write with
 * undo recording off and finish by updating cached values.
 */
#include "DynastyTreeGenerator.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <deque>

namespace {

const char *const kMaleNames[] = {"Charles", "Louis", "Henry", "Edward", "Frederick", "William", "George",
                                  "John", "Philip", "Otto", "Ludwig", "Francis", "Albert", "Alfred", "Ernest",
                                  "Leopold", "Maximilian", "Ferdinand", "Rupert", "Adolphus", "Augustus",
                                  "Christian", "Gustav", "James", "Richard", "Robert", "Alexander", "Nicholas",
                                  "Peter", "Paul", "Pepin", "Conrad"};
const char *const kFemaleNames[] = {"Mary", "Anne", "Elizabeth", "Margaret", "Catherine", "Isabella", "Sophia",
                                    "Maria", "Adelaide", "Charlotte", "Louise", "Victoria", "Alexandra", "Augusta",
                                    "Caroline", "Amelia", "Frederica", "Wilhelmina", "Helena", "Beatrice", "Alice",
                                    "Marie", "Juliana", "Christina", "Eleonore", "Dorothea", "Henrietta", "Matilda",
                                    "Theresa", "Olga", "Judith"};
const char *const kHouses[] = {"Tudor", "Stuart", "Bourbon", "Habsburg", "Wettin", "Romanov", "Hohenzollern",
                               "Oldenburg", "Wittelsbach", "Savoy", "Braganza", "Orange", "Hanover", "Valois"};
const char *const kTerritories[] = {"Aragon", "Hesse", "Denmark", "Saxony", "Bavaria", "Wales", "Prussia",
                                    "Brunswick", "Teck", "York", "Castile", "Navarre", "Hungary"};
const char *const kBuildings[] = {"Palace", "Castle", "Cathedral", "Abbey", "House", "Lodge", "Chapel"};
const char *const kTowns[] = {"Windsor", "Kensington", "Greenwich", "Richmond", "Hampton", "Potsdam",
                              "Gotha", "Coburg", "Hanover", "Dresden", "Munich", "Vienna", "Madrid", "Lisbon",
                              "Turin", "Versailles", "Fontainebleau", "Copenhagen", "Stockholm", "Peterhof",
                              "Darmstadt", "Kassel", "Celle", "Brussels", "The Hague", "Sandringham", "Osborne",
                              "Balmoral", "Holyrood", "Dublin", "Naples", "Florence", "Prague", "Budapest"};
const char *const kCountries[] = {"England", "Germany", "Austria", "Spain", "Portugal", "Italy", "France",
                                  "Denmark", "Sweden", "Russia", "Belgium", "Netherlands", "Scotland", "Ireland"};
const char *const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// N comes from the array itself, so a list can grow or shrink without a change here; it must not
// be empty.
template <size_t N>
QString pick(QRandomGenerator &rng, const char *const (&list)[N])
{
    return QString::fromUtf8(list[rng.bounded(int(N))]);
}

class Builder
{
public:
    Builder(ManagedObjectContext *c, const DynastyTreeOptions &o)
        : m_context(c)
        , m_options(o)
        , m_rng(o.seed)
    {
        // These lookups rely on the standard conclusion types being in the context, which is why
        // generate() adds them before it constructs a Builder.
        m_birth = c->findConclusionTypeForIdentifier(QStringLiteral("_PersonEvent_Birth"));
        m_death = c->findConclusionTypeForIdentifier(QStringLiteral("_PersonEvent_Death"));
        m_marriage = c->findConclusionTypeForIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
    }

    void build()
    {
        // One place for every four persons, but at least 20, so that pickPlace() has something to
        // choose from even in a tiny tree.
        const int places = std::max(20, m_options.personCount / 4);
        const int buildings = int(std::size(kBuildings));
        const int towns = int(std::size(kTowns));
        for (int i = 0; i < places; ++i) {
            // The building changes fastest, then the town: i = 8 gives town 1 and building 1,
            // "Kensington Castle". The country follows from the town, so a town stays in one
            // country.
            const int town = (i / buildings) % towns;
            QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(kTowns[town]),
                                                       QString::fromUtf8(kBuildings[i % buildings]));
            // Names run out after 7 buildings times 34 towns, 238 places. From there a number
            // keeps them distinct: i = 238 is "Windsor Palace 2".
            if (const int round = i / (buildings * towns))
                name += QStringLiteral(" %1").arg(round + 1);
            auto *place = static_cast<Place *>(m_context->createNewPlace());
            place->setPlaceName(name + QStringLiteral(", ") + QString::fromUtf8(kCountries[town % std::size(kCountries)]));
            m_places.push_back(place);
        }
        // A pass adds one or two spouses before the children, whose loop checks the limit itself.
        // The total can therefore end one above personCount: at 2999 of 3000, a couple of two new
        // persons makes 3001.
        while (m_persons < m_options.personCount) {
            Person *man = nullptr;
            Person *woman = nullptr;
            // Nine times in ten a waiting child marries; otherwise, or when nobody waits, an
            // unrelated couple starts a new line. The queue is served from the front, so those
            // born into earlier families marry first, and taking the child out limits it to one
            // marriage.
            if (!m_singles.empty() && m_rng.bounded(10) < 9) {
                Person *child = m_singles.front();
                m_singles.pop_front();
                const int year = m_years.value(child);
                // The spouse is a new person without parents, of the other sex, and born within
                // four years either way, since bounded(9) - 4 runs from -4 to 4.
                Person *spouse = newPerson(child->gender() == Person::Male ? Person::Female : Person::Male,
                                           year + int(m_rng.bounded(9)) - 4, pickPlace());
                man = child->gender() == Person::Male ? child : spouse;
                woman = child->gender() == Person::Male ? spouse : child;
            } else {
                const int year = 1300 + int(m_rng.bounded(500));
                man = newPerson(Person::Male, year, pickPlace());
                woman = newPerson(Person::Female, year + int(m_rng.bounded(6)), pickPlace());
            }
            Family *family = m_context->createNewFamilyWithMan(man, woman);
            // Counted from the younger partner, who is 18 to 29 in that year: births in 1400 and
            // 1403 give a start from 1421 to 1432. The children are dated from it even when no
            // marriage event is recorded.
            const int start = std::max(m_years.value(man), m_years.value(woman)) + 18 + int(m_rng.bounded(12));
            if (m_rng.bounded(4) != 0) {
                auto *marriage = m_context->insertNew<FamilyEvent>(QStringLiteral("FamilyEvent"));
                marriage->setConclusionType(m_marriage);
                marriage->setDate(dateText(start));
                if (m_rng.bounded(2))
                    marriage->setAssignedPlace(pickPlace());
                family->addToMany(QStringLiteral("events"), marriage);
            }
            // Large families, a year or two between the children; the family's own palace is the
            // birthplace of most of them.
            Place *home = pickPlace();
            const int children = int(m_rng.bounded(9));
            int year = start + 1;
            // Indexed by gender, so this depends on Person::Male and Person::Female being 0 and 1.
            QString diedYoung[2];
            for (int i = 0; i < children && m_persons < m_options.personCount; ++i) {
                const int gender = m_rng.bounded(2) ? Person::Male : Person::Female;
                QString given;
                // A name freed by an early death is reused six times in ten. Failing that, the
                // child may get the whole first name of the parent of its own sex; a name left
                // empty here is drawn by newPerson().
                if (!diedYoung[gender].isEmpty() && m_rng.bounded(10) < 6)
                    given = diedYoung[gender];
                else if (m_rng.bounded(10) < 3)
                    given = (gender == Person::Male ? man : woman)->firstName();
                Person *child = newPerson(gender, year, m_rng.bounded(10) < 7 ? home : pickPlace(), given,
                                          m_houseOf.value(man));
                // A surviving child clears the entry, so a name passes only to the very next
                // sibling of the same sex. If that one dies young too, its name is offered again.
                diedYoung[gender] = m_diedYoung.contains(child) ? child->firstName() : QString();
                family->addChildToFamily(child);
                // Children marked as having died young never enter the queue, so they are not
                // picked to marry.
                if (m_rng.bounded(10) < 6 && !m_diedYoung.contains(child))
                    m_singles.push_back(child);
                year += 1 + int(m_rng.bounded(2));
            }
            // Hands over the changes in portions while the tree grows. It fires only when the
            // total stands 0, 1 or 2 past a multiple of 2000; whatever is still pending at the end
            // is taken by the call after the loop.
            if (m_persons % 2000 < 3)
                m_context->processPendingChanges();
        }
        m_context->processPendingChanges();
    }

private:
    Place *pickPlace() { return m_places[size_t(m_rng.bounded(int(m_places.size())))]; }

    // Of 100 dates about 55 have a day, 20 only the year, 10 are "ABT" a year, 5 have month and
    // year, and 10 are empty. Callers must cope with the empty text. Days stop at 28 so that they
    // exist in every month.
    QString dateText(int year)
    {
        const int kind = int(m_rng.bounded(100));
        if (kind < 55)
            return QStringLiteral("%1 %2 %3").arg(1 + m_rng.bounded(28)).arg(pick(m_rng, kMonths)).arg(year);
        if (kind < 75)
            return QString::number(year);
        if (kind < 85)
            return QStringLiteral("ABT %1").arg(year);
        if (kind < 90)
            return QStringLiteral("%1 %2").arg(pick(m_rng, kMonths)).arg(year);
        return {};
    }

    void addEvent(Person *p, ConclusionType *type, const QString &date, Place *place)
    {
        // With neither a date nor a place there is nothing to record, so a person can end up
        // without a birth or death event.
        if (date.isEmpty() && !place)
            return;
        auto *e = m_context->insertNew<PersonEvent>(QStringLiteral("PersonEvent"));
        e->setConclusionType(type);
        if (!date.isEmpty())
            e->setDate(date);
        e->setAssignedPlace(place);
        p->addToMany(QStringLiteral("events"), e);
    }

    // An empty given name or a negative house means "draw one". A given name that is passed in is
    // used unchanged, without a second name or a territory added.
    Person *newPerson(int gender, int birthYear, Place *birthPlace, QString given = {}, int house = -1)
    {
        Person *p = m_context->createNewPerson();
        p->setGender(gender);
        if (given.isEmpty()) {
            given = gender == Person::Male ? pick(m_rng, kMaleNames) : pick(m_rng, kFemaleNames);
            if (m_rng.bounded(10) < 4)
                given += QLatin1Char(' ') + (gender == Person::Male ? pick(m_rng, kMaleNames) : pick(m_rng, kFemaleNames));
            if (m_rng.bounded(100) < 12)
                given += QStringLiteral(" of ") + pick(m_rng, kTerritories);
        }
        p->setFirstName(given);
        if (house < 0)
            house = int(m_rng.bounded(int(std::size(kHouses))));
        // Kept even when the surname is left out below, so that children can still inherit the
        // father's house.
        m_houseOf.insert(p, house);
        // Most royals are written with their given names alone.
        if (m_rng.bounded(100) < 45)
            p->setLastName(QString::fromUtf8(kHouses[house]));
        ++m_persons;
        // The exact year, whatever dateText() makes of it; marriages and children are computed
        // from this and not from the event.
        m_years.insert(p, birthYear);
        const bool young = m_rng.bounded(100) < 15;
        if (young)
            m_diedYoung.insert(p);
        addEvent(p, m_birth, m_rng.bounded(100) < 85 ? dateText(birthYear) : QString(),
                 m_rng.bounded(100) < 65 ? birthPlace : nullptr);
        if (m_rng.bounded(100) < 75) {
            // Early deaths fall in the year of birth or the next, others at 20 to 79 years:
            // someone born in 1500 dies between 1520 and 1579. A quarter of persons get no death
            // event, including some marked as having died young.
            const int deathYear = young ? birthYear + int(m_rng.bounded(2)) : birthYear + 20 + int(m_rng.bounded(60));
            addEvent(p, m_death, dateText(deathYear), m_rng.bounded(100) < 55 ? pickPlace() : nullptr);
        }
        return p;
    }

    ManagedObjectContext *m_context;
    DynastyTreeOptions m_options;
    QRandomGenerator m_rng;
    ConclusionType *m_birth, *m_death, *m_marriage;
    std::vector<Place *> m_places;
    // Surviving children waiting for a spouse, in order of creation.
    std::deque<Person *> m_singles;
    QHash<Person *, int> m_years;
    // Index into kHouses.
    QHash<Person *, int> m_houseOf;
    QSet<Person *> m_diedYoung;
    int m_persons = 0;
};

// The type comes from the source event, while date and place are passed separately so that a
// caller can alter them. Returns null, and creates nothing, without a source event or when there
// is neither date nor place.
PersonEvent *copyEvent(ManagedObjectContext *context, Person *to, const PersonEvent *from, const QString &date,
                       BaseObject *place)
{
    if (!from || (date.isEmpty() && !place))
        return nullptr;
    auto *e = context->insertNew<PersonEvent>(QStringLiteral("PersonEvent"));
    e->setConclusionType(from->conclusionType());
    if (!date.isEmpty())
        e->setDate(date);
    e->setAssignedPlace(place);
    to->addToMany(QStringLiteral("events"), e);
    return e;
}

// The word must not be empty. The draw repeats until the letter differs regardless of case, and
// the case of the position is kept: "Anne" changed at 0 can become "Mnne", never "anne".
QString withOneLetterChanged(const QString &word, QRandomGenerator &rng)
{
    QString out = word;
    const int at = int(rng.bounded(int(word.size())));
    const QChar was = word.at(at);
    QChar letter;
    do
        letter = QChar(char16_t(u'a' + rng.bounded(26)));
    while (letter == was.toLower());
    out[at] = was.isUpper() ? letter.toUpper() : letter;
    return out;
}

} // namespace

void DynastyTreeGenerator::generate(ManagedObjectContext *context, const DynastyTreeOptions &options)
{
    if (!context)
        return;
    context->withoutUndoRecording([&] {
        context->addStandardObjectsIfMissing();
        Builder builder(context, options);
        builder.build();
    });
    context->updatePendingCachedValues();
}

std::vector<PlantedDuplicate> DynastyTreeGenerator::plantDuplicates(ManagedObjectContext *context, int count,
                                                                    bool oneLetter, quint32 seed)
{
    std::vector<PlantedDuplicate> planted;
    if (!context)
        return planted;
    context->updatePendingCachedValues();
    QRandomGenerator rng(seed);
    std::vector<Person *> candidates;
    for (BaseObject *o : context->allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *p = static_cast<Person *>(o);
        // The planting below uses the birth event and the first given name without checking them,
        // so this filter has to guarantee both.
        const QString first = p->firstName().section(QLatin1Char(' '), 0, 0);
        if (p->birthEvent() && !p->birthEvent()->date().isEmpty() && first.size() >= 3)
            candidates.push_back(p);
    }
    context->withoutUndoRecording([&] {
        QSet<Person *> used;
        // Stops early once every candidate has been used, so the result can be shorter than count.
        // Persons already used are drawn again, and as the candidates were collected beforehand,
        // no copy made here is itself copied.
        while (int(planted.size()) < count && used.size() < qsizetype(candidates.size())) {
            Person *p = candidates[size_t(rng.bounded(int(candidates.size())))];
            if (used.contains(p))
                continue;
            used.insert(p);
            Person *copy = context->createNewPerson();
            copy->setGender(p->gender());
            // First and middle names become one list, and the copy gets all of them as its first
            // name.
            QStringList given = (p->firstName() + QLatin1Char(' ') + p->nameMiddle()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QString surname = p->lastName();
            const PersonEvent *birth = p->birthEvent();
            const PersonEvent *death = p->deathEvent();
            QString birthDate = birth->date();
            BaseObject *birthPlace = birth->assignedPlace();
            bool keepDeath = true;
            if (oneLetter) {
                given[0] = withOneLetterChanged(given[0], rng);
            } else {
                // What a second source writes differently: one or two of these.
                bool changed = false;
                // Repeats until a draw really alters something, for instance when the surname to
                // drop is already empty. The default case always does, so there is a way out for
                // every person.
                while (!changed) {
                    switch (rng.bounded(5)) {
                    case 0:
                        changed = !surname.isEmpty();
                        surname.clear();
                        break;
                    case 1:
                        // Needs a date that can be sorted and is not yet a bare year: "12 MAR
                        // 1423" becomes "1423", while "1423" leads to another draw.
                        if (birth->dateForSorting().isValid() && birthDate != QString::number(birth->dateForSorting().year())) {
                            birthDate = QString::number(birth->dateForSorting().year());
                            changed = true;
                        }
                        break;
                    case 2:
                        changed = death != nullptr;
                        keepDeath = false;
                        break;
                    case 3:
                        if (auto *place = static_cast<Place *>(birthPlace)) {
                            // A separate place is made because the original one may be shared with
                            // other events, which must keep their spelling.
                            auto *dotted = static_cast<Place *>(context->createNewPlace());
                            dotted->setPlaceName(place->normalLocationString() + QLatin1Char('.'));
                            birthPlace = dotted;
                            changed = true;
                        }
                        break;
                    default:
                        // "Charles Louis" becomes "Charles"; a single name gains a second one
                        // instead, so the list never becomes empty.
                        if (given.size() > 1)
                            given.removeLast();
                        else
                            given << (p->gender() == Person::Male ? pick(rng, kMaleNames) : pick(rng, kFemaleNames));
                        changed = true;
                        break;
                    }
                }
            }
            copy->setFirstName(given.join(QLatin1Char(' ')));
            copy->setLastName(surname);
            copyEvent(context, copy, birth, birthDate, birthPlace);
            if (keepDeath && death)
                copyEvent(context, copy, death, death->date(), death->assignedPlace());
            planted.push_back({p, copy, oneLetter});
        }
        context->processPendingChanges();
    });
    context->updatePendingCachedValues();
    return planted;
}
