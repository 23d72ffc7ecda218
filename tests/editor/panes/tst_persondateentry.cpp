// Dates typed by hand into the person editor: Persons › a person › Edit › the birth event's date
// field, typed with real key events and committed with Return or Tab, over the sample tree and a
// large tree. What was typed is stored (a text the parser cannot read is kept and marked), the
// editor lives on, and edits made before are kept.

#include "EditPaneTestSupport.h"

#include "controls/AutoCompleteTextView.h"
#include "controls/ButtonBarButton.h"
#include "core/dates/DateParser.h"
#include "core/model/PersonEvent.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditListContentControllerView.h"
#include "entry/DateTextFieldView.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsDateTextFieldControl.h"
#include "freeform/FreeformControlsView.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QLabel>

namespace {

// The date field of the event's row in the editor's Events card, scrolled into view as a user
// would scroll to it; null when there is none.
DateTextFieldView *dateFieldOfEvent(QWidget *window, BaseObject *event)
{
    // Rows are matched by object pointer, and the first match ends the search. A row without a
    // model row or without its form is passed over, so null can also mean that the event's row has
    // no controls yet.
    for (auto *list : window->findChildren<EditListContentControllerView *>()) {
        for (EditListContentControllerRowView *row : list->rowViews()) {
            if (!row->row() || row->row()->object() != event || !row->freeformControlsView())
                continue;
            list->scrollRowToVisible(row->row(), false);
            settle(2);
            // The cast gives null for a control of another class too, so the caller's null check
            // covers a row whose date control is not the expected kind.
            auto *control = qobject_cast<FreeformControlsDateTextFieldControl *>(
                row->freeformControlsView()->findControlForIdentifier(QStringLiteral("date")));
            return control ? control->dateTextFieldView() : nullptr;
        }
    }
    return nullptr;
}

// A person of the tree with a birth event, the start person when it has one.
Person *personWithBirth(ManagedObjectContext *context)
{
    Person *start = context->startPerson();
    if (start && start->birthEvent())
        return start;
    for (BaseObject *object : context->allPersonsInContext()) {
        // The cast is unchecked and relies on the context listing nothing but Person objects here.
        auto *person = static_cast<Person *>(object);
        if (person->birthEvent())
            return person;
    }
    return nullptr;
}

} // namespace

// Data-driven test: Qt Test calls the _data slot to build the table, then runs typedDatesAreStored
// once per row. Each run opens its own pane, clears the birth date field, types, commits with one
// key, and compares the model, the field and its warning with the row's expectations.
class TestPersonDateEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // Runs before the first row, because the rows compare the field's text with what
        // DateParser makes of the stored date.
        DateParser::initDateParser();
    }

    void typedDatesAreStored_data();
    void typedDatesAreStored();
};

