/*
 * Checks a controller that splits a context's people into those outside and those inside one
 * group, and that moves people between the two lists. Each test builds its own six-person fixture,
 * puts a controller on its group and calls start() before reading a list. Results are compared as
 * a string of first names, so order matters as much as membership. Changes go through the
 * controller, which reports to a delegate and records undo steps that a test then takes back on
 * the context.
 */
#include "support/TestSupport.h"

#include "core/edit/ManagePersonGroupPersonsController.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonGroup.h"

#include <QTest>

namespace {

// Counts notifications, so a test can tell a change reported once from one that was not reported.
class Recorder : public ManagePersonGroupPersonsControllerDelegate
{
public:
    int updates = 0;
    void managePersonGroupPersonsControllerDidUpdatePersonsToDisplay(
        ManagePersonGroupPersonsController *) override
    {
        ++updates;
    }
};

struct Fixture
{
    ManagedObjectContext context;
    PersonGroup *group = nullptr;
    // Looks people up by first name, so first names in the fixture must be unique: a second Anna
    // would replace the first here. An unknown name gives a null pointer.
    QHash<QString, Person *> p;

    Fixture()
    {
        context.addStandardObjectsIfMissing();
        // Built outside undo recording, so that undo() in a test meets only the controller's
        // steps; taking them all back still leaves Carla in the group.
        context.withoutUndoRecording([&] {
            for (const auto &[first, last] :
                 std::initializer_list<std::pair<const char *, const char *>>{
                     {"Anna", "Bergmann"}, {"Bernd", "Bergmann"}, {"Carla", "Zeller"},
                     {"Dora", "Anders"}, {"Emil", "Bergmann"}, {"Frieda", "Bergmann"}}) {
                Person *person = context.createNewPerson();
                person->setFirstName(QString::fromUtf8(first));
                person->setLastName(QString::fromUtf8(last));
                p.insert(QString::fromUtf8(first), person);
            }
            // Anna and Bernd have Emil, who has Frieda.
            Family *f = context.createNewFamilyWithMan(p.value("Bernd"), p.value("Anna"));
            f->addChildToFamily(p.value("Emil"));
            context.createNewFamilyWithMan(p.value("Emil"), nullptr)
                ->addChildToFamily(p.value("Frieda"));
            group = static_cast<PersonGroup *>(context.insertNewObject(QStringLiteral("PersonGroup")));
            group->addToMany(QStringLiteral("persons"), p.value("Carla"));
        });
        context.processPendingChanges();
    }
};

// Keeps the order of the list. The cast is unchecked, so pass only lists made up of Person
// objects.
QString firstNames(const ObjectList &persons)
{
    QStringList out;
    for (BaseObject *o : persons)
        out << static_cast<Person *>(o)->firstName();
    return out.join(QLatin1Char(' '));
}

} // namespace

// The members sheet's controller: sorted, searchable lists; adding and removing in one undo
// step; adding a person with relatives through its form.
class TestManagePersonGroupPersonsController : public QObject
{
    Q_OBJECT

private slots:
    // Sorting goes by last name, then first name: Dora Anders comes before the four Bergmanns, and
    // Carla, being a member, is absent from the available list.
    void listsAreSortedAndSplit()
    {
        Fixture f;
        ManagePersonGroupPersonsController controller(f.group, nullptr);
        Recorder recorder;
        controller.setDelegate(&recorder);
        controller.start();
        // start() itself reports one update, which is why the later counts begin at 1.
        QCOMPARE(recorder.updates, 1);
        QCOMPARE(firstNames(controller.sortedPersonsAvailableToDisplay()),
                 QStringLiteral("Dora Anna Bernd Emil Frieda"));
        QCOMPARE(firstNames(controller.sortedPersonsInGroupToDisplay()), QStringLiteral("Carla"));
    }

