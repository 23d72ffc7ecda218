/*
 * Drives a freeform date field with key clicks and focus changes and checks when typed text
 * reaches the description's value and in which written form it comes back. A DateForm puts the
 * control and a plain line edit into one window, and moving the focus to the line edit is how a
 * test ends an editing run. Its setter counts the assignments, which tells one commit from two.
 * The user defaults and the date parser's formats are shared by the whole process, so initTestCase
 * sets them before the tests run, and the expected strings depend on them.
 */
#include "FreeformTestHelpers.h"

#include "controls/AutoCompleteTextView.h"

#include "core/dates/DateParser.h"
#include "core/forms/FreeformControlsDateTextFieldControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "freeform/FreeformControlsDateTextFieldControl.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QUndoStack>

namespace {

// A form with one date control over a stored value; the setter counts the assignments and
// writes dates as GEDCOM, as a core object would normalise them.
struct DateForm
{
    // The same object goes into the form's section, so a test can swap the setter or disable the
    // control here after the view is built. Getter and setter capture this, so a DateForm has to
    // stay where it was constructed.
    std::shared_ptr<FreeformControlsDateTextFieldControlDescription> description =
        std::make_shared<FreeformControlsDateTextFieldControlDescription>("date");
    std::shared_ptr<FreeformControlsDescription> form = std::make_shared<FreeformControlsDescription>();
    QWidget window;
    QLineEdit *other = nullptr;
    FreeformControlsView *view = nullptr;
    // Plays the model: the getter reads it and the setter writes it.
    QString value;
    int assignments = 0;

    // Fills the description before the view is built from it. The initial value goes straight into
    // value and not through the setter, so a preset form still starts with zero assignments.
    explicit DateForm(int look = 1, const QString &initialValue = QString()) : value(initialValue)
    {
        description->setLook(look);
        description->setTitleLabel(QStringLiteral("Date"));
        description->setValueGetter([this] { return QVariant(value); });
        description->setValueSetter([this](const QVariant &v) {
            ++assignments;
            const auto date = DateParser::dateFromString(v.toString());
            // With the formats of initTestCase "12.3.1890" becomes "12 MAR 1890"; text that gives
            // no date is kept as it came.
            value = date ? date->gedcomString() : v.toString();
        });
        auto section = std::make_shared<FreeformControlsSectionDescription>();
        section->setControlDescriptions({description});
        form->setSections({section});
        window.resize(320, 200);
        view = new FreeformControlsView(QRect(0, 0, 320, 150), form, &window);
        other = new QLineEdit(&window);
        other->setGeometry(0, 160, 100, 24);
        window.show();
        window.activateWindow();
        // Focus changes take effect only in an active window, which the window system may grant
        // later, so tests that type or move the focus first wait with qWaitForWindowActive.
        QApplication::setActiveWindow(&window);
    }
    FreeformControlsDateTextFieldControl *control() const
    {
        // Looked up anew on each call, so after a rebuild it yields the new control. The cast is
        // unchecked: whatever a test puts under "date" has to be a date control.
        return static_cast<FreeformControlsDateTextFieldControl *>(view->findControlForIdentifier("date"));
    }
    DateTextFieldView *field() const { return control()->dateTextFieldView(); }
    // Adds to the text already there and does not replace it. The focus is set first because the
    // keys are sent straight to the text view, and an editing run has to begin as it would for a
    // user.
    void type(const QString &text)
    {
        field()->responderToMakeKey()->setFocus();
        QTest::keyClicks(field()->autoCompleteTextView(), text);
    }
};

} // namespace

class TestFreeformDateTextFieldControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void typingThenLeavingAssignsOnce();
    void returnThenLeavingAssignsOnce();
    void pickerChoiceOutsideEditingAssignsAtOnce();
    void undoLivesForOneEditingRun();
    void commitThatReplacesTheForm_data();
    void commitThatReplacesTheForm();
    void storedDatesShownInTheDateForm_data();
    void storedDatesShownInTheDateForm();
    void descriptionDrivesTheField_data();
    void descriptionDrivesTheField();
    void screenshots();
};

