// Relatives in the person and family editors as a user links them: a parent, a partner or a
// child chosen from the tree through the picker, and the relationship taken away again from the
// relative's row or box, each one undo step; the persons stay, families that joined nobody go.
// Over the sample tree and a 10 000-person tree.

#include "EditorRowTestSupport.h"

#include "core/edit/EditPersonController.h"
#include "freeform/FreeformControlsMenuOptionsButton.h"
#include "freeform/FreeformControlsPersonBoxControl.h"
#include "freeform/FreeformControlsPersonPlaceholderBoxControl.h"
#include "core/forms/FreeformControlsPersonBoxControlDescription.h"
#include "editor/panes/EditFamilyPane.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

namespace {

// The titles are compared as a whole list and in this order, and they are also the keys by which
// chooseFromShownMenu picks an entry, so a new wording in the menus has to be followed here. The
// ellipsis in the second is the single character, not three dots.
const QString NewPerson = QStringLiteral("A New Person");
const QString ExistingPerson = QStringLiteral("An Existing Person…");
const QString RemoveRelationship = QStringLiteral("Remove This Relationship");

// The tests count before and after a step. An unchanged number of persons shows that linking made
// nobody new, and the number of families shows whether a joining family was made or dropped.
int countOf(ManagedObjectContext *context, const char *entity)
{
    return context->countForEntity(QLatin1String(entity));
}

// A person the tree knows nothing about yet, to be linked.
Person *loner(ManagedObjectContext *context)
{
    // The new person belongs to no family, so the first link a test makes has to create one. That
    // is why the tests expect exactly one family more afterwards.
    Person *person = context->createNewPerson();
    person->setFirstName(QStringLiteral("Ottilie"));
    person->setLastName(QStringLiteral("Quernby"));
    person->setGender(Person::Female);
    // The creation and the names are processed before the person is handed out, so they are not
    // still pending when the caller takes its counts and makes its first link.
    context->processPendingChanges();
    return person;
}

// Two named persons of the tree other than the one given, with distinct names.
QList<Person *> otherPersons(ManagedObjectContext *context, Person *except, int count)
{
    // The list can come back shorter than count when the tree has too few fitting persons. Callers
    // therefore take value(0) and test it for null, or check the size. Distinct means distinct
    // among the persons returned.
    QList<Person *> found;
    QStringList names;
    for (BaseObject *object : context->allPersonsInContext()) {
        auto *person = static_cast<Person *>(object);
        // A person without a name is passed over because the picker is searched by typing, and a
        // repeated name is passed over so that two chosen persons cannot be mistaken for each
        // other.
        if (person == except || person->fullName().isEmpty() || names.contains(person->fullName()))
            continue;
        names << person->fullName();
        found << person;
        if (found.size() == count)
            break;
    }
    return found;
}

// Looks from the child's side: each family the child was born into or joined is tested for the
// parent in either place. The parent must not be null, since a family with an empty place would
// then match. A child without families gives false.
bool isParentOf(Person *parent, Person *child)
{
    for (BaseObject *f : child->familiesWithPersonAsChild())
        if (static_cast<Family *>(f)->man() == parent || static_cast<Family *>(f)->woman() == parent)
            return true;
    return false;
}

// Asks each family of the first person for the other partner. The second person must not be null,
// because a family in which the first stands alone has no partner and would compare equal.
bool arePartners(Person *a, Person *b)
{
    for (BaseObject *f : a->familiesWithPersonAsParent())
        if (static_cast<Family *>(f)->partnerForPerson(a) == b)
            return true;
    return false;
}

// Finds the box by the person its description carries, not by its text. A hidden box counts as
// absent, so a null result is what the tests use to show that a relative has left the strip.
FreeformControlsPersonBoxControl *boxOf(QWidget *window, Person *person)
{
    for (auto *box : window->findChildren<FreeformControlsPersonBoxControl *>()) {
        // The description is cast dynamically and tested, so a box with another kind of
        // description is skipped instead of being read as a person's.
        auto *d = dynamic_cast<FreeformControlsPersonBoxControlDescription *>(box->controlDescription());
        if (d && d->person() == person && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

// Each test opens an OpenedPane of its own and works on that pane's context, so the links, persons
// and undo steps made by one test are not what the next one counts. Expected numbers are taken
// from the tree at run time, not written down.
class TestEditorRelatives : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Animations are turned off before the first window opens, so that sizes, visibility and
        // focus are read in their final state and not halfway through a movement.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void existingPersonLinkedAndUnlinked_data();
    void existingPersonLinkedAndUnlinked();
    void relationshipRemovedFromTheRelativesBox();
    void placeholderOffersNewAndExistingPerson();
    void actionsMenuOffersRelativesFromTheTree();
    void familyPartnersAndChildrenFromTheTree_data();
    void familyPartnersAndChildrenFromTheTree();
};

void TestEditorRelatives::existingPersonLinkedAndUnlinked_data()
{
    // A row gives the card by the name of its controller, the button pressed, the undo text
    // expected after the link and the way the link is removed. Two trees with four kinds of
    // relative make eight rows, tagged for example "large, mother".
    QTest::addColumn<int>("tree");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("undoName");
    QTest::addColumn<QString>("removeBy");
    for (int tree : {int(OpenedPane::Sample), int(OpenedPane::Large)}) {
        const char *name = tree == OpenedPane::Sample ? "sample" : "large";
        // The button says "Add Father" but the expected undo text is "Choose Father", because the
        // father here is an existing person. A newly made father is undone as "Add Father", which
        // placeholderOffersNewAndExistingPerson checks.
        QTest::addRow("%s, father", name) << tree << QStringLiteral("EditPersonParentsContentController")
                                          << QStringLiteral("Add Father") << QStringLiteral("Choose Father")
                                          << QStringLiteral("menu");
        // Father and child are unlinked through the menu, mother and partner with the key, so both
        // ways of removing are run in each tree.
        QTest::addRow("%s, mother", name) << tree << QStringLiteral("EditPersonParentsContentController")
                                          << QStringLiteral("Add Mother") << QStringLiteral("Choose Mother")
                                          << QStringLiteral("delete key");
        QTest::addRow("%s, partner", name) << tree << QStringLiteral("EditPersonPartnersContentController")
                                           << QStringLiteral("Add Partner") << QStringLiteral("Choose Partner")
                                           << QStringLiteral("delete key");
        QTest::addRow("%s, child", name) << tree << QStringLiteral("EditPersonChildrenContentController")
                                         << QStringLiteral("Add Child") << QStringLiteral("Choose Child")
                                         << QStringLiteral("menu");
    }
}

// The card's add button offers a new or an existing person; the existing one is found by typing
// in the picker and linked as one undo step, without a new person. Its row's menu (or Delete on
// the row) takes the relationship away again, the relative staying in the tree, and the family
// that joined only the two goes with it.
void TestEditorRelatives::existingPersonLinkedAndUnlinked()
{
    QFETCH(int, tree);
    QFETCH(QString, card);
    QFETCH(QString, button);
    QFETCH(QString, undoName);
    QFETCH(QString, removeBy);
    OpenedPane o(OpenedPane::Tree(tree), QStringLiteral("EditPerson"));
    // Typing in the picker and the Delete key later need the keyboard focus, which a window has
    // only while it is active.
    o.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
    ManagedObjectContext *context = o.context.get();
    Person *root = loner(context);
    Person *relative = otherPersons(context, root, 1).value(0);
    QVERIFY(relative);
    // Both counts are taken after the new person exists and before anything is linked, so she is
    // already included and every later difference comes from the link.
    const int persons = countOf(context, "Person");
    const int families = countOf(context, "Family");
    showPerson(o, root);
    QCOMPARE(o.shown(), static_cast<BaseObject *>(root));

    auto *list = listCard(o.window.get(), card);
    QVERIFY(list);
    scrollToCard(o, list);
    FreeformControlsButtonControl *add = barButton(list, button);
    QVERIFY2(add, qPrintable(button));
    QTest::mouseClick(add->button(), Qt::LeftButton);
    settle(3);
    QCOMPARE(menuTitles(shownMenu()), (QStringList{NewPerson, ExistingPerson}));
    QVERIFY(chooseFromShownMenu(ExistingPerson));
    PersonSelectionWidget *picker = shownPersonPicker(o);
    QVERIFY(picker);
    // The person shown is never offered.
    QVERIFY(picker->filteredPersons() == ObjectList{root});
    // The picture has one fixed name, so it is taken for a single data row and the other rows do
    // not repeat it.
    if (tree == OpenedPane::Sample && button == QLatin1String("Add Partner"))
        QVERIFY(!TestSupport::grabToPng(picker->popover(), QStringLiteral("person-editor-partner-picker")).isEmpty());
    QVERIFY(chooseInPicker(picker, relative));

    // The direction depends on the button. For "Add Child" the person shown is the parent, for the
    // two parent buttons the relative is. It is a lambda because the same question is asked again
    // after the undo, the redo, the removal and its undo.
    auto linked = [&] {
        if (button == QLatin1String("Add Partner"))
            return arePartners(root, relative);
        if (button == QLatin1String("Add Child"))
            return isParentOf(root, relative);
        return isParentOf(relative, root);
    };
    QVERIFY(linked());
    QCOMPARE(countOf(context, "Person"), persons);
    // Neither side of the link had a family that could hold it, as the person shown was in none,
    // so one is made. If the tree had 40 families there are now 41, with the number of persons
    // unchanged.
    QCOMPARE(countOf(context, "Family"), families + 1);
    QCOMPARE(context->undoStack()->undoText(), undoName);
    // The card is looked up again after each change, so the test does not rely on a view from
    // before the change.
    list = listCard(o.window.get(), card);
    QVERIFY(rowObjects(list) == ObjectList{relative});
    // One undo takes the link back, one redo makes it again.
    context->undo();
    settle();
    QVERIFY(!linked());
    // The count falls back after a single undo, which shows that making the family and linking the
    // relative belong to the same step.
    QCOMPARE(countOf(context, "Family"), families);
    QVERIFY(rowObjects(listCard(o.window.get(), card)).empty());
    context->redo();
    settle();
    QVERIFY(linked());

    list = listCard(o.window.get(), card);
    EditListContentControllerRowView *row = shownRow(o, list, relative);
    QVERIFY(row);
    // Both branches must leave the same result, because the checks after them are shared: the link
    // gone, the relative kept and one undo step named "Remove Relationship".
    if (removeBy == QLatin1String("menu")) {
        rightClick(row);
        QMenu *menu = shownMenu();
        QVERIFY(menu);
        QCOMPARE(menuTitles(menu), (QStringList{QStringLiteral("Open"), RemoveRelationship}));
        if (tree == OpenedPane::Sample && button == QLatin1String("Add Father"))
            QVERIFY(!TestSupport::grabToPng(menu, QStringLiteral("person-editor-relative-row-menu")).isEmpty());
        QVERIFY(chooseFromShownMenu(RemoveRelationship));
    } else {
        // The window is active again once the picker has gone.
        o.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
        // The click lands four pixels below the top edge, at half the width. The focus check after
        // it proves that the row itself took the click, without which Delete would go to another
        // widget.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 4));
        QVERIFY(row->hasFocus());
        QTest::keyClick(row, Qt::Key_Delete);
        settle();
    }
    QVERIFY(!linked());
    QVERIFY(!relative->isDeleted());
    QCOMPARE(countOf(context, "Person"), persons);
    // The family made for this link held nobody else, so it must be gone again, while the relative
    // stays in the tree as a person.
    QCOMPARE(countOf(context, "Family"), families);
    QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Remove Relationship"));
    QVERIFY(rowObjects(listCard(o.window.get(), card)).empty());
    // The undo has to bring back the family as well as the link, so the count is again one above
    // the start.
    context->undo();
    settle();
    QVERIFY(linked());
    QCOMPARE(countOf(context, "Family"), families + 1);
}

// The box of a relative in the relations strip above the editor has the same menu: removing
// the partner there keeps the partner's children with the person shown.
void TestEditorRelatives::relationshipRemovedFromTheRelativesBox()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    ManagedObjectContext *context = o.context.get();
    Person *root = nullptr;
    Person *partner = nullptr;
    for (BaseObject *object : context->allPersonsInContext()) {
        auto *person = static_cast<Person *>(object);
        for (BaseObject *f : person->familiesWithPersonAsParent()) {
            auto *family = static_cast<Family *>(f);
            // The family needs a partner and at least one child, since the children are what keeps
            // it alive once the partner is removed. The loops run on after a match, and the test
            // for root keeps the first one found.
            if (family->partnerForPerson(person) && !family->children().empty() && !root) {
                root = person;
                partner = family->partnerForPerson(person);
            }
        }
    }
    QVERIFY(root && partner);
    const int persons = countOf(context, "Person");
    const int families = countOf(context, "Family");
    showPerson(o, root);
    FreeformControlsPersonBoxControl *box = boxOf(o.window.get(), partner);
    QVERIFY(box);
    rightClick(box);
    QMenu *menu = shownMenu();
    QVERIFY(menu);
    // The box must offer the same two entries, in the same order, as the row menu in
    // existingPersonLinkedAndUnlinked.
    QCOMPARE(menuTitles(menu), (QStringList{QStringLiteral("Open"), RemoveRelationship}));
    QVERIFY(!TestSupport::grabToPng(menu, QStringLiteral("person-editor-relative-box-menu")).isEmpty());
    QVERIFY(chooseFromShownMenu(RemoveRelationship));
    // The partnership is gone but the partner is still a person of the tree, so removing a
    // relationship must not delete whoever stood in it.
    QVERIFY(!arePartners(root, partner));
    QVERIFY(!partner->isDeleted());
    QCOMPARE(countOf(context, "Person"), persons);
    // The family keeps the person and the children.
    QCOMPARE(countOf(context, "Family"), families);
    // A box that was merely hidden also passes, since boxOf looks at visible boxes.
    QVERIFY(!boxOf(o.window.get(), partner));
    context->undo();
    settle();
    QVERIFY(arePartners(root, partner));
    QVERIFY(boxOf(o.window.get(), partner));
}

// A placeholder box (no father yet) offers both ways through its options button; the new
// person is one undo step too.
void TestEditorRelatives::placeholderOffersNewAndExistingPerson()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    ManagedObjectContext *context = o.context.get();
    // A person without any family has no father, so the strip has to show the father's
    // placeholder.
    Person *root = loner(context);
    const int persons = countOf(context, "Person");
    showPerson(o, root);
    FreeformControlsPersonPlaceholderBoxControl *father = nullptr;
    // Several placeholders can be present at once, so the father's is told apart by its identifier
    // and has to be visible.
    for (auto *box : o.window->findChildren<FreeformControlsPersonPlaceholderBoxControl *>())
        if (box->isVisible() && box->controlDescription()->identifier() == QLatin1String("placeholder-father"))
            father = box;
    QVERIFY(father);
    QTest::mouseMove(father, father->rect().center());
    // The enter event is built and sent by hand so that the hover does not depend on where the
    // real pointer is. Its three positions are the same point seen from the box, from its window
    // and from the screen.
    QEnterEvent enter(QPointF(father->rect().center()), QPointF(father->mapTo(father->window(), father->rect().center())),
                      QPointF(father->mapToGlobal(father->rect().center())));
    QApplication::sendEvent(father, &enter);
    settle();
    // The options button is asked for after the hover and checked before it is clicked, as it may
    // be missing until then.
    QVERIFY(father->menuOptionsButton());
    QTest::mouseClick(father->menuOptionsButton(), Qt::LeftButton);
    settle(3);
    QCOMPARE(menuTitles(shownMenu()), (QStringList{NewPerson, ExistingPerson}));
    QVERIFY(chooseFromShownMenu(NewPerson));
    // Unlike the choice of an existing person, this one adds somebody to the tree, so the count
    // goes up by one.
    QCOMPARE(countOf(context, "Person"), persons + 1);
    QVERIFY(!root->familiesWithPersonAsChild().empty());
    QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Add Father"));
    // One undo must take back the new father as a person too, not just his link to the child.
    context->undo();
    settle();
    QCOMPARE(countOf(context, "Person"), persons);
}

// The pane's Actions menu holds the same choices for each kind of relative.
void TestEditorRelatives::actionsMenuOffersRelativesFromTheTree()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    ManagedObjectContext *context = o.context.get();
    Person *root = loner(context);
    Person *partner = otherPersons(context, root, 1).value(0);
    QVERIFY(partner);
    showPerson(o, root);
    // The test owns the menu the pane returns and destroys it at the end. The submenu found below
    // is reached through it and is used while it lives.
    std::unique_ptr<QMenu> menu(o.pane()->menuForFurtherActionsBottomBarButton());
    QVERIFY(menu);
    QMenu *choices = nullptr;
    // An action without a submenu yields null here, so the check after the loop fails both when
    // the entry is missing and when it offers no choices.
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("Add Partner"))
            choices = action->menu();
    QVERIFY(choices);
    QCOMPARE(menuTitles(choices), (QStringList{NewPerson, ExistingPerson}));
    // The menu is not opened on screen, its action is triggered directly. Index 1 is the existing
    // person, which the comparison just before has established.
    choices->actions().at(1)->trigger();
    settle(4);
    QVERIFY(chooseInPicker(shownPersonPicker(o), partner));
    QVERIFY(arePartners(root, partner));
    QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Choose Partner"));
}

