/*
 * Builds charts from family trees, made in memory or imported from a sample file, and checks which
 * persons the charts hold and where their boxes lie. Apart from registryTable and
 * cancelledBuildStops, the tests go through build(), which makes a builder and its configuration
 * by class name, gathers input from the context and lays out a container from that input.
 * objectsOfKind() then flattens the container's object tree, and verifySound() applies the rules
 * that hold for every kind of chart. The configuration classes have to be registered before the
 * first build, so initTestCase does that. Tests share no tree: whatever context a test needs, it
 * creates itself.
 */
#include "support/TestSupport.h"

#include "core/charts/AncestorChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/ChartCompositorLinkObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/DescendantChartBuilder.h"
#include "core/charts/DoubleAncestorChartBuilder.h"
#include "core/charts/FanChartBuilder.h"
#include "core/charts/HourglassChartBuilder.h"
#include "core/charts/ChartCompositorShapeObject.h"
#include "core/charts/ChartCompositorTextObject.h"
#include "core/charts/GenogramChartBuilder.h"
#include "core/charts/RelationshipChartBuilder.h"
#include "core/charts/RelationshipChartBuilderConfiguration.h"
#include "core/charts/SociogramChartBuilder.h"
#include "core/charts/TreeChartBuilder.h"
#include "core/configuration/ConfigurationController.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/RoyalLinesTreeGenerator.h"
#include "core/model/SyntheticTreeGenerator.h"

#include <QFile>

#include <set>

// Qt Test finds the private slots through the meta object and runs them one by one. A slot ending
// in _data fills the table for the test of the same name, which then runs once per row, so the two
// must keep matching names.
class TestChartBuilders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before any other slot. build() creates configurations from a class
    // name, so the names have to be known by then.
    void initTestCase() { registerChartConfigurationClasses(); }
    void registryTable();
    void sampleTreeAncestorChart();
    void chartsAreSound_data();
    void chartsAreSound();
    void royalLinesDrawEachPersonOnce_data();
    void royalLinesDrawEachPersonOnce();
    void collapsedPedigreeBoxesEveryAncestor_data();
    void collapsedPedigreeBoxesEveryAncestor();
    void descendantBoxesNameThePartners_data();
    void descendantBoxesNameThePartners();
    void familyChartsPlaceTheRelatives_data();
    void familyChartsPlaceTheRelatives();
    void relationshipChartDrawsOnePath();
    void relationshipChartWithoutAPathSaysSo_data();
    void relationshipChartWithoutAPathSaysSo();
    void sociogramIsBounded();
    void genogramDrawsTheSymbols();
    void noPersonGivesError();
    void cancelledBuildStops();
};

