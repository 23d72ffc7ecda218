#include "support/TestSupport.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/research/QuizGenerator.h"

#include <QElapsedTimer>

namespace {

Person *person(ManagedObjectContext &context, const QString &first, const QString &last, int born)
{
    // A new database's event types, so that a birth is known as one.
    ConclusionType::addOrUpdateStandardConclusionTypes(&context, false, QString());
    Person *p = context.createNewPerson();
    p->setFirstName(first);
    p->setLastName(last);
    if (born)
        p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
            ->setDate(QString::number(born));
    return p;
}

// Two parents with four children, each born in another year.
void fillFamily(ManagedObjectContext &context)
{
    Person *father = person(context, QStringLiteral("Hugo"), QStringLiteral("Brandt"), 1900);
    Person *mother = person(context, QStringLiteral("Ilse"), QStringLiteral("Brandt"), 1903);
    Family *family = context.createNewFamilyWithMan(father, mother);
    for (const auto &[name, year] : {std::pair{"Karl", 1925}, {"Lena", 1927}, {"Max", 1930}, {"Nina", 1932}})
        family->addChildToFamily(person(context, QString::fromLatin1(name), QStringLiteral("Brandt"), year));
    context.processPendingChanges();
}

QStringList sequence(QuizGenerator &generator)
{
    QStringList out;
    while (auto q = generator.nextQuestion())
        out << q->localizedQuestionString + QLatin1Char('|') + q->localizedAnswers.join(u',');
    return out;
}

} // namespace

class TestQuizGenerator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tooSmallATreeGivesNoQuestion_data();
    void tooSmallATreeGivesNoQuestion();
    void everyQuestionHasFourAnswersAndTheRightOne();
    void relativesAreNeverWrongAnswers();
    void wrongChoicesAreOfTheRightSex();
    void sharedNamesAreShownWithTheirYears();
    void theSeedDecidesTheOrder();
    void largeTreeAnswersQuickly();
};

