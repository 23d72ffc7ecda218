// The person editor's cards as a user meets them: every field of a card visible the moment the
// editor enters editing mode, an event's place set through the event place sheet, and notes,
// citations, to-dos and labels added from cards that have none yet; over the sample tree and a
// large tree, with pictures of what is shown.

#include "EditorRowTestSupport.h"

#include "controls/ButtonBarButton.h"
#include "core/model/Place.h"
#include "entry/EditEventPlaceSheet.h"
#include "entry/EditEventPlaceSheetManualEnterPlaceSection.h"
#include "entry/EditEventPlaceSheetSelectExistingPlaceSection.h"
#include "entry/EntrySheetRegistrations.h"
#include "freeform/FreeformControlsLabelControl.h"
#include "panes/BaseSheetWindow.h"
#include "core/model/PersonEvent.h"
#include "editor/renderer/BaseDecoratedEditContentControllerView.h"
#include "core/edit/BaseEditController.h"
#include "editor/panes/EditToDoPane.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditControllerViewWidget.h"
#include "editor/renderer/EditListContentControllerView.h"
#include "freeform/EditFreeformControlsViewContentControllerView.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsBaseLabeledControl.h"
#include "freeform/FreeformControlsView.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include "core/dates/DateParser.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

// The part of the widget a user sees: its rectangle clipped by every ancestor up to the window,
// in window coordinates.
QRect visibleRectInWindow(QWidget *widget)
{
    QRect visible(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        visible &= QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return visible;
}

Person *personWithBirth(ManagedObjectContext *context)
{
    Person *start = context->startPerson();
    if (start && start->birthEvent())
        return start;
    for (BaseObject *object : context->allPersonsInContext())
        if (static_cast<Person *>(object)->birthEvent())
            return static_cast<Person *>(object);
    return nullptr;
}

// The event place sheet on show, or null.
EditEventPlaceSheet *shownEventPlaceSheet()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<BaseSheetWindow *>(top); window && window->isVisible())
            if (auto *sheet = qobject_cast<EditEventPlaceSheet *>(window->baseSheet()))
                return sheet;
    return nullptr;
}

// The place control of the event's row in the Events card, scrolled into view.
FreeformControlsPlaceControl *placeControlOfEvent(QWidget *window, BaseObject *event)
{
    for (auto *list : window->findChildren<EditListContentControllerView *>())
        for (EditListContentControllerRowView *row : list->rowViews())
            if (row->row() && row->row()->object() == event && row->freeformControlsView()) {
                list->scrollRowToVisible(row->row(), false);
                settle(2);
                return qobject_cast<FreeformControlsPlaceControl *>(
                    row->freeformControlsView()->findControlForIdentifier(QStringLiteral("place")));
            }
    return nullptr;
}

void showAndEdit(OpenedPane &o, Person *person)
{
    o.pane()->sectionedListSubViewController()->setSelectedObjects({person});
    settle();
    QTest::mouseClick(o.pane()->editButtonBarButton(), Qt::LeftButton);
}

} // namespace

class TestPersonEditorCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }
    void cleanup() { TestSupport::setDarkAppearance(false); }

    void cardsShowEveryFieldOnEnteringEditingMode_data();
    void cardsShowEveryFieldOnEnteringEditingMode();
    void eventPlaceSheetSetsThePlace_data();
    void eventPlaceSheetSetsThePlace();
    void emptyCardsOfferTheirAddControl_data();
    void emptyCardsOfferTheirAddControl();
    void relativesShowTheirDatesInTheChosenForm();
};

void TestPersonEditorCards::cardsShowEveryFieldOnEnteringEditingMode_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("animated");
    QTest::newRow("sample, light") << int(OpenedPane::Sample) << false << false;
    QTest::newRow("sample, dark") << int(OpenedPane::Sample) << true << false;
    QTest::newRow("sample, animated") << int(OpenedPane::Sample) << false << true;
    QTest::newRow("large") << int(OpenedPane::Large) << false << false;
}

