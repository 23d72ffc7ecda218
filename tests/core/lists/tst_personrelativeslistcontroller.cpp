/*
 * Checks how relatives of a chosen root person are sorted into groups, and how the controller
 * reports changes of root, lock and relatives. Each test builds its own family tree, gets a
 * configuration for that tree's context and constructs the controller from both. Expected names
 * come from the fixture, mostly seen from Rob. A Recorder set as delegate counts the callbacks
 * where they matter.
 */
#include "ListTestSupport.h"
#include "support/TestSupport.h"

#include "core/lists/PersonRelativesListController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QTest>

namespace {

using Tree = ListTestSupport::FamilyTreeFixture;

// Counts the callbacks and keeps the person of the latest relatives change, which may be null. The
// list passed along is ignored, as the tests read relatives() from the controller.
class Recorder : public PersonRelativesListControllerDelegateProtocol
{
public:
    int changes = 0;
    Person *lastSelect = nullptr;
    int rootChanges = 0;
    int lockChanges = 0;
    void handleChangedRelatives(const ObjectList &, Person *select, PersonRelativesListController *) override
    {
        ++changes;
        lastSelect = select;
    }
    void rootPersonLockedChangedForPersonRelativesListController(PersonRelativesListController *) override
    {
        ++lockChanges;
    }
    void rootPersonDidChangeForPersonRelativesListController(PersonRelativesListController *, Person *) override
    {
        ++rootChanges;
    }
};

// Filters all relatives by the section keys the controller gives them. Sorting makes the result
// independent of list order, so expected names must be alphabetical. The cast relies on
// relatives() holding persons only.
QStringList namesInSection(const PersonRelativesListController &c, const QString &key)
{
    QStringList names;
    for (BaseObject *o : c.relatives())
        if (c.sectionKeysForPerson(o).contains(PersonRelativesListController::sectionKeyForGroup(key)))
            names << static_cast<Person *>(o)->firstName();
    names.sort();
    return names;
}

} // namespace

