// The editors of events, facts, DNA results, sources, to-dos, stories and person groups: what
// they show for sample-tree objects (kept JSON descriptions), adding and deleting after asking as
// undo steps, edits through their forms, the done to-dos, and what a story reads aloud.

#include "EditTestSupport.h"

#include "core/edit/EditEventControllers.h"
#include "core/edit/EditSourceController.h"
#include "core/edit/EditStoryController.h"
#include "core/edit/EditToDoController.h"
#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/model/ConclusionType.h"
#include "core/model/PersonEvent.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QUndoStack>

#include <algorithm>

namespace {

// The sample tree, its undo history cleared.
struct SampleTree
{
    ManagedObjectContext context;
    // Pending changes are processed and the open undo group is closed before the stack is cleared,
    // so nothing of the import can slip into the first step a test makes. The tests that call
    // undo() once and compare with the state before count on this order.
    SampleTree()
    {
        SampleTreeFixture::importSampleTree(&context);
        context.processPendingChanges();
        context.closeUndoGroup();
        context.undoStack()->clear();
    }
    // The object of the entity that sorts first by its description (a choice that does not
    // depend on the order of import).
    BaseObject *first(const QString &entity) const
    {
        // Sorts a copy of the list. std::sort is not stable, so of two objects with the same
        // description either may come first. The result is null when the tree has no object of the
        // entity.
        ObjectList all = context.allObjectsOfEntity(entity);
        std::sort(all.begin(), all.end(), [](BaseObject *a, BaseObject *b) {
            return a->objectDescription() < b->objectDescription();
        });
        return all.empty() ? nullptr : all.front();
    }
    BaseObject *startPersonsBirth() const
    {
        // The method is const, which makes context const here too; the cast takes that off for the
        // startPerson() call. Nothing is changed through it.
        Person *start = const_cast<ManagedObjectContext &>(context).startPerson();
        return start ? start->birthEvent() : nullptr;
    }
};

// Maps the short names used in the data rows to editors. Any name not listed, not just "group",
// ends at the person group editor, so a new editor needs its own branch before the last line. The
// caller owns the controller; the tests declare the tree first, so the controller is destroyed
// while its context still exists.
std::unique_ptr<EditObjectController> makeController(const QString &name, ManagedObjectContext *context)
{
    if (name == QLatin1String("personEvent"))
        return std::make_unique<EditPersonEventController>(context);
    if (name == QLatin1String("familyEvent"))
        return std::make_unique<EditFamilyEventController>(context);
    if (name == QLatin1String("fact"))
        return std::make_unique<EditPersonFactController>(context);
    if (name == QLatin1String("dna"))
        return std::make_unique<EditDNATestResultController>(context);
    if (name == QLatin1String("source"))
        return std::make_unique<EditSourceController>(context);
    if (name == QLatin1String("toDo"))
        return std::make_unique<EditToDoController>(context);
    if (name == QLatin1String("story"))
        return std::make_unique<EditStoryController>(context);
    return std::make_unique<EditPersonGroupController>(context);
}

// Takes the same names as makeController(), so that the object found here fits the editor made
// there. Most names pick an object that the import made; "dna" inserts one and thereby changes the
// tree. The result can be null when the tree has nothing suitable, which goldenDescriptions()
// checks before going on.
BaseObject *sampleObject(SampleTree &tree, const QString &name)
{
    if (name == QLatin1String("personEvent"))
        return tree.startPersonsBirth();
    if (name == QLatin1String("familyEvent"))
        return tree.first(QStringLiteral("FamilyEvent"));
    if (name == QLatin1String("fact"))
        return tree.first(QStringLiteral("PersonFact"));
    if (name == QLatin1String("dna")) {
        // The sample tree has no DNA results; one for its start person.
        BaseObject *result = tree.context.insertNewObject(QStringLiteral("DNATestResult"));
        // Fixed texts, so that a kept description that shows them stays the same from run to run.
        // The insertion is not cleared from the undo history as the import is; that does no harm
        // because the "dna" name is used by goldenDescriptions() alone, which undoes nothing.
        result->setValue(QStringLiteral("testType"), QStringLiteral("Y-DNA 37"));
        result->setValue(QStringLiteral("testCompany"), QStringLiteral("Helix Labs"));
        result->setValue(QStringLiteral("haplogroup"), QStringLiteral("R-M269"));
        result->setToOne(QStringLiteral("person"), tree.context.startPerson());
        tree.context.processPendingChanges();
        return result;
    }
    // Built once, at the first call that gets this far. It turns the row name into the entity
    // name, for instance "group" into "PersonGroup".
    static const QHash<QString, QString> entities = {{"source", "Source"},
                                                     {"toDo", "ToDo"},
                                                     {"story", "Story"},
                                                     {"group", "PersonGroup"}};
    return tree.first(entities.value(name));
}

// Finds a form field in three steps: the card by its class name, the cast to a form card, then a
// search through the sections for the first control with the identifier. A missing card, a card
// that is not a form, a form without a description and an unknown identifier all give null, so
// callers check the result once. The pointer does not own the control and is good only as long as
// the form keeps it.
FreeformControlsBaseControlDescription *control(EditControllerContentProvider *provider, const QString &card,
                                                const QString &identifier)
{
    auto *form = dynamic_cast<BaseEditFreeformControlsViewContentController *>(
        provider->contentControllerForClassName(card));
    if (!form || !form->freeformControlsDescription())
        return nullptr;
    for (const auto &section : form->freeformControlsDescription()->sections())
        for (const auto &c : section->controlDescriptions())
            if (c->identifier() == identifier)
                return c.get();
    return nullptr;
}

} // namespace

