/*
 * Drives an EditFiltersController the way a filter editor would and checks, step by step, which
 * delegate calls arrive and in what order, and which persons the edited container then matches.
 * Each test builds its own Fixture, whose Recorder is the controller's delegate and logs every
 * call as a word. The tests first ask the controller for an empty container, because filters are
 * added below its root group. Refused requests have to leave both the log and the modified flag as
 * they were. The expected counts rest on the four last names set up in the Fixture.
 */
#include "support/TestSupport.h"

#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Scope.h"
#include "core/query/EditFiltersController.h"
#include "core/query/EditFiltersControllerDelegateProtocol.h"
#include "core/query/QueryObjectsController.h"
#include "core/query/QueryObjectsControllerLeafFilter.h"

#include <QApplication>

namespace K = FilterComponentKeys;
using Compound = QueryObjectsControllerCompoundFilter;

namespace {

class Recorder : public EditFiltersControllerDelegateProtocol
{
public:
    QStringList calls;
    void filtersContainerChangedForEditFiltersController(EditFiltersController *) override { calls << "changed"; }
    void filtersContainerWillBeResetForEditFiltersController(EditFiltersController *) override { calls << "willReset"; }
    void filtersContainerWasResetForEditFiltersController(EditFiltersController *) override { calls << "wasReset"; }
    void filtersContainerWillBeModifiedForEditFiltersController(EditFiltersController *) override { calls << "willModify"; }
    void filtersContainerWasModifiedForEditFiltersController(EditFiltersController *) override { calls << "wasModified"; }
    // Returns the log and empties it in one step, so the next comparison sees only the calls made
    // since this one.
    QStringList take() { return std::exchange(calls, {}); }
};

struct Fixture
{
    // The order of these members matters: the controller is built from the address of context, so
    // context has to come first, and destruction in reverse order ends the controller before the
    // recorder and the context it points to.
    ManagedObjectContext context;
    Recorder recorder;
    EditFiltersController controller{&context};
    BaseObject *labelB = nullptr;
    Fixture()
    {
        // Chosen so that searches give different counts: "smith" finds Smith and Smithson (2),
        // "son" only Smithson (1), and "o" finds Jones, Smithson and Brown (3).
        for (const char *last : {"Smith", "Jones", "Smithson", "Brown"})
            context.createNewPerson()->setLastName(QString::fromLatin1(last));
        labelB = context.insertNewObject(QStringLiteral("Label"));
        labelB->setValue(QStringLiteral("name"), QStringLiteral("B"));
        context.insertNewObject(QStringLiteral("Label"))->setValue(QStringLiteral("name"), QStringLiteral("C"));
        context.processPendingChanges();
        controller.setDelegate(&recorder);
    }
    // Sets just the search text; comparison and options stay at the filter's defaults, and the
    // counts below need those to mean "contains, ignoring case". Returns null when the controller
    // refuses the request.
    QueryObjectsControllerBaseFilter *addText(Compound *group, const QString &text)
    {
        return controller.addFilterWithFilterClass(QStringLiteral("QueryObjectsControllerTextFilter"), 2,
                                                   {{K::Text, text}}, group);
    }
};

const QString TextClass = QStringLiteral("QueryObjectsControllerTextFilter");

} // namespace

