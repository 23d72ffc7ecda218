// The person editor used as a person uses it, through mouse and key events in a shown window
// over the sample tree and a 10 000-person tree: adding a child from the editor, the keys of
// the list column with the editor following, and the focus ring of the editor's text fields.

#include "EditorRowTestSupport.h"
#include "freeform/EditFreeformControlsViewContentControllerView.h"
#include "controls/AquaSelectionContextualTableView.h"
#include "core/model/Person.h"
#include "editor/panes/EditPersonPane.h"
#include "freeform/FreeformControlsBorderedNSTextField.h"
#include "lists/core/SectionedListTableViewConnector.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SectionedListSortAndSectioningView.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "core/model/Event.h"
#include "core/model/PersonEvent.h"
#include "platform/L10n.h"
#include "platform/widgets/WindowTint.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>

namespace {

QPushButton *visibleButton(QWidget *root, const QString &text)
{
    for (QPushButton *button : root->findChildren<QPushButton *>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

SectionedListView *visibleList(QWidget *root)
{
    for (SectionedListView *list : root->findChildren<SectionedListView *>())
        if (list->isVisible())
            return list;
    return nullptr;
}

// The object of the row the user sees selected in the list.
BaseObject *highlightedObject(SectionedListView *list)
{
    const QList<SectionedListRowItem> rows = list->objectsSelectedInTableView();
    return rows.size() == 1 ? rows.first().object : nullptr;
}

void activate(OpenedPane &o)
{
    o.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
}

} // namespace

class TestEditPaneUserFlows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addChildOpensTheChildInEditingMode_data();
    void addChildOpensTheChildInEditingMode();
    void listKeysMoveTheSelectionAndTheEditorFollows_data();
    void listKeysMoveTheSelectionAndTheEditorFollows();
    void editedTextFieldShowsItsFocusRing();
    void personsWithoutASortValueAreEditedWhenSelected_data();
    void personsWithoutASortValueAreEditedWhenSelected();
};

void TestEditPaneUserFlows::addChildOpensTheChildInEditingMode_data()
{
    QTest::addColumn<int>("tree");
    QTest::addRow("sample tree") << int(OpenedPane::Sample);
    QTest::addRow("10 000 persons") << int(OpenedPane::Large);
}

// The new child, sorted above the edited person (it has no first name yet), is what the pane
// and the list then show, in editing mode; the rows inserted above do not move the list's
// highlight onto a neighbour.
void TestEditPaneUserFlows::addChildOpensTheChildInEditingMode()
{
    QFETCH(int, tree);
    OpenedPane o(OpenedPane::Tree(tree), QStringLiteral("EditPerson"));
    activate(o);
    SectionedListView *list = visibleList(o.window.get());
    QVERIFY(list);
    auto *parent = dynamic_cast<Person *>(o.shown());
    QVERIFY(parent);
    const int childrenBefore = int(parent->allChildren().size());
    const int personsBefore = o.context->personCountInContext();

    QTest::mouseClick(o.pane()->editButtonBarButton(), Qt::LeftButton);
    settle(20);
    QPushButton *addChild = visibleButton(o.window.get(), QStringLiteral("Add Child"));
    QVERIFY(addChild);
    // The button offers a new person or one of the tree.
    QTest::mouseClick(addChild, Qt::LeftButton);
    settle(3);
    QVERIFY(TestSupport::clickShownMenuItem(QStringLiteral("A New Person")));
    settle(30);

    QCOMPARE(o.context->personCountInContext(), personsBefore + 1);
    QCOMPARE(int(parent->allChildren().size()), childrenBefore + 1);
    auto *child = dynamic_cast<Person *>(o.shown());
    QVERIFY(child);
    QVERIFY(child != parent);
    const ObjectList children = parent->allChildren();
    QVERIFY(std::find(children.begin(), children.end(), child) != children.end());
    QVERIFY(o.pane()->editController()->isInEditingMode());
    QCOMPARE(highlightedObject(list), static_cast<BaseObject *>(child));
    QCOMPARE(o.pane()->functionPaneDescription()->attribute(QStringLiteral("rootObject")).value<BaseObject *>(),
             static_cast<BaseObject *>(child));
    if (tree == OpenedPane::Sample)
        QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("editpane-added-child")).isEmpty());

    // Named, the child moves to her place in the list, which keeps her selected and in view.
    auto *names = qobject_cast<EditFreeformControlsViewContentControllerView *>(
        cardOfClass(o.window.get(), QStringLiteral("EditPersonNamesContentController")));
    QVERIFY(names);
    FreeformControlsBaseControl *firstName =
        names->freeformControlsView()->findControlForIdentifier(QStringLiteral("firstName"));
    QVERIFY(firstName && firstName->firstKeyView());
    firstName->firstKeyView()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(firstName->firstKeyView(), QStringLiteral("Zoe"));
    QTest::keyClick(firstName->firstKeyView(), Qt::Key_Tab);
    settle(20);
    QCOMPARE(child->firstName(), QStringLiteral("Zoe"));
    QCOMPARE(highlightedObject(list), static_cast<BaseObject *>(child));
    const QList<int> selected = list->tableViewConnector()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QTableView *table = list->tableView();
    const QRect shownRow = table->visualRect(table->model()->index(selected.first(), 0));
    QVERIFY2(table->viewport()->rect().intersects(shownRow),
             qPrintable(QStringLiteral("row at %1, viewport %2 high").arg(shownRow.y()).arg(table->viewport()->height())));

    // Back shows the parent again, highlighted in the list.
    o.path()->goBackInHistory();
    settle(20);
    QCOMPARE(o.shown(), static_cast<BaseObject *>(parent));
    QCOMPARE(highlightedObject(visibleList(o.window.get())), static_cast<BaseObject *>(parent));
}

