/*
 * Tests the popovers for picking a person, an event or any object: which objects they list, what
 * is selected at the start, and when a choice is committed. A test builds a Scene, sets up a
 * picker, shows it at the Scene's button and then works on the visible page through shownPage. The
 * selection is set on the list and also reported to the page by hand, as a click would do.
 * Confirming runs the commit callback and closes the picker, while cancelling only closes it.
 */
#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "stats/TovaneStats.h"

#include <QPushButton>
#include <QTest>

namespace {

// Three persons and one family, the numbers the tests count on. The context is the first member
// and so is destroyed last; pickers are declared after the Scene and are gone before it.
struct Scene
{
    ManagedObjectContext context;
    QWidget window;
    QPushButton *anchor = nullptr;
    // The three persons belong to the context; these are plain pointers for the tests.
    Person *ann = nullptr;
    Person *bo = nullptr;
    Person *cy = nullptr;

    Scene()
    {
        ListViewTestSupport::prepareContext(context, QStringLiteral("PICK"));
        ann = ListViewTestSupport::addPerson(context, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        bo = ListViewTestSupport::addPerson(context, QStringLiteral("Bo"), QStringLiteral("Lee"), 0);
        cy = ListViewTestSupport::addPerson(context, QStringLiteral("Cy"), QStringLiteral("Ray"), 0);
        // The only family in the tree; the object picker test expects exactly this one.
        context.createNewFamilyWithMan(bo, ann);
        context.processPendingChanges();
        window.resize(600, 600);
        anchor = new QPushButton(QStringLiteral("Pick"), &window);
        anchor->setGeometry(10, 10, 80, 30);
        window.show();
    }
    // Needs an open picker, as the inspector is null once a picker has closed. The result is null
    // if the selected page is not a list page.
    SegmentedInspectorSectionedBaseListContentView *shownPage(BaseObjectSelectionWidget &w) const
    {
        return qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(
            w.segmentedInspectorView()->selectedSegmentedInspectorContentView());
    }
};

} // namespace

class TestObjectPickers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::isolateEnvironment(); }

    void factoriesRefuseEmptyOrForeignLists()
    {
        Scene scene;
        // The factories get no context, only objects, so an empty list leaves nothing to take a
        // context from and the result is null.
        QVERIFY(!PersonSelectionWidget::initWithPersonsToDisplay({}));
        QVERIFY(!FamilySelectionWidget::initWithFamiliesToDisplay({}));
        QVERIFY(!EventSelectionWidget::initWithEventsToDisplay({}));
        QVERIFY(!ObjectSelectionWidget::initWithObjectsToDisplay({}));
        scene.context.deleteObject(scene.cy);
        scene.context.processPendingChanges();
        // A deleted person counts as unusable, so a list holding only that one is refused like an
        // empty one.
        QVERIFY(!PersonSelectionWidget::initWithPersonsToDisplay({scene.cy}));
        auto picker = PersonSelectionWidget::initWithPersonsToDisplay({scene.ann});
        QVERIFY(picker);
        // The context was never passed in; it has to come from the person in the list.
        QCOMPARE(picker->managedObjectContext(), &scene.context);
    }

    void personPickerListsExcludesAndCommits()
    {
        Scene scene;
        auto picker = std::make_shared<PersonSelectionWidget>(&scene.context);
        // Despite the name, these are the persons left out: 3 in the tree minus Bo leaves the 2
        // expected below.
        picker->setFilteredPersons({scene.bo});
        int commits = 0;
        Person *chosen = nullptr;
        PersonSelectionWidget *raw = picker.get();
        picker->setCommitCallback([&] {
            ++commits;
            // Read inside the callback because the picker forgets its selection on closing, as the
            // last check shows. The plain pointer avoids a callback that owns its own picker.
            chosen = raw->selectedPerson();
        });
        picker->showAttachedToView(scene.anchor, QSize(320, 460));
        QVERIFY(picker->isOpen());
        QCOMPARE(picker->segmentedInspectorView()->segmentedInspectorContentViews().size(), 2);
        SegmentedInspectorSectionedBaseListContentView *page = scene.shownPage(*picker);
        QVERIFY(page->shouldMakeSearchFieldFirstResponder());
        QVERIFY(!page->showContextMenu());
        const ObjectList listed = page->allObjectsInList();
        QCOMPARE(int(listed.size()), 2);
        QVERIFY(std::find(listed.begin(), listed.end(), scene.bo) == listed.end());
        QVERIFY(!picker->confirmButton()->isEnabled());
        page->sectionedListView()->setSelectedObjects({scene.cy});
        // Reports the selection to the page directly, so the confirm button can be checked without
        // waiting for a signal.
        page->sectionedListViewDidSelectObjects(page->sectionedListView(), {scene.cy});
        QVERIFY(picker->confirmButton()->isEnabled());
        picker->confirmButton()->click();
        // The commit happens during the click and is compared at once; the closing may come later
        // and is polled for.
        QCOMPARE(commits, 1);
        QCOMPARE(chosen, scene.cy);
        QTRY_VERIFY(!picker->isOpen());
        // Closing drops the inspector, so code that runs afterwards must not reach through it.
        QVERIFY(!picker->segmentedInspectorView());
        QVERIFY(!picker->selectedPerson());
    }

    void emptyFilterClearsTheExclusions()
    {
        Scene scene;
        PersonSelectionWidget picker(&scene.context);
        picker.setFilteredPersons({scene.bo});
        QCOMPARE(picker.fetchPredicates().size(), size_t(1));
        // An empty list has to remove the earlier predicate, not add one that excludes nothing:
        // the count goes from 1 to 0.
        picker.setFilteredPersons({});
        QVERIFY(picker.fetchPredicates().empty());
        QVERIFY(picker.filterPredicates().empty());
    }

    void initialSelection_data()
    {
        QTest::addColumn<bool>("selectAny");
        QTest::addColumn<bool>("deleteFirst");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first person") << true << false << "Cy";
        QTest::newRow("deleted first, start person") << true << true << "Bo";
        QTest::newRow("without select-any, through the page") << false << false << "Cy";
    }
    void initialSelection()
    {
        QFETCH(bool, selectAny);
        QFETCH(bool, deleteFirst);
        QFETCH(QString, expected);
        Scene scene;
        scene.context.setStartPerson(scene.bo);
        // Deleted before the picker is set up, so the picker is handed a person that is already
        // gone and has to notice.
        if (deleteFirst) {
            scene.context.deleteObject(scene.cy);
            scene.context.processPendingChanges();
        }
        auto picker = std::make_shared<PersonSelectionWidget>(&scene.context);
        picker->setPersonToSelectFirst(scene.cy);
        picker->setInitiallySelectAnyPerson(selectAny);
        picker->showAttachedToView(scene.anchor, QSize(320, 460));
        // Read without waiting: the initial selection has to be in place when showing returns.
        Person *selected = picker->selectedPerson();
        QVERIFY(selected);
        QCOMPARE(selected->firstName(), expected);
        picker->close();
    }

    void anyPersonWithoutStartPerson()
    {
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("ANY"));
        PersonSelectionWidget empty(&context);
        empty.setInitiallySelectAnyPerson(true);
        // value() needs an answer to be present, so the picker must say "select nothing" with an
        // empty list instead of giving no answer.
        QCOMPARE(empty.objectsToSelectInitiallyForSegmentedInspectorView(nullptr).value(), ObjectList{});
    }

    void eventPickerNeverPreselectsAndIsSingleChoice()
    {
        Scene scene;
        auto picker = std::make_shared<EventSelectionWidget>(&scene.context);
        // Asks for multiselect, for any object and for a particular first one; the event picker
        // has to ignore all three.
        picker->setAllowsMultiselect(true);
        picker->setInitiallySelectAny(true);
        picker->setObjectToSelectFirst(scene.ann);
        // An explicit false, which differs from an empty optional that would leave the decision
        // open.
        QCOMPARE(picker->segmentedInspectorViewShouldAllowMultiSelection(nullptr), std::optional<bool>(false));
        QCOMPARE(picker->objectsToSelectInitiallyForSegmentedInspectorView(nullptr).value(), ObjectList{});
        picker->showAttachedToView(scene.anchor, QSize(320, 460));
        QCOMPARE(picker->segmentedInspectorView()->segmentedInspectorContentViews().size(), 1);
        QVERIFY(picker->selectedObjects().empty());
        picker->close();
    }

    void objectPickerExcludesEntitiesThroughTheFilter()
    {
        Scene scene;
        auto picker = std::make_shared<ObjectSelectionWidget>(&scene.context);
        picker->setEntityNamesToExclude({QStringLiteral("Person")});
        // The excluded entities end up in the filter predicates, while the person picker puts its
        // excluded persons in the fetch predicates.
        QVERIFY(picker->fetchPredicates().empty());
        QCOMPARE(picker->filterPredicates().size(), size_t(1));
        // Over persons and families, only the families remain.
        picker->setEntityNameToFetch(QStringLiteral("Family"));
        // Only families are fetched and families are excluded too, so nothing is left to list.
        picker->setEntityNamesToExclude({QStringLiteral("Person"), QStringLiteral("Family")});
        picker->showAttachedToView(scene.anchor, QSize(320, 460));
        QVERIFY(scene.shownPage(*picker)->allObjectsInList().empty());
        // Changed while the picker is open: the visible list has to update by itself and show the
        // one family.
        picker->setEntityNamesToExclude({QStringLiteral("Person")});
        QCOMPARE(scene.shownPage(*picker)->allObjectsInList().size(), size_t(1));
        picker->close();

        // Over every kind of object, everything but persons.
        auto any = std::make_shared<ObjectSelectionWidget>(&scene.context);
        any->setEntityNamesToExclude({QStringLiteral("Person")});
        any->showAttachedToView(scene.anchor, QSize(320, 460));
        const ObjectList listed = scene.shownPage(*any)->allObjectsInList();
        // Without this check the loop below would pass on an empty list without testing anything.
        QVERIFY(!listed.empty());
        for (BaseObject *object : listed)
            QVERIFY(object->entityName() != QLatin1String("Person"));
        any->close();
    }

    void readOnlyDatabaseStillLetsTheUserChoose()
    {
        Scene scene;
        scene.context.setReadOnly(true);
        auto picker = std::make_shared<PersonSelectionWidget>(&scene.context);
        picker->showAttachedToView(scene.anchor, QSize(320, 460));
        SegmentedInspectorSectionedBaseListContentView *page = scene.shownPage(*picker);
        // Read-only mode bars editing, not choosing: the list is read-only and yet the confirm
        // button becomes enabled.
        QVERIFY(page->sectionedListView()->runInReadOnlyMode());
        // Reported once before the list holds the selection and once after; only the state after
        // the second report is checked.
        page->sectionedListViewDidSelectObjects(page->sectionedListView(), {scene.ann});
        page->sectionedListView()->setSelectedObjects({scene.ann});
        page->sectionedListViewDidSelectObjects(page->sectionedListView(), {scene.ann});
        QVERIFY(picker->confirmButton()->isEnabled());
        picker->close();
        scene.context.setReadOnly(false);
    }

    void closingWithoutCommitCallsNothing()
    {
        Scene scene;
        auto picker = std::make_shared<PersonSelectionWidget>(&scene.context);
        int commits = 0;
        picker->setCommitCallback([&] { ++commits; });
        picker->showAttachedToView(scene.anchor, QSize(320, 460));
        picker->cancel();
        // Waits for the closing first, so that a commit made while closing would still be counted.
        QTRY_VERIFY(!picker->isOpen());
        QCOMPARE(commits, 0);
    }
};

QTEST_MAIN(TestObjectPickers)
#include "tst_objectpickers.moc"
