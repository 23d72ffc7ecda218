/*
 * Checks the navigation path of panes with its back and forward history, the descriptions that
 * make up a path, and the choice of an edit pane for a data object. A container holds one live
 * path, root first, beside stored snapshots of earlier paths; a call that changes the path takes a
 * final flag saying whether the old path is stored first. Descriptions share configurations by use
 * count, so those tests keep a use of their own and read the counts as descriptions come and go.
 * The mapping tests build objects in a fresh context and compare the resulting pane name and
 * attributes.
 */
#include "support/TestSupport.h"

#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"

#include <QApplication>

namespace {

// A configuration with the single property "setting". Its class name is given at construction, so
// this one type can stand in for several configuration classes.
class FakeConfiguration : public BaseConfiguration
{
public:
    explicit FakeConfiguration(QString className)
        : m_className(std::move(className))
    {
    }
    QString configurationClassName() const override { return m_className; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override
    {
        return {{QStringLiteral("setting"), QString()}};
    }

private:
    QString m_className;
};

// Makes the fake classes known to the configuration controller by name. The copy test calls this
// before it copies a description.
void registerFakeConfigurations()
{
    for (const QString &name : {QStringLiteral("ChartConfiguration"),
                                QStringLiteral("ReportConfiguration"), QStringLiteral("C")})
        ConfigurationController::registerConfigurationClass(
            name, [name] { return new FakeConfiguration(name); });
}

// Wraps the object as a BaseObject pointer, so that a comparison with an attribute is about which
// object it is, not about its contents.
QVariant ref(BaseObject *object)
{
    return QVariant::fromValue(object);
}

// Reduces a path to its pane names, root first. Tests can then compare paths by content, even
// where the history holds different description objects with the same names.
QStringList names(const QList<FunctionPaneDescriptionPtr> &list)
{
    QStringList result;
    for (const auto &d : list)
        result << d->functionPaneName();
    return result;
}

} // namespace

class TestFunctionPaneDescriptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void historyWorkedExample();
    void popNeverRemovesRootAndAnnouncesNothing();
    void snapshotOnlyDoesNotAnnouncePath();
    void pushOntoEmptyTakesNoSnapshot();
    void goingBackThenForwardReturnsToLiveHead();
    void snapshotMenusOrder();
    void indexGuardsIgnoreOutOfRange();
    void copyHasNewIdentifierAndOwnsConfigurationCopies();
    void configurationCountsFollowTheMap();
    void missingPaneClassIsLoggedAndNull();
    // Qt Test pairs this with the slot of the same name without the suffix: it fills the table
    // first, then the slot runs once for each row.
    void editPaneMapping_data();
    void editPaneMapping();
    void mediaMapping();
};

// Follows one path through two pushes, a step back and a push from the middle of the history. It
// shows when the history grows and when its forward part is cut off.
void TestFunctionPaneDescriptions::historyWorkedExample()
{
    auto A = FunctionPaneDescription::create("A");
    auto c = FunctionPaneDescriptionsContainer::containerWithRootFunctionPaneDescription(A);
    c->addFunctionPaneDescription(FunctionPaneDescription::create("B"), true);
    // The snapshot holds the path as it was before the push, [A]; B is so far only in the live
    // path.
    QCOMPARE(c->functionPaneDescriptionsHistory().size(), 1);
    QCOMPARE(names(c->functionPaneDescriptionsHistory().at(0)), QStringList({"A"}));
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"A", "B"}));
    // An index of -1 means that the live path is shown and not a history entry.
    QCOMPARE(c->currentIndexInHistory(), -1);
    QVERIFY(c->canGoBackInHistory());
    QVERIFY(!c->canGoForwardInHistory());

    c->addFunctionPaneDescription(FunctionPaneDescription::create("C"), true);
    QCOMPARE(c->functionPaneDescriptionsHistory().size(), 2);
    QCOMPARE(names(c->functionPaneDescriptionsHistory().at(1)), QStringList({"A", "B"}));
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"A", "B", "C"}));

    c->goBackInHistory();
    // Leaving the live path stores it first, or there would be no way forward to it. The history
    // grows from two entries to three, [A], [A,B] and [A,B,C], and the step back then lands on
    // index 1, the entry before the newly stored one.
    QCOMPARE(c->functionPaneDescriptionsHistory().size(), 3);
    QCOMPARE(names(c->functionPaneDescriptionsHistory().at(2)), QStringList({"A", "B", "C"}));
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"A", "B"}));
    QCOMPARE(c->currentIndexInHistory(), 1);
    QVERIFY(c->canGoForwardInHistory());
    // The restored path holds the snapshot's own objects, not further copies.
    QCOMPARE(c->functionPaneDescriptions().at(1), c->functionPaneDescriptionsHistory().at(1).at(1));

    // Pushing while at index 1 starts a new branch. Entry 2 is dropped, and entry 1 already is the
    // path before the push, so it is kept rather than stored twice. Two entries remain and the
    // index returns to -1.
    c->addFunctionPaneDescription(FunctionPaneDescription::create("D"), true);
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"A", "B", "D"}));
    QCOMPARE(c->currentIndexInHistory(), -1);
    QCOMPARE(c->functionPaneDescriptionsHistory().size(), 2);
    QCOMPARE(names(c->functionPaneDescriptionsHistory().at(0)), QStringList({"A"}));
    QCOMPARE(names(c->functionPaneDescriptionsHistory().at(1)), QStringList({"A", "B"}));
    QVERIFY(!c->canGoForwardInHistory());
    // The forward state [A,B,C] is gone.
    c->goBackInHistory();
    // The step back stored [A,B,D] as the new entry 2, so going forward finds that path in the
    // place where [A,B,C] used to be.
    c->goForwardInHistory();
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"A", "B", "D"}));
    QVERIFY(!c->canGoForwardInHistory());
}

