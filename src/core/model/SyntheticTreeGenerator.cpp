/*
 * Fills a context with a random family tree. generate() switches undo registration off, adds
 * missing standard objects and runs a Builder, which first makes the pools of places and sources
 * and then adds families until the requested number of persons is reached. Children wait in a
 * queue to become half of a later couple, which is what links the generations. The random choices
 * share one seeded generator, so a draw added, removed or moved changes what follows it for a
 * given seed.
 */
#include "SyntheticTreeGenerator.h"

#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/SourceRelation.h"

#include <QRandomGenerator>

#include <deque>

namespace {

const char *const kMaleNames[] = {"Johann", "Peter", "Karl", "Friedrich", "Wilhelm", "Heinrich",
                                  "Jan", "Pieter", "Thomas", "William", "James", "Jean",
                                  "Louis", "Giovanni", "José", "Anders", "Lars", "Mikael"};
const char *const kFemaleNames[] = {"Maria", "Anna", "Elisabeth", "Katharina", "Margarethe",
                                    "Sophie", "Johanna", "Mary", "Sarah", "Élise", "Marie",
                                    "Giulia", "Ingrid", "Kerstin", "Brigitte", "Zoë"};
const char *const kLastNames[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer",
                                  "Wagner", "Becker", "de Vries", "Jansen", "Smith", "Jones",
                                  "Martin", "Bernard", "Rossi", "Andersson", "Nilsson", "García",
                                  "Novák", "Kowalski", "Dubois", "O'Brien"};
const char *const kTowns[] = {"Berlin", "Hamburg", "München", "Köln", "Amsterdam", "Utrecht",
                              "London", "York", "Paris", "Lyon", "Roma", "Torino", "Stockholm",
                              "Göteborg", "Praha", "Kraków", "Madrid", "Boston", "Dublin"};
const char *const kRegions[] = {"Brandenburg", "Bayern", "Holland", "England", "Île-de-France",
                                "Lazio", "Uppland", "Bohemia", "Castilla", "Massachusetts"};
const char *const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char *const kOccupations[] = {"Farmer", "Miller", "Weaver", "Teacher", "Merchant",
                                    "Carpenter", "Smith", "Clerk", "Baker", "Sailor"};

// N comes from the array type, so a list can grow without a separate count to keep in step. Some
// names hold letters outside ASCII, hence fromUtf8.
template<size_t N>
QString pick(QRandomGenerator &rng, const char *const (&list)[N])
{
    return QString::fromUtf8(list[rng.bounded(int(N))]);
}

class Builder
{
public:
    Builder(ManagedObjectContext *c, const SyntheticTreeOptions &o)
        : m_context(c)
        , m_options(o)
        , m_rng(o.seed)
    {
        // The types are looked up, not created, so the standard objects have to be in the context
        // before a Builder is made.
        auto type = [c](const char *id) {
            return c->findConclusionTypeForIdentifier(QString::fromLatin1(id));
        };
        m_birth = type("_PersonEvent_Birth");
        m_christening = type("_PersonEvent_Christening");
        m_death = type("_PersonEvent_Death");
        m_burial = type("_PersonEvent_Burial");
        m_residence = type("_PersonEvent_Residence");
        m_census = type("_PersonEvent_Census");
        m_marriage = type("_FamilyEvent_Marriage");
        m_occupation = type("_PersonFact_Occupation");
    }

