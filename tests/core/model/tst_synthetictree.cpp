/*
 * Generates family trees in memory and checks that they are complete, plausible and repeatable.
 * One test compares the generator's own statistics with what the context really holds, then walks
 * the persons, events and families; its ratios are checked only for a large tree. The other
 * generates whole trees from seeds and compares them as lists of text. Each tree gets a context of
 * its own, so nothing carries over between them.
 */
#include "support/TestSupport.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"

#include <QApplication>

class TestSyntheticTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void treeHasRealisticShape_data();
    void treeHasRealisticShape();
    void sameSeedSameTree();
};

void TestSyntheticTree::treeHasRealisticShape_data()
{
    QTest::addColumn<int>("persons");
    // The smallest tree: a single person must still become the start person and have dates, names
    // and events.
    QTest::newRow("tiny") << 1;
    QTest::newRow("small") << 50;
    QTest::newRow("medium") << 4000;
}

void TestSyntheticTree::treeHasRealisticShape()
{
    QFETCH(int, persons);
    ManagedObjectContext c;
    SyntheticTreeOptions options;
    options.personCount = persons;
    const SyntheticTreeStatistics stats = SyntheticTreeGenerator::generate(&c, options);
    QCOMPARE(stats.persons, persons);
    // The statistics are the generator's own account; counting in the context shows that the
    // account is true.
    QCOMPARE(c.personCountInContext(), persons);
    QCOMPARE(c.familyCountInContext(), stats.families);
    QVERIFY(c.startPerson());
    QVERIFY(!c.canUndo()); // generated without undo registration
    int withParents = 0;
    for (BaseObject *o : c.allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        QVERIFY(p->events().size() >= 3 && p->events().size() <= 6);
        QVERIFY(p->birthEvent());
        QVERIFY(p->cachedBirthDateAsDate().isValid());
        QVERIFY(!p->firstName().isEmpty() && !p->lastName().isEmpty());
        // Counts a person once, however many families have them as a child.
        withParents += p->familiesWithPersonAsChild().empty() ? 0 : 1;
    }
    // Shares mean little in a small tree, and a lone person cannot have parents in it. With 4000
    // persons, more than 1333 must have a family they are a child in.
    if (persons >= 4000) {
        QVERIFY(withParents > persons / 3);
        QVERIFY(stats.citations > stats.events / 5);
        QVERIFY(stats.places >= 10);
        int withPlace = 0;
        for (BaseObject *e : c.allObjectsOfEntity(QStringLiteral("Event")))
            withPlace += e->toOne(QStringLiteral("assignedPlace")) ? 1 : 0;
        QVERIFY(withPlace > stats.events / 2);
        for (BaseObject *f : c.allObjectsOfEntity(QStringLiteral("Family")))
            QVERIFY(static_cast<Family *>(f)->man() && static_cast<Family *>(f)->woman());
    }
}

void TestSyntheticTree::sameSeedSameTree()
{
    // Returns plain strings because the context, and the persons in it, end with the lambda.
    auto names = [](quint32 seed) {
        ManagedObjectContext c;
        SyntheticTreeOptions options;
        options.personCount = 300;
        options.seed = seed;
        SyntheticTreeGenerator::generate(&c, options);
        FetchRequest r;
        r.entityName = QStringLiteral("Person");
        // Sorting by name and then birth date gives a stable order to compare, independent of the
        // order in which the objects are stored.
        r.sortDescriptors = {{QStringLiteral("cached_fullNameForSorting")},
                             {QStringLiteral("cached_birthDateAsDate")}};
        QStringList out;
        for (BaseObject *o : c.fetch(r))
            out << static_cast<Person *>(o)->fullName() + static_cast<Person *>(o)->cachedBirthDate();
        return out;
    };
    // Both calls generate anew, so equal lists show that the seed alone decides the tree; the next
    // line shows that it has an effect.
    QCOMPARE(names(3), names(3));
    QVERIFY(names(3) != names(4));
}

ALR_TEST_MAIN(TestSyntheticTree)
#include "tst_synthetictree.moc"
