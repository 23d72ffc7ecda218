// The panes of events, facts, the tree information, DNA results, sources, to-dos, stories and
// person groups in a main window: reached from the sidebar and from the person and family
// editors over the sample tree and a large tree, their bottom-bar buttons and menus, the way
// back to an event's owner, closing when the object is deleted, the to-do wizard; and pictures.

#include "EditPaneTestSupport.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/database/Question.h"
#include "core/edit/BaseEditListContentController.h"
#include "core/edit/EditToDoController.h"
#include "core/model/ConclusionType.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/PersonEvent.h"
#include "core/model/FamilyEvent.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "editor/panes/EditEventPanes.h"
#include "editor/panes/EditSourcePane.h"
#include "editor/panes/EditStoryPane.h"
#include "editor/panes/EditToDoPane.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "editor/renderer/EditControllerViewWidget.h"
#include "freeform/FreeformControlsLabelControl.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SegmentedInspectorSectionedBaseListContentView.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "panes/BaseFloatingWidget.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"
#include "panes/SheetRegistry.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QUndoStack>

namespace {

// Returns null when the current pane has no bottom bar, so the two lookups below test the pointer
// before they walk the bar.
ButtonBar *bottomBar(const OpenedPane &o)
{
    return o.window->pathPaneContainerController()->bottomButtonBarForCurrentPane();
}

// The labels come in the order in which the bar lists its views, which lets a test check the order
// of the buttons too. Views that are no ButtonBarButton fail the cast and are left out, so a
// position in this list is not a position in the bar.
QStringList barLabels(const OpenedPane &o)
{
    QStringList labels;
    if (ButtonBar *bar = bottomBar(o))
        for (QWidget *view : bar->allViewsWithoutSpacers())
            if (auto *button = qobject_cast<ButtonBarButton *>(view))
                labels << button->label();
    return labels;
}

// Finds a button by its exact label and returns the first match. Null means that the bar is
// missing or has no such button; several tests use this to prove that a button is absent. Check
// for the button before passing the result to QTest::mouseClick, which needs a widget.
ButtonBarButton *barButton(const OpenedPane &o, const QString &label)
{
    if (ButtonBar *bar = bottomBar(o))
        for (QWidget *view : bar->allViewsWithoutSpacers())
            if (auto *button = qobject_cast<ButtonBarButton *>(view); button && button->label() == label)
                return button;
    return nullptr;
}

// Answers the alert shown on the window with the button of that title; false without one.
bool answerAlert(QWidget *window, const QString &buttonTitle)
{
    // The search covers all message boxes below the window, including hidden ones that are still
    // its children, so only a visible box may be answered. The title must equal the button's text
    // exactly; a text with a mnemonic ampersand would not match.
    for (QMessageBox *box : window->findChildren<QMessageBox *>())
        if (box->isVisible())
            for (QAbstractButton *button : box->buttons())
                if (button->text() == buttonTitle) {
                    // The click can close the box and change the window's children, so the
                    // function returns at once and walks neither list any further.
                    button->click();
                    return true;
                }
    // Callers wrap the result in QVERIFY: a question that was expected but not shown then fails
    // the test here, not later at a wrong object count.
    return false;
}

// Goes straight to the pane container with the object's pane description, without a row or button
// of the current pane. Called on a path of one pane, it leaves a path of two, which the tests on
// the way back rely on.
void present(OpenedPane &o, BaseObject *object)
{
    o.window->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
        objectEditFunctionPaneDescription(object));
    settle(20);
}

// Gives an empty string when there is no pane, so a comparison with the expected class name fails
// with a readable message instead of dereferencing null.
QString paneName(const OpenedPane &o)
{
    return o.pane() ? o.pane()->className() : QString();
}

} // namespace

// Qt Test runs the private slots as tests, in the order of their declaration. A slot ending in
// _data fills the table for the test of the same name, which then runs once for each row. Since
// the class is declared in a .cpp file, its moc output has to be included at the end.
class TestObjectEditPanes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each data row. A question once marked as not to be asked again
    // would show no alert, and the tests that answer one would then fail depending on what ran
    // before.
    void init() { Question::resetAllDoNotAskAgainQuestions(); }
    // Runs after a test even when a check has failed and left the function early, so a dark row
    // cannot pass its appearance on to the next test.
    void cleanup() { TestSupport::setDarkAppearance(false); }
    void opensFromTheSidebar_data();
    void opensFromTheSidebar();
    void listPanesButtons_data();
    void listPanesButtons();
    void readOnlyHasOnlyTheBaseButtons();
    void eventPaneReturnsToItsPerson();
    void familyEventOffersPersonOrFamily();
    void deletingTheEventClosesItsPane();
    void factAndDNAPanesOpenFromTheirObjects();
    void treeInformationPaneEditsTheTreesInformation();
    void deleteDoneAsksAndDeletes();
    void removeButtonFollowsTheSelection();
    void storyPaneSpeaks();
    void storySectionIsAboutTheEntriesChosenInItsPopover();
    void sourceMenuAndFamilySearch();
    void toDoWizard();
    void screenshots_data();
    void screenshots();
};