void TestPersonDateEntry::typedDatesAreStored_data()
{
    // The order and types of these columns must match the values streamed in at the end of this
    // function, and QFETCH looks them up by these names.
    QTest::addColumn<int>("tree");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("selectAllFirst");
    QTest::addColumn<int>("commitKey");

    struct Row
    {
        const char *name;
        QString typed;
        QString stored;
        bool readable;
        // Rows that leave this out run on the sample tree only.
        bool onLargeTree = false;
    };
    // The phrase is 24 characters repeated 8 times plus two brackets, 194 in all; with "abt 1850 "
    // before it the typed text has 203.
    const QString longPhrase =
        QStringLiteral("(") + QString(QStringLiteral("as the parish book says ")).repeated(8) +
        QStringLiteral(")");
    // Stored equals typed in every row but "surrounding blanks", whose outer blanks are dropped.
    // The five unreadable rows still expect their text to be kept as typed. The empty row counts
    // as readable, so no mark is expected for it.
    const Row rows[] = {
        {"day month year", QStringLiteral("3 Mar 1850"), QStringLiteral("3 Mar 1850"), true},
        {"year", QStringLiteral("1850"), QStringLiteral("1850"), true},
        {"month year", QStringLiteral("March 1850"), QStringLiteral("March 1850"), true},
        {"gedcom", QStringLiteral("24 MAY 1819"), QStringLiteral("24 MAY 1819"), true},
        {"about", QStringLiteral("abt 1850"), QStringLiteral("abt 1850"), true, true},
        {"before", QStringLiteral("bef 1850"), QStringLiteral("bef 1850"), true},
        {"after", QStringLiteral("aft. 1850"), QStringLiteral("aft. 1850"), true},
        {"estimated", QStringLiteral("est. 1850"), QStringLiteral("est. 1850"), true},
        {"question mark", QStringLiteral("1850?"), QStringLiteral("1850?"), true},
        {"between", QStringLiteral("between 1850 and 1855"),
         QStringLiteral("between 1850 and 1855"), true, true},
        {"bet", QStringLiteral("bet 1850 and 1855"), QStringLiteral("bet 1850 and 1855"), true},
        {"from to", QStringLiteral("from 1850 to 1855"), QStringLiteral("from 1850 to 1855"),
         true, true},
        {"iso", QStringLiteral("1850-03-03"), QStringLiteral("1850-03-03"), true},
        {"slashes", QStringLiteral("03/04/1850"), QStringLiteral("03/04/1850"), true},
        {"dotted", QStringLiteral("12.3.1850"), QStringLiteral("12.3.1850"), true},
        {"dual year", QStringLiteral("1699/00"), QStringLiteral("1699/00"), true},
        {"bc", QStringLiteral("44 BC"), QStringLiteral("44 BC"), true},
        {"german", QStringLiteral("zwischen 1850 und 1860"),
         QStringLiteral("zwischen 1850 und 1860"), true},
        {"surrounding blanks", QStringLiteral("  3 Mar 1850  "), QStringLiteral("3 Mar 1850"),
         true},
        {"no such day", QStringLiteral("31 Feb 1850"), QStringLiteral("31 Feb 1850"), false, true},
        {"season", QStringLiteral("spring 1850"), QStringLiteral("spring 1850"), false},
        {"words", QStringLiteral("hello"), QStringLiteral("hello"), false},
        {"range without end", QStringLiteral("bet. 1850"), QStringLiteral("bet. 1850"), false},
        {"very long", QStringLiteral("abt 1850 ") + longPhrase,
         QStringLiteral("abt 1850 ") + longPhrase, false, true},
        {"empty", QString(), QString(), true, true},
    };
    // The 25 rows give 100 cases on the sample tree (two ways to clear, two commit keys). The
    // large tree adds 6, one for each row flagged for it, with Ctrl+A and Return only.
    for (int tree : {int(OpenedPane::Sample), int(OpenedPane::Large)}) {
        const char *treeName = tree == OpenedPane::Sample ? "sample" : "large";
        for (const Row &row : rows) {
            for (bool selectAll : {true, false}) {
                // The keys are cast to int, as the trees are, because the streamed type has to be
                // that of the int column.
                for (int key : {int(Qt::Key_Return), int(Qt::Key_Tab)}) {
                    // The large tree runs a few forms of each kind.
                    if (tree == OpenedPane::Large &&
                        (!selectAll || key == Qt::Key_Tab || !row.onLargeTree))
                        continue;
                    QTest::addRow("%s, %s, %s, %s", treeName, row.name,
                                  selectAll ? "ctrl+a" : "erased",
                                  key == Qt::Key_Return ? "return" : "tab")
                        << tree << row.typed << row.stored << row.readable << selectAll << key;
                }
            }
        }
    }
}

