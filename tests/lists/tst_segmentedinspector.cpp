/*
 * Checks how a segmented inspector shows one page at a time, keeps its pages' geometry, carries
 * the selection between them and builds the context menus of its list pages. A test builds pages
 * against an inspector and hands them over in one call, which shows a page, and then reads back
 * geometry, counters or recorded calls. A recording host plays the selection delegate and, where
 * needed, the preferences store. Wherever a host or context is used it is declared before the
 * inspector, so it is destroyed after it and the raw pointers handed out stay valid for the
 * inspector's whole life.
 */
#include "InspectorTestSupport.h"
#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/SheetRegistry.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SegmentedInspectorContentView.h"
#include "lists/inspector/SegmentedInspectorContentViewTopView.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorSelectionView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/scopes/SectionedListScopeSelectionView.h"
#include "platform/CommonColorsHelper.h"

#include <QMenu>
#include <QTest>

namespace {

// A page that counts what the inspector does to it and keeps a selection of its own.
class CountingPage : public SegmentedInspectorContentView
{
    Q_OBJECT
public:
    // The 100 by 100 frame is only a starting size, because the inspector gives the page its real
    // geometry when it shows it. The title is optional since the tests tell these pages apart by
    // identifier or pointer.
    CountingPage(SegmentedInspectorView *inspector, const QString &id, const QString &title = {})
        : SegmentedInspectorContentView(QRect(0, 0, 100, 100), inspector), m_id(id), m_title(title)
    {
    }
    QString identifier() const override { return m_id; }
    QString title() const override { return m_title; }
    void didAddToSegmentedInspectorView(SegmentedInspectorView *) override { ++added; }
    // The base class builds its own subviews first. The counter then shows that building happens
    // once per page, at its first showing, and not again when the user switches back.
    void addSubviews() override
    {
        SegmentedInspectorContentView::addSubviews();
        ++builds;
    }
    // Replaces the stored selection rather than adding to it. The inspector calls this when it
    // shows a page, even with an empty list, so the counter also reveals a repeated showing.
    void selectObjects(const ObjectList &objects) override
    {
        selection = objects;
        ++selects;
    }
    // The inspector reads this from the page being left, so whatever a test puts into the
    // selection field is what the next page receives.
    ObjectList selectedObjects() const override { return selection; }
    // Keeps the area left for the page's own content below its top views, so that a test can
    // compare it with the height layoutTopViews() returns.
    void layoutSubViewsInRect(const QRect &rect) override { contentRect = rect; }
    // Acts as if the user had selected something in this page. It passes the objects to the
    // inspector without storing them in the selection field, so a test that needs both has to set
    // the field itself.
    void report(const ObjectList &objects)
    {
        segmentedInspectorView()->segmentedInspectorContentViewDidSelectObjects(this, objects);
    }