namespace {

// Moves ownership from the registry's general pointer to one of the person-based type. The cast is
// unchecked, so the name must belong to a builder derived from BasePersonBasedChartBuilder. The
// registry gives an empty pointer for an unknown name, and build() uses the result straight away.
std::unique_ptr<BasePersonBasedChartBuilder> builderFor(const QString &className)
{
    auto b = ChartBuilderRegistry::createBuilderOfClass(className);
    return std::unique_ptr<BasePersonBasedChartBuilder>(
        static_cast<BasePersonBasedChartBuilder *>(b.release()));
}

// Keeps what outlives the builder. The configuration stays with the result because the builder
// writes findings back into it, such as the relationship paths, which tests read after the build.
// Members are destroyed in reverse order, so the container goes before the configuration.
struct Built
{
    std::unique_ptr<BaseConfiguration> configuration;
    std::unique_ptr<ChartCompositorObjectsContainer> container;
    Error error;
};

// Runs the whole path from class name to container. When gathering fails, the container stays
// empty and the error tells why, so a test has to check the container before using it. A null
// person leaves the person key unset.
Built build(const QString &className, ManagedObjectContext *context, Person *person,
            const QVariantMap &values = {})
{
    Built result;
    auto builder = builderFor(className);
    result.configuration.reset(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    if (person)
        result.configuration->setValue(BasePersonBasedChartBuilderConfiguration::PersonKey,
                                       person->uniqueID());
    // These come after the person key, so a value under the same key would replace the person set
    // above.
    for (auto it = values.begin(); it != values.end(); ++it)
        result.configuration->setValue(it.key(), it.value());
    // The builder gets a plain pointer while the result keeps ownership. The builder is a local
    // and is gone when this function ends, whereas the configuration lives on with the result.
    builder->setConfiguration(result.configuration.get());
    auto input = builder->gatherBuildInput(context, &result.error);
    if (!input)
        return result;
    // Nothing sets this flag, so a build through this helper is never cancelled;
    // cancelledBuildStops calls the builder itself to pass a flag that is set.
    std::atomic_bool cancelled{false};
    result.container = builder->buildContainer(*input, cancelled);
    return result;
}

// Walks the object tree with an explicit stack instead of recursion and collects the objects of
// one kind, the root included. The pointers are borrowed and hold only as long as the container
// lives. T has to be the class that goes with the kind, as the cast relies on the kind alone.
template <typename T>
QVector<T *> objectsOfKind(const ChartCompositorObjectsContainer &c, BaseChartCompositorObject::Kind kind)
{
    QVector<T *> out;
    std::vector<BaseChartCompositorObject *> stack{c.rootNode()};
    while (!stack.empty()) {
        // Taking from the back means later siblings are visited first: a root with children A and
        // B yields root, B, A. Callers must not read drawing order into the result.
        BaseChartCompositorObject *o = stack.back();
        stack.pop_back();
        if (o->kind() == kind)
            out << static_cast<T *>(o);
        for (const auto &s : o->subObjects())
            stack.push_back(s.get());
    }
    return out;
}

// Every person has one box, every link leads to its person's box, no two boxes overlap.
void verifySound(const ChartCompositorObjectsContainer &c)
{
    // The check macros return from this function only, not from the test that called it. A caller
    // that goes on looping has to ask QTest::currentTestFailed() afterwards.
    const auto boxes = objectsOfKind<ChartCompositorPersonItemObject>(c, BaseChartCompositorObject::PersonItemKind);
    const auto links = objectsOfKind<ChartCompositorLinkObject>(c, BaseChartCompositorObject::LinkKind);
    std::set<QString> persons;
    // The insert reports false when the ID is already in the set, which makes a second box for the
    // same person fail.
    for (auto *b : boxes)
        QVERIFY2(persons.insert(b->personUniqueID()).second, "a person drawn twice");
    for (auto *l : links) {
        // The kind is tested before the cast below, so a link that leads to another link, or to
        // nothing, fails here. The person ID is then compared as well, because a link could lead
        // to a real box of the wrong person.
        auto *target = c.rootNode()->findSubObjectWithIdentifier(l->targetObjectIdentifier());
        QVERIFY(target && target->kind() == BaseChartCompositorObject::PersonItemKind);
        QCOMPARE(static_cast<ChartCompositorPersonItemObject *>(target)->personUniqueID(),
                 l->personUniqueID());
    }
    QVector<QRectF> frames;
    for (auto *b : boxes)
        frames << b->frame();
    // Links take up room in the chart like boxes, so they join the same overlap check.
    for (auto *l : links)
        frames << l->frame();
    // Sorting by left edge lets the inner loop below stop early, which matters for charts with
    // many boxes.
    std::sort(frames.begin(), frames.end(),
              [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    // A frame is compared only with later ones that start before its right edge. With frames
    // spanning 0 to 100, 90 to 150 and 120 to 180, the first is tested against the second and the
    // loop stops at the third, since 120 is not below 100. Frames that merely touch do not count
    // as intersecting.
    for (int i = 0; i < frames.size(); ++i)
        for (int j = i + 1; j < frames.size() && frames[j].left() < frames[i].right(); ++j)
            QVERIFY2(!frames[i].intersects(frames[j]), "two boxes overlap");
}

} // namespace

void TestChartBuilders::registryTable()
{
    const auto &entries = ChartBuilderRegistry::allEntries();
    // The exact count makes adding or removing a table entry a deliberate change, since this
    // number has to change with it.
    QCOMPARE(entries.size(), 17);
    for (const auto &e : entries) {
        // A display name that begins with an underscore counts as a failed lookup;
        // noPersonGivesError applies the same test to the error text.
        QVERIFY(!ChartBuilderRegistry::localizedChartNameForClassName(e.className).startsWith('_'));
        // Every builder of the table exists, makes itself under its name and has options.
        const auto builder = ChartBuilderRegistry::createBuilderOfClass(e.className);
        QVERIFY2(builder, qPrintable(e.className));
        QCOMPARE(builder->chartBuilderClassName(), e.className);
        QVERIFY2(ConfigurationController::isConfigurationClassRegistered(builder->configurationClassName()),
                 qPrintable(builder->configurationClassName()));
    }
    QVERIFY(ChartBuilderRegistry::entryForClassName("FractalHTreeChartsBuilder"));
    // A class name outside the table has to give an empty pointer, not some default builder.
    QVERIFY(!ChartBuilderRegistry::createBuilderOfClass("QObject"));
    auto ancestor = ChartBuilderRegistry::createBuilderOfClass("AncestorChartBuilder");
    QCOMPARE(ancestor->chartName(), QStringLiteral("Ancestor Chart"));
    QCOMPARE(ancestor->chartMaskIconName(), QStringLiteral("AncestorChartMaskIcon"));
}

// Works out the expected parents from the model itself and compares them with the boxes in the
// chart, so the builder's result is checked against a separate source.
void TestChartBuilders::sampleTreeAncestorChart()
{
    const QString path = TestSupport::fixturePath("../../resources/sample/Sample Tree.ged");
    // A missing sample marks the test as skipped, not failed.
    if (!QFile::exists(path))
        QSKIP("sample tree missing");
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    importer.setShouldImportMedia(false);
    // The import returns something that tests as true on failure, hence the negation.
    QVERIFY(!importer.importFileAtPath(path));
    // The first person with both parents and a grandparent.
    Person *root = nullptr;
    for (BaseObject *o : context.allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        if (p->familiesWithPersonAsChild().empty())
            continue;
        auto *f = static_cast<Family *>(p->familiesWithPersonAsChild().front());
        // Only the man's own parent family is looked at, so the grandparent level is sure to be on
        // the father's side. This gives the chart a family to visit beyond generation 1.
        if (f->man() && f->woman() && !f->man()->familiesWithPersonAsChild().empty()) {
            root = p;
            break;
        }
    }
    QVERIFY(root);
    Built b = build(AncestorChartBuilder::ClassName, &context, root,
                    {{AncestorChartBuilderConfiguration::GenerationsKey, 3}});
    QVERIFY(b.container);
    verifySound(*b.container);
    // The unchecked cast holds only if the chart's root object is a person box, which the next
    // check on its ID then confirms.
    auto *rootBox = static_cast<ChartCompositorPersonItemObject *>(b.container->findObjectToUseAsRoot());
    QCOMPARE(rootBox->personUniqueID(), root->uniqueID());
    // The first text line of a box is the full name. The generation 1 comparison below depends on
    // this too.
    QCOMPARE(rootBox->textLines().first(), root->fullName());
    // Generation 1 holds exactly the parents of the first parent family, in order.
    QStringList expected;
    if (!root->familiesWithPersonAsChild().empty()) {
        auto *f = static_cast<Family *>(root->familiesWithPersonAsChild().front());
        for (Person *p : {f->man(), f->woman()})
            if (p)
                expected << p->fullName();
    }
    QVERIFY(!expected.isEmpty());
    QStringList generationOne;
    int deepest = 0;
    for (auto *box : objectsOfKind<ChartCompositorPersonItemObject>(*b.container, BaseChartCompositorObject::PersonItemKind)) {
        deepest = std::max(deepest, box->generation());
        if (box->generation() == 1)
            generationOne << box->textLines().first();
    }
    // objectsOfKind() gives no useful order, so both lists are sorted. The comparison is therefore
    // about who stands in generation 1, not about their sequence.
    generationOne.sort();
    expected.sort();
    QCOMPARE(generationOne, expected);
    // The root is generation 0, so a limit of 3 reaches the great-grandparents. This is an upper
    // bound: a shallower tree passes as well.
    QVERIFY(deepest <= 3);
    QVERIFY(b.container->title().contains(root->fullName()));
}

void TestChartBuilders::chartsAreSound_data()
{
    // Twelve builders in two orientations make 24 rows. Orientation 0 is horizontal and 1
    // vertical, which gives names such as "FanChartBuilder vertical".
    QTest::addColumn<QString>("builder");
    QTest::addColumn<int>("orientation");
    for (const char *name : {"AncestorChartBuilder", "DescendantChartBuilder", "HourglassChartBuilder",
                             "TreeChartBuilder", "DoubleAncestorChartBuilder", "FanChartBuilder",
                             "GenogramChartBuilder", "FractalHTreeChartsBuilder", "FractalHVTreeChartsBuilder",
                             "FractalCircularTreeChartsBuilder", "FractalSymmetricalTreeChartsBuilder",
                             "FractalFractalTreeChartsBuilder"})
        for (int o : {0, 1})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name).arg(o ? "vertical" : "horizontal")))
                << QString::fromLatin1(name) << o;
}

