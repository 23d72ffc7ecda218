// The to-do wizard: the creators' menu, what each creator finds on a small tree, creating the
// to-dos as one undo step, the busy and read-only answers, and queries replaced or cancelled
// before they end.

#include "EditTestSupport.h"

#include "core/edit/ToDoWizard.h"
#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/ToDo.h"
#include "support/TestSupport.h"

#include <QUndoStack>

namespace {

// Ada (no dates), Bert (born 1800, no death), Cleo (born 1990), Dora (born 1790, died 1850, with
// a source on her birth); places Oakham (with coordinate, used), Ely (used, no coordinate) and
// Wick (unused, no coordinate); sources Parish Register (cited) and Census (not cited).
struct WizardTree
{
    ManagedObjectContext context;
    Person *ada, *bert, *cleo, *dora;
    // The trailing underscore is needed because register is a reserved word in C++.
    BaseObject *oakham, *ely, *wick, *register_, *census;

    WizardTree()
    {
        context.addStandardObjectsIfMissing();
        ada = makePerson(context, "Ada", "Moor", Person::Female);
        bert = makePerson(context, "Bert", "Moor", Person::Male);
        bert->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate("1800");
        cleo = makePerson(context, "Cleo", "Moor", Person::Female);
        cleo->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate("1990");
        dora = makePerson(context, "Dora", "Moor", Person::Female);
        // Kept in a variable because the citation below hangs on this event and not on Dora
        // herself.
        PersonEvent *doraBirth = dora->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
        doraBirth->setDate("1790");
        dora->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))->setDate("1850");
        oakham = place("Oakham", true);
        ely = place("Ely", false);
        wick = place("Wick", false);
        // birthEvent() relies on the birth events added above, so the places can only be assigned
        // after them. This assignment is also what makes Oakham and Ely count as used, while Wick
        // stays unused.
        bert->birthEvent()->setAssignedPlace(oakham);
        cleo->birthEvent()->setAssignedPlace(ely);
        register_ = source("Parish Register");
        census = source("Census");
        // A source and the thing it supports are joined by an object of their own. Here it makes
        // Parish Register cited, and gives Dora a source only through her birth.
        BaseObject *citation = context.insertNewObject(QStringLiteral("SourceRelation"));
        citation->setToOne(QStringLiteral("source"), register_);
        citation->setToOne(QStringLiteral("sourceContainer"), doraBirth);
        // The order matters: pending changes are processed first, then the undo group is closed,
        // then the stack is cleared. The tree's own construction is thus out of reach of undo(),
        // and a single undo() in a test takes back only what the wizard did.
        context.processPendingChanges();
        context.closeUndoGroup();
        context.undoStack()->clear();
    }
    BaseObject *place(const char *name, bool withCoordinate)
    {
        BaseObject *p = context.createNewPlace();
        p->setValue(QStringLiteral("placeName"), QString::fromLatin1(name));
        // The coordinate is a separate object linked to the place. Without one the link stays
        // unset, which is what the creator for places without coordinates looks for.
        if (withCoordinate) {
            BaseObject *c = context.insertNewObject(QStringLiteral("Coordinate"));
            c->setValue(QStringLiteral("latitude"), 52.6);
            c->setValue(QStringLiteral("longitude"), -0.7);
            p->setToOne(QStringLiteral("coordinate"), c);
        }
        return p;
    }
    BaseObject *source(const char *title)
    {
        BaseObject *s = context.createNewSourceAndAssignDefaultTemplate(false);
        s->setValue(QStringLiteral("title"), QString::fromLatin1(title));
        return s;
    }
};

// Counts what the wizard reports.
struct WizardRecorder : ToDoWizardDelegate
{
    // Separate counters, because choosing a creator, beginning a query and ending one are reported
    // independently: a replaced query may show up in one count and not in another.
    int creatorUpdates = 0, begins = 0, ends = 0, counts = 0;
    void toDoWizardDidUpdateCurrentCreator(ToDoWizard *) override { ++creatorUpdates; }
    void toDoWizardDidBeginQuerying(ToDoWizard *) override { ++begins; }
    void toDoWizardDidEndQuerying(ToDoWizard *) override { ++ends; }
    void toDoWizardDidUpdateCountForCurrentCreator(ToDoWizard *) override { ++counts; }
};

// A configuration of its own, kept nowhere.
ToDoWizardConfiguration *freshConfiguration()
{
    // The class is registered before the first configuration is made; registering again for each
    // test does no harm to the tests that follow.
    ToDoWizardConfiguration::registerClass();
    // The caller must give this up with returnConfiguration(). Tests with a wizard do so right
    // after constructing it, and from then on reach the configuration through
    // wizard.configuration(), not through their own pointer.
    return new ToDoWizardConfiguration;
}