    int added = 0;
    int builds = 0;
    int selects = 0;
    ObjectList selection;
    QRect contentRect;

private:
    QString m_id;
    QString m_title;
};

// Flattens a menu into strings that can be compared in order, with "-" for each separator. A null
// menu and an empty menu both give an empty list, so callers have to check for null first.
// Submenus appear by title only, and whether an item is enabled is not shown.
QStringList menuTitles(QMenu *menu)
{
    QStringList titles;
    if (!menu)
        return titles;
    for (QAction *a : menu->actions())
        titles << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return titles;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row with fresh local objects. QVERIFY and
// QCOMPARE return from the function on failure, so cleanup that must happen has to come before
// them.
class TestSegmentedInspector : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the environment is set up before any
    // inspector, context or package exists.
    void initTestCase() { TestSupport::isolateEnvironment(); }

    void topViewsTakeTheirHeightsBordersAndGaps_data()
    {
        QTest::addColumn<int>("bars");
        QTest::addColumn<double>("expected");
        // The totals for 28 high bars are 4 above the first, 7 between neighbours and 6 below the
        // last. One bar gives 4 + 28 + 6 = 38, three give 4 + 3 * 28 + 2 * 7 + 6 = 108. Without
        // bars just 2 remain, which the formula does not cover.
        QTest::newRow("none") << 0 << 2.0;
        QTest::newRow("one") << 1 << 38.0;
        QTest::newRow("three") << 3 << 108.0;
    }
    void topViewsTakeTheirHeightsBordersAndGaps()
    {
        QFETCH(int, bars);
        QFETCH(double, expected);
        SegmentedInspectorView inspector(QRect(0, 0, 300, 600));
        auto *page = new CountingPage(&inspector, QStringLiteral("a"));
        for (int i = 0; i < bars; ++i)
            page->addTopView(new SegmentedInspectorContentViewTopView(QRect(0, 0, 100, 28)));
        // The pages must be handed over before the layout is measured, since this is what gives
        // the page its real width.
        inspector.setSegmentedInspectorContentViews({page});
        QCOMPARE(page->layoutTopViews(), expected);
        // The content has to start exactly where the top views end, so the returned height and the
        // rectangle passed on to the page must agree.
        QCOMPARE(page->contentRect.top(), int(expected));
        if (bars == 3) {
            // Bars are stretched from their initial width of 100 to the page width less 10 on each
            // side, while their own height of 28 is kept. The second bar therefore starts at 4 +
            // 28 + 7 = 39.
            QCOMPARE(page->topViews().at(0)->geometry(), QRect(10, 4, page->width() - 20, 28));
            QCOMPARE(page->topViews().at(1)->geometry().top(), 4 + 28 + 7);
        }
        inspector.teardown();
    }

    void hitTestingIgnoresMarginsAndRemainder_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("expected");
        // With three segments, a width of 302 loses 1 point on each side and leaves 300, or 100
        // per segment. Point 150 gives (150 - 1) / 100 = 1, and 300 gives 299 / 100 = 2. Points 0
        // and 301 lie in the margins and give -1.
        QTest::newRow("left margin") << 302 << 0 << -1;
        QTest::newRow("first point") << 302 << 1 << 0;
        QTest::newRow("second segment") << 302 << 150 << 1;
        QTest::newRow("last point") << 302 << 300 << 2;
        QTest::newRow("right margin") << 302 << 301 << -1;
        // Here 302 points are left for three segments, and the whole-number width is still 100.
        // The segments end at point 300, so 301 falls into the 2 left-over points and belongs to
        // no segment, although it is not yet the right margin.
        QTest::newRow("remainder") << 304 << 301 << -1;
    }
    void hitTestingIgnoresMarginsAndRemainder()
    {
        QFETCH(int, width);
        QFETCH(int, x);
        QFETCH(int, expected);
        SegmentedInspectorView inspector(QRect(0, 0, width, 400));
        inspector.setSegmentedInspectorContentViews(
            {new CountingPage(&inspector, QStringLiteral("a")),
             new CountingPage(&inspector, QStringLiteral("b")),
             new CountingPage(&inspector, QStringLiteral("c"))});
        QCOMPARE(inspector.segmentedInspectorSelectionView()->indexOfSegmentAtPoint(QPoint(x, 20)),
                 expected);
    }

    void restoresStoredPageOrFallsBackToTheFirst_data()
    {
        QTest::addColumn<bool>("withStore");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("stored second") << true << "b" << 1;
        // An identifier that matches no page must not leave the inspector empty, so the first page
        // is shown.
        QTest::newRow("unknown") << true << "zzz" << 0;
        QTest::newRow("nothing stored") << true << "" << 0;
        // The host does hold "b" in this row, but it is not registered as the preferences object.
        // The value must therefore be ignored and the first page shown.
        QTest::newRow("no store") << false << "b" << 0;
    }
    void restoresStoredPageOrFallsBackToTheFirst()
    {
        QFETCH(bool, withStore);
        QFETCH(QString, stored);
        QFETCH(int, expected);
        RecordingInspectorHost host;
        if (!stored.isEmpty())
            host.preferences.insert(SegmentedInspectorView::SelectedContentViewIdentifierKey, stored);
        SegmentedInspectorView inspector(QRect(0, 0, 300, 400));
        // Delegate and preferences object are set before the pages, because handing over the pages
        // already picks the one to show and needs the stored identifier for that.
        inspector.setInspectorViewSelectionDelegate(&host);
        if (withStore)
            inspector.setObjectForHandlingPreferences(&host);
        QList<SegmentedInspectorContentView *> pages{new CountingPage(&inspector, QStringLiteral("a")),
                                                     new CountingPage(&inspector, QStringLiteral("b"))};
        inspector.setSegmentedInspectorContentViews(pages);
        QCOMPARE(inspector.selectedSegmentedInspectorContentView(), pages.at(expected));
        // Moves to the second page whatever was restored, so the same identifier is expected in
        // the store for each row that has one.
        inspector.setSelectedSegmentedInspectorContentView(pages.at(1));
        inspector.teardown();
        if (withStore)
            QCOMPARE(host.preferences.value(SegmentedInspectorView::SelectedContentViewIdentifierKey)
                         .toString(),
                     QStringLiteral("b"));
        inspector.teardown();
    }