void TestChartBuilders::chartsAreSound()
{
    QFETCH(QString, builder);
    QFETCH(int, orientation);
    ManagedObjectContext context;
    SyntheticTreeOptions options;
    // Each row generates its own tree, with the same size and seed, so the builders face equal
    // options and differ only in layout.
    options.personCount = 1500;
    options.seed = 7;
    SyntheticTreeGenerator::generate(&context, options);
    const ObjectList persons = context.allPersonsInContext();
    // A spread of roots: the first (founders), the middle and the last (recent persons).
    for (int index : {0, int(persons.size()) / 2, int(persons.size()) - 1}) {
        // For 1500 persons the indices are 0, 750 and 1499. One map serves all twelve builders,
        // which is why it carries the general generation limit next to separate ones for ancestors
        // and descendants.
        Built b = build(builder, &context, static_cast<Person *>(persons[size_t(index)]),
                        {{"orientation", orientation},
                         {"generations", 8},
                         {"ancestorGenerations", 6},
                         {"descendantGenerations", 6}});
        QVERIFY(b.container);
        QVERIFY(b.container->hasAnyContentInRootNode());
        verifySound(*b.container);
        // A failure inside verifySound() ends only that function. Without this check the loop
        // would go on to the next root and pile up further failures.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestChartBuilders::royalLinesDrawEachPersonOnce_data()
{
    QTest::addColumn<QString>("builder");
    // An index into the list of generations: 0 holds the founders, 31 the last of the 32
    // generations, 15 the middle.
    QTest::addColumn<int>("rootGeneration");
    QTest::newRow("ancestors of the last generation") << "AncestorChartBuilder" << 31;
    QTest::newRow("descendants of a founder") << "DescendantChartBuilder" << 0;
    QTest::newRow("hourglass from the middle") << "HourglassChartBuilder" << 15;
    QTest::newRow("tree from the middle") << "TreeChartBuilder" << 15;
    QTest::newRow("double ancestors of the last generation") << "DoubleAncestorChartBuilder" << 31;
    QTest::newRow("fan of the middle generation") << "FanChartBuilder" << 15;
    QTest::newRow("genogram of the middle generation") << "GenogramChartBuilder" << 15;
    for (const char *name : {"FractalHTreeChartsBuilder", "FractalHVTreeChartsBuilder", "FractalCircularTreeChartsBuilder",
                             "FractalSymmetricalTreeChartsBuilder", "FractalFractalTreeChartsBuilder"})
        QTest::newRow(name) << QString::fromLatin1(name) << 31;
}

// Guards against the growth of a pedigree in which lines intermarry. Counted by position, a person
// has 2 to the power of 31 ancestors 31 generations up, though only a handful of people fill those
// places. A person met again must therefore become a link to the existing box, and must not be
// expanded a second time.
void TestChartBuilders::royalLinesDrawEachPersonOnce()
{
    QFETCH(QString, builder);
    QFETCH(int, rootGeneration);
    ManagedObjectContext context;
    RoyalLinesTreeOptions options;
    options.generations = 32;
    options.couplesPerGeneration = 6;
    const auto generations = RoyalLinesTreeGenerator::generate(&context, options);
    QCOMPARE(generations.size(), 32);
    // Counts the people who really exist, summed over the generations, as the yardstick for the
    // limits below.
    int distinct = 0;
    for (const auto &g : generations)
        distinct += g.size();
    Built b = build(builder, &context, generations[rootGeneration].first(),
                    {{"generations", 31}, {"ancestorGenerations", 30}, {"descendantGenerations", 30}});
    QVERIFY(b.container);
    verifySound(*b.container);
    const int boxes = objectsOfKind<ChartCompositorPersonItemObject>(*b.container, BaseChartCompositorObject::PersonItemKind).size();
    const int links = objectsOfKind<ChartCompositorLinkObject>(*b.container, BaseChartCompositorObject::LinkKind).size();
    QVERIFY(boxes <= distinct);
    if (builder != GenogramChartBuilder::ClassName) // a few generations only
        QVERIFY(links > 0); // the lines intermarry
    // Bounds the whole chart by the number of people, not by the number of paths. If the 32
    // generations held 12 persons each, distinct would be 384 and boxes plus links could not pass
    // 768.
    QVERIFY2(boxes + links <= 2 * distinct, qPrintable(QStringLiteral("%1 + %2").arg(boxes).arg(links)));
    if (builder == AncestorChartBuilder::ClassName || builder == DoubleAncestorChartBuilder::ClassName
        || builder == FanChartBuilder::ClassName || builder.startsWith(QLatin1String("Fractal"))) {
        // The walk reaches all the way up: the founders are drawn, each once.
        int founders = 0;
        // A box counts its generation from the chart's root, while the list counts from the
        // founders. For a root taken from list index 31, a founder thus sits at box generation 31,
        // which is why rootGeneration serves both as index and as distance.
        for (auto *box : objectsOfKind<ChartCompositorPersonItemObject>(*b.container, BaseChartCompositorObject::PersonItemKind))
            founders += box->generation() == rootGeneration ? 1 : 0;
        // Six couples make at most 12 founders, so a higher count would mean duplicates or a wrong
        // generation number.
        QVERIFY(founders > 0 && founders <= 2 * options.couplesPerGeneration);
    }
}

void TestChartBuilders::collapsedPedigreeBoxesEveryAncestor_data()
{
    QTest::addColumn<QString>("builder");
    for (const char *name :
         {"AncestorChartBuilder", "DoubleAncestorChartBuilder", "HourglassChartBuilder",
          "TreeChartBuilder", "FanChartBuilder", "FractalHTreeChartsBuilder",
          "FractalHVTreeChartsBuilder", "FractalCircularTreeChartsBuilder"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Ruth's mother Mary is the sister of her father's father: Mary's parents are Ruth's
// grandparents on one side and great-grandparents on the other. Met first on the father's
// (deeper) line, they used to take their box there and lose their own parents to the
// generation limit.
void TestChartBuilders::collapsedPedigreeBoxesEveryAncestor()
{
    QFETCH(QString, builder);
    ManagedObjectContext context;
    // Creates a person in the context and returns a borrowed pointer. The calls below pass 0 as
    // gender for the men and 1 for the women.
    const auto person = [&](const char *first, int gender) {
        Person *p = context.createNewPerson();
        p->setValue("firstName", QString::fromLatin1(first));
        p->setValue("lastName", QStringLiteral("Kell"));
        p->setValue("gender", gender);
        return p;
    };
    Person *ruth = person("Ruth", 1), *frank = person("Frank", 0), *mary = person("Mary", 1),
           *george = person("George", 0), *gwen = person("Gwen", 1), *xavier = person("Xavier", 0),
           *wilma = person("Wilma", 1), *xa = person("Xander", 0), *xb = person("Xena", 1),
           *wa = person("Walter", 0), *wb = person("Wanda", 1), *top = person("Topmost", 0);
    context.createNewFamilyWithMan(frank, mary)->addChildToFamily(ruth);
    context.createNewFamilyWithMan(george, gwen)->addChildToFamily(frank);
    // This one family with two children causes the collapse. George is Ruth's grandfather and Mary
    // her mother, so Xavier and Wilma are 3 steps away through George but 2 through Mary.
    Family *xw = context.createNewFamilyWithMan(xavier, wilma);
    xw->addChildToFamily(george);
    xw->addChildToFamily(mary);
    context.createNewFamilyWithMan(xa, xb)->addChildToFamily(xavier);
    context.createNewFamilyWithMan(wa, wb)->addChildToFamily(wilma);
    context.createNewFamilyWithMan(top, nullptr)->addChildToFamily(xa);
    context.processPendingChanges();

    // With this limit the shorter way decides who is drawn. Through Mary, the parents of Xavier
    // and Wilma are at generation 3 and need boxes; through George they would be at 4 and be cut
    // off. Topmost is at 4 even by the shortest way, so he must be missing.
    const int limit = 3;
    Built b = build(builder, &context, ruth,
                    {{"generations", limit}, {"ancestorGenerations", limit},
                     {"descendantGenerations", 1}});
    QVERIFY(b.container);
    verifySound(*b.container);
    const auto boxes = b.container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
    // Shallowest generation of every ancestor, breadth first.
    QHash<Person *, int> shallowest{{ruth, 0}};
    // The list is a queue that grows during the walk, so the loop uses an index; appending could
    // invalidate iterators. Being breadth first, the walk meets a person by a shortest way first,
    // and later meetings are ignored.
    QList<Person *> queue{ruth};
    for (int i = 0; i < queue.size(); ++i) {
        const ObjectList &families = queue[i]->familiesWithPersonAsChild();
        if (families.empty())
            continue;
        // Only the first parent family is followed, so an ancestor from a second one would not be
        // expected in the chart.
        auto *parents = static_cast<Family *>(families.front());
        for (Person *parent : {parents->man(), parents->woman()})
            if (parent && !shallowest.contains(parent)) {
                shallowest.insert(parent, shallowest.value(queue[i]) + 1);
                queue << parent;
            }
    }
    for (auto it = shallowest.begin(); it != shallowest.end(); ++it) {
        const bool within = it.value() <= limit;
        // Comparing the two booleans checks both directions: an ancestor within the limit must
        // have a box, and one beyond it must not.
        QVERIFY2(boxes.contains(it.key()->uniqueID()) == within,
                 qPrintable(QStringLiteral("%1 at generation %2").arg(it.key()->fullName()).arg(it.value())));
    }
    if (builder == AncestorChartBuilder::ClassName) {
        // Having a box is not enough here: Xavier's generation must be 2, the way through Mary,
        // and not 3, the way through George.
        auto *xavierBox = static_cast<ChartCompositorPersonItemObject *>(boxes.value(xavier->uniqueID()));
        QCOMPARE(xavierBox->generation(), 2);
    }
}

void TestChartBuilders::descendantBoxesNameThePartners_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("partners shown") << true;
    QTest::newRow("partners left out") << false;
}

void TestChartBuilders::descendantBoxesNameThePartners()
{
    QFETCH(bool, shown);
    // Ada married twice; her son Ben once.
    ManagedObjectContext context;
    const auto person = [&](const char *first) {
        Person *p = context.createNewPerson();
        p->setValue("firstName", QString::fromLatin1(first));
        p->setValue("lastName", QStringLiteral("Marsh"));
        return p;
    };
    Person *ada = person("Ada"), *carl = person("Carl"), *dirk = person("Dirk"), *ben = person("Ben"),
           *eva = person("Eva");
    // Ada is the woman in both of her families. Ben belongs to the one with Carl, so he is her
    // descendant while Dirk's family has no children.
    Family *first = context.createNewFamilyWithMan(carl, ada);
    context.createNewFamilyWithMan(dirk, ada);
    context.createNewFamilyWithMan(ben, eva);
    first->addChildToFamily(ben);
    context.processPendingChanges();

    Built b = build(DescendantChartBuilder::ClassName, &context, ada,
                    {{DescendantChartBuilderConfiguration::ShowSpousesKey, shown}});
    QVERIFY(b.container);
    verifySound(*b.container);
    // Gives the text lines of a person's box, or an empty list if there is no box. The last check
    // of this test uses that empty list as proof that Carl was not drawn.
    const auto lines = [&](Person *p) {
        const auto boxes = b.container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
        auto *box = static_cast<ChartCompositorPersonItemObject *>(boxes.value(p->uniqueID()));
        return box ? box->textLines() : QStringList();
    };
    // Partners from several families share one line, joined by a semicolon in the order in which
    // the families were created, so Carl comes before Dirk.
    const QString adaPartners = QStringLiteral("\u26AD ") + carl->fullName() + QStringLiteral("; ") + dirk->fullName();
    // Comparing with the flag lets the same line serve both rows: the partner text must be there
    // for true and absent for false.
    QCOMPARE(lines(ada).contains(adaPartners), shown);
    QCOMPARE(lines(ben).contains(QStringLiteral("\u26AD ") + eva->fullName()), shown);
    // The partners are named, not drawn: no boxes of their own.
    QVERIFY(lines(carl).isEmpty());
}

void TestChartBuilders::familyChartsPlaceTheRelatives_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<int>("orientation");
    for (const char *name : {"TreeChartBuilder", "DoubleAncestorChartBuilder", "FanChartBuilder"})
        for (int o : {0, 1})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name).arg(o ? "vertical" : "horizontal")))
                << QString::fromLatin1(name) << o;
}

