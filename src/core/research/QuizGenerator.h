#pragma once

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ManagedObjectContext;
class Person;

// One question of the family quiz: the text, four answers and which of them is right.
struct QuizQuestion
{
    QString localizedQuestionString;
    QStringList localizedAnswers;
    int correctAnswerIndex = -1;
};

// Makes multiple-choice questions about the persons of a tree: birth year, birthplace, father,
// mother, partner, number of children and death year. The right answer comes from the person,
// the three others from the rest of the tree, so a question is asked only when the tree has
// four different answers for it; each person and kind is asked once per game. The order of
// persons, kinds and answers follows the seed.
//
// Nothing in the answers gives the right one away: a father is chosen among persons who are
// not women, a mother among persons who are not men, a partner among persons not of the other
// sex than the right partner. A name that more than one person of the tree bears is shown with
// the years of its bearer ("Anna Berg (1850–1910)"); the person asked about is shown with the
// years that are not asked (the death year in a question about the birth year). Where no year
// tells two bearers apart, that person is neither asked about nor offered.
class QuizGenerator
{
public:
    enum Kind { BirthYear, BirthPlace, Father, Mother, Partner, NumberOfChildren, DeathYear, KindCount };
    static constexpr int AnswerCount = 4;

    explicit QuizGenerator(ManagedObjectContext *context);
    QuizGenerator(ManagedObjectContext *context, quint32 seed);
    ~QuizGenerator();

    // The next question, or null when the tree gives no further one.
    std::shared_ptr<QuizQuestion> nextQuestion();

    // The right answer of a kind for a person, or empty when the person has none (or it
    // cannot be told apart).
    QString answerForPerson(const Person *person, Kind kind) const;
    // The question, or empty when the person cannot be named without giving the answer away.
    QString questionTextForPerson(const Person *person, Kind kind) const;

private:
    // Which years tell a name's bearers apart.
    enum class Years { Both, BirthOnly, DeathOnly };
    // The person's name as the quiz shows it, or empty.
    QString shownName(const Person *person, Years years = Years::Both) const;
    std::shared_ptr<QuizQuestion> questionFor(Person *person, Kind kind);
    const QStringList &poolForKind(Kind kind);
    struct NameChoice
    {
        QString shown;
        int gender = 0;
    };
    const std::vector<NameChoice> &namePool();

    ManagedObjectContext *m_context = nullptr;
    QRandomGenerator m_random;
    std::vector<Person *> m_persons;
    // Small trees are walked through every pair once, in a shuffled order; large ones are
    // sampled.
    std::vector<quint64> m_pairs;
    size_t m_nextPair = 0;
    bool m_exhaustive = false;
    QSet<quint64> m_asked;
    QStringList m_pools[KindCount];
    bool m_poolBuilt[KindCount] = {};
    QHash<QString, int> m_nameCounts;
    std::vector<NameChoice> m_namePool;
    bool m_namePoolBuilt = false;
};
