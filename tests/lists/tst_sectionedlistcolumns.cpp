/*
 * Tests the list columns of a function pane through a small host pane that shows one column and
 * answers the inspector's delegate questions itself. Scene holds a context with one person and one
 * family, plus the pane; its open method stores the objects to select, builds the container with
 * the column and returns the column's controller. The tests then read pages, selection and toggle
 * button from that controller, or the request counter from the pane. The initial objects must be
 * stored before the column is built, because it asks for them during that set-up.
 */
#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "controls/ButtonBarButton.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneDescription.h"
#include "lists/inspector/SectionedEntityListSubViewControllers.h"
#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/FunctionPaneContainerView.h"
#include "platform/UserDefaults.h"

#include <QTest>

namespace {

// A pane with one list column that answers the inspector's questions itself.
class ColumnHostPane : public BaseFunctionPaneController,
                       public SegmentedInspectorViewSelectionDelegateProtocol
{
    Q_OBJECT
    Q_PROPERTY(bool showFamilySearchInformation MEMBER familySearch)
public:
    // The column is named by its class, and open later finds the controller by the same name. The
    // toggle flag is the pane's answer to whether the column may be hidden.
    ColumnHostPane(const FunctionPaneDescriptionPtr &description, const QString &column, bool toggle)
        : BaseFunctionPaneController(description), m_column(column), m_toggle(toggle)
    {
    }
    QStringList subViewControllerClassNames() const override { return {m_column}; }
    bool visibilityOfSubViewControllerCanBeToggled(const QString &) const override { return m_toggle; }
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *, const QRect &bounds,
                                  FunctionPaneContainerView *) override
    {
        return QRect(0, 0, 280, bounds.height());
    }

    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return false;
    }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return false; }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override { return false; }
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *) override
    {
        // Counts the requests because the columns differ: the tests expect one from the person
        // column and two from the family column. An empty list is still returned as a filled
        // optional.
        ++initialRequests;
        return initial;
    }
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *, const ObjectList &o) override
    {
        selections << o;
    }

    ObjectList initial;
    int initialRequests = 0;
    QList<ObjectList> selections;
    // Exposed as the showFamilySearchInformation property, which has no notify signal, so a later
    // change would announce nothing. Scene therefore sets it before open.
    bool familySearch = false;

protected:
    bool manuallyCreateContentView() override
    {
        // The container is made in code with a fixed size, because only columnShownAndHidden ever
        // shows it and the column's rectangle is taken from its bounds.
        auto *view = new FunctionPaneContainerView;
        view->setFunctionPaneController(this);
        view->resize(800, 600);
        setContentView(view);
        return true;
    }

private:
    QString m_column;
    bool m_toggle = true;
};

// The context is declared before the pane and so is destroyed after it. The teardown in the
// destructor also runs while the context is still alive.
struct Scene
{
    ManagedObjectContext context;
    std::unique_ptr<ColumnHostPane> pane;
    Person *ann = nullptr;

    Scene(const QString &column, bool toggle = true, bool familySearch = false)
    {
        ListViewTestSupport::prepareContext(context, QStringLiteral("COLUMNS"));
        ann = ListViewTestSupport::addPerson(context, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        context.createNewFamilyWithMan(nullptr, ann);
        context.processPendingChanges();
        pane = std::make_unique<ColumnHostPane>(
            FunctionPaneDescription::create(QStringLiteral("ColumnHostPane"), &context), column, toggle);
        pane->familySearch = familySearch;
    }
    SectionedListSubViewController *open(const ObjectList &initial)
    {
        pane->initial = initial;
        // The order matters: loadNib creates the container used below, the rebuild puts the column
        // into it, and only then is the pane told that it was added. The lookup comes last, and
        // the cast gives null if the result is not a list column.
        pane->loadNib();
        FunctionPaneContainerView *view = pane->functionPaneContainerView();
        view->rebuildSubViewControllersAndAnimate(false, true);
        pane->pathPaneContainerControllerDidFinishAddingPane();
        return qobject_cast<SectionedListSubViewController *>(
            view->functionPaneSubViewControllerWithName(pane->subViewControllerClassNames().first()));
    }
    ~Scene() { pane->teardown(); }
};

} // namespace