void TestEditPaneUserFlows::listKeysMoveTheSelectionAndTheEditorFollows_data()
{
    QTest::addColumn<int>("tree");
    QTest::addRow("sample tree") << int(OpenedPane::Sample);
    QTest::addRow("10 000 persons") << int(OpenedPane::Large);
}

// After a click on a row the list keeps the keyboard focus; the arrow, Home, End and page keys
// move the highlight over the persons (never onto a section header) and the editor shows each.
void TestEditPaneUserFlows::listKeysMoveTheSelectionAndTheEditorFollows()
{
    QFETCH(int, tree);
    OpenedPane o(OpenedPane::Tree(tree), QStringLiteral("EditPerson"));
    activate(o);
    SectionedListView *list = visibleList(o.window.get());
    QVERIFY(list);
    AquaSelectionContextualTableView *table = list->tableView();
    SectionedListTableViewConnector *rows = list->tableViewConnector();
    QVERIFY(rows->rowItemAtRow(0).isSection());
    const QList<SectionedListRowItem> &all = rows->rowsArray();
    QList<BaseObject *> persons;
    for (const SectionedListRowItem &item : all)
        if (!item.isSection())
            persons << item.object;
    QVERIFY(persons.size() > 10);

    // The third person of the list, clicked.
    const int clickedRow = rows->rowIndexForObjectPath(
        SectionedListObjectPath::objectPathWithSectionKey(QString(), persons.at(2)), true);
    QVERIFY(clickedRow > 0);
    table->scrollTo(table->model()->index(clickedRow, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(clickedRow, 0)).center());
    settle(10);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table));
    QCOMPARE(o.shown(), persons.at(2));

    struct Step
    {
        Qt::Key key;
        std::function<bool(int from, int to)> moved;
    };
    const QList<Step> steps = {
        {Qt::Key_Down, [](int from, int to) { return to == from + 1; }},
        {Qt::Key_Down, [](int from, int to) { return to == from + 1; }},
        {Qt::Key_Up, [](int from, int to) { return to == from - 1; }},
        {Qt::Key_End, [&](int, int to) { return to == persons.size() - 1; }},
        {Qt::Key_PageUp, [](int from, int to) { return to < from - 1; }},
        {Qt::Key_Home, [](int, int to) { return to == 0; }},
        {Qt::Key_PageDown, [](int from, int to) { return to > from + 1; }},
        {Qt::Key_Up, [](int from, int to) { return to == from - 1; }},
    };
    int at = 2;
    for (const Step &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        settle(4);
        BaseObject *highlighted = highlightedObject(list);
        QVERIFY2(highlighted, qPrintable(QKeySequence(step.key).toString()));
        const int now = int(persons.indexOf(highlighted));
        QVERIFY2(step.moved(at, now), qPrintable(QStringLiteral("%1: %2 -> %3")
                                                     .arg(QKeySequence(step.key).toString())
                                                     .arg(at)
                                                     .arg(now)));
        QCOMPARE(o.shown(), highlighted);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table));
        at = now;
    }
    // Down from the last person of a section passes over the next header.
    const int lastOfFirstSection = [&] {
        for (int row = 1; row < all.size(); ++row)
            if (all.at(row).isSection())
                return int(persons.indexOf(all.at(row - 1).object));
        return -1;
    }();
    if (lastOfFirstSection >= 0) {
        list->setSelectedObjects({persons.at(lastOfFirstSection)});
        settle(4);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Down);
        settle(4);
        QCOMPARE(highlightedObject(list), persons.at(lastOfFirstSection + 1));
        QCOMPARE(o.shown(), persons.at(lastOfFirstSection + 1));
    }
}