// Entering editing mode turns the cards' labels into fields: each card takes the height of its
// new fields at once, so that every field of the Names card and every row of the Events card is
// inside its card, and stays there, the first time and every time.
void TestPersonEditorCards::cardsShowEveryFieldOnEnteringEditingMode()
{
    QFETCH(int, tree);
    QFETCH(bool, dark);
    QFETCH(bool, animated);
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), animated);
    TestSupport::setDarkAppearance(dark);
    OpenedPane o(OpenedPane::Tree(tree), QStringLiteral("EditPerson"));
    Person *person = personWithBirth(o.context.get());
    QVERIFY(person);
    for (int round = 0; round < 2; ++round) {
        showAndEdit(o, person);
        // What shows right after the click, and once any animation has run.
        for (int wait : {0, 500}) {
            if (animated && wait == 0)
                continue;
            QTest::qWait(wait);
            QVERIFY(o.pane()->editController()->isInEditingMode());
            auto *names = qobject_cast<EditFreeformControlsViewContentControllerView *>(
                cardOfClass(o.window.get(), QStringLiteral("EditPersonNamesContentController")));
            QVERIFY(names);
            if (animated) {
                // On a loaded machine the animation runs past its nominal length: wait until the
                // card and its last field have stopped moving before judging where they are.
                auto frame = [&] {
                    FreeformControlsBaseControl *gender =
                        names->freeformControlsView()->findControlForIdentifier(QStringLiteral("gender"));
                    return std::make_pair(visibleRectInWindow(names->contentClipView()),
                                          gender ? QRect(gender->mapTo(o.window.get(), QPoint(0, 0)),
                                                         gender->size())
                                                 : QRect());
                };
                QElapsedTimer moving;
                moving.start();
                auto last = frame();
                for (int still = 0; still < 4 && moving.elapsed() < 5000;) {
                    QTest::qWait(50);
                    const auto now = frame();
                    still = now == last ? still + 1 : 0;
                    last = now;
                }
            }
            const QRect card = visibleRectInWindow(names->contentClipView());
            for (const QString &identifier :
                 {QStringLiteral("namePrefix"), QStringLiteral("firstName"), QStringLiteral("nameMiddle"),
                  QStringLiteral("lastName"), QStringLiteral("nameSuffix"), QStringLiteral("gender")}) {
                FreeformControlsBaseControl *control =
                    names->freeformControlsView()->findControlForIdentifier(identifier);
                QVERIFY2(control, qPrintable(identifier));
                const QRect field(control->mapTo(o.window.get(), QPoint(0, 0)), control->size());
                QVERIFY2(control->isVisible() && field.height() > 10,
                         qPrintable(QStringLiteral("%1 %2").arg(identifier).arg(field.height())));
                // The field's title stands whole inside the card.
                if (auto *labeled = qobject_cast<FreeformControlsBaseLabeledControl *>(control);
                    labeled && labeled->titleLabel() && labeled->titleLabel()->isVisible()) {
                    QLabel *title = labeled->titleLabel();
                    const QRect titleRect(title->mapTo(o.window.get(), QPoint(0, 0)), title->size());
                    QVERIFY2(visibleRectInWindow(title) == titleRect,
                             qPrintable(QStringLiteral("%1's title at %2,%3 %4x%5 is cut to %6 high")
                                            .arg(identifier)
                                            .arg(titleRect.x()).arg(titleRect.y()).arg(titleRect.width())
                                            .arg(titleRect.height()).arg(visibleRectInWindow(title).height())));
                }
                QVERIFY2(card.contains(field),
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside the card %6,%7 %8x%9")
                                        .arg(identifier)
                                        .arg(field.x()).arg(field.y()).arg(field.width()).arg(field.height())
                                        .arg(card.x()).arg(card.y()).arg(card.width()).arg(card.height())));
            }
            auto *events = qobject_cast<EditListContentControllerView *>(
                cardOfClass(o.window.get(), QStringLiteral("EditPersonEventsContentController")));
            QVERIFY(events);
            int rowsHeight = 0;
            for (EditListContentControllerRowView *row : events->rowViews())
                rowsHeight += row->height();
            QVERIFY(rowsHeight > 0);
            QVERIFY2(events->contentClipView()->height() >= rowsHeight,
                     qPrintable(QStringLiteral("rows %1, card %2").arg(rowsHeight).arg(
                         events->contentClipView()->height())));
        }
        if (round == 0) {
            QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("person-editor-editing-%1%2")
                                                             .arg(tree == OpenedPane::Large ? "large-" : "")
                                                             .arg(dark ? "dark" : "light"))
                         .isEmpty());
        }
        QTest::mouseClick(o.pane()->editButtonBarButton(), Qt::LeftButton);
        settle();
        QVERIFY(!o.pane()->editController()->isInEditingMode());
    }
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
}