void TestEditorRelatives::familyPartnersAndChildrenFromTheTree_data()
{
    QTest::addColumn<int>("tree");
    QTest::newRow("sample") << int(OpenedPane::Sample);
    QTest::newRow("large") << int(OpenedPane::Large);
}

// In the family editor the missing partner and a further child come from the tree through the
// same menu and picker; Delete on their rows takes them out of the family, not out of the tree.
void TestEditorRelatives::familyPartnersAndChildrenFromTheTree()
{
    QFETCH(int, tree);
    OpenedPane o(OpenedPane::Tree(tree), QStringLiteral("EditFamily"));
    o.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
    ManagedObjectContext *context = o.context.get();
    // The helper's person is renamed and made the man of a family that has no woman and no
    // children. This leaves the partner's place free for the first step and the list of children
    // empty for the second.
    Person *man = loner(context);
    man->setFirstName(QStringLiteral("Bertram"));
    man->setGender(Person::Male);
    Family *family = context->createNewFamilyWithMan(man, nullptr);
    context->processPendingChanges();
    // Two different persons are needed, one to become the partner and one the child, and the man
    // himself is left out.
    const QList<Person *> others = otherPersons(context, man, 2);
    QVERIFY(others.size() == 2);
    const int persons = countOf(context, "Person");
    // The family is opened by selecting it in the pane's list, as a user would, and the check that
    // follows makes sure the editor really shows it.
    o.pane()->sectionedListSubViewController()->setSelectedObjects({family});
    settle();
    QCOMPARE(o.shown(), static_cast<BaseObject *>(family));

    // The same table drives both loops, first to link and then to remove. Its order matters for
    // the end of the test: the child is removed last, so a single undo brings back the child.
    struct Step
    {
        const char *card;
        const char *button;
        Person *person;
    } steps[] = {{"EditFamilyBaseEditParentContentController", "Add Partner", others[0]},
                 {"EditFamilyChildRelationsContentController", "Add Child", others[1]}};
    for (const Step &step : steps) {
        auto *list = listCard(o.window.get(), QLatin1String(step.card));
        QVERIFY(list);
        scrollToCard(o, list);
        FreeformControlsButtonControl *add = barButton(list, QLatin1String(step.button));
        QVERIFY2(add, step.button);
        QTest::mouseClick(add->button(), Qt::LeftButton);
        settle(3);
        QVERIFY(chooseFromShownMenu(ExistingPerson));
        QVERIFY(chooseInPicker(shownPersonPicker(o), step.person));
        // After the first step the family holds the man and the partner, after the second also the
        // child, so the sizes are two and three and the bound holds both times.
        QVERIFY(family->allPersonsInFamily().size() >= 2);
        const ObjectList members = family->allPersonsInFamily();
        QVERIFY(std::find(members.begin(), members.end(), step.person) != members.end());
        QCOMPARE(countOf(context, "Person"), persons);
    }
    // The man's place was taken from the start, so the chosen partner has to stand in the other
    // one.
    QCOMPARE(family->woman(), others[0]);
    QVERIFY(family->children() == ObjectList{others[1]});
    // Delete on each row takes the person out of the family, as one undo step each.
    for (const Step &step : steps) {
        auto *list = listCard(o.window.get(), QLatin1String(step.card));
        EditListContentControllerRowView *row = shownRow(o, list, step.person);
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 4));
        QTest::keyClick(row, Qt::Key_Delete);
        settle();
        const ObjectList members = family->allPersonsInFamily();
        // The family is still read after both removals, when the man is the only one left in it.
        QVERIFY(std::find(members.begin(), members.end(), step.person) == members.end());
        QVERIFY(!step.person->isDeleted());
        QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Remove Relationship"));
    }
    QCOMPARE(countOf(context, "Person"), persons);
    // This takes back the last removal, that of the child, and the family's children are again
    // exactly the one chosen before.
    context->undo();
    settle();
    QVERIFY(family->children() == ObjectList{others[1]});
}

ALR_TEST_MAIN(TestEditorRelatives)
#include "tst_editorrelatives.moc"