void TestObjectEditPanes::opensFromTheSidebar_data()
{
    // The tree's enum value travels as a plain int, which QTest can store without registering a
    // type; the test casts it back to OpenedPane::Tree.
    QTest::addColumn<int>("tree");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("pane");
    const QList<QPair<const char *, const char *>> functions = {{"EditSource", "EditSourcePane"},
                                                                {"EditToDo", "EditToDoPane"},
                                                                {"EditStory", "EditStoryPane"},
                                                                {"EditPersonGroup", "EditPersonGroupPane"},
                                                                {"FamilyTreeInformation", "EditFamilyTreeInformationPane"}};
    // Two trees times five functions give ten rows, named for example "EditSource, sample tree" or
    // "EditStory, 10 000 persons".
    for (int tree : {int(OpenedPane::Sample), int(OpenedPane::Large)})
        for (const auto &[function, pane] : functions)
            QTest::addRow("%s, %s", function, tree == OpenedPane::Sample ? "sample tree" : "10 000 persons")
                << tree << QString::fromLatin1(function) << QString::fromLatin1(pane);
}

void TestObjectEditPanes::opensFromTheSidebar()
{
    QFETCH(int, tree);
    QFETCH(QString, function);
    QFETCH(QString, pane);
    OpenedPane o(OpenedPane::Tree(tree), function);
    QCOMPARE(paneName(o), pane);
    QVERIFY(o.pane()->editControllerView());
    // The pane itself names the entity it edits, and the number of such objects in the tree
    // decides what must be seen. The same test thus serves trees that have objects of the entity
    // and trees that have none.
    const QString entity = o.pane()->rootEntityName();
    if (o.context->countForEntity(entity)) {
        // An object of the tree is shown, and selected in the list column where there is one.
        QVERIFY(o.shown());
        QVERIFY(o.shown()->isKindOfEntity(entity));
        QVERIFY(o.pane()->editControllerView()->currentContentProviderView());
        if (SectionedListSubViewController *list = o.pane()->sectionedListSubViewController())
            QCOMPARE(list->selectedObjects(), ObjectList{o.shown()});
    } else {
        // Nothing to show: the placeholder offers the first object.
        QVERIFY(!o.shown());
        QVERIFY(o.pane()->editControllerView()->currentPlaceholderView());
    }
    // The file name joins function and tree, as in objectpane-EditToDo-10000, so the ten rows do
    // not overwrite each other's pictures.
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("objectpane-%1-%2")
                                                        .arg(function, tree == OpenedPane::Large ? "10000" : "sample"))
                 .isEmpty());
}

void TestObjectEditPanes::listPanesButtons_data()
{
    // The labels are listed in the order they must have in the bar, not just as a set.
    QTest::addColumn<QString>("function");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("sources") << "EditSource" << QStringList{"Add", "Remove"};
    QTest::newRow("to-dos") << "EditToDo" << QStringList{"Add", "Remove", "Delete Done", "Wizard"};
    QTest::newRow("stories") << "EditStory" << QStringList{"Add", "Remove"};
    QTest::newRow("person groups") << "EditPersonGroup" << QStringList{"Add", "Remove"};
}

void TestObjectEditPanes::listPanesButtons()
{
    QFETCH(QString, function);
    QFETCH(QStringList, labels);
    OpenedPane o(OpenedPane::Sample, function);
    const QStringList shown = barLabels(o);
    // The pane's own buttons, in their order (other bar buttons may stand around them).
    int from = 0;
    // Each search starts behind the previous hit, which is what checks the order. With Print, Add,
    // Remove in the bar, Add is found at 1, from becomes 2 and Remove is found at 2. With Remove,
    // Add the label Add is found at 1 and the search for Remove from 2 on gives -1, which fails.
    for (const QString &label : labels) {
        const int at = shown.indexOf(label, from);
        // The message lists the labels that were really there, joined by commas, as the bare index
        // would not tell what is wrong.
        QVERIFY2(at >= 0, qPrintable(shown.join(QLatin1Char(','))));
        from = at + 1;
    }
    auto *pane = qobject_cast<EditListedObjectPane *>(o.pane());
    QVERIFY(pane);
    // Holds only because the sample tree has an object of each of these entities to show when the
    // pane opens; a sample without one would fail here.
    QVERIFY(pane->removeButton()->isEnabled());
    // Adding shows the new object in editing mode; it is selected in the list.
    const int before = o.context->countForEntity(pane->rootEntityName());
    // The loop above has already found the label Add, so barButton cannot return null here.
    QTest::mouseClick(barButton(o, QStringLiteral("Add")), Qt::LeftButton);
    settle();
    QCOMPARE(o.context->countForEntity(pane->rootEntityName()), before + 1);
    QVERIFY(pane->editController()->isInEditingMode());
    // The list and the editor must agree on the new object, since Remove is expected to act on it
    // next.
    QCOMPARE(pane->sectionedListSubViewController()->selectedObjects(), ObjectList{o.shown()});
    // Removing asks first; cancelling keeps it, deleting removes it.
    BaseObject *added = o.shown();
    // The pointer is kept because the pane moves on after the deletion. The object has to stay
    // readable once it is deleted: isDeleted() is asked on this same pointer after the removal and
    // again after the undo.
    QTest::mouseClick(barButton(o, QStringLiteral("Remove")), Qt::LeftButton);
    settle();
    QVERIFY(answerAlert(o.window.get(), QStringLiteral("Cancel")));
    settle();
    QVERIFY(!added->isDeleted());
    // Cancel has left the object and its selection in place, so a second click must bring the
    // question up again for the same object.
    QTest::mouseClick(barButton(o, QStringLiteral("Remove")), Qt::LeftButton);
    settle();
    QVERIFY(answerAlert(o.window.get(), QStringLiteral("Delete")));
    settle();
    QVERIFY(added->isDeleted());
    // Comparing with the count taken before the adding shows that exactly the added object went
    // and nothing else with it.
    QCOMPARE(o.context->countForEntity(pane->rootEntityName()), before);
    // Undo brings it back.
    o.context->undo();
    settle();
    QVERIFY(!added->isDeleted());
}