void TestPersonEditorCards::eventPlaceSheetSetsThePlace_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<QString>("how");
    for (int tree : {int(OpenedPane::Sample), int(OpenedPane::Large)}) {
        const char *name = tree == OpenedPane::Sample ? "sample" : "large";
        QTest::addRow("%s, click, existing place", name) << tree << QStringLiteral("existing");
        QTest::addRow("%s, keyboard, new place", name) << tree << QStringLiteral("new");
    }
}

// The birth event's place opens the event place sheet, from a click or from the keyboard; the
// place chosen there, an existing one or one typed by hand, becomes the event's, and one undo
// takes it back.
void TestPersonEditorCards::eventPlaceSheetSetsThePlace()
{
    QFETCH(int, tree);
    QFETCH(QString, how);
    EntrySheetRegistrations::registerSheets();
    OpenedPane o(OpenedPane::Tree(tree), QStringLiteral("EditPerson"));
    o.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
    Person *person = personWithBirth(o.context.get());
    QVERIFY(person);
    PersonEvent *birth = person->birthEvent();
    BaseObject *before = birth->assignedPlace();
    showAndEdit(o, person);
    settle();

    FreeformControlsPlaceControl *control = placeControlOfEvent(o.window.get(), birth);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    QVERIFY(control->borderedLabel());
    if (how == QLatin1String("new")) {
        // Tab from the date field reaches the place; Space opens the sheet.
        control->firstKeyView()->setFocus(Qt::TabFocusReason);
        QVERIFY(control->firstKeyView()->hasFocus());
        QTest::keyClick(control->firstKeyView(), Qt::Key_Space);
    } else {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->borderedLabel()->geometry().center());
    }
    settle();
    EditEventPlaceSheet *sheet = shownEventPlaceSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->editEventPlaceController()->event(), static_cast<BaseObject *>(birth));
    if (tree == OpenedPane::Sample && how == QLatin1String("existing"))
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), QStringLiteral("person-editor-event-place-sheet")).isEmpty());

    // The sections: an existing place, one looked up, one typed by hand.
    QCOMPARE(sheet->sections().size(), 3);
    Place *expected = nullptr;
    if (how == QLatin1String("existing")) {
        EditEventPlaceSheetSelectExistingPlaceSection *existing = nullptr;
        for (int i = 0; i < sheet->sections().size() && !existing; ++i) {
            existing = qobject_cast<EditEventPlaceSheetSelectExistingPlaceSection *>(sheet->sections().at(i));
            if (existing)
                QTest::mouseClick(sheet->sectionsSegmentedControl()->findChildren<QAbstractButton *>().at(i),
                                  Qt::LeftButton);
        }
        QVERIFY(existing);
        settle();
        for (BaseObject *object : o.context->allObjectsOfEntity(QStringLiteral("Place")))
            if (object != before) {
                expected = static_cast<Place *>(object);
                break;
            }
        QVERIFY(expected);
        existing->segmentedInspectorViewDidSelectObjects(existing->segmentedInspectorView(), {expected});
    } else {
        EditEventPlaceSheetManualEnterPlaceSection *manual = nullptr;
        for (int i = 0; i < sheet->sections().size() && !manual; ++i) {
            manual = qobject_cast<EditEventPlaceSheetManualEnterPlaceSection *>(sheet->sections().at(i));
            if (manual)
                QTest::mouseClick(sheet->sectionsSegmentedControl()->findChildren<QAbstractButton *>().at(i),
                                  Qt::LeftButton);
        }
        QVERIFY(manual);
        settle();
        QWidget *first = manual->freeformControlsView()->findFirstKeyView();
        QVERIFY(first);
        first->setFocus();
        QTest::keyClicks(first, QStringLiteral("Kirkby Lonsdale"));
    }
    QVERIFY(sheet->assignButton()->isEnabled());
    QTest::mouseClick(sheet->assignButton(), Qt::LeftButton);
    settle();
    QVERIFY(!shownEventPlaceSheet());
    auto *assigned = static_cast<Place *>(birth->assignedPlace());
    QVERIFY(assigned);
    if (expected)
        QCOMPARE(assigned, expected);
    else
        QVERIFY(assigned->objectDescription().startsWith(QStringLiteral("Kirkby Lonsdale")));
    // The editor shows the new place, and one undo brings the old one back.
    QCOMPARE(placeControlOfEvent(o.window.get(), birth)->labelText(), assigned->objectDescription());
    o.context->undo();
    settle();
    QCOMPARE(birth->assignedPlace(), before);
    QCOMPARE(placeControlOfEvent(o.window.get(), birth)->labelText(),
             before ? before->objectDescription() : QString());
}

