// The interactive tree's builders: what they show around a root, pedigree collapse, the card
// limit, non-overlapping layout and hit testing; and the info actions with their model changes.

#include "core/configuration/ConfigurationController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/RoyalLinesTreeGenerator.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/trees/InteractiveTreeViewActionsHost.h"
#include "core/trees/InteractiveTreeViewBaseBuilder.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewInfoActions.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"

#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QUndoStack>

#include <random>

namespace {
// Passing the context in lets each test keep its own model. The shared last name is the same for
// all persons made here, so tests tell them apart by pointer, not by name.
Person *person(ManagedObjectContext &c, const QString &first, int gender)
{
    Person *p = c.createNewPerson();
    p->setFirstName(first);
    p->setLastName(QStringLiteral("Fenwick"));
    p->setGender(gender);
    return p;
}

// Either parent may be null, and that is how tests set up a family with an open place. The
// children are added in list order, and an empty list gives a couple without children.
Family *family(ManagedObjectContext &c, Person *man, Person *woman, const QList<Person *> &children)
{
    Family *f = c.createNewFamilyWithMan(man, woman);
    for (Person *child : children)
        f->addChildToFamily(child);
    return f;
}

// Infos of persons that are not link cards, by person.
QHash<const Person *, int> firstPlaces(const InteractiveTreeViewInfoContainer &container)
{
    // The value is a count rather than a flag, because a missing key starts at 0 and each full
    // card adds one. A person drawn in full twice therefore ends at 2, and the callers' comparison
    // with 1 fails. The kind has to be tested before the cast, since static_cast does no check of
    // its own.
    QHash<const Person *, int> out;
    for (const auto &info : container.infos())
        if (info->kind() == InteractiveTreeViewBaseInfo::PersonKind
            && !static_cast<InteractiveTreeViewPersonInfo *>(info.get())->isLink())
            ++out[static_cast<InteractiveTreeViewPersonInfo *>(info.get())->person()];
    return out;
}

// Stands in for the user interface behind the actions. It carries nothing out: requests are put in
// lists, so a test can see what was asked for while the model stays untouched by the host. The
// fields are read at the moment of each call, so a test can change them between two menus.
struct FakeHost : InteractiveTreeViewActionsHost
{
    // Null until a test sets it, which has to happen before an action asks for the context.
    ManagedObjectContext *context = nullptr;
    bool readOnly = false;
    QList<BaseObject *> deletionRequests;
    QList<BaseObject *> created;
    QList<BaseObject *> edits;
    // While this is null the completion is not called at all. Otherwise it runs at once, before
    // the request returns.
    Person *personToPick = nullptr;
    ManagedObjectContext *actionsManagedObjectContext() const override { return context; }
    bool actionsAreInReadOnlyMode() const override { return readOnly; }
    void actionsRequestExistingPerson(const InteractiveTreeViewBaseInfo *,
                                      std::function<void(Person *)> completion) override
    {
        if (personToPick)
            completion(personToPick);
    }
    void actionsRequestExistingFamily(const InteractiveTreeViewBaseInfo *,
                                      std::function<void(Family *)>) override
    {
    }
    void actionsRequestEditMode(BaseObject *object) override { edits << object; }
    // Only records the object. Whether it really goes is left to the host, so after this call it
    // is still in the model.
    void actionsRequestDeletion(BaseObject *object) override { deletionRequests << object; }
    void actionsRequestAssociates(BaseObject *) override {}
    void actionsRequestFocus(const InteractiveTreeViewBaseInfo *) override {}
    void actionsDidCreateObject(BaseObject *object) override { created << object; }
};

// A synthetic tree with a builder of the family tree over it.
struct SyntheticFixture
{
    // The body runs after all members are initialised, so the builder already exists here. The
    // builder is given the address of the configuration, which is why a test can still change
    // values on the fixture between construction and build().
    explicit SyntheticFixture(int persons, quint32 seed = 1)
    {
        // Switched off before the generator runs, so that creating hundreds of persons does not
        // pass through the undo machinery.
        context.setUndoRegistrationEnabled(false);
        SyntheticTreeOptions options;
        options.personCount = persons;
        options.seed = seed;
        SyntheticTreeGenerator::generate(&context, options);
        builder->setConfiguration(&configuration);
    }
    // May be called repeatedly with different roots. Each call refills the same container, so
    // infos from an earlier build must not be kept across it.
    void build(BaseObject *root)
    {
        builder->buildInfoContainer(&container, interactiveTreeSelectionValue(root));
    }
    // The order of these members matters. They are destroyed in reverse, so the container and the
    // builder go before the configuration and the context they work with.
    ManagedObjectContext context;
    InteractiveTreeViewConfiguration configuration;
    // The empty name selects the family tree builder, the fallback that the "empty" row of the
    // name table checks.
    std::unique_ptr<InteractiveTreeViewBaseBuilder> builder =
        InteractiveTreeViewBaseBuilder::createBuilderWithClassName({});
    InteractiveTreeViewInfoContainer container;
};

// Separators become "---", so comparing the lists also checks where the groups of a menu are
// divided.
QStringList identifiers(const QList<InteractiveTreeViewInfoActionPtr> &actions)
{
    QStringList out;
    for (const auto &a : actions)
        out << (a->isSeparator() ? QStringLiteral("---") : a->identifier());
    return out;
}
} // namespace

