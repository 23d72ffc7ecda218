// The family quiz in a main window: cards swing in, a click marks the answer right or wrong
// with a burst of stars, the next card comes three seconds later, the score line and the
// Restart button, the score across visits, and the messages of a tree too small.

#include "app/MainWindow.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "research/FamilyQuizPane.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QAbstractAnimation>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

#include <memory>

namespace {

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

Person *person(ManagedObjectContext &context, const QString &first, int born)
{
    // A new database's event types, so that a birth is known as one.
    ConclusionType::addOrUpdateStandardConclusionTypes(&context, false, QString());
    Person *p = context.createNewPerson();
    p->setFirstName(first);
    p->setLastName(QStringLiteral("Brandt"));
    p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(QString::number(born));
    return p;
}

struct QuizWindow
{
    enum Tree { Sample, Large, Tiny, Family };
    explicit QuizWindow(Tree tree)
    {
        FamilyQuizPane::setSeedForTesting(9);
        context->setUndoRegistrationEnabled(false);
        if (tree == Sample) {
            SampleTreeFixture::importSampleTree(context.get());
        } else if (tree == Large) {
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context.get(), options);
        } else if (tree == Tiny) {
            person(*context, QStringLiteral("Solo"), 1900);
        } else {
            // Six unrelated persons born in six years: six cards, then no more.
            person(*context, QStringLiteral("Hugo"), 1900);
            person(*context, QStringLiteral("Ilse"), 1903);
            for (int i = 0; i < 4; ++i)
                person(*context, QStringLiteral("Kid%1").arg(i), 1925 + 2 * i);
        }
        context->processPendingChanges();
        context->setUndoRegistrationEnabled(true);
        window = std::make_unique<MainWindow>(context.get(), nullptr, QStringLiteral("Quiz"));
        window->resize(1100, 760);
        window->initializeContent();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        open();
    }
    ~QuizWindow()
    {
        if (window)
            window->teardown();
        window.reset();
        context.reset();
    }
    void open()
    {
        window->selectFunctionWithIdentifier(QStringLiteral("FamilyQuiz"));
        for (int i = 0; i < 100 && !(pane() && pane()->quizView()); ++i)
            runEventLoop(30);
        QVERIFY(pane() && pane()->quizView());
        runEventLoop(200);
    }
    FamilyQuizPane *pane() const
    {
        return qobject_cast<FamilyQuizPane *>(window->pathPaneContainerController()->currentPaneController());
    }
    FamilyQuizPaneView *view() const { return pane()->quizView(); }
    FamilyQuizPaneQuestionLayer *card() const { return view()->currentQuestionLayer(); }
    // Clicks an answer of the card on screen, as a user does.
    void clickAnswer(bool right)
    {
        FamilyQuizPaneQuestionLayer *c = card();
        QVERIFY(c);
        const int correct = c->quizQuestionObject().correctAnswerIndex;
        const int index = right ? correct : (correct + 1) % 4;
        FamilyQuizPaneAnswerButton *button = c->buttons()[size_t(index)];
        const QPoint at = view()->mapFromScene(button->mapToScene(button->boundingRect().center()));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
    }
    // The card on screen has stopped swinging and no next card is on its way.
    bool cardIsAtRest() const
    {
        if (view()->newQuestionIsComing())
            return false;
        if (FamilyQuizPaneQuestionLayer *c = card()) {
            for (const QAbstractAnimation *a : c->findChildren<QAbstractAnimation *>())
                if (a->state() == QAbstractAnimation::Running)
                    return false;
        }
        return true;
    }
    // Waits for the state, not for a time: under load the animations run late.
    void waitForCardAtRest() { QTRY_VERIFY_WITH_TIMEOUT(cardIsAtRest(), 30000); }
    // Waits until the answered card has been replaced, or the tree has run out of cards.
    void waitForNextCard(FamilyQuizPaneQuestionLayer *answered)
    {
        QTRY_VERIFY_WITH_TIMEOUT(card() != answered || view()->errorBadge(), 30000);
    }

    std::unique_ptr<ManagedObjectContext> context = std::make_unique<ManagedObjectContext>();
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestFamilyQuizPane : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scoreLine_data();
    void scoreLine();
    void swingInFollowsItsKeyFrames();
    void answersScoreAndBringTheNextCard();
    void aSecondClickOnAnAnsweredCardDoesNothing();
    void scoreSurvivesLeavingThePaneAndRestartClearsIt();
    void tooSmallATreeSaysSo();
    void opensOverTheSampleAndALargeTree();
};