// Every test function builds its own SampleTree or bare context, so a row may delete, rename or
// lock objects without any effect on the next one. What outlives a row is the default locale, set
// once, and the remembered answers to questions, reset by init().
class TestEditObjectControllers : public QObject
{
    Q_OBJECT

private slots:
    // Dates in headers follow the locale; the kept descriptions are British English.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    // Qt Test calls this before each data row. A question marked as not to be asked again would
    // otherwise stay silent, and the deletion tests, which expect exactly one question, would
    // depend on what ran before.
    void init() { Question::resetAllDoNotAskAgainQuestions(); }

    // Eight editors in two modes give 16 rows. The name selects the object, the editor and the
    // kept file: "fact" with editing true is the row "fact editing" and is compared with
    // "object-fact-editing".
    void goldenDescriptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("editing");
        for (const char *name : {"personEvent", "familyEvent", "fact", "dna", "source", "toDo", "story", "group"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 view").arg(name))) << QString::fromLatin1(name) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 editing").arg(name))) << QString::fromLatin1(name) << true;
        }
    }
    void goldenDescriptions()
    {
        QFETCH(QString, name);
        QFETCH(bool, editing);
        SampleTree tree;
        BaseObject *object = sampleObject(tree, name);
        QVERIFY(object);
        auto controller = makeController(name, &tree.context);
        // The last argument chooses between viewing and editing. The provider is built for the
        // object before the description is taken, and the next check makes sure that the editor
        // did not settle on another root.
        QVERIFY(controller->setNewContentProviderWithRootObject(object, {}, editing));
        QCOMPARE(controller->editedObject(), object);
        QVERIFY(compareWithGolden(EditControllerDebugDescription::descriptionOfEditController(controller.get()),
                                  QStringLiteral("object-%1-%2").arg(name, editing ? "editing" : "view")));
    }

    // Every editor: a new object in one undo step, shown in editing mode; none on a read-only
    // database.
    void addingIsOneUndoStep_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entity");
        QTest::newRow("source") << "source" << "Source";
        QTest::newRow("to-do") << "toDo" << "ToDo";
        QTest::newRow("story") << "story" << "Story";
        QTest::newRow("group") << "group" << "PersonGroup";
    }
    void addingIsOneUndoStep()
    {
        QFETCH(QString, name);
        QFETCH(QString, entity);
        SampleTree tree;
        // Counted rather than assumed, since the sample tree may already hold objects of the
        // entity; the test needs only the difference of one.
        const int before = tree.context.countForEntity(entity);
        auto controller = makeController(name, &tree.context);
        BaseObject *added = nullptr;
        // makeController() hands back the base class, and each editor has its own name for adding,
        // so the concrete type has to be found again. If no branch fits, added stays null and the
        // check below fails.
        if (auto *c = qobject_cast<EditSourceController *>(controller.get()))
            added = c->addNewSource();
        else if (auto *c = qobject_cast<EditToDoController *>(controller.get()))
            added = c->addNewToDo();
        else if (auto *c = qobject_cast<EditStoryController *>(controller.get()))
            added = c->addNewStory();
        else if (auto *c = qobject_cast<EditPersonGroupController *>(controller.get()))
            added = c->addNewPersonGroup();
        QVERIFY(added);
        QCOMPARE(controller->editedObject(), added);
        QVERIFY(controller->isInEditingMode());
        QCOMPARE(tree.context.countForEntity(entity), before + 1);
        // Closing the group makes everything that the add did one step. A single undo() must then
        // bring the count back to where it began; an add spread over two steps would leave the
        // object in place.
        tree.context.closeUndoGroup();
        tree.context.undo();
        tree.context.processPendingChanges();
        QCOMPARE(tree.context.countForEntity(entity), before);
        // Undoing the add takes away the object that the editor shows, so the editor has to let go
        // of its root and not keep pointing at an object that is gone.
        QVERIFY(!controller->editedObject());
    }

    void addingOnAReadOnlyDatabaseDoesNothing()
    {
        SampleTree tree;
        // Set before the editor exists, so the placeholder is built for a read-only database from
        // the start. The delegate is added before the null root is assigned, otherwise it would
        // miss the placeholder.
        tree.context.setReadOnly(true);
        EditToDoController controller(&tree.context);
        RecordingEditDelegate delegate;
        controller.addDelegate(&delegate);
        controller.setNewContentProviderWithRootObject(nullptr);
        // No add button in the placeholder either.
        QVERIFY(delegate.placeholderButton.isEmpty());
        // The missing button is not enough: the method called directly has to refuse too, and it
        // reports this by returning null.
        QVERIFY(!controller.addNewToDo());
    }

    void placeholderOffersTheFirstObject()
    {
        ManagedObjectContext context;
        // Only the standard objects, and no story among them: the count of 1 at the end is the
        // story that the button made.
        context.addStandardObjectsIfMissing();
        EditStoryController controller(&context);
        RecordingEditDelegate delegate;
        controller.addDelegate(&delegate);
        controller.setNewContentProviderWithRootObject(nullptr);
        QCOMPARE(delegate.placeholderButton, QStringLiteral("Add Story"));
        // Runs what a click on the placeholder's button would run. It has to create the story and
        // make it the root of this same editor.
        delegate.placeholderAction();
        QVERIFY(controller.editedObject());
        QCOMPARE(context.countForEntity(QStringLiteral("Story")), 1);
    }

    // Deleting asks first, naming the object; OK deletes it in one undo step and leaves the
    // editor without a root.
    void deletionAsksFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("questionStart");
        // Two answers for six kinds of object make 12 rows. The answer is an int because that is
        // the type of the data column; the enum values are converted to match.
        for (int answer : {int(Question::CancelAnswer), int(Question::OKAnswer)}) {
            const char *suffix = answer == Question::OKAnswer ? " ok" : " cancel";
            QTest::newRow(qPrintable(QStringLiteral("event") + suffix)) << "personEvent" << answer << "Delete the event";
            QTest::newRow(qPrintable(QStringLiteral("fact") + suffix)) << "fact" << answer << "Delete the fact";
            QTest::newRow(qPrintable(QStringLiteral("source") + suffix)) << "source" << answer << "Delete the source";
            QTest::newRow(qPrintable(QStringLiteral("to-do") + suffix)) << "toDo" << answer << "Delete the to-do";
            // For stories and groups no kind of object follows "Delete", so the expected start
            // goes only as far as the opening quotation mark. The name itself is covered by the
            // search for the object's description.
            QTest::newRow(qPrintable(QStringLiteral("story") + suffix)) << "story" << answer << "Delete “";
            QTest::newRow(qPrintable(QStringLiteral("group") + suffix)) << "group" << answer << "Delete “";
        }
    }
    void deletionAsksFirst()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QString, questionStart);
        SampleTree tree;
        BaseObject *object = sampleObject(tree, name);
        auto controller = makeController(name, &tree.context);
        RecordingEditDelegate delegate;
        delegate.questionAnswer = answer;
        controller->addDelegate(&delegate);
        QVERIFY(controller->setNewContentProviderWithRootObject(object));
        // Read before the deletion, because the message is checked afterwards, when a deleted
        // object might no longer describe itself in the same way.
        const QString description = object->objectDescription();
        if (auto *c = qobject_cast<EditFamilyEventController *>(controller.get()))
            c->deleteEvent();
        else if (auto *c = qobject_cast<EditPersonEventController *>(controller.get()))
            c->deleteEvent();
        else if (auto *c = qobject_cast<EditPersonFactController *>(controller.get()))
            c->deleteFact();
        else if (auto *c = qobject_cast<EditSourceController *>(controller.get()))
            c->deleteCurrentSource();
        else if (auto *c = qobject_cast<EditToDoController *>(controller.get()))
            c->deleteCurrentToDo();
        else if (auto *c = qobject_cast<EditStoryController *>(controller.get()))
            c->deleteCurrentStory();
        else if (auto *c = qobject_cast<EditPersonGroupController *>(controller.get()))
            c->deleteCurrentPersonGroup();
        QCOMPARE(delegate.questions.size(), 1);
        const QString message = delegate.questions.first().message();
        QVERIFY2(message.startsWith(questionStart) && message.contains(description), qPrintable(message));
        const bool deleted = answer == Question::OKAnswer;
        // Both outcomes are checked in both directions: after Cancel the object must live and
        // still be the root, after OK it must be deleted and the root must be null.
        QCOMPARE(object->isDeleted(), deleted);
        QCOMPARE(controller->editedObject() == nullptr, deleted);
        if (deleted) {
            // The same pointer is used after the deletion and again after the undo. This relies on
            // the context keeping a deleted object for as long as the undo history can bring it
            // back.
            tree.context.closeUndoGroup();
            tree.context.undo();
            QVERIFY(!object->isDeleted());
        }
    }

    void readOnlyDeletesNothing()
    {
        SampleTree tree;
        BaseObject *birth = tree.startPersonsBirth();
        EditPersonEventController controller(&tree.context);
        RecordingEditDelegate delegate;
        delegate.questionAnswer = Question::OKAnswer;
        controller.addDelegate(&delegate);
        controller.setNewContentProviderWithRootObject(birth);
        // Locked only after the editor shows the event, so the refusal must come from
        // deleteEvent() at the time of the call. The delegate would answer OK, which means that a
        // question asked by mistake would also lead to a deletion.
        tree.context.setReadOnly(true);
        controller.deleteEvent();
        QVERIFY(delegate.questions.isEmpty());
        QVERIFY(!birth->isDeleted());
    }

    void sourceDeletionNamesItsCitations()
    {
        SampleTree tree;
        BaseObject *source = nullptr;
        // The loop runs to the end, so the last source with citations is used. Which one it is
        // makes no difference, as the expected number is read from the same object.
        for (BaseObject *s : tree.context.allObjectsOfEntity(QStringLiteral("Source")))
            if (!s->toMany(QStringLiteral("sourceContainerRelations")).empty())
                source = s;
        QVERIFY(source);
        EditSourceController controller(&tree.context);
        RecordingEditDelegate delegate;
        controller.addDelegate(&delegate);
        // The source is passed in directly and the editor has no root, so the question must be
        // built from the argument and not from the edited object.
        controller.deleteSource(source);
        QCOMPARE(delegate.questions.size(), 1);
        const int citations = int(source->toMany(QStringLiteral("sourceContainerRelations")).size());
        QVERIFY(delegate.questions.first().informative().contains(QStringLiteral("Its %1 citations").arg(citations)));
    }

    void deleteAllDoneToDos_data()
    {
        QTest::addColumn<int>("doneCount");
        QTest::newRow("none done: no question") << 0;
        QTest::newRow("two done") << 2;
    }
    void deleteAllDoneToDos()
    {
        QFETCH(int, doneCount);
        SampleTree tree;
        ConclusionType *done = tree.context.findConclusionTypeForIdentifier(EditToDoController::DoneStatusIdentifier);
        QVERIFY(done);
        ObjectList toDos = tree.context.allObjectsOfEntity(QStringLiteral("ToDo"));
        // Strictly more than doneCount, so that at least one to-do must survive and a method that
        // deleted them all would be noticed. The counts below also need every sample to-do to
        // start out as not done.
        QVERIFY(int(toDos.size()) > doneCount);
        for (int i = 0; i < doneCount; ++i)
            toDos[size_t(i)]->setToOne(QStringLiteral("statusConclusionType"), done);
        tree.context.processPendingChanges();
        // Keeps marking the to-dos as done apart from deleting them. Without the closed group the
        // undo() at the end could take back the marking as well.
        tree.context.closeUndoGroup();
        const int total = int(toDos.size());
        EditToDoController controller(&tree.context);
        RecordingEditDelegate delegate;
        delegate.questionAnswer = Question::OKAnswer;
        controller.addDelegate(&delegate);
        controller.deleteAllDoneToDos();
        // With two done there is one question for both together, its text starts with "2 to-dos",
        // and total - 2 remain. With none done there is nothing to ask and the count stays at
        // total.
        QCOMPARE(delegate.questions.size(), doneCount ? 1 : 0);
        QCOMPARE(tree.context.countForEntity(QStringLiteral("ToDo")), total - doneCount);
        if (!doneCount)
            return;
        QVERIFY(delegate.questions.first().informative().startsWith(QStringLiteral("%1 to-dos").arg(doneCount)));
        // One undo step brings all of them back.
        tree.context.closeUndoGroup();
        tree.context.undo();
        QCOMPARE(tree.context.countForEntity(QStringLiteral("ToDo")), total);
    }

    // Form fields write through undo steps; a due date is typed as an ISO day and text that is
    // no day is refused.
    void formEditsAreUndoable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        // The columns run from the typed text to the value expected in the object. An invalid
        // QVariant in the last one, as in the "no day" row, means that the text must be refused
        // and the old value kept.
        QTest::newRow("event cause") << "personEvent" << "EditEventContentController" << "cause" << "Fever"
                                     << QVariant(QStringLiteral("Fever"));
        QTest::newRow("fact date") << "fact" << "EditPersonFactContentController" << "date" << "ABT 1900"
                                   << QVariant(QStringLiteral("ABT 1900"));
        QTest::newRow("due day") << "toDo" << "EditToDoContentController" << "dueDate" << "2031-02-03"
                                 << QVariant(QDate(2031, 2, 3));
        QTest::newRow("no day") << "toDo" << "EditToDoContentController" << "dueDate" << "soon" << QVariant();
        QTest::newRow("section text") << "story" << "EditStorySectionsContentController" << "text0"
                                      << "A new beginning." << QVariant(QStringLiteral("A new beginning."));
    }
    void formEditsAreUndoable()
    {
        QFETCH(QString, name);
        QFETCH(QString, card);
        QFETCH(QString, identifier);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        SampleTree tree;
        BaseObject *object = sampleObject(tree, name);
        auto controller = makeController(name, &tree.context);
        QVERIFY(controller->setNewContentProviderWithRootObject(object, {}, true));
        FreeformControlsBaseControlDescription *field = control(controller->currentContentProvider(), card, identifier);
        QVERIFY(field);
        // The story's text fields belong to its sections, not to the story. "text0" is the field
        // of the first section, whose own key is "text"; for the other rows the identifier is also
        // the key of the edited object.
        BaseObject *target = identifier == QLatin1String("text0")
                                 ? object->toMany(QStringLiteral("sections")).front()
                                 : object;
        const QString key = identifier == QLatin1String("text0") ? QStringLiteral("text") : identifier;
        const QVariant before = target->value(key);
        // Each row hands over plain text, as typed. Turning "2031-02-03" into a QDate is up to the
        // field, and so is turning down "soon".
        field->assignValue(typed);
        if (!stored.isValid()) {
            QCOMPARE(target->value(key), before);
            return;
        }
        QCOMPARE(target->value(key), stored);
        // A typed date is kept as text, so "ABT 1900" cannot be sorted as it stands. The sortable
        // day has to be worked out in the same edit.
        if (key == QLatin1String("date"))
            QVERIFY(target->value(QStringLiteral("dateForSorting")).toDate().isValid());
        tree.context.closeUndoGroup();
        tree.context.undo();
        QCOMPARE(target->value(key), before);
    }

    void statusIsChosenFromTheTypes()
    {
        SampleTree tree;
        BaseObject *toDo = sampleObject(tree, QStringLiteral("toDo"));
        EditToDoController controller(&tree.context);
        QVERIFY(controller.setNewContentProviderWithRootObject(toDo, {}, true));
        FreeformControlsBaseControlDescription *status =
            control(controller.currentContentProvider(), QStringLiteral("EditToDoContentController"),
                    QStringLiteral("statusConclusionType"));
        QVERIFY(status);
        ConclusionType *done = tree.context.findConclusionTypeForIdentifier(EditToDoController::DoneStatusIdentifier);
        // The cast matters: a QVariant remembers the exact pointer type, and one holding a
        // ConclusionType pointer is not the same as one holding a BaseObject pointer.
        status->assignValue(QVariant::fromValue(static_cast<BaseObject *>(done)));
        QVERIFY(EditToDoController::isDone(toDo));
        // Compares the whole list, so it also fails if another to-do of the sample tree counts as
        // done.
        QCOMPARE(EditToDoController::allDoneToDos(&tree.context), ObjectList{toDo});
    }

    void storyReadsItsTextAloud()
    {
        ManagedObjectContext context;
        BaseObject *story = context.insertNewObject(QStringLiteral("Story"));
        story->setValue(QStringLiteral("title"), QStringLiteral("The Crossing"));
        QCOMPARE(EditStoryController::stringToSpeakForStory(story), QString());
        BaseObject *section = context.insertNewObject(QStringLiteral("StorySection"));
        section->setValue(QStringLiteral("title"), QStringLiteral("Departure"));
        story->addToMany(QStringLiteral("sections"), section);
        // A title alone is nothing to read.
        QCOMPARE(EditStoryController::stringToSpeakForStory(story), QString());
        section->setValue(QStringLiteral("text"), QStringLiteral("They sailed in May."));
        // Story title, section title and text become paragraphs parted by an empty line. The
        // section text is what makes the difference: the two titles were there before and gave an
        // empty string.
        QCOMPARE(EditStoryController::stringToSpeakForStory(story),
                 QStringLiteral("The Crossing\n\nDeparture\n\nThey sailed in May."));
        // The story keeps its title after the deletion call as far as this test is concerned; what
        // counts is that a deleted story yields nothing to read.
        context.deleteObject(story);
        QCOMPARE(EditStoryController::stringToSpeakForStory(story), QString());
    }

    void headerFollowsTheOwner()
    {
        SampleTree tree;
        auto *birth = static_cast<PersonEvent *>(tree.startPersonsBirth());
        EditPersonEventController controller(&tree.context);
        QVERIFY(controller.setNewContentProviderWithRootObject(birth));
        auto *header = dynamic_cast<BaseEditHeaderContentController *>(
            controller.currentContentProvider()->contentControllerForClassName(
                QStringLiteral("EditPersonEventHeaderContentController")));
        QVERIFY(header);
        QCOMPARE(header->subtitle1(), birth->person()->fullName());
        // The change is made to the person, not to the event that the editor has as its root. The
        // header card is fetched once and read again, so the existing card has to follow its owner
        // without a new provider.
        birth->person()->setFirstName(QStringLiteral("Renamed"));
        tree.context.processPendingChanges();
        QVERIFY(header->subtitle1().startsWith(QStringLiteral("Renamed")));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included here, after the class.
ALR_TEST_MAIN(TestEditObjectControllers)
#include "tst_editobjectcontrollers.moc"