void TestFunctionPaneDescriptions::popNeverRemovesRootAndAnnouncesNothing()
{
    auto c = FunctionPaneDescriptionsContainer::containerWithRootFunctionPaneDescription(
        FunctionPaneDescription::create("Root"));
    int announcements = 0;
    connect(c.get(), &FunctionPaneDescriptionsContainer::didChangeValueForKey, this,
            [&](const QString &) { ++announcements; });
    // With only the root in the path the call ends before it does anything, so even the requested
    // snapshot is not taken.
    c->removeLastFunctionPaneDescription(true);
    QCOMPARE(c->count(), 1);
    QCOMPARE(announcements, 0);
    QVERIFY(c->functionPaneDescriptionsHistory().isEmpty());

    c->addFunctionPaneDescription(FunctionPaneDescription::create("Child"), false);
    // Here the pop is allowed. The push before it asked for no snapshot, so the one history entry
    // comes from this call.
    c->removeLastFunctionPaneDescription(true);
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"Root"}));
    QCOMPARE(c->functionPaneDescriptionsHistory().size(), 1);
}

void TestFunctionPaneDescriptions::snapshotOnlyDoesNotAnnouncePath()
{
    auto c = FunctionPaneDescriptionsContainer::containerWithRootFunctionPaneDescription(
        FunctionPaneDescription::create("Root"));
    QStringList seen;
    connect(c.get(), &FunctionPaneDescriptionsContainer::didChangeValueForKey, this,
            [&](const QString &key) { seen << key; });
    // This changes the history but not the path. Observers of the path must not be made to rebuild
    // their panes, while those of the back and forward states need to hear of it.
    c->takeHistorySnapshotOfCurrentFunctionPaneDescriptions();
    QVERIFY(!seen.contains(FunctionPaneDescriptionsContainer::FunctionPaneDescriptionsKey));
    QVERIFY(seen.contains(FunctionPaneDescriptionsContainer::CanGoBackKey));
    QVERIFY(seen.contains(FunctionPaneDescriptionsContainer::CanGoForwardKey));
    QCOMPARE(c->functionPaneDescriptionsHistory().size(), 1);

    // A mutating operation announces the path once, before-and-after.
    seen.clear();
    QStringList before;
    // The signal sent before the change gets a list of its own; in a shared list the path key
    // would be counted twice and a missing half of the pair would be harder to spot.
    connect(c.get(), &FunctionPaneDescriptionsContainer::willChangeValueForKey, this,
            [&](const QString &key) { before << key; });
    c->addFunctionPaneDescription(FunctionPaneDescription::create("B"), false);
    // Only the path key is counted, so this check does not limit how often the other keys are
    // announced.
    QCOMPARE(seen.count(FunctionPaneDescriptionsContainer::FunctionPaneDescriptionsKey), 1);
    QCOMPARE(before.count(FunctionPaneDescriptionsContainer::FunctionPaneDescriptionsKey), 1);
}

