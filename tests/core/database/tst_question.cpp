/*
 * Checks which answers a Question accepts for its buttons and how "do not ask again" is
 * remembered. The marks are kept in UserDefaults as one list of identifiers, shared by all
 * Question objects, so the second test clears the list before it starts and again at its end.
 */
#include "support/TestSupport.h"

#include "core/database/Question.h"
#include "platform/UserDefaults.h"

#include <QApplication>

class TestQuestion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersMatchTheButtons();
    void doNotAskAgainIsKeptPerIdentifier();
};

void TestQuestion::answersMatchTheButtons()
{
    Question question(QStringLiteral("Delete?"), QStringLiteral("It cannot be undone."));
    question.setOkButtonTitle(QStringLiteral("Delete"));
    // Further buttons are answered from 10 upwards in list order: Archive is 10, Move is 11, and
    // 12 is past the end.
    question.setOtherButtonsTitles({QStringLiteral("Archive"), QStringLiteral("Move")});
    QVERIFY(question.isValidAnswer(Question::OKAnswer));
    QVERIFY(!question.isValidAnswer(Question::CancelAnswer)); // no cancel button
    QVERIFY(question.isValidAnswer(10));
    QVERIFY(question.isValidAnswer(11));
    QVERIFY(!question.isValidAnswer(12));
    QVERIFY(!question.isValidAnswer(2));
}

void TestQuestion::doNotAskAgainIsKeptPerIdentifier()
{
    Question::resetAllDoNotAskAgainQuestions();
    Question anonymous(QStringLiteral("Go on?"));
    anonymous.setQuestionAsDoNotAskAgain();
    QVERIFY(!anonymous.shouldNotBeAskedAgain()); // nothing to remember it by

    Question first(QStringLiteral("Go on?"));
    first.setQuestionIdentifierToTrackDoNotAskAgain(QStringLiteral("GoOn"));
    Question other(QStringLiteral("Stop?"));
    other.setQuestionIdentifierToTrackDoNotAskAgain(QStringLiteral("Stop"));
    QVERIFY(!first.shouldNotBeAskedAgain());
    first.setQuestionAsDoNotAskAgain();
    // Marking twice must not store the identifier twice; the list compared below holds one "GoOn".
    first.setQuestionAsDoNotAskAgain();
    QVERIFY(first.shouldNotBeAskedAgain());
    QVERIFY(!other.shouldNotBeAskedAgain());
    QCOMPARE(UserDefaults::standardUserDefaults().stringArrayForKey(
                 Question::DoNotAskAgainDefaultsKey),
             QStringList{QStringLiteral("GoOn")});

    // A new object with another title but the same identifier counts as already answered, because
    // the title plays no part in the lookup.
    Question again(QStringLiteral("Go on, really?"));
    again.setQuestionIdentifierToTrackDoNotAskAgain(QStringLiteral("GoOn"));
    QVERIFY(again.shouldNotBeAskedAgain());
    Question::resetAllDoNotAskAgainQuestions();
    QVERIFY(!again.shouldNotBeAskedAgain());
}

ALR_TEST_MAIN(TestQuestion)
#include "tst_question.moc"
