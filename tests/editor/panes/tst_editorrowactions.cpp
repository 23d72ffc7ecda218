// The rows of the editor's cards as a user works them: a source cited on a birth and on a
// marriage from the event's row, an event deleted with Delete after the question, a note added
// and typed into at once and opened again from its row, a label named in place in the labels
// window and picked up by the open labels popover, and children in birth order. Over the sample
// tree and a 10 000-person tree.

#include "EditorRowTestSupport.h"

#include "core/model/FamilyEvent.h"
#include "core/model/PersonEvent.h"
#include "editor/renderer/EditControllerViewWidget.h"
#include "entry/EditLabelsSheet.h"
#include "entry/EntrySheetRegistrations.h"
#include "freeform/FreeformControlsLabelControl.h"
#include "freeform/FreeformControlsPersonBoxControl.h"
#include "core/forms/FreeformControlsPersonBoxControlDescription.h"
#include "freeform/FreeformControlsToggleControl.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "panes/BaseSheetWindow.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The title is also the text the event's row has to show later. The insertion is processed at
// once, so the source is in the tree before a picker is opened over it.
BaseObject *newSource(ManagedObjectContext *context, const QString &title)
{
    BaseObject *source = context->insertNewObject(QStringLiteral("Source"));
    source->setValue(QStringLiteral("title"), title);
    context->processPendingChanges();
    return source;
}

// The person and the event the test works on: the first person with a birth, or a family with
// a marriage (one is added to a family of the tree where it has none).
PersonEvent *someBirth(ManagedObjectContext *context)
{
    // Returns the first birth met in the order of the context, or null when nobody has one, so the
    // caller has to check it.
    for (BaseObject *object : context->allPersonsInContext())
        if (PersonEvent *birth = static_cast<Person *>(object)->birthEvent())
            return birth;
    return nullptr;
}

// Prefers a marriage the tree already has and changes the tree only where there is none. The
// fallback takes the first family, so the tree must hold at least one.
FamilyEvent *someMarriage(ManagedObjectContext *context)
{
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Family")))
        if (FamilyEvent *marriage = static_cast<Family *>(object)->firstEventWithConclusionTypeIdentifier(
                QStringLiteral("_FamilyEvent_Marriage")))
            return marriage;
    auto *family = static_cast<Family *>(context->allObjectsOfEntity(QStringLiteral("Family")).front());
    FamilyEvent *marriage = family->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
    context->processPendingChanges();
    return marriage;
}

// The open popover editor of the window, or null.
EditControllerViewWidget *shownPopoverEditor(QWidget *window)
{
    // The window can have other floating widgets open, such as pickers, so each is cast and the
    // ones that are no editor are passed over. An editor that is no longer open is not returned
    // either.
    for (BaseFloatingWidget *widget : BaseFloatingWidget::currentWidgetsInWindow(window))
        if (auto *editor = dynamic_cast<EditControllerViewWidget *>(widget); editor && editor->isOpen())
            return editor;
    return nullptr;
}

// Does no harm when nothing is open: it then merely settles. The tests read a note's stored text
// after this call, once the editor has been closed.
void closePopoverEditor(QWidget *window)
{
    if (EditControllerViewWidget *editor = shownPopoverEditor(window))
        editor->close();
    settle(6);
}

// The text field that has the keyboard focus, inside the popover.
QWidget *focusedTextIn(EditControllerViewWidget *editor)
{
    // The focus has to lie inside the popover, so a text field elsewhere in the window that kept
    // the focus gives null. A null editor is accepted and gives null as well.
    QWidget *focus = QApplication::focusWidget();
    if (!editor || !focus || !editor->popover()->isAncestorOf(focus))
        return nullptr;
    if (qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QTextEdit *>(focus) || qobject_cast<QLineEdit *>(focus))
        return focus;
    // The focus can also be on a direct child of a text edit, such as its viewport. That child
    // itself is returned, as it is the widget that the keys have to be sent to.
    if (focus->parentWidget() && (qobject_cast<QPlainTextEdit *>(focus->parentWidget())
                                  || qobject_cast<QTextEdit *>(focus->parentWidget())))
        return focus;
    return nullptr;
}