    void build()
    {
        const int persons = m_options.personCount;
        // A negative count derives the size from the persons: 1000 persons give 50 places and 20
        // sources, 100 persons the minimum of 10 and 5. A count of 0 is kept and leaves the pool
        // empty, which fillEvent allows for.
        const int places = m_options.placeCount >= 0 ? m_options.placeCount : std::max(10, persons / 20);
        const int sources = m_options.sourceCount >= 0 ? m_options.sourceCount : std::max(5, persons / 50);
        for (int i = 0; i < places; ++i) {
            auto *p = static_cast<Place *>(m_context->createNewPlace());
            p->setPlaceName(QStringLiteral("%1 %2, %3").arg(pick(m_rng, kTowns)).arg(i + 1).arg(pick(m_rng, kRegions)));
            if (m_rng.bounded(3) == 0) {
                BaseObject *coordinate = p->createCoordinate();
                coordinate->setValue(QStringLiteral("latitude"), m_rng.bounded(180.0) - 90.0);
                coordinate->setValue(QStringLiteral("longitude"), m_rng.bounded(360.0) - 180.0);
            }
            m_places.push_back(p);
        }
        for (int i = 0; i < sources; ++i) {
            BaseObject *s = m_context->createNewSourceAndAssignDefaultTemplate(false);
            s->setValue(QStringLiteral("title"), QStringLiteral("Parish register %1, %2").arg(i + 1).arg(pick(m_rng, kTowns)));
            s->setValue(QStringLiteral("author"), QStringLiteral("Parish of %1").arg(pick(m_rng, kTowns)));
            m_sources.push_back(s);
        }
        m_stats.places = places;
        m_stats.sources = sources;

        // Couples over generations: a child of the queue marries a newcomer, or a founder
        // couple starts a new line.
        while (m_stats.persons < persons) {
            Person *man = nullptr;
            Person *woman = nullptr;
            int year = 0;
            // While children are waiting, about 8 rounds in 10 take the one who has waited
            // longest. Taking the child off the queue means that nobody marries twice.
            if (!m_singles.empty() && m_rng.bounded(10) < 8) {
                Person *child = m_singles.front();
                m_singles.pop_front();
                // Read back from the cached birth date, which relies on newPerson giving each
                // person a birth event. The spouse is born within three years either way.
                year = child->cachedBirthDateAsDate().year();
                Person *spouse = newPerson(child->gender() == Person::Male ? Person::Female : Person::Male,
                                           pick(m_rng, kLastNames), year + int(m_rng.bounded(7)) - 3);
                man = child->gender() == Person::Male ? child : spouse;
                woman = child->gender() == Person::Male ? spouse : child;
            } else if (persons - m_stats.persons == 1) {
                // A founder couple would overshoot by one, so a single missing person is added
                // without a family.
                newPerson(m_rng.bounded(2) ? Person::Male : Person::Female, pick(m_rng, kLastNames),
                          1650 + int(m_rng.bounded(250)));
                break;
            } else {
                year = 1650 + int(m_rng.bounded(250));
                man = newPerson(Person::Male, pick(m_rng, kLastNames), year);
                woman = newPerson(Person::Female, pick(m_rng, kLastNames), year + int(m_rng.bounded(5)));
            }
            Family *family = m_context->createNewFamilyWithMan(man, woman);
            ++m_stats.families;
            const int marriageYear = year + 20 + int(m_rng.bounded(10));
            FamilyEvent *marriage = m_context->insertNew<FamilyEvent>(QStringLiteral("FamilyEvent"));
            marriage->setConclusionType(m_marriage);
            fillEvent(marriage, marriageYear);
            family->addToMany(QStringLiteral("events"), marriage);
            ++m_stats.events;
            // 0-6 children, about 2.6 on average.
            static const int childWeights[] = {1, 2, 3, 3, 2, 1, 1};
            // The bound 13 is the sum of the weights and has to stay so, or the loop could run
            // past the array. A roll of 7 loses 1, 2 and 3, and the 1 left is below the next
            // weight, 3, so there are 3 children; the highest roll, 12, gives 6.
            int roll = int(m_rng.bounded(13));
            int children = 0;
            while (roll >= childWeights[children]) {
                roll -= childWeights[children];
                ++children;
            }
            for (int i = 0; i < children && m_stats.persons < persons; ++i) {
                // The first child comes 1 or 2 years after the marriage, the second 3 or 4, and so
                // on, so siblings don't share a birth year.
                Person *child = newPerson(m_rng.bounded(2) ? Person::Male : Person::Female,
                                          man->lastName(), marriageYear + 1 + 2 * i + int(m_rng.bounded(2)));
                family->addChildToFamily(child);
                if (m_rng.bounded(10) < 7)
                    m_singles.push_back(child);
            }
            // A round can add up to eight persons and step over this window: one ending at 2001
            // processes the changes, one ending at 2004 doesn't. The call after the loop takes the
            // rest.
            if (m_stats.persons % 2000 < 3)
                m_context->processPendingChanges();
        }
        m_context->processPendingChanges();
    }

