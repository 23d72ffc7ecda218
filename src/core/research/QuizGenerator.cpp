/*
 * Builds multiple-choice questions from the persons of a context. The constructor collects the
 * persons, counts how often each name occurs and, for small trees, shuffles all pairs of person
 * and kind; nextQuestion() then works through those pairs or, in large trees, draws random ones.
 * Each pair goes to questionFor(), which derives the right answer and the text, then adds wrong
 * answers from cached pools. An empty string means "no answer" and leads to a null question, which
 * nextQuestion() skips.
 */
#include "QuizGenerator.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "platform/L10n.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Trees up to this many persons are walked through completely; larger ones are sampled.
constexpr int ExhaustivePersons = 2000;
// Bounds the work of one nextQuestion() call on a large tree, where draws may hit pairs already
// used or without an answer.
constexpr int SampleAttempts = 400;

QString yearOf(const QDate &date)
{
    return date.isValid() ? QString::number(date.year()) : QString();
}

// A person can be a child in several families. The first one with the wanted parent decides, so a
// family without a father doesn't hide the father in a later one.
Person *parentOfGender(const Person *person, bool father)
{
    for (BaseObject *f : person->familiesWithPersonAsChild()) {
        auto *family = static_cast<Family *>(f);
        if (Person *p = father ? family->man() : family->woman())
            return p;
    }
    return nullptr;
}

QString nameOf(const Person *person)
{
    return person ? person->fullName().trimmed() : QString();
}

// Packs both numbers into one key. With KindCount at 7, person 3 and Father (2) give 3 * 7 + 2 =
// 23, and nextQuestion() gets them back as 23 / 7 = 3 and 23 % 7 = 2.
quint64 pairKey(size_t person, int kind)
{
    return quint64(person) * QuizGenerator::KindCount + quint64(kind);
}

} // namespace

QuizGenerator::QuizGenerator(ManagedObjectContext *context)
    : QuizGenerator(context, quint32(QDateTime::currentMSecsSinceEpoch()))
{
}

QuizGenerator::QuizGenerator(ManagedObjectContext *context, quint32 seed)
    : m_context(context)
    , m_random(seed)
{
    if (!m_context)
        return;
    for (BaseObject *o : m_context->allPersonsInContext())
        m_persons.push_back(static_cast<Person *>(o));
    // The context's order is that of creation; the game starts from the seed's order.
    std::sort(m_persons.begin(), m_persons.end(),
              [](const Person *a, const Person *b) { return a->uniqueID() < b->uniqueID(); });
    // Must run before any call of shownName(), which reads these counts. Names are compared
    // trimmed, and nameless persons aren't counted.
    for (const Person *p : m_persons)
        if (const QString name = nameOf(p); !name.isEmpty())
            ++m_nameCounts[name];
    m_exhaustive = int(m_persons.size()) <= ExhaustivePersons;
    if (m_exhaustive) {
        // The keys hold positions in m_persons, so that list must keep its sorted order from here
        // on.
        m_pairs.reserve(m_persons.size() * KindCount);
        for (size_t i = 0; i < m_persons.size(); ++i)
            for (int k = 0; k < KindCount; ++k)
                m_pairs.push_back(pairKey(i, k));
        // Fisher-Yates shuffle: bounded(i) excludes i, so slot i - 1 swaps with itself or with a
        // slot before it.
        for (size_t i = m_pairs.size(); i > 1; --i)
            std::swap(m_pairs[i - 1], m_pairs[m_random.bounded(quint32(i))]);
    }
}

QuizGenerator::~QuizGenerator() = default;

