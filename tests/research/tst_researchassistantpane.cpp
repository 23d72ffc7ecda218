// The research assistant in a main window over a saved database: date, place, gender and
// source questions answered with the keyboard and the mouse, a refused answer, the question
// list (50 rows, answered ones grey, shown again when chosen), the person button and its
// picker, the tree context and its placeholder, the options with their kinds and resets, the
// pull-down that ignores or edits, the list splitter, and a read-only database.

#include "app/MainWindow.h"
#include "controls/ButtonBarButton.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/SourceRelation.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/model/Template.h"
#include "core/research/ResearchAssistantQuestions.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/InteractiveTreeView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"
#include "research/ResearchAssistantNoMoreQuestionsView.h"
#include "research/ResearchAssistantOptionsPresenter.h"
#include "research/ResearchAssistantPane.h"
#include "research/ResearchAssistantQuestionView.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest/QtTest>

#include <memory>

namespace RAQ = ResearchAssistantQuestions;

namespace {

// Blocks the caller for about ms milliseconds while events are still delivered. Timers, queued
// signals and repaints run in that time, so a check placed after it sees what a click or a key set
// in motion.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sets the names and nothing else, so a person from here still lacks gender, birth and source.
// completePerson() fills those in.
Person *person(ManagedObjectContext *context, const QString &first, const QString &last)
{
    Person *p = context->createNewPerson();
    p->setFirstName(first);
    p->setLastName(last);
    return p;
}

// Complete but for what the test leaves out: gender, birth with a placed date, a citation.
Person *completePerson(ManagedObjectContext *context, const QString &first, const QString &last)
{
    Person *p = person(context, first, last);
    p->setGender(Person::Male);
    // The event is made here because the tests reach it through birthEvent() to clear just its
    // date or its place.
    PersonEvent *birth = p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    birth->setDate(QStringLiteral("1950"));
    auto *place = static_cast<Place *>(context->createNewPlace());
    place->setPlaceName(QStringLiteral("Penzance"));
    // A coordinate has to exist, or the tree would also raise a "Where on the map lies Penzance?"
    // question. theTreeShowsThePersonOrThePlaceholder removes it to get exactly that one.
    place->createCoordinate()->setLatitude(50.1);
    // Place and source are created anew on each call, so sixty persons bring sixty places named
    // Penzance. A test that counts places or sources has to allow for that.
    birth->setAssignedPlace(place);
    BaseObject *source = context->createNewSourceAndAssignDefaultTemplate(false);
    source->setValue(QStringLiteral("title"), QStringLiteral("Family Bible"));
    // The citation is an object of its own between person and source. Deleting it leaves the
    // source in the context, which aPickedSourceFillsTheFieldsAndIsCited builds on.
    SourceRelation::createSourceRelation(p, source);
    return p;
}

using TreeBuilder = std::function<void(ManagedObjectContext *)>;

// A database package with a tree, a window over it, and the assistant opened from its
// sidebar function.
struct AssistantWindow
{
    // The tree is finished before the window exists, so the pane finds it complete when it first
    // fetches questions. A QVERIFY that fails in here ends only the constructor; the test body
    // goes on with a half-built object.
    explicit AssistantWindow(const TreeBuilder &build)
    {
        package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("Assistant.alrpkg"))));
        // A false result means success here, hence the negation. save() and setIsInReadOnlyMode()
        // are read the same way in the read-only test.
        QVERIFY(!package->open());
        context = package->managedObjectContext();
        // Comes before build() so that a builder can replace the standard objects, as the place
        // test does with the place templates.
        context->addStandardObjectsIfMissing();
        build(context);
        context->processPendingChanges();
        // Ends the undo group that holds the tree just built. A later undo() then takes back the
        // answer given in the test and not the tree itself.
        context->closeUndoGroup();
        // The window gets a plain pointer to the package, so the package must outlive it.
        window = std::make_unique<MainWindow>(context, package.get(), QStringLiteral("Assistant"));
        window->resize(1200, 800);
        window->initializeContent();
        window->show();
        // Focus and mouse events sent by the tests need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->selectFunctionWithIdentifier(QStringLiteral("ResearchAssistant"));
        waitForQuestions();
    }
    // Until the pane has fetched its questions and shows the first (or says there is none).
    void waitForQuestions()
    {
        // True once the column matches the assistant's state: with questions left, the view must
        // show the current one, and with none left, the "no more" view must be there. Comparing
        // the question itself keeps a view of an earlier question from passing as ready.
        auto shown = [this] {
            if (!pane() || !questionColumn() || !pane()->researchAssistant())
                return false;
            const bool any = !pane()->currentQuestions().isEmpty();
            return any ? questionView() && questionView()->question() == pane()->currentQuestion() : noMoreView() != nullptr;
        };
        // Checks before the first wait and then up to 300 times at 30 ms, which gives the pane
        // about nine seconds. A quick pane costs no more than the rounds it needs.
        for (int i = 0; i < 300 && !shown(); ++i)
            runEventLoop(30);
        // Lets late events run, after which the state is checked once more, so a view that appears
        // and is replaced at once does not count.
        runEventLoop(100);
        QVERIFY(shown());
    }
    // Floating widgets go first, then the window, then the package that the window points to. The
    // window is null when the constructor stopped at opening the package, so it is tested before
    // teardown.
    ~AssistantWindow()
    {
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        if (window)
            window->teardown();
        window.reset();
        package.reset();
    }
    // Null as soon as another kind of pane is current. questionColumn(), questionView() and
    // noMoreView() pass that null on, while list() and openOptions() need the assistant to be
    // open.
    ResearchAssistantPane *pane() const
    {
        return qobject_cast<ResearchAssistantPane *>(window->pathPaneContainerController()->currentPaneController());
    }
    ResearchAssistantPane_Question *questionColumn() const { return pane() ? pane()->questionSubView() : nullptr; }
    ResearchAssistantQuestionView *questionView() const
    {
        return questionColumn() ? questionColumn()->questionView() : nullptr;
    }
    ResearchAssistantNoMoreQuestionsView *noMoreView() const
    {
        return questionColumn() ? questionColumn()->noMoreQuestionsView() : nullptr;
    }
    QTableView *list() const { return pane()->questionListSubView()->tableView(); }
    QString shownQuestion() const { return questionView() ? questionView()->questionTextField()->text() : QString(); }
    // Reads column 1, which holds the question text, from top to bottom. Answered questions come
    // first and the open ones follow, so row numbers in the tests depend on how many were
    // answered.
    QStringList listedQuestions() const
    {
        QStringList out;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            out << list()->model()->index(row, 1).data().toString();
        return out;
    }
    // Finds the button by its object name, "answerButton" followed by the tag. The result is null
    // if the question has no such button, and click() then reports the failure. A question must be
    // showing.
    QPushButton *answerButton(int tag) const
    {
        return questionView()->findChild<QPushButton *>(QStringLiteral("answerButton%1").arg(tag));
    }
    // Insists that a user could press the widget too, since a mouse event sent to a hidden or
    // disabled widget would prove nothing. The wait afterwards lets the answer be stored and the
    // next question appear.
    void click(QWidget *widget)
    {
        QVERIFY(widget && widget->isVisible() && widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton);
        runEventLoop(60);
    }
    // Types at the cursor and does not clear the field first. No event loop runs afterwards, so
    // callers that need a reaction wait themselves.
    void type(QWidget *field, const QString &text)
    {
        QVERIFY(field);
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // The control tagged as the date is a compound view. Keys have to go to the inner widget that
    // it names as its responder, not to the view.
    QWidget *dateField() const
    {
        auto *date = qobject_cast<DateTextFieldView *>(questionView()->controlWithTag(RAQ::DateTag));
        return date ? date->responderToMakeKey() : nullptr;
    }
    // Opens the options popover from its bar button.
    ResearchAssistantOptionsPresenter *openOptions()
    {
        // Null stands for both a hidden button and a popover that did not come up, so callers
        // verify the result before using it.
        ButtonBarButton *options = pane()->optionsButton();
        if (!options || !options->isVisible())
            return nullptr;
        QTest::mouseClick(options, Qt::LeftButton);
        runEventLoop(80);
        auto *presenter = qobject_cast<ResearchAssistantOptionsPresenter *>(pane()->optionsController()->optionsPresenter());
        return presenter && presenter->tableView() && presenter->tableView()->isVisible() ? presenter : nullptr;
    }
    // The wait outlasts the time in which a widget counts as very recently closed. Without it the
    // next press of the same bar button could be taken as part of the closing and open nothing.
    void closeWidgets()
    {
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 100);
    }

    // Declared first and so destroyed last, which keeps the directory in place until window and
    // package have let go of the file inside it.
    QTemporaryDir dir;
    std::unique_ptr<CoreDataPackageController> package;
    ManagedObjectContext *context = nullptr;
    std::unique_ptr<MainWindow> window;
};