    // Handing over an identical list must be recognised as no change. Otherwise the page would be
    // added, built or given its selection a second time, and a selection made in the meantime
    // could be lost.
    void samePagesAgainDoNothing()
    {
        SegmentedInspectorView inspector(QRect(0, 0, 300, 400));
        auto *page = new CountingPage(&inspector, QStringLiteral("a"));
        inspector.setSegmentedInspectorContentViews({page});
        inspector.setSegmentedInspectorContentViews({page});
        QCOMPARE(page->added, 1);
        QCOMPARE(page->builds, 1);
        QCOMPARE(page->selects, 1);
    }

    void selectionIsCarriedAndOnlyTheShownPageReports()
    {
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("INSPECT"));
        Person *p = ListViewTestSupport::addPerson(context, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        Person *q = ListViewTestSupport::addPerson(context, QStringLiteral("Bo"), QStringLiteral("Lee"), 0);
        RecordingInspectorHost host;
        // The host supplies the selection for the page shown first. It has to be in place before
        // the pages are handed over, as that is when it is asked for.
        host.initialObjects = ObjectList{p};
        SegmentedInspectorView inspector(QRect(0, 0, 300, 400));
        inspector.setInspectorViewSelectionDelegate(&host);
        auto *first = new CountingPage(&inspector, QStringLiteral("a"));
        auto *second = new CountingPage(&inspector, QStringLiteral("b"));
        inspector.setSegmentedInspectorContentViews({first, second});
        QCOMPARE(first->selection, ObjectList{p});
        // A page that has not been shown gets no selection yet; it receives one when it is
        // switched to.
        QVERIFY(second->selection.empty());

        // The second page is hidden at this point, so its report must not reach the host. The same
        // report from the shown page must arrive exactly once.
        second->report({q});
        QVERIFY(host.selections.isEmpty());
        first->report({q});
        QCOMPARE(host.selections.size(), 1);

        // Sets what the first page will return as its selection when it is left. The value q
        // differs from the host's initial p, which proves that the second page is fed from the
        // page before it and not from the host again.
        first->selection = {q};
        inspector.setSelectedSegmentedInspectorContentView(second);
        QCOMPARE(second->selection, ObjectList{q});
        // The host counts showing the first page as a switch too, so one explicit change makes
        // two.
        QCOMPARE(host.switches, 2);
        QCOMPARE(second->builds, 1);
        inspector.setSelectedSegmentedInspectorContentView(first);
        // Coming back to a page reuses the subviews it built before.
        QCOMPARE(first->builds, 1);
    }

    void hiddenBarLetsThePageFillTheInspector()
    {
        SegmentedInspectorView inspector(QRect(0, 0, 300, 400));
        auto *page = new CountingPage(&inspector, QStringLiteral("a"));
        inspector.setSegmentedInspectorContentViews({page});
        // The segment bar takes the top 52 points, which leaves 400 - 52 = 348 for the page.
        // Hiding the bar must lay out the shown page again at once, without waiting for a resize
        // or a new page.
        QCOMPARE(page->geometry(), QRect(0, 52, 300, 348));
        inspector.setHideSegmentedInspectorSelectionView(true);
        QCOMPARE(page->geometry(), QRect(0, 0, 300, 400));
        QVERIFY(inspector.rectForSegmentedInspectorSelectionView().isEmpty());
    }