void TestFunctionPaneDescriptions::pushOntoEmptyTakesNoSnapshot()
{
    // Unlike the containers built with a root description, this one starts with an empty path.
    FunctionPaneDescriptionsContainer c;
    c.addFunctionPaneDescription(FunctionPaneDescription::create("A"), true);
    QCOMPARE(c.count(), 1);
    // There was no earlier path to keep, although a snapshot was asked for. Storing an empty one
    // would let the user go back to a state with no pane.
    QVERIFY(c.functionPaneDescriptionsHistory().isEmpty());
    QVERIFY(!c.canGoBackInHistory());
    // A null description is dropped, so the path does not come to hold an entry that callers could
    // not dereference.
    c.addFunctionPaneDescription(nullptr, true);
    QCOMPARE(c.count(), 1);
}

void TestFunctionPaneDescriptions::goingBackThenForwardReturnsToLiveHead()
{
    auto c = FunctionPaneDescriptionsContainer::containerWithRootFunctionPaneDescription(
        FunctionPaneDescription::create("A"));
    // Replacing swaps the last pane instead of adding one: the path goes from [A] to [B], and [A]
    // is stored.
    c->replaceFunctionPaneWithFunctionPaneDescription(FunctionPaneDescription::create("B"), true);
    // The live [B] is stored behind [A] before the step, which gives entries 0 and 1 and makes the
    // later step forward possible.
    c->goBackInHistory();
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"A"}));
    QVERIFY(!c->canGoBackInHistory());
    c->goBackInHistory(); // at the oldest: nothing
    QCOMPARE(c->currentIndexInHistory(), 0);
    c->goForwardInHistory();
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"B"}));
    QVERIFY(!c->canGoForwardInHistory());
    // Out-of-range jumps are ignored.
    c->jumpToFunctionPaneDescriptionsInHistoryAtIndex(7);
    // The history has two entries, so 7 lies past its end and -1 before its start.
    c->jumpToFunctionPaneDescriptionsInHistoryAtIndex(-1);
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"B"}));
}

void TestFunctionPaneDescriptions::snapshotMenusOrder()
{
    auto c = FunctionPaneDescriptionsContainer::containerWithRootFunctionPaneDescription(
        FunctionPaneDescription::create("P0"));
    // Each round stores the current one-pane path and then replaces its pane, so the path stays
    // one pane long while the history gains an entry.
    for (int i = 1; i <= 4; ++i)
        c->replaceFunctionPaneWithFunctionPaneDescription(
            FunctionPaneDescription::create(QStringLiteral("P%1").arg(i)), true);
    // History P0..P3, live P4.
    auto before = c->allFunctionPaneDescriptionsBeforeCurrentDescription();
    // The list runs from the nearest state to the oldest, the reverse of the history's own order:
    // P3, P2, P1, P0. The last pane of each path gives it its name here.
    QCOMPARE(before.size(), 4);
    QCOMPARE(before.first().last()->functionPaneName(), QStringLiteral("P3"));
    QCOMPARE(before.last().last()->functionPaneName(), QStringLiteral("P0"));
    QVERIFY(c->allFunctionPaneDescriptionsAfterCurrentDescription().isEmpty());

    // The path itself is passed and looked up in the history, so a menu can hand back the entry it
    // was given without knowing its index.
    c->jumpToFunctionPaneDescriptionsInHistory(before.at(2)); // P1
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"P1"}));
    auto after = c->allFunctionPaneDescriptionsAfterCurrentDescription();
    // The jump stored the live P4 as entry 4 and moved to entry 1, which leaves entries 2, 3 and 4
    // ahead. This list too starts with the nearest state, so it keeps the history's order: P2, P3,
    // P4.
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.first().last()->functionPaneName(), QStringLiteral("P2"));
    QCOMPARE(after.last().last()->functionPaneName(), QStringLiteral("P4"));
    QCOMPARE(c->allFunctionPaneDescriptionsBeforeCurrentDescription().size(), 1);
    // An array not in the history is ignored.
    c->jumpToFunctionPaneDescriptionsInHistory({FunctionPaneDescription::create("X")});
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"P1"}));
}