void enterEditing(OpenedPane &o)
{
    // The button is clicked only when the pane is not yet in editing mode, so a second call does
    // not press it again.
    if (!o.pane()->editController()->isInEditingMode())
        QTest::mouseClick(o.pane()->editButtonBarButton(), Qt::LeftButton);
    settle();
}

void showObject(OpenedPane &o, BaseObject *object)
{
    // The selection is replaced by this one object. Whether the editor followed is left to the
    // caller, which can compare it with what the pane reports as shown.
    o.pane()->sectionedListSubViewController()->setSelectedObjects({object});
    settle();
}

} // namespace

// Each test opens its own pane and takes its starting counts from that pane's tree, because the
// events and notes already there differ between the trees. Widgets are mostly looked up again
// after a change instead of being kept.
class TestEditorRowActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // The sheets have to be registered before a test opens one, which labelNamedInPlace does
        // by way of the labels popover.
        EntrySheetRegistrations::registerSheets();
    }

    void sourceCitedOnAnEvent_data();
    void sourceCitedOnAnEvent();
    void eventDeletedWithTheDeleteKey_data();
    void eventDeletedWithTheDeleteKey();
    void newNoteOpensForTyping_data();
    void newNoteOpensForTyping();
    void labelNamedInPlace();
    void childrenInBirthOrder();
};

void TestEditorRowActions::sourceCitedOnAnEvent_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<QString>("function");
    // Two trees with two kinds of event give four rows. The function names the editor to open, and
    // the test also derives from it which event to take and which card to look in.
    for (int tree : {int(OpenedPane::Sample), int(OpenedPane::Large)}) {
        const char *name = tree == OpenedPane::Sample ? "sample" : "large";
        QTest::addRow("%s, birth", name) << tree << QStringLiteral("EditPerson");
        QTest::addRow("%s, marriage", name) << tree << QStringLiteral("EditFamily");
    }
}

