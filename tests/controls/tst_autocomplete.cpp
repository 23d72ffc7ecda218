/*
 * Drives the suggestion list of a text field and a text view through real key, mouse and focus
 * events, with a stub delegate supplying the suggestions. The fixture shows and activates a window
 * holding the field, and the tests then type a key to open the list and inspect its rows,
 * selection and geometry. Placement is also checked directly through a static function that needs
 * no window. Focus and window activation arrive asynchronously, so the tests wait for focus before
 * they send keys.
 */
#include "support/TestSupport.h"

#include "controls/AutoCompleteTextField.h"
#include "controls/AutoCompleteTextView.h"
#include "controls/AutoCompleteWindow.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

namespace {

// Serves both delegate interfaces from one list. The typed text is ignored, so what a test sees
// depends on the answer it has set and not on the keys it sends.
class Suggestions : public AutoCompleteTextFieldDelegate, public AutoCompleteTextViewDelegate
{
public:
    // Tests count on three entries in this order: row 1 is "Anne" and row 2 is "Annette".
    QStringList answer{QStringLiteral("Anna"), QStringLiteral("Anne"), QStringLiteral("Annette")};
    int asked = 0;
    QStringList autoCompleteTextFieldRequestsAutoCompleteStringsForString(AutoCompleteTextField *,
                                                                          const QString &) override
    {
        ++asked;
        return answer;
    }
    QStringList autoCompleteTextViewRequestsAutoCompleteStringsForString(AutoCompleteTextView *,
                                                                         const QString &) override
    {
        ++asked;
        return answer;
    }
};

// A window with a container holding the field, active and focused.
struct Fixture
{
    // Members are destroyed in reverse order, so the suggestions go before the window and the
    // field it owns.
    QWidget window;
    QWidget *container;
    AutoCompleteTextField *field;
    Suggestions suggestions;

    Fixture()
    {
        window.setGeometry(100, 100, 400, 300);
        container = new QWidget(&window);
        container->setGeometry(20, 20, 300, 100);
        field = new AutoCompleteTextField(container);
        field->setGeometry(10, 10, 200, 24);
        field->setAutoCompleteDelegate(&suggestions);
        field->setAutoCompleteEnabled(true);
        window.show();
        QApplication::setActiveWindow(&window);
        // A QVERIFY here would leave just the constructor and not the test, so a failure is only
        // logged and the tests check the focus themselves.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window not active");
        field->setFocus();
    }
    // Detaches the delegate while it still exists; otherwise the field would hold a dangling
    // pointer while the window is being destroyed.
    ~Fixture() { field->setAutoCompleteDelegate(nullptr); }

    // Returns -1 both for a missing list and for an open list without a selection, so tests that
    // need to tell these apart also check the list itself.
    int selectedRow() const
    {
        AutoCompleteWindow *list = field->currentAutoCompleteWindow();
        if (!list || !list->selectedRowView())
            return -1;
        return list->rowViews().indexOf(list->selectedRowView());
    }
    // Reports whether the key press was consumed, which QTest::keyClick does not tell.
    bool sendKey(Qt::Key key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        // A QKeyEvent starts out accepted, so the flag is cleared first; a true result then means
        // that a handler accepted it.
        e.setAccepted(false);
        QApplication::sendEvent(field, &e);
        return e.isAccepted();
    }
};

} // namespace

