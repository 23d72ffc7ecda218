/*
 * Checks two selection controllers against a small family tree built anew for each test. The group
 * controller splits the persons of a context into available and selected ones, and tests move
 * persons between them and count the delegate calls. The relatives controller walks up or down
 * from a main person. Its tests set a direction, a partner mode and a step limit, then compare the
 * sorted first names of the result. Static walks limited by generations and a family loop complete
 * the checks.
 */
#include "ListTestSupport.h"
#include "support/TestSupport.h"

#include "core/lists/PersonGroupSelectionController.h"
#include "core/lists/PersonRelativesSelectionController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QTest>

namespace {

using Tree = ListTestSupport::FamilyTreeFixture;

// Sorting makes comparisons independent of the order in which a walk finds persons. Duplicates are
// kept, so a person collected twice shows up twice. Each object must be a Person, because the cast
// is unchecked.
QString names(const ObjectList &persons)
{
    QStringList out;
    for (BaseObject *o : persons)
        out << static_cast<Person *>(o)->firstName();
    out.sort();
    return out.join(QLatin1Char(' '));
}

// Counts calls without looking at which controller sent them, so each recorder should serve one
// controller.
class GroupRecorder : public PersonGroupSelectionControllerDelegateProtocol
{
public:
    int available = 0;
    int selected = 0;
    void availablePersonsDidChange(PersonGroupSelectionController *) override { ++available; }
    void selectedPersonsDidChange(PersonGroupSelectionController *) override { ++selected; }
};

class RelativesRecorder : public PersonRelativesSelectionControllerDelegateProtocol
{
public:
    int reports = 0;
    void selectedPersonsChangedForPersonRelativesSelectionController(
        PersonRelativesSelectionController *) override
    {
        ++reports;
    }
};

} // namespace

// The chooser's controller and the relatives walk behind the relatives sheet.
class TestPersonSelectionControllers : public QObject
{
    Q_OBJECT

private slots:
    void groupSelectionMovesPersonsBetweenTheCollections()
    {
        Tree tree;
        PersonGroupSelectionController controller(&tree.context);
        GroupRecorder recorder;
        controller.setPersonGroupSelectionControllerDelegate(&recorder);
        QCOMPARE(controller.availablePersons().size(), size_t(15));
        QVERIFY(controller.selectedPersons().empty());

        // Rob is named twice but moves once: 15 - 2 leaves 13 available, and the whole call
        // reports once per collection.
        controller.selectPersons(tree.persons("Rob Sue Rob"));
        QCOMPARE(names(controller.selectedPersons()), QStringLiteral("Rob Sue"));
        QCOMPARE(controller.availablePersons().size(), size_t(13));
        QCOMPARE(recorder.available, 1);
        QCOMPARE(recorder.selected, 1);

        // Moving persons already where they are reports nothing.
        controller.selectPersons(tree.persons("Rob"));
        controller.deselectPersons(tree.persons("Gus"));
        QCOMPARE(recorder.selected, 1);

        controller.deselectPersons(tree.persons("Rob"));
        QCOMPARE(names(controller.selectedPersons()), QStringLiteral("Sue"));
        QCOMPARE(controller.availablePersons().size(), size_t(14));

        // Replaces the selection instead of adding to it: Sue goes back to the available persons
        // while Gil and Cal leave them.
        controller.setSelectedPersonsTo(tree.persons("Gil Cal"));
        QCOMPARE(names(controller.selectedPersons()), QStringLiteral("Cal Gil"));
        // Every person is in exactly one collection.
        ObjectList both = controller.availablePersons();
        both.insert(both.end(), controller.selectedPersons().begin(),
                    controller.selectedPersons().end());
        QCOMPARE(both.size(), size_t(15));
        // The size of 15 alone could hide one person listed twice and another lost; the set of
        // distinct pointers rules that out.
        QCOMPARE(QSet<BaseObject *>(both.begin(), both.end()).size(), 15);
    }