void TestFunctionPaneDescriptions::indexGuardsIgnoreOutOfRange()
{
    auto c = FunctionPaneDescriptionsContainer::containerWithRootFunctionPaneDescription(
        FunctionPaneDescription::create("A"));
    c->addFunctionPaneDescription(FunctionPaneDescription::create("B"), false);
    int announcements = 0;
    connect(c.get(), &FunctionPaneDescriptionsContainer::didChangeValueForKey, this,
            [&](const QString &) { ++announcements; });
    // Must come before the call that logs. Qt Test also fails the test if the expected warning
    // does not arrive, so this line checks the warning as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("removeFunctionPaneAtIndex: index 5"));
    c->removeFunctionPaneAtIndex(5, true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("replaceFunctionPaneAtIndex: index -1"));
    c->replaceFunctionPaneAtIndex(-1, FunctionPaneDescription::create("Z"), true);
    // A refused index leaves no trace for observers: nothing is announced, even though both calls
    // asked for a snapshot.
    QCOMPARE(announcements, 0);
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"A", "B"}));
    // Indexes count from the root. Replacing at 0 turns [A,B] into [Z,B], and removing at 1 then
    // leaves [Z]; the root can be replaced this way.
    c->replaceFunctionPaneAtIndex(0, FunctionPaneDescription::create("Z"), false);
    c->removeFunctionPaneAtIndex(1, false);
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"Z"}));
    c->addFunctionPaneDescription(FunctionPaneDescription::create("B"), false);
    c->addFunctionPaneDescription(FunctionPaneDescription::create("C"), false);
    // The index names the last pane to keep, so 0 cuts [Z,B,C] down to [Z].
    c->removeFunctionPaneDescriptionsToIndex(0, false);
    QCOMPARE(names(c->functionPaneDescriptions()), QStringList({"Z"}));
}

void TestFunctionPaneDescriptions::copyHasNewIdentifierAndOwnsConfigurationCopies()
{
    registerFakeConfigurations();
    // The test keeps one use of each configuration of its own, to read the counts afterwards.
    auto *configuration = new FakeConfiguration("ChartConfiguration");
    configuration->setValue("setting", "blue");
    auto *plain = new FakeConfiguration("ReportConfiguration");
    auto original = FunctionPaneDescription::create("ChartPane");
    original->setAttribute("rootObject", 42);
    original->setPreferredCategoryIdentifier("Charts");
    original->addConfiguration(configuration, "Ancestors");
    // Added without a second argument, so it is found later by its class name alone.
    original->addConfiguration(plain);
    // One use dates from creation and belongs to the test; the other was taken by the description.
    QCOMPARE(configuration->usageCount(), 2);

    auto copy = original->copy();
    // The copy is equal in content but not in identity: isEqual is false although the attributes
    // and the category match.
    QVERIFY(copy->uniqueIdentifier() != original->uniqueIdentifier());
    QVERIFY(!copy->isEqual(*original));
    QVERIFY(original->isEqual(*original));
    QCOMPARE(copy->attributes(), original->attributes());
    QCOMPARE(copy->preferredCategoryIdentifier(), QStringLiteral("Charts"));
    BaseConfiguration *copied = copy->configurationOfClass("ChartConfiguration", "Ancestors");
    QVERIFY(copied);
    QVERIFY(copied != configuration);
    QCOMPARE(copied->value("setting").toString(), QStringLiteral("blue"));
    QCOMPARE(copied->usageCount(), 1); // held exactly once by the copy
    QVERIFY(copy->configurationOfClass("ReportConfiguration"));
    QVERIFY(copy->configurationOfClass("ReportConfiguration") != plain);
    // Copying must not take a further use of the original's configuration, since the copy holds a
    // separate object.
    QCOMPARE(configuration->usageCount(), 2);

    // A change in the copy's configuration does not reach the original's.
    copied->setValue("setting", "red");
    QCOMPARE(configuration->value("setting").toString(), QStringLiteral("blue"));
    // The attributes are separate too, so the original keeps its 42.
    copy->setAttribute("rootObject", 7);
    QCOMPARE(original->attribute("rootObject").toInt(), 42);

    copy.reset(); // gives the copies back (and releases them)
    original.reset();
    // With both descriptions gone, only the use kept by the test is left. A higher count would
    // mean that a description failed to give its use back.
    QCOMPARE(configuration->usageCount(), 1);
    QCOMPARE(plain->usageCount(), 1);
    // Gives up the test's own use. The counts have to be read before this, and the pointers are
    // not used afterwards.
    configuration->returnConfiguration();
    plain->returnConfiguration();
}