    void highlightGradientFollowsAppearanceAndActivity_data()
    {
        QTest::addColumn<int>("appearance");
        QTest::addColumn<bool>("active");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");
        // -1 stands for the tint itself.
        QTest::newRow("light active") << 0 << true << 0.3 << -1.0;
        QTest::newRow("light inactive") << 0 << false << 0.5 << 0.4;
        QTest::newRow("dark active") << 1 << true << -1.0 << 0.3;
        QTest::newRow("dark inactive") << 2 << false << 0.4 << 0.5;
    }
    void highlightGradientFollowsAppearanceAndActivity()
    {
        QFETCH(int, appearance);
        QFETCH(bool, active);
        QFETCH(double, top);
        QFETCH(double, bottom);
        const QColor tint(0, 100, 200);
        const QColor bg = CommonColorsHelper::predominentBackgroundColor();
        // The background colour is asked for at run time, so the expected blend is worked out with
        // the same helper instead of fixed colour values. A negative factor skips the blend and
        // expects the tint unchanged.
        const auto expect = [&](double f) {
            return f < 0 ? tint : CommonColorsHelper::blendedColor(tint, f, bg);
        };
        QList<QColor> colors;
        QList<double> locations;
        SegmentedInspectorSelectionView::backgroundGradientColors(&colors, &locations, tint, active,
                                                                  appearance);
        QCOMPARE(colors, (QList<QColor>{expect(top), expect(bottom)}));
        QCOMPARE(locations, (QList<double>{0.0, 1.0}));
        // The lists still hold the two entries of the previous call. An invalid tint must
        // therefore clear the colours, not merely add none.
        SegmentedInspectorSelectionView::backgroundGradientColors(&colors, &locations, QColor(),
                                                                  active, appearance);
        QVERIFY(colors.isEmpty());
        QCOMPARE(SegmentedInspectorSelectionView::titleOpacity(false), 0.5);
    }

    // The first teardown may write the shown page to the store, but a second one must not.
    // Clearing the store between the two calls makes a repeated write visible. The inspector is
    // held by pointer so that its destruction after both calls is an explicit step, taken while
    // the host is still alive.
    void teardownTwiceIsHarmless()
    {
        RecordingInspectorHost host;
        auto inspector = std::make_unique<SegmentedInspectorView>(QRect(0, 0, 300, 400));
        inspector->setObjectForHandlingPreferences(&host);
        inspector->setSegmentedInspectorContentViews({new CountingPage(inspector.get(), QStringLiteral("a"))});
        inspector->teardown();
        host.preferences.clear();
        inspector->teardown();
        QVERIFY(host.preferences.isEmpty());
        inspector.reset();
    }

    void genericPageAcceptsOnlySupportedEntities_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("title");
        // Persons have a title of their own, while the other accepted entities use the "All ..."
        // form. An entity that is refused gives no page at all, so the title in those rows is not
        // compared.
        QTest::newRow("person") << "Person" << true << "Persons";
        QTest::newRow("fact") << "PersonFact" << true << "All Person Facts";
        QTest::newRow("family event") << "FamilyEvent" << true << "All Family Events";
        QTest::newRow("media") << "MediaPicture" << true << "All Media";
        QTest::newRow("scope") << "Scope" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void genericPageAcceptsOnlySupportedEntities()
    {
        QFETCH(QString, entity);
        QFETCH(bool, accepted);
        QFETCH(QString, title);
        ManagedObjectContext context;
        SegmentedInspectorView inspector(QRect(0, 0, 300, 400));
        // The result tests false when the entity is not supported, so a caller has to check it
        // before handing the page to an inspector.
        auto page = SegmentedInspectorSectionedBaseObjectListContentView::create(
            QRect(0, 0, 100, 100), &inspector, false, false, false, entity, &context);
        QCOMPARE(bool(page), accepted);
        if (page)
            QCOMPARE(page->title(), title);
    }

