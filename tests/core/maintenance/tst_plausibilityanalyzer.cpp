/*
 * Builds a small family with plausible dates, changes one or two of them, and compares the rule
 * names PlausibilityAnalyzer reports with the expected ones. The fixture holds its own context and
 * runs a fresh analyzer at each findings() call, so a case can edit, ask, edit again and ask
 * again. Two pieces of state live outside the fixture, the report clock and the stored
 * maxPersonAge; both are reset before each case. The later cases check that an analysis leaves the
 * tree alone, that excluded rules stay silent until the exclusion is undone, and that to-dos made
 * from results form one undo step.
 */
#include "core/maintenance/PlausibilityAnalyzer.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/reports/ReportClock.h"

#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QTest>
#include <QUndoStack>

namespace {

// A couple with one child, every date plausible; each case changes one date.
struct Couple
{
    ManagedObjectContext context;
    Person *father, *mother, *child;
    Family *family;
    PersonEvent *fatherBirth, *fatherDeath, *motherBirth, *motherDeath, *childBirth, *childBurial;
    FamilyEvent *marriage;
    Couple()
    {
        // The events below are created by type identifier, so the standard types are put into the
        // context first.
        ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
        auto person = [this](int gender) {
            Person *p = context.createNewPerson();
            p->setFirstName(gender == Person::Male ? QStringLiteral("Hans") : QStringLiteral("Eva"));
            p->setGender(gender);
            return p;
        };
        auto event = [](Person *p, const char *type, const char *date) {
            PersonEvent *e = p->addNewEventWithConclusionTypeIdentifier(QString::fromLatin1(type));
            e->setDate(QString::fromLatin1(date));
            return e;
        };
        father = person(Person::Male);
        mother = person(Person::Female);
        child = person(Person::Female);
        // The helper names by gender alone, so the daughter would otherwise share the name Eva
        // with her mother.
        child->setFirstName(QStringLiteral("Lisa"));
        // The baseline stays inside the limits: each person lives 70 years, and at the birth in
        // 1880 the father is 30 and the mother 25. Moving a date here changes which rules the data
        // rows trigger.
        fatherBirth = event(father, "_PersonEvent_Birth", "1 JAN 1850");
        fatherDeath = event(father, "_PersonEvent_Death", "1 JAN 1920");
        motherBirth = event(mother, "_PersonEvent_Birth", "1 JAN 1855");
        motherDeath = event(mother, "_PersonEvent_Death", "1 JAN 1925");
        childBirth = event(child, "_PersonEvent_Birth", "1 JAN 1880");
        event(child, "_PersonEvent_Death", "1 JAN 1950");
        // The burial is kept in a member because cases move it. The child's death is not kept, so
        // it stays at 1 JAN 1950 throughout.
        childBurial = event(child, "_PersonEvent_Burial", "5 JAN 1950");
        family = context.createNewFamilyWithMan(father, mother);
        family->addChildToFamily(child);
        marriage = family->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
        marriage->setDate(QStringLiteral("1 JUN 1878"));
        context.processPendingChanges();
    }
    // Returns one entry per finding, in the analyzer's order and with repeats kept, so a rule that
    // fires twice makes the list longer than expected and fails the comparison.
    QStringList findings()
    {
        // Cases edit dates right before calling this, so the edits are processed before the
        // analyzer looks at the objects.
        context.processPendingChanges();
        PlausibilityAnalyzer analyzer(&context);
        analyzer.setObjectsToAnalyze(ObjectList{father, mother, child, family});
        QStringList rules;
        for (const PlausibilityResult &r : analyzer.analyze()) {
            rules.append(r.responsibleSubPlausibilityAnalyzerClassName);
            // Each finding has to name at least one object and carry a text. Q_ASSERT compiles to
            // nothing in builds with QT_NO_DEBUG, so there this line checks nothing.
            Q_ASSERT(!r.affectedObjects.empty() && !r.localizedDescription.isEmpty());
        }
        return rules;
    }
};

} // namespace