// The event row's menu cites a source chosen in the source picker on the event itself, not on
// the person or family; the row then names the source, and one undo takes the citation back.
void TestEditorRowActions::sourceCitedOnAnEvent()
{
    QFETCH(int, tree);
    QFETCH(QString, function);
    OpenedPane o(OpenedPane::Tree(tree), function);
    ManagedObjectContext *context = o.context.get();
    BaseObject *source = newSource(context, QStringLiteral("Quernby Parish Register"));
    // Both results are cast to Event because a conditional expression needs one common type, and
    // the pointers to the two kinds of event do not convert to each other.
    Event *event = function == QLatin1String("EditPerson") ? static_cast<Event *>(someBirth(context))
                                                          : static_cast<Event *>(someMarriage(context));
    QVERIFY(event);
    BaseObject *owner = event->eventOwner();
    // Citations are counted on the owner and on the event, as either may have some already. With
    // two on the event and one on the owner, the test later expects three and one.
    const size_t ownerCitations = owner->toMany(QStringLiteral("sourceRelations")).size();
    const size_t citations = event->toMany(QStringLiteral("sourceRelations")).size();
    showObject(o, owner);
    QCOMPARE(o.shown(), owner);
    const QString card = function == QLatin1String("EditPerson") ? QStringLiteral("EditPersonEventsContentController")
                                                                : QStringLiteral("EditFamilyEventsContentController");
    EditListContentControllerView *events = listCard(o.window.get(), card);
    QVERIFY(events);
    scrollToCard(o, events);
    EditListContentControllerRowView *row = shownRow(o, events, event);
    QVERIFY(row);
    rightClick(row);
    QMenu *menu = shownMenu();
    QVERIFY(menu);
    QCOMPARE(menuTitles(menu), (QStringList{QStringLiteral("Open"), QStringLiteral("Cite a Source…"),
                                            QStringLiteral("Add Media…"), QStringLiteral("Delete Event…")}));
    QVERIFY(chooseFromShownMenu(QStringLiteral("Cite a Source…")));
    // The picker is taken from the edit controller view, and the cast gives null if another kind
    // of picker came up, so the next check covers both a missing and a wrong one.
    auto *picker = qobject_cast<SourceSelectionWidget *>(o.pane()->editControllerView()->currentPicker());
    QVERIFY(picker && picker->isOpen());
    QVERIFY(chooseInPicker(picker, source, QString()));

    // The new citation is expected at the end of the list, and its source must be the very object
    // made above, not another with an equal title.
    const ObjectList &relations = event->toMany(QStringLiteral("sourceRelations"));
    QCOMPARE(relations.size(), citations + 1);
    QCOMPARE(relations.back()->toOne(QStringLiteral("source")), source);
    // The owner's count is unchanged, which shows that the citation went to the event and not to
    // the person or family around it.
    QCOMPARE(owner->toMany(QStringLiteral("sourceRelations")).size(), ownerCitations);
    QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Add Citation"));
    // The row shows the citation.
    row = shownRow(o, listCard(o.window.get(), card), event);
    QVERIFY(row && row->freeformControlsView());
    auto *label = qobject_cast<FreeformControlsLabelControl *>(
        row->freeformControlsView()->findControlForIdentifier(QStringLiteral("citations")));
    QVERIFY(label);
    QVERIFY(label->isVisible());
    // The exact text is compared only when the new citation is the event's first. With earlier
    // ones the label has more than this source to account for.
    if (citations == 0)
        QCOMPARE(label->labelText(), QStringLiteral("Source: Quernby Parish Register"));
    // The function is part of the picture's name, so the birth row and the marriage row do not
    // overwrite each other's.
    if (tree == OpenedPane::Sample)
        QVERIFY(!TestSupport::grabToPng(row, QStringLiteral("editor-event-row-citation-%1").arg(function)).isEmpty());
    context->undo();
    settle();
    // The list is read anew from the event here, since the undo has changed it.
    QCOMPARE(event->toMany(QStringLiteral("sourceRelations")).size(), citations);
}

void TestEditorRowActions::eventDeletedWithTheDeleteKey_data()
{
    // Editing is tried on the sample tree alone. Viewing is run on both trees, which makes three
    // rows.
    QTest::addColumn<int>("tree");
    QTest::addColumn<bool>("editing");
    QTest::newRow("sample, viewing") << int(OpenedPane::Sample) << false;
    QTest::newRow("sample, editing") << int(OpenedPane::Sample) << true;
    QTest::newRow("large, viewing") << int(OpenedPane::Large) << false;
}

