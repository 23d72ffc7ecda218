/*
 * Exercises the small editors shown in popovers: notes, citations, the certainty of one citation,
 * and labels. Each test shows a root in editing mode, acts through the controller or a card's
 * control, and then checks the model and the list of cards. The helpers below turn the cards into
 * class names, whose order matters, and find a control by its identifier. The cards are rebuilt or
 * kept as the tree changes, so tests fetch them from the current provider. Every test tears its
 * controller down before its local objects are destroyed.
 */
#include "EditTestSupport.h"

#include "core/edit/EditInPopoverContentControllers.h"
#include "core/edit/EditLabelsInPopoverController.h"
#include "core/edit/EditNotesInPopoverController.h"
#include "core/edit/EditSourceRelationCertaintySettingsInPopoverController.h"
#include "core/edit/EditSourceRelationsInPopoverController.h"
#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/model/Source.h"
#include "core/model/SourceRelation.h"
#include "support/TestSupport.h"

#include <QUndoStack>

namespace {

// A tree with one person, used as the root or as the owner of the citation. The context is
// declared first because the person is created through it.
struct Tree
{
    ManagedObjectContext context;
    Person *person;
    Tree()
    {
        context.addStandardObjectsIfMissing();
        person = context.createNewPerson();
        context.processPendingChanges();
        // Removes the steps made by the setup, so an undo in a test can only reach that test's own
        // changes.
        context.undoStack()->clear();
    }
};

// Keeps the order of the cards, so a comparison checks their sequence as well as their presence.
QStringList classNames(const BaseEditController &controller)
{
    QStringList names;
    for (const auto &c : controller.currentContentProvider()->contentControllers())
        names.append(c->className());
    return names;
}

// Returns null when the card has no form or no control matches, which lets a test check for
// presence with QVERIFY. Sections are searched in order and the first match wins.
FreeformControlsBaseControlDescription *control(BaseEditContentController *card,
                                                const QString &identifier)
{
    auto *form = dynamic_cast<BaseEditFreeformControlsViewContentController *>(card);
    if (!form || !form->freeformControlsDescription())
        return nullptr;
    for (const auto &section : form->freeformControlsDescription()->sections())
        for (const auto &c : section->controlDescriptions())
            if (c->identifier() == identifier)
                return c.get();
    return nullptr;
}

} // namespace

class TestEditInPopoverControllers : public QObject
{
    Q_OBJECT

private slots:
    // Follows one card per note through adding, editing, removing and undoing. The add card stays
    // last throughout, so the number of cards is the number of notes plus one.
    void notesGetACardEachAndFollowTheTree()
    {
        Tree t;
        EditNotesInPopoverController controller(&t.context, nullptr);
        RecordingEditDelegate delegate;
        controller.addDelegate(&delegate);
        controller.setNewContentProviderWithRootObject(t.person, {}, true);
        // A person without notes shows the add card alone.
        QCOMPARE(classNames(controller), QStringList{"EditNotesInPopoverAddContentController"});
        BaseObject *first = controller.addNewNote();
        QVERIFY(first);
        QCOMPARE(t.person->toMany(QStringLiteral("notes")), ObjectList{first});
        QCOMPARE(classNames(controller),
                 QStringList({"EditNoteInPopoverContentController",
                              "EditNotesInPopoverAddContentController"}));
        // Kept as a plain pointer to test identity: adding a second note must leave this very card
        // in place.
        BaseEditContentController *firstCard =
            controller.currentContentProvider()->contentControllers().front().get();
        QCOMPARE(controller.objectForContentController(firstCard), first);
        BaseObject *second = controller.addNewNote();
        // The card of the first note stays; the second gets a new one.
        QCOMPARE(controller.currentContentProvider()->contentControllers().front().get(), firstCard);
        QCOMPARE(controller.objectForContentController(
                     controller.currentContentProvider()->contentControllers().at(1).get()),
                 second);
        // The title field writes the note as one undo step.
        FreeformControlsBaseControlDescription *title = control(firstCard, QStringLiteral("title"));
        QVERIFY(title);
        QVERIFY(title->editable());
        // Assigning through the control writes to the note directly; no commit call is needed.
        title->assignValue(QStringLiteral("Emigration"));
        QCOMPARE(first->value(QStringLiteral("title")).toString(), QStringLiteral("Emigration"));
        // Removing goes through the card and can be undone.
        QVERIFY(static_cast<EditInPopoverObjectContentController *>(firstCard)->removeObject());
        QVERIFY(first->isDeleted());
        // One remaining note and the add card make two.
        QCOMPARE(classNames(controller).size(), 2);
        // The undo brings the note back in the model. Processing the changes then lets the
        // controller give it a card again, which makes two notes and three cards.
        t.context.undoStack()->undo();
        t.context.processPendingChanges();
        QCOMPARE(int(t.person->toMany(QStringLiteral("notes")).size()), 2);
        QCOMPARE(classNames(controller).size(), 3);
        QVERIFY(delegate.updates > 0);
        // The delegate is declared after the controller and so is destroyed before it. Tearing
        // down here happens while both still exist.
        controller.teardown();
    }

    // The root is shown with editing requested, but the read-only context decides: addNewNote()
    // returns null and the person's notes stay empty.
    void aReadOnlyTreeAddsNothing()
    {
        Tree t;
        t.context.setReadOnly(true);
        EditNotesInPopoverController controller(&t.context, nullptr);
        controller.setNewContentProviderWithRootObject(t.person, {}, true);
        QVERIFY(!controller.addNewNote());
        QVERIFY(t.person->toMany(QStringLiteral("notes")).empty());
        controller.teardown();
    }