// Finds the first visible message box, whether it is a top-level widget or nested below one, and
// null if there is none. This works after a click() only because the alert does not hold up the
// caller.
QMessageBox *openAlert()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
        for (QMessageBox *box : w->findChildren<QMessageBox *>())
            if (box->isVisible())
                return box;
    }
    return nullptr;
}

// Only Ada's birth date is missing.
void adaWithoutBirthDate(ManagedObjectContext *context)
{
    Person *ada = completePerson(context, QStringLiteral("Ada"), QStringLiteral("Marsh"));
    // Clears the date but keeps the event and its place, so "When was Ada Marsh born?" is the sole
    // question and birthEvent() stays usable for the checks.
    ada->birthEvent()->setDate(QString());
    context->setStartPerson(ada);
}

} // namespace

Q_DECLARE_METATYPE(TreeBuilder)

class TestResearchAssistantPane : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The settings outlive a
    // window, so kinds switched off by the options test would otherwise be missing in the tests
    // after it.
    void init()
    {
        // Every test starts with every kind of question on (the options are pane settings).
        UserDefaults::standardUserDefaults().setObject(
            ResearchAssistantPane::ClassName + QLatin1Char('_') + ResearchAssistantPane::DisabledQuestionClassNamesKey,
            QVariant());
        // Forgets the dragged position of the list splitter as well, so
        // theListSplitterStopsBetween200And500 can count on the default width of 300.
        UserDefaults::standardUserDefaults().setObject(
            QStringLiteral("SplitterUserInfo_%1_%2")
                .arg(ResearchAssistantPane::ClassName, ResearchAssistantPane::QuestionListSplitterIdentifier),
            QVariant());
    }
    void aDateIsTypedAndReturnAnswersIt();
    void aRefusedAnswerSaysWhyAndChangesNothing();
    void theQuestionTextShrinksWithItsLength_data();
    void theQuestionTextShrinksWithItsLength();
    void answerButtonsStandCentredWithReturnBoldAndWider();
    void aPlaceIsTypedForTheChosenTemplateOrPicked();
    void aPickedSourceFillsTheFieldsAndIsCited();
    void theListShowsFiftyAndAnsweredOnesGreyAbove();
    void thePersonButtonAsksAboutOnePersonAndTogglesItsPicker();
    void theTreeShowsThePersonOrThePlaceholder();
    void theOptionsSwitchKindsAndAskPutOffQuestionsAgain();
    void thePullDownIgnoresOrEditsTheObject();
    void theListSplitterStopsBetween200And500();
    void aReadOnlyTreeTakesNoAnswers();
    void opensOverTheSampleAndALargeTree();
};