// Qt Test runs each private slot as a test and calls a slot with the suffix _data first to fill
// the rows of its namesake. Because the class uses Q_OBJECT inside a .cpp file, the moc output has
// to be included at the end.
class TestInteractiveTreeBuilders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, so the class is registered before any test
    // makes a configuration.
    void initTestCase() { InteractiveTreeViewConfiguration::registerConfigurationClass(); }
    void builderNamesComeFromTheTable_data();
    void builderNamesComeFromTheTable();
    void sampleTreeShowsTheRootsRelatives();
    void missingParentsGetAddCards();
    void associatesBuilderListsBothDirections();
    void pedigreeCollapseShowsEachPersonOnce();
    void cardLimitStopsTheBuild();
    void noTwoCardsOverlap_data();
    void noTwoCardsOverlap();
    void hitTestingFindsTheCardUnderAPoint();
    void familyRootShowsItsRepresentative();
    void addNewRelativeLinksAndUndoesInOneStep_data();
    void addNewRelativeLinksAndUndoesInOneStep();
    void addExistingRelativeRefusesCycles();
    void deleteOnlyAsksTheHost();
    void readOnlyOffersNoChangingActions();
};

void TestInteractiveTreeBuilders::builderNamesComeFromTheTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Qt Test turns plain string literals into QString for these columns, so no wrapping is
    // needed.
    QTest::newRow("tree") << "InteractiveTreeViewTreeBuilder" << "InteractiveTreeViewTreeBuilder";
    QTest::newRow("associates") << "InteractiveTreeViewAssociatePersonsBuilder"
                                << "InteractiveTreeViewAssociatePersonsBuilder";
    // The name of a real class that is not a builder must give the default builder, not null and
    // not an object of that class.
    QTest::newRow("unknown") << "QObject" << "InteractiveTreeViewTreeBuilder";
    QTest::newRow("empty") << "" << "InteractiveTreeViewTreeBuilder";
}

// Checks the name and the created object separately, so the validation and the factory cannot
// drift apart. The second check also calls through the result, so it relies on a builder being
// returned for unknown names too.
void TestInteractiveTreeBuilders::builderNamesComeFromTheTable()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(InteractiveTreeViewBaseBuilder::validatedBuilderClassName(name), expected);
    QCOMPARE(InteractiveTreeViewBaseBuilder::createBuilderWithClassName(name)->builderClassName(),
             expected);
}