// A description holds one use for each key a configuration is stored under. The first object's
// count runs 1, 2, 2, 3, 2, 1 through this test, and the second's 1, 2, 1.
void TestFunctionPaneDescriptions::configurationCountsFollowTheMap()
{
    auto *first = new FakeConfiguration("C");
    auto *second = new FakeConfiguration("C");
    auto d = FunctionPaneDescription::create("P");
    QCOMPARE(FunctionPaneDescription::keyForConfigurationClass("C"), QStringLiteral("C"));
    // The second argument is joined to the class name with ###. "C" and "C###u" are therefore
    // separate entries, which can hold the same object or different ones.
    QCOMPARE(FunctionPaneDescription::keyForConfigurationClass("C", "u"), QStringLiteral("C###u"));
    d->addConfiguration(first, "u");
    d->addConfiguration(first, "u"); // the same object again: unchanged
    QCOMPARE(first->usageCount(), 2);
    d->addConfiguration(first); // a second key holds a second use
    QCOMPARE(first->usageCount(), 3);
    d->addConfiguration(second, "u"); // replaces and gives the first back once
    // Only the entry "C###u" changed hands. The first object is still stored under "C", so its
    // count falls from 3 to 2 and not to 1.
    QCOMPARE(first->usageCount(), 2);
    QCOMPARE(second->usageCount(), 2);
    QCOMPARE(d->configurationOfClass("C", "u"), second);
    // Removal goes by object and not by key. The first object is now stored under "C" alone, so
    // one use is given back and that entry disappears.
    d->removeConfiguration(first);
    QCOMPARE(first->usageCount(), 1);
    QVERIFY(!d->configurationOfClass("C"));
    // Destroying the description gives back the use it still holds under "C###u".
    d.reset();
    QCOMPARE(second->usageCount(), 1);
    first->returnConfiguration();
    second->returnConfiguration();
}

void TestFunctionPaneDescriptions::missingPaneClassIsLoggedAndNull()
{
    auto d = FunctionPaneDescription::create("NoSuchPane");
    // A plain string has to match the whole message, and each call covers one message only, so the
    // second lookup below needs its own.
    QTest::ignoreMessage(QtWarningMsg, "No Function Pane for Pane Name NoSuchPane");
    QVERIFY(!d->functionPaneClassForDescription());
    QTest::ignoreMessage(QtWarningMsg, "No Function Pane for Pane Name NoSuchPane");
    QVERIFY(!d->functionPaneForDescription());
    // An unknown pane name gives an empty title rather than a failure.
    QVERIFY(d->displayTitle().isEmpty());
}

void TestFunctionPaneDescriptions::editPaneMapping_data()
{
    // An empty relatedKey leaves the object itself as the expected root, and an empty paneName
    // means that no description is expected.
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("relatedKey"); // the to-one whose object becomes the root
    QTest::addColumn<QString>("relatedEntity");
    QTest::addColumn<QString>("paneName");
    QTest::newRow("person") << "Person"
                            << ""
                            << ""
                            << "EditPersonPane";
    QTest::newRow("family") << "Family"
                            << ""
                            << ""
                            << "EditFamilyPane";
    QTest::newRow("person event") << "PersonEvent"
                                  << ""
                                  << ""
                                  << "EditPersonEventPane";
    QTest::newRow("family event") << "FamilyEvent"
                                  << ""
                                  << ""
                                  << "EditFamilyEventPane";
    QTest::newRow("person fact") << "PersonFact"
                                 << ""
                                 << ""
                                 << "EditPersonFactPane";
    QTest::newRow("place") << "Place"
                           << ""
                           << ""
                           << "EditPlacePane";
    // A detail is edited in the pane of the object it belongs to. The row expects the place as
    // root, not the detail; the source relation and story section rows work the same way.
    QTest::newRow("place detail") << "PlaceDetail"
                                  << "place"
                                  << "Place"
                                  << "EditPlacePane";
    QTest::newRow("source") << "Source"
                            << ""
                            << ""
                            << "EditSourcePane";
    QTest::newRow("source relation") << "SourceRelation"
                                     << "source"
                                     << "Source"
                                     << "EditSourcePane";
    QTest::newRow("story") << "Story"
                           << ""
                           << ""
                           << "EditStoryPane";
    QTest::newRow("story section") << "StorySection"
                                   << "story"
                                   << "Story"
                                   << "EditStoryPane";
    QTest::newRow("to-do") << "ToDo"
                           << ""
                           << ""
                           << "EditToDoPane";
    QTest::newRow("group") << "PersonGroup"
                           << ""
                           << ""
                           << "EditPersonGroupPane";
    QTest::newRow("dna") << "DNATestResult"
                         << ""
                         << ""
                         << "EditDNATestResultPane";
    // The root is the person the relation points to through associatePerson, so the usual person
    // pane is expected here too.
    QTest::newRow("associate") << "AssociateRelation"
                               << "associatePerson"
                               << "Person"
                               << "EditPersonPane";
    // This pane is expected to get no attributes at all, which the test body checks separately.
    QTest::newRow("tree information") << "FamilyTreeInformation"
                                      << ""
                                      << ""
                                      << "EditFamilyTreeInformationPane";
    QTest::newRow("other class") << "Label"
                                 << ""
                                 << ""
                                 << "";
    // The same entity as in the earlier place detail row, but with its link never set. Without a
    // place there is nothing to edit, so a null result is expected.
    QTest::newRow("place detail without place") << "PlaceDetail"
                                                << ""
                                                << ""
                                                << "";
}