// Follows one answer all the way: typed, saved with Return, shown as done in the list, and taken
// back by undo.
void TestResearchAssistantPane::aDateIsTypedAndReturnAnswersIt()
{
    AssistantWindow w(adaWithoutBirthDate);
    QCOMPARE(w.shownQuestion(), QStringLiteral("When was Ada Marsh born?"));
    QCOMPARE(QApplication::focusWidget(), w.dateField()); // the field takes the keyboard at once
    w.type(w.dateField(), QStringLiteral("12 MAR 1990"));
    QTest::keyClick(w.dateField(), Qt::Key_Return);
    runEventLoop(80);
    Person *ada = w.context->startPerson();
    QCOMPARE(ada->birthEvent()->date(), QStringLiteral("12 MAR 1990"));
    // The date was the one thing missing, so answering it has to lead straight to the "no more"
    // view.
    QVERIFY(w.noMoreView());
    QCOMPARE(w.noMoreView()->message(), QStringLiteral("There are no more questions about your family tree."));
    // The answered question stays in the list, grey.
    QCOMPARE(w.listedQuestions(), QStringList{QStringLiteral("When was Ada Marsh born?")});
    // A foreground colour is set just for answered rows; theListShowsFiftyAndAnsweredOnesGreyAbove
    // checks that an open row has none.
    QVERIFY(w.list()->model()->index(0, 1).data(Qt::ForegroundRole).isValid());

    // Undo takes the answer back and the question returns.
    w.context->undo();
    // The undo goes to the context and not through the pane, which has to notice the change by
    // itself. The longer wait gives it time to fetch the question again.
    runEventLoop(250);
    QVERIFY(ada->birthEvent()->date().isEmpty());
    QCOMPARE(w.shownQuestion(), QStringLiteral("When was Ada Marsh born?"));
    // The grey row of the earlier answer stays, and below it the same question is open again,
    // which makes two.
    QCOMPARE(w.listedQuestions().size(), 2);
}

void TestResearchAssistantPane::aRefusedAnswerSaysWhyAndChangesNothing()
{
    AssistantWindow w(adaWithoutBirthDate);
    w.type(w.dateField(), QStringLiteral("soon-ish"));
    // Counted after typing and before the click, so an equal count later shows that the refused
    // answer left no undo step behind.
    const int steps = w.context->undoStack()->count();
    w.click(w.answerButton(ResearchAssistantBaseQuestion::SaveButtonTag));
    QMessageBox *alert = openAlert();
    QVERIFY(alert);
    // The message has to quote the user's own text, so that it is clear which input was refused.
    QVERIFY2(alert->text().contains(QStringLiteral("“soon-ish” cannot be read as a date")), qPrintable(alert->text()));
    QVERIFY(!alert->iconPixmap().isNull());
    alert->close();
    runEventLoop(50);
    QCOMPARE(w.context->undoStack()->count(), steps);
    QVERIFY(w.context->startPerson()->birthEvent()->date().isEmpty());
    QCOMPARE(w.shownQuestion(), QStringLiteral("When was Ada Marsh born?"));
}

// The rows stand on both sides of each limit: up to 100 characters give 20 points, 101 to 150 give
// 16, and from 151 on it is 12.
void TestResearchAssistantPane::theQuestionTextShrinksWithItsLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("100 characters") << 100 << 20;
    QTest::newRow("101 characters") << 101 << 16;
    QTest::newRow("150 characters") << 150 << 16;
    QTest::newRow("151 characters") << 151 << 12;
}

void TestResearchAssistantPane::theQuestionTextShrinksWithItsLength()
{
    QFETCH(int, length);
    QFETCH(int, pointSize);
    // "When was … born?" around a first name that makes the text that long.
    const int nameLength = length - int(QStringLiteral("When was  Q born?").size());
    // The fixed text "When was  Q born?" has 17 characters, counting the spaces on both sides of
    // the first name. For a length of 100 the name is therefore 83 letters long.
    AssistantWindow w([nameLength](ManagedObjectContext *context) {
        Person *p = completePerson(context, QString(nameLength, QLatin1Char('a')), QStringLiteral("Q"));
        p->birthEvent()->setDate(QString());
        context->setStartPerson(p);
    });
    // Checks the premise before the font: if the wording of the question changed, the size below
    // would be tested at the wrong length.
    QCOMPARE(w.shownQuestion().size(), length);
    QCOMPARE(w.questionView()->questionTextField()->font().pointSize(), pointSize);
}