// Each test makes its own Scene, so request counter and selection start afresh. The user defaults
// outlive a Scene, which the restart test makes use of.
class TestSectionedListColumns : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the isolation is in place before a column
    // touches the user defaults.
    void initTestCase() { TestSupport::isolateEnvironment(); }

    void toggleButtonOnlyWhenThePaneAllows()
    {
        Scene scene(QStringLiteral("SectionedPersonListSubViewController"), false);
        SectionedListSubViewController *column = scene.open({});
        QVERIFY(column);
        QVERIFY(column->additionalViewsForNavigationButtonBar().isEmpty());
    }

    void togglingTwiceRestoresColumnImageAndTip()
    {
        Scene scene(QStringLiteral("SectionedFamilyListSubViewController"));
        SectionedListSubViewController *column = scene.open({});
        const QList<QWidget *> views = column->additionalViewsForNavigationButtonBar();
        QCOMPARE(views.size(), 1);
        ButtonBarButton *button = column->listToggleButton();
        // Tip and image are remembered before the first toggle, so only the tip of the hidden
        // state is spelled out. The state is read right after each call, without a wait, so it
        // must change at once.
        const QString tip = button->toolTip();
        const QImage image = button->maskImage();
        FunctionPaneContainerView *container = scene.pane->functionPaneContainerView();
        QVERIFY(!container->isSubViewControllerHidden(column->className()));
        column->toggleListVisibility();
        QVERIFY(container->isSubViewControllerHidden(column->className()));
        QCOMPARE(button->toolTip(), QStringLiteral("Show List"));
        QVERIFY(button->maskImage() != image);
        column->toggleListVisibility();
        QVERIFY(!container->isSubViewControllerHidden(column->className()));
        QCOMPARE(button->toolTip(), tip);
        QCOMPARE(button->maskImage(), image);
    }

    // The lists are compared in order, not just by content. scopedPageComesBackAfterARestart
    // relies on that order when it picks index 1 of the family column.
    void columnsFillTheirPages_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("identifiers");
        QTest::newRow("persons") << "SectionedPersonListSubViewController"
                                 << QStringList{"SegmentedInspectorSectionedPersonListContentView_WithScopeSelection",
                                                "SegmentedInspectorPersonRelativesContentView_WithScopeSelection"};
        QTest::newRow("families") << "SectionedFamilyListSubViewController"
                                  << QStringList{"SegmentedInspectorSectionedFamilyListContentView",
                                                 "SegmentedInspectorSectionedFamilyListContentView_WithScopeSelection"};
        QTest::newRow("places") << "SectionedPlaceListSubViewController"
                                << QStringList{"SegmentedInspectorSectionedPlaceListContentView",
                                               "SegmentedInspectorSectionedPlaceListContentView_WithScopeSelection"};
        QTest::newRow("groups") << "SectionedPersonGroupListSubViewController"
                                << QStringList{"SegmentedInspectorSectionedPersonGroupListContentView"};
    }
    void columnsFillTheirPages()
    {
        QFETCH(QString, column);
        QFETCH(QStringList, identifiers);
        Scene scene(column);
        SectionedListSubViewController *c = scene.open({});
        QVERIFY(c);
        QStringList ids;
        for (SegmentedInspectorContentView *page : c->segmentedInspectorView()->segmentedInspectorContentViews())
            ids << page->identifier();
        QCOMPARE(ids, identifiers);
    }

    void personColumnSelectsItsInitialPersonOnce()
    {
        Scene scene(QStringLiteral("SectionedPersonListSubViewController"));
        SectionedListSubViewController *column = scene.open({scene.ann});
        QCOMPARE(scene.pane->initialRequests, 1);
        QCOMPARE(column->selectedObjects(), ObjectList{scene.ann});
        auto *persons = static_cast<SectionedPersonListSubViewController *>(column)->personListContentView();
        QCOMPARE(persons->title(), QStringLiteral("Persons"));
        QVERIFY(!persons->showFamilySearchInformation());
    }

    void otherColumnsSelectTwiceWithTheSameResult()
    {
        Scene scene(QStringLiteral("SectionedFamilyListSubViewController"));
        ManagedObjectContext &context = scene.context;
        const ObjectList families = context.allObjectsOfEntity(QStringLiteral("Family"));
        QVERIFY(!families.empty());
        SectionedListSubViewController *column = scene.open({families.front()});
        // Unlike the person column, this one asks twice. The second answer must leave the same
        // single family selected, neither doubled nor cleared.
        QCOMPARE(scene.pane->initialRequests, 2);
        QCOMPARE(column->selectedObjects(), ObjectList{families.front()});
    }

    void paneFamilySearchPropertyReachesThePersonPage()
    {
        Scene scene(QStringLiteral("SectionedPersonListSubViewController"), true, true);
        auto *column = static_cast<SectionedPersonListSubViewController *>(scene.open({}));
        QVERIFY(column->personListContentView()->showFamilySearchInformation());
    }

    void columnShownAndHidden_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void columnShownAndHidden()
    {
        QFETCH(bool, dark);
        Scene scene(QStringLiteral("SectionedPersonListSubViewController"));
        // This test uses the sample tree, so the scene's own context is torn down and its pane
        // never opened. The steps of open are repeated by hand because Scene ties its pane to its
        // own context.
        scene.context.teardown();
        ManagedObjectContext sample;
        QVERIFY(ListViewTestSupport::importSampleTree(sample));
        // Chosen before the pane exists, so the views are built in the appearance that is to be
        // pictured.
        ListViewTestSupport::setDarkAppearance(dark);
        auto pane = std::make_unique<ColumnHostPane>(
            FunctionPaneDescription::create(QStringLiteral("ColumnHostPane"), &sample),
            QStringLiteral("SectionedPersonListSubViewController"), true);
        pane->initial = {sample.startPerson()};
        pane->loadNib();
        FunctionPaneContainerView *view = pane->functionPaneContainerView();
        view->resize(700, 560);
        view->rebuildSubViewControllersAndAnimate(false, true);
        pane->pathPaneContainerControllerDidFinishAddingPane();
        view->show();
        QTest::qWait(30);
        auto *column = qobject_cast<SectionedListSubViewController *>(
            view->functionPaneSubViewControllerWithName(QStringLiteral("SectionedPersonListSubViewController")));
        QVERIFY(column);
        QVERIFY(!column->additionalViewsForNavigationButtonBar().isEmpty());
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        QVERIFY(!TestSupport::grabToPng(view, QStringLiteral("person-column-shown") + suffix).isEmpty());
        QVERIFY(!TestSupport::grabToPng(column->listToggleButton(), QStringLiteral("person-column-button-shown") + suffix).isEmpty());
        column->toggleListVisibility();
        // Leaves the hidden layout time to settle before it is pictured. The picture checks only
        // require a result that is not empty; they compare no pixels.
        QTest::qWait(300);
        QVERIFY(!TestSupport::grabToPng(view, QStringLiteral("person-column-hidden") + suffix).isEmpty());
        column->toggleListVisibility();
        pane->teardown();
    }

    void scopedPageComesBackAfterARestart()
    {
        // Removes a page choice that an earlier test may have stored under the column's class
        // name, an underscore and the inspector's key. Otherwise the test could pass on an old
        // value.
        UserDefaults::standardUserDefaults().removeObjectForKey(
            QStringLiteral("SectionedFamilyListSubViewController_") +
            SegmentedInspectorView::SelectedContentViewIdentifierKey);
        {
            // The inner scope tears down the first Scene before the second is made, which stands
            // for closing and starting again. Index 1 is the page with scope selection, and only
            // the stored value can carry that choice into the second Scene.
            Scene scene(QStringLiteral("SectionedFamilyListSubViewController"));
            SectionedListSubViewController *column = scene.open({});
            SegmentedInspectorView *inspector = column->segmentedInspectorView();
            inspector->setSelectedSegmentedInspectorContentView(
                inspector->segmentedInspectorContentViews().at(1));
        }
        Scene scene(QStringLiteral("SectionedFamilyListSubViewController"));
        SectionedListSubViewController *column = scene.open({});
        QCOMPARE(column->segmentedInspectorView()->selectedSegmentedInspectorContentView()->identifier(),
                 QStringLiteral("SegmentedInspectorSectionedFamilyListContentView_WithScopeSelection"));
    }
};

// Both Q_OBJECT classes are defined in this source file, so the moc include has to come after
// them.
QTEST_MAIN(TestSectionedListColumns)
#include "tst_sectionedlistcolumns.moc"