// A click on the event's row and Delete ask first; Cancel keeps the event, Delete removes it as
// one undo step. Delete typed into the row's date field edits the date instead.
void TestEditorRowActions::eventDeletedWithTheDeleteKey()
{
    QFETCH(int, tree);
    QFETCH(bool, editing);
    OpenedPane o(OpenedPane::Tree(tree), QStringLiteral("EditPerson"));
    o.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
    ManagedObjectContext *context = o.context.get();
    PersonEvent *birth = someBirth(context);
    QVERIFY(birth);
    Person *person = birth->person();
    // Counted before anything is deleted, so the test can expect one fewer after Delete and the
    // same number after the undo.
    const size_t events = person->events().size();
    showObject(o, person);
    // In editing mode the row holds a date field that takes the keyboard, which is what the block
    // for editing below relies on.
    if (editing)
        enterEditing(o);
    EditListContentControllerView *card = listCard(o.window.get(), QStringLiteral("EditPersonEventsContentController"));
    QVERIFY(card);
    scrollToCard(o, card);
    EditListContentControllerRowView *row = shownRow(o, card, birth);
    QVERIFY(row);
    if (editing) {
        // In the date field, Delete is the field's.
        FreeformControlsBaseControl *date = row->freeformControlsView()->findControlForIdentifier(QStringLiteral("date"));
        QVERIFY(date && date->firstKeyView());
        // Where the field is a scroll area, the mouse has to be sent to its viewport, the widget
        // that receives clicks there. The focus and the key belong to the field itself, so these
        // use firstKeyView again.
        auto *field = qobject_cast<QAbstractScrollArea *>(date->firstKeyView());
        QWidget *clicked = field ? field->viewport() : date->firstKeyView();
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(4, clicked->height() / 2));
        QVERIFY(date->firstKeyView()->hasFocus());
        QTest::keyClick(date->firstKeyView(), Qt::Key_Delete);
        settle();
        // The key went to the field, so the event is still there and no menu has come up.
        QVERIFY(!birth->isDeleted());
        QVERIFY(!shownMenu());
    }
    // The order matters: Cancel must come first, because after Delete there is no event left to
    // ask about. Each round does the whole sequence anew, from finding the row to answering the
    // question.
    for (const QString &answer : {QStringLiteral("Cancel"), QStringLiteral("Delete")}) {
        row = shownRow(o, listCard(o.window.get(), QStringLiteral("EditPersonEventsContentController")), birth);
        QVERIFY(row);
        // The window is active again once the question has gone.
        o.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
        // The click is three pixels from the right edge at half the height. The focus check
        // confirms that the row took it and not a field inside it, otherwise Delete would edit
        // text as in the block above.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 3, row->height() / 2));
        QVERIFY(row->hasFocus());
        QTest::keyClick(row, Qt::Key_Delete);
        QVERIFY(answerQuestion(o.window.get(), answer));
        // One line serves both rounds: after "Cancel" the right side is false and the event must
        // still exist, after "Delete" it is true and the event must be gone.
        QCOMPARE(birth->isDeleted(), answer == QLatin1String("Delete"));
    }
    QCOMPARE(person->events().size(), events - 1);
    // The card may be empty only if the birth was the person's single event. With three events at
    // the start, two rows are still to be expected.
    QVERIFY(!rowObjects(listCard(o.window.get(), QStringLiteral("EditPersonEventsContentController"))).empty()
            || events == 1);
    QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Delete Event"));
    context->undo();
    settle();
    QCOMPARE(person->events().size(), events);
    // The birth is asked from the person again after the undo, so the check is on what the person
    // now holds and not on the pointer kept from before.
    QVERIFY(!person->birthEvent()->isDeleted());
}

void TestEditorRowActions::newNoteOpensForTyping_data()
{
    // A note on an event is tried on the sample tree alone, a note on a person on both trees.
    QTest::addColumn<int>("tree");
    QTest::addColumn<bool>("onEvent");
    QTest::newRow("sample, person") << int(OpenedPane::Sample) << false;
    QTest::newRow("sample, event") << int(OpenedPane::Sample) << true;
    QTest::newRow("large, person") << int(OpenedPane::Large) << false;
}