void TestPersonEditorCards::emptyCardsOfferTheirAddControl_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("toMany");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<bool>("fromTitle");
    const struct
    {
        const char *card;
        const char *toMany;
        const char *opens;
    } cards[] = {
        {"EditNotesContentController", "notes", "EditNotesInPopoverController"},
        {"EditSourceRelationsContentController", "sourceRelations",
         "EditSourceRelationsInPopoverController"},
        {"EditLabelsContentController", "assignedLabels", "EditLabelsInPopoverController"},
        {"EditToDosContentController", "toDos", "EditToDoPane"},
    };
    for (int tree : {int(OpenedPane::Sample), int(OpenedPane::Large)})
        for (const auto &card : cards)
            for (bool fromTitle : {false, true}) {
                if (tree == OpenedPane::Large && fromTitle)
                    continue;
                QTest::addRow("%s, %s, %s", tree == OpenedPane::Sample ? "sample" : "large", card.toMany,
                              fromTitle ? "title" : "add control")
                    << tree << QString::fromLatin1(card.card) << QString::fromLatin1(card.toMany)
                    << QString::fromLatin1(card.opens) << fromTitle;
            }
}

// A person without notes, citations, labels or to-dos: each of those cards shows its add
// control, and a click on it (or on the card's title) opens the editor that adds one.
void TestPersonEditorCards::emptyCardsOfferTheirAddControl()
{
    QFETCH(int, tree);
    QFETCH(QString, card);
    QFETCH(QString, toMany);
    QFETCH(QString, opens);
    QFETCH(bool, fromTitle);
    OpenedPane o(OpenedPane::Tree(tree), QStringLiteral("EditPerson"));
    o.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
    Person *person = nullptr;
    for (BaseObject *object : o.context->allPersonsInContext())
        if (object->toMany(toMany).empty()) {
            person = static_cast<Person *>(object);
            break;
        }
    QVERIFY(person);
    showAndEdit(o, person);
    settle();
    auto *view = qobject_cast<EditListContentControllerView *>(cardOfClass(o.window.get(), card));
    QVERIFY(view);
    QVERIFY(view->rowViews().empty());
    // Scrolled to the card, as a user would.
    o.pane()->editControllerView()->findChild<QScrollArea *>()->ensureWidgetVisible(view, 0, 40);
    settle();
    QVERIFY(view->barControlsView());
    const auto controls = view->barControlsView()->findChildren<FreeformControlsBaseControl *>();
    QCOMPARE(controls.size(), 1);
    FreeformControlsBaseControl *add = controls.first();
    QVERIFY(add->isVisible());
    QVERIFY(!visibleRectInWindow(add).isEmpty());
    if (tree == OpenedPane::Sample && toMany == QLatin1String("notes") && !fromTitle)
        QVERIFY(!TestSupport::grabToPng(view, QStringLiteral("person-editor-empty-notes-card")).isEmpty());

    if (fromTitle) {
        QVERIFY(view->titleLabel());
        QTest::mouseClick(view, Qt::LeftButton, {},
                          view->titleLabel()->geometry().center());
    } else {
        // The widget under the pointer in the middle of the add control takes the click.
        const QPoint middle = add->rect().center();
        QWidget *target = add->childAt(middle);
        if (!target)
            target = add;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(add, middle));
    }
    settle(20);
    if (opens == QLatin1String("EditToDoPane")) {
        // A new to-do about the person opens in its pane, in editing mode; back in the person's
        // pane the card lists it.
        QVERIFY(qobject_cast<EditToDoPane *>(o.pane()));
        QVERIFY(o.pane()->editController()->isInEditingMode());
        BaseObject *toDo = o.shown();
        QVERIFY(toDo);
        QCOMPARE(person->toMany(toMany).size(), size_t(1));
        QCOMPARE(person->toMany(toMany).front(), toDo);
        return;
    }
    const QList<BaseFloatingWidget *> widgets = BaseFloatingWidget::currentWidgetsInWindow(o.window.get());
    QCOMPARE(widgets.size(), 1);
    auto *widget = dynamic_cast<EditControllerViewWidget *>(widgets.first());
    QVERIFY(widget);
    QCOMPARE(widget->editController()->className(), opens);
    QCOMPARE(widget->editController()->currentContentProvider()->rootObject(), static_cast<BaseObject *>(person));
    if (toMany == QLatin1String("notes")) {
        // The card's Add Note makes the note and opens it with the focus in its text.
        QCOMPARE(person->toMany(toMany).size(), size_t(1));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && widget->popover()->isAncestorOf(focus));
        QPointer<BaseFloatingWidget> open(widget);
        if (open)
            open->close();
        settle(10);
        QCOMPARE(view->rowViews().size(), size_t(1));
    } else {
        widget->close();
    }
}