void TestChartBuilders::familyChartsPlaceTheRelatives()
{
    QFETCH(QString, builder);
    QFETCH(int, orientation);
    // Ruth is the middle of three children; she has a partner and a son, and a grandparent on
    // either side.
    ManagedObjectContext context;
    const auto person = [&](const char *first, int gender) {
        Person *p = context.createNewPerson();
        p->setValue("firstName", QString::fromLatin1(first));
        p->setValue("lastName", QStringLiteral("Vale"));
        p->setValue("gender", gender);
        return p;
    };
    Person *gramps = person("Gramps", 0), *granny = person("Granny", 1), *paul = person("Paul", 0),
           *mary = person("Mary", 1), *anna = person("Anna", 1), *ruth = person("Ruth", 1),
           *carl = person("Carl", 0), *zeno = person("Zeno", 0), *kid = person("Kid", 0);
    // A family with one parent gives exactly one known grandparent on each side, which keeps the
    // expected positions unambiguous.
    context.createNewFamilyWithMan(gramps, nullptr)->addChildToFamily(paul);
    context.createNewFamilyWithMan(nullptr, granny)->addChildToFamily(mary);
    Family *parents = context.createNewFamilyWithMan(paul, mary);
    // No birth dates are set, so the order in which the children are added is what the sibling
    // check further down relies on.
    for (Person *child : {anna, ruth, carl})
        parents->addChildToFamily(child);
    context.createNewFamilyWithMan(zeno, ruth)->addChildToFamily(kid);
    context.processPendingChanges();

    // No generation limits are passed, so the relatives checked below have to fit within the
    // configuration's own defaults.
    Built b = build(builder, &context, ruth, {{"orientation", orientation}});
    QVERIFY(b.container);
    verifySound(*b.container);
    const auto boxes = b.container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
    const bool horizontal = orientation == 0;
    // Along: the generations' axis; across: the axis within one generation.
    const auto along = [&](Person *p) {
        // A missing box yields NaN. Less-than and greater-than against NaN are false, so the
        // ordering checks fail instead of dereferencing a null pointer.
        auto *box = boxes.value(p->uniqueID());
        return box ? (horizontal ? box->frame().center().x() : box->frame().center().y()) : qQNaN();
    };
    const auto across = [&](Person *p) {
        auto *box = boxes.value(p->uniqueID());
        return box ? (horizontal ? box->frame().center().y() : box->frame().center().x()) : qQNaN();
    };
    if (builder == TreeChartBuilder::ClassName) {
        // Presence is checked first, so the position checks that follow compare real boxes.
        for (Person *p : {gramps, granny, paul, mary, anna, carl, kid})
            QVERIFY2(boxes.contains(p->uniqueID()), qPrintable(p->fullName()));
        QVERIFY(!boxes.contains(zeno->uniqueID())); // named in Ruth's box, not drawn
        QVERIFY(static_cast<ChartCompositorPersonItemObject *>(boxes.value(ruth->uniqueID()))
                    ->textLines()
                    .contains(QStringLiteral("\u26AD ") + zeno->fullName()));
        // Ancestors before, descendants after, siblings in Ruth's band in birth order.
        QVERIFY(along(paul) < along(ruth) && along(gramps) < along(paul));
        QVERIFY(along(kid) > along(ruth));
        // QCOMPARE allows a tiny relative difference between floating-point values, so rounding in
        // the layout does not break this.
        QCOMPARE(along(anna), along(ruth));
        QCOMPARE(along(carl), along(ruth));
        QVERIFY(across(anna) < across(ruth) && across(ruth) < across(carl));
    } else if (builder == FanChartBuilder::ClassName) {
        for (Person *p : {anna, carl, zeno, kid})
            QVERIFY(!boxes.contains(p->uniqueID()));
        // Rings outwards from Ruth, opening upwards with the father's side on the left.
        const auto radius = [&](Person *p) {
            // The distance is taken from the point (0, 0), so the fan has to be centred there.
            // Both this lambda and the next read the frame at once and therefore need a person who
            // has a box.
            const QPointF c = boxes.value(p->uniqueID())->frame().center();
            return std::hypot(c.x(), c.y());
        };
        const auto x = [&](Person *p) { return boxes.value(p->uniqueID())->frame().center().x(); };
        // Allows a little rounding where an exact comparison with zero would be too strict.
        QVERIFY(radius(ruth) < 1);
        QVERIFY(radius(paul) < radius(gramps) && radius(mary) < radius(granny));
        // Read from left to right the order has to be Gramps, Paul, the centre at 0, Mary, Granny.
        QVERIFY(x(gramps) < x(paul) && x(paul) < 0 && x(mary) > 0 && x(granny) > x(mary));
    } else {
        // This chart holds ancestors only: siblings, partner and child are left out.
        for (Person *p : {anna, carl, zeno, kid})
            QVERIFY(!boxes.contains(p->uniqueID()));
        // The father's line on one side, the mother's on the other.
        QVERIFY(along(gramps) < along(paul) && along(paul) < along(ruth));
        QVERIFY(along(granny) > along(mary) && along(mary) > along(ruth));
        QCOMPARE(across(paul), across(ruth));
    }
}