void TestObjectEditPanes::readOnlyHasOnlyTheBaseButtons()
{
    // The third argument opens the pane read-only. The buttons must be missing altogether, not
    // merely disabled.
    for (const char *function : {"EditSource", "EditToDo", "EditStory", "EditPersonGroup"}) {
        OpenedPane o(OpenedPane::Sample, QString::fromLatin1(function), true);
        for (const char *label : {"Add", "Remove", "Delete Done", "Wizard"})
            QVERIFY2(!barLabels(o).contains(QLatin1String(label)), function);
        // The cast succeeds only for the source pane, so the menu is checked in one of the four
        // rounds. In the strings from menuItems a leading minus marks a disabled entry and a plus
        // an enabled one.
        if (auto *source = qobject_cast<EditSourcePane *>(o.pane())) {
            // The pane hands out a new menu that the caller has to delete, hence the unique_ptr.
            std::unique_ptr<QMenu> menu(source->menuForFurtherActionsBottomBarButton());
            QCOMPARE(menuItems(menu.get()), QStringList{"-Find Duplicate Sources…"});
        }
    }
}

void TestObjectEditPanes::eventPaneReturnsToItsPerson()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    Person *start = o.context->startPerson();
    PersonEvent *birth = start->birthEvent();
    QVERIFY(birth);
    // Opened from the person's pane (its row in the events card): the jump button goes back.
    auto *events = dynamic_cast<BaseEditListContentController *>(
        o.pane()->editController()->currentContentProvider()->contentControllerForClassName(
            QStringLiteral("EditPersonEventsContentController")));
    QVERIFY(events);
    // The row is opened through the card's own controller, the way a user gets there, so the event
    // pane is stacked on the person's pane. The second half of the test reaches the same event by
    // another way.
    BaseEditListContentControllerRow *row = events->rowForObject(birth);
    QVERIFY(row);
    events->rowWasOpened(row);
    settle(20);
    QCOMPARE(paneName(o), QStringLiteral("EditPersonEventPane"));
    QCOMPARE(o.shown(), static_cast<BaseObject *>(birth));
    // Two entries: the person's pane and, on top of it, the event's pane.
    QCOMPARE(o.path()->count(), 2);
    QVERIFY(o.title().length() > 0);
    ButtonBarButton *person = barButton(o, QStringLiteral("Person"));
    QVERIFY(person);
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("objectpane-event-from-person")).isEmpty());
    QTest::mouseClick(person, Qt::LeftButton);
    settle(20);
    QCOMPARE(paneName(o), QStringLiteral("EditPersonPane"));
    // The count of 1 tells a real way back from a second person pane pushed on top of the event,
    // which would give 3.
    QCOMPARE(o.path()->count(), 1);
    QCOMPARE(o.shown(), static_cast<BaseObject *>(start));
    // Opened from elsewhere: the person's pane replaces the path.
    o.openFunction(QStringLiteral("EditSource"));
    // The path is now the source pane with the event on top, so there is no person's pane below to
    // go back to. backToPerson() must put the owner's pane in place of the whole path, leaving 1
    // entry instead of 2.
    present(o, birth);
    QCOMPARE(o.path()->count(), 2);
    QCOMPARE(paneName(o), QStringLiteral("EditPersonEventPane"));
    qobject_cast<EditPersonEventPane *>(o.pane())->backToPerson();
    settle(20);
    QCOMPARE(o.path()->count(), 1);
    QCOMPARE(paneName(o), QStringLiteral("EditPersonPane"));
    QCOMPARE(o.shown(), static_cast<BaseObject *>(start));
}