    // A list page creates its list lazily. Settings for the list have to be made between
    // construction and first showing, while the host's multiple selection setting and initial
    // objects are picked up during that showing.
    void personPageBuildsListAndBarsOnFirstShowing()
    {
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("PAGES"));
        Person *p = ListViewTestSupport::addPerson(context, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        context.processPendingChanges();
        RecordingInspectorHost host;
        host.initialObjects = ObjectList{p};
        host.multiSelection = true;
        SegmentedInspectorView inspector(QRect(0, 0, 300, 500));
        inspector.setInspectorViewSelectionDelegate(&host);
        inspector.setObjectForHandlingPreferences(&host);
        auto *page = new SegmentedInspectorSectionedPersonListContentView(
            QRect(0, 0, 100, 100), &inspector, true, true, false, &context);
        page->setListInObjectMode(false);
        // Before the first showing there is no list, so code that configures a page early must
        // expect a null pointer here.
        QVERIFY(!page->sectionedListView());
        inspector.setSegmentedInspectorContentViews({page});
        QVERIFY(page->sectionedListView());
        QCOMPARE(page->topViews().size(), 3);
        QVERIFY(page->scopeSelectionView()->showEditScopesMenuEntry());
        // The suffix keeps a page with a scope selection apart from one without, so the identifier
        // depends on how the page was constructed and not just on its class.
        QCOMPARE(page->identifier(),
                 QStringLiteral("SegmentedInspectorSectionedPersonListContentView_WithScopeSelection"));
        QCOMPARE(page->selectedObjects(), ObjectList{p});
        QVERIFY(page->sectionedListView()->allowsMultipleSelection());
        // Settings made after the first showing change nothing; predicates still reach the list.
        page->setAllowsDragAndDrop(true);
        QVERIFY(!page->sectionedListView()->allowsDragAndDrop());
        // Ann is the only person listed, so a predicate that excludes her leaves the list empty.
        // Unlike the drag and drop setting, it takes effect on a list that already exists.
        page->setAdditionalFetchPredicates({Predicate::objectNotIn({p})});
        QVERIFY(page->allObjectsInList().empty());
    }