class TestEditFiltersController : public QObject
{
    Q_OBJECT

private slots:
    void reportsInOrder()
    {
        Fixture f;
        auto container = f.controller.newScopeWithEmptyFiltersContainerForEntityName(QStringLiteral("Person"));
        // Creating the container is reported as a single "changed", neither as a reset nor as a
        // modification, and it starts out unmodified.
        QCOMPARE(f.recorder.take(), QStringList{"changed"});
        QVERIFY(!f.controller.filtersContainerIsModified());
        Compound *root = f.controller.rootCompoundFilter();
        QVERIFY(root);

        auto *text = f.addText(root, QStringLiteral("smith"));
        QVERIFY(text);
        QCOMPARE(f.recorder.take(), (QStringList{"willModify", "wasModified"}));
        QVERIFY(f.controller.filtersContainerIsModified());
        // The container returned at the start is the one being edited, so the new filter takes
        // effect in it at once and leaves Smith and Smithson.
        QCOMPARE(QueryObjectsController::objectsMatchingFiltersContainer(*container).objects.size(), size_t(2));

        // Index 0 puts the group ahead of the text filter that is already there. The cast holds
        // because the compound class was asked for; a refusal gives null, which the next check
        // catches.
        auto *group = static_cast<Compound *>(f.controller.addFilterWithFilterClass(Compound::ClassName, Compound::Any, {}, root, 0));
        QVERIFY(group);
        QCOMPARE(root->indexOfSubFilter(group), 0);
        // Drops the calls made for adding the group, so that the list compared further down starts
        // with the move.
        f.recorder.take();
        QVERIFY(f.controller.moveFilter(text, group, 0));
        QCOMPARE(text->parentFilter(), group);
        QVERIFY(!f.controller.moveFilter(group, group, 0)); // never into itself
        // A group can't go into its own descendant either: root holds group, so this move would
        // close a cycle.
        QVERIFY(!f.controller.moveFilter(root, group, 0));
        f.controller.changeCompoundFilterTypeForCompoundFilter(group, Compound::All);
        f.controller.changeCompoundFilterTypeForCompoundFilter(group, Compound::All); // already: nothing
        // The selection is changed in place without the controller taking part, so changedFilter
        // has to follow for the delegate to hear of it.
        text->selectionDictionary().insert(K::Text, QStringLiteral("jones"));
        f.controller.changedFilter(text);
        // Three pairs for six requests: the move, the switch from Any to All and the changed text.
        // The two refused moves and the repeated switch to All send nothing.
        QCOMPARE(f.recorder.take(), (QStringList{"willModify", "wasModified", "willModify", "wasModified",
                                                 "willModify", "wasModified"}));
        QCOMPARE(QueryObjectsController::objectsMatchingFiltersContainer(*container).objects.size(), size_t(1));

        f.controller.resetFiltersContainer();
        QCOMPARE(f.recorder.take(), (QStringList{"willReset", "wasReset"}));
        QVERIFY(!f.controller.filtersContainerIsModified());
        // The root is asked for again here. Pointers taken before the reset, such as text and
        // group, must not be used past it, as those filters are no longer in the container.
        QVERIFY(f.controller.rootCompoundFilter()->subFilters().empty());
    }

    void savingClearsTheModifiedFlag()
    {
        Fixture f;
        f.controller.newScopeWithEmptyFiltersContainerForEntityName(QStringLiteral("Person"));
        f.addText(f.controller.rootCompoundFilter(), QStringLiteral("smith"));
        QCOMPARE(f.controller.scopeForFiltersContainer(), nullptr);
        Scope *scope = f.controller.createScopeForFiltersContainer();
        QVERIFY(scope);
        QCOMPARE(f.controller.scopeForFiltersContainer(), scope);
        // Creating the scope also stores the filters in it, so the flag clears and the scope
        // evaluated by itself finds Smith and Smithson.
        QVERIFY(!f.controller.filtersContainerIsModified());
        QCOMPARE(QueryObjectsController::objectsInScope(scope).size(), size_t(2));

        // Editing a scope's filters, then reset: back to what the scope holds.
        auto *second = f.addText(f.controller.rootCompoundFilter(), QStringLiteral("son"));
        QVERIFY(f.controller.filtersContainerIsModified());
        f.controller.resetFiltersContainer();
        QCOMPARE(f.controller.rootCompoundFilter()->subFilters().size(), size_t(1));
        QVERIFY(!f.controller.filtersContainerIsModified());
        Q_UNUSED(second)

        // Storing into the scope, as the editor's save does.
        f.addText(f.controller.rootCompoundFilter(), QStringLiteral("son"));
        // The scope is written to directly, not through the controller, yet the controller must
        // report the container as unmodified afterwards. Both texts now apply together, which
        // leaves Smithson alone.
        scope->storeFiltersContainer(*f.controller.filtersContainer());
        QVERIFY(!f.controller.filtersContainerIsModified());
        QCOMPARE(QueryObjectsController::objectsInScope(scope).size(), size_t(1));

        // A container handed over from a scope starts unmodified.
        EditFiltersController other(&f.context);
        other.setFiltersContainer(scope->restoredOrNewFiltersContainer());
        // This controller was given nothing but the container, so the scope has to be found from
        // that.
        QCOMPARE(other.scopeForFiltersContainer(), scope);
        QVERIFY(!other.filtersContainerIsModified());
    }