void TestResearchAssistantPane::answerButtonsStandCentredWithReturnBoldAndWider()
{
    AssistantWindow w(adaWithoutBirthDate);
    ResearchAssistantQuestionView *view = w.questionView();
    QStringList titles;
    // Start values for a running minimum and maximum, so after the loop left and right are the
    // outer edges of the whole row of buttons.
    int left = INT_MAX, right = 0;
    for (QPushButton *button : view->answerButtons()) {
        titles << button->text();
        const bool isReturn = button == view->returnButton();
        QCOMPARE(button->font().bold(), isReturn);
        // The button that Return presses gets 28 pixels beyond its size hint and the others get 4,
        // so a hint of 60 gives 88 or 64.
        QCOMPARE(button->width(), button->sizeHint().width() + (isReturn ? 28 : 4));
        // QRect::bottom() is the last row inside the rectangle, one less than y plus height. With
        // 1 added, the button must end exactly 20 pixels above the bottom of the document.
        QCOMPARE(button->geometry().bottom() + 1, view->innerScrollViewDocumentView()->height() - 20);
        left = qMin(left, button->x());
        right = qMax(right, button->geometry().right() + 1);
    }
    QCOMPARE(titles, (QStringList{"Not Known", "Ask Later", "Save"}));
    const int documentWidth = view->innerScrollViewDocumentView()->width();
    // Both halves are integer divisions and each can lose half a pixel, so a difference of one is
    // allowed.
    QVERIFY(qAbs((left + right) / 2 - documentWidth / 2) <= 1);
    // The label left, the field from x 150.
    QCOMPARE(view->labels().front()->text(), QStringLiteral("Birth date:"));
    QCOMPARE(view->controls().front()->x(), 150);
    TestSupport::grabToPng(w.window.get(), QStringLiteral("researchassistant_date_question"));
}