namespace {
// Three generations of the Vale family and an outsider: Gramps ∞ Granny have Paul and Uncle;
// Paul ∞ Mary have Ruth; Uncle has Cousin; Stranger is related to nobody.
struct ValeFamily
{
    // Declared before the hash because the persons belong to the context and the hash only borrows
    // them.
    ManagedObjectContext context;
    QHash<QString, Person *> p;
    ValeFamily()
    {
        context.addStandardObjectsIfMissing();
        // Only the first entry spells out std::pair; the remaining ones take over its type, a C
        // string and an int.
        for (auto [name, gender] : {std::pair{"Gramps", 0}, {"Granny", 1}, {"Paul", 0}, {"Mary", 1},
                                    {"Uncle", 0}, {"Ruth", 1}, {"Cousin", 0}, {"Stranger", 2}}) {
            Person *person = context.createNewPerson();
            person->setFirstName(QString::fromLatin1(name));
            person->setLastName(QStringLiteral("Vale"));
            person->setGender(gender);
            p.insert(QString::fromLatin1(name), person);
        }
        // The hash's index operator inserts a null pointer for an unknown key, so a misspelt name
        // here would not be reported by the lookup.
        Family *top = context.createNewFamilyWithMan(p["Gramps"], p["Granny"]);
        top->addChildToFamily(p["Paul"]);
        top->addChildToFamily(p["Uncle"]);
        context.createNewFamilyWithMan(p["Paul"], p["Mary"])->addChildToFamily(p["Ruth"]);
        // The second parent is left empty, so Cousin is tied to the rest of the family through
        // Uncle alone.
        context.createNewFamilyWithMan(p["Uncle"], nullptr)->addChildToFamily(p["Cousin"]);
        context.processPendingChanges();
    }
};

// Collects free-standing text objects such as titles and messages. The lines inside person boxes
// are not part of it.
QStringList textsOf(const ChartCompositorObjectsContainer &c)
{
    QStringList texts;
    for (auto *t : objectsOfKind<ChartCompositorTextObject>(c, BaseChartCompositorObject::TextKind))
        texts << t->text();
    return texts;
}
} // namespace