// Add Note makes the note and opens it with the focus in its text: what is typed is the note's
// text. The card's row then shows the first words, and a click on it opens the note again.
void TestEditorRowActions::newNoteOpensForTyping()
{
    QFETCH(int, tree);
    QFETCH(bool, onEvent);
    OpenedPane o(OpenedPane::Tree(tree), QStringLiteral("EditPerson"));
    o.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
    ManagedObjectContext *context = o.context.get();
    Person *person = nullptr;
    // The person needs a birth for the rows that work on an event, and no notes of their own, so
    // that the Notes card starts empty and the new note is its only one.
    for (BaseObject *object : context->allPersonsInContext())
        if (object->toMany(QStringLiteral("notes")).empty() && static_cast<Person *>(object)->birthEvent()) {
            person = static_cast<Person *>(object);
            break;
        }
    QVERIFY(person);
    // The cast gives both branches the same type. From here on the test handles the noted object
    // without asking whether it is a person or an event.
    BaseObject *noted = onEvent ? static_cast<BaseObject *>(person->birthEvent()) : person;
    const size_t notes = noted->toMany(QStringLiteral("notes")).size();
    showObject(o, person);
    FreeformControlsBaseControl *add = nullptr;
    // An event has its Add Note control inside its own row, looked up in editing mode, whereas for
    // the person it is the first control in the bar of the Notes card.
    if (onEvent) {
        enterEditing(o);
        EditListContentControllerRowView *row =
            shownRow(o, listCard(o.window.get(), QStringLiteral("EditPersonEventsContentController")), noted);
        QVERIFY(row);
        add = row->freeformControlsView()->findControlForIdentifier(QStringLiteral("addNote"));
    } else {
        auto *card = listCard(o.window.get(), QStringLiteral("EditNotesContentController"));
        QVERIFY(card);
        scrollToCard(o, card);
        // value(0) gives null for an empty bar, which the check after the branches catches.
        add = card->barControlsView()->findChildren<FreeformControlsBaseControl *>().value(0);
    }
    QVERIFY(add && add->isVisible());
    const QPoint middle = add->rect().center();
    // The click goes to the child widget that lies at the middle, if there is one, because an
    // event sent straight to the outer control would not reach a button inside it. The point is
    // converted to the child's coordinates: for a child at 10, 4 and a middle of 30, 12 it becomes
    // 20, 8.
    QWidget *target = add->childAt(middle) ? add->childAt(middle) : add;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(add, middle));
    settle(20);

    QCOMPARE(noted->toMany(QStringLiteral("notes")).size(), notes + 1);
    // The new note is taken as the last one in the list, after the count has shown that exactly
    // one was added.
    BaseObject *note = noted->toMany(QStringLiteral("notes")).back();
    EditControllerViewWidget *editor = shownPopoverEditor(o.window.get());
    QVERIFY(editor);
    // Nothing has been clicked inside the popover, so a text field found here got the focus from
    // the opening itself. On failure the message names the class that has the focus instead.
    QWidget *text = focusedTextIn(editor);
    QVERIFY2(text, QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
    // The sentence has 61 characters, long enough for the row's title to be cut short, which the
    // check for the closing ellipsis depends on.
    QTest::keyClicks(text, QStringLiteral("Baptised at home by the curate because the river was in flood"));
    settle();
    if (tree == OpenedPane::Sample && !onEvent)
        QVERIFY(!TestSupport::grabToPng(editor->popover(), QStringLiteral("editor-new-note-typing")).isEmpty());
    closePopoverEditor(o.window.get());
    // The text is read from the note itself after the popover has closed, so this shows that the
    // typing was stored and not merely displayed.
    QCOMPARE(note->value(QStringLiteral("text")).toString(),
             QStringLiteral("Baptised at home by the curate because the river was in flood"));
    // An event shows its note within its own row, so the label there is checked and the test ends.
    // Opening the note again from a row of the Notes card applies to the person.
    if (onEvent) {
        EditListContentControllerRowView *row =
            shownRow(o, listCard(o.window.get(), QStringLiteral("EditPersonEventsContentController")), noted);
        auto *label = qobject_cast<FreeformControlsLabelControl *>(
            row->freeformControlsView()->findControlForIdentifier(QStringLiteral("notes")));
        QVERIFY(label);
        QVERIFY2(label->labelText().startsWith(QStringLiteral("Note: Baptised at home")), qPrintable(label->labelText()));
        return;
    }
    // The row names the note by its first words and opens it at a click.
    auto *card = listCard(o.window.get(), QStringLiteral("EditNotesContentController"));
    EditListContentControllerRowView *row = shownRow(o, card, note);
    QVERIFY(row);
    // The title has to begin with the note's first words and end in an ellipsis, so it is a
    // shortened form and not the whole sentence.
    QVERIFY(row->row()->title().startsWith(QStringLiteral("Baptised at home by the curate")));
    QVERIFY(row->row()->title().endsWith(QStringLiteral("…")));
    // The popover has just been closed. Waiting 50 milliseconds beyond the span that counts as
    // very recent keeps the next click from being taken together with that closing.
    QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    settle(20);
    // The editor and its text field are looked up again, as the earlier pointers belong to the
    // popover that was closed.
    editor = shownPopoverEditor(o.window.get());
    QVERIFY(editor);
    text = focusedTextIn(editor);
    QVERIFY(text);
    // The cursor is first moved to the end of the text, so the full stop follows "flood" wherever
    // the cursor stood when the note opened.
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral("."));
    closePopoverEditor(o.window.get());
    QVERIFY(note->value(QStringLiteral("text")).toString().endsWith(QStringLiteral("flood.")));
    // Still one more than at the start: opening the note from its row edits that note and does not
    // add a second one.
    QCOMPARE(noted->toMany(QStringLiteral("notes")).size(), notes + 1);
}