    void groupSelectionRefusesForeignAndDeletedObjects()
    {
        Tree tree;
        Tree other;
        PersonGroupSelectionController controller(&tree.context);
        BaseObject *family = tree.p.value(QStringLiteral("Rob"))->familiesWithPersonAsParent().front();
        // Three kinds of unusable entry in one call: a person of another context, an object that
        // is no person, and null. The same first name in the other tree does not help, since
        // objects count and not names.
        controller.selectPersons({other.p.value(QStringLiteral("Rob")), family, nullptr});
        QVERIFY(controller.selectedPersons().empty());
        controller.setSelectedPersonsTo({other.p.value(QStringLiteral("Gus"))});
        QVERIFY(controller.selectedPersons().empty());
    }

    void relatives_data()
    {
        // Mode 0 walks to descendants and 1 to ancestors. The partner mode is read per direction:
        // the step limit matters in 2 for descendants and in 4 for ancestors.
        QTest::addColumn<QString>("mainPerson");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("partnerMode");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("includeMain");
        QTest::addColumn<QString>("expected");

        QTest::newRow("descendants only") << "Fred" << 0 << 0 << 1 << true
                                          << "Cal Fred Gil Hal Rob Sue";
        QTest::newRow("descendants without the person") << "Fred" << 0 << 0 << 1 << false
                                                        << "Cal Gil Hal Rob Sue";
        QTest::newRow("descendants with partners") << "Rob" << 0 << 1 << 1 << true
                                                   << "Cal Gil Pat Rob";
        QTest::newRow("descendants with one step") << "Cal" << 0 << 2 << 1 << true
                                                   << "Cal Gil Pat Rob";
        // The second step adds the parents of Pat and Rob. Sue, another child of Fred, stays out
        // because she is three parent-child links from Cal.
        QTest::newRow("descendants with two steps") << "Cal" << 0 << 2 << 2 << true
                                                    << "Cal Fred Gil Mia Pat Pia Pit Rob";
        // Five steps would reach far beyond Gil, but partner mode 1 ignores the limit.
        QTest::newRow("steps count only in their mode") << "Cal" << 0 << 1 << 5 << true
                                                        << "Cal Gil";
        QTest::newRow("ancestors only") << "Rob" << 1 << 0 << 1 << true
                                        << "Fred Gina Gus Mia Rob";
        QTest::newRow("ancestors with partners") << "Rob" << 1 << 1 << 1 << true
                                                 << "Fred Gina Gus Mia Olga Rob";
        // Siblings are those of the ancestors: Uma comes in beside Fred, while Rob's own sibling
        // Sue does not. In the next row Sue does appear, because there Rob is an ancestor of Cal.
        QTest::newRow("ancestors with siblings") << "Rob" << 1 << 2 << 1 << true
                                                 << "Fred Gina Gus Mia Rob Uma";
        QTest::newRow("ancestors with siblings and partners")
            << "Cal" << 1 << 3 << 1 << true << "Cal Fred Gina Gus Mia Olga Pat Pia Pit Rob Sue Uma";
        QTest::newRow("ancestors within one step") << "Rob" << 1 << 4 << 1 << true
                                                   << "Cal Fred Gina Gus Hal Mia Olga Pat Rob Sue Uma";
        QTest::newRow("a person without ancestors") << "Gus" << 1 << 0 << 1 << false << "";
    }
    void relatives()
    {
        QFETCH(QString, mainPerson);
        QFETCH(int, mode);
        QFETCH(int, partnerMode);
        QFETCH(int, steps);
        QFETCH(bool, includeMain);
        QFETCH(QString, expected);
        Tree tree;
        PersonRelativesSelectionController controller(tree.p.value(mainPerson), mode);
        // Each direction has its own partner mode, so the value has to go to the setter that
        // belongs to the walk.
        if (mode == 1)
            controller.setAncestorsPartnerMode(partnerMode);
        else
            controller.setDescendantsPartnerMode(partnerMode);
        controller.setMaxStepsFromDirectLine(steps);
        controller.setIncludeMainPerson(includeMain);
        QCOMPARE(names(controller.selectedRelatives()), expected);
        QVERIFY(!controller.reachedMainPersonFromWrongDirection());
    }