// Two answers to the same kind of question: Ada's place is typed and becomes a new object, while
// Bo's is picked and must be the existing object.
void TestResearchAssistantPane::aPlaceIsTypedForTheChosenTemplateOrPicked()
{
    AssistantWindow w([](ManagedObjectContext *context) {
        // Makes a template key whose identifier is the name under which a place stores the value,
        // and whose local name becomes the label beside the field.
        auto key = [&](const char *identifier, const char *name) {
            auto *k = context->insertNew<BaseTemplateKey>(QStringLiteral("PlaceTemplateKey"));
            k->setValue(QStringLiteral("identifier"), QString::fromLatin1(identifier));
            k->setLocalName(QString::fromLatin1(name));
            return k;
        };
        // Removes the standard templates so that the pop-up holds just the two made below. With
        // others in between, one press of the Down key would not reach the second.
        for (BaseObject *existing : context->allObjectsOfEntity(QStringLiteral("PlaceTemplate")))
            context->deleteObject(existing);
        auto *town = context->insertNew<BaseTemplate>(QStringLiteral("PlaceTemplate"));
        town->setName(QStringLiteral("Town"));
        // The order values 0 and 1 put Town above "Parish and county", which the keyboard step
        // relies on.
        town->setValue(QStringLiteral("order"), 0);
        town->addTemplateKey(key("town", "Town"));
        auto *parish = context->insertNew<BaseTemplate>(QStringLiteral("PlaceTemplate"));
        parish->setName(QStringLiteral("Parish and county"));
        parish->setValue(QStringLiteral("order"), 1);
        parish->addTemplateKey(key("parish", "Parish"));
        parish->addTemplateKey(key("county", "County"));
        // The question opens with the default template, which is why the first set of labels ends
        // with "Town:".
        context->setDefaultPlaceTemplate(town);
        Person *ada = completePerson(context, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        ada->birthEvent()->setAssignedPlace(nullptr);
        context->setStartPerson(ada);
        Person *bo = completePerson(context, QStringLiteral("Bo"), QStringLiteral("Marsh"));
        bo->birthEvent()->setAssignedPlace(nullptr);
        // Makes Bo a child of Ada, so the end of the test can reach him through allChildren().
        context->createNewFamilyWithMan(ada, nullptr)->addChildToFamily(bo);
        // The place the second answer picks.
        auto *madron = static_cast<Place *>(context->createNewPlace());
        madron->setPlaceName(QStringLiteral("Madron, Cornwall"));
        madron->setToOne(QStringLiteral("placeTemplate"), parish);
        // The values are stored under the key identifiers. When this place is picked later, they
        // fill the Parish and County fields.
        madron->setKeyValues({{QStringLiteral("parish"), QStringLiteral("Madron")},
                              {QStringLiteral("county"), QStringLiteral("Cornwall")}});
        // With a coordinate, Madron raises no map question that would come between the questions
        // expected here.
        madron->createCoordinate();
    });
    QCOMPARE(w.shownQuestion(), QStringLiteral("Where was Ada Marsh born?"));
    ResearchAssistantQuestionView *view = w.questionView();
    // Asks for the view on each call, so the labels read are those on screen at that moment.
    auto labels = [&] {
        QStringList out;
        for (QLabel *label : w.questionView()->labels())
            out << label->text();
        return out;
    };
    QCOMPARE(labels(), (QStringList{"Place template:", "Town:"}));
    // The second template, chosen with the keyboard, brings its two fields.
    auto *popUp = qobject_cast<QComboBox *>(view->controlWithTag(RAQ::PlaceTemplateTag));
    QVERIFY(popUp);
    popUp->setFocus();
    // On a pop-up that has focus but is closed, the Down key selects the next entry without
    // opening the list.
    QTest::keyClick(popUp, Qt::Key_Down);
    runEventLoop(50);
    QCOMPARE(labels(), (QStringList{"Place template:", "Parish:", "County:"}));
    TestSupport::grabToPng(w.window.get(), QStringLiteral("researchassistant_place_question"));
    // The fields of a template are tagged upwards from FirstPlaceKeyTag in key order, so here the
    // first is the parish and the next one the county.
    w.type(view->controlWithTag(RAQ::FirstPlaceKeyTag), QStringLiteral("St Ives"));
    w.type(view->controlWithTag(RAQ::FirstPlaceKeyTag + 1), QStringLiteral("Cornwall"));
    QTest::keyClick(view->controlWithTag(RAQ::FirstPlaceKeyTag + 1), Qt::Key_Return);
    runEventLoop(80);
    Person *ada = w.context->startPerson();
    auto *place = static_cast<Place *>(ada->birthEvent()->assignedPlace());
    QVERIFY(place);
    // The typed values are joined in key order with a comma, and the text must match what the next
    // question shows.
    QCOMPARE(place->normalLocationString(), QStringLiteral("St Ives, Cornwall"));
    QCOMPARE(place->keyValues().value(QStringLiteral("county")).toString(), QStringLiteral("Cornwall"));

    // The new place is asked about next; it is put off.
    QCOMPARE(w.shownQuestion(), QStringLiteral("Where on the map lies St Ives, Cornwall?"));
    // The question arose because a typed place has no coordinate yet. Putting it off clears the
    // way to Bo without changing the place.
    w.click(w.answerButton(ResearchAssistantBaseQuestion::LaterButtonTag));
    // Bo's place is picked from the tree: the pop-up and the fields follow the place.
    QCOMPARE(w.shownQuestion(), QStringLiteral("Where was Bo Marsh born?"));
    // Fetched again, since the pointer from above belongs to Ada's question.
    view = w.questionView();
    auto *select = view->findChild<QPushButton *>(QStringLiteral("selectPlaceButton"));
    w.click(select);
    // The cast pointer shares ownership, so the picker object stays valid even if the view drops
    // it on commit.
    auto picker = std::dynamic_pointer_cast<PlaceSelectionWidget>(view->openPicker());
    QVERIFY(picker && picker->isOpen());
    BaseObject *madron = nullptr;
    for (BaseObject *p : w.context->allObjectsOfEntity(QStringLiteral("Place")))
        if (static_cast<Place *>(p)->normalLocationString() == QLatin1String("Madron, Cornwall"))
            madron = p;
    // Selecting and committing in code takes the place of choosing a row in the picker and
    // confirming it.
    picker->setSelectedPlaces({madron});
    picker->commit();
    runEventLoop(50);
    QCOMPARE(qobject_cast<QComboBox *>(view->controlWithTag(RAQ::PlaceTemplateTag))->currentText(),
             QStringLiteral("Parish and county"));
    QCOMPARE(qobject_cast<QLineEdit *>(view->controlWithTag(RAQ::FirstPlaceKeyTag))->text(), QStringLiteral("Madron"));
    QCOMPARE(qobject_cast<QLineEdit *>(view->controlWithTag(RAQ::FirstPlaceKeyTag + 1))->text(),
             QStringLiteral("Cornwall"));
    // Counted before saving. An equal count afterwards, together with the pointer comparison,
    // shows that the picked place itself was used and no copy was made.
    const int places = w.context->countForEntity(QStringLiteral("Place"));
    w.click(w.answerButton(ResearchAssistantBaseQuestion::SaveButtonTag));
    Person *bo = static_cast<Person *>(ada->allChildren().front());
    QCOMPARE(bo->birthEvent()->assignedPlace(), madron);
    QCOMPARE(w.context->countForEntity(QStringLiteral("Place")), places);
}

void TestResearchAssistantPane::aPickedSourceFillsTheFieldsAndIsCited()
{
    AssistantWindow w([](ManagedObjectContext *context) {
        Person *ada = completePerson(context, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        // Takes away the citation alone. The source remains as the only one in the context, so
        // anySourceInContext() below can return nothing else.
        context->deleteObject(ada->sourceRelations().front());
        context->setStartPerson(ada);
    });
    QCOMPARE(w.shownQuestion(), QStringLiteral("Which source tells about Ada Marsh?"));
    ResearchAssistantQuestionView *view = w.questionView();
    w.click(view->findChild<QPushButton *>(QStringLiteral("selectSourceButton")));
    auto picker = std::dynamic_pointer_cast<SourceSelectionWidget>(view->openPicker());
    QVERIFY(picker && picker->isOpen());
    BaseObject *bible = w.context->anySourceInContext();
    picker->setSelectedObjects({bible});
    picker->commit();
    runEventLoop(50);
    auto *title = qobject_cast<QLineEdit *>(view->controlWithTag(RAQ::SourceTitleTag));
    auto *date = qobject_cast<QLineEdit *>(view->controlWithTag(RAQ::SourceDateTag));
    QCOMPARE(title->text(), QStringLiteral("Family Bible"));
    // The fields show the data of an existing source, so they are locked and cannot suggest that
    // typing would change it.
    QVERIFY(!title->isEnabled() && !date->isEnabled());
    // The choice itself is kept as the last control state under a tag of its own, next to the
    // states of the visible fields.
    QCOMPARE(view->controlStates().last().value(ResearchAssistantQuestion_Controls_Tag).toInt(), RAQ::SourceSelectionTag);
    w.click(w.answerButton(ResearchAssistantBaseQuestion::SaveButtonTag));
    Person *ada = w.context->startPerson();
    // One citation, pointing to the picked source, and still one source in all: saving linked the
    // object and created none.
    QCOMPARE(int(ada->sourceRelations().size()), 1);
    QCOMPARE(ada->sourceRelations().front()->toOne(QStringLiteral("source")), bible);
    QCOMPARE(w.context->countForEntity(QStringLiteral("Source")), 1);
}

void TestResearchAssistantPane::theListShowsFiftyAndAnsweredOnesGreyAbove()
{
    AssistantWindow w([](ManagedObjectContext *context) {
        // Sixty persons named P00 to P59, each lacking only the gender, give sixty questions, ten
        // more than the list shows.
        for (int i = 0; i < 60; ++i)
            completePerson(context, QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Q"))
                ->setGender(Person::UnknownGender);
    });
    QCOMPARE(w.listedQuestions().size(), 50);
    const QString first = w.shownQuestion();
    // Holds the last of the fifty rows, at index 49.
    const QString fiftyFirstBefore = w.listedQuestions().last();
    // The gender is picked with the keyboard in the pop-up, then saved.
    auto *gender = qobject_cast<QComboBox *>(w.questionView()->controlWithTag(RAQ::GenderTag));
    QCOMPARE(gender->currentText(), QStringLiteral("Unknown"));
    gender->setFocus();
    // Up works on the closed pop-up as well. Two presses are needed because one other entry stands
    // between Unknown and Male.
    QTest::keyClick(gender, Qt::Key_Up);
    QTest::keyClick(gender, Qt::Key_Up);
    QCOMPARE(gender->currentText(), QStringLiteral("Male"));
    w.click(w.answerButton(ResearchAssistantBaseQuestion::SaveButtonTag));
    const QStringList rows = w.listedQuestions();
    // One answered row and fifty open ones. The old rows 0 to 49 keep their places, with row 0 now
    // grey, and a question not listed before fills row 50.
    QCOMPARE(rows.size(), 51);
    QCOMPARE(rows.front(), first);
    QVERIFY(w.list()->model()->index(0, 1).data(Qt::ForegroundRole).isValid());
    QVERIFY(!w.list()->model()->index(1, 1).data(Qt::ForegroundRole).isValid());
    QCOMPARE(rows[49], fiftyFirstBefore);
    QVERIFY(rows[50] != fiftyFirstBefore); // a further question moved up
    // The pane moves on to the first open question, which stands right below the grey row.
    QCOMPARE(w.shownQuestion(), rows[1]);
    // Choosing the grey row shows the answered question again.
    const QRect cell = w.list()->visualRect(w.list()->model()->index(0, 1));
    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // table around it.
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, cell.center());
    runEventLoop(50);
    QCOMPARE(w.shownQuestion(), first);
    // "Ask Later" from the list's context menu is not there, but "Not Known" on the next one is.
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, w.list()->visualRect(w.list()->model()->index(1, 1)).center());
    runEventLoop(50);
    QCOMPARE(w.shownQuestion(), rows[1]);
    // The menu is requested for the selected row and not popped up, so no open menu has to be
    // dealt with in the test.
    QMenu *menu = w.pane()->questionListSubView()->menuForSelectedObjects(
        w.pane()->questionListSubView()->selectedObjectsForContextualMenu());
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    menu->actions()[1]->trigger(); // do not ask this question again
    runEventLoop(50);
    // Leaves out the two rows at the top, where answered questions stand, and checks that the
    // refused one is not among the open ones.
    QVERIFY(!w.listedQuestions().mid(2).contains(rows[1]));
}

void TestResearchAssistantPane::thePersonButtonAsksAboutOnePersonAndTogglesItsPicker()
{
    AssistantWindow w([](ManagedObjectContext *context) {
        for (const char *name : {"Ada", "Bo", "Cy"})
            completePerson(context, QString::fromLatin1(name), QStringLiteral("Marsh"))->setGender(Person::UnknownGender);
    });
    QCOMPARE(w.listedQuestions().size(), 3);
    ButtonBarButton *button = w.pane()->selectPersonButton();
    w.click(button);
    // The test holds the picker too, so isOpen() can still be asked after the pane has closed it.
    std::shared_ptr<PersonSelectionWidget> picker = w.pane()->personPicker();
    QVERIFY(picker && picker->isOpen());
    // A second quick click closes the picker instead of opening another.
    w.click(button);
    QVERIFY(!picker->isOpen());
    // The pane may have forgotten the picker or may still hold the closed one. What it must not
    // hold is a second picker made by the quick click.
    QVERIFY(!w.pane()->personPicker() || w.pane()->personPicker() == picker);
    // Once this time has passed, a click on the button opens the picker again and no longer counts
    // as belonging to the last closing.
    runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 100);
    w.click(button);
    picker = w.pane()->personPicker();
    QVERIFY(picker && picker->isOpen());
    Person *bo = nullptr;
    for (BaseObject *p : w.context->allPersonsInContext())
        if (static_cast<Person *>(p)->firstName() == QLatin1String("Bo"))
            bo = static_cast<Person *>(p);
    picker->setSelectedObjects({bo});
    picker->commit();
    runEventLoop(60);
    // Of three open questions just Bo's is left, so the list now covers the chosen person and
    // nobody else.
    QCOMPARE(w.listedQuestions(), QStringList{QStringLiteral("What is the gender of Bo Marsh?")});
    w.click(w.answerButton(ResearchAssistantBaseQuestion::NotKnownButtonTag));
    QVERIFY(w.noMoreView());
    // The wording differs from the message for the whole tree, because Ada and Cy still have open
    // questions outside this choice.
    QCOMPARE(w.noMoreView()->message(), QStringLiteral("There are no more questions about this person."));
    TestSupport::grabToPng(w.window.get(), QStringLiteral("researchassistant_no_more_for_person"));
    // Lifts the limit to one person, and the questions of the others come back without a new fetch
    // being asked for here.
    w.click(w.noMoreView()->useAllObjectsButton());
    QCOMPARE(w.listedQuestions().size(), 3); // Bo's answered one, the two others
    QVERIFY(w.shownQuestion() != QLatin1String("What is the gender of Bo Marsh?"));
}