void TestObjectEditPanes::familyEventOffersPersonOrFamily()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    Person *start = o.context->startPerson();
    Family *family = nullptr;
    // The family needs an event to open and a man whose pane the event is opened from. The loop
    // does not stop at the first match, so the last fitting family is used; the checks below hold
    // for whichever it is.
    for (BaseObject *f : o.context->allObjectsOfEntity(QStringLiteral("Family")))
        if (!static_cast<Family *>(f)->events().empty() && static_cast<Family *>(f)->man())
            family = static_cast<Family *>(f);
    QVERIFY(family);
    BaseObject *marriage = family->events().front();
    // From the pane of one of the family's persons: back to that person.
    o.pane()->sectionedListSubViewController()->setSelectedObjects({family->man()});
    settle();
    present(o, marriage);
    QCOMPARE(paneName(o), QStringLiteral("EditFamilyEventPane"));
    auto *pane = qobject_cast<EditFamilyEventPane *>(o.pane());
    QVERIFY(pane->jumpButtonLeadsToPerson());
    QVERIFY(barButton(o, QStringLiteral("Person")));
    QTest::mouseClick(barButton(o, QStringLiteral("Person")), Qt::LeftButton);
    settle(20);
    QCOMPARE(paneName(o), QStringLiteral("EditPersonPane"));
    QCOMPARE(o.shown(), static_cast<BaseObject *>(family->man()));
    // From the family's pane: back to the family.
    o.openFunction(QStringLiteral("EditFamily"));
    // The same event again, now above the family's pane. Only the pane below differs from the
    // first half, so a different button can come only from there.
    o.pane()->sectionedListSubViewController()->setSelectedObjects({family});
    settle();
    present(o, marriage);
    QVERIFY(!qobject_cast<EditFamilyEventPane *>(o.pane())->jumpButtonLeadsToPerson());
    QVERIFY(barButton(o, QStringLiteral("Family")));
    // The jump button changes its label with its target; the two labels must not stand in the bar
    // together.
    QVERIFY(!barButton(o, QStringLiteral("Person")));
    QTest::mouseClick(barButton(o, QStringLiteral("Family")), Qt::LeftButton);
    settle(20);
    QCOMPARE(paneName(o), QStringLiteral("EditFamilyPane"));
    QCOMPARE(o.path()->count(), 1);
    QCOMPARE(o.shown(), static_cast<BaseObject *>(family));
    Q_UNUSED(start)
}

void TestObjectEditPanes::deletingTheEventClosesItsPane()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    Person *start = o.context->startPerson();
    PersonEvent *birth = start->birthEvent();
    o.pane()->editController()->requestEditForObject(birth, false);
    settle(20);
    auto *pane = qobject_cast<EditPersonEventPane *>(o.pane());
    QVERIFY(pane);
    std::unique_ptr<QMenu> menu(pane->menuForFurtherActionsBottomBarButton());
    // The whole menu is compared, so the first action is known to be the enabled delete entry
    // before it is triggered.
    QCOMPARE(menuItems(menu.get()), QStringList{"+Delete Event…"});
    menu->actions().first()->trigger();
    settle();
    QVERIFY(answerAlert(o.window.get(), QStringLiteral("Delete")));
    settle(20);
    QVERIFY(birth->isDeleted());
    // The event's pane lay on top of the person's, so its closing takes the path from 2 back to 1
    // and the person is on show again.
    QCOMPARE(o.path()->count(), 1);
    QCOMPARE(paneName(o), QStringLiteral("EditPersonPane"));
    QCOMPARE(o.shown(), static_cast<BaseObject *>(start));
    // A path of one description stays: the event pane alone shows its placeholder.
    o.context->undo();
    settle();
    QVERIFY(!birth->isDeleted());
    // Replacing the path leaves the event's pane as its only entry, with nothing below to fall
    // back to.
    o.window->pathPaneContainerController()->replaceAllFunctionPanesWithFunctionPaneDescription(
        objectEditFunctionPaneDescription(birth));
    settle(20);
    QCOMPARE(paneName(o), QStringLiteral("EditPersonEventPane"));
    // Deletes directly in the context, so no question has to be answered, unlike the menu entry
    // above. The pane can learn of it only from the change in the tree, which
    // processPendingChanges() has to pass on.
    o.context->deleteObject(birth);
    o.context->processPendingChanges();
    settle(20);
    QCOMPARE(o.path()->count(), 1);
    QCOMPARE(paneName(o), QStringLiteral("EditPersonEventPane"));
    QVERIFY(!o.shown());
    // The menu is asked for again, since its entry depends on the object on show: without one it
    // is still listed but disabled. The reset also deletes the earlier menu.
    menu.reset(qobject_cast<EditPersonEventPane *>(o.pane())->menuForFurtherActionsBottomBarButton());
    QCOMPARE(menuItems(menu.get()), QStringList{"-Delete Event…"});
}