    void readOnlyHostGetsNoEditEntryAndNoMenu()
    {
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("RO"));
        RecordingInspectorHost host;
        // Has to be set before the pages are handed over, since the scope bar and the list take
        // the read-only state from the host when they are built.
        host.readOnly = true;
        SegmentedInspectorView inspector(QRect(0, 0, 300, 500));
        inspector.setInspectorViewSelectionDelegate(&host);
        auto *page = new SegmentedInspectorSectionedPersonListContentView(
            QRect(0, 0, 100, 100), &inspector, true, true, false, &context);
        inspector.setSegmentedInspectorContentViews({page});
        QVERIFY(!page->scopeSelectionView()->showEditScopesMenuEntry());
        QVERIFY(page->sectionedListView()->runInReadOnlyMode());
        QVERIFY(!page->sectionedListView()->menuForSelectedObjects({}));
    }

    void contextMenusPerPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("deletion");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("items");
        const QString del = QStringLiteral("Delete Person…");
        // A single person who is not yet the start person gets every item. "Set as Start Person"
        // needs exactly one selected person who does not already hold that role, so the next two
        // rows lack it. Without deletion, the delete item goes together with the separator before
        // it.
        QTest::newRow("one person")
            << "Person" << true << 1
            << QStringList{"Add Bookmark", "Set as Start Person", "Mark as Private", "-", "Label",
                           "-", "Search for Duplicate Persons…", "-", del};
        QTest::newRow("two persons, no deletion")
            << "Person" << false << 2
            << QStringList{"Add Bookmark", "Mark as Private", "-", "Label", "-",
                           "Search for Duplicate Persons…"};
        QTest::newRow("the start person")
            << "StartPerson" << false << 1
            << QStringList{"Add Bookmark", "Mark as Private", "-", "Label", "-",
                           "Search for Duplicate Persons…"};
        // The word "none" means that no menu is returned at all. The empty list used for groups
        // means something else: a menu exists but has no entries.
        QTest::newRow("nothing selected") << "Person" << true << 0 << QStringList{"none"};
        QTest::newRow("to-dos without deletion") << "ToDo" << false << 1 << QStringList{"none"};
        QTest::newRow("groups without deletion") << "PersonGroup" << false << 1 << QStringList{};
        // The separator before the delete item is present even though nothing comes before it.
        QTest::newRow("stories") << "Story" << true << 1 << QStringList{"-", "Delete Story…"};
        QTest::newRow("events") << "Event" << true << 1 << QStringList{"none"};
    }
    void contextMenusPerPage()
    {
        QFETCH(QString, page);
        QFETCH(bool, deletion);
        QFETCH(int, selected);
        QFETCH(QStringList, items);
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("MENUS"));
        Person *a = ListViewTestSupport::addPerson(context, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        Person *b = ListViewTestSupport::addPerson(context, QStringLiteral("Bo"), QStringLiteral("Lee"), 0);
        // Ann is made the start person here and is also the one selected further down for this
        // row. The other rows with one object select Bo.
        if (page == QLatin1String("StartPerson"))
            context.setStartPerson(a);
        context.processPendingChanges();
        RecordingInspectorHost host;
        host.deletion = deletion;
        SegmentedInspectorView inspector(QRect(0, 0, 300, 500));
        inspector.setInspectorViewSelectionDelegate(&host);
        SegmentedInspectorSectionedBaseListContentView *listPage = nullptr;
        const QRect frame(0, 0, 100, 100);
        if (page == QLatin1String("ToDo"))
            listPage = new SegmentedInspectorSectionedToDoListContentView(frame, &inspector, false, false, false, &context);
        else if (page == QLatin1String("PersonGroup"))
            listPage = new SegmentedInspectorSectionedPersonGroupListContentView(frame, &inspector, false, false, false, &context);
        else if (page == QLatin1String("Story"))
            listPage = new SegmentedInspectorSectionedStoryListContentView(frame, &inspector, false, false, false, &context);
        else if (page == QLatin1String("Event"))
            listPage = new SegmentedInspectorSectionedEventListContentView(frame, &inspector, false, false, false, &context);
        else
            listPage = new SegmentedInspectorSectionedPersonListContentView(frame, &inspector, false, false, false, &context);
        inspector.setSegmentedInspectorContentViews({listPage});
        // The same persons serve as the selection for each kind of page, so the differences
        // between the rows come from the page class and the host's deletion setting, not from the
        // entity of the objects. With a count of 0 the list stays empty.
        ObjectList objects;
        if (selected == 1)
            objects.push_back(page == QLatin1String("StartPerson") ? a : b);
        if (selected == 2)
            objects = {a, b};
        std::unique_ptr<QMenu> menu(listPage->sectionedListViewMenuForSelectedObjects(
            listPage->sectionedListView(), objects));
        // The null case must be settled before the titles are compared, because menuTitles() would
        // turn a missing menu into an empty list.
        if (items == QStringList{QStringLiteral("none")}) {
            QVERIFY(!menu);
            return;
        }
        QVERIFY(menu);
        QCOMPARE(menuTitles(menu.get()), items);
    }

    // With the duplicates sheet available, each entity list asks for it with its kind and the
    // chosen objects; on a read-only database the item is disabled.
    void duplicatesItemAsksForTheSheet_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("persons") << "Person" << "Search for Duplicate Persons…" << false;
        QTest::newRow("families") << "Family" << "Search for Duplicate Families…" << false;
        QTest::newRow("sources") << "Source" << "Search for Duplicate Sources…" << false;
        QTest::newRow("places") << "Place" << "Search for Duplicate Places…" << false;
        QTest::newRow("persons, read-only") << "Person" << "Search for Duplicate Persons…" << true;
    }
    void duplicatesItemAsksForTheSheet()
    {
        QFETCH(QString, entity);
        QFETCH(QString, item);
        QFETCH(bool, readOnly);
        CoreDataPackageController package;
        // Both package calls have to return something that converts to false for the test to go
        // on. The object is inserted and processed while the package is still writable, and only
        // then is read-only mode switched on.
        QVERIFY(!package.open());
        ManagedObjectContext &context = *package.managedObjectContext();
        BaseObject *object = context.insertNewObject(entity);
        context.processPendingChanges();
        if (readOnly)
            QVERIFY(!package.setIsInReadOnlyMode(true));
        QList<SheetRequest> requests;
        const QString sheetName = QStringLiteral("MergeDuplicateEntriesSheet");
        // The factory records the request and returns a null sheet, so no sheet opens. It holds a
        // reference to the local list, while the registry is shared and outlives this function.
        SheetRegistry::instance().registerClass(sheetName, [&requests](const SheetRequest &request) {
            requests << request;
            return std::unique_ptr<BaseSheet>();
        });
        RecordingInspectorHost host;
        SegmentedInspectorView inspector(QRect(0, 0, 300, 500));
        inspector.setInspectorViewSelectionDelegate(&host);
        const QRect frame(0, 0, 100, 100);
        SegmentedInspectorSectionedBaseListContentView *page = nullptr;
        if (entity == QLatin1String("Family"))
            page = new SegmentedInspectorSectionedFamilyListContentView(frame, &inspector, false, false, false, &context);
        else if (entity == QLatin1String("Source"))
            page = new SegmentedInspectorSectionedSourceListContentView(frame, &inspector, false, false, false, &context);
        else if (entity == QLatin1String("Place"))
            page = new SegmentedInspectorSectionedPlaceListContentView(frame, &inspector, false, false, false, &context);
        else
            page = new SegmentedInspectorSectionedPersonListContentView(frame, &inspector, false, false, false, &context);
        inspector.setSegmentedInspectorContentViews({page});
        std::unique_ptr<QMenu> menu(page->sectionedListViewMenuForSelectedObjects(page->sectionedListView(), {object}));
        QVERIFY(menu);
        QAction *search = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == item)
                search = action;
        // The enabled state is saved before the item is triggered, and the item is triggered only
        // if it was found and enabled, so nothing can end the test before the registration is
        // removed.
        const bool enabled = search && search->isEnabled();
        if (search && enabled)
            search->trigger();
        // Removed before the next checks, because a failing check returns at once. The registry
        // would then keep a factory that refers to a list which no longer exists.
        SheetRegistry::instance().unregisterClass(sheetName);
        QVERIFY(search);
        QCOMPARE(enabled, !readOnly);
        if (readOnly)
            return;
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.front().entityName, entity);
        QCOMPARE(requests.front().objects, ObjectList{object});
        // The request must carry the very context the page was created with, hence the comparison
        // of addresses.
        QCOMPARE(requests.front().managedObjectContext, &context);
    }

    void bookmarkAndPrivateItemsSetTheAnnouncedState()
    {
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("FLAGS"));
        Person *a = ListViewTestSupport::addPerson(context, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        Person *b = ListViewTestSupport::addPerson(context, QStringLiteral("Bo"), QStringLiteral("Lee"), 0);
        // The two persons start with opposite flags. This shows that the first selected object
        // decides the new state and that it is then set on all of them: toggling each one would
        // clear Bo's bookmark and make him private.
        b->setIsBookmarked(true);
        a->setIsPrivate(true);
        RecordingInspectorHost host;
        SegmentedInspectorView inspector(QRect(0, 0, 300, 500));
        inspector.setInspectorViewSelectionDelegate(&host);
        auto *page = new SegmentedInspectorSectionedPersonListContentView(
            QRect(0, 0, 100, 100), &inspector, false, false, false, &context);
        inspector.setSegmentedInspectorContentViews({page});
        std::unique_ptr<QMenu> menu(page->sectionedListViewMenuForSelectedObjects(
            page->sectionedListView(), {a, b}));
        menu->actions().at(0)->trigger(); // "Add Bookmark": the first is not bookmarked
        QVERIFY(a->isBookmarked());
        QVERIFY(b->isBookmarked());
        // With two persons selected there is no "Set as Start Person" item, so the private item is
        // at index 1.
        menu->actions().at(1)->trigger(); // "Mark as Not Private": the first is private
        QVERIFY(!a->isPrivate());
        QVERIFY(!b->isPrivate());
    }

    void startPersonItemAndDeleteGoToContextAndHost()
    {
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("START"));
        Person *a = ListViewTestSupport::addPerson(context, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        RecordingInspectorHost host;
        host.deletion = true;
        SegmentedInspectorView inspector(QRect(0, 0, 300, 500));
        inspector.setInspectorViewSelectionDelegate(&host);
        auto *page = new SegmentedInspectorSectionedPersonListContentView(
            QRect(0, 0, 100, 100), &inspector, false, false, false, &context);
        inspector.setSegmentedInspectorContentViews({page});
        std::unique_ptr<QMenu> menu(page->sectionedListViewMenuForSelectedObjects(
            page->sectionedListView(), {a}));
        // With one person selected, index 1 is "Set as Start Person", which changes the context
        // directly.
        menu->actions().at(1)->trigger();
        QCOMPARE(context.startPerson(), a);
        // The delete item comes last and exists because the host allows deletion. It only passes
        // the objects to the host, so the person must still be undeleted afterwards.
        menu->actions().last()->trigger();
        QCOMPARE(host.deletions.size(), 1);
        QCOMPARE(host.deletions.first(), ObjectList{a});
        QVERIFY(!a->isDeleted());
    }
};

// Both classes with Q_OBJECT are defined in this source file, so the output of moc has to be
// included after them; without it their meta-object code would be missing at link time.
QTEST_MAIN(TestSegmentedInspector)
#include "tst_segmentedinspector.moc"