    void relativesReportEveryChangeAndOnlyChanges()
    {
        Tree tree;
        PersonRelativesSelectionController controller(tree.p.value(QStringLiteral("Rob")), 1);
        RelativesRecorder recorder;
        controller.setPersonRelativesSelectionControllerDelegate(&recorder);
        int observed = 0;
        // The observer is called before and after a change; counting only calls without the prior
        // flag gives one per change.
        controller.addObserver(this, PersonRelativesSelectionController::MaxStepsFromDirectLineKey,
                               [&](const QString &, bool prior) { observed += prior ? 0 : 1; });
        controller.setAncestorsPartnerMode(4);
        // Neither the repeated 4 nor the unknown mode 99 counts as a change, so the total stays at
        // one report.
        controller.setAncestorsPartnerMode(4);
        controller.setAncestorsPartnerMode(99);
        QCOMPARE(recorder.reports, 1);
        QVERIFY(controller.usesMaxStepsFromDirectLine());
        controller.setValue(PersonRelativesSelectionController::MaxStepsFromDirectLineKey, 3);
        controller.setMaxStepsFromDirectLine(3);
        QCOMPARE(observed, 1);
        QCOMPARE(recorder.reports, 2);
        // Too large a value is cut to the maximum and not refused, which makes it the third
        // report; leaving out the main person is the fourth.
        controller.setMaxStepsFromDirectLine(1000);
        QCOMPARE(controller.maxStepsFromDirectLine(),
                 PersonRelativesSelectionController::MaximumSteps);
        controller.setValue(PersonRelativesSelectionController::IncludeMainPersonKey, false);
        QVERIFY(!controller.includeMainPerson());
        QCOMPARE(recorder.reports, 4);
        // The observer captures a local counter by reference, so it is removed while that counter
        // still exists.
        controller.removeObserver(this);
    }

    void aLoopInTheFamiliesIsReported()
    {
        Tree tree;
        // Gil recorded as Gus's father: Gus is his own descendant.
        tree.family("Gil", nullptr, {"Gus"});
        PersonRelativesSelectionController descendants(tree.p.value(QStringLiteral("Gus")), 0);
        QVERIFY(descendants.reachedMainPersonFromWrongDirection());
        // Nine is also the count without the loop (see generationLimitedWalks), so the walk ends
        // and takes nobody twice.
        QCOMPARE(descendants.selectedRelatives().size(), size_t(9));
        PersonRelativesSelectionController ancestors(tree.p.value(QStringLiteral("Hal")), 1);
        // The loop lies among Hal's ancestors but does not pass through Hal. Only coming back to
        // the main person sets the flag, not meeting some ancestor again.
        QVERIFY(!ancestors.reachedMainPersonFromWrongDirection());
        PersonRelativesSelectionController loop(tree.p.value(QStringLiteral("Gus")), 1);
        QVERIFY(loop.reachedMainPersonFromWrongDirection());
    }

    void generationLimitedWalks()
    {
        Tree tree;
        Person *gus = tree.p.value(QStringLiteral("Gus"));
        // The limit counts generations below the start, and the start person is always part of the
        // result.
        QCOMPARE(names(PersonRelativesSelectionController::descendantsOfPerson(gus, 1)),
                 QStringLiteral("Fred Gus Uma"));
        QCOMPARE(names(PersonRelativesSelectionController::descendantsOfPerson(gus, 2)),
                 QStringLiteral("Cora Fred Gus Hal Rob Sue Uma"));
        // Without a limit Cal and Gil join the seven persons found within two generations.
        QCOMPARE(PersonRelativesSelectionController::descendantsOfPerson(gus).size(), size_t(9));
        QCOMPARE(names(PersonRelativesSelectionController::ancestorsOfPerson(
                     tree.p.value(QStringLiteral("Cal")), 1)),
                 QStringLiteral("Cal Pat Rob"));
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included below for
// the program to link.
ALR_TEST_MAIN(TestPersonSelectionControllers)
#include "tst_personselectioncontrollers.moc"
