/*
 * Checks how a relatives page inside a segmented inspector picks its root person, follows the
 * selection and remembers the root in the host's auxiliary values. Each test builds its own Scene,
 * which fills a context with a family and an outsider, prepares the host and then attaches the
 * page, so a root is already chosen when the test body starts. The tests drive the page through
 * selectObjects, its options bar or its menus. They read the result from the page and from the
 * auxiliary map, which they also write to directly to imitate an earlier visit.
 */
#include "InspectorTestSupport.h"
#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SectionedListRelativesOptionsView.h"
#include "lists/inspector/SegmentedInspectorPersonRelativesContentView.h"
#include "lists/inspector/SegmentedInspectorView.h"

#include <QMenu>
#include <QTest>

namespace {

// Ann and Bob with their children Cid and Dee; Eve and Fay are strangers.
struct Scene
{
    // Members are destroyed in reverse order, so the inspector goes before the host and the
    // context it points to.
    ManagedObjectContext context;
    RecordingInspectorHost host;
    std::unique_ptr<SegmentedInspectorView> inspector;
    // Handed to the inspector in the constructor; Scene itself never deletes it.
    SegmentedInspectorPersonRelativesContentView *page = nullptr;
    Person *ann, *bob, *cid, *dee, *eve;

    // An empty list falls back to Cid as the initial object, and an invalid variant leaves the
    // auxiliary map without a stored root.
    explicit Scene(const ObjectList &initial = {}, const QVariant &storedRoot = {})
    {
        ListViewTestSupport::prepareContext(context, QStringLiteral("REL"));
        ann = ListViewTestSupport::addPerson(context, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        bob = ListViewTestSupport::addPerson(context, QStringLiteral("Bob"), QStringLiteral("Lee"), 0);
        cid = ListViewTestSupport::addPerson(context, QStringLiteral("Cid"), QStringLiteral("Lee"), 0);
        dee = ListViewTestSupport::addPerson(context, QStringLiteral("Dee"), QStringLiteral("Lee"), 1);
        eve = ListViewTestSupport::addPerson(context, QStringLiteral("Eve"), QStringLiteral("Ray"), 1);
        Family *f = context.createNewFamilyWithMan(bob, ann);
        f->addChildToFamily(cid);
        f->addChildToFamily(dee);
        context.processPendingChanges();
        // The host must know its initial objects before the page is attached below, because the
        // first root comes from them.
        host.initialObjects = initial.empty() ? ObjectList{cid} : initial;
        if (storedRoot.isValid())
            host.auxiliary.insert(QStringLiteral("SegmentedInspectorPersonRelativesContentView_rootPerson"),
                                  storedRoot);
        inspector = std::make_unique<SegmentedInspectorView>(QRect(0, 0, 320, 600));
        inspector->setInspectorViewSelectionDelegate(&host);
        inspector->setObjectForHandlingPreferences(&host);
        page = new SegmentedInspectorPersonRelativesContentView(QRect(0, 0, 100, 100), inspector.get(), false,
                                                               false, false, &context);
        inspector->setSegmentedInspectorContentViews({page});
    }
    // Runs while all members still exist; the unique_ptr deletes the inspector afterwards.
    ~Scene() { inspector->teardown(); }
    Person *root() const { return static_cast<Person *>(page->rootObject()); }
    // The root is kept as an untyped pointer in a QVariant. When the key is missing, value<void
    // *>() gives null, so this returns null too.
    BaseObject *storedRoot() const
    {
        return static_cast<BaseObject *>(
            host.auxiliary.value(QStringLiteral("SegmentedInspectorPersonRelativesContentView_rootPerson"))
                .value<void *>());
    }
};

} // namespace

class TestRelativesPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the isolation is in place before any
    // Scene exists.
    void initTestCase() { TestSupport::isolateEnvironment(); }

    void firstShowingRootsOnTheInitialPerson()
    {
        Scene scene;
        QCOMPARE(scene.root(), scene.cid);
        QCOMPARE(scene.page->selectedObjects(), ObjectList{scene.cid});
        // Cid himself, his parents Ann and Bob, and his sister or brother Dee make four; Eve is
        // not related and stays out.
        QCOMPARE(scene.page->allObjectsInList().size(), size_t(4));
        QCOMPARE(scene.storedRoot(), scene.cid);
        // Guards the next line, since last() must not be called on an empty list.
        QVERIFY(!scene.host.selections.isEmpty());
        QCOMPARE(scene.host.selections.last(), ObjectList{scene.cid});
        QVERIFY(scene.page->mayPropagateInformation());
    }

    void selectingARelativeOnlyMovesTheSelection()
    {
        Scene scene;
        // Ann is already listed among Cid's relatives, so the page has no need for a new root.
        scene.page->selectObjects({scene.ann});
        QCOMPARE(scene.root(), scene.cid);
        QCOMPARE(scene.page->selectedObjects(), ObjectList{scene.ann});
    }