    SyntheticTreeStatistics m_stats;

private:
    Person *newPerson(int gender, const QString &lastName, int birthYear)
    {
        Person *p = m_context->createNewPerson();
        p->setGender(gender);
        p->setFirstName(gender == Person::Male ? pick(m_rng, kMaleNames) : pick(m_rng, kFemaleNames));
        if (m_rng.bounded(4) == 0)
            p->setNameMiddle(gender == Person::Male ? pick(m_rng, kMaleNames) : pick(m_rng, kFemaleNames));
        p->setLastName(lastName);
        // build() uses this count as its stop condition, so persons are counted here and nowhere
        // else.
        ++m_stats.persons;

        // 3-6 events: birth always, then christening, death and burial, residence, census.
        const int eventCount = 3 + int(m_rng.bounded(4));
        const int deathYear = birthYear + 1 + int(m_rng.bounded(90));
        // The two arrays run in parallel, and the first eventCount entries are used: 3 gives
        // birth, christening and death, 4 adds burial, 6 takes them all. Birth has to stay among
        // the first three, as build() needs the birth year of children who marry.
        ConclusionType *types[] = {m_birth, m_christening, m_death, m_burial, m_residence, m_census};
        const int years[] = {birthYear, birthYear, deathYear, deathYear,
                             birthYear + 20 + int(m_rng.bounded(30)), birthYear + 10 + int(m_rng.bounded(40))};
        for (int i = 0; i < eventCount; ++i) {
            PersonEvent *e = m_context->insertNew<PersonEvent>(QStringLiteral("PersonEvent"));
            e->setConclusionType(types[i]);
            fillEvent(e, years[i]);
            p->addToMany(QStringLiteral("events"), e);
            ++m_stats.events;
        }
        if (m_rng.bounded(2) == 0) {
            BaseObject *fact = m_context->insertNewObject(QStringLiteral("PersonFact"));
            fact->setToOne(QStringLiteral("conclusionType"), m_occupation);
            fact->setValue(QStringLiteral("value"), pick(m_rng, kOccupations));
            p->addToMany(QStringLiteral("facts"), fact);
            ++m_stats.facts;
        }
        return p;
    }

    // The event must already be in a context, because createSourceRelation takes the context from
    // it and answers null without one. Callers count the event; only citations are counted here.
    void fillEvent(Event *e, int year)
    {
        // Kinds 0-5 give a full date, 6 and 7 an approximate year, 8 month and year, 9 the year
        // alone: "12 MAR 1850", "ABT 1850", "MAR 1850" or "1850". Days stop at 28 so that they
        // exist in every month.
        const int kind = int(m_rng.bounded(10));
        QString date;
        if (kind < 6)
            date = QStringLiteral("%1 %2 %3").arg(1 + m_rng.bounded(28)).arg(pick(m_rng, kMonths)).arg(year);
        else if (kind < 8)
            date = QStringLiteral("ABT %1").arg(year);
        else if (kind < 9)
            date = QStringLiteral("%1 %2").arg(pick(m_rng, kMonths)).arg(year);
        else
            date = QString::number(year);
        e->setDate(date);
        if (!m_places.empty() && m_rng.bounded(10) < 8)
            e->setAssignedPlace(m_places[size_t(m_rng.bounded(int(m_places.size())))]);
        // bounded(1.0) stays below 1, so with sources at hand a share of 1 cites each event and a
        // share of 0 none.
        if (!m_sources.empty() && m_rng.bounded(1.0) < m_options.citationShare) {
            SourceRelation *citation = SourceRelation::createSourceRelation(
                e, m_sources[size_t(m_rng.bounded(int(m_sources.size())))]);
            citation->setValue(QStringLiteral("page"), QStringLiteral("p. %1").arg(1 + m_rng.bounded(400)));
            citation->setQuality(int(m_rng.bounded(3)));
            ++m_stats.citations;
        }
    }

    ManagedObjectContext *m_context;
    SyntheticTreeOptions m_options;
    QRandomGenerator m_rng;
    std::vector<BaseObject *> m_places;
    std::vector<BaseObject *> m_sources;
    std::deque<Person *> m_singles;
    ConclusionType *m_birth, *m_christening, *m_death, *m_burial, *m_residence, *m_census;
    ConclusionType *m_marriage, *m_occupation;
};

} // namespace

SyntheticTreeStatistics SyntheticTreeGenerator::generate(ManagedObjectContext *context,
                                                         const SyntheticTreeOptions &options)
{
    if (!context)
        return {};
    const bool undo = context->isUndoRegistrationEnabled();
    // Switched off before the first object is added and later put back to its earlier state, not
    // simply on. A return added in between would have to restore it too.
    context->setUndoRegistrationEnabled(false);
    context->addStandardObjectsIfMissing();
    Builder builder(context, options);
    builder.build();
    context->setUndoRegistrationEnabled(undo);
    return builder.m_stats;
}