// Drops the order, so a test can check which objects were found without fixing their sequence.
// Duplicates vanish here too, so a caller that cares about them has to check the number
// separately.
QSet<BaseObject *> asSet(const ObjectList &objects)
{
    return QSet<BaseObject *>(objects.begin(), objects.end());
}

} // namespace

// Tests that need a wizard share one path: build a WizardTree, make a configuration, hand it to
// the wizard, return it, then call start(). The query ends later, from the event loop, so results
// are read only after QTRY_VERIFY has seen isQuerying() turn false. Checks placed directly after
// start() rely on the query still running.
class TestToDoWizard : public QObject
{
    Q_OBJECT

private slots:
    void creatorsMenuHasSeparators()
    {
        const QStringList names = ToDoWizardConfiguration::availableCreatorClassNamesIncludingNSNullForSeparators(true);
        const QStringList plain = ToDoWizardConfiguration::availableCreatorClassNamesIncludingNSNullForSeparators(false);
        QCOMPARE(plain.size(), 5);
        // Separators are null strings in the list, and QString() compares equal to them.
        QCOMPARE(names.count(QString()), 2);
        // A separator at either end would divide nothing, so the first and last entries must be
        // real names.
        QVERIFY(!names.first().isEmpty() && !names.last().isEmpty());
        for (const QString &name : plain)
            QVERIFY(!ToDoWizardCreator::titleForClassName(name).isEmpty());
        QCOMPARE(ToDoWizardCreator::titleForClassName(plain.first()),
                 QStringLiteral("Find a birth date for persons without one"));
    }

    void unknownStoredCreatorFallsBackToTheFirst()
    {
        ToDoWizardConfiguration *configuration = freshConfiguration();
        // Written through the key and not through the setter, to imitate a stored name that no
        // longer matches a creator.
        configuration->setValue(ToDoWizardConfiguration::CurrentCreatorKey, QStringLiteral("NoSuchCreator"));
        QCOMPARE(configuration->currentCreatorClassName(),
                 ToDoWizardConfiguration::availableCreatorClassNamesIncludingNSNullForSeparators(false).first());
        configuration->returnConfiguration();
    }

