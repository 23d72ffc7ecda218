/*
 * Runs the family editor on a small tree and checks what its cards, its placeholder and its delete
 * question do. The fixture builds the tree and empties the undo history, then a test shows the
 * family and acts through the controller or the model. Cards are fetched from the current
 * provider, and their numbers and texts tell which of them took part in a change. The delegate
 * stands in for the host window: it records placeholders and questions and supplies the answer set
 * beforehand.
 */
#include "EditTestSupport.h"

#include "core/edit/EditFamilyController.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QUndoStack>

namespace {

// John Miller and Mary Smith, married 1925, with their son Peter.
struct Family1925
{
    // The people and the family below are created through this context. The struct holds them as
    // plain pointers and deletes none of them itself.
    ManagedObjectContext context;
    Person *john = nullptr;
    Person *mary = nullptr;
    Person *peter = nullptr;
    Family *family = nullptr;

    // People come first because the family and the child link need them. Pending changes are then
    // processed, the undo group closed and the stack cleared, so a test starts with a settled tree
    // and no history.
    Family1925()
    {
        context.addStandardObjectsIfMissing();
        john = makePerson(context, "John", "Miller", Person::Male);
        mary = makePerson(context, "Mary", "Smith", Person::Female);
        peter = makePerson(context, "Peter", "Miller", Person::Male);
        family = context.createNewFamilyWithMan(john, mary);
        family->addChildToFamily(peter);
        family->addNewEventWithConclusionTypeIdentifier("_FamilyEvent_Marriage")
            ->setDate("JUN 1925");
        context.processPendingChanges();
        context.closeUndoGroup();
        context.undoStack()->clear();
    }
};

} // namespace

class TestEditFamilyController : public QObject
{
    Q_OBJECT

private slots:
    // A remembered "do not ask again" from an earlier test would suppress the question that
    // deletionAsksFirst counts, so this is reset before each test.
    void init() { Question::resetAllDoNotAskAgainQuestions(); }

    // Starts with no family at all and builds one through the placeholder. The two partner places
    // then fill in order, man first and woman second.
    void treeWithoutFamiliesOffersAddFamily()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        EditFamilyController controller(&context);
        RecordingEditDelegate delegate;
        controller.addDelegate(&delegate);
        controller.setNewContentProviderWithRootObject(nullptr);
        QCOMPARE(delegate.placeholderButton, QStringLiteral("Add Family"));
        // Runs the action behind the placeholder button, as a click would. It must both create the
        // family and make it the one being edited.
        delegate.placeholderAction();
        QVERIFY(controller.family());
        QCOMPARE(context.familyCountInContext(), 1);
        // An empty family offers its first partner.
        auto *partners = controller.currentContentProvider()->contentControllerForClassName(
            "EditFamilyBaseEditParentContentController");
        // The bar is present as long as a partner place is free, and it is gone once both are
        // taken.
        QVERIFY(partners->barControlsDescription());
        Person *man = controller.addNewPartner();
        Person *woman = controller.addNewPartner();
        QCOMPARE(controller.family()->man(), man);
        QCOMPARE(controller.family()->woman(), woman);
        // With both places filled a third call returns null and creates no partner.
        QVERIFY(!controller.addNewPartner());
        QVERIFY(!partners->barControlsDescription());
    }

    void goldenDescriptions_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("view") << false;
        QTest::newRow("editing") << true;
    }
    // Takes the full description of the family in each mode. The texts depend on the names, the
    // date and the child set up in the fixture, so changing those changes the golden files as
    // well.
    void goldenDescriptions()
    {
        QFETCH(bool, editing);
        Family1925 tree;
        EditFamilyController controller(&tree.context);
        QVERIFY(controller.setNewContentProviderWithRootObject(tree.family, {}, editing));
        QVERIFY(compareWithGolden(
            EditControllerDebugDescription::descriptionOfEditController(&controller),
            editing ? "family-editing" : "family-view"));
    }

    // Checks that a change renews only the cards it concerns. A new child gives the children card
    // a new layout, while the events card keeps its update number.
    void childrenAndEventsUpdateTheirCards()
    {
        Family1925 tree;
        EditFamilyController controller(&tree.context);
        QVERIFY(controller.setNewContentProviderWithRootObject(tree.family, {}, true));
        auto *provider = controller.currentContentProvider();
        auto *children = static_cast<BaseEditListContentController *>(
            provider->contentControllerForClassName("EditFamilyChildRelationsContentController"));
        auto *events = provider->contentController<EditFamilyEventsContentController>();
        auto *header = provider->contentController<EditFamilyHeaderContentController>();
        // Both numbers must be read before the child is added, since they are the state to compare
        // with.
        const quint64 childrenLayout = children->layoutMagicNumber();
        const quint64 eventsUpdate = events->updateMagicNumber();

        Person *child = controller.addNewChild();
        // The new child takes its surname from the family: John is a Miller and Mary a Smith, and
        // the result is Miller.
        QCOMPARE(child->lastName(), QStringLiteral("Miller"));
        QVERIFY(children->layoutMagicNumber() != childrenLayout);
        // Peter is the first row and the new child the second. The rows are current straight after
        // addNewChild(), with no separate processing of changes.
        QCOMPARE(children->rows().size(), size_t(2));
        QCOMPARE(events->updateMagicNumber(), eventsUpdate);
        QCOMPARE(header->subtitle2(), QStringLiteral("Children: 2"));

        // Renaming a partner reaches the header.
        tree.john->setFirstName(QStringLiteral("Johann"));
        // The name was changed on the person, not through the editor, so the header hears of it
        // only when changes are processed.
        tree.context.processPendingChanges();
        QVERIFY(header->largeTitle().startsWith(QStringLiteral("Johann")));
    }

    void deletionAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("cancel") << int(Question::CancelAnswer) << false;
        QTest::newRow("ok") << int(Question::OKAnswer) << true;
    }
    // Runs the same deletion with both answers. The question is asked once either way, and the
    // answer decides whether the family and its marriage event go and whether the provider loses
    // its root.
    void deletionAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        Family1925 tree;
        EditFamilyController controller(&tree.context);
        RecordingEditDelegate delegate;
        // The answer has to be in place before deleteCurrentFamily(), which gets it from the
        // delegate during the call.
        delegate.questionAnswer = answer;
        controller.addDelegate(&delegate);
        QVERIFY(controller.setNewContentProviderWithRootObject(tree.family));
        // Fetched while the family still has its events, so that the event can be checked after
        // the deletion.
        BaseObject *marriage = tree.family->events().front();
        controller.deleteCurrentFamily();
        QCOMPARE(delegate.questions.size(), 1);
        // Each count in its own form: one family event, one child.
        QVERIFY2(delegate.questions.first().informative().contains("1 family event,")
                     && delegate.questions.first().informative().contains("the 1 child stay"),
                 qPrintable(delegate.questions.first().informative()));
        QCOMPARE(tree.family->isDeleted(), deleted);
        QCOMPARE(marriage->isDeleted(), deleted);
        // Partners and children are never deleted with their family.
        QVERIFY(!tree.john->isDeleted() && !tree.mary->isDeleted() && !tree.peter->isDeleted());
        // After a cancel the family stays on screen; after OK the provider is still there but has
        // a null root.
        QCOMPARE(controller.currentContentProvider()->rootObject() == nullptr, deleted);
    }
};

ALR_TEST_MAIN(TestEditFamilyController)
#include "tst_editfamilycontroller.moc"