void TestInteractiveTreeBuilders::sampleTreeShowsTheRootsRelatives()
{
    ManagedObjectContext context;
    if (!SampleTreeFixture::importSampleTree(&context))
        QSKIP("sample tree missing");
    // A person with both parents, a sibling, a partner and a child.
    Person *root = nullptr;
    // Takes the first person who has all the relatives checked below, instead of relying on a
    // fixed name in the sample. The three emptiness tests come first because front() needs a list
    // with at least one entry.
    for (BaseObject *o : context.allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        if (p->familiesWithPersonAsChild().empty() || p->allPartners().empty()
            || p->allChildren().empty())
            continue;
        auto *f = static_cast<Family *>(p->familiesWithPersonAsChild().front());
        // The person is one of these children, so a size above 1 means at least one sibling.
        if (f->man() && f->woman() && f->children().size() > 1) {
            root = p;
            break;
        }
    }
    // If no person fits, the test fails here instead of passing with nothing checked.
    QVERIFY(root);
    InteractiveTreeViewConfiguration configuration;
    auto builder = InteractiveTreeViewBaseBuilder::createBuilderWithClassName({});
    builder->setConfiguration(&configuration);
    InteractiveTreeViewInfoContainer container;
    builder->buildInfoContainer(&container, interactiveTreeSelectionValue(root));

    QCOMPARE(container.rootObjectInfo(), container.infoForObject(root));
    QCOMPARE(container.rootObjectInfo()->generation(), 0);
    // An object without an info yields 999, a value none of the comparisons expects. A missing
    // relative then shows up as a failed comparison instead of a null dereference.
    auto generationOf = [&](BaseObject *o) {
        InteractiveTreeViewBaseInfo *info = container.infoForObject(o);
        return info ? info->generation() : 999;
    };
    // This is the same first family that the search above examined, so both parents are known to
    // be set. Generations count down towards ancestors and up towards descendants: parents and
    // their family are at -1, siblings and partners at 0, children at 1.
    auto *parents = static_cast<Family *>(root->familiesWithPersonAsChild().front());
    QCOMPARE(generationOf(parents->man()), -1);
    QCOMPARE(generationOf(parents->woman()), -1);
    QCOMPARE(generationOf(parents), -1);
    for (BaseObject *sibling : parents->children())
        QCOMPARE(generationOf(sibling), 0);
    for (BaseObject *partner : root->allPartners())
        QCOMPARE(generationOf(partner), 0);
    for (BaseObject *child : root->allChildren())
        QCOMPARE(generationOf(child), 1);
    // Relatives can be reached by more than one path, for example a child through either parent.
    // Each may still have just one full card.
    const auto places = firstPlaces(container);
    for (auto it = places.begin(); it != places.end(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key()->fullName()));
}

void TestInteractiveTreeBuilders::missingParentsGetAddCards()
{
    ManagedObjectContext context;
    Person *root = person(context, "Iris", Person::Female);
    Person *father = person(context, "Owen", Person::Male);
    family(context, father, nullptr, {root});
    InteractiveTreeViewConfiguration configuration;
    // With the root at 0 and the father at -1, the father's missing parents belong at -2, so two
    // generations are needed to reach them.
    configuration.setValue(InteractiveTreeViewConfiguration::GenerationsUpKey, 2);
    auto builder = InteractiveTreeViewBaseBuilder::createBuilderWithClassName({});
    builder->setConfiguration(&configuration);
    InteractiveTreeViewInfoContainer container;
    builder->buildInfoContainer(&container, interactiveTreeSelectionValue(root));

    // The root lacks a mother; the father lacks both parents (still within two generations).
    QList<QPair<Person *, int>> adds;
    for (const auto &info : container.infos())
        if (info->kind() == InteractiveTreeViewBaseInfo::AddRelativeKind) {
            auto *add = static_cast<InteractiveTreeViewAddRelativeInfo *>(info.get());
            adds.push_back({add->personToAddTo(), int(add->relation())});
            // An add card sits one generation above the person it belongs to: -1 for the root's
            // missing mother, -2 for the father's missing parents.
            QCOMPARE(add->generation(), add->personToAddTo() == root ? -1 : -2);
            // No object stands behind an add card, so it has nothing to offer for selection.
            QVERIFY(!add->objectForSelection().isValid());
        }
    // One open place for the root and two for the father make three. Together with the three
    // distinct pairs looked up next, this size rules out duplicates and extra cards.
    QCOMPARE(adds.size(), 3);
    QVERIFY(adds.contains({root, int(InteractiveTreeRelation::Mother)}));
    QVERIFY(adds.contains({father, int(InteractiveTreeRelation::Father)}));
    QVERIFY(adds.contains({father, int(InteractiveTreeRelation::Mother)}));

    // The builder is not given the configuration again, so a rebuild has to read the current value
    // and also drop the add cards left in the container by the first build.
    configuration.setValue(InteractiveTreeViewConfiguration::ShowAddRelativeCardsKey, false);
    builder->buildInfoContainer(&container, interactiveTreeSelectionValue(root));
    for (const auto &info : container.infos())
        QVERIFY(info->kind() != InteractiveTreeViewBaseInfo::AddRelativeKind);
}

