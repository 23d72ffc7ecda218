/*
 * Draws the inspector, its menus, the scopes sheet and the person picker to PNG files, checking
 * that each grab returns a non-empty result, not what the picture looks like. Two tests use the
 * sample tree in a light and a dark row; the third uses a generated tree and runs in light only.
 * Each builds its own context first and the widgets after it, so the widgets are gone before the
 * context they read. The appearance is set before widgets are built and is not reset, so a new
 * test has to set it too.
 */
#include "InspectorTestSupport.h"
#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "core/lists/SectionedListController.h"
#include "core/lists/SectionedListSearchOptions.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Scope.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SectionedListRelativesOptionsView.h"
#include "lists/inspector/SectionedListSortAndSectioningView.h"
#include "lists/inspector/SegmentedInspectorPersonRelativesContentView.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "platform/widgets/PopoverWindow.h"

#include <QPushButton>
#include "lists/scopes/ScopesEditSheet.h"
#include "lists/scopes/SectionedListScopeSelectionView.h"
#include "panes/BaseSheetWindow.h"

#include <QMenu>
#include <QTest>

namespace {

// An inspector with the three pages a person column shows, its persons page shown.
struct InspectorScene
{
    // Declared before the inspector so that it is destroyed after it: the inspector is given the
    // host's plain address as selection delegate and as preferences handler.
    RecordingInspectorHost host;
    std::unique_ptr<SegmentedInspectorView> inspector;
    // Borrowed pointer for the tests; the scene itself never deletes the page.
    SegmentedInspectorSectionedPersonListContentView *persons = nullptr;

    explicit InspectorScene(ManagedObjectContext *context, const QSize &size = QSize(320, 640))
    {
        inspector = std::make_unique<SegmentedInspectorView>(QRect(QPoint(), size));
        inspector->setInspectorViewSelectionDelegate(&host);
        inspector->setObjectForHandlingPreferences(&host);
        persons = new SegmentedInspectorSectionedPersonListContentView(
            QRect(0, 0, 100, 100), inspector.get(), true, true, false, context);
        auto *families = new SegmentedInspectorSectionedFamilyListContentView(
            QRect(0, 0, 100, 100), inspector.get(), false, false, false, context);
        auto *places = new SegmentedInspectorSectionedPlaceListContentView(
            QRect(0, 0, 100, 100), inspector.get(), false, false, false, context);
        // The persons page comes first and no page is selected by hand, so the scene relies on the
        // first page being the one shown. Putting another page in front would change what the
        // tests grab.
        inspector->setSegmentedInspectorContentViews({persons, families, places});
        inspector->show();
    }
    // Runs before the members are destroyed, so the host and the pages still exist while the
    // inspector lets go of them.
    ~InspectorScene() { inspector->teardown(); }
};

} // namespace

class TestInspectorScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::isolateEnvironment(); }

    void sampleTreeInspector_data()
    {
        // Both rows run the whole test again with a fresh context; relativesPage borrows the same
        // rows.
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sampleTreeInspector()
    {
        QFETCH(bool, dark);
        ManagedObjectContext context;
        QVERIFY(ListViewTestSupport::importSampleTree(context));
        Scope *scope = Scope::createScopeWithName(QStringLiteral("My Family"), QStringLiteral("Person"), &context);
        // Processes the new scope before any list or scope menu is built on this context.
        context.processPendingChanges();
        ListViewTestSupport::setDarkAppearance(dark);
        InspectorScene scene(&context);
        SectionedListView *list = scene.persons->sectionedListView();
        QVERIFY(list);
        scene.persons->scopeSelectionView()->selectScope(scope);
        list->sectionedListController()->searchOptions()->setSearchString(QStringLiteral("e"));
        const ObjectList all = list->allObjectsInList();
        QVERIFY(!all.empty());
        // Picks the third object, or the last one in a shorter list: 5 objects give index 2, 2
        // give index 1, 1 gives index 0. The check for an empty list has to come first, because
        // size() - 1 would wrap around on zero and leave index 2.
        list->setSelectedObjects({all.at(std::min<size_t>(2, all.size() - 1))});
        // Runs the event loop briefly so that posted layout and paint work is done before the
        // grab.
        QTest::qWait(20);
        // Keeps the two rows from writing to the same name, for example inspector-persons-light
        // and inspector-persons-dark.
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        QVERIFY(!TestSupport::grabToPng(scene.inspector.get(), QStringLiteral("inspector-persons") + suffix).isEmpty());

        // Handed to the menu builder by address, then to popup(), which places the menu so that
        // this action lies at the given point. With a null action the menu's top left corner goes
        // there instead.
        QAction *active = nullptr;
        std::unique_ptr<QMenu> sortMenu(scene.persons->sortAndGroupView()->menuForSectioning(&active));
        // popup() returns at once, whereas exec() would block until somebody closed the menu and
        // the grab would never be reached.
        sortMenu->popup(QPoint(0, 0), active);
        QTest::qWait(20);
        QVERIFY(!TestSupport::grabToPng(sortMenu.get(), QStringLiteral("inspector-sort-menu") + suffix).isEmpty());
        sortMenu->hide();
        std::unique_ptr<QMenu> scopeMenu(scene.persons->scopeSelectionView()->menuForScopes(&active));
        scopeMenu->popup(QPoint(0, 0), active);
        QTest::qWait(20);
        QVERIFY(!TestSupport::grabToPng(scopeMenu.get(), QStringLiteral("inspector-scope-menu") + suffix).isEmpty());
        scopeMenu->hide();

        QWidget window;
        window.resize(900, 600);
        window.show();
        auto sheet = std::make_shared<ScopesEditSheet>(QStringLiteral("Person"), &context, scope);
        sheet->openAsSheetModalForWindow(&window, {});
        QTest::qWait(50);
        // Checked before the grab, since the sheet's window is used as a plain pointer on the next
        // line.
        QVERIFY(sheet->sheet());
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), QStringLiteral("inspector-scopes-sheet") + suffix).isEmpty());
        // The sheet is cancelled and torn down while the window it is modal for still exists; that
        // window is then reused for the picker.
        sheet->cancel();
        sheet->teardown();

        auto *anchor = new QPushButton(QStringLiteral("Father"), &window);
        anchor->setGeometry(20, 20, 100, 30);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        anchor->show();
        auto picker = std::make_shared<PersonSelectionWidget>(&context);
        picker->setInitiallySelectAnyPerson(true);
        picker->showAttachedToView(anchor, QSize(320, 460));
        QTest::qWait(50);
        QVERIFY(picker->popover());
        QVERIFY(!TestSupport::grabToPng(picker->popover(), QStringLiteral("person-picker") + suffix).isEmpty());
        picker->close();
    }

    void relativesPage_data() { sampleTreeInspector_data(); }
    void relativesPage()
    {
        QFETCH(bool, dark);
        ManagedObjectContext context;
        QVERIFY(ListViewTestSupport::importSampleTree(context));
        ListViewTestSupport::setDarkAppearance(dark);
        // A person with parents, partners and children.
        Person *root = nullptr;
        // Takes the first person that has all three kinds of relatives; one with parents and
        // children but no partner is passed over. The cast holds because only objects of the
        // Person entity are asked for.
        for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *p = static_cast<Person *>(o);
            if (!p->allParents().empty() && !p->allChildren().empty() && !p->allPartners().empty()) {
                root = p;
                break;
            }
        }
        QVERIFY(root);
        RecordingInspectorHost host;
        // The only place where the test names the root person. The relatives page has to get it
        // from the host, which the comparison with rootObject() below confirms.
        host.initialObjects = ObjectList{root};
        SegmentedInspectorView inspector(QRect(0, 0, 320, 640));
        inspector.setInspectorViewSelectionDelegate(&host);
        inspector.setObjectForHandlingPreferences(&host);
        auto *persons = new SegmentedInspectorSectionedPersonListContentView(
            QRect(0, 0, 100, 100), &inspector, true, true, false, &context);
        auto *relatives = new SegmentedInspectorPersonRelativesContentView(
            QRect(0, 0, 100, 100), &inspector, true, true, false, &context);
        inspector.setSegmentedInspectorContentViews({persons, relatives});
        // The relatives page is second in the list, so it must be selected explicitly, and before
        // the inspector is shown.
        inspector.setSelectedSegmentedInspectorContentView(relatives);
        inspector.show();
        QTest::qWait(20);
        QCOMPARE(relatives->rootObject(), root);
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        QVERIFY(!TestSupport::grabToPng(&inspector, QStringLiteral("relatives-page") + suffix).isEmpty());
        std::unique_ptr<QMenu> menu(relatives->relativesOptionsView()->menuForRelativesOptions());
        menu->popup(QPoint(0, 0));
        QTest::qWait(20);
        QVERIFY(!TestSupport::grabToPng(menu.get(), QStringLiteral("relatives-options-menu") + suffix).isEmpty());
        menu->hide();
        // Called by hand because this test builds its inspector without InspectorScene, whose
        // destructor would do it.
        inspector.teardown();
    }

    void largeTreeInspector()
    {
        ManagedObjectContext context;
        ListViewTestSupport::prepareContext(context, QStringLiteral("LARGE"));
        SyntheticTreeOptions options;
        // The check below uses >=, so a generator that makes a few persons more than asked still
        // passes, while 9999 fails.
        options.personCount = 10000;
        SyntheticTreeGenerator::generate(&context, options);
        context.processPendingChanges();
        ListViewTestSupport::setDarkAppearance(false);
        InspectorScene scene(&context);
        QVERIFY(scene.persons->allObjectsInList().size() >= 10000);
        QVERIFY(!TestSupport::grabToPng(scene.inspector.get(), QStringLiteral("inspector-persons-10000")).isEmpty());
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class declared in a .cpp file needs
// its generated code compiled into the same file.
QTEST_MAIN(TestInspectorScreenshots)
#include "tst_inspectorscreenshots.moc"