    void searchNeedsEveryWord_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "Dora Anna Bernd Emil Frieda";
        QTest::newRow("one word, any case") << "bERG" << "Anna Bernd Emil Frieda";
        QTest::newRow("two words anywhere") << "mann anna" << "Anna";
        QTest::newRow("double spaces ignored") << "  mann  anna " << "Anna";
        // Dora matches through Anders alone and Bernd through his first name; Anna has "er" in
        // Bergmann but no "nd".
        QTest::newRow("inside longer words") << "er nd" << "Dora Bernd";
        QTest::newRow("nobody") << "xyz" << "";
    }
    void searchNeedsEveryWord()
    {
        QFETCH(QString, search);
        QFETCH(QString, expected);
        Fixture f;
        ManagePersonGroupPersonsController controller(f.group, nullptr);
        controller.start();
        controller.setSearchStringForAvailablePersons(search);
        QCOMPARE(firstNames(controller.sortedPersonsAvailableToDisplay()), expected);
        // The other list keeps its own search.
        QCOMPARE(firstNames(controller.sortedPersonsInGroupToDisplay()), QStringLiteral("Carla"));
    }

    void addAndRemoveAreOneUndoStepEach()
    {
        Fixture f;
        ManagePersonGroupPersonsController controller(f.group, nullptr);
        Recorder recorder;
        controller.setDelegate(&recorder);
        controller.start();
        // Carla is already a member, so three names raise the count from 1 to 3, not 4, with one
        // update for the whole batch.
        controller.addPersonsToGroup({f.p.value("Anna"), f.p.value("Dora"), f.p.value("Carla")});
        QCOMPARE(f.group->numberOfPersons(), 3);
        QCOMPARE(firstNames(controller.sortedPersonsInGroupToDisplay()),
                 QStringLiteral("Dora Anna Carla"));
        QCOMPARE(recorder.updates, 2);
        // Emil is not a member and is passed over; only Carla leaves, 3 down to 2.
        controller.removePersonsFromGroup({f.p.value("Carla"), f.p.value("Emil")});
        QCOMPARE(f.group->numberOfPersons(), 2);
        // Nothing to do reports nothing.
        controller.removePersonsFromGroup({f.p.value("Emil")});
        QCOMPARE(recorder.updates, 3);
        // Brings Carla back, 2 to 3. The removal that did nothing must not have left a step, or
        // the count would still be 2 here.
        f.context.undo();
        f.context.processPendingChanges();
        QCOMPARE(f.group->numberOfPersons(), 3);
        f.context.undo();
        f.context.processPendingChanges();
        QCOMPARE(f.group->numberOfPersons(), 1);
    }

    void addRelativesFollowsTheForm()
    {
        Fixture f;
        ManagePersonGroupPersonsController controller(f.group, nullptr);
        controller.start();
        auto information = controller.addRelativesInformationForPerson(f.p.value("Emil"));
        QVERIFY(information);
        const FreeformControlsDescriptionPtr form = information->freeformControlsDescriptionToPresent();
        QVERIFY(form);
        QCOMPARE(int(form->sections().size()), 1);
        QCOMPARE(firstNames(information->relativesToAdd()), QStringLiteral("Emil"));
        // The options take effect at the next relativesToAdd(), so one object can be changed and
        // asked again. The person comes first, then father and mother, unlike the sorted lists.
        information->ancestors = true;
        QCOMPARE(firstNames(information->relativesToAdd()), QStringLiteral("Emil Bernd Anna"));
        information->includePerson = false;
        information->ancestors = false;
        information->descendants = true;
        QCOMPARE(firstNames(information->relativesToAdd()), QStringLiteral("Frieda"));
        information->descendants = false;
        information->ancestors = true;
        information->generations = 1;
        // includePerson is still false from above, so Emil stays out; his parents join Carla.
        information->collectAndAddRelativesToPersonGroup();
        QCOMPARE(firstNames(controller.sortedPersonsInGroupToDisplay()),
                 QStringLiteral("Anna Bernd Carla"));
        QVERIFY(!controller.addRelativesInformationForPerson(nullptr));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp; without it
// the class's meta-object code would be missing at link time.
ALR_TEST_MAIN(TestManagePersonGroupPersonsController)
#include "tst_managepersongrouppersonscontroller.moc"