void TestChartBuilders::relationshipChartDrawsOnePath()
{
    // The two paths are Ruth, Paul, Gramps, Uncle, Cousin and the same with Granny in the middle.
    // The index counts from 0, so 1 asks for the second.
    ValeFamily f;
    // Ruth to her cousin: up to the grandparents and down again, two shortest paths (through
    // either grandparent); the second chosen.
    Built b = build(RelationshipChartBuilder::ClassName, &f.context, f.p["Ruth"],
                    {{RelationshipChartBuilderConfiguration::TargetPersonKey, f.p["Cousin"]->uniqueID()},
                     {RelationshipChartBuilderConfiguration::SelectedRelationPathIndexKey, 1}});
    QVERIFY(b.container);
    QVERIFY(!b.error);
    verifySound(*b.container);
    // The builder writes the descriptions of the paths it found into the configuration, which is
    // why they can be read here after the build.
    auto *configuration = static_cast<RelationshipChartBuilderConfiguration *>(b.configuration.get());
    QCOMPARE(configuration->currentPathsGeneratedByBuilder().size(), 2);
    QVERIFY(configuration->currentPathsGeneratedByBuilder()[0].startsWith(QStringLiteral("first cousin")));
    const auto boxes = b.container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
    // Five persons stand on one path. Drawing both paths at once would give six boxes.
    QCOMPARE(boxes.size(), 5);
    for (const char *name : {"Ruth", "Paul", "Uncle", "Cousin"})
        QVERIFY2(boxes.contains(f.p[name]->uniqueID()), name);
    // Comparing two booleans for inequality works as an exclusive or: exactly one of the
    // grandparents may be drawn, and the test leaves open which one.
    QVERIFY(boxes.contains(f.p["Granny"]->uniqueID()) != boxes.contains(f.p["Gramps"]->uniqueID()));
    // The common ancestor at the top, the two lines below it on either side.
    const auto centre = [&](const char *name) { return boxes.value(f.p[name]->uniqueID())->frame().center(); };
    QCOMPARE(centre("Ruth").y(), centre("Cousin").y());
    // Y grows downwards, so a smaller value is higher up in the chart.
    QVERIFY(centre("Paul").y() < centre("Ruth").y());
    QVERIFY(centre("Ruth").x() < centre("Cousin").x());
    // The separator keeps a match from running across the end of one text into the next.
    QVERIFY(textsOf(*b.container).join('|').contains(QStringLiteral("first cousin")));
    // A path index past the end draws the last path.
    Built clamped = build(RelationshipChartBuilder::ClassName, &f.context, f.p["Ruth"],
                          {{RelationshipChartBuilderConfiguration::TargetPersonKey, f.p["Cousin"]->uniqueID()},
                           {RelationshipChartBuilderConfiguration::SelectedRelationPathIndexKey, 99}});
    // With two paths, index 99 has to fall back to index 1, the path drawn above, so the same five
    // person IDs are expected.
    QCOMPARE(clamped.container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable().keys(),
             boxes.keys());
}