// Qt Test calls the private slots in order of declaration. A slot ending in _data supplies the
// rows for the slot of the same name, and init() and cleanup() run around each row.
class TestPlausibilityAnalyzer : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A fixed date keeps the outcome independent of the day the tests run, and removing the
        // stored maximum age brings back the default of 100 that the rows count on.
        ReportClock::setToday(QDate(2026, 1, 1));
        UserDefaults::standardUserDefaults().removeObjectForKey("maxPersonAge");
    }
    void cleanup() { ReportClock::setToday({}); }
    void cleanTreeHasNoFindings();
    void eachRuleOnItsFixture_data();
    void eachRuleOnItsFixture();
    void thresholdsFromTheDefaults_data();
    void thresholdsFromTheDefaults();
    void analysisChangesNothing();
    void ignoredChecksStaySilent_data();
    void ignoredChecksStaySilent();
    void toDosFromResultsAreOneUndoStep();
};

void TestPlausibilityAnalyzer::cleanTreeHasNoFindings()
{
    Couple couple;
    QCOMPARE(couple.findings(), QStringList());
    // Objects of other kinds are passed over.
    PlausibilityAnalyzer analyzer(&couple.context);
    // Neither a family event nor a null pointer may cause a crash or a finding.
    analyzer.setObjectsToAnalyze({couple.marriage, nullptr});
    QVERIFY(analyzer.analyze().empty());
}

void TestPlausibilityAnalyzer::eachRuleOnItsFixture_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("expected");
    // With the father dead in 1849, his birth in 1850, the marriage in 1878 and the child in 1880
    // all come too late, which gives four findings. The negative lifespan does not count as
    // exceeding the maximum age.
    QTest::newRow("death before birth") << "fatherDeath" << "1 JAN 1849"
        << QStringList{"BirthAfterDeathPlausibilityAnalyzer", "EventBeforeBirthPlausibilityAnalyzer",
                       "ChildAfterFatherDeathPlausibilityAnalyzer", "MarriageAfterDeathPlausibilityAnalyzer"};
    // From 1855 to 1960 is 105 years, over the default maximum of 100.
    QTest::newRow("over the maximum age") << "motherDeath" << "1 JAN 1960"
        << QStringList{"MaximumAgePlausibilityAnalyzer"};
    // Born in 1870, the mother is 10 at the birth in 1880. Her marriage at 8 is not expected to
    // add a finding.
    QTest::newRow("mother younger than 12") << "motherBirth" << "1 JAN 1870"
        << QStringList{"ParentTooYoungPlausibilityAnalyzer"};
    // One date breaks two rules: the father is 75 when the child is born and 115 when he dies in
    // 1920.
    QTest::newRow("father over 70") << "fatherBirth" << "1 JAN 1805"
        << QStringList{"MaximumAgePlausibilityAnalyzer", "ParentTooOldPlausibilityAnalyzer"};
    // The marriage of June 1878 still precedes this death, so the child's birth is the one
    // finding.
    QTest::newRow("child after the mother's death") << "motherDeath" << "1 JAN 1879"
        << QStringList{"ChildAfterMotherDeathPlausibilityAnalyzer"};
    // This row and the next enclose the allowance for a father: a birth on 1 JAN 1880 is reported
    // a full year after his death, but not seven months after it.
    QTest::newRow("child a year after the father's death") << "fatherDeath" << "1 JAN 1879"
        << QStringList{"ChildAfterFatherDeathPlausibilityAnalyzer"};
    QTest::newRow("child months after the father's death") << "fatherDeath" << "1 JUN 1879"
        << QStringList();
    // In 1852 the father, born in 1850, is alive and the mother, born in 1855, is not yet born.
    // One partner is enough for the finding.
    QTest::newRow("marriage before a partner's birth") << "marriage" << "1 JUN 1852"
        << QStringList{"MarriageBeforeBirthPlausibilityAnalyzer"};
    QTest::newRow("burial before death") << "childBurial" << "1 DEC 1949"
        << QStringList{"BurialBeforeDeathPlausibilityAnalyzer"};
    // The burial now lies before the birth in 1880 and also before the death in 1950, so both
    // rules report it.
    QTest::newRow("event before birth") << "childBurial" << "1 DEC 1879"
        << QStringList{"EventBeforeBirthPlausibilityAnalyzer", "BurialBeforeDeathPlausibilityAnalyzer"};
    // A death in "1850" and a birth on 1 JAN 1850 cannot be put in order, so neither birth rule
    // may fire. The marriage and the child are decades later and are still reported.
    QTest::newRow("year-only dates of the same year") << "fatherDeath" << "1850"
        << QStringList{"ChildAfterFatherDeathPlausibilityAnalyzer", "MarriageAfterDeathPlausibilityAnalyzer"};
}