void TestFreeformDateTextFieldControl::initTestCase()
{
    // Without animations a change of state can be checked straight after the call that caused it.
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    DateParser::initDateParser();
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "en");
    // Day before month: "12.3.1890" is read as 12 March, not as 3 December.
    DateParser::setParseDateFormats({QVariantMap{{DateParser::FormatStringKey, "d.M.y"}}});
}

void TestFreeformDateTextFieldControl::typingThenLeavingAssignsOnce()
{
    DateForm f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QVERIFY(f.control());
    f.type("12.3.1890");
    // Ten keys typed and nothing assigned yet; the control only knows that its text differs.
    QCOMPARE(f.assignments, 0);
    QVERIFY(f.control()->textFieldContentIsUserChangedButNotAssigned());
    f.other->setFocus();
    QCOMPARE(f.assignments, 1);
    // The field shows the description's value, not the typed text, written as the date
    // preferences write dates.
    QCOMPARE(f.value, QStringLiteral("12 MAR 1890"));
    // Value and field differ in case: GEDCOM writes "MAR", the English display form "Mar".
    QCOMPARE(f.field()->stringValue(), QStringLiteral("12 Mar 1890"));
    QVERIFY(!f.control()->textIsCurrentlyEditing());
}

void TestFreeformDateTextFieldControl::returnThenLeavingAssignsOnce()
{
    DateForm f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.type("abt 1850");
    // Return commits while the field keeps the focus, so leaving it afterwards finds nothing new
    // to assign and the count stays at 1.
    QTest::keyClick(f.field()->autoCompleteTextView(), Qt::Key_Return);
    QCOMPARE(f.assignments, 1);
    QCOMPARE(f.value, QStringLiteral("ABT 1850"));
    f.other->setFocus();
    QCOMPARE(f.assignments, 1);
    // Focus without typing assigns nothing.
    f.field()->responderToMakeKey()->setFocus();
    f.other->setFocus();
    QCOMPARE(f.assignments, 1);
}

void TestFreeformDateTextFieldControl::pickerChoiceOutsideEditingAssignsAtOnce()
{
    DateForm f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // The picker takes the focus from the field, which ends its editing run.
    f.other->setFocus();
    // Calls the picker's callback directly, without a sheet, hence the nullptr. A date without a
    // day is enough: "March 1890" is stored as "MAR 1890".
    f.field()->datePickerSheetDidCommitDateString(nullptr, QStringLiteral("March 1890"));
    QCOMPARE(f.assignments, 1);
    QCOMPARE(f.value, QStringLiteral("MAR 1890"));
}

void TestFreeformDateTextFieldControl::undoLivesForOneEditingRun()
{
    DateForm f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.type("1850");
    // The pointer is kept past the end of editing, because the last check needs the same stack to
    // be empty, not a new one.
    QUndoStack *stack = f.control()->dateTextFieldUndoManager();
    QVERIFY(stack->canUndo());
    // One undo takes back all four digits, so the typing counts as one step.
    QTest::keySequence(f.field()->autoCompleteTextView(), QKeySequence::Undo);
    QCOMPARE(f.field()->stringValue(), QString());
    QTest::keySequence(f.field()->autoCompleteTextView(), QKeySequence::Redo);
    QCOMPARE(f.field()->stringValue(), QStringLiteral("1850"));
    f.other->setFocus();
    QVERIFY(!stack->canUndo());
    // Emptying the stack leaves the committed value alone.
    QCOMPARE(f.value, QStringLiteral("1850"));
}

void TestFreeformDateTextFieldControl::commitThatReplacesTheForm_data()
{
    QTest::addColumn<int>("commit");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("tab") << int(Qt::Key_Tab);
    // 0 stands for no key: the test moves the focus instead.
    QTest::newRow("leaving") << 0;
}