class TestAutoComplete : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typingOpensTheList()
    {
        Fixture f;
        QTRY_VERIFY(f.field->hasFocus());
        QVERIFY(!f.field->currentAutoCompleteWindow());
        QTest::keyClick(f.field, Qt::Key_A);
        QVERIFY(f.field->isCurrentlyEditing());
        QVERIFY(f.field->currentAutoCompleteWindow());
        QCOMPARE(f.field->currentAutoCompleteWindow()->rowViews().size(), 3);
        QCOMPARE(f.selectedRow(), -1);
        // The list sits 4 points below the field, as wide as the field.
        const QRect control(f.field->mapToGlobal(QPoint(0, 0)), f.field->size());
        const QRect frame = f.field->currentAutoCompleteWindow()->geometry();
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
        // hence the extra 1 before the gap of 4.
        QCOMPARE(frame.top(), control.bottom() + 1 + 4);
        QCOMPARE(frame.width(), control.width());
        // Three rows of 20 points plus 10 points of padding make 70.
        QCOMPARE(frame.height(), 3 * 20 + 10);
    }

    // Suggestions may be available without being shown: gaining focus with text fills them, but
    // the list waits for typing or for the Down key.
    void focusWithTextDoesNotOpenTheList()
    {
        Fixture f;
        // The text is set while the field is unfocused, so that the focus change is what the test
        // observes.
        f.field->clearFocus();
        f.field->setText(QStringLiteral("Ann"));
        f.field->setFocus();
        QTRY_VERIFY(f.field->hasFocus());
        QVERIFY(f.field->hasAnyCurrentAutoCompleteStrings());
        QVERIFY(!f.field->currentAutoCompleteWindow());
        // Down opens it and selects the first row in the same key press.
        QVERIFY(f.sendKey(Qt::Key_Down));
        QVERIFY(f.field->currentAutoCompleteWindow());
        QCOMPARE(f.selectedRow(), 0);
    }

    // The first two columns describe the state before the key and the last two the state after it.
    // A selection of -1 means no selected row, which is also the value expected when the list is
    // closed.
    void keyCommands_data()
    {
        QTest::addColumn<bool>("listOpen");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<bool>("openAfter");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("Down opens and selects")
            << false << -1 << int(Qt::Key_Down) << true << true << 0;
        QTest::newRow("Down moves on") << true << 0 << int(Qt::Key_Down) << true << true << 1;
        // With three suggestions row 2 is the last. The key is left unconsumed and the selection
        // does not wrap round to row 0.
        QTest::newRow("Down at the last row")
            << true << 2 << int(Qt::Key_Down) << false << true << 2;
        QTest::newRow("Up moves back") << true << 1 << int(Qt::Key_Up) << true << true << 0;
        QTest::newRow("Up at the top closes")
            << true << 0 << int(Qt::Key_Up) << true << false << -1;
        QTest::newRow("Up without selection closes")
            << true << -1 << int(Qt::Key_Up) << true << false << -1;
        QTest::newRow("Up without list") << false << -1 << int(Qt::Key_Up) << false << false << -1;
        // With nothing highlighted there is nothing to apply, so Return is passed on and the list
        // stays open.
        QTest::newRow("Return without selection")
            << true << -1 << int(Qt::Key_Return) << false << true << -1;
        QTest::newRow("Return without list")
            << false << -1 << int(Qt::Key_Return) << false << false << -1;
        QTest::newRow("Escape closes") << true << 1 << int(Qt::Key_Escape) << true << false << -1;
        QTest::newRow("Escape without list")
            << false << -1 << int(Qt::Key_Escape) << false << false << -1;
    }
    void keyCommands()
    {
        QFETCH(bool, listOpen);
        QFETCH(int, selected);
        QFETCH(int, key);
        QFETCH(bool, consumed);
        QFETCH(bool, openAfter);
        QFETCH(int, selectedAfter);
        Fixture f;
        QTRY_VERIFY(f.field->hasFocus());
        QTest::keyClick(f.field, Qt::Key_A);
        // The rows without a list also type first and then dismiss it. The field is thus in the
        // middle of an edit with suggestions at hand, which is what lets Down open the list again.
        if (!listOpen) {
            f.sendKey(Qt::Key_Escape);
            QVERIFY(!f.field->currentAutoCompleteWindow());
        }
        // Runs selected + 1 times, since the first step goes from no selection to row 0. For -1 it
        // does not run, which also keeps it from touching a list that is closed; for 1 it runs
        // twice.
        for (int i = 0; i <= selected; ++i)
            f.field->currentAutoCompleteWindow()->moveSelectionDown();
        QCOMPARE(f.selectedRow(), selected);
        QCOMPARE(f.sendKey(Qt::Key(key)), consumed);
        QCOMPARE(bool(f.field->currentAutoCompleteWindow()), openAfter);
        QCOMPARE(f.selectedRow(), selectedAfter);
    }

    void returnAppliesTheSuggestionAndKeepsEditing()
    {
        Fixture f;
        QTRY_VERIFY(f.field->hasFocus());
        QStringList edits;
        // QLineEdit does not emit textEdited for a programmatic setText, so this checks that an
        // applied suggestion is announced like typed text.
        QObject::connect(f.field, &QLineEdit::textEdited, [&](const QString &t) { edits << t; });
        QTest::keyClick(f.field, Qt::Key_A);
        // The first Down selects row 0, "Anna", and the second row 1, "Anne", which Return then
        // applies.
        QVERIFY(f.sendKey(Qt::Key_Down));
        QVERIFY(f.sendKey(Qt::Key_Down));
        QVERIFY(f.sendKey(Qt::Key_Return));
        QCOMPARE(f.field->text(), QStringLiteral("Anne"));
        QCOMPARE(edits.last(), QStringLiteral("Anne"));
        QVERIFY(!f.field->currentAutoCompleteWindow());
        QVERIFY(f.field->hasFocus());
        QVERIFY(f.field->isCurrentlyEditing());
    }

    void clickingARowAppliesIt()
    {
        Fixture f;
        QTRY_VERIFY(f.field->hasFocus());
        QTest::keyClick(f.field, Qt::Key_A);
        AutoCompleteWindow *list = f.field->currentAutoCompleteWindow();
        QWidget *rows = list->rowContainerView();
        // Row geometry is relative to the row's parent, so the click is sent to the container at
        // the centre of the third row.
        const QPoint third = list->rowViews()[2]->geometry().center();
        QTest::mouseClick(rows, Qt::LeftButton, {}, third);
        QCOMPARE(f.field->text(), QStringLiteral("Annette"));
    }

    void aChangeOfSuggestionsClearsTheHighlight()
    {
        Fixture f;
        QTRY_VERIFY(f.field->hasFocus());
        QTest::keyClick(f.field, Qt::Key_A);
        f.sendKey(Qt::Key_Down);
        QCOMPARE(f.selectedRow(), 0);
        // The delegate is asked again but gives an equal answer, so the highlight survives the
        // keystroke.
        QTest::keyClick(f.field, Qt::Key_N); // same suggestions
        QCOMPARE(f.selectedRow(), 0);
        // A different list makes the old row meaningless: the selection drops to none, even though
        // "Anna" is still the first entry.
        f.suggestions.answer = {QStringLiteral("Anna"), QStringLiteral("Annabel")};
        QTest::keyClick(f.field, Qt::Key_N);
        QCOMPARE(f.selectedRow(), -1);
        // No suggestions: no list.
        f.suggestions.answer.clear();
        QTest::keyClick(f.field, Qt::Key_X);
        QVERIFY(!f.field->currentAutoCompleteWindow());
    }

    void manySuggestionsShowTheMaximum()
    {
        Fixture f;
        QTRY_VERIFY(f.field->hasFocus());
        f.suggestions.answer.clear();
        for (int i = 0; i < 150; ++i)
            f.suggestions.answer << QStringLiteral("Name %1").arg(i);
        QTest::keyClick(f.field, Qt::Key_N);
        AutoCompleteWindow *list = f.field->currentAutoCompleteWindow();
        QVERIFY(list);
        // 150 suggestions are cut to 100 rows, and the height follows the cut list: 100 * 20 + 10
        // = 2010.
        QCOMPARE(list->rowViews().size(), 100);
        QCOMPARE(list->requiredHeightForWidth(200), 2010);
        // Clipped to the screen less 10 points.
        const QRect screen = f.field->screen()->availableGeometry().adjusted(10, 10, -10, -10);
        QVERIFY(screen.contains(list->geometry()));
    }

    void equalSuggestionsShareARow()
    {
        Fixture f;
        QTRY_VERIFY(f.field->hasFocus());
        f.suggestions.answer = {QStringLiteral("Ann"), QStringLiteral("Ann"),
                                QStringLiteral("Bob")};
        QTest::keyClick(f.field, Qt::Key_A);
        AutoCompleteWindow *list = f.field->currentAutoCompleteWindow();
        QCOMPARE(list->rowViews().size(), 2);
        QCOMPARE(list->rowViews()[1]->autoCompleteString(), QStringLiteral("Bob"));
        // The height is counted from the three suggestions and not from the two rows, giving 70
        // and not 50.
        QCOMPARE(list->requiredHeightForWidth(0), 3 * 20 + 10);
        // Looking up the repeated string leads to the one row that both entries share.
        QCOMPARE(list->rowViewForAutoCompleteString(QStringLiteral("Ann")), list->rowViews()[0]);
    }

    // Candidate frames keep 4 points from the control and 10 points from the screen edge. For the
    // control at y 100 with height 24 the list starts at 100 + 24 + 4 = 128. On the 800-point
    // screen it may reach down to 790, so a height of 2010 is clipped to 790 - 128 = 662.
    void placement_data()
    {
        QTest::addColumn<QRect>("control");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1000, 800);
        QTest::newRow("below") << QRect(100, 100, 200, 24) << 70 << screen
                               << QRect(100, 128, 200, 70);
        QTest::newRow("clipped below")
            << QRect(100, 100, 200, 24) << 2010 << screen << QRect(100, 128, 200, 662);
        // Below, the list would start at 728 and have 62 points, too few for 300. Above, it must
        // end at 700 - 4 = 696, so its top is 396.
        QTest::newRow("above near the bottom")
            << QRect(100, 700, 200, 24) << 300 << screen << QRect(100, 396, 200, 300);
        QTest::newRow("tie keeps below")
            << QRect(100, 387, 200, 24) << 2000 << screen << QRect(100, 415, 200, 375);
        // The usable band is 710 to 750. Below the control the list would start at 758, outside
        // it, and above there are just 16 points up to 726, so no frame is given.
        QTest::newRow("no room") << QRect(100, 730, 200, 24) << 70 << QRect(0, 700, 1000, 60)
                                 << QRect();
        // There is height enough here; the screen is too narrow, with 30 points left between the
        // margins.
        QTest::newRow("tiny screen")
            << QRect(0, 0, 20, 20) << 70 << QRect(0, 0, 50, 400) << QRect();
    }
    void placement()
    {
        QFETCH(QRect, control);
        QFETCH(int, height);
        QFETCH(QRect, screen);
        QFETCH(QRect, expected);
        const std::optional<QRect> frame =
            AutoCompleteWindow::frameForControl(control, height, screen);
        // A missing frame becomes a null rectangle, which is how the data rows write "no place for
        // the list".
        QCOMPARE(frame.value_or(QRect()), expected);
    }

    void theListFollowsAndClosesWhenScrolledAway()
    {
        Fixture f;
        QTRY_VERIFY(f.field->hasFocus());
        QTest::keyClick(f.field, Qt::Key_A);
        AutoCompleteWindow *list = f.field->currentAutoCompleteWindow();
        const QRect before = list->geometry();
        f.container->move(f.container->x() + 15, f.container->y() + 5);
        // Compared without waiting: the list must move together with an ancestor of the field, not
        // just with the field itself.
        QCOMPARE(list->geometry(), before.translated(15, 5));
        QTest::qWait(30);
        QVERIFY(f.field->currentAutoCompleteWindow()); // still fully visible
        // Partly hidden by its container: closes shortly after.
        f.field->move(280, 10);
        QVERIFY(f.field->currentAutoCompleteWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!f.field->currentAutoCompleteWindow(), 200);
    }

    void aMenuClosesTheList()
    {
        Fixture f;
        QTRY_VERIFY(f.field->hasFocus());
        QTest::keyClick(f.field, Qt::Key_A);
        QVERIFY(f.field->currentAutoCompleteWindow());
        QMenu menu;
        menu.addAction(QStringLiteral("Item"));
        // The menu is the timer's context object, so the pending call is dropped if the menu is
        // destroyed first.
        QTimer::singleShot(0, &menu, &QMenu::close);
        // popup() returns at once, unlike exec(), so the next check shows that opening the menu is
        // what closes the list.
        menu.popup(QPoint(0, 0));
        QVERIFY(!f.field->currentAutoCompleteWindow());
    }

    void textViewOffersTheSameList()
    {
        QWidget window;
        window.setGeometry(100, 100, 400, 300);
        auto *view = new AutoCompleteTextView(&window);
        view->setGeometry(10, 10, 200, 30);
        Suggestions suggestions;
        view->setAutoCompleteTextViewDelegate(&suggestions);
        view->setAutoCompleteEnabled(true);
        view->forceDisableWordWrap();
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        // The typed "1" matches no suggestion; the stub offers its names regardless, and applying
        // one replaces the whole text.
        QTest::keyClick(view, Qt::Key_1);
        QVERIFY(view->currentAutoCompleteWindow());
        // Commands are passed in directly here instead of as key events. MoveDown highlights
        // "Anna" and InsertNewline applies it.
        QVERIFY(view->interpretDoCommandFromTextViewDelegate(AutoCompleteCommand::MoveDown));
        QVERIFY(view->interpretDoCommandFromTextViewDelegate(AutoCompleteCommand::InsertNewline));
        QCOMPARE(view->toPlainText(), QStringLiteral("Anna"));
        QVERIFY(!view->currentAutoCompleteWindow());
        // Without word wrap the width offered is 9000, but the result must stay within 5000.
        QVERIFY(view->sizeThatFits(QSize(9000, 100)).width() <= 5000);
        view->clearFocus();
        QVERIFY(!view->currentAutoCompleteWindow());
        // The suggestions were declared after the window and are destroyed before it, so the view
        // must let go of them here.
        view->setAutoCompleteTextViewDelegate(nullptr);
    }
};

// The include after this line brings in the moc output, which a Q_OBJECT class defined in a source
// file needs.
ALR_TEST_MAIN(TestAutoComplete)
#include "tst_autocomplete.moc"
