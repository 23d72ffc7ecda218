/*
 * Checks two dialogs: the alert that puts a Question to the user, and the sheet that asks for a
 * name to save under. For the alerts, makeQuestion() builds the question,
 * QuestionPresentationHelper shows it on m_window, openAlertOf() finds the message box among that
 * window's children and buttonTitled() picks the button to click; the answer arrives as a tag in a
 * callback. The name sheet reports to a delegate, here a Recorder that notes the calls. init() has
 * to run before each case, as it clears stored suppressions and makes a new window.
 */
#include "support/TestSupport.h"

#include "core/database/Question.h"
#include "panes/CustomSaveSheetController.h"
#include "panes/QuestionPresentationHelper.h"
#include "panes/QuestionPresentationHelperAlert.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

namespace {

// Works because an alert's message box is a child of the window it is shown on. Hidden boxes are
// skipped, so one already answered but not yet deleted does not count. Null means that no alert is
// up.
QMessageBox *openAlertOf(QWidget &window)
{
    for (QMessageBox *box : window.findChildren<QMessageBox *>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

QAbstractButton *buttonTitled(QMessageBox *box, const QString &title)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

// The order of the titles is also the order in which the tests expect the buttons. A title left
// out gives no button of that kind, and a question without an identifier offers no suppression
// box.
Question makeQuestion(const QString &ok, const QString &cancel, const QStringList &others,
                      const QString &identifier = QString())
{
    Question question(QStringLiteral("Delete “Alice Lorimer”?"),
                      QStringLiteral("Her events and notes are deleted with her."));
    question.setOkButtonTitle(ok);
    question.setCancelButtonTitle(cancel);
    question.setOtherButtonsTitles(others);
    question.setQuestionIdentifierToTrackDoNotAskAgain(identifier);
    return question;
}

// An alert that says when it is released.
class ReleasedAlert : public QuestionPresentationHelperAlert
{
public:
    ReleasedAlert(const Question &question, bool *released)
        : QuestionPresentationHelperAlert(question)
        , m_released(released)
    {
        addButtonWithTitleAndTag(question.okButtonTitle(), Question::OKAnswer);
        addButtonWithTitleAndTag(question.cancelButtonTitle(), Question::CancelAnswer);
    }
    ~ReleasedAlert() override { *m_released = true; }

private:
    // Points to a flag in the test, which must outlive the alert because the destructor writes to
    // it.
    bool *m_released;
};

// Overrides cancelChanges() alone and so stands for a delegate that does not handle save or
// discard. The name is read inside the callback, to show that it can be had at that moment.
class Recorder : public CustomSaveSheetControllerDelegate
{
public:
    QStringList calls;
    QString nameSeen;
    void cancelChanges(CustomSaveSheetController *controller) override
    {
        calls << QStringLiteral("cancel");
        nameSeen = controller->saveName();
    }
};

class SaveRecorder : public Recorder
{
public:
    void saveChanges(CustomSaveSheetController *controller) override
    {
        calls << QStringLiteral("save");
        nameSeen = controller->saveName();
    }
    void discardChanges(CustomSaveSheetController *) override { calls << QStringLiteral("discard"); }
};

} // namespace

class TestQuestions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void answersAreTheButtonTags_data();
    void answersAreTheButtonTags();
    void suppressionIsStoredOnlyOnOk_data();
    void suppressionIsStoredOnlyOnOk();
    void suppressedQuestionWithoutOkIsAsked();
    void missingQuestionAnswersCancel();
    void anAlertGoesOnceAnsweredOrWithItsWindow_data();
    void anAlertGoesOnceAnsweredOrWithItsWindow();
    void escapeIsTheCancelButton();
    void nameSheetSaveNeedsAName();
    void nameSheetRunModal();
    void nameSheetTellsOnlyWhatTheDelegateHas();
    void nameSheetWithoutDiscard();
    void nameSheetAsSheet();
    void screenshot();

private:
    // Made anew by init(). Null before the first case and after one that deleted the window
    // itself; init() copes with both, since deleting null does nothing.
    QMainWindow *m_window = nullptr;
};

// Qt Test calls this before each case and each data row. Without the reset, a row that suppresses
// DeletePersonQuestion would keep the next row's alert from appearing.
void TestQuestions::init()
{
    Question::resetAllDoNotAskAgainQuestions();
    delete m_window;
    m_window = new QMainWindow;
    m_window->resize(700, 500);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestQuestions::answersAreTheButtonTags_data()
{
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QList<int>>("tags");
    // Tags run in button order: OK is 1, Cancel is 0 and the others count up from 10 in the order
    // of their titles.
    QTest::newRow("ok, cancel and two others")
        << "Delete" << "Cancel" << QStringList{"Keep Notes", "Move"} << QList<int>{1, 0, 10, 11};
    QTest::newRow("only others") << "" << "" << QStringList{"Merge", "Keep Both"}
                                 << QList<int>{10, 11};
    QTest::newRow("ok only") << "OK" << "" << QStringList{} << QList<int>{1};
    QTest::newRow("cancel and others") << "" << "Stop" << QStringList{"Go On"}
                                       << QList<int>{0, 10};
}

void TestQuestions::answersAreTheButtonTags()
{
    QFETCH(QString, ok);
    QFETCH(QString, cancel);
    QFETCH(QStringList, others);
    QFETCH(QList<int>, tags);
    const Question question = makeQuestion(ok, cancel, others);
    const auto alert = QuestionPresentationHelper::configuredAlertForQuestion(&question);
    QCOMPARE(alert->tags(), tags);
    QVERIFY(!alert->showsSuppressionButton());
    QCOMPARE(alert->messageText(), question.message());
    QCOMPARE(alert->informativeText(), question.informative());

    // Rebuilds the expected button order so that titles.at(i) belongs to tags.at(i): for Stop and
    // Go On with tags 0 and 10, the click at i = 1 must answer 10.
    QStringList titles;
    if (!ok.isEmpty())
        titles << ok;
    if (!cancel.isEmpty())
        titles << cancel;
    titles << others;
    for (int i = 0; i < titles.size(); ++i) {
        QList<int> answers;
        QuestionPresentationHelper::showQuestion(&question, m_window,
                                                 [&](int answer) { answers << answer; });
        QMessageBox *box = openAlertOf(*m_window);
        QVERIFY(box);
        QCOMPARE(box->buttons().size(), titles.size());
        // The first button is the default even when that is Cancel, as in the row with Stop and Go
        // On.
        QCOMPARE(box->defaultButton()->text(), titles.first());
        // showQuestion() returns while the alert is still open; the answer comes only with the
        // click.
        QVERIFY(answers.isEmpty());
        buttonTitled(box, titles.at(i))->click();
        QCOMPARE(answers, QList<int>{tags.at(i)});
    }
}

void TestQuestions::suppressionIsStoredOnlyOnOk_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("suppressed");
    QTest::newRow("ticked, OK") << "Delete" << true << true;
    // A tick counts only together with OK. Otherwise a later question would be answered OK for a
    // user who never chose that.
    QTest::newRow("ticked, Cancel") << "Cancel" << true << false;
    QTest::newRow("ticked, other") << "Keep Notes" << true << false;
    QTest::newRow("not ticked, OK") << "Delete" << false << false;
}

void TestQuestions::suppressionIsStoredOnlyOnOk()
{
    QFETCH(QString, button);
    QFETCH(bool, ticked);
    QFETCH(bool, suppressed);
    const Question question = makeQuestion(QStringLiteral("Delete"), QStringLiteral("Cancel"),
                                           {QStringLiteral("Keep Notes")},
                                           QStringLiteral("DeletePersonQuestion"));
    QList<int> answers;
    QuestionPresentationHelper::showQuestion(&question, m_window,
                                             [&](int answer) { answers << answer; });
    QMessageBox *box = openAlertOf(*m_window);
    QVERIFY(box);
    QVERIFY(box->checkBox());
    box->checkBox()->setChecked(ticked);
    buttonTitled(box, button)->click();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(question.shouldNotBeAskedAgain(), suppressed);

    // Asked again: a suppressed question answers OK at once, without an alert.
    QuestionPresentationHelper::showQuestion(&question, m_window,
                                             [&](int answer) { answers << answer; });
    // With Delete ticked, the list goes from {1} to {1, 1} without a click. Otherwise the second
    // answer is still outstanding, so the size stays 1 until Cancel adds 0.
    if (suppressed) {
        QCOMPARE(answers, (QList<int>{1, 1}));
        QVERIFY(!openAlertOf(*m_window));
    } else {
        QCOMPARE(answers.size(), 1);
        QVERIFY(openAlertOf(*m_window));
        buttonTitled(openAlertOf(*m_window), QStringLiteral("Cancel"))->click();
        QCOMPARE(answers.last(), 0);
    }
}

void TestQuestions::suppressedQuestionWithoutOkIsAsked()
{
    // Another question shares the identifier and was suppressed through its OK button.
    makeQuestion(QStringLiteral("OK"), QString(), {}, QStringLiteral("SharedIdentifier"))
        .setQuestionAsDoNotAskAgain();
    const Question question = makeQuestion(QString(), QStringLiteral("Stop"),
                                           {QStringLiteral("Go On")},
                                           QStringLiteral("SharedIdentifier"));
    QVERIFY(question.shouldNotBeAskedAgain());
    QList<int> answers;
    QuestionPresentationHelper::showQuestion(&question, m_window,
                                             [&](int answer) { answers << answer; });
    // The stored suppression would answer OK, but this question has no OK button and its caller
    // could not expect that answer. So the alert appears although shouldNotBeAskedAgain() is true,
    // and Go On, the first other button, answers 10.
    QVERIFY(answers.isEmpty());
    QMessageBox *box = openAlertOf(*m_window);
    QVERIFY(box);
    buttonTitled(box, QStringLiteral("Go On"))->click();
    QCOMPARE(answers, QList<int>{10});
}

void TestQuestions::missingQuestionAnswersCancel()
{
    QVERIFY(!QuestionPresentationHelper::configuredAlertForQuestion(nullptr));
    QList<int> answers;
    QuestionPresentationHelper::showQuestion(nullptr, m_window,
                                             [&](int answer) { answers << answer; });
    // With no question there is nothing to show, yet the callback still runs before showQuestion()
    // returns, so a caller waiting for an answer gets Cancel.
    QCOMPARE(answers, QList<int>{0});
    QVERIFY(!openAlertOf(*m_window));
}

void TestQuestions::anAlertGoesOnceAnsweredOrWithItsWindow_data()
{
    QTest::addColumn<bool>("closeTheWindow");
    QTest::newRow("answered") << false;
    QTest::newRow("its window closes first") << true;
}

void TestQuestions::anAlertGoesOnceAnsweredOrWithItsWindow()
{
    QFETCH(bool, closeTheWindow);
    const Question question = makeQuestion(QStringLiteral("Delete"), QStringLiteral("Cancel"), {});
    bool released = false;
    QList<int> answers;
    QuestionPresentationHelper::showConfiguredAlert(std::make_unique<ReleasedAlert>(question, &released),
                                                    m_window, [&](int answer) { answers << answer; });
    QMessageBox *box = openAlertOf(*m_window);
    QVERIFY(box);
    QVERIFY(!released);
    if (closeTheWindow) {
        // The message box goes with its parent window. That must free the alert too, without
        // reporting an answer nobody gave.
        delete m_window;
        m_window = nullptr;
        QVERIFY(answers.isEmpty());
    } else {
        buttonTitled(box, QStringLiteral("Delete"))->click();
        QCOMPARE(answers, QList<int>{Question::OKAnswer});
    }
    QVERIFY(released);
    // Runs deletions that are still queued now, while released and answers are in scope for
    // anything they may touch.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestQuestions::escapeIsTheCancelButton()
{
    const Question question = makeQuestion(QStringLiteral("Replace"), QStringLiteral("Keep"),
                                           {QStringLiteral("Rename")});
    QList<int> answers;
    QuestionPresentationHelper::showQuestion(&question, m_window,
                                             [&](int answer) { answers << answer; });
    QMessageBox *box = openAlertOf(*m_window);
    QVERIFY(box);
    // The Cancel button is titled Keep here and a third button is present, so Escape has to be
    // tied to the Cancel answer and not to a wording.
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(answers, QList<int>{0});
}

void TestQuestions::nameSheetSaveNeedsAName()
{
    CustomSaveSheetController sheet;
    // No name was proposed, so Save starts disabled; typing one letter enables it and deleting
    // that letter disables it again.
    QVERIFY(!sheet.saveButton()->isEnabled());
    sheet.openSheetForWindow(m_window);
    QTest::keyClicks(sheet.saveNameField(), QStringLiteral("L"));
    QVERIFY(sheet.saveButton()->isEnabled());
    QTest::keyClick(sheet.saveNameField(), Qt::Key_Backspace);
    QVERIFY(!sheet.saveButton()->isEnabled());
    // Return does not get round the disabled button.
    QTest::keyClick(sheet.saveNameField(), Qt::Key_Return);
    QVERIFY(sheet.saveSheet()->isVisible());
    QVERIFY(!sheet.saveButtonPressed());
    sheet.cancelButton()->click();

    // A name passed to the constructor enables Save without any typing.
    CustomSaveSheetController proposed(QStringLiteral("Lorimer Family"));
    QVERIFY(proposed.saveButton()->isEnabled());
    QCOMPARE(proposed.saveName(), QStringLiteral("Lorimer Family"));
}

void TestQuestions::nameSheetRunModal()
{
    SaveRecorder delegate;
    CustomSaveSheetController sheet(QStringLiteral("Untitled"));
    sheet.setDelegate(&delegate);
    sheet.setModalWindowTitle(QStringLiteral("New Family Tree"));
    sheet.setUserData(7);
    // runModal() blocks until the sheet ends, so the steps are queued first and run inside its
    // event loop. They have to finish with a key or button that closes the sheet, or runModal()
    // would not return.
    QTimer::singleShot(0, &sheet, [&] {
        QVERIFY(sheet.isRunningModal());
        QCOMPARE(QApplication::activeModalWidget(), sheet.saveSheet());
        sheet.saveNameField()->setText(QStringLiteral("Lorimer Family"));
        QTest::keyClick(sheet.saveNameField(), Qt::Key_Return);
    });
    sheet.runModal();
    QVERIFY(sheet.saveButtonPressed());
    QVERIFY(!sheet.cancelButtonPressed());
    QCOMPARE(sheet.saveName(), QStringLiteral("Lorimer Family"));
    QCOMPARE(delegate.calls, QStringList{"save"});
    QCOMPARE(delegate.nameSeen, QStringLiteral("Lorimer Family"));
    QCOMPARE(sheet.saveSheet()->windowTitle(), QStringLiteral("New Family Tree"));
    QCOMPARE(sheet.userData().toInt(), 7);

    // A second run clears the pressed flags.
    QTimer::singleShot(0, &sheet, [&] { sheet.discardButton()->click(); });
    sheet.runModal();
    QVERIFY(!sheet.saveButtonPressed());
    QVERIFY(sheet.discardButtonPressed());
    QCOMPARE(delegate.calls, (QStringList{"save", "discard"}));
}

void TestQuestions::nameSheetTellsOnlyWhatTheDelegateHas()
{
    Recorder delegate; // answers cancelChanges only
    CustomSaveSheetController sheet(QStringLiteral("Scope"));
    sheet.setDelegate(&delegate);
    sheet.openSheetForWindow(m_window);
    sheet.cancelButton()->click();
    QCOMPARE(delegate.calls, QStringList{"cancel"});
    QVERIFY(sheet.cancelButtonPressed());
    sheet.openSheetForWindow(m_window);
    // Recorder leaves saveChanges() to the base class. Save still sets its flag and closes the
    // sheet, and the list keeps only the earlier cancel.
    sheet.saveButton()->click();
    QVERIFY(sheet.saveButtonPressed());
    QVERIFY(!sheet.saveSheet()->isVisible());
    QCOMPARE(delegate.calls, QStringList{"cancel"});
}

void TestQuestions::nameSheetWithoutDiscard()
{
    SaveRecorder delegate;
    CustomSaveSheetController sheet(QStringLiteral("Smith Line"));
    sheet.setDelegate(&delegate);
    sheet.setDiscardButtonHidden(true);
    sheet.openSheetForWindow(m_window);
    // Asked only once the sheet is open, as a button in a closed window is never visible.
    QVERIFY(!sheet.discardButton()->isVisible());
    sheet.saveButton()->click();
    sheet.openSheetForWindow(m_window);
    sheet.cancelButton()->click();
    QCOMPARE(delegate.calls, (QStringList{"save", "cancel"}));
}

void TestQuestions::nameSheetAsSheet()
{
    SaveRecorder delegate;
    auto sheet = std::make_shared<CustomSaveSheetController>(QStringLiteral("Report"));
    std::weak_ptr<CustomSaveSheetController> watch = sheet;
    sheet->setDelegate(&delegate);
    sheet->openSheetForWindow(m_window);
    QDialog *window = sheet->saveSheet();
    QCOMPARE(window->windowModality(), Qt::WindowModal);
    // Window-modal blocks only the parent window, and openSheetForWindow() returns while the sheet
    // is up; running modal is the state of runModal() alone.
    QVERIFY(!sheet->isRunningModal());
    // The open sheet now has to keep its controller alive. Escape counts as Cancel, reports to the
    // delegate and ends that hold, though perhaps only when the event loop runs again.
    sheet.reset();
    QVERIFY(!watch.expired());
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(delegate.calls, QStringList{"cancel"});
    QTRY_VERIFY(watch.expired());
}

void TestQuestions::screenshot()
{
    CustomSaveSheetController sheet(QStringLiteral("Lorimer Family"));
    sheet.setMessageText(QStringLiteral("Name the new family tree"));
    sheet.setInformativeText(QStringLiteral("The tree is saved in your family trees folder."));
    sheet.openSheetForWindow(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(sheet.saveSheet()));
    QVERIFY(QFile::exists(TestSupport::grabToPng(sheet.saveSheet(), QStringLiteral("name-sheet"))));
    sheet.cancelButton()->click();

    // The identifier is given so that the picture includes the suppression box.
    const Question question = makeQuestion(QStringLiteral("Delete"), QStringLiteral("Cancel"),
                                           {QStringLiteral("Keep Notes")},
                                           QStringLiteral("DeletePersonQuestion"));
    QuestionPresentationHelper::showQuestion(&question, m_window, [](int) {});
    QMessageBox *box = openAlertOf(*m_window);
    QVERIFY(box);
    QVERIFY(QFile::exists(TestSupport::grabToPng(box, QStringLiteral("question-alert"))));
    buttonTitled(box, QStringLiteral("Cancel"))->click();
}

ALR_TEST_MAIN(TestQuestions)
#include "tst_question.moc"