// A click into a text field of the editor in editing mode shows the focus ring at once, before
// anything is typed; leaving the field takes it away.
void TestEditPaneUserFlows::editedTextFieldShowsItsFocusRing()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    activate(o);
    QTest::mouseClick(o.pane()->editButtonBarButton(), Qt::LeftButton);
    settle(20);
    FreeformControlsBorderedNSTextField *field = nullptr;
    for (auto *candidate : o.window->findChildren<FreeformControlsBorderedNSTextField *>())
        if (candidate->isVisible() && !candidate->isReadOnly() && candidate->toPlainText() == QStringLiteral("Edmund"))
            field = candidate;
    QVERIFY(field);
    const QImage before = field->grab().toImage();
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    settle(4);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    QVERIFY(field->showsFocusRing());
    const QImage focused = field->grab().toImage();
    // The ring runs along every side of the field, over the text area too.
    const QColor ring = tintColorIfAvailableOrDefaultColor(field);
    const auto ringAt = [&](const QImage &image, QPoint point) {
        const QColor c = image.pixelColor(point);
        const QColor was = before.pixelColor(point);
        return c != was && std::abs(c.hue() - ring.hue()) < 40;
    };
    const int w = focused.width() / int(focused.devicePixelRatio());
    const int h = focused.height() / int(focused.devicePixelRatio());
    for (QPoint point : {QPoint(w / 2, 2), QPoint(w / 2, h - 3), QPoint(2, h / 2), QPoint(w - 3, h / 2)})
        QVERIFY2(ringAt(focused, point * focused.devicePixelRatio()),
                 qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    QVERIFY(!TestSupport::grabToPng(field->parentWidget(), QStringLiteral("editpane-focused-text-field")).isEmpty());
    // Tab goes on to the next field; this one draws no ring any more.
    QTest::keyClick(field, Qt::Key_Tab);
    settle(4);
    QVERIFY(QApplication::focusWidget() != field);
    QVERIFY(!field->showsFocusRing());
    QCOMPARE(field->grab().toImage(), before);
}

void TestEditPaneUserFlows::personsWithoutASortValueAreEditedWhenSelected_data()
{
    QTest::addColumn<QString>("sectioning");
    QTest::addRow("birth place") << QStringLiteral("_SectionedList_Sorting_BirthPlace");
    QTest::addRow("last name") << QStringLiteral("_SectionedList_Sorting_LastName");
    QTest::addRow("label") << QStringLiteral("_SectionedList_Sorting_Label");
}