// The model change of a commit may rebuild the form the field stands in, from inside the
// field's own key or focus handling: the old control goes, the value is kept, and the new form
// shows it and can be typed into.
void TestFreeformDateTextFieldControl::commitThatReplacesTheForm()
{
    QFETCH(int, commit);
    DateForm f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // Unlike the setter of DateForm this one stores the text unparsed, so the value can be
    // compared with exactly what was typed.
    f.description->setValueSetter([&f](const QVariant &v) {
        ++f.assignments;
        f.value = v.toString();
        auto fresh = std::make_shared<FreeformControlsDateTextFieldControlDescription>("date");
        fresh->setValueGetter([&f] { return QVariant(f.value); });
        // Neither counts nor rebuilds, so the second commit at the end of the test is an ordinary
        // one.
        fresh->setValueSetter([&f](const QVariant &again) { f.value = again.toString(); });
        auto section = std::make_shared<FreeformControlsSectionDescription>();
        section->setControlDescriptions({fresh});
        f.form->setSections({section});
        // As an editor card does when the core reports the change.
        f.view->rebuild(true);
    });
    // A QPointer turns null when its object is deleted, which shows below whether the old control
    // really went.
    QPointer<FreeformControlsDateTextFieldControl> old = f.control();
    QPointer<AutoCompleteTextView> text = f.field()->autoCompleteTextView();
    f.type("between 1850 and 1855");
    if (commit)
        QTest::keyClick(text, Qt::Key(commit));
    else
        f.other->setFocus();
    // Objects released with deleteLater stay until deferred deletions are handled, so these are
    // sent here before old is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.assignments, 1);
    QCOMPARE(f.value, QStringLiteral("between 1850 and 1855"));
    QVERIFY(!old);
    QVERIFY(f.control() && f.control() != old);
    const QString shown = DateParser::displayStringForDateString(f.value);
    QCOMPARE(f.field()->stringValue(), shown);
    f.type(QStringLiteral(" x"));
    QTest::keyClick(f.field()->autoCompleteTextView(), Qt::Key_Return);
    // The user edits the displayed text, so the second commit holds the display form plus " x",
    // not the wording typed first.
    QCOMPARE(f.value, shown + QStringLiteral(" x"));
}

// Each row gives a stored text and how it reads under English and German date preferences. The
// stored text itself stays the same in both.
void TestFreeformDateTextFieldControl::storedDatesShownInTheDateForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("shownInGerman");
    QTest::newRow("imported") << "24 MAY 1819"
                              << "24 May 1819"
                              << "24 Mai 1819";
    QTest::newRow("qualified") << "ABT 1821"
                               << "abt 1821"
                               << "um 1821";
    QTest::newRow("typed") << "3.3.1850"
                           << "3 Mar 1850"
                           << "3 Mär 1850";
    QTest::newRow("range") << "bet 1850 and 1855"
                           << "bet. 1850 and 1855"
                           << "zw. 1850 und 1855";
    // Text that is no date passes through unchanged in either language.
    QTest::newRow("unreadable") << "spring 1850"
                                << "spring 1850"
                                << "spring 1850";
}