void TestFamilyQuizPane::scoreLine_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("line");
    QTest::newRow("right, right, wrong") << 2 << 3 << "2 of 3 right (67 %)";
    QTest::newRow("one right") << 1 << 1 << "1 of 1 right (100 %)";
    QTest::newRow("1 of 8 rounds up") << 1 << 8 << "1 of 8 right (13 %)";
    QTest::newRow("none yet") << 0 << 0 << "0 of 0 right (0 %)";
}

void TestFamilyQuizPane::scoreLine()
{
    QFETCH(int, correct);
    QFETCH(int, total);
    QFETCH(QString, line);
    QCOMPARE(FamilyQuizPaneView::answersString(correct, total), line);
}

void TestFamilyQuizPane::swingInFollowsItsKeyFrames()
{
    const QSizeF size(800, 600);
    // From above the left edge to the middle, overshooting by 20 and then 15 points.
    QCOMPARE(FamilyQuizPaneView::swingInPosition(0, size), QPointF(-400, -600));
    QCOMPARE(FamilyQuizPaneView::swingInPosition(0.65 * 3, size), QPointF(420, 300));
    QCOMPARE(FamilyQuizPaneView::swingInPosition(0.8 * 3, size), QPointF(385, 300));
    QCOMPARE(FamilyQuizPaneView::swingInPosition(3, size), QPointF(400, 300));
    QCOMPARE(FamilyQuizPaneView::swingInRotation(0), 0.9);
    QCOMPARE(FamilyQuizPaneView::swingInRotation(0.8), -0.2);
    QCOMPARE(FamilyQuizPaneView::swingInRotation(1.6), 0.1);
    QCOMPARE(FamilyQuizPaneView::swingInRotation(3.2), 0.0);
}

void TestFamilyQuizPane::answersScoreAndBringTheNextCard()
{
    QuizWindow w(QuizWindow::Family);
    QVERIFY(w.card());
    runEventLoop(1200);
    TestSupport::grabToPng(w.window.get(), QStringLiteral("familyquiz_midswing"));
    w.waitForCardAtRest();
    QVERIFY(!w.view()->restartButton()->isEnabled());
    FamilyQuizPaneQuestionLayer *first = w.card();
    w.clickAnswer(true);
    QCOMPARE(w.view()->totalAnswers(), 1);
    QCOMPARE(w.view()->correctAnswers(), 1);
    QCOMPARE(w.view()->correctAnswersTextLayer()->text(), QStringLiteral("1 of 1 right (100 %)"));
    QVERIFY(w.view()->restartButton()->isEnabled());
    // The green burst spreads over the whole width at the click's height.
    QCOMPARE(w.view()->effectLayers().size(), 1);
    FamilyQuizClickEffectLayer *burst = w.view()->effectLayers().first();
    QVERIFY(burst->starsBounds().width() > w.view()->viewport()->width() * 0.95);
    QVERIFY(burst->animatingLayersCount() > 0);
    QPointer<FamilyQuizClickEffectLayer> burstAlive(burst);
    QCOMPARE(first->buttons()[size_t(first->quizQuestionObject().correctAnswerIndex)]->mark(),
             FamilyQuizPaneAnswerButton::CorrectMark);
    QCOMPARE(w.card(), first);
    QElapsedTimer sinceAnswer;
    sinceAnswer.start();
    runEventLoop(300);
    TestSupport::grabToPng(w.window.get(), QStringLiteral("familyquiz_right_answer"));
    // The card stays for three seconds, then flies out as the next one comes.
    w.waitForNextCard(first);
    // A coarse timer may fire up to 5 % early, and the clock here started after the click.
    QVERIFY2(sinceAnswer.elapsed() >= 2500, qPrintable(QString::number(sinceAnswer.elapsed())));
    QVERIFY(w.card());
    QCOMPARE(w.view()->movingOutCount(), 1);
    w.waitForCardAtRest();
    QTRY_COMPARE_WITH_TIMEOUT(w.view()->movingOutCount(), 0, 30000);
    // The burst goes once its stars have faded.
    QTRY_VERIFY_WITH_TIMEOUT(burstAlive.isNull(), 30000);

    FamilyQuizPaneQuestionLayer *second = w.card();
    w.clickAnswer(true);
    w.waitForNextCard(second);
    w.waitForCardAtRest();
    FamilyQuizPaneQuestionLayer *third = w.card();
    w.clickAnswer(false);
    QCOMPARE(w.view()->correctAnswersTextLayer()->text(), QStringLiteral("2 of 3 right (67 %)"));
    // The wrong answer is marked and the right one shown.
    const int correct = third->quizQuestionObject().correctAnswerIndex;
    QCOMPARE(third->buttons()[size_t(correct)]->mark(), FamilyQuizPaneAnswerButton::CorrectMark);
    QCOMPARE(third->buttons()[size_t((correct + 1) % 4)]->mark(), FamilyQuizPaneAnswerButton::WrongMark);
}