void TestResearchAssistantPane::theTreeShowsThePersonOrThePlaceholder()
{
    AssistantWindow w([](ManagedObjectContext *context) {
        Person *ada = completePerson(context, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        // The missing gender gives a first question about a person, and the coordinate removed
        // below gives a second about a place. The two subjects are what makes the context column
        // switch.
        ada->setGender(Person::UnknownGender);
        context->setStartPerson(ada);
        auto *place = static_cast<Place *>(ada->birthEvent()->assignedPlace());
        place->removeCoordinate();
    });
    // The column is kept across both questions. It hides one of its two views and shows the other,
    // so the pointer is still good after the answer.
    ResearchAssistantPane_Context *context = w.pane()->contextSubView();
    QVERIFY(context->interactiveTreeView() && context->interactiveTreeView()->isVisible());
    QCOMPARE(context->interactiveTreeView()->rootObject().value<BaseObject *>(), w.context->startPerson());
    QVERIFY(!context->placeholderView()->isVisible());
    // The next question is about a place: the placeholder picture instead of the tree.
    w.click(w.answerButton(ResearchAssistantBaseQuestion::LaterButtonTag));
    QCOMPARE(w.shownQuestion(), QStringLiteral("Where on the map lies Penzance?"));
    QVERIFY(!context->interactiveTreeView()->isVisible());
    QVERIFY(context->placeholderView()->isVisible());
    TestSupport::grabToPng(w.window.get(), QStringLiteral("researchassistant_coordinates_placeholder"));
}

void TestResearchAssistantPane::theOptionsSwitchKindsAndAskPutOffQuestionsAgain()
{
    AssistantWindow w([](ManagedObjectContext *context) {
        Person *ada = completePerson(context, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        ada->setGender(Person::UnknownGender);
        ada->birthEvent()->setDate(QString());
        context->setStartPerson(ada);
    });
    // The birth date is asked before the gender, the same order in which their kinds appear in the
    // options table.
    QCOMPARE(w.listedQuestions(), (QStringList{"When was Ada Marsh born?", "What is the gender of Ada Marsh?"}));
    ResearchAssistantOptionsPresenter *options = w.openOptions();
    QVERIFY(options);
    QTableWidget *kinds = options->tableView();
    QCOMPARE(kinds->rowCount(), 8);
    QCOMPARE(kinds->item(0, ResearchAssistantOptionsPresenter::NameColumn)->text(), QStringLiteral("Missing birth date"));
    // Unchecking every kind leaves no question.
    for (int row = 0; row < kinds->rowCount(); ++row) {
        // The click lands on the name and not on the check box, so a press on the text has to
        // toggle the kind as well.
        const QRect cell = kinds->visualItemRect(kinds->item(row, ResearchAssistantOptionsPresenter::NameColumn));
        QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QVERIFY(w.noMoreView());
    QVERIFY(w.listedQuestions().isEmpty());
    // The disabled kinds are held by class name, one entry for each of the eight rows.
    QCOMPARE(w.pane()->disabledQuestionClassNames().size(), 8);
    // The gender kind again.
    const QRect gender = kinds->visualItemRect(kinds->item(3, ResearchAssistantOptionsPresenter::NameColumn));
    // Row 3 is the gender kind. Turning on this one alone must bring back the gender question and
    // leave the birth date question out.
    QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, gender.center());
    QCOMPARE(w.listedQuestions(), QStringList{"What is the gender of Ada Marsh?"});
    QCOMPARE(kinds->item(3, ResearchAssistantOptionsPresenter::EnabledColumn)->checkState(), Qt::Checked);
    // The popover has to be gone before an answer button is clicked, and the wait inside allows
    // the options button to open it again later.
    w.closeWidgets();

    // Put off, then asked again from the options.
    w.click(w.answerButton(ResearchAssistantBaseQuestion::LaterButtonTag));
    QVERIFY(w.noMoreView());
    options = w.openOptions();
    QVERIFY(options);
    // Brings back questions answered with "Ask Later" and leaves those answered with "Not Known"
    // alone, as the second half of the test shows.
    w.click(options->resetAllLaterQuestionsButton());
    QCOMPARE(w.shownQuestion(), QStringLiteral("What is the gender of Ada Marsh?"));
    w.closeWidgets();
    // Refused, then asked again with the other reset.
    w.click(w.answerButton(ResearchAssistantBaseQuestion::NotKnownButtonTag));
    QVERIFY(w.noMoreView());
    options = w.openOptions();
    w.click(options->resetAllLaterQuestionsButton());
    QVERIFY(w.noMoreView()); // "not known" is not a put-off question
    w.click(options->resetAllQuestionsButton());
    QCOMPARE(w.shownQuestion(), QStringLiteral("What is the gender of Ada Marsh?"));
}

void TestResearchAssistantPane::thePullDownIgnoresOrEditsTheObject()
{
    AssistantWindow w([](ManagedObjectContext *context) {
        Person *ada = completePerson(context, QStringLiteral("Ada"), QStringLiteral("Marsh"));
        ada->setGender(Person::UnknownGender);
        ada->birthEvent()->setDate(QString());
        context->setStartPerson(ada);
        completePerson(context, QStringLiteral("Bo"), QStringLiteral("Lind"))->setGender(Person::UnknownGender);
    });
    // Ada's birth date, Ada's gender and Bo's gender.
    QCOMPARE(w.listedQuestions().size(), 3);
    QToolButton *pullDown = w.questionView()->optionsButton();
    QVERIFY(pullDown && pullDown->isVisible());
    QMenu *menu = pullDown->menu();
    QStringList items;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            items << a->text();
    QCOMPARE(items, (QStringList{"Ask Nothing More About This Person", "Edit Person…"}));
    // Ignoring applies to the person and not to the question shown, so both of Ada's questions
    // disappear at once.
    menu->actions().front()->trigger();
    runEventLoop(50);
    QCOMPARE(w.listedQuestions(), QStringList{"What is the gender of Bo Lind?"});
    // Edit leaves the assistant for the person's editor.
    w.questionView()->optionsButton()->menu()->actions().last()->trigger();
    // Longer than after an answer, because the window replaces the whole pane here.
    runEventLoop(300);
    QObject *current = w.window->pathPaneContainerController()->currentPaneController();
    QVERIFY(current && !qobject_cast<ResearchAssistantPane *>(current));
    QCOMPARE(QString::fromLatin1(current->metaObject()->className()), QStringLiteral("EditPersonPane"));
}

void TestResearchAssistantPane::theListSplitterStopsBetween200And500()
{
    AssistantWindow w(adaWithoutBirthDate);
    FunctionPaneContainerView *container = w.pane()->functionPaneContainerView();
    FunctionPaneContainerViewSplitterView *splitter =
        container->splitterForIdentifier(ResearchAssistantPane::QuestionListSplitterIdentifier);
    QVERIFY(splitter);
    // Reads the width anew on each call, before and after the drags.
    auto listWidth = [&] { return w.pane()->questionListSubView()->view()->width(); };
    // The view is one pixel narrower than the width set for it, so the default of 300 gives 299.
    QCOMPARE(listWidth(), 300 - 1);
    // The list lies to the right of the splitter, so a drag to the right makes it narrower. Both
    // drags go far past the limits: 2000 pixels right must stop at 200, and 2000 left from there
    // at 500.
    for (const auto &[delta, width] : {std::pair{2000, 200}, std::pair{-2000, 500}}) {
        // Taken anew in each pass, because the first drag has moved the splitter.
        const QPoint from = splitter->geometry().center();
        // The container handles the drag, so the events go to it at the splitter's position. The
        // movement comes in two steps, half the way and then the rest, with the button held down.
        QTest::mousePress(container, Qt::LeftButton, {}, from);
        QTest::mouseMove(container, from + QPoint(delta / 2, 0));
        QTest::mouseMove(container, from + QPoint(delta, 0));
        QTest::mouseRelease(container, Qt::LeftButton, {}, from + QPoint(delta, 0));
        runEventLoop(80);
        QCOMPARE(listWidth(), width - 1);
    }
}

void TestResearchAssistantPane::aReadOnlyTreeTakesNoAnswers()
{
    // The function is offered for trees that can be written; a tree that turns read-only while
    // the assistant is open shows its question without taking answers.
    AssistantWindow w(adaWithoutBirthDate);
    // Saves the new tree before the package is switched to read-only.
    QVERIFY(!w.package->save());
    QVERIFY(!w.package->setIsInReadOnlyMode(true));
    runEventLoop(100);
    // The switch may make the pane build its question again, so the buttons are looked at only
    // when it has settled.
    w.waitForQuestions();
    QVERIFY(w.questionView());
    for (QPushButton *button : w.questionView()->answerButtons())
        QVERIFY(!button->isEnabled());
    // The first entry is "Ask Nothing More About This Person", which would have to be stored in
    // the tree.
    QVERIFY(!w.questionView()->optionsButton()->menu()->actions().front()->isEnabled());
    // Tries the keyboard way as well: disabled buttons alone would not show that Return in the
    // field is refused. What counts is that the stored date stays empty.
    w.type(w.dateField(), QStringLiteral("1990"));
    QTest::keyClick(w.dateField(), Qt::Key_Return);
    runEventLoop(60);
    QVERIFY(w.context->startPerson()->birthEvent()->date().isEmpty());
    // The options still open in a read-only tree, but both resets are off because they would
    // change it.
    ResearchAssistantOptionsPresenter *options = w.openOptions();
    QVERIFY(options);
    QVERIFY(!options->resetAllQuestionsButton()->isEnabled());
    QVERIFY(!options->resetAllLaterQuestionsButton()->isEnabled());
}

void TestResearchAssistantPane::opensOverTheSampleAndALargeTree()
{
    // Each pass has its own database and window, and both are gone before the next pass begins.
    for (bool large : {false, true}) {
        AssistantWindow w([large](ManagedObjectContext *context) {
            if (large) {
                // Ten thousand persons are generated without recording undo steps. Registration is
                // switched on again before the fixture closes the undo group.
                context->setUndoRegistrationEnabled(false);
                SyntheticTreeOptions options;
                options.personCount = 10000;
                SyntheticTreeGenerator::generate(context, options);
                context->setUndoRegistrationEnabled(true);
            } else {
                QVERIFY(SampleTreeFixture::importSampleTree(context));
            }
        });
        QVERIFY(w.questionView());
        QVERIFY(!w.listedQuestions().isEmpty());
        // Fifty is the upper limit and not the expected number, as the sample may have fewer
        // questions to ask.
        QVERIFY(w.listedQuestions().size() <= 50);
        // Nothing has been answered yet, so there are no grey rows on top and the first row is the
        // question on screen.
        QCOMPARE(w.shownQuestion(), w.listedQuestions().front());
        TestSupport::grabToPng(w.window.get(), large ? QStringLiteral("researchassistant_large")
                                                     : QStringLiteral("researchassistant_sample"));
        // Put off one after the other: the next question comes each time.
        for (int i = 0; i < 3; ++i) {
            // Compares with the question just put off, so it would be noticed if the same one came
            // straight back.
            const QString before = w.shownQuestion();
            w.click(w.answerButton(ResearchAssistantBaseQuestion::LaterButtonTag));
            QVERIFY(w.shownQuestion() != before);
        }
    }
}

ALR_TEST_MAIN(TestResearchAssistantPane)
#include "tst_researchassistantpane.moc"