    // The controller asks its delegate for a source and creates the citation only when the handler
    // is called. Asking alone must leave the tree unchanged.
    void aCitationIsMadeOnlyForAChosenSource()
    {
        Tree t;
        BaseObject *source = t.context.insertNewObject(QStringLiteral("Source"));
        t.context.processPendingChanges();
        EditSourceRelationsInPopoverController controller(&t.context, nullptr);
        struct Picker : RecordingEditDelegate
        {
            BaseObject *answer = nullptr;
            int asked = 0;
            // Returning true says the request was taken up, even if no source is handed over. With
            // no answer set this acts like a selection that was cancelled.
            bool editControllerWantsUserInterfaceToSelectSource(BaseEditController *, QObject *,
                                                                const ObjectHandler &handler) override
            {
                ++asked;
                if (answer)
                    handler(answer);
                return true;
            }
        } picker;
        controller.addDelegate(&picker);
        controller.setNewContentProviderWithRootObject(t.person, {}, true);
        controller.chooseSourceToCite();
        QCOMPARE(picker.asked, 1);
        QVERIFY(t.person->sourceRelations().empty());
        picker.answer = source;
        controller.chooseSourceToCite();
        // The handler was called within chooseSourceToCite(), so the citation already exists when
        // that call returns.
        QCOMPARE(int(t.person->sourceRelations().size()), 1);
        auto *relation = static_cast<SourceRelation *>(t.person->sourceRelations().front());
        QCOMPARE(static_cast<BaseObject *>(relation->source()), source);
        QCOMPARE(classNames(controller),
                 QStringList({"EditSourceRelationInPopoverContentController",
                              "EditSourceRelationsInPopoverAddContentController"}));
        // A person is no source.
        QVERIFY(!controller.addSourceRelationWithSource(t.person));
        // The citation's card comes before the add card, so the front one holds the page and
        // evidence controls.
        BaseEditContentController *card =
            controller.currentContentProvider()->contentControllers().front().get();
        control(card, QStringLiteral("page"))->assignValue(QStringLiteral("p. 7"));
        QCOMPARE(relation->page(), QStringLiteral("p. 7"));
        control(card, QStringLiteral("evidence"))->assignValue(2);
        QCOMPARE(relation->evidence(), 2);
        controller.teardown();
    }

    // Here the root is the citation itself, not the person who owns it. The card edits its three
    // certainty values directly.
    void certaintyEditsTheRootCitation()
    {
        Tree t;
        BaseObject *source = t.context.insertNewObject(QStringLiteral("Source"));
        SourceRelation *relation = SourceRelation::createSourceRelation(t.person, source);
        t.context.processPendingChanges();
        EditSourceRelationCertaintySettingsInPopoverController controller(&t.context, nullptr);
        controller.setNewContentProviderWithRootObject(relation, {}, true);
        BaseEditContentController *card =
            controller.currentContentProvider()->contentControllers().front().get();
        for (const char *key : {"quality", "information", "evidence"})
            QVERIFY(control(card, QLatin1String(key)));
        control(card, QStringLiteral("quality"))->assignValue(1);
        control(card, QStringLiteral("information"))->assignValue(2);
        QCOMPARE(relation->quality(), 1);
        QCOMPARE(relation->information(), 2);
        // Each value is its own undo step, so one undo takes back the information, the last value
        // assigned, from 2 to 0.
        t.context.undoStack()->undo();
        QCOMPARE(relation->information(), 0);
        controller.teardown();
    }

    // Each label in the tree has a switch, and turning it on or off adds the label to the person
    // or takes it away. The label is created before the root is shown, so its switch is there from
    // the start.
    void labelsAreSwitchedOnAndOff()
    {
        Tree t;
        BaseObject *red = t.context.insertNewObject(QStringLiteral("Label"));
        red->setValue(QStringLiteral("name"), QStringLiteral("Red"));
        red->setValue(QStringLiteral("color"), QStringLiteral("#cc0000"));
        t.context.processPendingChanges();
        EditLabelsInPopoverController controller(&t.context, nullptr);
        RecordingEditDelegate delegate;
        controller.addDelegate(&delegate);
        controller.setNewContentProviderWithRootObject(t.person, {}, true);
        BaseEditContentController *card =
            controller.currentContentProvider()->contentControllers().front().get();
        // The identifier ends in the label's unique ID and not its name, so it has to be put
        // together at run time.
        FreeformControlsBaseControlDescription *toggle =
            control(card, QStringLiteral("label-") + red->uniqueID());
        QVERIFY(toggle);
        QCOMPARE(toggle->findValue().toBool(), false);
        toggle->assignValue(true);
        QCOMPARE(t.person->toMany(QStringLiteral("assignedLabels")), ObjectList{red});
        // Fetched again from the current front card, because the assignment may have replaced the
        // form the earlier pointer came from.
        toggle = control(controller.currentContentProvider()->contentControllers().front().get(),
                         QStringLiteral("label-") + red->uniqueID());
        QCOMPARE(toggle->findValue().toBool(), true);
        toggle->assignValue(false);
        QVERIFY(t.person->toMany(QStringLiteral("assignedLabels")).empty());
        controller.teardown();
    }
};

ALR_TEST_MAIN(TestEditInPopoverControllers)
#include "tst_editinpopovercontrollers.moc"