class TestPersonRelativesListController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::isolateEnvironment(); }

    void groupsOfTheDefaultConfiguration_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("root") << "root" << QStringList{"Rob"};
        QTest::newRow("parents") << "parents" << QStringList{"Fred", "Mia"};
        QTest::newRow("siblings") << "siblings" << QStringList{"Sue"};
        // Hal shares only Fred with Rob, as his mother is Olga, while Sue has both parents in
        // common with him.
        QTest::newRow("half siblings") << "halfSiblings" << QStringList{"Hal"};
        QTest::newRow("partners") << "partners" << QStringList{"Pat"};
        QTest::newRow("children") << "children" << QStringList{"Cal"};
        // Only Fred's parents appear, because the fixture gives Mia none.
        QTest::newRow("grandparents") << "grandparents" << QStringList{"Gina", "Gus"};
        QTest::newRow("grandchildren") << "grandchildren" << QStringList{"Gil"};
        // Rob does have a cousin in the tree, Cora, so the empty list shows that the group is off
        // by default and not that nobody fits it.
        QTest::newRow("cousins off") << "cousins" << QStringList{};
    }
    void groupsOfTheDefaultConfiguration()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, names);
        Tree tree;
        auto *configuration = PersonRelativesListController::configurationForContext(&tree.context, {});
        PersonRelativesListController controller(&tree.context, configuration);
        // The test gives its configuration back once the controller is constructed and works only
        // through the controller from here on.
        configuration->returnConfiguration();
        Recorder recorder;
        // Set before the root is chosen, so that one selection must account for exactly one change
        // of relatives and one change of root.
        controller.setDelegate(&recorder);
        controller.selectPersonAsRootPerson(tree.p.value("Rob"));
        QCOMPARE(recorder.changes, 1);
        QCOMPARE(recorder.rootChanges, 1);
        QCOMPARE(recorder.lastSelect, tree.p.value("Rob"));
        QCOMPARE(namesInSection(controller, section), names);
        QVERIFY(!controller.relatives().empty());
        QCOMPARE(controller.relatives().front(), tree.p.value("Rob"));
        // Called while the recorder still exists: it is declared after the controller and is
        // therefore destroyed before it.
        controller.teardown();
    }

    void furtherGroupsAndKinshipOptions()
    {
        Tree tree;
        auto *configuration = PersonRelativesListController::configurationForContext(&tree.context, {});
        // These groups are switched on before the controller is constructed, so they apply from
        // its first list of relatives.
        configuration->setValue(QStringLiteral("showCousins"), true);
        configuration->setValue(QStringLiteral("showAuntsAndUncles"), true);
        configuration->setValue(QStringLiteral("showParentsInLaw"), true);
        PersonRelativesListController controller(&tree.context, configuration);
        configuration->returnConfiguration();
        controller.selectPersonAsRootPerson(tree.p.value("Rob"));
        // Uma is the sister of Rob's father Fred, which makes her his aunt and her daughter Cora
        // his cousin. Pit and Pia are the parents of his partner Pat.
        QCOMPARE(namesInSection(controller, "cousins"), QStringList{"Cora"});
        QCOMPARE(namesInSection(controller, "auntsAndUncles"), QStringList{"Uma"});
        QCOMPARE(namesInSection(controller, "parentsInLaw"), (QStringList{"Pia", "Pit"}));
        // Changed on the running controller and read back at once, so the groups must be up to
        // date when setValue() returns. Without the separation Hal joins Sue among the siblings.
        controller.kinshipAnalyserConfiguration()->setValue(
            PersonRelativesKinshipAnalyserConfiguration::SeparateHalfSiblingsKey, false);
        QCOMPARE(namesInSection(controller, "siblings"), (QStringList{"Hal", "Sue"}));
        // Olga is a partner of Rob's father but not Rob's mother, so she appears only as a
        // step-parent.
        controller.kinshipAnalyserConfiguration()->setValue(
            PersonRelativesKinshipAnalyserConfiguration::IncludeStepRelativesKey, true);
        QCOMPARE(namesInSection(controller, "stepParents"), QStringList{"Olga"});
        controller.teardown();
    }

    void lockAndStartPersonChoices()
    {
        Tree tree;
        tree.context.setStartPerson(tree.p.value("Gus"));
        auto *configuration = PersonRelativesListController::configurationForContext(&tree.context, {});
        PersonRelativesListController controller(&tree.context, configuration);
        configuration->returnConfiguration();
        Recorder recorder;
        controller.setDelegate(&recorder);
        controller.selectPersonAsRootPerson(tree.p.value("Rob"));
        // The start person is Gus and the root is Rob, so there is something to switch to. Once
        // Gus is the root the answer becomes false.
        QVERIFY(controller.canSelectStartPersonAsRootPerson());
        controller.setRootPersonLocked(true);
        // Repeating the same value must not notify again, so the count stays at one.
        controller.setRootPersonLocked(true);
        QCOMPARE(recorder.lockChanges, 1);
        // Goes through although the root is locked: the lock does not stop an explicit change of
        // root.
        controller.selectStartPersonAsRootPerson();
        QCOMPARE(controller.rootPerson(), tree.p.value("Gus"));
        QVERIFY(!controller.canSelectStartPersonAsRootPerson());
        // With false as second argument the delegate must be told of the new relatives without a
        // person to select, which leaves lastSelect null.
        controller.setRootPerson(tree.p.value("Sue"), false);
        QVERIFY(!recorder.lastSelect);
        controller.teardown();
    }

    void restoredRootIsIgnoredWhenDeletedOrForeign()
    {
        Tree tree;
        auto *configuration = PersonRelativesListController::configurationForContext(&tree.context, {});
        // Only the ID is stored, so each controller below has to find the person again in its own
        // context.
        configuration->setValue(PersonRelativesListControllerConfiguration::RootPersonIDKey,
                                tree.p.value("Sue")->uniqueID());
        {
            PersonRelativesListController controller(&tree.context, configuration);
            QVERIFY(controller.restoreConfiguration());
            QCOMPARE(controller.rootPerson(), tree.p.value("Sue"));
            // Sue is already the root, so a second restore must return false.
            QVERIFY(!controller.restoreConfiguration());
        }
        tree.context.deleteObject(tree.p.value("Sue"));
        // The deletion is processed before the next controller is made. The configuration still
        // holds Sue's ID, which must no longer lead to a root person.
        tree.context.processPendingChanges();
        {
            PersonRelativesListController controller(&tree.context, configuration);
            QVERIFY(!controller.restoreConfiguration());
            QVERIFY(!controller.rootPerson());
        }
        // A second tree has its own context and its own Rob. Neither his stored ID nor the person
        // himself may become root in a controller of the first context.
        Tree other;
        configuration->setValue(PersonRelativesListControllerConfiguration::RootPersonIDKey,
                                other.p.value("Rob")->uniqueID());
        PersonRelativesListController controller(&tree.context, configuration);
        QVERIFY(!controller.restoreConfiguration());
        controller.selectPersonAsRootPerson(other.p.value("Rob"));
        QVERIFY(!controller.rootPerson());
        // Returned only here because the three controllers above are constructed from this same
        // configuration.
        configuration->returnConfiguration();
    }
};

QTEST_MAIN(TestPersonRelativesListController)
#include "tst_personrelativeslistcontroller.moc"