    void refusedRequests_data()
    {
        QTest::addColumn<QString>("filterClass");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantMap>("selection");
        QTest::newRow("unknown class") << QStringLiteral("NoSuchFilter") << 1 << QVariantMap();
        QTest::newRow("type not offered") << TextClass << 999 << QVariantMap();
        QTest::newRow("other entity's filter") << QStringLiteral("QueryObjectsControllerFetchFilter") << 106 << QVariantMap();
        QTest::newRow("no class (section row)") << QString() << 0 << QVariantMap();
        // Class and type are valid in this row and the next, so it is the selection that gets the
        // request refused: first a number where text belongs, then a key that the text filter
        // doesn't know.
        QTest::newRow("wrong value type") << TextClass << 2 << QVariantMap{{K::Text, 5}};
        QTest::newRow("unknown component") << TextClass << 2 << QVariantMap{{QStringLiteral("SQL"), QStringLiteral("x")}};
        QTest::newRow("compound type 7") << Compound::ClassName << 7 << QVariantMap();
    }
    void refusedRequests()
    {
        QFETCH(QString, filterClass);
        QFETCH(int, type);
        QFETCH(QVariantMap, selection);
        Fixture f;
        f.controller.newScopeWithEmptyFiltersContainerForEntityName(QStringLiteral("Person"));
        f.recorder.take();
        // Has to come before the call. QTest also fails the test when an announced warning never
        // appears, so a refusal must be logged and not merely return null.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Filter not added")));
        QVERIFY(!f.controller.addFilterWithFilterClass(filterClass, type, selection, f.controller.rootCompoundFilter()));
        QVERIFY(f.recorder.calls.isEmpty());
        QVERIFY(!f.controller.filtersContainerIsModified());
    }

    void foreignFiltersAreIgnored()
    {
        Fixture f;
        f.controller.newScopeWithEmptyFiltersContainerForEntityName(QStringLiteral("Person"));
        // A group for the right entity that was never put into the controller's container. What
        // counts is membership, so adding to it is refused and reporting it as changed stays
        // silent.
        Compound stranger(QStringLiteral("Person"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Filter not added")));
        QVERIFY(!f.addText(&stranger, QStringLiteral("x")));
        QVERIFY(!f.controller.removeFilter(f.controller.rootCompoundFilter()));
        f.recorder.take();
        f.controller.changedFilter(&stranger);
        QVERIFY(f.recorder.calls.isEmpty());
        f.controller.teardown();
        // A second teardown must do no harm, and filters can't be added after it.
        f.controller.teardown();
        QVERIFY(!f.addText(f.controller.rootCompoundFilter(), QStringLiteral("x")));
    }

    void firstEntryIsWrittenOnCreation()
    {
        Fixture f;
        f.controller.newScopeWithEmptyFiltersContainerForEntityName(QStringLiteral("Person"));
        // No label is given, so creation has to fill in the first one on offer. B was inserted
        // before C and also sorts before it, so the expected entry is the same by either order.
        auto *label = f.controller.addFilterWithFilterClass(QStringLiteral("QueryObjectsControllerLabelFilter"), 24, {},
                                                            f.controller.rootCompoundFilter());
        QVERIFY(label);
        QCOMPARE(label->selectionDictionary().value(K::Label).toString(), f.labelB->uniqueID());
    }

    void scopesRestrictLists()
    {
        Fixture f;
        f.controller.newScopeWithEmptyFiltersContainerForEntityName(QStringLiteral("Person"));
        f.addText(f.controller.rootCompoundFilter(), QStringLiteral("smith"));
        Scope *scope = f.controller.createScopeForFiltersContainer();
        f.context.processPendingChanges();
        SectionedListController list(&f.context, QStringLiteral("Person"), 0);
        QCOMPARE(list.numberOfListedObjects(), 4);
        list.setScope(scope);
        QCOMPARE(list.numberOfListedObjects(), 2);
        // Filters saved into the scope later reach the list that shows it.
        f.addText(f.controller.rootCompoundFilter(), QStringLiteral("son"));
        scope->storeFiltersContainer(*f.controller.filtersContainer());
        f.context.processPendingChanges();
        QCOMPARE(list.numberOfListedObjects(), 1);
        // Starts again from the two filters the scope holds, so that back() is the "son" filter.
        // Once it is removed and the rest stored, the list returns to two persons.
        f.controller.resetFiltersContainer();
        f.controller.removeFilter(f.controller.rootCompoundFilter()->subFilters().back().get());
        scope->storeFiltersContainer(*f.controller.filtersContainer());
        f.context.processPendingChanges();
        QCOMPARE(list.numberOfListedObjects(), 2);

        // An edited container given to a list follows every change.
        list.setScope(nullptr);
        list.setAdditionalFiltersContainer(f.controller.filtersContainer());
        QCOMPARE(list.numberOfListedObjects(), 2);
        auto *text = f.controller.rootCompoundFilter()->subFilters().front().get();
        text->selectionDictionary().insert(K::Text, QStringLiteral("o"));
        // No pending changes are processed between this call and the count, so the list has to
        // follow the container through changedFilter alone. It goes from two persons to the three
        // with an "o".
        f.controller.changedFilter(text);
        QCOMPARE(list.numberOfListedObjects(), 3);
        list.teardown();
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here, after the
// class definition.
ALR_TEST_MAIN(TestEditFiltersController)
#include "tst_editfilterscontroller.moc"