void TestObjectEditPanes::factAndDNAPanesOpenFromTheirObjects()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditPerson"));
    Person *start = o.context->startPerson();
    // The first fact is taken next, and front() on an empty list is undefined, so this check has
    // to come first.
    QVERIFY(!start->facts().empty());
    BaseObject *fact = start->facts().front();
    o.pane()->editController()->requestEditForObject(fact, false);
    settle(20);
    QCOMPARE(paneName(o), QStringLiteral("EditPersonFactPane"));
    QCOMPARE(o.shown(), fact);
    std::unique_ptr<QMenu> menu(qobject_cast<EditPersonFactPane *>(o.pane())->menuForFurtherActionsBottomBarButton());
    QCOMPARE(menuItems(menu.get()), QStringList{"+Delete Fact…"});
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("objectpane-fact")).isEmpty());
    // The result is made here and linked to a person, so the test does not depend on the tree's
    // own data. The pending changes are processed before the pane opens.
    BaseObject *dna = o.context->insertNewObject(QStringLiteral("DNATestResult"));
    dna->setValue(QStringLiteral("testType"), QStringLiteral("mtDNA"));
    dna->setValue(QStringLiteral("haplogroup"), QStringLiteral("H1a"));
    dna->setToOne(QStringLiteral("person"), start);
    o.context->processPendingChanges();
    present(o, dna);
    QCOMPARE(paneName(o), QStringLiteral("EditDNATestResultPane"));
    QCOMPARE(o.shown(), dna);
    // The pane's title is taken from the result's test type, not from its haplogroup or its
    // person.
    QCOMPARE(o.title(), QStringLiteral("mtDNA"));
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("objectpane-dna")).isEmpty());
}

void TestObjectEditPanes::treeInformationPaneEditsTheTreesInformation()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("FamilyTreeInformation"));
    // This check passes by itself when the description carries no rootObject; the comparison after
    // it holds for both cases.
    QVERIFY(!o.pane()->functionPaneDescription()->attribute(QStringLiteral("rootObject")).isValid() ||
            o.shown() == o.context->familyTreeInformation());
    QCOMPARE(o.shown(), static_cast<BaseObject *>(o.context->familyTreeInformation()));
    // Editing writes through an undo step and is saved with the tree.
    o.pane()->toggleEditMode();
    settle();
    QVERIFY(o.pane()->editController()->isInEditingMode());
    // The change is made inside the closure, and performUndoableChange must report success. The
    // context then has to count as changed, which is what makes the new name part of the next
    // save.
    QVERIFY(o.pane()->editController()->performUndoableChange(QStringLiteral("Change Tree Name"), [&] {
        o.context->familyTreeInformation()->setValue(QStringLiteral("treeName"), QStringLiteral("Moor Family"));
    }));
    QVERIFY(o.context->hasChanges());
}

void TestObjectEditPanes::deleteDoneAsksAndDeletes()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditToDo"));
    ConclusionType *done = o.context->findConclusionTypeForIdentifier(EditToDoController::DoneStatusIdentifier);
    auto *pane = qobject_cast<EditToDoPane *>(o.pane());
    // No done to-do yet: nothing to delete.
    QVERIFY(!pane->deleteDoneButton()->isEnabled());
    // The to-do on show becomes the only done one: the disabled button above has proved that there
    // was none before. That is why exactly one object may go below.
    BaseObject *toDo = o.shown();
    QVERIFY(o.pane()->editController()->performUndoableChange(
        QStringLiteral("Done"), [&] { toDo->setToOne(QStringLiteral("statusConclusionType"), done); }));
    settle();
    QVERIFY(pane->deleteDoneButton()->isEnabled());
    const int before = o.context->countForEntity(QStringLiteral("ToDo"));
    QTest::mouseClick(barButton(o, QStringLiteral("Delete Done")), Qt::LeftButton);
    settle();
    QVERIFY(answerAlert(o.window.get(), QStringLiteral("Delete")));
    settle();
    QVERIFY(toDo->isDeleted());
    // A difference of exactly one shows that the to-dos that are not done were left alone.
    QCOMPARE(o.context->countForEntity(QStringLiteral("ToDo")), before - 1);
    QVERIFY(!pane->deleteDoneButton()->isEnabled());
}

void TestObjectEditPanes::removeButtonFollowsTheSelection()
{
    // A tree without stories: nothing selected, the remove button disabled, the placeholder
    // offers the first story.
    OpenedPane o(OpenedPane::Small, QStringLiteral("EditStory"));
    auto *pane = qobject_cast<EditStoryPane *>(o.pane());
    QVERIFY(pane);
    QVERIFY(!o.shown());
    QVERIFY(pane->sectionedListSubViewController()->selectedObjects().empty());
    QVERIFY(!pane->removeButton()->isEnabled());
    pane->addObject();
    settle();
    QVERIFY(o.shown());
    QVERIFY(pane->removeButton()->isEnabled());
    // Deleting from the list asks through the question too.
    pane->sectionedListSubViewControllerWantsToDeleteObject(o.shown());
    settle();
    QVERIFY(answerAlert(o.window.get(), QStringLiteral("Delete")));
    settle();
    QVERIFY(!o.shown());
    // With its only story gone the tree is back in the state the test began with, and the button
    // must follow.
    QVERIFY(!pane->removeButton()->isEnabled());
}

void TestObjectEditPanes::storyPaneSpeaks()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditStory"));
    auto *pane = qobject_cast<EditStoryPane *>(o.pane());
    QVERIFY(pane->supportsSpeech());
    QVERIFY(pane->hasStringToSpeak());
    // The spoken text must contain the title of the story on show, so it belongs to this story and
    // not to another one of the tree.
    QVERIFY(pane->stringToSpeak().contains(o.shown()->value(QStringLiteral("title")).toString()));
    // A story without text has nothing to speak.
    pane->addObject();
    settle();
    QVERIFY(!pane->hasStringToSpeak());
    // The pane may have no speak button; when it has one, it must be disabled for a story without
    // text.
    if (ButtonBarButton *speak = pane->speakButtonBarButton())
        QVERIFY(!speak->isEnabled());
}