void TestFunctionPaneDescriptions::editPaneMapping()
{
    QFETCH(QString, entity);
    QFETCH(QString, relatedKey);
    QFETCH(QString, relatedEntity);
    QFETCH(QString, paneName);
    ManagedObjectContext context;
    // The entity name picks the kind of object at run time, which lets one body serve the whole
    // table.
    BaseObject *object = context.insertNewObject(entity);
    QVERIFY(object);
    BaseObject *related = nullptr;
    // The link has to be set before the description is asked for, because the choice of root
    // depends on it.
    if (!relatedKey.isEmpty()) {
        related = context.insertNewObject(relatedEntity);
        object->setToOne(relatedKey, related);
    }
    auto d = objectEditFunctionPaneDescription(object);
    if (paneName.isEmpty()) {
        QVERIFY(!d);
        return;
    }
    QVERIFY(d);
    QCOMPARE(d->functionPaneName(), paneName);
    // The description must carry the context of the object it was made for.
    QCOMPARE(d->managedObjectContext(), &context);
    if (entity == "FamilyTreeInformation") {
        QVERIFY(d->attributes().isEmpty());
        return;
    }
    // The size check comes with the value check so that a stray extra attribute also fails the
    // test.
    QCOMPARE(d->attributes().size(), 1);
    QCOMPARE(d->attribute("rootObject"), related ? ref(related) : ref(object));
}

// Media are reached from two sides, the relation or the medium itself. Both lead to the same pane,
// but with different attributes.
void TestFunctionPaneDescriptions::mediaMapping()
{
    ManagedObjectContext context;
    BaseObject *person = context.insertNewObject("Person");
    BaseObject *relation = context.insertNewObject("MediaRelation");
    relation->setToOne("mediaContainer", person);
    auto fromRelation = objectEditFunctionPaneDescription(relation);
    QVERIFY(fromRelation);
    QCOMPARE(fromRelation->functionPaneName(), QStringLiteral("EditMediaRelationPane"));
    // Starting from the relation, the pane is given both the object that holds the medium and the
    // relation between them.
    QCOMPARE(fromRelation->attribute("mediaContainer"), ref(person));
    QCOMPARE(fromRelation->attribute("mediaRelation"), ref(relation));

    BaseObject *picture = context.insertNewObject("MediaPicture");
    QVERIFY(!objectEditFunctionPaneDescription(picture)); // belongs to no object: none
    BaseObject *second = context.insertNewObject("MediaRelation");
    // Order matters here: the picture gets two relations, and the one added first is expected in
    // the description.
    picture->addToMany("mediaContainerRelations", relation);
    picture->addToMany("mediaContainerRelations", second);
    auto fromMedium = objectEditFunctionPaneDescription(picture);
    QVERIFY(fromMedium);
    QCOMPARE(fromMedium->functionPaneName(), QStringLiteral("EditMediaRelationPane"));
    // Starting from the medium, the picture itself is passed under a key of its own, along with
    // the chosen relation.
    QCOMPARE(fromMedium->attribute("baseMedia"), ref(picture));
    QCOMPARE(fromMedium->attribute("mediaRelation"), ref(relation));
}

ALR_TEST_MAIN(TestFunctionPaneDescriptions)
#include "tst_functionpanedescriptions.moc"