QString QuizGenerator::shownName(const Person *person, Years years) const
{
    const QString name = nameOf(person);
    if (name.isEmpty() || m_nameCounts.value(name) <= 1)
        return name;
    const QString born = years == Years::DeathOnly ? QString() : yearOf(person->cachedBirthDateAsDate());
    const QString died = years == Years::BirthOnly ? QString() : yearOf(person->cachedDeathDateAsDate());
    const auto text = [](const char *key) { return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreQuiz")); };
    if (!born.isEmpty() && !died.isEmpty())
        return text("_QuizGenerator_NameWithYears").arg(name, born, died);
    if (!born.isEmpty())
        return text("_QuizGenerator_NameWithBirthYear").arg(name, born);
    if (!died.isEmpty())
        return text("_QuizGenerator_NameWithDeathYear").arg(name, died);
    // A shared name without a usable year gives no name at all. If one of two persons called "Anna
    // Berg" has only a birth year, a question about that year can't show it, so the name is empty
    // and the question is dropped.
    return {};
}

QString QuizGenerator::answerForPerson(const Person *person, Kind kind) const
{
    if (!person)
        return {};
    switch (kind) {
    case BirthYear:
        return yearOf(person->cachedBirthDateAsDate());
    case DeathYear:
        return yearOf(person->cachedDeathDateAsDate());
    case BirthPlace: {
        const PersonEvent *birth = person->birthEvent();
        const BaseObject *place = birth ? birth->assignedPlace() : nullptr;
        return place ? place->objectDescription().trimmed() : QString();
    }
    case Father:
        return shownName(parentOfGender(person, true));
    case Mother:
        return shownName(parentOfGender(person, false));
    case Partner: {
        const ObjectList partners = person->allPartners();
        // Only the first partner is the right answer; questionFor() keeps the others out of the
        // wrong ones.
        return partners.empty() ? QString() : shownName(static_cast<Person *>(partners.front()));
    }
    case NumberOfChildren: {
        const size_t children = person->allChildren().size();
        return children ? QString::number(children) : QString();
    }
    case KindCount:
        break;
    }
    return {};
}

QString QuizGenerator::questionTextForPerson(const Person *person, Kind kind) const
{
    // Indexed by Kind, so the order must follow the enum, and a new kind needs its key at the same
    // position. KindCount itself is out of range.
    static const char *const keys[KindCount] = {
        "_QuizGenerator_BirthYearQuestion", "_QuizGenerator_BirthPlaceQuestion",
        "_QuizGenerator_FatherQuestion",    "_QuizGenerator_MotherQuestion",
        "_QuizGenerator_PartnerQuestion",   "_QuizGenerator_NumberOfChildrenQuestion",
        "_QuizGenerator_DeathYearQuestion"};
    // The years that tell the person apart, but not the one asked for.
    const QString name = shownName(person, kind == BirthYear ? Years::DeathOnly
                                           : kind == DeathYear ? Years::BirthOnly
                                                               : Years::Both);
    if (name.isEmpty())
        return {};
    return L10n::core(QString::fromLatin1(keys[kind]), QStringLiteral("CoreQuiz")).arg(name);
}

const QStringList &QuizGenerator::poolForKind(Kind kind)
{
    QStringList &pool = m_pools[kind];
    if (m_poolBuilt[kind])
        return pool;
    // A separate flag, because a pool may stay empty and would otherwise be built again for each
    // question of that kind. Later edits to persons don't reach a pool once it is built.
    m_poolBuilt[kind] = true;
    QSet<QString> seen;
    for (Person *p : m_persons) {
        const QString value = answerForPerson(p, kind);
        if (!value.isEmpty() && !seen.contains(value)) {
            seen.insert(value);
            pool.append(value);
        }
    }
    return pool;
}

const std::vector<QuizGenerator::NameChoice> &QuizGenerator::namePool()
{
    // Names come from every person that can be told apart.
    if (m_namePoolBuilt)
        return m_namePool;
    m_namePoolBuilt = true;
    QSet<QString> seen;
    for (Person *p : m_persons) {
        const QString shown = shownName(p);
        if (!shown.isEmpty() && !seen.contains(shown)) {
            seen.insert(shown);
            m_namePool.push_back({shown, p->gender()});
        }
    }
    return m_namePool;
}

std::shared_ptr<QuizQuestion> QuizGenerator::questionFor(Person *person, Kind kind)
{
    const QString right = answerForPerson(person, kind);
    const QString text = questionTextForPerson(person, kind);
    if (right.isEmpty() || text.isEmpty())
        return nullptr;
    QStringList excluded{right};
    QStringList candidates;
    if (kind == Father || kind == Mother || kind == Partner) {
        // Neither the person nor anyone who would also be right.
        excluded << shownName(person);
        for (BaseObject *p : person->allParents())
            if (kind != Partner)
                excluded << shownName(static_cast<Person *>(p));
        if (kind == Partner)
            for (BaseObject *p : person->allPartners())
                excluded << shownName(static_cast<Person *>(p));
        // Nobody of the other sex than the right answer: a woman is no choice for a father.
        int otherSex = -1;
        // With -1 nobody is filtered out. A candidate whose gender is neither male nor female
        // passes in all three cases.
        if (kind == Father)
            otherSex = Person::Female;
        else if (kind == Mother)
            otherSex = Person::Male;
        else if (const ObjectList partners = person->allPartners(); !partners.empty()) {
            const int sex = static_cast<Person *>(partners.front())->gender();
            otherSex = sex == Person::Male ? Person::Female : sex == Person::Female ? Person::Male : -1;
        }
        for (const NameChoice &choice : namePool())
            if (choice.gender != otherSex && !excluded.contains(choice.shown))
                candidates.append(choice.shown);
    } else {
        for (const QString &value : poolForKind(kind))
            if (!excluded.contains(value))
                candidates.append(value);
    }
    // Three wrong answers are needed beside the right one. The check also keeps bounded() from
    // being called with 0 below: with exactly three candidates, the ranges are 3, 2 and 1.
    if (candidates.size() < AnswerCount - 1)
        return nullptr;
    QStringList answers{right};
    while (answers.size() < AnswerCount) {
        const int i = int(m_random.bounded(quint32(candidates.size())));
        // takeAt() removes the drawn answer and the pools hold no duplicates, so the four answers
        // differ.
        answers.append(candidates.takeAt(i));
    }
    for (qsizetype i = answers.size(); i > 1; --i)
        answers.swapItemsAt(i - 1, qsizetype(m_random.bounded(quint32(i))));
    auto question = std::make_shared<QuizQuestion>();
    question->localizedQuestionString = text;
    question->localizedAnswers = answers;
    question->correctAnswerIndex = int(answers.indexOf(right));
    return question;
}

std::shared_ptr<QuizQuestion> QuizGenerator::nextQuestion()
{
    if (m_persons.empty())
        return nullptr;
    if (m_exhaustive) {
        while (m_nextPair < m_pairs.size()) {
            // The index moves on before the pair is tried, so a pair without a question isn't
            // tried again, and null is final once the pairs are used up.
            const quint64 key = m_pairs[m_nextPair++];
            Person *person = m_persons[size_t(key / KindCount)];
            if (person->isDeleted())
                continue;
            if (auto q = questionFor(person, Kind(key % KindCount)))
                return q;
        }
        return nullptr;
    }
    for (int attempt = 0; attempt < SampleAttempts; ++attempt) {
        const size_t i = m_random.bounded(quint32(m_persons.size()));
        const int kind = int(m_random.bounded(quint32(KindCount)));
        const quint64 key = pairKey(i, kind);
        if (m_asked.contains(key) || m_persons[i]->isDeleted())
            continue;
        // Recorded even if no question results, so later draws skip the pair.
        m_asked.insert(key);
        if (auto q = questionFor(m_persons[i], Kind(kind)))
            return q;
    }
    // Unlike in the complete walk, null means only that 400 draws brought nothing; a further call
    // draws again.
    return nullptr;
}