namespace {

// Controls can exist while they are hidden, so finding one is not enough. Null means that no
// "About" line can be seen, which the test also uses as a result.
FreeformControlsStorySectionRelationsControl *visibleAboutControl(QWidget *window)
{
    for (auto *control : window->findChildren<FreeformControlsStorySectionRelationsControl *>())
        if (control->isVisible())
            return control;
    return nullptr;
}

// Walks the window's floating widgets from the back of the list, so the last one of the wanted
// class wins. Widgets of other classes fail the cast and are passed over: with a popover and a
// picker open, each can still be found by its own type.
template <class Widget>
Widget *topmostFloating(QWidget *window)
{
    const QList<BaseFloatingWidget *> widgets = BaseFloatingWidget::currentWidgetsInWindow(window);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (auto *widget = dynamic_cast<Widget *>(*it))
            return widget;
    return nullptr;
}

// Matches the exact text among the visible push buttons below the parent. The parent matters:
// searching in the popover alone keeps equally named buttons of the window out.
QPushButton *visibleButton(QWidget *parent, const QString &text)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

} // namespace

void TestObjectEditPanes::storySectionIsAboutTheEntriesChosenInItsPopover()
{
    // A section of a sample story, edited: its "About" line opens the popover, whose button picks
    // a person; the section then records the person, the line names them, and Remove unlinks
    // them again (the person stays).
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditStory"));
    auto *pane = qobject_cast<EditStoryPane *>(o.pane());
    QVERIFY(pane);
    BaseObject *story = o.shown();
    QVERIFY(story && !story->toMany(QStringLiteral("sections")).empty());
    // The test needs a section without relations at first, otherwise neither the "No related
    // entries" text nor the single entry expected later would hold.
    BaseObject *section = story->toMany(QStringLiteral("sections")).front();
    QVERIFY(section->toMany(QStringLiteral("referencedObjects")).empty());
    // Viewing: a section about nothing shows no line.
    QVERIFY(!visibleAboutControl(o.window.get()));

    QTest::mouseClick(pane->editButtonBarButton(), Qt::LeftButton);
    settle(20);
    FreeformControlsStorySectionRelationsControl *about = visibleAboutControl(o.window.get());
    QVERIFY(about);
    QCOMPARE(about->labelText(), QStringLiteral("No related entries"));
    QTest::mouseClick(about, Qt::LeftButton, {}, about->rect().center());
    settle(20);
    auto *popover = topmostFloating<EditControllerViewWidget>(o.window.get());
    QVERIFY(popover);
    QCOMPARE(popover->editController()->className(),
             QStringLiteral("EditStorySectionRelationsInPopoverController"));
    // The popover must edit this very section, as a relation made in it is checked on the section
    // afterwards.
    QCOMPARE(popover->editController()->currentContentProvider()->rootObject(), section);
    QPushButton *relate = visibleButton(popover->popover(), QStringLiteral("Relate Entries…"));
    QVERIFY(relate);
    QTest::mouseClick(relate, Qt::LeftButton);
    settle(20);

    // The picker opens over the popover it was asked from.
    auto *picker = topmostFloating<ObjectSelectionWidget>(popover->popover()->window());
    if (!picker)
        picker = topmostFloating<ObjectSelectionWidget>(o.window.get());
    QVERIFY(picker);
    auto *page = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(
        picker->segmentedInspectorView()->selectedSegmentedInspectorContentView());
    QVERIFY(page);
    // Stories and their sections are not offered.
    for (BaseObject *listed : page->allObjectsInList())
        QVERIFY(!listed->isKindOfEntity(QStringLiteral("Story"))
                && !listed->isKindOfEntity(QStringLiteral("StorySection")));
    Person *person = o.context->allPersonsInContext().empty()
                         ? nullptr
                         : static_cast<Person *>(o.context->allPersonsInContext().front());
    QVERIFY(person);
    // The selection is set from code, so the test also makes the call that tells the page about
    // it. The confirm button is checked only after that, since it needs a chosen object.
    page->sectionedListView()->setSelectedObjects({person});
    page->sectionedListViewDidSelectObjects(page->sectionedListView(), {person});
    QVERIFY(picker->confirmButton()->isEnabled());
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    settle(20);

    // The relation is checked from both ends: the section lists the person and the person lists
    // the section, each exactly once.
    QCOMPARE(section->toMany(QStringLiteral("referencedObjects")), ObjectList{person});
    QCOMPARE(person->toMany(QStringLiteral("storySections")), ObjectList{section});
    QVERIFY(!TestSupport::grabToPng(popover->popover(), QStringLiteral("story-section-about-popover")).isEmpty());
    // The line is looked up again, so the check does not depend on the earlier control having
    // outlived the change.
    about = visibleAboutControl(o.window.get());
    QVERIFY(about);
    QCOMPARE(about->labelText(), person->objectDescription());
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("story-section-about-line")).isEmpty());

    // One undo step takes the relation back, redo brings it again.
    QUndoStack *undo = o.context->undoStack();
    QVERIFY(undo);
    // A single undo must empty the list. If the relation had been recorded in two steps, something
    // of it could remain here.
    undo->undo();
    settle();
    QVERIFY(section->toMany(QStringLiteral("referencedObjects")).empty());
    undo->redo();
    settle();
    QCOMPARE(section->toMany(QStringLiteral("referencedObjects")), ObjectList{person});

    // The popover's Remove unlinks the entry; the person stays in the tree.
    QPushButton *remove = visibleButton(popover->popover(), QStringLiteral("Remove"));
    QVERIFY(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    settle(20);
    QVERIFY(section->toMany(QStringLiteral("referencedObjects")).empty());
    // Only the link may go: deleting the entry itself would empty the section's list too, so the
    // person is checked separately.
    QVERIFY(!person->isDeleted());
    popover->close();
}

