/*
 * Drives the person editor on a small family built in memory and checks both the model and the
 * cards the editor shows. Edits go in through form fields, buttons or controller methods; the
 * tests then read back the objects, the card rows, the change numbers and the undo history. A
 * recording delegate stands in for the host, answering questions, choosing people and noting
 * requests. Because many checks compare the exact number of undo steps, each tree starts with an
 * empty history. The last tests leave the family aside and check how the layout of the cards is
 * stored, reset and cleaned of unknown names.
 */
#include "EditTestSupport.h"

#include "core/edit/BaseEditControllerConfiguration.h"
#include "core/edit/EditPersonContentControllers.h"
#include "core/edit/EditPersonController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

// John Miller (born 1900 in Springfield, died 1980) with two wives, Mary Smith and Anne Brown;
// Peter is the son of John and Mary.
struct Millers
{
    // Owns all the objects that the pointers below refer to, so those are good only while the
    // struct lives. The tests declare it before the controller, which is therefore destroyed
    // first.
    ManagedObjectContext context;
    Person *john = nullptr;
    Person *mary = nullptr;
    Person *anne = nullptr;
    Person *peter = nullptr;
    BaseObject *springfield = nullptr;

    Millers()
    {
        context.addStandardObjectsIfMissing();
        john = makePerson(context, "John", "Miller", Person::Male);
        mary = makePerson(context, "Mary", "Smith", Person::Female);
        anne = makePerson(context, "Anne", "Brown", Person::Female);
        peter = makePerson(context, "Peter", "Miller", Person::Male);
        springfield = context.createNewPlace();
        springfield->setValue("placeName", QStringLiteral("Springfield"));
        // John's birth and death are his only events; deletionAsksFirst() expects its question to
        // speak of "2 events". Peter gets a birth for the date test, and Anne has no events and no
        // parents, which other tests rely on.
        PersonEvent *birth = john->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Birth");
        birth->setDate(QStringLiteral("1 JAN 1900"));
        birth->setAssignedPlace(springfield);
        john->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Death")->setDate("1980");
        peter->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Birth")->setDate("MAR 1930");
        // The order matters: the family with Mary, which has Peter, comes first and the childless
        // one with Anne second. Both have two partners, so neither has room for another.
        Family *first = context.createNewFamilyWithMan(john, mary);
        first->addChildToFamily(peter);
        context.createNewFamilyWithMan(john, anne);
        // The same order as in any finished step: changes processed, group closed, history
        // cleared. Tests compare undoStack()->count() with fixed numbers such as 1, 2 or 3, which
        // are right only if the count starts at 0.
        context.processPendingChanges();
        context.closeUndoGroup();
        context.undoStack()->clear();
    }
};

// Finds a card by its C++ type, for tests that need the methods of the concrete class. The
// provider is fetched on each call, so the result belongs to the root that the editor has now.
template <typename T> T *card(EditPersonController &controller)
{
    return controller.currentContentProvider()->contentController<T>();
}

// The same by class name, for cards whose type the test does not need. It returns null for a card
// that the layout has switched off, and list cards have to be cast before their rows can be read.
BaseEditContentController *card(EditPersonController &controller, const QString &className)
{
    return controller.currentContentProvider()->contentControllerForClassName(className);
}

} // namespace

// Each test sets up its own tree or package, so the tests can run alone or in any order. Only the
// remembered answers to questions are shared, and init() takes care of those.
class TestEditPersonController : public QObject
{
    Q_OBJECT

private slots:
    // The "suppressed" row of deletionAsksFirst() marks a question as not to be asked again.
    // Without the reset before each row, that choice would carry over and later deletions would go
    // ahead unasked.
    void init() { Question::resetAllDoNotAskAgainQuestions(); }

    void emptyTreeOffersAddPerson()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        EditPersonController controller(&context);
        RecordingEditDelegate delegate;
        controller.addDelegate(&delegate);
        // A null root is not a failure: the call still returns true and the editor asks the
        // delegate for a placeholder. The delegate has to be registered before, or it would not
        // see it.
        QVERIFY(controller.setNewContentProviderWithRootObject(nullptr));
        QCOMPARE(delegate.placeholders, 1);
        QCOMPARE(delegate.placeholderButton, QStringLiteral("Add Person"));
        QVERIFY(delegate.placeholderAction);