// The labels popover's "Edit Labels…" opens the labels window; "+" starts a label whose name is
// typed in place and kept with Return, the window staying open, and the popover behind it lists
// the new label at once.
void TestEditorRowActions::labelNamedInPlace()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    o.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
    ManagedObjectContext *context = o.context.get();
    // Any person will do, since the test is about the labels of the tree, so the first is taken.
    // The tree must have at least one.
    Person *person = static_cast<Person *>(context->allPersonsInContext().front());
    showObject(o, person);
    auto *card = listCard(o.window.get(), QStringLiteral("EditLabelsContentController"));
    QVERIFY(card);
    scrollToCard(o, card);
    // The first control in the card's bar opens the popover. It is clicked through its inner
    // child, in the same way as the add control in newNoteOpensForTyping.
    FreeformControlsBaseControl *assign = card->barControlsView()->findChildren<FreeformControlsBaseControl *>().value(0);
    QVERIFY(assign);
    const QPoint middle = assign->rect().center();
    QWidget *target = assign->childAt(middle) ? assign->childAt(middle) : assign;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(assign, middle));
    settle(20);
    EditControllerViewWidget *popover = shownPopoverEditor(o.window.get());
    QVERIFY(popover);
    QPushButton *manage = nullptr;
    // The button is found by its visible text, ellipsis included, so a renamed button makes the
    // check below fail.
    for (QPushButton *button : popover->popover()->findChildren<QPushButton *>())
        if (button->isVisible() && button->text() == QStringLiteral("Edit Labels…"))
            manage = button;
    QVERIFY(manage);
    QTest::mouseClick(manage, Qt::LeftButton);
    settle(10);
    EditLabelsSheet *sheet = nullptr;
    // The labels window is a top-level window and not a child of the pane's, so it is searched
    // among all windows of the application. The sheet itself is the content inside that window.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<BaseSheetWindow *>(top); window && window->isVisible())
            if (auto *labels = qobject_cast<EditLabelsSheet *>(window->baseSheet()))
                sheet = labels;
    QVERIFY(sheet);
    // Counted while the window is open but before "+" is pressed, so the one label more comes from
    // the button.
    const int labels = context->countForEntity(QStringLiteral("Label"));
    QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
    settle(4);
    // The field is not clicked: it must already have the focus after "+". The cast also fails when
    // nothing has the focus.
    QWidget *field = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(field));
    QTest::keyClicks(field, QStringLiteral("Needs a church record"));
    QTest::keyClick(field, Qt::Key_Return);
    settle(6);
    // Return must end the typing of the name without closing the window, so the window is checked
    // right after the key.
    QVERIFY(sheet->sheet() && sheet->sheet()->isVisible());
    QCOMPARE(context->countForEntity(QStringLiteral("Label")), labels + 1);
    BaseObject *label = nullptr;
    // The count alone does not say which label is new. It is found by its name because its unique
    // ID is needed for the switch below.
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Label")))
        if (object->value(QStringLiteral("name")).toString() == QStringLiteral("Needs a church record"))
            label = object;
    QVERIFY(label);
    // The popover behind lists it already, as a switch that assigns it.
    QVERIFY(shownPopoverEditor(o.window.get()) == popover);
    FreeformControlsToggleControl *toggle = nullptr;
    // The identifier joins "label-" and the label's unique ID, so a label with the ID X1 would
    // have the switch "label-X1". This finds the right switch even if two labels shared a name.
    for (auto *control : popover->popover()->findChildren<FreeformControlsToggleControl *>())
        if (control->controlDescription()->identifier() == QStringLiteral("label-") + label->uniqueID())
            toggle = control;
    QVERIFY(toggle);
    // The window is closed while the pane and its context still exist, as both go at the end of
    // the test.
    sheet->close();
    settle(6);
}