void TestObjectEditPanes::sourceMenuAndFamilySearch()
{
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditSource"));
    auto *pane = qobject_cast<EditSourcePane *>(o.pane());
    QVERIFY(pane);
    // Not signed in to FamilySearch: no button.
    QVERIFY(!pane->familySearchButton());
    QVERIFY(!barLabels(o).contains(QStringLiteral("FamilySearch")));
    // Without the merge sheet the duplicate search is disabled; with it, it asks for the sheet
    // with the source on show.
    std::unique_ptr<QMenu> menu(pane->menuForFurtherActionsBottomBarButton());
    QCOMPARE(menuItems(menu.get()), QStringList{"-Find Duplicate Sources…"});
    QList<SheetRequest> requests;
    SheetRegistry::instance().registerClass(QStringLiteral("MergeDuplicateEntriesSheet"),
                                            [&requests](const SheetRequest &request) {
                                                requests << request;
                                                return std::unique_ptr<BaseSheet>();
                                            });
    // The menu is built anew because the enabled state seen in the old one dates from before the
    // class was registered.
    menu.reset(pane->menuForFurtherActionsBottomBarButton());
    QCOMPARE(menuItems(menu.get()), QStringList{"+Find Duplicate Sources…"});
    menu->actions().front()->trigger();
    SheetRegistry::instance().unregisterClass(QStringLiteral("MergeDuplicateEntriesSheet"));
    // One trigger must give exactly one request, and it has to carry the source on show as its
    // only object.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.front().entityName, QStringLiteral("Source"));
    QCOMPARE(requests.front().objects, ObjectList{o.shown()});
    QVERIFY(pane->objectForChangeLog().value<BaseObject *>() == o.shown());
}