    void creatorsFindTheirObjects_data()
    {
        // An empty option means the creator runs with its defaults; otherwise the named option is
        // set to optionValue. The expected names are keys of the byName table in the test
        // function.
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QVariant>("optionValue");
        QTest::addColumn<QStringList>("expected");
        const QVariant none;
        QTest::newRow("no birth date") << "ToDoWizardPersonsWithoutBirthDateCreator" << "" << none
                                       << QStringList{"ada"};
        // Bert, born 1800, is far past 110 years. Cleo, born 1990, gets there only in 2100, Dora
        // has a death date, and Ada has no birth date to count from.
        QTest::newRow("no death date, born 110 years ago")
            << "ToDoWizardPersonsWithoutDeathDateCreator" << "" << none << QStringList{"bert"};
        // With 10 years the limit for Cleo was reached in 2000, so she joins Bert.
        QTest::newRow("no death date, born 10 years ago")
            << "ToDoWizardPersonsWithoutDeathDateCreator" << "minimumYearsSinceBirth" << QVariant(10)
            << QStringList{"bert", "cleo"};
        // Dora is left out because the citation on her birth counts for her.
        QTest::newRow("no sources, event sources count")
            << "ToDoWizardPersonsWithoutSourcesCreator" << "" << none << QStringList{"ada", "bert", "cleo"};
        // Nobody has a source attached directly, so once event sources stop counting Dora is found
        // as well.
        QTest::newRow("no sources of the person itself")
            << "ToDoWizardPersonsWithoutSourcesCreator" << "countEventSources" << QVariant(false)
            << QStringList{"ada", "bert", "cleo", "dora"};
        // Ely is in use as Cleo's birthplace. Oakham has a coordinate, and Wick is skipped because
        // nothing refers to it.
        QTest::newRow("places without coordinates in use")
            << "ToDoWizardPlacesWithoutCoordinatesCreator" << "" << none << QStringList{"ely"};
        QTest::newRow("all places without coordinates")
            << "ToDoWizardPlacesWithoutCoordinatesCreator" << "onlyPlacesInUse" << QVariant(false)
            << QStringList{"ely", "wick"};
        QTest::newRow("sources without citations")
            << "ToDoWizardSourcesWithoutCitationsCreator" << "" << none << QStringList{"census"};
    }
    void creatorsFindTheirObjects()
    {
        QFETCH(QString, creator);
        QFETCH(QString, option);
        QFETCH(QVariant, optionValue);
        QFETCH(QStringList, expected);
        WizardTree tree;
        // Oakham and Parish Register have no entry because no row expects them; if a creator found
        // one of them, the set comparison would still fail on the extra object.
        const QHash<QString, BaseObject *> byName = {{"ada", tree.ada},     {"bert", tree.bert}, {"cleo", tree.cleo},
                                                     {"dora", tree.dora},   {"ely", tree.ely},   {"wick", tree.wick},
                                                     {"census", tree.census}};
        ToDoWizardConfiguration *configuration = freshConfiguration();
        configuration->setCurrentCreatorClassName(creator);
        ToDoWizard wizard(&tree.context, configuration);
        configuration->returnConfiguration();
        WizardRecorder recorder;
        wizard.addDelegate(&recorder);
        wizard.start();
        // Directly after start() the wizard is busy: there is no count text yet, and creating is
        // refused until the query ends.
        QVERIFY(wizard.isQuerying());
        QVERIFY(wizard.localizedToDoCountForCurrentCreator().isEmpty());
        QVERIFY(!wizard.canCreateToDos());
        // Set while the first query is still running, so this also covers replacing a query
        // midway. The result must follow the new value and not the default the query began with.
        if (!option.isEmpty())
            wizard.currentCreator()->setValue(option, optionValue);
        // Runs the event loop until the query ends, or fails the test after the macro's timeout.
        QTRY_VERIFY(!wizard.isQuerying());
        QSet<BaseObject *> wanted;
        for (const QString &name : expected)
            wanted.insert(byName.value(name));
        QCOMPARE(asSet(wizard.objectsToBeUsedForToDos()), wanted);
        // The text uses the singular for exactly one. Its number also catches an object found
        // twice, which the set comparison above would hide.
        QCOMPARE(wizard.localizedToDoCountForCurrentCreator(),
                 expected.size() == 1 ? QStringLiteral("1 to-do will be created")
                                      : QStringLiteral("%1 to-dos will be created").arg(expected.size()));
        QVERIFY(wizard.canCreateToDos());
        // A changed option queries anew; the replaced query reported no end of its own.
        QCOMPARE(recorder.begins, 1);
        // One begin and one end even in rows that change an option: to a delegate, the restart
        // looks like a single longer query.
        QCOMPARE(recorder.ends, 1);
        // The option is kept with the wizard's configuration.
        if (!option.isEmpty())
            QCOMPARE(wizard.configuration()
                         ->value(ToDoWizardConfiguration::CreatorOptionsKey)
                         .toMap()
                         .value(creator)
                         .toMap()
                         .value(option),
                     optionValue);
    }

    void creatingIsOneUndoStepAndOffersNothingAgain()
    {
        WizardTree tree;
        ToDoWizardConfiguration *configuration = freshConfiguration();
        configuration->setCurrentCreatorClassName(QStringLiteral("ToDoWizardPlacesWithoutCoordinatesCreator"));
        // Options are nested by creator name, then option name. Set before the wizard is
        // constructed, they apply from its first query, so both Ely and Wick are found instead of
        // Ely alone.
        configuration->setValue(QStringLiteral("creatorOptions"),
                                QVariantMap{{"ToDoWizardPlacesWithoutCoordinatesCreator",
                                             QVariantMap{{"onlyPlacesInUse", false}}}});
        ToDoWizard wizard(&tree.context, configuration);
        configuration->returnConfiguration();
        wizard.start();
        QTRY_VERIFY(!wizard.isQuerying());
        QCOMPARE(wizard.objectsToBeUsedForToDos().size(), size_t(2));
        ObjectList made;
        Error failure;
        int answers = 0;
        wizard.createToDosWithCompletionHandler([&](const ObjectList &created, const Error &error) {
            made = created;
            failure = error;
            ++answers;
        });
        // No event loop runs between the call and this check, so the handler must have been called
        // before createToDosWithCompletionHandler() returned. That is also why it can capture
        // locals by reference.
        QCOMPARE(answers, 1);
        QVERIFY(failure.isNull());
        QCOMPARE(made.size(), size_t(2));
        for (BaseObject *toDo : made) {
            // Each to-do points at exactly one object, so two places give two to-dos and not one
            // shared by both.
            QCOMPARE(toDo->toMany(QStringLiteral("referencedObjects")).size(), size_t(1));
            QVERIFY(static_cast<ToDo *>(toDo)->title().startsWith(QStringLiteral("Find the coordinates of")));
            QCOMPARE(static_cast<ToDo *>(toDo)->statusConclusionType()->identifier(),
                     QStringLiteral("_ToDoStatus_Open"));
        }
        // Creating again at once makes nothing.
        QVERIFY(!wizard.canCreateToDos());
        // QVERIFY inside the lambda leaves only the lambda. If it failed, failure would keep its
        // earlier null value and the check after the call would fail too.
        wizard.createToDosWithCompletionHandler([&](const ObjectList &created, const Error &error) {
            QVERIFY(created.empty());
            failure = error;
        });
        QVERIFY(failure.is(ToDoWizard::ErrorDomain, ToDoWizard::NothingToCreateError));
        // The places that now have their to-do are not offered again.
        wizard.requery();
        QTRY_VERIFY(!wizard.isQuerying());
        QVERIFY(wizard.objectsToBeUsedForToDos().empty());
        QCOMPARE(wizard.localizedToDoCountForCurrentCreator(), QStringLiteral("No to-dos to create"));
        // One undo step removes all of them.
        QCOMPARE(tree.context.countForEntity(QStringLiteral("ToDo")), 2);
        tree.context.undo();
        tree.context.processPendingChanges();
        QCOMPARE(tree.context.countForEntity(QStringLiteral("ToDo")), 0);
    }