void TestPlausibilityAnalyzer::eachRuleOnItsFixture()
{
    QFETCH(QString, change);
    QFETCH(QString, date);
    QFETCH(QStringList, expected);
    Couple couple;
    // The values are base-class pointers because the marriage is a FamilyEvent and the others are
    // PersonEvents. A row must use one of these six keys: any other gives a null pointer, which
    // the next statement would dereference.
    const QHash<QString, Event *> events{{"fatherBirth", couple.fatherBirth}, {"fatherDeath", couple.fatherDeath},
                                         {"motherBirth", couple.motherBirth}, {"motherDeath", couple.motherDeath},
                                         {"childBurial", couple.childBurial}, {"marriage", couple.marriage}};
    events.value(change)->setDate(date);
    QStringList found = couple.findings();
    // Sorting both lists takes the order of the rules out of the test, while the number of
    // findings still counts.
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
}

void TestPlausibilityAnalyzer::thresholdsFromTheDefaults_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("threshold");
    // An invalid QVariant stands for a setting that was never stored.
    QTest::newRow("missing") << QVariant() << 100;
    QTest::newRow("set") << QVariant(60) << 60;
    // Text that holds a whole number is accepted, while the rows below fall back to 100.
    QTest::newRow("as text") << QVariant("65") << 65;
    QTest::newRow("negative") << QVariant(-5) << 100;
    QTest::newRow("not a number") << QVariant("old") << 100;
    // A fraction is rejected as a whole and not cut down to 70.
    QTest::newRow("fraction") << QVariant(70.5) << 100;
    QTest::newRow("absurd") << QVariant(100000) << 100;
}

void TestPlausibilityAnalyzer::thresholdsFromTheDefaults()
{
    QFETCH(QVariant, stored);
    QFETCH(int, threshold);
    UserDefaults::standardUserDefaults().setObject("maxPersonAge", stored);
    const PlausibilityRule *rule =
        PlausibilityAnalyzer::ruleForIdentifier("MaximumAgePlausibilityAnalyzer");
    QVERIFY(rule);
    QCOMPARE(PlausibilityAnalyzer::thresholdForRule(*rule), threshold);
    // The couple's members live 70 years: over a maximum of 60 or 65 only.
    Couple couple;
    // Each lifespan is 70 years, so 60 and 65 yield the finding and the fallback of 100 does not.
    QCOMPARE(couple.findings().contains("MaximumAgePlausibilityAnalyzer"), threshold < 70);
    // A failed check above returns before this line; init() then clears the value for the next
    // case.
    UserDefaults::standardUserDefaults().removeObjectForKey("maxPersonAge");
}

void TestPlausibilityAnalyzer::analysisChangesNothing()
{
    Couple couple;
    couple.fatherDeath->setDate("1 JAN 1849");
    // findings() also processes pending changes. Doing it here first means that the comparison
    // below measures the analysis and not this edit.
    couple.context.processPendingChanges();
    const bool before = couple.context.hasChanges();
    // The context may have no undo stack, which counts as zero steps both before and after.
    const int undo = couple.context.undoStack() ? couple.context.undoStack()->count() : 0;
    couple.findings();
    QCOMPARE(couple.context.hasChanges(), before);
    QCOMPARE(couple.context.undoStack() ? couple.context.undoStack()->count() : 0, undo);
    QCOMPARE(couple.fatherDeath->date(), QStringLiteral("1 JAN 1849"));
}

void TestPlausibilityAnalyzer::ignoredChecksStaySilent_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("ignored");
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("child after the mother's death, ignored") << "motherDeath" << "1 JAN 1879"
        << "ChildAfterMotherDeathPlausibilityAnalyzer" << QStringList();
    // Excluding a rule that has nothing to report must not silence a different one.
    QTest::newRow("another check ignored") << "motherDeath" << "1 JAN 1879"
        << "ParentTooOldPlausibilityAnalyzer" << QStringList{"ChildAfterMotherDeathPlausibilityAnalyzer"};
    // The date triggers two rules on the same father, and the one not excluded must survive.
    QTest::newRow("one of several ignored") << "fatherBirth" << "1 JAN 1805"
        << "ParentTooOldPlausibilityAnalyzer" << QStringList{"MaximumAgePlausibilityAnalyzer"};
}