void TestFamilyQuizPane::aSecondClickOnAnAnsweredCardDoesNothing()
{
    QuizWindow w(QuizWindow::Family);
    w.waitForCardAtRest();
    w.clickAnswer(false);
    w.clickAnswer(true);
    w.clickAnswer(false);
    QCOMPARE(w.view()->totalAnswers(), 1);
    QCOMPARE(w.view()->correctAnswers(), 0);
    // Quick answers ask for one next card only.
    QVERIFY(w.view()->newQuestionIsComing());
    FamilyQuizPaneQuestionLayer *answered = w.card();
    w.view()->showNextQuestion();
    w.waitForNextCard(answered);
    QVERIFY(!w.view()->newQuestionIsComing());
    QCOMPARE(w.view()->movingOutCount(), 1);
}

void TestFamilyQuizPane::scoreSurvivesLeavingThePaneAndRestartClearsIt()
{
    QuizWindow w(QuizWindow::Family);
    w.waitForCardAtRest();
    FamilyQuizPaneQuestionLayer *first = w.card();
    w.clickAnswer(true);
    w.waitForNextCard(first);
    w.waitForCardAtRest();
    w.clickAnswer(false);
    QCOMPARE(w.view()->correctAnswersTextLayer()->text(), QStringLiteral("1 of 2 right (50 %)"));
    // Away and back through the history.
    w.window->selectFunctionWithIdentifier(QStringLiteral("ChangeLog"));
    for (int i = 0; i < 100 && w.pane(); ++i)
        runEventLoop(30);
    QVERIFY(w.window->canGoBackInHistory());
    w.window->goBackInHistory();
    for (int i = 0; i < 100 && !(w.pane() && w.pane()->quizView()); ++i)
        runEventLoop(30);
    QVERIFY(w.pane());
    runEventLoop(300);
    QCOMPARE(w.view()->correctAnswersTextLayer()->text(), QStringLiteral("1 of 2 right (50 %)"));
    QVERIFY(w.card());
    // Restart clears the score here and in what the pane keeps.
    QVERIFY(w.view()->restartButton()->isEnabled());
    QTest::mouseClick(w.view()->restartButton(), Qt::LeftButton);
    QCOMPARE(w.view()->correctAnswersTextLayer()->text(), QStringLiteral("0 of 0 right (0 %)"));
    QVERIFY(!w.view()->restartButton()->isEnabled());
    QCOMPARE(w.pane()->functionPaneDescription()->attribute(FamilyQuizPane::TotalAnswersKey).toInt(), 0);
}

void TestFamilyQuizPane::tooSmallATreeSaysSo()
{
    {
        QuizWindow w(QuizWindow::Tiny);
        QVERIFY(!w.card());
        QVERIFY(w.view()->errorBadge());
        QCOMPARE(w.view()->errorBadge()->errorString(), L10n::app(QStringLiteral("_FamilyQuizPane_NotEnoughData")));
    }
    // Six cards, then the tree has no more.
    QuizWindow w(QuizWindow::Family);
    for (int i = 0; i < 6; ++i) {
        w.waitForCardAtRest();
        QVERIFY2(w.card(), qPrintable(QString::number(i)));
        FamilyQuizPaneQuestionLayer *answered = w.card();
        w.clickAnswer(true);
        w.waitForNextCard(answered);
        if (w.view()->errorBadge())
            break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(w.view()->errorBadge(), 30000);
    QCOMPARE(w.view()->errorBadge()->errorString(), L10n::app(QStringLiteral("_FamilyQuizPane_EnterMoreData")));
}

void TestFamilyQuizPane::opensOverTheSampleAndALargeTree()
{
    for (QuizWindow::Tree tree : {QuizWindow::Sample, QuizWindow::Large}) {
        QuizWindow w(tree);
        QVERIFY(w.card());
        QCOMPARE(w.card()->buttons().size(), size_t(4));
        QVERIFY(!w.view()->errorBadge());
    }
}

ALR_TEST_MAIN(TestFamilyQuizPane)
#include "tst_familyquizpane.moc"