// The Partners and Children cards write a relative's imported birth date ("4 AUG 1824") in
// the form chosen for dates, as the list beside them does.
void TestPersonEditorCards::relativesShowTheirDatesInTheChosenForm()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    QVERIFY(o.window);
    Person *person = nullptr;
    for (BaseObject *object : o.context->allPersonsInContext())
        if (auto *candidate = static_cast<Person *>(object);
            !candidate->familiesWithPersonAsParent().empty()) {
            person = candidate;
            break;
        }
    QVERIFY(person);
    o.pane()->sectionedListSubViewController()->setSelectedObjects({person});
    settle();
    int rewritten = 0;
    int relatives = 0;
    for (auto *list : o.window->findChildren<EditListContentControllerView *>())
        for (EditListContentControllerRowView *row : list->rowViews()) {
            auto *relative = row->row() ? dynamic_cast<Person *>(row->row()->object()) : nullptr;
            if (!relative || relative == person || relative->cachedBirthDate().isEmpty())
                continue;
            ++relatives;
            const QString stored = relative->cachedBirthDate();
            QCOMPARE(row->row()->subtitle(), DateParser::displayStringForDateString(stored));
            rewritten += row->row()->subtitle() != stored;
        }
    QVERIFY(relatives > 0);
    QVERIFY2(rewritten > 0, "the sample tree's imported dates are shown as stored");
}

ALR_TEST_MAIN(TestPersonEditorCards)
#include "tst_personeditorcards.moc"