    void anOutsiderReRootsAndIsSelected()
    {
        Scene scene;
        // Eve is missing from Cid's list, so she can only be selected by becoming the root, which
        // is then stored as well.
        scene.page->selectObjects({scene.eve});
        QCOMPARE(scene.root(), scene.eve);
        QCOMPARE(scene.page->selectedObjects(), ObjectList{scene.eve});
        QCOMPARE(scene.storedRoot(), scene.eve);
    }

    void lockedRootKeepsTheRootAndUnlockingReRoots()
    {
        Scene scene;
        scene.page->personRelativesListController()->setRootPersonLocked(true);
        scene.page->selectObjects({scene.eve});
        QCOMPARE(scene.root(), scene.cid);
        QVERIFY(scene.page->relativesOptionsView()->lockFocusedPersonButton()->isChecked());
        scene.page->selectObjects({scene.dee});
        // Eve is now the host's initial object while Dee is the selected one. Ending on Eve shows
        // that unlocking asks the host again instead of rooting on the selection.
        scene.host.initialObjects = ObjectList{scene.eve};
        scene.page->relativesOptionsView()->lockFocusedPersonButton()->click();
        QVERIFY(!scene.page->personRelativesListController()->rootPersonLocked());
        QCOMPARE(scene.root(), scene.eve);
    }

    void revisitedPaneRestoresItsRootFirst()
    {
        // The stored root (Ann) holds Dee among her relatives: the root becomes Ann.
        Scene scene;
        scene.host.auxiliary.insert(QStringLiteral("SegmentedInspectorPersonRelativesContentView_rootPerson"),
                                    QVariant::fromValue<void *>(scene.ann));
        // Dee is also in the current list of Cid, so the root would stay Cid if the stored root
        // were not looked at first.
        scene.page->selectObjects({scene.dee});
        QCOMPARE(scene.root(), scene.ann);
        QCOMPARE(scene.page->selectedObjects(), ObjectList{scene.dee});
        // A stored root whose relatives lack the person gives way to the person.
        scene.host.auxiliary.insert(QStringLiteral("SegmentedInspectorPersonRelativesContentView_rootPerson"),
                                    QVariant::fromValue<void *>(scene.bob));
        scene.page->selectObjects({scene.eve});
        QCOMPARE(scene.root(), scene.eve);
        QCOMPARE(scene.page->selectedObjects(), ObjectList{scene.eve});
    }

    void deletedStoredRootIsIgnored()
    {
        Scene scene;
        scene.context.deleteObject(scene.bob);
        // The deletion is processed before Bob goes into the map, so the page meets a stored root
        // that has already left the model. Dee is still in Cid's list, and the root stays put.
        scene.context.processPendingChanges();
        scene.host.auxiliary.insert(QStringLiteral("SegmentedInspectorPersonRelativesContentView_rootPerson"),
                                    QVariant::fromValue<void *>(scene.bob));
        scene.page->selectObjects({scene.dee});
        QCOMPARE(scene.root(), scene.cid);
    }

    void focusedPersonItemIsAbsentForTheRoot()
    {
        Scene scene;
        SectionedListView *list = scene.page->sectionedListView();
        // The caller owns the returned menu, hence the unique_ptr.
        std::unique_ptr<QMenu> forRoot(scene.page->sectionedListViewMenuForSelectedObjects(list, {scene.cid}));
        std::unique_ptr<QMenu> forOther(scene.page->sectionedListViewMenuForSelectedObjects(list, {scene.dee}));
        // For a person other than the root the menu gains two entries, the first of which re-roots
        // the page when triggered.
        QCOMPARE(forOther->actions().size(), forRoot->actions().size() + 2);
        QCOMPARE(forOther->actions().first()->text(), QStringLiteral("Show Relatives of This Person"));
        forOther->actions().first()->trigger();
        QCOMPARE(scene.root(), scene.dee);
    }

    void optionsBarClicksAndMenu()
    {
        Scene scene;
        SectionedListRelativesOptionsView *bar = scene.page->relativesOptionsView();
        QVERIFY(bar);
        // Only the middle of the bar opens the menu: x 20 is too far left and y 1 too close to the
        // top edge.
        QVERIFY(!bar->menuClickRect().contains(QPoint(20, bar->height() / 2)));
        QVERIFY(!bar->menuClickRect().contains(QPoint(100, 1)));
        QVERIFY(bar->menuClickRect().contains(QPoint(100, bar->height() / 2)));
        QCOMPARE(bar->textField()->text(), scene.cid->objectDescription());
        std::unique_ptr<QMenu> menu(bar->menuForRelativesOptions());
        QCOMPARE(menu->actions().size(), 7);
        QVERIFY(!menu->actions().at(1)->isEnabled()); // the selected person is the root
        scene.context.setStartPerson(scene.eve);
        // Built after the start person is set, so its first entry is enabled and leads to Eve.
        std::unique_ptr<QMenu> again(bar->menuForRelativesOptions());
        QVERIFY(again->actions().at(0)->isEnabled());
        again->actions().at(0)->trigger();
        QCOMPARE(scene.root(), scene.eve);
    }
};

// The test class is declared in a source file, so its moc output has to be included below.
QTEST_MAIN(TestRelativesPage)
#include "tst_relativespage.moc"