void TestChartBuilders::relationshipChartWithoutAPathSaysSo_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("bloodlines");
    QTest::addColumn<QString>("message");
    QTest::newRow("the same person") << "Ruth" << false << "same person";
    QTest::newRow("unrelated") << "Stranger" << false << "are not related";
    QTest::newRow("related by marriage only, blood lines asked") << "Mary" << true << "not related by blood";
    QTest::newRow("no target") << "" << false << "Choose the person";
}

// Having no path to draw is an answer for the reader, not a failure: the build still has to
// deliver a container without an error, and the explanation appears as text inside the chart.
void TestChartBuilders::relationshipChartWithoutAPathSaysSo()
{
    QFETCH(QString, target);
    QFETCH(bool, bloodlines);
    QFETCH(QString, message);
    ValeFamily f;
    // Paul's wife Mary: related to Paul only by marriage.
    Person *start = target == QLatin1String("Mary") ? f.p["Paul"] : f.p["Ruth"];
    Built b = build(RelationshipChartBuilder::ClassName, &f.context, start,
                    {{RelationshipChartBuilderConfiguration::TargetPersonKey,
                      target.isEmpty() ? QString() : f.p[target]->uniqueID()},
                     {RelationshipChartBuilderConfiguration::ShowOnlyBloodlinesKey, bloodlines}});
    QVERIFY(b.container);
    QVERIFY(!b.error);
    QVERIFY(b.container->hasAnyContentInRootNode());
    // On failure the joined texts are printed, which shows the message that came instead.
    QVERIFY2(textsOf(*b.container).join('|').contains(message), qPrintable(textsOf(*b.container).join('|')));
    // The list of paths has to be empty, so that nothing is offered for selection when there is no
    // path.
    QVERIFY(static_cast<RelationshipChartBuilderConfiguration *>(b.configuration.get())
                ->currentPathsGeneratedByBuilder()
                .isEmpty());
}

void TestChartBuilders::sociogramIsBounded()
{
    ValeFamily f;
    // Ruth with 40 friends, and the first friend with a godchild of their own.
    QVector<Person *> friends;
    for (int i = 0; i < 40; ++i) {
        Person *other = f.context.createNewPerson();
        other->setFirstName(QStringLiteral("Friend%1").arg(i));
        // The association is an object of its own with two ends. Ruth is the "person" end of all
        // 40, and each friend is the "associatePerson" end.
        BaseObject *relation = f.context.insertNewObject(QStringLiteral("AssociateRelation"));
        relation->setToOne(QStringLiteral("person"), f.p["Ruth"]);
        relation->setToOne(QStringLiteral("associatePerson"), other);
        relation->setValue(QStringLiteral("relationDescription"), QStringLiteral("Friend"));
        friends << other;
    }
    BaseObject *godchild = f.context.insertNewObject(QStringLiteral("AssociateRelation"));
    // Here Cousin is the "person" end and the friend the "associatePerson" end. Getting from the
    // friend to Cousin means following the relation backwards, so the two-level check below covers
    // that direction too.
    godchild->setToOne(QStringLiteral("person"), f.p["Cousin"]);
    godchild->setToOne(QStringLiteral("associatePerson"), friends[0]);
    godchild->setValue(QStringLiteral("relationDescription"), QStringLiteral("Godparent"));
    f.context.processPendingChanges();
    // The container is destroyed when the lambda returns, so the box pointers in the returned map
    // are no longer valid. Use only its size and its keys.
    const auto boxesOf = [&](int maximum, int levels) {
        Built b = build(SociogramChartBuilder::ClassName, &f.context, f.p["Ruth"],
                        {{"maximumAssociates", maximum}, {"associateLevels", levels}});
        verifySound(*b.container);
        return b.container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
    };
    // Ten associates plus Ruth herself.
    QCOMPARE(boxesOf(10, 1).size(), 11);
    // The limit of 100 is above the 40 friends, so all of them are drawn with Ruth.
    QCOMPARE(boxesOf(100, 1).size(), 41);
    // The friend's association with Cousin is one more step out.
    QVERIFY(!boxesOf(100, 1).contains(f.p["Cousin"]->uniqueID()));
    QVERIFY(boxesOf(100, 2).contains(f.p["Cousin"]->uniqueID()));
    // A stored maximum past the hard limit is held to it.
    QCOMPARE(boxesOf(1000000, 1).size(), 41);
    Built lonely = build(SociogramChartBuilder::ClassName, &f.context, f.p["Stranger"]);
    // This is a list lookup, so the whole text must match, unlike the substring searches in the
    // joined texts of the relationship tests.
    QVERIFY(textsOf(*lonely.container).contains(QStringLiteral("This person has no associates.")));
}

