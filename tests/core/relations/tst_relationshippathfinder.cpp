/*
 * Checks how kinship is named and how the connections between persons are found. The first test
 * names a relation from generation counts alone, without a database. The next two use KinTree, a
 * fixed family around "Ego", to check the list of relatives and the paths to single persons. The
 * last one takes a generated tree with very many lines of descent to check the limit on the number
 * of paths. Expected names are English, so the tests pass english() to the finder.
 */
#include "core/relations/RelationshipPathFinder.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/RoyalLinesTreeGenerator.h"
#include "core/reports/LocalizationManager.h"

#include "support/TestSupport.h"

#include <QTest>

namespace {

// Three generations around "Ego":
//   Grandpa ∞ Grandma: Father, Uncle, (Grandpa's sister) Greataunt is Grandpa's sibling
//   Father ∞ Mother: Ego, Sister; Father ∞ Other: Halfbrother; Mother ∞ Stepdad (no children)
//   Uncle ∞ Unclewife: Cousin; Greataunt: Auntchild (first cousin once removed of Ego): Removed
//   Ego ∞ Wife; Wife's parents: Wifedad; Sister ∞ Sisterman; Ego's Son ∞ Sonwife
struct KinTree
{
    ManagedObjectContext context;
    // Keyed by first name, so names must be unique in the tree: a second person of the same name
    // would replace the first here. Looking up a misspelt name gives nullptr.
    QHash<QString, Person *> p;
    Person *add(const char *name, int gender)
    {
        Person *person = context.createNewPerson();
        person->setFirstName(QString::fromLatin1(name));
        person->setGender(gender);
        p.insert(QString::fromLatin1(name), person);
        return person;
    }
    // Pass nullptr for a partner who is not known. Names are looked up in p, so add() must have
    // run for all of them before.
    Family *couple(const char *man, const char *woman, QStringList children)
    {
        Family *family = context.createNewFamilyWithMan(man ? p.value(man) : nullptr,
                                                        woman ? p.value(woman) : nullptr);
        for (const QString &child : children)
            family->addChildToFamily(p.value(child));
        return family;
    }
    KinTree()
    {
        const int M = Person::Male, F = Person::Female;
        for (const char *m : {"Greatgrandpa", "Grandpa", "Father", "Uncle", "Ego", "Cousin", "Halfbrother",
                              "Stepdad", "Removed", "Wifedad", "Sisterman", "Son"})
            add(m, M);
        for (const char *f : {"Greatgrandma", "Grandma", "Mother", "Greataunt", "Auntchild", "Sister", "Other",
                              "Wife", "Sonwife", "Unclewife"})
            add(f, F);
        couple("Greatgrandpa", "Greatgrandma", {"Grandpa", "Greataunt"});
        couple("Grandpa", "Grandma", {"Father", "Uncle"});
        couple("Father", "Mother", {"Ego", "Sister"});
        // A second family of Father: Halfbrother shares him with Ego but has another mother.
        couple("Father", "Other", {"Halfbrother"});
        // Without children, so Stepdad is tied to Ego by the marriage to Mother alone.
        couple("Stepdad", "Mother", {});
        couple("Uncle", "Unclewife", {"Cousin"});
        // Families with one known parent; the line of descent has to work through them as well.
        couple(nullptr, "Greataunt", {"Auntchild"});
        couple(nullptr, "Auntchild", {"Removed"});
        couple("Ego", "Wife", {"Son"});
        couple("Wifedad", nullptr, {"Wife"});
        couple("Sisterman", "Sister", {});
        couple("Son", "Sonwife", {});
        context.processPendingChanges();
    }
};

// Asks for a fixed locale, so the expected names do not depend on the language of the machine.
const LocalizationManager *english()
{
    return LocalizationManager::localizationManagerForLocaleIdentifier("en");
}

} // namespace

class TestRelationshipPathFinder : public QObject
{
    Q_OBJECT
private slots:
    void namesForGenerations_data();
    void namesForGenerations();
    void relativesOfEgo_data();
    void relativesOfEgo();
    void shortestPathsBetween();
    void pathsAreCappedInPedigreeCollapse();
};

// "up" counts the generations from the person to the common ancestor, "down" those from there to
// the relative. If both are at least 2 they are cousins: the smaller number less 1 is the degree,
// the difference is how often removed. So 3 and 5 give a second cousin twice removed.
void TestRelationshipPathFinder::namesForGenerations_data()
{
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("name");
    const int M = Person::Male, F = Person::Female, U = Person::UnknownGender;
    QTest::newRow("father") << 1 << 0 << M << "father";
    QTest::newRow("grandmother") << 2 << 0 << F << "grandmother";
    QTest::newRow("great-great-grandparent") << 4 << 0 << U << "great-great-grandparent";
    // Two "greats" are still written out, as in the row above for 4 generations; with 5 there are
    // three, and they are counted instead.
    QTest::newRow("3rd great-grandfather") << 5 << 0 << M << "third great-grandfather";
    QTest::newRow("granddaughter") << 0 << 2 << F << "granddaughter";
    QTest::newRow("sister") << 1 << 1 << F << "sister";
    QTest::newRow("nephew") << 1 << 2 << M << "nephew";
    QTest::newRow("great-niece") << 1 << 3 << F << "great-niece";
    QTest::newRow("aunt") << 2 << 1 << F << "aunt";
    QTest::newRow("great-uncle") << 3 << 1 << M << "great-uncle";
    QTest::newRow("first cousin") << 2 << 2 << M << "first cousin";
    QTest::newRow("first cousin once removed") << 3 << 2 << F << "first cousin once removed";
    // Swapping up and down gives the same name, since only the difference counts for "removed".
    QTest::newRow("first cousin once removed, down") << 2 << 3 << F << "first cousin once removed";
    QTest::newRow("second cousin twice removed") << 3 << 5 << M << "second cousin twice removed";
    // The smaller number, 4, gives the third degree and 7 - 4 = 3 the removal. "Once" and "twice"
    // are words, but three is written as a figure.
    QTest::newRow("third cousin three times removed") << 7 << 4 << M << "third cousin 3 times removed";
}