    void busyAndReadOnlyAreErrors()
    {
        WizardTree tree;
        ToDoWizardConfiguration *configuration = freshConfiguration();
        ToDoWizard wizard(&tree.context, configuration);
        configuration->returnConfiguration();
        wizard.start();
        Error failure;
        // Called while the first query is running. The refusal arrives through the handler, before
        // the call returns.
        wizard.createToDosWithCompletionHandler([&](const ObjectList &, const Error &error) { failure = error; });
        QVERIFY(failure.is(ToDoWizard::ErrorDomain, ToDoWizard::BusyError));
        QTRY_VERIFY(!wizard.isQuerying());
        // Set only after the query has ended, so that the busy state cannot be the reason for the
        // refusals that follow.
        tree.context.setReadOnly(true);
        QVERIFY(!wizard.canCreateToDos());
        wizard.createToDosWithCompletionHandler([&](const ObjectList &, const Error &error) { failure = error; });
        QVERIFY(failure.is(ToDoWizard::ErrorDomain, ToDoWizard::ReadOnlyError));
        QVERIFY(!failure.localizedDescription().isEmpty());
        // Neither of the two refused calls left a to-do behind.
        QCOMPARE(tree.context.countForEntity(QStringLiteral("ToDo")), 0);
    }

    void choosingAnotherCreatorQueriesAnew()
    {
        WizardTree tree;
        ToDoWizardConfiguration *configuration = freshConfiguration();
        ToDoWizard wizard(&tree.context, configuration);
        configuration->returnConfiguration();
        WizardRecorder recorder;
        wizard.addDelegate(&recorder);
        wizard.start();
        // start() announces the initial creator, so the change below is the second update.
        QCOMPARE(recorder.creatorUpdates, 1);
        const QString first = wizard.currentCreator()->configurationClassName();
        // The change is made on the configuration, not on the wizard, which must notice it and
        // swap its creator before this call returns. The query of the first creator is still
        // running at this point.
        wizard.configuration()->setCurrentCreatorClassName(QStringLiteral("ToDoWizardSourcesWithoutCitationsCreator"));
        QCOMPARE(recorder.creatorUpdates, 2);
        QVERIFY(wizard.currentCreator()->configurationClassName() != first);
        QCOMPARE(wizard.currentCreator()->configurationClassName(),
                 QStringLiteral("ToDoWizardSourcesWithoutCitationsCreator"));
        QCOMPARE(wizard.configuration()->localizedCurrentCreatorClassNameExplanation(),
                 wizard.currentCreator()->localizedExplanation());
        QTRY_VERIFY(!wizard.isQuerying());
        // Only the new creator's find may appear; anything left from the interrupted query would
        // make the lists differ.
        QCOMPARE(wizard.objectsToBeUsedForToDos(), ObjectList{tree.census});
    }

    void teardownDropsARunningQuery()
    {
        WizardTree tree;
        ToDoWizardConfiguration *configuration = freshConfiguration();
        auto wizard = std::make_unique<ToDoWizard>(&tree.context, configuration);
        configuration->returnConfiguration();
        WizardRecorder recorder;
        wizard->addDelegate(&recorder);
        wizard->start();
        // Comes straight after start(), while the query is still under way.
        wizard->teardown();
        // Gives the event loop time to deliver anything the dropped query might still have queued;
        // without this wait the zero below would prove nothing.
        QTest::qWait(50);
        QCOMPARE(recorder.ends, 0);
        QVERIFY(wizard->objectsToBeUsedForToDos().empty());
        wizard->teardown(); // twice is safe
    }
};

ALR_TEST_MAIN(TestToDoWizard)
#include "tst_todowizard.moc"