void TestChartBuilders::genogramDrawsTheSymbols()
{
    ValeFamily f;
    f.p["Gramps"]->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"));
    // Paul is a parent in one family only, so the front one is his marriage to Mary.
    static_cast<Family *>(f.p["Paul"]->familiesWithPersonAsParent().front())
        ->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Divorce"));
    f.context.processPendingChanges();
    // Two generations up from Ruth reach Gramps and Granny. Cousin is no ancestor of hers and
    // comes in through Uncle, their other son.
    Built b = build(GenogramChartBuilder::ClassName, &f.context, f.p["Ruth"],
                    {{"ancestorGenerations", 2}, {"descendantGenerations", 1}});
    QVERIFY(b.container);
    verifySound(*b.container);
    const auto boxes = b.container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
    // From the grandfather down: the grandparents, their sons with Mary, and the grandchildren.
    QCOMPARE(boxes.size(), 7);
    QVERIFY(!boxes.contains(f.p["Stranger"]->uniqueID()));
    int squares = 0, circles = 0, crosses = 0, lines = 0;
    for (auto *shape : objectsOfKind<ChartCompositorShapeObject>(*b.container, BaseChartCompositorObject::ShapeKind)) {
        // Each comparison adds 1 when true and 0 when false. Polylines are told apart by stacking
        // order: above 1 they count as crosses, below 0 as connecting lines, and anything between
        // is left out of both counts.
        squares += shape->shapeType() == ChartCompositorShapeObject::RectangleShape;
        circles += shape->shapeType() == ChartCompositorShapeObject::EllipseShape;
        crosses += shape->shapeType() == ChartCompositorShapeObject::PolylineShape && shape->zOrder() > 1;
        lines += shape->shapeType() == ChartCompositorShapeObject::PolylineShape && shape->zOrder() < 0;
    }
    // Men: Gramps, Paul, Uncle, Cousin; women: Granny, Mary, Ruth (with her second outline).
    QCOMPARE(squares, 4);
    // Three women give three circles, and the second outline around Ruth, the person the chart is
    // about, makes the fourth.
    QCOMPARE(circles, 4);
    QCOMPARE(crosses, 2); // Gramps's cross
    // A lower bound only, so the routing of the connecting lines can change without touching this
    // test.
    QVERIFY(lines > 6);
    // The grandparents one row above their sons, the grandchildren below.
    const auto y = [&](const char *name) { return boxes.value(f.p[name]->uniqueID())->frame().top(); };
    // The rows are compared by the top edges of the boxes, with smaller values higher up.
    QVERIFY(y("Gramps") < y("Paul"));
    QCOMPARE(y("Paul"), y("Uncle"));
    QCOMPARE(y("Paul"), y("Mary"));
    QVERIFY(y("Paul") < y("Ruth"));
    QCOMPARE(y("Ruth"), y("Cousin"));
}

void TestChartBuilders::noPersonGivesError()
{
    ManagedObjectContext empty;
    // Neither a person nor any data is given, so gathering the input has to fail and no layout is
    // attempted.
    Built b = build(AncestorChartBuilder::ClassName, &empty, nullptr);
    QVERIFY(!b.container);
    QVERIFY(b.error);
    QCOMPARE(b.error.code(), int(BaseChartBuilder::NoPersonErrorCode));
    QVERIFY(!b.error.localizedDescription().startsWith('_'));
}

// Drives the builder directly, because build() passes a flag that is never set.
void TestChartBuilders::cancelledBuildStops()
{
    ManagedObjectContext context;
    SyntheticTreeOptions options;
    options.personCount = 3000;
    SyntheticTreeGenerator::generate(&context, options);
    auto builder = builderFor(DescendantChartBuilder::ClassName);
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    // No person is set, yet gathering is expected to succeed, since this context is full of
    // people; in noPersonGivesError it is empty.
    configuration->setValue("generations", 99);
    builder->setConfiguration(configuration.get());
    Error error;
    auto input = builder->gatherBuildInput(&context, &error);
    QVERIFY(input);
    // The flag is set before the layout starts. The builder has to notice it and return nothing,
    // not a partly built container.
    std::atomic_bool cancelled{true};
    QVERIFY(!builder->buildContainer(*input, cancelled));
}

// The moc output is included below because the class with Q_OBJECT is defined in a source file,
// not in a header; without it the meta object would be undefined at link time.
ALR_TEST_MAIN(TestChartBuilders)
#include "tst_chartbuilders.moc"