void TestPlausibilityAnalyzer::ignoredChecksStaySilent()
{
    QFETCH(QString, change);
    QFETCH(QString, date);
    QFETCH(QString, ignored);
    QFETCH(QStringList, remaining);
    Couple couple;
    (change == "motherDeath" ? couple.motherDeath : couple.fatherBirth)->setDate(date);
    const QStringList before = couple.findings();
    QVERIFY(!before.isEmpty());
    // Ends the step holding the date edit, so that the undo further down takes back the exclusions
    // and leaves the implausible date in place.
    couple.context.closeUndoGroup();
    // Ignoring marks every object of the finding, as the widget does.
    for (BaseObject *object : ObjectList{couple.father, couple.mother, couple.child, couple.family})
        PlausibilityAnalyzer::addPlausibilityAnalyzerClassNameToExclude(object, ignored);
    PlausibilityAnalyzer::addPlausibilityAnalyzerClassNameToExclude(couple.family, ignored); // twice: once kept
    QCOMPARE(PlausibilityAnalyzer::excludedPlausibilityAnalyzerClassNames(couple.family), QStringList{ignored});
    // Objects without the attribute keep nothing.
    PlausibilityAnalyzer::addPlausibilityAnalyzerClassNameToExclude(couple.marriage, ignored);
    QVERIFY(PlausibilityAnalyzer::excludedPlausibilityAnalyzerClassNames(couple.marriage).isEmpty());
    QCOMPARE(couple.findings(), remaining);
    // Undo brings the warning back.
    couple.context.closeUndoGroup();
    // A single undo has to clear the marks on all four objects, since the full list of findings is
    // expected again.
    couple.context.undo();
    QCOMPARE(couple.findings(), before);
    QVERIFY(PlausibilityAnalyzer::excludedPlausibilityAnalyzerClassNames(couple.family).isEmpty());
}

void TestPlausibilityAnalyzer::toDosFromResultsAreOneUndoStep()
{
    Couple couple;
    couple.motherDeath->setDate("1 JAN 1879");
    couple.fatherBirth->setDate("1 JAN 1805");
    couple.context.processPendingChanges();
    couple.context.closeUndoGroup();
    PlausibilityAnalyzer analyzer(&couple.context);
    // The father gives one finding, 115 years of life. The family gives two, a father of 75 and a
    // birth a year after the mother's death. That makes the three results.
    analyzer.setObjectsToAnalyze({couple.father, couple.family});
    const std::vector<PlausibilityResult> results = analyzer.analyze();
    QCOMPARE(int(results.size()), 3);
    // Counted after the group was closed, so the date edits are not part of the difference
    // measured below.
    const int steps = couple.context.undoStack()->count();
    const ObjectList toDos = PlausibilityAnalyzer::createToDosFromPlausibilityResults(results, &couple.context);
    QCOMPARE(int(toDos.size()), 3);
    // The to-dos must come in the order of the results, because they are compared index by index.
    for (size_t i = 0; i < toDos.size(); ++i) {
        QCOMPARE(toDos[i]->value("title").toString(), results[i].localizedDescription);
        QCOMPARE(toDos[i]->toMany("referencedObjects").size(), results[i].affectedObjects.size());
    }
    QCOMPARE(couple.context.countForEntity("ToDo"), 3);
    couple.context.closeUndoGroup();
    // Three to-dos add one step, so one undo removes them together.
    QCOMPARE(couple.context.undoStack()->count(), steps + 1);
    couple.context.undo();
    couple.context.processPendingChanges();
    QCOMPARE(couple.context.countForEntity("ToDo"), 0);
    // Nothing is made in a read-only database or from no results.
    couple.context.setReadOnly(true);
    QVERIFY(PlausibilityAnalyzer::createToDosFromPlausibilityResults(results, &couple.context).empty());
    couple.context.setReadOnly(false);
    QVERIFY(PlausibilityAnalyzer::createToDosFromPlausibilityResults({}, &couple.context).empty());
}

// The test class is declared in a .cpp file, so its moc output has to be included here after the
// class.
ALR_TEST_MAIN(TestPlausibilityAnalyzer)
#include "tst_plausibilityanalyzer.moc"