void TestInteractiveTreeBuilders::associatesBuilderListsBothDirections()
{
    ManagedObjectContext context;
    Person *root = person(context, "Mara", Person::Female);
    Person *godparent = person(context, "Tobias", Person::Male);
    Person *witness = person(context, "Lena", Person::Female);
    // Belongs to the same context but to no relation. The exact comparison of the sets below fails
    // if he is listed.
    person(context, "Unrelated", Person::Male);
    // In this relation the root is the "person" side and the godparent the associate. The second
    // relation has the root on the associate side, so a builder that follows one direction only
    // would miss the witness.
    BaseObject *own = context.insertNewObject(QStringLiteral("AssociateRelation"));
    own->setValue(QStringLiteral("relationDescription"), QStringLiteral("Godparent"));
    own->setToOne(QStringLiteral("person"), root);
    own->setToOne(QStringLiteral("associatePerson"), godparent);
    BaseObject *theirs = context.insertNewObject(QStringLiteral("AssociateRelation"));
    theirs->setValue(QStringLiteral("relationDescription"), QStringLiteral("Witness"));
    theirs->setToOne(QStringLiteral("person"), witness);
    theirs->setToOne(QStringLiteral("associatePerson"), root);

    auto builder = InteractiveTreeViewBaseBuilder::createBuilderWithClassName(
        InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
    // No configuration is set on this builder, so it has to manage without one.
    InteractiveTreeViewInfoContainer container;
    builder->buildInfoContainer(&container, interactiveTreeSelectionValue(root));
    QCOMPARE(container.rootObjectInfo(), container.infoForObject(root));
    // Persons go into a set, where repeats vanish, but relation titles go into a list, so a
    // relation shown twice would fail the comparison.
    QSet<Person *> persons;
    QStringList relations;
    for (const auto &info : container.infos()) {
        if (info->kind() == InteractiveTreeViewBaseInfo::PersonKind)
            persons.insert(static_cast<InteractiveTreeViewPersonInfo *>(info.get())->person());
        if (info->kind() == InteractiveTreeViewBaseInfo::AssociateRelationKind)
            relations << static_cast<InteractiveTreeViewAssociateRelationInfo *>(info.get())->relationTitle();
    }
    QCOMPARE(persons, (QSet<Person *>{root, godparent, witness}));
    // Sorting keeps the test independent of the order in which the builder adds the infos.
    relations.sort();
    QCOMPARE(relations, (QStringList{"Godparent", "Witness"}));
    // The selection value of a relation's info must lead back to the relation itself, not to one
    // of the two persons it joins.
    QCOMPARE(interactiveTreeObjectFromSelectionValue(container.infoForObject(own)->objectForSelection()), own);
}

void TestInteractiveTreeBuilders::pedigreeCollapseShowsEachPersonOnce()
{
    ManagedObjectContext context;
    context.setUndoRegistrationEnabled(false);
    const auto generations = RoyalLinesTreeGenerator::generate(&context, {24, 4, 7});
    // The root comes from the last generation, so all the others can lie above it. That is why the
    // build goes 24 generations up and none down.
    Person *root = generations.last().first();
    InteractiveTreeViewConfiguration configuration;
    configuration.setValue(InteractiveTreeViewConfiguration::GenerationsUpKey, 24);
    configuration.setValue(InteractiveTreeViewConfiguration::GenerationsDownKey, 0);
    auto builder = InteractiveTreeViewBaseBuilder::createBuilderWithClassName({});
    builder->setConfiguration(&configuration);
    InteractiveTreeViewInfoContainer container;
    builder->buildInfoContainer(&container, interactiveTreeSelectionValue(root));

    const auto places = firstPlaces(container);
    int links = 0;
    for (const auto &info : container.infos())
        if (info->kind() == InteractiveTreeViewBaseInfo::PersonKind) {
            auto *p = static_cast<InteractiveTreeViewPersonInfo *>(info.get());
            if (!p->isLink())
                continue;
            ++links;
            // A link points at the person's first card, which is not a link itself.
            QCOMPARE(p->linkedInfo()->person(), p->person());
            QVERIFY(!p->linkedInfo()->isLink());
        }
    // A repeated ancestor must turn up as a link, which firstPlaces() leaves out, so each count
    // stays at 1.
    for (auto it = places.begin(); it != places.end(); ++it)
        QCOMPARE(it.value(), 1);
    // Without a single link no ancestor would have repeated, and the checks inside the loop above
    // would have proved nothing.
    QVERIFY(links > 0);
    // Linear in the persons: each distinct ancestor at most once, plus one link per repeat.
    QVERIFY(places.size() <= 24 * 8 + 1);
    // The bound grows with the number of distinct persons. At the most allowed, 193, it is 4 * 201
    // = 804 cards, whereas following every line without links would double at each step and reach
    // 2^24, over 16 million, in the top generation alone.
    QVERIFY(container.cardCount() < 4 * (places.size() + 8));
    // Shows that the small number of cards comes from the links and not from the card limit
    // cutting the build short.
    QVERIFY(!container.isTruncated());
}

void TestInteractiveTreeBuilders::cardLimitStopsTheBuild()
{
    SyntheticFixture f(2000);
    f.configuration.setValue(InteractiveTreeViewConfiguration::MaximumNumberOfCardsKey, 40);
    // Set far beyond need, so that the card limit ends the build and not the depth.
    f.configuration.setValue(InteractiveTreeViewConfiguration::GenerationsDownKey, 99);
    // A founder has far more than 40 descendants.
    Person *founder = nullptr;
    for (BaseObject *o : f.context.allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        // A founder is a person without a parental family who has children. The first one found is
        // used.
        if (p->familiesWithPersonAsChild().empty() && !p->allChildren().empty()) {
            founder = p;
            break;
        }
    }
    QVERIFY(founder);
    f.build(founder);
    // The limit is inclusive, so exactly 40 cards are allowed. The root must be present even in a
    // truncated tree, since the view has nothing to centre on without it.
    QVERIFY(f.container.isTruncated());
    QVERIFY(f.container.cardCount() <= 40);
    QVERIFY(f.container.rootObjectInfo());
}

void TestInteractiveTreeBuilders::noTwoCardsOverlap_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("allDescendants");
    // The casts are needed because Qt Test requires the type of each value to match its column,
    // and a plain 1 would be an int.
    QTest::newRow("seed 1") << quint32(1) << false;
    QTest::newRow("seed 2, all descendants") << quint32(2) << true;
    QTest::newRow("seed 3") << quint32(3) << false;
}