void TestRelationshipPathFinder::namesForGenerations()
{
    QFETCH(int, up);
    QFETCH(int, down);
    QFETCH(int, gender);
    QFETCH(QString, name);
    QCOMPARE(RelationshipPathFinder::kinshipNameForGenerations(up, down, gender, false, english()), name);
}

void TestRelationshipPathFinder::relativesOfEgo_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("name");
    QTest::newRow("father") << "Father" << "father";
    QTest::newRow("father's brother's son") << "Cousin" << "first cousin";
    // Three generations up to Greatgrandpa and two down through Greataunt: first cousin, once
    // removed.
    QTest::newRow("grandfather's sister's son") << "Auntchild" << "first cousin once removed";
    // One generation further down makes it 3 and 3, so the person called "Removed" is a second
    // cousin and not removed at all.
    QTest::newRow("grandfather's sister's grandson") << "Removed" << "second cousin";
    QTest::newRow("grandfather's sister") << "Greataunt" << "great-aunt";
    // Up 1 and down 1 as for Sister, but only Father is shared; the generation counts alone could
    // not tell the two apart.
    QTest::newRow("one shared parent") << "Halfbrother" << "half brother";
    QTest::newRow("both parents shared") << "Sister" << "sister";
    QTest::newRow("mother's husband, not the father") << "Stepdad" << "stepfather";
    QTest::newRow("wife") << "Wife" << "wife";
    QTest::newRow("wife's father") << "Wifedad" << "father-in-law";
    QTest::newRow("sister's husband") << "Sisterman" << "brother-in-law";
    QTest::newRow("son's wife") << "Sonwife" << "daughter-in-law";
    QTest::newRow("father's other wife") << "Other" << "stepmother";
    QTest::newRow("uncle's wife") << "Unclewife" << "aunt by marriage";
}

void TestRelationshipPathFinder::relativesOfEgo()
{
    QFETCH(QString, relative);
    QFETCH(QString, name);
    KinTree tree;
    const auto relatives = RelationshipPathFinder::relativesOfPerson(tree.p.value("Ego"), 4, english());
    QHash<Person *, QString> names;
    for (const KinshipRelative &r : relatives) {
        // Cousin, for example, is reached through Grandpa and through Grandma and must still be
        // listed once.
        QVERIFY2(!names.contains(r.person), "each relative once");
        names.insert(r.person, r.kinshipName);
    }
    // A relative missing from the list gives an empty name here and so fails too.
    QCOMPARE(names.value(tree.p.value(relative)), name);
    QVERIFY(!names.contains(tree.p.value("Ego")));
}

void TestRelationshipPathFinder::shortestPathsBetween()
{
    KinTree tree;
    Person *ego = tree.p.value("Ego");
    // Two shortest ways to the first cousin: through the grandfather and the grandmother.
    auto paths = RelationshipPathFinder::pathsBetween(ego, tree.p.value("Cousin"), true, english());
    QCOMPARE(paths.size(), size_t(2));
    // The start is not a step: steps[0] is Father, steps[1] one of the grandparents, steps[2]
    // Uncle and steps[3] Cousin. The two paths can therefore differ only at index 1.
    QVERIFY(paths[0].steps[1].person != paths[1].steps[1].person);
    for (const RelationshipPath &path : paths) {
        QCOMPARE(path.steps.size(), size_t(4));
        QCOMPARE(path.kinshipName, QStringLiteral("first cousin"));
    }
    // Blood lines only: no way to the wife's father.
    QVERIFY(RelationshipPathFinder::pathsBetween(ego, tree.p.value("Wifedad"), true, english()).empty());
    // With marriages allowed there is one way, Ego to Wife to Wifedad.
    paths = RelationshipPathFinder::pathsBetween(ego, tree.p.value("Wifedad"), false, english());
    QCOMPARE(paths.size(), size_t(1));
    QCOMPARE(paths.front().kinshipName, QStringLiteral("father-in-law"));
    // No path leads from a person to himself, and below none to somebody without any family; both
    // give an empty list, not an error.
    QVERIFY(RelationshipPathFinder::pathsBetween(ego, ego, false, english()).empty());
    Person *stranger = tree.context.createNewPerson();
    QVERIFY(RelationshipPathFinder::pathsBetween(ego, stranger, false, english()).empty());
}

// When ancestors are related to each other, the number of lines to one founder can multiply with
// each generation. The limit keeps the result, and the work of the caller, bounded.
void TestRelationshipPathFinder::pathsAreCappedInPedigreeCollapse()
{
    ManagedObjectContext context;
    RoyalLinesTreeOptions options;
    options.generations = 20;
    const auto generations = RoyalLinesTreeGenerator::generate(&context, options);
    Person *last = generations.last().first();
    Person *founder = generations.first().first();
    const auto paths = RelationshipPathFinder::pathsBetween(last, founder, true, english(), 100);
    // Exactly the limit passed as the last argument, so the tree must offer at least that many
    // shortest paths.
    QCOMPARE(paths.size(), size_t(100));
    for (const RelationshipPath &path : paths) {
        // Stopping at the limit must not hand out unfinished paths: each one reaches the founder,
        // and all have the same length.
        QCOMPARE(path.end(), founder);
        QCOMPARE(path.steps.size(), paths.front().steps.size());
    }
}

ALR_TEST_MAIN(TestRelationshipPathFinder)
#include "tst_relationshippathfinder.moc"
