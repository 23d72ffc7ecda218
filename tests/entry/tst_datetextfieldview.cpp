/*
 * Checks the date text field: its text, highlighting, undo, completion, placeholder, warning icon,
 * layout and link to the date picker. A new field on a shown window is made for each test, with a
 * recorder as its delegate that counts the calls it gets. Text enters either through
 * setStringValue() or as real key events in the inner text view, which needs the focus first.
 * Tests compare the counters with a value noted beforehand where the exact number of change
 * reports does not matter. Fields are torn down before their parent window is deleted.
 */
#include "support/TestSupport.h"

#include "controls/AutoCompleteWindow.h"
#include "core/dates/DateParser.h"
#include "entry/DateTextFieldView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Counts the delegate calls, so a test can check that something was reported once or not at all.
// It is reset in init(), and the counters therefore start at 0 in each test.
struct Recorder : DateTextFieldViewDelegate
{
    int changes = 0, begins = 0, ends = 0, returns = 0;
    // Handed to the field as its undo manager. It stays null except in completionIsOneUndoStep(),
    // which points it to a local stack.
    QUndoStack *stack = nullptr;
    void dateTextFieldViewDidChange(DateTextFieldView *) override { ++changes; }
    void dateTextFieldViewDidBeginEditing(DateTextFieldView *) override { ++begins; }
    void dateTextFieldViewDidEndEditing(DateTextFieldView *) override { ++ends; }
    void dateTextFieldViewDidHitReturnKeyToCommitEditing(DateTextFieldView *) override { ++returns; }
    QUndoStack *undoManagerForDateTextField(DateTextFieldView *) override { return stack; }
};

// A widget without an opacity effect counts as fully opaque, so the result is 1.0 whether the
// field removes its effect or sets it back to full.
double opacity(QWidget *view)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

} // namespace

class TestDateTextFieldView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void sameTextDoesNothing();
    void changesFromCodeAndCursorReachDelegate();
    void coloursStayOutOfTextAndUndo();
    void returnCommitsAndSelectsAll();
    void editableOffEndsEditing();
    void layoutOfButtonAndIcon();
    void fittingSizeIsLimited();
    void placeholderOnlyWhileEmpty();
    void warningIconForMalformedText_data();
    void warningIconForMalformedText();
    void completionIsOneUndoStep();
    void pickerCommit();
    void screenshots();

private:
    QWidget *m_window = nullptr;
    DateTextFieldView *m_field = nullptr;
    Recorder m_recorder;
};

void TestDateTextFieldView::initTestCase()
{
    DateParser::initDateParser();
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "en");
    DateParser::setParseDateFormats({QVariantMap{{DateParser::FormatStringKey, "d.M.y"}}});
}

void TestDateTextFieldView::init()
{
    m_recorder = Recorder();
    m_window = new QWidget;
    m_window->resize(300, 80);
    m_field = new DateTextFieldView(QRect(10, 10, 200, 24), m_window);
    m_field->setDelegate(&m_recorder);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Keyboard focus goes to widgets of the active window, and many tests give the text view the
    // focus and then type.
    m_window->activateWindow();
}

// The field is a child of the window and is deleted with it, so its teardown has to come first.
void TestDateTextFieldView::cleanup()
{
    m_field->teardown();
    delete m_window;
    m_window = nullptr;
}

// Setting an equal text must be a complete no-op: no change report and no added highlights. The
// counter is noted after the first call, because that one is a real change.
void TestDateTextFieldView::sameTextDoesNothing()
{
    m_field->setStringValue("abt 1850");
    const int changes = m_recorder.changes;
    const auto highlights = m_field->highlighter()->highlights();
    m_field->setStringValue("abt 1850");
    QCOMPARE(m_recorder.changes, changes);
    QCOMPARE(m_field->highlighter()->highlights().size(), highlights.size());
    // Two absent texts are equal too.
    auto *empty = new DateTextFieldView(m_window);
    Recorder other;
    empty->setDelegate(&other);
    empty->setStringValue(QString());
    QCOMPARE(other.changes, 0);
    // The recorder is a local variable, but the field lives on as a child of m_window until
    // cleanup(). Tearing it down here ends its work before its delegate goes out of scope.
    empty->teardown();
}