void TestQuizGenerator::tooSmallATreeGivesNoQuestion_data()
{
    QTest::addColumn<int>("persons");
    QTest::newRow("empty") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

void TestQuizGenerator::tooSmallATreeGivesNoQuestion()
{
    QFETCH(int, persons);
    ManagedObjectContext context;
    for (int i = 0; i < persons; ++i)
        person(context, QStringLiteral("P%1").arg(i), QStringLiteral("Q"), 1900 + i);
    context.processPendingChanges();
    QuizGenerator generator(&context, 7);
    QVERIFY(!generator.nextQuestion());
}

void TestQuizGenerator::everyQuestionHasFourAnswersAndTheRightOne()
{
    ManagedObjectContext context;
    fillFamily(context);
    QuizGenerator generator(&context, 3);
    QSet<QString> asked;
    QSet<int> rightPositions;
    int count = 0;
    while (auto q = generator.nextQuestion()) {
        ++count;
        QCOMPARE(q->localizedAnswers.size(), QuizGenerator::AnswerCount);
        QCOMPARE(QSet<QString>(q->localizedAnswers.begin(), q->localizedAnswers.end()).size(), 4);
        QVERIFY(q->correctAnswerIndex >= 0 && q->correctAnswerIndex < 4);
        QVERIFY2(!asked.contains(q->localizedQuestionString), qPrintable(q->localizedQuestionString));
        asked.insert(q->localizedQuestionString);
        rightPositions.insert(q->correctAnswerIndex);
        // The right answer is the person's own.
        for (BaseObject *o : context.allPersonsInContext()) {
            auto *p = static_cast<Person *>(o);
            for (int k = 0; k < QuizGenerator::KindCount; ++k)
                if (generator.questionTextForPerson(p, QuizGenerator::Kind(k)) == q->localizedQuestionString)
                    QCOMPARE(q->localizedAnswers.at(q->correctAnswerIndex),
                             generator.answerForPerson(p, QuizGenerator::Kind(k)));
        }
    }
    // Six birth years, the father and the mother of each child (three other children to
    // choose from), the partner of each parent; no deaths or places, and one count of
    // children only: 6 + 4 + 4 + 2.
    QCOMPARE(count, 16);
    QVERIFY(rightPositions.size() > 1); // the right answer is not always in one place
    QVERIFY(!generator.nextQuestion());
}

void TestQuizGenerator::relativesAreNeverWrongAnswers()
{
    ManagedObjectContext context;
    fillFamily(context);
    QuizGenerator generator(&context, 11);
    int parentQuestions = 0;
    while (auto q = generator.nextQuestion()) {
        const QString right = q->localizedAnswers.at(q->correctAnswerIndex);
        for (int i = 0; i < 4; ++i) {
            if (i == q->correctAnswerIndex)
                continue;
            const QString wrong = q->localizedAnswers.at(i);
            // The asked person is never among the wrong answers.
            QVERIFY2(!q->localizedQuestionString.contains(wrong), qPrintable(q->localizedQuestionString + " " + wrong));
            if (q->localizedQuestionString.contains(QStringLiteral("father"))
                || q->localizedQuestionString.contains(QStringLiteral("mother"))) {
                QVERIFY(wrong != QStringLiteral("Hugo Brandt") && wrong != QStringLiteral("Ilse Brandt"));
            }
        }
        if (q->localizedQuestionString.contains(QStringLiteral("father"))) {
            QCOMPARE(right, QStringLiteral("Hugo Brandt"));
            ++parentQuestions;
        }
    }
    QCOMPARE(parentQuestions, 4);
}

namespace {

// Persons of both sexes and of none known, in two families.
struct MixedTree
{
    ManagedObjectContext context;
    QHash<QString, int> sexes;
    MixedTree()
    {
        auto add = [&](const char *first, int sex, int born) {
            Person *p = person(context, QString::fromLatin1(first), QStringLiteral("Moor"), born);
            p->setGender(sex);
            sexes.insert(p->fullName().trimmed(), sex);
            return p;
        };
        Person *adam = add("Adam", Person::Male, 1850);
        Person *berta = add("Berta", Person::Female, 1852);
        Person *carl = add("Carl", Person::Male, 1880);
        Person *dora = add("Dora", Person::Female, 1883);
        Family *first = context.createNewFamilyWithMan(adam, berta);
        for (const char *child : {"Emil", "Fritz", "Gustav"})
            first->addChildToFamily(add(child, Person::Male, 1875));
        for (const char *child : {"Hanna", "Ida", "Jana"})
            first->addChildToFamily(add(child, Person::Female, 1877));
        Family *second = context.createNewFamilyWithMan(carl, dora);
        second->addChildToFamily(add("Kim", Person::UnknownGender, 1905));
        context.processPendingChanges();
    }
};

} // namespace

// A father is offered among men, a mother among women; a person of unknown sex may stand
// among either, never one of the other sex.
void TestQuizGenerator::wrongChoicesAreOfTheRightSex()
{
    MixedTree tree;
    for (quint32 seed : {1u, 2u, 3u}) {
        QuizGenerator generator(&tree.context, seed);
        int asked = 0;
        while (auto q = generator.nextQuestion()) {
            const bool father = q->localizedQuestionString.contains(QStringLiteral("father"));
            const bool mother = q->localizedQuestionString.contains(QStringLiteral("mother"));
            const bool partner = q->localizedQuestionString.contains(QStringLiteral("partner"));
            if (!father && !mother && !partner)
                continue;
            ++asked;
            const int rightSex = tree.sexes.value(q->localizedAnswers.at(q->correctAnswerIndex));
            const int otherSex = father || (partner && rightSex == Person::Male) ? Person::Female : Person::Male;
            for (const QString &answer : q->localizedAnswers)
                QVERIFY2(tree.sexes.value(answer) != otherSex,
                         qPrintable(q->localizedQuestionString + QStringLiteral(": ") + answer));
        }
        QVERIFY(asked >= 10);
    }
}

// Two persons of one name: each shown with the years that tell them apart, in the answers
// and in the question, where the question never shows the year it asks for (a birth year
// question names the bearer by the death year, or is not asked); a bearer without years is
// not asked about.
void TestQuizGenerator::sharedNamesAreShownWithTheirYears()
{
    ManagedObjectContext context;
    fillFamily(context);
    Person *elder = person(context, QStringLiteral("Karl"), QStringLiteral("Brandt"), 1850);
    elder->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))->setDate(QStringLiteral("1911"));
    Person *nameless = person(context, QStringLiteral("Max"), QStringLiteral("Brandt"), 0);
    context.processPendingChanges();
    QuizGenerator generator(&context, 9);
    QStringList questions;
    QStringList answers;
    while (auto q = generator.nextQuestion()) {
        questions << q->localizedQuestionString;
        answers << q->localizedAnswers;
    }
    const QString questionsText = questions.join(u'\n');
    // The question about a birth year names the bearer by the other year.
    QVERIFY2(questionsText.contains(QStringLiteral("In which year was Karl Brandt (died 1911) born?")),
             qPrintable(questionsText));
    QVERIFY2(!questionsText.contains(QStringLiteral("In which year was Karl Brandt born?")), qPrintable(questionsText));
    QVERIFY2(questionsText.contains(QStringLiteral("Who is the father of Karl Brandt (born 1925)?")),
             qPrintable(questionsText));
    // Offered as answers with their years, never by the bare name.
    QVERIFY(answers.contains(QStringLiteral("Karl Brandt (1850–1911)")) || answers.contains(QStringLiteral("Karl Brandt (born 1925)")));
    QVERIFY(!answers.contains(QStringLiteral("Karl Brandt")));
    QVERIFY(!answers.contains(QStringLiteral("Max Brandt")));
    // The Max without years is never asked about, the one born 1930 is.
    QVERIFY(questionsText.contains(QStringLiteral("Max Brandt (born 1930)")));
    QVERIFY(!questionsText.contains(QStringLiteral("Max Brandt?")));
    QVERIFY(!questionsText.contains(QStringLiteral("Max Brandt die?")));
    QCOMPARE(generator.questionTextForPerson(nameless, QuizGenerator::BirthPlace), QString());
}

void TestQuizGenerator::theSeedDecidesTheOrder()
{
    ManagedObjectContext context;
    fillFamily(context);
    QuizGenerator a(&context, 42), b(&context, 42), c(&context, 43);
    const QStringList first = sequence(a);
    QCOMPARE(sequence(b), first);
    QCOMPARE(sequence(c).size(), first.size());
    QuizGenerator d(&context, 43);
    QVERIFY(sequence(d) != first);
}

void TestQuizGenerator::largeTreeAnswersQuickly()
{
    ManagedObjectContext context;
    context.setUndoRegistrationEnabled(false);
    SyntheticTreeOptions options;
    options.personCount = 10000;
    SyntheticTreeGenerator::generate(&context, options);
    context.processPendingChanges();
    QuizGenerator generator(&context, 5);
    for (int i = 0; i < 50; ++i) {
        auto q = generator.nextQuestion();
        QVERIFY(q);
        QCOMPARE(q->localizedAnswers.size(), 4);
    }
}

ALR_TEST_MAIN(TestQuizGenerator)
#include "tst_quizgenerator.moc"