void TestInteractiveTreeBuilders::noTwoCardsOverlap()
{
    QFETCH(quint32, seed);
    QFETCH(bool, allDescendants);
    SyntheticFixture f(600, seed);
    if (allDescendants)
        f.configuration.setValue(InteractiveTreeViewConfiguration::GenerationsDownKey, 99);
    const ObjectList persons = f.context.allPersonsInContext();
    // The standard fixes the sequence of mt19937, so a seed picks the same roots in every run and
    // a failing row can be repeated. The modulo keeps the index inside the list, which must not be
    // empty.
    std::mt19937 random(seed);
    for (int round = 0; round < 8; ++round) {
        auto *root = static_cast<Person *>(persons[random() % persons.size()]);
        f.build(root);
        std::vector<QRectF> rects;
        // Cards and families must keep clear of each other. Other infos, such as the connections,
        // are left out of the comparison.
        for (const auto &info : f.container.infos())
            if (info->isCard() || info->kind() == InteractiveTreeViewBaseInfo::FamilyKind)
                rects.push_back(info->rect());
        // Sorted by left edge so that the inner loop can stop early: once a rectangle starts at or
        // beyond the right edge of the current one, so do all that follow.
        std::sort(rects.begin(), rects.end(),
                  [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
        // For a rectangle from 0 to 100, one starting at 90 is still compared and one starting at
        // 100 ends the inner loop. Edges that merely touch do not count as an overlap, in the
        // loop's condition or in QRectF::intersects().
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size() && rects[j].left() < rects[i].right(); ++j)
                QVERIFY2(!rects[i].intersects(rects[j]),
                         qPrintable(QStringLiteral("%1 overlaps in round %2").arg(root->fullName()).arg(round)));
    }
}

void TestInteractiveTreeBuilders::hitTestingFindsTheCardUnderAPoint()
{
    SyntheticFixture f(400);
    f.build(f.context.allPersonsInContext()[200]);
    const InteractiveTreeViewInfoContainer &container = f.container;
    // Makes sure that the loop below has a real tree to walk through.
    QVERIFY(container.count() > 5);
    for (const auto &info : container.infos()) {
        if (info->kind() == InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind)
            continue;
        // Compares pointers, so the hit must be this very info and not a neighbour or one lying
        // over it. Connections are skipped above, so nothing is claimed about the centre of their
        // rectangles.
        QCOMPARE(container.infoAtPoint(info->rect().center()), info.get());
    }
    const QRectF bounds = container.bounds();
    // A point 50 to the right of and below the far corner lies outside everything, and a miss is
    // reported as null.
    QVERIFY(!container.infoAtPoint(bounds.bottomRight() + QPointF(50, 50)));
    // Between two generations, away from any line, nothing is hit.
    QVERIFY(!container.infoAtPoint(QPointF(bounds.left() - 10, 0)));
    // Counts the connections as well, so the bounds have to cover every info and the search by
    // rectangle must not drop any kind.
    QVERIFY(container.infosInRect(bounds).size() == size_t(container.count()));
}

void TestInteractiveTreeBuilders::familyRootShowsItsRepresentative()
{
    ManagedObjectContext context;
    Person *man = person(context, "Piet", Person::Male);
    Person *woman = person(context, "Anke", Person::Female);
    Person *child = person(context, "Joris", Person::Male);
    Family *f = family(context, man, woman, {child});
    auto builder = InteractiveTreeViewBaseBuilder::createBuilderWithClassName({});
    InteractiveTreeViewInfoContainer container;
    builder->buildInfoContainer(&container, interactiveTreeSelectionValue(f));
    QVERIFY(container.rootObjectInfo());
    // The family itself is the root info, while the numbering starts at its parents: the man is at
    // 0 and the child at 1.
    QCOMPARE(container.rootObjectInfo()->kind(), InteractiveTreeViewBaseInfo::FamilyKind);
    QCOMPARE(container.infoForObject(man)->generation(), 0);
    QCOMPARE(container.infoForObject(child)->generation(), 1);
    // A deleted root leaves the container empty.
    context.removePerson(man, false);
    context.deleteObject(f);
    // The container still holds the tree of the first build. Ending up empty therefore shows that
    // a build clears the old content even when there is no root left to show.
    builder->buildInfoContainer(&container, interactiveTreeSelectionValue(f));
    QVERIFY(container.isEmpty());
}

void TestInteractiveTreeBuilders::addNewRelativeLinksAndUndoesInOneStep_data()
{
    QTest::addColumn<int>("relation");
    // The relation travels as an int, so the column needs no metatype for the enum. The test casts
    // it back.
    QTest::newRow("father") << int(InteractiveTreeRelation::Father);
    QTest::newRow("mother") << int(InteractiveTreeRelation::Mother);
    QTest::newRow("partner") << int(InteractiveTreeRelation::Partner);
    QTest::newRow("child") << int(InteractiveTreeRelation::Child);
    QTest::newRow("sibling") << int(InteractiveTreeRelation::Sibling);
}

void TestInteractiveTreeBuilders::addNewRelativeLinksAndUndoesInOneStep()
{
    QFETCH(int, relation);
    ManagedObjectContext context;
    Person *root = person(context, "Nora", Person::Female);
    // Finishes the creation of the root as a change of its own. If its group stayed open, the
    // action could join it, and the single undo below would take the root away too. The three
    // counts are taken after this for the same reason.
    context.processPendingChanges();
    context.closeUndoGroup();
    const int steps = context.undoStack()->count();
    const int persons = context.personCountInContext();
    const int families = context.familyCountInContext();

    FakeHost host;
    host.context = &context;
    InteractiveTreeViewInfoActions actions(&host);
    InteractiveTreeViewInfoContainer container;
    container.setActionsProvider(&actions);
    auto builder = InteractiveTreeViewBaseBuilder::createBuilderWithClassName({});
    builder->buildInfoContainer(&container, interactiveTreeSelectionValue(root));
    const auto menu = container.rootObjectInfo()->availableActions();
    const auto add = InteractiveTreeViewInfoAction::findActionWithIdentifier(menu, QStringLiteral("addRelative"));
    QVERIFY(add);
    // Indexed by the relation, so the names must stand in the order of the enum's values: index 3
    // gives "Child" and the identifier "addNewChild".
    static const char *names[] = {"Father", "Mother", "Partner", "Child", "Sibling"};
    auto item = InteractiveTreeViewInfoAction::findActionWithIdentifier(
        add->subActions(), QStringLiteral("addNew") + QLatin1String(names[relation]));
    QVERIFY(item);
    QVERIFY(item->perform());
    // A family has to be created as well, since the root starts with none, but the host is told of
    // one object only, the person. The cast below depends on that.
    QCOMPARE(host.created.size(), 1);
    auto *relative = static_cast<Person *>(host.created.first());
    switch (InteractiveTreeRelation(relation)) {
    case InteractiveTreeRelation::Father:
        QCOMPARE(static_cast<Family *>(root->familiesWithPersonAsChild().front())->man(), relative);
        QCOMPARE(relative->gender(), int(Person::Male));
        break;
    case InteractiveTreeRelation::Mother:
        QCOMPARE(static_cast<Family *>(root->familiesWithPersonAsChild().front())->woman(), relative);
        break;
    case InteractiveTreeRelation::Partner:
        // The root is female, so the new partner is expected to be male. Comparing whole lists
        // also shows that there is no second partner.
        QVERIFY(root->allPartners() == ObjectList{relative});
        QCOMPARE(relative->gender(), int(Person::Male));
        break;
    case InteractiveTreeRelation::Child:
        QVERIFY(root->allChildren() == ObjectList{relative});
        // The root takes the woman's place in the new family according to her own gender.
        QCOMPARE(static_cast<Family *>(root->familiesWithPersonAsParent().front())->woman(), root);
        break;
    case InteractiveTreeRelation::Sibling:
        // The root had no parental family, so one is made that holds both. The comparison includes
        // the order, with the root first.
        QVERIFY(static_cast<Family *>(root->familiesWithPersonAsChild().front())->children()
                == (ObjectList{root, relative}));
        break;
    }
    // The new person, the new family and the links between them must together count as one step,
    // or the user would have to undo several times.
    QCOMPARE(context.undoStack()->count(), steps + 1);
    context.undo();
    context.processPendingChanges();
    QCOMPARE(context.personCountInContext(), persons);
    QCOMPARE(context.familyCountInContext(), families);
    // The root was created in an earlier step and survives the undo, so she can still be asked.
    // Her lists show that the links are gone too, which the two counts alone would not.
    QVERIFY(root->familiesWithPersonAsChild().empty());
    QVERIFY(root->familiesWithPersonAsParent().empty());
}

void TestInteractiveTreeBuilders::addExistingRelativeRefusesCycles()
{
    ManagedObjectContext context;
    Person *grandfather = person(context, "Ewald", Person::Male);
    Person *father = person(context, "Bert", Person::Male);
    Person *child = person(context, "Kees", Person::Male);
    family(context, grandfather, nullptr, {father});
    family(context, father, nullptr, {child});
    Person *other = person(context, "Saskia", Person::Female);
    using A = InteractiveTreeViewInfoActions;
    // The third argument becomes the relative of the second. Here Kees would become the father of
    // his own grandfather.
    QVERIFY(!A::addExistingRelative(&context, grandfather, child, InteractiveTreeRelation::Father));
    // The same loop entered from the other end: the grandfather would become a child of his
    // grandson.
    QVERIFY(!A::addExistingRelative(&context, child, grandfather, InteractiveTreeRelation::Child));
    QVERIFY(!A::addExistingRelative(&context, child, child, InteractiveTreeRelation::Partner));
    // A second father is refused too; a mother is welcome.
    QVERIFY(!A::addExistingRelative(&context, child, other, InteractiveTreeRelation::Father));
    // The family of father and child already exists with an open place for the woman, and she has
    // to show up in the first parental family of the child.
    QVERIFY(A::addExistingRelative(&context, child, other, InteractiveTreeRelation::Mother));
    QCOMPARE(static_cast<Family *>(child->familiesWithPersonAsChild().front())->woman(), other);
}

void TestInteractiveTreeBuilders::deleteOnlyAsksTheHost()
{
    ManagedObjectContext context;
    Person *root = person(context, "Wim", Person::Male);
    FakeHost host;
    host.context = &context;
    InteractiveTreeViewInfoActions actions(&host);
    InteractiveTreeViewInfoContainer container;
    container.setActionsProvider(&actions);
    InteractiveTreeViewBaseBuilder::createBuilderWithClassName({})->buildInfoContainer(
        &container, interactiveTreeSelectionValue(root));
    auto remove = InteractiveTreeViewInfoAction::findActionWithIdentifier(
        container.rootObjectInfo()->availableActions(), QStringLiteral("delete"));
    // perform() reports success although nothing has been deleted, so its result means that the
    // request was passed on. The check for null comes first and guards the call.
    QVERIFY(remove && remove->perform());
    QVERIFY(host.deletionRequests == QList<BaseObject *>{root});
    QVERIFY(!root->isDeleted());
}

void TestInteractiveTreeBuilders::readOnlyOffersNoChangingActions()
{
    ManagedObjectContext context;
    Person *root = person(context, "Fleur", Person::Female);
    Person *partner = person(context, "Daan", Person::Male);
    family(context, partner, root, {});
    FakeHost host;
    host.context = &context;
    InteractiveTreeViewInfoActions actions(&host);
    InteractiveTreeViewInfoContainer container;
    container.setActionsProvider(&actions);
    InteractiveTreeViewBaseBuilder::createBuilderWithClassName({})->buildInfoContainer(
        &container, interactiveTreeSelectionValue(root));
    // Compares the complete menu, so a new, missing or moved entry fails here and the list has to
    // be updated with it.
    QCOMPARE(identifiers(container.rootObjectInfo()->availableActions()),
             (QStringList{"addRelative", "edit", "focus", "showAssociates", "makeStartPerson", "---",
                          "delete"}));
    // The tree is not rebuilt after the switch, so the menus must follow the host's state at the
    // time they are asked for. Of the seven entries two remain, and the separator goes with the
    // group it divided off.
    host.readOnly = true;
    QCOMPARE(identifiers(container.rootObjectInfo()->availableActions()),
             (QStringList{"focus", "showAssociates"}));
    for (const auto &info : container.infos())
        if (info->kind() == InteractiveTreeViewBaseInfo::FamilyKind)
            QVERIFY(info->availableActions().isEmpty());
}

ALR_TEST_MAIN(TestInteractiveTreeBuilders)
#include "tst_interactivetreebuilders.moc"