// In a 10 000-person list sectioned by a key that some persons have no value for (no birth
// place, no last name, no label), those persons sit in the last section; a click on one, the
// arrow keys across into and out of that section, End and Home each put the highlighted person
// into the editor.
void TestEditPaneUserFlows::personsWithoutASortValueAreEditedWhenSelected()
{
    QFETCH(QString, sectioning);
    auto context = std::make_unique<ManagedObjectContext>();
    context->setUndoRegistrationEnabled(false);
    SyntheticTreeOptions options;
    options.personCount = 10000;
    SyntheticTreeGenerator::generate(context.get(), options);
    // Some persons without the value, one with a label (the others have none).
    const ObjectList persons = context->allPersonsInContext();
    QList<BaseObject *> without;
    for (int i = 100; i < 106; ++i) {
        auto *person = static_cast<Person *>(persons.at(size_t(i)));
        person->setLastName(QString());
        if (PersonEvent *birth = person->birthEvent())
            static_cast<Event *>(birth)->setAssignedPlace(nullptr);
        without << person;
    }
    BaseObject *label = context->insertNewObject(QStringLiteral("Label"));
    label->setValue(QStringLiteral("name"), QStringLiteral("Research"));
    for (int i = 0; i < 40; ++i)
        persons.at(size_t(1000 + i * 7))->assignLabel(label);
    context->processPendingChanges();
    context->setUndoRegistrationEnabled(true);
    OpenedPane o(context.get(), QStringLiteral("EditPerson"));
    activate(o);
    SectionedListView *list = visibleList(o.window.get());
    QVERIFY(list);

    // The sectioning chosen from the menu of the list's lowest bar.
    const QString name = L10n::core(sectioning, QStringLiteral("CoreSectionedList"));
    SectionedListSortAndSectioningView *bar = nullptr;
    for (auto *candidate : o.window->findChildren<SectionedListSortAndSectioningView *>())
        if (candidate->isVisible())
            bar = candidate;
    QVERIFY(bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->menuClickRect().center());
    settle(4);
    QMenu *menu = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *candidate = qobject_cast<QMenu *>(widget); candidate && candidate->isVisible())
            menu = candidate;
    QVERIFY(menu);
    QAction *item = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == name)
            item = action;
    QVERIFY(item);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    settle(20);

    AquaSelectionContextualTableView *table = list->tableView();
    SectionedListTableViewConnector *rows = list->tableViewConnector();
    const QList<SectionedListRowItem> &all = rows->rowsArray();
    QVERIFY(all.size() > 10000);
    // The persons of the section without a value (the last one), and the row where it starts.
    int firstWithoutRow = -1;
    QList<BaseObject *> inLastSection;
    for (int row = 0; row < all.size(); ++row) {
        if (all.at(row).isSection()) {
            inLastSection.clear();
            firstWithoutRow = all.at(row).section->sectionKey().isEmpty() ? row + 1 : -1;
        } else if (firstWithoutRow >= 0) {
            inLastSection << all.at(row).object;
        }
    }
    QVERIFY(firstWithoutRow > 1);
    for (BaseObject *person : without)
        QVERIFY(inLastSection.contains(person));
    QVERIFY(inLastSection.size() < 10000);

    auto click = [&](int row) {
        table->scrollTo(table->model()->index(row, 0));
        settle(2);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row, 0)).center());
        settle(6);
    };
    auto editorFollows = [&](const QString &step, BaseObject *expected) {
        BaseObject *highlighted = highlightedObject(list);
        QVERIFY2(highlighted, qPrintable(step));
        if (expected)
            QVERIFY2(highlighted == expected, qPrintable(step));
        QVERIFY2(o.shown() == highlighted, qPrintable(step + QStringLiteral(": the editor shows another person")));
    };
    // Into the last section and out of it: a person with a value, then one without, clicked.
    click(firstWithoutRow - 2);
    editorFollows(QStringLiteral("click before"), all.at(firstWithoutRow - 2).object);
    click(firstWithoutRow + 1);
    editorFollows(QStringLiteral("click without"), all.at(firstWithoutRow + 1).object);
    click(firstWithoutRow - 2);
    editorFollows(QStringLiteral("click back"), all.at(firstWithoutRow - 2).object);
    const struct
    {
        Qt::Key key;
        int row; // -1: the last row
    } steps[] = {
        {Qt::Key_Down, firstWithoutRow}, // over the header into the section
        {Qt::Key_Down, firstWithoutRow + 1},
        {Qt::Key_Up, firstWithoutRow},
        {Qt::Key_Up, firstWithoutRow - 2}, // and out of it again
        {Qt::Key_End, -1},
        {Qt::Key_Up, -2},
        {Qt::Key_Home, 1},
        {Qt::Key_End, -1},
    };
    for (const auto &step : steps) {
        QTest::keyClick(table, step.key);
        settle(4);
        const int row = step.row >= 0 ? step.row : int(all.size()) + step.row;
        editorFollows(QKeySequence(step.key).toString(), all.at(row).object);
    }
}

ALR_TEST_MAIN(TestEditPaneUserFlows)
#include "tst_editpaneuserflows.moc"