void TestFreeformDateTextFieldControl::storedDatesShownInTheDateForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, shownInGerman);
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setString(DateParser::DefaultStringFromDateFormatString, "d MMM y");
    DateForm f(1, stored);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(f.field()->stringValue(), shown);
    // Entering and leaving the field keeps the stored form.
    f.field()->responderToMakeKey()->setFocus();
    // A key that moves the cursor but changes no text, so leaving the field must not assign.
    QTest::keyClick(f.field()->autoCompleteTextView(), Qt::Key_End);
    f.other->setFocus();
    QCOMPARE(f.assignments, 0);
    QCOMPARE(f.value, stored);
    // A new language under the date preferences rewrites the shown date at once.
    defaults.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "de");
    // Read without a rebuild or a turn of the event loop: the field has to follow the preference
    // inside the setString call.
    QCOMPARE(f.field()->stringValue(), shownInGerman);
    defaults.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "en");
    QCOMPARE(f.field()->stringValue(), shown);
    QCOMPARE(f.assignments, 0);
    // What the user types is stored as typed and shown in the standard form.
    f.field()->responderToMakeKey()->setFocus();
    QTest::keyClick(f.field()->autoCompleteTextView(), Qt::Key_End);
    // The field holds exactly shown here, so one Backspace per character from the end empties it.
    for (qsizetype i = 0; i < shown.size(); ++i)
        QTest::keyClick(f.field()->autoCompleteTextView(), Qt::Key_Backspace);
    QTest::keyClicks(f.field()->autoCompleteTextView(), "1.2.1900");
    QTest::keyClick(f.field()->autoCompleteTextView(), Qt::Key_Return);
    QCOMPARE(f.assignments, 1);
    QCOMPARE(f.value, QStringLiteral("1 FEB 1900"));
    QCOMPARE(f.field()->stringValue(), QStringLiteral("1 Feb 1900"));
    // Drops the format again, so later tests run with the default one.
    defaults.removeObjectForKey(DateParser::DefaultStringFromDateFormatString);
}

// The two look numbers are separate scales: description looks 0 and 1 both give field look 2, and
// look 2 gives 1.
void TestFreeformDateTextFieldControl::descriptionDrivesTheField_data()
{
    QTest::addColumn<int>("descriptionLook");
    QTest::addColumn<int>("fieldLook");
    QTest::newRow("plain") << 0 << 2;
    QTest::newRow("on white") << 1 << 2;
    QTest::newRow("on tint") << 2 << 1;
}

void TestFreeformDateTextFieldControl::descriptionDrivesTheField()
{
    QFETCH(int, descriptionLook);
    QFETCH(int, fieldLook);
    DateForm f(descriptionLook);
    QCOMPARE(f.field()->look(), fieldLook);
    QVERIFY(f.field()->showDatePickerButton());
    QVERIFY(f.field()->showAlertIconForMalformedDates());
    QVERIFY(f.field()->editable());
    f.description->setEnabled(false);
    f.view->rebuild(true);
    spinEventLoop();
    QVERIFY(!f.field()->editable());
    // The disabled field still is the control's entry into the key chain.
    QCOMPARE(f.control()->firstKeyView(), f.field()->responderToMakeKey());
    // The control needs more height than its field alone; the form also gives it the title "Date".
    QVERIFY(f.control()->requiredHeightForWidth(300) > f.field()->sizeThatFits(QSize(300, 1000)).height());
}

void TestFreeformDateTextFieldControl::screenshots()
{
    AppearanceController appearance(qApp);
    for (int dark = 0; dark <= 1; ++dark) {
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                               : AppearanceController::ForceLight);
        CommonColorsHelper::userInterfaceAppearanceChanged();
        for (int look = 0; look <= 2; ++look) {
            // Look 1 gets a text that is no date, the case the field's alert icon is meant for;
            // the others get a range.
            DateForm f(look, look == 1 ? QStringLiteral("sometime") : QStringLiteral("BET 1850 AND 1860"));
            f.window.setAutoFillBackground(true);
            // Keeps the cursor out of the date field in the picture.
            f.other->setFocus();
            spinEventLoop();
            // No pixels are compared; the check fails only when the grab comes back empty.
            QVERIFY(!TestSupport::grabToPng(&f.window, QStringLiteral("date-control-look%1%2")
                                                           .arg(look)
                                                           .arg(dark ? "-dark" : "-light"))
                         .isEmpty());
        }
    }
    appearance.teardown();
}

// The Q_OBJECT class is defined in a source file, so its generated moc code has to be included
// after it.
ALR_TEST_MAIN(TestFreeformDateTextFieldControl)
#include "tst_freeformdatetextfieldcontrol.moc"