void TestObjectEditPanes::toDoWizard()
{
    // Each round has its own window and its own copy of the sample tree's state, so the to-dos
    // created in the light round cannot affect the counts of the dark one.
    for (bool dark : {false, true}) {
        TestSupport::setDarkAppearance(dark);
        OpenedPane o(OpenedPane::Sample, QStringLiteral("EditToDo"));
        auto *pane = qobject_cast<EditToDoPane *>(o.pane());
        std::shared_ptr<ToDoWizardSheet> sheet = pane->openWizard();
        QVERIFY(sheet);
        settle();
        QComboBox *creators = sheet->creatorsPopupButton();
        QVERIFY(creators);
        QCOMPARE(creators->count(), 7); // five creators and two separators
        QCOMPARE(creators->currentText(), QStringLiteral("Find a birth date for persons without one"));
        QVERIFY(sheet->toDoWizard());
        // The query may still be running when the sheet opens, so the check is repeated until it
        // ends or QTRY_VERIFY's time is up. The count label is read only after that.
        QTRY_VERIFY(!sheet->toDoWizard()->isQuerying());
        QVERIFY(sheet->cancelButton() && sheet->creatorExplanationLabel() && sheet->toDoCountLabel());
        QVERIFY(sheet->cancelButton()->isEnabled());
        QVERIFY(!sheet->creatorExplanationLabel()->text().isEmpty());
        QVERIFY(sheet->toDoCountLabel()->text().contains(QStringLiteral("to-do")));
        // Another creator: queried anew, with its own options.
        const int resizes = sheet->configurationResizeCount();
        // The entry is found by the creator's class name stored as its data, so neither its
        // visible text nor its position matters here.
        creators->setCurrentIndex(creators->findData(QStringLiteral("ToDoWizardPersonsWithoutSourcesCreator")));
        // Setting the index from code does not emit the combo box's activated() signal, so the
        // handler is called directly.
        sheet->creatorsPopupButtonChanged();
        // Fails only when Cancel is enabled while the query is still running. The second half is
        // needed because a fast query can be over by the time this line is reached.
        QVERIFY(!sheet->cancelButton()->isEnabled() || !sheet->toDoWizard()->isQuerying());
        QTRY_VERIFY(!sheet->toDoWizard()->isQuerying());
        QVERIFY(sheet->configurationResizeCount() > resizes);
        // The same creator again does not resize.
        const int again = sheet->configurationResizeCount();
        sheet->creatorsPopupButtonChanged();
        QCOMPARE(sheet->configurationResizeCount(), again);
        // Falls back to the main window when the sheet has no widget of its own to grab.
        QVERIFY(!TestSupport::grabToPng(sheet->sheet() ? static_cast<QWidget *>(sheet->sheet()) : o.window.get(),
                                        QStringLiteral("objectpane-todowizard-%1").arg(dark ? "dark" : "light"))
                     .isEmpty());
        // The number is read before Create is clicked and gives the expected growth: with 4 to-dos
        // before and 6 objects wanted, 10 must exist afterwards, one for each object.
        const size_t wanted = sheet->toDoWizard()->objectsToBeUsedForToDos().size();
        QVERIFY(wanted > 0);
        QVERIFY(sheet->createButton()->isEnabled());
        const int before = o.context->countForEntity(QStringLiteral("ToDo"));
        QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
        settle();
        QCOMPARE(o.context->countForEntity(QStringLiteral("ToDo")), before + int(wanted));
        // One undo step takes them all back.
        o.context->undo();
        settle();
        QCOMPARE(o.context->countForEntity(QStringLiteral("ToDo")), before);
    }
    // The objects picker's choice opens the object's pane and closes the wizard.
    OpenedPane o(OpenedPane::Sample, QStringLiteral("EditToDo"));
    auto *pane = qobject_cast<EditToDoPane *>(o.pane());
    std::shared_ptr<ToDoWizardSheet> sheet = pane->openWizard();
    QVERIFY(sheet);
    settle();
    // Sets the creator in the configuration itself, without the popup button, and then waits for
    // the query, since the object is taken from its result.
    sheet->toDoWizard()->configuration()->setCurrentCreatorClassName(
        QStringLiteral("ToDoWizardPersonsWithoutSourcesCreator"));
    QTRY_VERIFY(!sheet->toDoWizard()->isQuerying());
    QVERIFY(!sheet->toDoWizard()->objectsToBeUsedForToDos().empty());
    BaseObject *object = sheet->toDoWizard()->objectsToBeUsedForToDos().front();
    // Without a delegate the choice leads nowhere and the sheet stays open, which shows that it is
    // the pane, as the delegate, that reacts to a chosen object. The pane is then put back and the
    // same call opens the object.
    sheet->setToDoWizardSheetDelegate(nullptr);
    sheet->showObject(object);
    settle();
    QVERIFY(sheet->isOpen());
    sheet->setToDoWizardSheetDelegate(pane);
    sheet->showObject(object);
    settle(20);
    QCOMPARE(o.shown(), object);
}

void TestObjectEditPanes::screenshots_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("dark");
    // Five functions, each viewed and edited, each light and dark, give 20 rows; the two event
    // kinds below add 4 more, viewing only.
    for (const char *function : {"EditSource", "EditToDo", "EditStory", "EditPersonGroup", "FamilyTreeInformation"})
        for (bool editing : {false, true})
            for (bool dark : {false, true})
                QTest::addRow("%s %s %s", function, editing ? "editing" : "view", dark ? "dark" : "light")
                    << QString::fromLatin1(function) << editing << dark;
    for (const char *object : {"event", "familyEvent"})
        for (bool dark : {false, true})
            QTest::addRow("%s %s", object, dark ? "dark" : "light") << QString::fromLatin1(object) << false << dark;
}

void TestObjectEditPanes::screenshots()
{
    QFETCH(QString, function);
    QFETCH(bool, editing);
    QFETCH(bool, dark);
    TestSupport::setDarkAppearance(dark);
    // The two event rows carry a marker instead of the name of a sidebar function. For them the
    // person pane is opened first and the event is presented on top of it.
    const bool event = function == QLatin1String("event") || function == QLatin1String("familyEvent");
    OpenedPane o(OpenedPane::Sample, event ? QStringLiteral("EditPerson") : function);
    if (function == QLatin1String("event")) {
        present(o, o.context->startPerson()->birthEvent());
    } else if (function == QLatin1String("familyEvent")) {
        for (BaseObject *f : o.context->allObjectsOfEntity(QStringLiteral("Family")))
            if (!static_cast<Family *>(f)->events().empty()) {
                // The first family with an event will do. Presenting changes the path, so the loop
                // stops right after it.
                present(o, static_cast<Family *>(f)->events().front());
                break;
            }
    }
    QVERIFY(o.pane());
    if (editing)
        o.pane()->toggleEditMode();
    settle(20);
    // Also checks the rows that do not edit: a pane that opened in editing mode by itself would
    // fail here and not just give a wrong picture.
    QCOMPARE(o.pane()->editController()->isInEditingMode(), editing);
    // Function, mode and appearance all go into the name, as in
    // objectpane-shot-EditStory-editing-dark, so each of the 24 rows writes its own file.
    QVERIFY(!TestSupport::grabToPng(o.window.get(), QStringLiteral("objectpane-shot-%1-%2-%3")
                                                        .arg(function, editing ? "editing" : "view",
                                                             dark ? "dark" : "light"))
                 .isEmpty());
}

ALR_TEST_MAIN(TestObjectEditPanes)
#include "tst_objecteditpanes.moc"