        delegate.placeholderAction();
        QCOMPARE(context.personCountInContext(), 1);
        QVERIFY(controller.person());
        QVERIFY(controller.isInEditingMode());
        // Two assignments in all, as the delegate was there for both: the null root first, then
        // the new person.
        QCOMPARE(delegate.didAssign, 2);
        // Only that the placeholder goes away matters, not how often its removal is announced,
        // hence the open bound.
        QVERIFY(delegate.placeholderRemovals >= 1);
        // The text of the top step, which the user sees in the undo command. Adding the person
        // must be the last step on the stack, with nothing put on top of it.
        QCOMPARE(context.undoStack()->undoText(), QStringLiteral("Add Person"));
    }

    // The three people stand for the three shapes of the editor: Peter has parents, John has two
    // partners, Anne has no parents. The row name is only a label; the kept file is named after
    // the person and the mode, as in "person-peter-view".
    void goldenDescriptions_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("editing");
        QTest::newRow("with parents") << "peter" << false;
        QTest::newRow("with parents, editing") << "peter" << true;
        QTest::newRow("several partners") << "john" << false;
        QTest::newRow("several partners, editing") << "john" << true;
        QTest::newRow("without parents") << "anne" << false;
    }
    void goldenDescriptions()
    {
        QFETCH(QString, who);
        QFETCH(bool, editing);
        Millers tree;
        Person *person = who == "peter" ? tree.peter : who == "john" ? tree.john : tree.anne;
        EditPersonController controller(&tree.context);
        QVERIFY(controller.setNewContentProviderWithRootObject(person, {}, editing));
        const QString name = QStringLiteral("person-%1-%2").arg(who, editing ? "editing" : "view");
        QVERIFY(compareWithGolden(
            EditControllerDebugDescription::descriptionOfEditController(&controller), name));
    }

    void onlyAffectedCardsGetNewNumbers()
    {
        Millers tree;
        EditPersonController controller(&tree.context);
        QVERIFY(controller.setNewContentProviderWithRootObject(tree.john, {}, true));
        // A snapshot keyed by class name. A card's update number changes when its content has to
        // be shown anew, so comparing with this map tells which cards an edit has touched.
        QHash<QString, quint64> updates;
        for (const auto &c : controller.currentContentProvider()->contentControllers())
            updates.insert(c->className(), c->updateMagicNumber());
        auto *events = card<EditPersonEventsContentController>(controller);
        const quint64 eventsLayout = events->layoutMagicNumber();
        const size_t eventRows = events->rows().size();

        auto *names = card<EditPersonNamesContentController>(controller);
        names->freeformControlsDescription()
            ->findControlDescriptionForIdentifier("firstName")
            ->assignValue(QStringLiteral("Johann"));
        for (const auto &c : controller.currentContentProvider()->contentControllers()) {
            // The header shows the name; nothing else does.
            const bool shouldMove = c->className() == "EditPersonNamesContentController" ||
                                    c->className() == "EditPersonHeaderContentController";
            // An equality of two booleans, so it fails in both directions: when the names or
            // header card keeps its old number, and when a card that has nothing to do with the
            // name gets a new one.
            QVERIFY2((c->updateMagicNumber() != updates.value(c->className())) == shouldMove,
                     qPrintable(c->className()));
        }

        // Taken afresh, since the first edit has already moved the names card's number. The
        // snapshot from the start would be no use for showing that the new event leaves that card
        // alone.
        const quint64 namesUpdate = names->updateMagicNumber();
        events->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Residence");
        // A new event adds a row, so the layout number has to change and not just the content. The
        // events card is the same object as before; the test holds its pointer through both edits.
        QVERIFY(events->layoutMagicNumber() != eventsLayout);
        QCOMPARE(events->rows().size(), eventRows + 1);
        QCOMPARE(names->updateMagicNumber(), namesUpdate);
    }

    void fieldsAndEventControlsAreUndoSteps()
    {
        Millers tree;
        EditPersonController controller(&tree.context);
        QVERIFY(controller.setNewContentProviderWithRootObject(tree.anne, {}, true));
        auto *events = card<EditPersonEventsContentController>(controller);
        BaseObject *birth = events->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Birth");
        QVERIFY(birth);
        // Clears away the step that added the birth. The three edits below are then the whole
        // history, which the count of 3 and the three undos depend on.
        tree.context.undoStack()->clear();

        card<EditPersonNamesContentController>(controller)
            ->freeformControlsDescription()
            ->findControlDescriptionForIdentifier("firstName")
            ->assignValue(QStringLiteral("Annie"));
        FreeformControlsDescription *row = events->rowForObject(birth)->controlsDescription();
        // The spaces around the date are deliberate: " ABT 1905 " must be stored as "ABT 1905".
        row->findControlDescriptionForIdentifier("date")->assignValue(QStringLiteral(" ABT 1905 "));
        // The row's description is fetched again after the date edit, because the edit may have
        // made the card build a new one. A pointer kept from before might then refer to controls
        // that are no longer shown.
        row = events->rowForObject(birth)->controlsDescription();
        row->findControlDescriptionForIdentifier("place")->assignValue(
            QVariant::fromValue<BaseObject *>(tree.springfield));

        auto *event = static_cast<PersonEvent *>(birth);
        // An approximate date is a proper date, so the warning must stay hidden.
        QVERIFY(events->rowForObject(birth)
                    ->controlsDescription()
                    ->findControlDescriptionForIdentifier("dateWarning")
                    ->hidden());
        QCOMPARE(tree.anne->firstName(), QStringLiteral("Annie"));
        QCOMPARE(event->date(), QStringLiteral("ABT 1905"));
        QCOMPARE(event->assignedPlace(), tree.springfield);
        // The person keeps a copy of the birth date of their own. It has to follow when the event
        // is edited through the card.
        QCOMPARE(tree.anne->cachedBirthDate().isEmpty(), false);
        // One step for each field: first name, date, place. The test closes no undo groups itself,
        // so each assignment has to end its own step.
        QCOMPARE(tree.context.undoStack()->count(), 3);
        QCOMPARE(events->rowForObject(birth)->detail(), QStringLiteral("Springfield"));

        // Undo goes backwards: first the place, then the date, then the name. The row's detail is
        // checked along with the place, because the card has to follow an undo just as it follows
        // an edit.
        tree.context.undo();
        QCOMPARE(event->assignedPlace(), nullptr);
        QCOMPARE(events->rowForObject(birth)->detail(), QString());
        tree.context.undo();
        QCOMPARE(event->date(), QString());
        tree.context.undo();
        QCOMPARE(tree.anne->firstName(), QStringLiteral("Anne"));
        // Three redos replay the steps in their first order and must end in the same state as the
        // edits did.
        tree.context.redo();
        tree.context.redo();
        tree.context.redo();
        QCOMPARE(tree.anne->firstName(), QStringLiteral("Annie"));
        QCOMPARE(event->date(), QStringLiteral("ABT 1905"));
        QCOMPARE(event->assignedPlace(), tree.springfield);
    }

    // The text is stored whether or not it can be read as a date; the warning is the only sign
    // that it cannot. "the winter after the flood" is kept word for word and warned about, while
    // an empty field is a valid way to say that no date is known.
    void datesAreKeptAsTypedAndChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("warned");
        QTest::newRow("exact") << "12 MAR 1901" << false;
        QTest::newRow("range") << "BET 1900 AND 1910" << false;
        QTest::newRow("words") << "the winter after the flood" << true;
        QTest::newRow("empty") << "" << false;
    }
    void datesAreKeptAsTypedAndChecked()
    {
        QFETCH(QString, typed);
        QFETCH(bool, warned);
        Millers tree;
        EditPersonController controller(&tree.context);
        QVERIFY(controller.setNewContentProviderWithRootObject(tree.peter, {}, true));
        auto *events = card<EditPersonEventsContentController>(controller);
        BaseObject *birth = tree.peter->birthEvent();
        events->rowForObject(birth)
            ->controlsDescription()
            ->findControlDescriptionForIdentifier("date")
            ->assignValue(typed);
        QCOMPARE(static_cast<PersonEvent *>(birth)->date(), typed);
        // Looked up anew after the edit, so that the state of the warning comes from the row as it
        // is now. The comparison turns hidden around: warned means that the control is shown.
        FreeformControlsDescription *row = events->rowForObject(birth)->controlsDescription();
        QCOMPARE(!row->findControlDescriptionForIdentifier("dateWarning")->hidden(), warned);
    }

    void addNewFatherMakesAFamily()
    {
        Millers tree;
        EditPersonController controller(&tree.context);
        QVERIFY(controller.setNewContentProviderWithRootObject(tree.anne));
        auto *parents = card(controller, "EditPersonParentsContentController");
        // Anne is opened for viewing, not editing, and has no parents, so the bar of the parents
        // card must offer the button in this mode too.
        QVERIFY(
            parents->barControlsDescription()->findControlDescriptionForIdentifier("addFather"));

        Person *father = controller.addNewFather();
        QVERIFY(father);
        QCOMPARE(father->gender(), int(Person::Male));
        // The surname comes from the child: Anne Brown's new father is a Brown. The father alone
        // is enough to make a family, with the woman's place left empty.
        QCOMPARE(father->lastName(), QStringLiteral("Brown"));
        QCOMPARE(tree.anne->familiesWithPersonAsChild().size(), size_t(1));
        auto *family = static_cast<Family *>(tree.anne->familiesWithPersonAsChild().front());
        QCOMPARE(family->man(), father);
        QVERIFY(!family->woman());
        QCOMPARE(static_cast<BaseEditListContentController *>(parents)->rows().size(), size_t(1));
        // The father is there: the button goes; the mother's stays.
        QVERIFY(
            !parents->barControlsDescription()->findControlDescriptionForIdentifier("addFather"));
        // The mother has to fill the empty place in the family made for the father. The same
        // family pointer is checked again, so a second family would be noticed.
        Person *mother = controller.addNewMother();
        QCOMPARE(family->woman(), mother);
        // One step for each parent. The first one covers the new person, the new family and Anne's
        // place in it together, so that one undo takes back all three.
        QCOMPARE(tree.context.undoStack()->count(), 2);
    }

    void partnersAndChildrenJoinTheLastFamily()
    {
        Millers tree;
        EditPersonController controller(&tree.context);
        QVERIFY(controller.setNewContentProviderWithRootObject(tree.john));
        const int families = tree.context.familyCountInContext();
        // Both of John's families have two partners: a new partner starts a new family.
        Person *partner = controller.addNewPartner();
        // John starts with two families, so the count goes from 2 to 3.
        QCOMPARE(tree.context.familyCountInContext(), families + 1);
        QCOMPARE(partner->gender(), int(Person::Female));
        // back() is the newest family, the one just made for the new partner. The child added next
        // must land there, giving it exactly one child, and not in the first family beside Peter.
        auto *last = static_cast<Family *>(tree.john->familiesWithPersonAsParent().back());
        QCOMPARE(last->partnerForPerson(tree.john), partner);
        Person *child = controller.addNewChild();
        QCOMPARE(last->children().size(), size_t(1));
        QCOMPARE(child->lastName(), QStringLiteral("Miller"));
        auto *children = static_cast<BaseEditListContentController *>(
            card(controller, "EditPersonChildrenContentController"));
        QVERIFY(children->rowForObject(child));

        // Opening a relative's row asks the hosts to edit that person.
        RecordingEditDelegate delegate;
        // Added only now, so the list of edit requests holds nothing from the additions above and
        // can be compared as a whole.
        controller.addDelegate(&delegate);
        children->rowWasOpened(children->rowForObject(child));
        QCOMPARE(delegate.editRequests, QList<BaseObject *>{child});
    }

    void choosingAFatherGoesThroughThePicker_data()
    {
        QTest::addColumn<bool>("commits");
        QTest::addColumn<bool>("assigned");
        QTest::newRow("closed without choosing") << false << false;
        QTest::newRow("chosen") << true << true;
    }
    void choosingAFatherGoesThroughThePicker()
    {
        QFETCH(bool, commits);
        QFETCH(bool, assigned);
        Millers tree;
        EditPersonController controller(&tree.context);
        RecordingEditDelegate delegate;
        delegate.pickerCommits = commits;
        // John is set as the choice in both rows. In the first one the picker closes without
        // committing, so the set person must be ignored and not even an empty undo step may be
        // left behind.
        delegate.pickedPerson = tree.john;
        controller.addDelegate(&delegate);
        QVERIFY(controller.setNewContentProviderWithRootObject(tree.anne));
        const int families = tree.context.familyCountInContext();

        controller.selectExistingFather();
        QCOMPARE(delegate.pickerRequests, 1);
        QCOMPARE(!tree.anne->familiesWithPersonAsChild().empty(), assigned);
        // When John is chosen, the count goes from 2 to 3: Anne becomes a child in a new family
        // and does not join one of the two he already has. Person, family and link are one undo
        // step.
        QCOMPARE(tree.context.familyCountInContext(), families + (assigned ? 1 : 0));
        QCOMPARE(tree.context.undoStack()->count(), assigned ? 1 : 0);
        if (assigned)
            QCOMPARE(static_cast<Family *>(tree.anne->familiesWithPersonAsChild().front())->man(),
                     tree.john);
    }

    void deletionAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("suppressed");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("questions");
        // An answer of -1 means that the question is left open. Nothing may be deleted then,
        // though the question has been asked. In the last row the same -1 goes with a deletion,
        // because a suppressed question is not put at all and counts as agreed.
        QTest::newRow("cancel") << int(Question::CancelAnswer) << false << false << 1;
        QTest::newRow("ok") << int(Question::OKAnswer) << false << true << 1;
        QTest::newRow("never answered") << -1 << false << false << 1;
        QTest::newRow("suppressed") << -1 << true << true << 0;
    }
    void deletionAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, suppressed);
        QFETCH(bool, deleted);
        QFETCH(int, questions);
        Millers tree;
        EditPersonController controller(&tree.context);
        RecordingEditDelegate delegate;
        delegate.questionAnswer = answer;
        controller.addDelegate(&delegate);
        QVERIFY(controller.setNewContentProviderWithRootObject(tree.john));
        // Taken before the deletion, since the list is needed afterwards to see that John's events
        // went with him, or stayed when he did.
        const ObjectList events = tree.john->events();
        if (suppressed) {
            Question question;
            // The identifier has to be the very one the editor gives its own question; with any
            // other, the question would still be asked and the row would fail.
            question.setQuestionIdentifierToTrackDoNotAskAgain("EditPersonController_DeletePerson");
            question.setQuestionAsDoNotAskAgain();
        }

        controller.deleteCurrentPerson();
        QCOMPARE(delegate.questions.size(), questions);
        if (questions) {
            const Question &q = delegate.questions.first();
            QVERIFY(q.message().contains("John Miller"));
            QVERIFY2(q.informative().contains("2 events"), qPrintable(q.informative()));
        }
        QCOMPARE(tree.john->isDeleted(), deleted);
        for (BaseObject *event : events)
            QCOMPARE(event->isDeleted(), deleted);
        // The editor of a deleted person shows nothing.
        QCOMPARE(controller.currentContentProvider()->rootObject() == nullptr, deleted);
    }

    void layoutIsKeptPerDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Layout.alrpkg");
        {
            // The inner block ends the first package before the same path is opened a second time,
            // so what the second one finds can only have come from the stored file.
            CoreDataPackageController package(QUrl::fromLocalFile(path));
            QCOMPARE(package.open(), Error());
            EditPersonController controller(package.managedObjectContext(), &package);
            BaseEditControllerConfiguration *config = controller.configuration();
            QVERIFY(config);
            QStringList enabled = config->enabledContentControllerClassNames();
            enabled.removeAll("EditPersonFactsContentController");
            // Facts is switched off and an unknown name is put in. Setting the list does not fail
            // over it; the name must be gone when the list is read after reopening.
            config->setEnabledContentControllerClassNames(enabled + QStringList{"NoSuchCard"});
            // Moves that make sense return true; an unknown card or section returns false. A
            // refused call must leave the earlier settings alone: the column stays 1 after the
            // attempt to set 5, as the reopened package shows.
            QVERIFY(
                config->reorderContentControllerClassName("EditMediaContentController", "Main", 0));
            QVERIFY(!config->reorderContentControllerClassName("NoSuchCard", "Main", 0));
            QVERIFY(!config->reorderContentControllerClassName("EditMediaContentController",
                                                               "Nowhere", 0));
            QVERIFY(config->setPreferredColumnForContentControllerClassName(
                1, "EditPersonEventsContentController"));
            QVERIFY(!config->setPreferredColumnForContentControllerClassName(
                5, "EditPersonEventsContentController"));
            // The editor lets go of the package's context before the package closes. The
            // controller object itself lives until the end of the block, which is after close(),
            // so leaving this to its destructor would be too late.
            controller.teardown();
            package.close();
        }
        CoreDataPackageController package(QUrl::fromLocalFile(path));
        QCOMPARE(package.open(), Error());
        ManagedObjectContext *context = package.managedObjectContext();
        Person *person = context->createNewPerson();
        EditPersonController controller(context, &package);
        BaseEditControllerConfiguration *config = controller.configuration();
        QVERIFY(!config->isContentControllerClassNameEnabled("EditPersonFactsContentController"));
        QVERIFY(!config->enabledContentControllerClassNames().contains("NoSuchCard"));
        QCOMPARE(config->sectionIdentifierToContentControllerClassNamesMap().value("Main").first(),
                 QStringLiteral("EditMediaContentController"));
        QCOMPARE(config->preferredColumnForContentControllerClassName(
                     "EditPersonEventsContentController"),
                 1);

        // The settings must also reach the editor and not only be readable: the facts card is not
        // built at all, and the other cards carry the stored section and column.
        QVERIFY(controller.setNewContentProviderWithRootObject(person));
        QVERIFY(!card(controller, "EditPersonFactsContentController"));
        QCOMPARE(card(controller, "EditMediaContentController")->sectionIdentifier(),
                 QStringLiteral("Main"));
        QCOMPARE(card(controller, "EditPersonEventsContentController")->preferredColumn(), 1);
        QCOMPARE(controller.layoutStrategiesForSectionIdentifier("Main").last().kind,
                 UserInterfaceLayoutStrategy::PackedColumns);

        // Resetting brings back each of the three changes: the facts card is on, the names card is
        // first in "Main", and the events card has column 0.
        config->resetSectionsAndContentControllerConfigurations();
        QVERIFY(config->isContentControllerClassNameEnabled("EditPersonFactsContentController"));
        QCOMPARE(config->sectionIdentifierToContentControllerClassNamesMap().value("Main").first(),
                 QStringLiteral("EditPersonNamesContentController"));
        QCOMPARE(config->preferredColumnForContentControllerClassName(
                     "EditPersonEventsContentController"),
                 0);
    }

    void storedNamesTheEditorDoesNotKnowAreIgnored()
    {
        // Makes the class known for the list of configurable editors and the lookup of its title,
        // both checked at the end of this test.
        EditPersonControllerConfiguration::registerClass();
        EditPersonControllerConfiguration config;
        // Values as an older or foreign layout might hold them: an unknown card "Gone" ahead of a
        // known one, and a known card in the unknown section "Elsewhere". No package or controller
        // is needed to test the cleaning.
        config.setStoredValues(
            {{BaseEditControllerConfiguration::SectionsMapKey,
              QVariantMap{{"Main", QStringList{"Gone", "EditNotesContentController"}},
                          {"Elsewhere", QStringList{"EditPersonEventsContentController"}}}}});
        const auto map = config.sectionIdentifierToContentControllerClassNamesMap();
        QVERIFY(!map.contains("Elsewhere"));
        // With "Gone" dropped, the notes card moves up to the first place. Names are removed
        // without disturbing the stored order of the rest.
        QCOMPARE(map.value("Main").first(), QStringLiteral("EditNotesContentController"));
        QVERIFY(!map.value("Main").contains("Gone"));
        // A known card missing from the stored map returns to its default section.
        QVERIFY(map.value("Main").contains("EditPersonEventsContentController"));
        // The notes card was stored under "Main", so it must not be put into "Additional" as well;
        // filling in missing cards may not list one twice.
        QCOMPARE(map.value("Additional").count("EditNotesContentController"), 0);
        QVERIFY(BaseEditControllerConfiguration::allConfigureableControllerClassNames().contains(
            "EditPersonController"));
        QCOMPARE(BaseEditControllerConfiguration::localizedTitleForControllerClassName(
                     "EditPersonController"),
                 QStringLiteral("Person"));
    }
};

ALR_TEST_MAIN(TestEditPersonController)
#include "tst_editpersoncontroller.moc"