void TestPersonDateEntry::typedDatesAreStored()
{
    QFETCH(int, tree);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, readable);
    QFETCH(bool, selectAllFirst);
    QFETCH(int, commitKey);

    OpenedPane o(OpenedPane::Tree(tree), QStringLiteral("EditPerson"));
    QVERIFY(o.pane());
    o.window->activateWindow();
    // A widget gets keyboard focus only in an active window, so the focus check further down
    // depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
    Person *person = personWithBirth(o.context.get());
    QVERIFY(person);
    PersonEvent *birth = person->birthEvent();
    o.pane()->sectionedListSubViewController()->setSelectedObjects({person});
    settle();
    QCOMPARE(o.shown(), static_cast<BaseObject *>(person));
    QTest::mouseClick(o.pane()->editButtonBarButton(), Qt::LeftButton);
    settle();
    QVERIFY(o.pane()->editController()->isInEditingMode());

    // An edit made before the date, not yet saved, must survive the date's commit.
    const QString earlierName = QStringLiteral("Wilhelmina");
    // Set on the model directly, not typed, so only the date goes through the keyboard.
    person->setFirstName(earlierName);
    settle();

    DateTextFieldView *field = dateFieldOfEvent(o.window.get(), birth);
    QVERIFY(field);
    // A guarded pointer, which turns null if the view is destroyed while keys are handled; the
    // commit key is then skipped.
    QPointer<AutoCompleteTextView> text = field->autoCompleteTextView();
    QVERIFY(text->isVisible());
    // The click goes to the viewport, the part of a scrolling text view that takes mouse events.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(4, text->viewport()->height() / 2));
    settle(2);
    QVERIFY(text->hasFocus());
    if (selectAllFirst) {
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        // Selecting all in an empty field leaves no selection, so empty text passes as well.
        QVERIFY(text->textCursor().hasSelection() || text->toPlainText().isEmpty());
    } else {
        QTest::keyClick(text, Qt::Key_End);
        // The length is read once before deleting, since the text shrinks with each Backspace.
        const int length = int(text->toPlainText().size());
        for (int i = 0; i < length; ++i)
            QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(text->toPlainText(), QString());
    }
    // Typing an empty string sends no keys, so after Ctrl+A the old date would stay selected but
    // not removed. Backspace deletes it; in a field already erased it changes nothing.
    if (typed.isEmpty())
        QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClicks(text, typed);
    if (text)
        QTest::keyClick(text, Qt::Key(commitKey));
    settle();

    QCOMPARE(birth->date(), stored);
    QCOMPARE(person->firstName(), earlierName);
    QVERIFY(o.pane()->editController()->isInEditingMode());
    // The field shows the stored text and marks it when it cannot be read, and so does the
    // warning of the event's row; the field the user typed into is still the one shown.
    QPointer<DateTextFieldView> typedInto = field;
    DateTextFieldView *shownField = dateFieldOfEvent(o.window.get(), birth);
    QVERIFY(shownField);
    QCOMPARE(shownField, typedInto.data());
    // The field is compared with the display form, which may differ from the stored text checked
    // above.
    QCOMPARE(shownField->stringValue(), DateParser::displayStringForDateString(stored));
    QVERIFY(shownField->alertIconView());
    // The icon view is there in both cases; only its pixmap tells a marked date from an unmarked
    // one.
    QCOMPARE(!shownField->alertIconView()->pixmap().isNull(), !readable);
    FreeformControlsBaseControl *warning = nullptr;
    // Climbs from the field through its parents and stops at the first form that holds the
    // warning, passing over any form without it.
    for (QWidget *w = shownField; w && !warning; w = w->parentWidget())
        if (auto *form = qobject_cast<FreeformControlsView *>(w))
            warning = form->findControlForIdentifier(QStringLiteral("dateWarning"));
    QVERIFY(warning);
    // "hello" must show the warning, while "1850" and an empty date must not.
    QCOMPARE(warning->isVisible(), !readable && !stored.isEmpty());
}

// The class declares Q_OBJECT in a .cpp file, so its moc output is included below, after the class
// definition.
ALR_TEST_MAIN(TestPersonDateEntry)
#include "tst_persondateentry.moc"