// The delegate hears of cursor moves as well as of new text. Moving the cursor to position 2
// raises the counter although the string stays "abt 1850". That text has two highlighted parts.
void TestDateTextFieldView::changesFromCodeAndCursorReachDelegate()
{
    m_field->setStringValue("abt 1850");
    QVERIFY(m_recorder.changes >= 1);
    QCOMPARE(m_field->highlighter()->highlights().size(), 2);
    m_field->responderToMakeKey()->setFocus();
    QCOMPARE(m_recorder.begins, 1);
    const int before = m_recorder.changes;
    QTextCursor cursor = m_field->autoCompleteTextView()->textCursor();
    cursor.setPosition(2);
    m_field->autoCompleteTextView()->setTextCursor(cursor);
    QVERIFY(m_recorder.changes > before);
    QCOMPARE(m_field->stringValue(), QStringLiteral("abt 1850"));
}

void TestDateTextFieldView::coloursStayOutOfTextAndUndo()
{
    m_field->responderToMakeKey()->setFocus();
    QTest::keyClicks(m_field->autoCompleteTextView(), "bet. 1850 and 1860");
    QTextDocument *document = m_field->autoCompleteTextView()->document();
    // Noted after typing, so that the comparison covers just the recolouring below. If colours
    // were written into the document as character formats, they would add undo steps, and undo
    // would take back colours instead of typing.
    const int undoSteps = document->availableUndoSteps();
    m_field->updateForChangedDateTextOrChangedSelection();
    m_field->setTextPlatformColorWhenNoHighlightIsPresent(Qt::darkGray);
    QCOMPARE(document->availableUndoSteps(), undoSteps);
    // The colours are layout formats of the block, not formats of the text.
    const QTextBlock block = document->firstBlock();
    QVERIFY(!block.layout()->formats().isEmpty());
    QTextCursor probe(document);
    // QTextCursor::charFormat() describes the character before the cursor, so position 1 probes
    // the first letter, "b". It lies inside a highlighted word and must still carry no foreground
    // of its own.
    probe.setPosition(1);
    QVERIFY(!probe.charFormat().hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(m_field->stringValue(), QStringLiteral("bet. 1850 and 1860"));
}

// Return commits instead of inserting a line break, so the text remains "1850", and it is then
// selected so that the next key replaces it. Return does not count as the end of editing: the
// single end report is there after Tab has moved the focus on.
void TestDateTextFieldView::returnCommitsAndSelectsAll()
{
    m_field->responderToMakeKey()->setFocus();
    QTest::keyClicks(m_field->autoCompleteTextView(), "1850");
    QTest::keyClick(m_field->autoCompleteTextView(), Qt::Key_Return);
    QCOMPARE(m_recorder.returns, 1);
    QCOMPARE(m_field->stringValue(), QStringLiteral("1850"));
    QCOMPARE(m_field->autoCompleteTextView()->textCursor().selectedText(), QStringLiteral("1850"));
    // Tab moves on to the next key view.
    auto *next = new QLineEdit(m_window);
    // A child created after its window was shown stays hidden until show() is called, and Tab
    // passes over hidden widgets.
    next->show();
    QWidget::setTabOrder(m_field->responderToMakeKey(), next);
    QTest::keyClick(m_field->autoCompleteTextView(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(m_recorder.ends, 1);
}

// Switching editing off while the field has the focus must also give up the focus and report the
// end of editing. Text and background are dimmed to 0.5 and the picker button is disabled;
// switching editing back on undoes both.
void TestDateTextFieldView::editableOffEndsEditing()
{
    m_field->setShowDatePickerButton(true);
    m_field->responderToMakeKey()->setFocus();
    QVERIFY(m_field->datePickerButton()->isEnabled());
    m_field->setEditable(false);
    QVERIFY(!m_field->autoCompleteTextView()->hasFocus());
    QCOMPARE(m_recorder.ends, 1);
    QVERIFY(!m_field->datePickerButton()->isEnabled());
    QCOMPARE(opacity(m_field->autoCompleteTextView()), 0.5);
    QCOMPARE(opacity(m_field->textViewBackgroundView()), 0.5);
    m_field->setEditable(true);
    QCOMPARE(opacity(m_field->autoCompleteTextView()), 1.0);
    QVERIFY(m_field->datePickerButton()->isEnabled());
}

void TestDateTextFieldView::layoutOfButtonAndIcon()
{
    m_field->setShowDatePickerButton(true);
    m_field->setShowAlertIconForMalformedDates(true);
    // A text that is no date makes the warning icon apply, so button, icon and text share the
    // width in this layout.
    m_field->setStringValue("no date");
    m_field->setGeometry(0, 0, 200, 24);
    // Gives the left edge and the edge just past the right side. In a field 200 wide the button
    // takes 184 to 200, and a gap of 4 leaves the background 0 to 180. The icon, 18 wide, ends 3
    // before the background does, and the text stops at 149, 10 before the icon.
    auto span = [](QWidget *w) { return QPair<int, int>(w->x(), w->x() + w->width()); };
    QCOMPARE(span(m_field->textViewBackgroundView()), (QPair<int, int>(0, 180)));
    QCOMPARE(span(m_field->autoCompleteTextView()), (QPair<int, int>(7, 149)));
    QCOMPARE(span(m_field->alertIconView()), (QPair<int, int>(159, 177)));
    QCOMPARE(span(m_field->datePickerButton()), (QPair<int, int>(184, 200)));
    // A text view 14 high in a field of 24 is centred with 5 above and 5 below.
    QCOMPARE(m_field->autoCompleteTextView()->y(), 5);
    QCOMPARE(m_field->autoCompleteTextView()->height(), 14);
}

void TestDateTextFieldView::fittingSizeIsLimited()
{
    m_field->setStringValue(QString(300, u'8'));
    // Equal results for 8000 and 5000 show that the offered width is capped at 5000 or less,
    // however long the text is.
    QCOMPARE(m_field->sizeThatFits(QSize(8000, 100)), m_field->sizeThatFits(QSize(5000, 100)));
    const QSize fit = m_field->sizeThatFits(QSize(400, 100));
    QVERIFY(fit.height() > 10 && fit.height() < 60);
}

// The label exists just while there is a placeholder and the text is empty; otherwise
// placeholderLabel() is null. It is asked for anew after each step, since a pointer kept from
// before the typing need not be valid any more. Its geometry equals that of the text view, so the
// hint stands where the typing will appear.
void TestDateTextFieldView::placeholderOnlyWhileEmpty()
{
    QVERIFY(!m_field->placeholderLabel());
    m_field->setPlaceholderString("Date of birth");
    QVERIFY(m_field->placeholderLabel());
    QCOMPARE(m_field->placeholderLabel()->geometry(), m_field->autoCompleteTextView()->geometry());
    m_field->responderToMakeKey()->setFocus();
    QTest::keyClick(m_field->autoCompleteTextView(), Qt::Key_1);
    QVERIFY(!m_field->placeholderLabel());
    QTest::keyClick(m_field->autoCompleteTextView(), Qt::Key_Backspace);
    QVERIFY(m_field->placeholderLabel());
}

// An empty or blank text counts as no entry rather than as a malformed date, so it must not warn.
void TestDateTextFieldView::warningIconForMalformedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("warned");
    QTest::newRow("date") << "12.3.1890" << false;
    QTest::newRow("no date") << "the spring" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
}

void TestDateTextFieldView::warningIconForMalformedText()
{
    QFETCH(QString, text);
    QFETCH(bool, warned);
    m_field->setShowAlertIconForMalformedDates(true);
    // Starts with a malformed text so that the icon is lit. The rows that expect no warning then
    // prove that the icon is cleared, and not merely that it was never set.
    m_field->setStringValue("no date at all");
    m_field->setStringValue(text);
    // The icon view exists as long as the option is on. The warning itself is its picture and
    // tooltip, which are both set or both empty; switching the option off removes the view.
    QVERIFY(m_field->alertIconView());
    QCOMPARE(!m_field->alertIconView()->pixmap().isNull(), warned);
    QCOMPARE(!m_field->alertIconView()->toolTip().isEmpty(), warned);
    m_field->setShowAlertIconForMalformedDates(false);
    QVERIFY(!m_field->alertIconView());
}

// Applying a completion replaces the word being typed and adds a space: "12 Ma" becomes "12 March
// ", 9 characters with the cursor at 9. It must be one step on the delegate's stack, so a single
// undo brings back "12 Ma".
void TestDateTextFieldView::completionIsOneUndoStep()
{
    QUndoStack stack;
    // Set before typing, so that the typed text and the completion land on the same stack.
    m_recorder.stack = &stack;
    m_field->responderToMakeKey()->setFocus();
    QTest::keyClicks(m_field->autoCompleteTextView(), "12 Ma");
    QVERIFY(m_field->autoCompleteTextView()->currentAutoCompleteStrings().contains("March"));
    const int steps = stack.count();
    m_field->applyAutoCompleteStringInTextView("March", m_field->autoCompleteTextView());
    QCOMPARE(m_field->stringValue(), QStringLiteral("12 March "));
    QCOMPARE(m_field->autoCompleteTextView()->textCursor().position(), 9);
    QCOMPARE(stack.count(), steps + 1);
    stack.undo();
    QCOMPARE(m_field->stringValue(), QStringLiteral("12 Ma"));
    // With text selected nothing is offered or applied.
    m_field->autoCompleteTextView()->selectAll();
    QVERIFY(m_field->autoCompleteTextViewRequestsAutoCompleteStringsForString(
                    m_field->autoCompleteTextView(), m_field->stringValue())
                .isEmpty());
    m_field->applyAutoCompleteStringInTextView("March", m_field->autoCompleteTextView());
    QCOMPARE(m_field->stringValue(), QStringLiteral("12 Ma"));
    // The stack is a local variable, while cleanup() tears the field down after this function has
    // returned. Clearing the pointer keeps the recorder from handing out a dead stack.
    m_recorder.stack = nullptr;
}

// Calls the picker's delegate methods directly, without a sheet. A null string means that the
// picker supplied no new text: the field keeps "1850" but still reports one change. The second
// commit replaces the text.
void TestDateTextFieldView::pickerCommit()
{
    m_field->setStringValue("1850");
    const int changes = m_recorder.changes;
    m_field->datePickerSheetDidCommitDateString(nullptr, QString());
    QCOMPARE(m_field->stringValue(), QStringLiteral("1850"));
    QCOMPARE(m_recorder.changes, changes + 1);
    m_field->datePickerSheetDidCommitDateString(nullptr, "March 1850");
    QCOMPARE(m_field->stringValue(), QStringLiteral("March 1850"));
    QVERIFY(m_recorder.changes > changes + 1);
    // The range page goes when the field does not want it.
    QVERIFY(!m_field->datePickerSheetShouldHideRangeSelectionIfAppropriate(nullptr));
    // The field's setting allows ranges while the sheet asks whether to hide them, so the answer
    // is the opposite of the setting.
    m_field->setIncludedDatePickerShouldAllowRangeSelection(false);
    QVERIFY(m_field->datePickerSheetShouldHideRangeSelectionIfAppropriate(nullptr));
}

void TestDateTextFieldView::screenshots()
{
    AppearanceController appearance(qApp);
    for (int dark = 0; dark <= 1; ++dark) {
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                               : AppearanceController::ForceLight);
        CommonColorsHelper::userInterfaceAppearanceChanged();
        QWidget host;
        host.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&host);
        QList<DateTextFieldView *> fields;
        // Three looks with three texts each give nine fields, in the order look * 3 + text: empty,
        // a valid range, a malformed date.
        for (int look = 0; look <= 2; ++look) {
            for (const char *text : {"", "bet. 12 March 1850 and 1860", "sometime in spring"}) {
                auto *field = new DateTextFieldView(&host);
                field->setLook(look);
                field->setShowDatePickerButton(true);
                field->setShowAlertIconForMalformedDates(true);
                field->setPlaceholderString("Date");
                field->setFixedSize(280, 24);
                field->setStringValue(QString::fromUtf8(text));
                layout->addWidget(field);
                fields << field;
            }
        }
        host.resize(300, 330);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QString suffix = dark ? "-dark" : "-light";
        QVERIFY(!TestSupport::grabToPng(&host, "date-field-looks" + suffix).isEmpty());

        // The completion list while typing.
        DateTextFieldView *typing = fields[4];
        typing->setStringValue(QString());
        host.activateWindow();
        typing->responderToMakeKey()->setFocus();
        QTest::keyClicks(typing->autoCompleteTextView(), "abt 12 Ma");
        // The completion window need not exist as soon as the last key is handled, so the test
        // keeps processing events until it is there, and then until it is visible.
        QTRY_VERIFY(typing->autoCompleteTextView()->currentAutoCompleteWindow());
        QWidget *list = typing->autoCompleteTextView()->currentAutoCompleteWindow();
        QTRY_VERIFY(list->isVisible());
        QVERIFY(!TestSupport::grabToPng(list, "date-field-completions" + suffix).isEmpty());
        // host is a local widget that deletes its children at the end of the pass, so the fields
        // are torn down before that.
        for (DateTextFieldView *f : fields)
            f->teardown();
    }
    appearance.teardown();
}

ALR_TEST_MAIN(TestDateTextFieldView)
#include "tst_datetextfieldview.moc"