// The Children card lists the children of each family by birth (undated last), whatever order
// they were added in; the relations strip shows them in the same order.
void TestEditorRowActions::childrenInBirthOrder()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    ManagedObjectContext *context = o.context.get();
    Person *mother = context->createNewPerson();
    mother->setFirstName(QStringLiteral("Margarethe"));
    mother->setGender(Person::Female);
    // The mother is the only partner, so all the children belong to one family and the card's rows
    // form a single sequence.
    Family *family = context->createNewFamilyWithMan(nullptr, mother);
    QList<Person *> byBirth;
    // The children are added as 1915, undated, 12 MAR 1912 and 1910, and expected as 1910, 1912,
    // 1915, undated. Neither the order of adding nor its reverse gives that. Comparing the dates
    // as text would fail too, since "12 MAR 1912" sorts before "1910".
    const struct
    {
        const char *name;
        const char *born;
    } children[] = {{"Hanna", "1915"}, {"Lotte", ""}, {"Karl", "12 MAR 1912"}, {"Anton", "1910"}};
    QMap<QString, Person *> made;
    for (const auto &c : children) {
        Person *child = context->createNewPerson();
        child->setFirstName(QLatin1String(c.name));
        // An empty string means that the child gets no birth event at all, not a birth without a
        // date.
        if (*c.born)
            child->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
                ->setDate(QLatin1String(c.born));
        family->addChildToFamily(child);
        made.insert(QLatin1String(c.name), child);
    }
    // The mother, the family and all four children are processed together before the editor is
    // asked to show them.
    context->processPendingChanges();
    showObject(o, mother);
    const ObjectList expected{made["Anton"], made["Karl"], made["Hanna"], made["Lotte"]};
    // The comparison covers the order and the number of rows, so a missing or repeated child fails
    // as well.
    QVERIFY(rowObjects(listCard(o.window.get(), QStringLiteral("EditPersonChildrenContentController"))) == expected);
    // The boxes of the children, read as they stand: row by row, left to right.
    QList<FreeformControlsPersonBoxControl *> boxes;
    for (auto *box : o.window->findChildren<FreeformControlsPersonBoxControl *>()) {
        auto *d = dynamic_cast<FreeformControlsPersonBoxControlDescription *>(box->controlDescription());
        if (d && d->role() == 2 && box->isVisible())
            boxes << box;
    }
    // findChildren follows the tree of widgets, not the screen, so the boxes are sorted by where
    // they stand. Global positions make boxes with different parents comparable. Boxes at 300, 10
    // and 10, 80 and 10, 10 come out as 10, 10, then 300, 10, then 10, 80.
    std::sort(boxes.begin(), boxes.end(), [](QWidget *a, QWidget *b) {
        const QPoint pa = a->mapToGlobal(QPoint()), pb = b->mapToGlobal(QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    ObjectList shown;
    // The static cast is enough here, because the loop above let in only boxes whose description
    // passed the dynamic cast.
    for (auto *box : boxes)
        shown.push_back(static_cast<FreeformControlsPersonBoxControlDescription *>(box->controlDescription())->person());
    QVERIFY(shown == expected);
}

ALR_TEST_MAIN(TestEditorRowActions)
#include "tst_editorrowactions.moc"
