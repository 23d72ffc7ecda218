/*
 * Runs the person chart panes and the type column panes in a main window that init() makes afresh
 * for each test and cleanup() destroys. A test loads a tree with useTree, opens a pane, changes
 * its selection, configuration or description, and calls waitForChart before it looks at the
 * chart, because building goes on while the event loop runs. Geometry tests pass fixed bounds
 * instead, so their numbers do not depend on the window's size. The photo test goes round the
 * window and runs builder and renderer directly, and the screenshot test saves pictures for
 * viewing.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"
#include "app/tst_mainwindow_fixture.h"
#include "ChartPaneTestSupport.h"
#include "charts_reports/DistributionChartPane.h"
#include "charts_reports/RelationshipChartPane.h"
#include "charts_reports/SharedSubView_TypeSelection.h"
#include "charts_reports/StatisticsChartPane.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarButton.h"
#include "core/charts/AncestorChartBuilder.h"
#include "core/charts/BaseChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartRenderer.h"
#include "core/configuration/ConfigurationController.h"
#include "core/database/SampleTree.h"
#include "core/store/CoreDataPackageController.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorTextObject.h"
#include "core/charts/ChartsCreator.h"
#include "core/charts/DistributionChartBuilder.h"
#include "core/charts/RelationshipChartBuilderConfiguration.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescription.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/StandardRandomGenerator.h"

#include <QPainter>
#include <QTemporaryDir>

using namespace MainWindowFixture;
using ChartPaneTestSupport::runEventLoop;
using ChartPaneTestSupport::waitForChart;

// The relationship, sociogram, genogram and fractal chart panes, and the type column of the
// distribution and statistics panes, in the running window.
class TestPersonChartPanes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;

    BaseChartViewerFunctionPaneController *openChart(const QString &function)
    {
        return ChartPaneTestSupport::openChart(*m_shown, function, 30000);
    }
    BaseChartViewerFunctionPaneController *currentChart()
    {
        // Null when the pane on show is no chart viewer. Nothing is opened or waited for here, so
        // a caller that has just switched panes must let the window settle first.
        return qobject_cast<BaseChartViewerFunctionPaneController *>(
            m_shown->window->pathPaneContainerController()->currentPaneController());
    }
    void useTree(int persons)
    {
        ChartPaneTestSupport::useTree(*m_shown, persons);
    }
    Person *personNamed(const QString &name)
    {
        for (BaseObject *o : m_shown->context->allPersonsInContext())
            if (static_cast<Person *>(o)->fullName() == name)
                return static_cast<Person *>(o);
        return nullptr;
    }
    RelationshipChartPane *openRelationshipChart()
    {
        // Null if the pane that opened is of another class, which callers check with QVERIFY. The
        // extra run of the event loop gives the person lists time to report their first selection
        // before a test reads it.
        auto *pane = qobject_cast<RelationshipChartPane *>(openChart(QStringLiteral("RelationshipChart")));
        if (pane)
            runEventLoop(200);
        return pane;
    }
    // The person with the most ancestors.
    Person *personWithDeepestAncestry()
    {
        Person *best = nullptr;
        // Starting at -1 lets even a person without ancestors be chosen, so the result is null
        // only for a context with no persons.
        int bestCount = -1;
        for (BaseObject *o : m_shown->context->allPersonsInContext()) {
            std::vector<BaseObject *> stack{o};
            QSet<BaseObject *> seen;
            // Walks upwards from the person and counts distinct ancestors, so one reached by two
            // lines counts once and the walk cannot circle. The limit of 200 keeps this affordable
            // with 10 000 persons; it is tested before each step, so a count can end slightly
            // above it, and among larger ancestries the choice is approximate.
            while (!stack.empty() && seen.size() < 200) {
                BaseObject *p = stack.back();
                stack.pop_back();
                for (BaseObject *parent : static_cast<Person *>(p)->allParents())
                    if (!seen.contains(parent)) {
                        seen.insert(parent);
                        stack.push_back(parent);
                    }
            }
            // The strict comparison keeps the first of several persons with equal counts.
            if (int(seen.size()) > bestCount)
                bestCount = int(seen.size()), best = static_cast<Person *>(o);
        }
        return best;
    }
    // Gives the person associates (godparents, witnesses, friends) and them one each.
    void addAssociates(Person *person)
    {
        const ObjectList all = m_shown->context->allPersonsInContext();
        const QStringList kinds{QStringLiteral("Godparent"), QStringLiteral("Witness"), QStringLiteral("Friend")};
        // The associates begin at index 10, so the second condition keeps the index within the
        // list: 12 persons yield two relations, 19 or more yield all nine. The kinds take turns by
        // i % 3, which gives the person two of each among the first six.
        for (int i = 0; i < 9 && i + 10 < int(all.size()); ++i) {
            BaseObject *relation = m_shown->context->insertNewObject(QStringLiteral("AssociateRelation"));
            relation->setToOne(QStringLiteral("person"), i < 6 ? person : all[size_t(i + 2)]);
            relation->setToOne(QStringLiteral("associatePerson"), all[size_t(i + 10)]);
            relation->setValue(QStringLiteral("relationDescription"), kinds[i % 3]);
        }
        m_shown->context->processPendingChanges();
    }
    // Whether the pane's chart has a label with the text.
    static bool chartHoldsText(BaseChartViewerFunctionPaneController *pane, const QString &text)
    {
        // Visits the whole object tree with a stack of its own; the order does not matter, as one
        // hit is enough. The text must match in full, not in part. The pointers are borrowed from
        // the pane's container, so call this after waitForChart and not while a rebuild may
        // replace it.
        std::vector<BaseChartCompositorObject *> stack{pane->chartsView()->chartCompositorObjectsContainer()->rootNode()};
        while (!stack.empty()) {
            BaseChartCompositorObject *o = stack.back();
            stack.pop_back();
            // The kind has to be tested before the cast, since static_cast does not check the type
            // itself.
            if (o->kind() == BaseChartCompositorObject::TextKind
                && static_cast<ChartCompositorTextObject *>(o)->text() == text)
                return true;
            for (const auto &sub : o->subObjects())
                stack.push_back(sub.get());
        }
        return false;
    }
    int historyCount()
    {
        // Tests compare this count before and after an action to see whether it recorded a step
        // for Back; the absolute number has no meaning to them.
        return int(m_shown->window->pathPaneContainerController()
                       ->functionPaneDescriptionContainer()
                       ->functionPaneDescriptionsHistory()
                       .size());
    }

private Q_SLOTS:
    // Resources linked in from a static library are not registered by themselves, so this has to
    // run before a test reads the sample tree from them.
    void initTestCase() { Q_INIT_RESOURCE(arborlore_sample_tree); }
    void init()
    {
        clearDefaults();
        setDarkAppearance(false);
        // Defaults, appearance and seed are set before the window is made, so that everything it
        // creates already starts from them. The fixed seed makes the relationship pane's random
        // target repeatable.
        StandardRandomGenerator::seed(7);
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
    }
    void cleanup()
    {
        m_shown.reset();
        // Handles what is still queued after the window has gone, so that it does not run into the
        // next test.
        QCoreApplication::processEvents();
    }

    // Relationship pane ---------------------------------------------------------------------

    void relationshipChartStartsWithTheStartPersonAndARandomTarget()
    {
        useTree(0);
        Person *start = m_shown->context->startPerson();
        QVERIFY(start);
        RelationshipChartPane *pane = openRelationshipChart();
        QVERIFY(pane);
        QVERIFY(pane->startPersonList() && pane->targetPersonList());
        QCOMPARE(pane->startPersonList()->selectedObjects(), ObjectList{start});
        const ObjectList target = pane->targetPersonList()->selectedObjects();
        QCOMPARE(target.size(), size_t(1));
        // The seeded generator's choice among all persons.
        StandardRandomGenerator::seed(7);
        const ObjectList all = m_shown->context->allPersonsInContext();
        // Repeats the pane's draw with the seed from init(). This holds only while the pane's draw
        // is the first one after seeding and the context lists its persons in the same order;
        // another draw in between would shift the expected person.
        QCOMPARE(target.front(), all[StandardRandomGenerator::next() % all.size()]);
        auto *configuration = pane->relationshipConfiguration();
        QVERIFY(configuration);
        // The configuration keeps unique IDs where the lists hold the objects, so both sides are
        // compared in their own form.
        QCOMPARE(configuration->person(), start->uniqueID());
        QCOMPARE(configuration->targetPerson(), static_cast<Person *>(target.front())->uniqueID());
        QCOMPARE(pane->functionPaneDescription()->attribute(RelationshipChartPane::StartPersonObjectKey).value<BaseObject *>(),
                 static_cast<BaseObject *>(start));
    }

    void badgeCountsThePathsAfterEachBuild()
    {
        useTree(0);
        RelationshipChartPane *pane = openRelationshipChart();
        QVERIFY(pane);
        auto *configuration = pane->relationshipConfiguration();
        Person *start = nullptr;
        // Looks for someone whose first parent is male, so that front() below is a father. The
        // test for emptiness has to come before front(). The loop does not stop at a hit, so the
        // last match is the one used.
        for (BaseObject *o : m_shown->context->allPersonsInContext())
            if (!static_cast<Person *>(o)->allParents().empty() && static_cast<Person *>(static_cast<Person *>(o)->allParents().front())->gender() == Person::Male)
                start = static_cast<Person *>(o);
        QVERIFY(start);
        Person *father = static_cast<Person *>(start->allParents().front());
        pane->startPersonList()->setSelectedObjects({start});
        pane->targetPersonList()->setSelectedObjects({father});
        QVERIFY(waitForChart(pane));
        QVERIFY(pane->chartCompositorBuilderPathConfigurationButton());
        QCOMPARE(pane->chartCompositorBuilderPathConfigurationButton()->badgeString(),
                 QString::number(configuration->currentPathsGeneratedByBuilder().size()));
        // Without this a badge of 0 beside an empty list would pass the comparison above, and
        // front() below would have nothing to return.
        QVERIFY(!configuration->currentPathsGeneratedByBuilder().isEmpty());
        QVERIFY(configuration->currentPathsGeneratedByBuilder().front().contains(QStringLiteral("father")));
        // The same person twice: no path, a badge of 0 and a chart that says why.
        pane->targetPersonList()->setSelectedObjects({start});
        // The list reports its selection later; only then is the chart built anew.
        QTRY_COMPARE_WITH_TIMEOUT(pane->lastTargetPersonUsedForRebuild(), start, 10000);
        QVERIFY(waitForChart(pane));
        // The build for the new pair may begin only after the one before has been reported done.
        QTRY_COMPARE_WITH_TIMEOUT(pane->chartCompositorBuilderPathConfigurationButton()->badgeString(),
                                  QStringLiteral("0"), 30000);
        QVERIFY(waitForChart(pane));
        // Finding no path counts as a result and not as an error: there is no error badge, and the
        // container still holds something to draw.
        QVERIFY(!pane->currentErrorBadgeLayer());
        QVERIFY(pane->hasAnyMeaningfulContentInObjectsContainer());
    }

    void theSamePersonsAgainChangeNothing()
    {
        useTree(0);
        RelationshipChartPane *pane = openRelationshipChart();
        QVERIFY(pane);
        QVERIFY(waitForChart(pane));
        const int history = historyCount();
        Person *start = pane->lastStartPersonUsedForRebuild();
        Person *target = pane->lastTargetPersonUsedForRebuild();
        QVERIFY(start && target);
        // The selection callback is called directly, so the pane has already decided when it
        // returns and the next line can ask about a scheduled rebuild without waiting.
        pane->segmentedInspectorViewDidSelectObjects(pane->startPersonList()->segmentedInspectorView(), {start});
        QVERIFY(!pane->chartsCreator()->isRebuildScheduled());
        QCOMPARE(historyCount(), history);
        // Another target takes a snapshot first, so that Back returns to this chart.
        Person *other = nullptr;
        for (BaseObject *o : m_shown->context->allPersonsInContext())
            if (o != start && o != target)
                other = static_cast<Person *>(o);
        pane->targetPersonList()->setSelectedObjects({other});
        QCOMPARE(pane->lastTargetPersonUsedForRebuild(), other);
        // Exactly one more entry: the change of target must not be recorded twice.
        QCOMPARE(historyCount(), history + 1);
    }

    void popoversShareOutTheTwoPathOptions()
    {
        useTree(0);
        RelationshipChartPane *pane = openRelationshipChart();
        QVERIFY(pane);
        pane->createOrUpdateConfigurationViewForPaths();
        QVERIFY(pane->chartCompositorPathConfigurationView());
        const QSet<QString> pathOptions{RelationshipChartBuilderConfiguration::SelectedRelationPathIndexKey,
                                        RelationshipChartBuilderConfiguration::ShowOnlyBloodlinesKey};
        // The comparison is with a filled optional, so the view must name these two options and no
        // others. The builder's view works the other way round: it has no list of names to show,
        // only one of names to leave out, and so the two options are not offered in both places.
        QCOMPARE(pane->chartCompositorPathConfigurationView()->propertyNamesToDisplay(), std::optional(pathOptions));
        pane->createOrUpdateConfigurationViewForChartBuilder();
        QVERIFY(pane->chartBuilderConfigurationView());
        QVERIFY(!pane->chartBuilderConfigurationView()->propertyNamesToDisplay());
        const QSet<QString> ignored = pane->chartBuilderConfigurationView()->propertyNamesToIgnore().value();
        // A subset test: the view may ignore further names besides these two.
        QVERIFY(ignored.contains(pathOptions));
    }

    void listsStayAndTheSplitterClamps()
    {
        useTree(0);
        RelationshipChartPane *pane = openRelationshipChart();
        QVERIFY(pane);
        QVERIFY(!pane->visibilityOfSubViewControllerCanBeToggled(RelationshipChartPane::StartPersonListColumnName));
        QVERIFY(!pane->visibilityOfSubViewControllerCanBeToggled(RelationshipChartPane::TargetPersonListColumnName));
        const QRect bounds(0, 0, 1000, 600);
        const QList<FunctionPaneContainerViewSplitterView *> splitters = pane->subViewControllerSplittersForBounds(bounds);
        // The order in the list matters to the next line: first the splitter between chart and
        // lists, then the one between the two lists.
        QCOMPARE(splitters.size(), 2);
        FunctionPaneContainerViewSplitterView *selection = splitters[0], *lists = splitters[1];
        QCOMPARE(lists->orientation(), int(FunctionPaneContainerViewSplitterView::Horizontal));
        QVERIFY(!lists->canBeMoved());
        // These two are filled by the calls below but not examined; the test looks only at the
        // returned positions.
        int minimum = 0, maximum = 0;
        // Half of the height of 600, so both lists start equally tall.
        QCOMPARE(pane->positionOfSplitter(lists, minimum, maximum, bounds, nullptr), 300);
        QCOMPARE(pane->positionOfSplitter(selection, minimum, maximum, bounds, nullptr), 700);
        FunctionPaneContainerView *view = pane->functionPaneContainerView();
        auto *start = view->functionPaneSubViewControllerWithName(RelationshipChartPane::StartPersonListColumnName);
        auto *target = view->functionPaneSubViewControllerWithName(RelationshipChartPane::TargetPersonListColumnName);
        // Each splitter takes one pixel. With the one at 700 the lists begin at x 701 and keep
        // 1000 - 701 = 299 in width; with the other at 300 the lower list begins at y 301 and
        // keeps 600 - 301 = 299 in height.
        QCOMPARE(pane->rectOfSubViewController(start, bounds, view), QRect(701, 0, 299, 300));
        QCOMPARE(pane->rectOfSubViewController(target, bounds, view), QRect(701, 301, 299, 299));
        // Drags far past both ends, so that only the limits decide: the offset stops at -200 and
        // at 50, which puts the splitter between 500 and 750. The second drag starts from the
        // first one's result, and -200 + 1000 = 800 is again cut down to 50.
        for (const auto &[delta, offset] : {std::pair{-1000, -200}, std::pair{1000, 50}}) {
            pane->splitterHasBeenDraggedByDelta(selection, delta, bounds);
            QCOMPARE(selection->offset(), offset);
        }
        QCOMPARE(pane->positionOfSplitter(selection, minimum, maximum, bounds, nullptr), 750);
        // The caller owns the splitters, and they are needed up to the last position query, so
        // they are deleted here.
        qDeleteAll(splitters);
    }

    void descriptionWithBothPersonsUpdatesThePaneInPlace()
    {
        useTree(0);
        RelationshipChartPane *pane = openRelationshipChart();
        QVERIFY(pane);
        const ObjectList all = m_shown->context->allPersonsInContext();
        auto *a = static_cast<Person *>(all[1]), *b = static_cast<Person *>(all[2]);
        auto description = FunctionPaneDescription::create(pane->className(), m_shown->context.get());
        // A description without the two persons is refused; only one that names both can be
        // applied to the open pane.
        QVERIFY(!pane->canUpdateWithFunctionPaneDescription(description));
        // Cast up to BaseObject * before it is wrapped, because that is the type under which the
        // attribute is read back with value<BaseObject *>().
        description->setAttribute(RelationshipChartPane::StartPersonObjectKey, QVariant::fromValue(static_cast<BaseObject *>(a)));
        description->setAttribute(RelationshipChartPane::TargetPersonObjectKey, QVariant::fromValue(static_cast<BaseObject *>(b)));
        QVERIFY(pane->canUpdateWithFunctionPaneDescription(description));
        const int history = historyCount();
        pane->updateWithFunctionPaneDescription(description);
        QCOMPARE(pane->relationshipConfiguration()->person(), a->uniqueID());
        QCOMPARE(pane->relationshipConfiguration()->targetPerson(), b->uniqueID());
        QCOMPARE(pane->startPersonList()->selectedObjects(), ObjectList{a});
        QCOMPARE(pane->targetPersonList()->selectedObjects(), ObjectList{b});
        // The update changes configuration and lists together but adds no step to the history.
        QCOMPARE(historyCount(), history);
    }

    // Pictures of the shipped sample tree in the person boxes, as drawn.
    void photosOfTheSampleTreeAreDrawn()
    {
        // The shipped sample package, with its pictures.
        QTemporaryDir dir;
        // The folder is declared before the package, so on leaving the test the package is
        // destroyed first and its files are removed afterwards.
        const auto package = SampleTreeFixture::openShippedSamplePackage(dir.path());
        QVERIFY(package);
        ManagedObjectContext *context = package->managedObjectContext();
        Person *portrayed = nullptr;
        QImage portrait;
        // Takes the first person who yields a thumbnail; portrayed stays null if nobody does, and
        // the check below then reports it.
        for (BaseObject *o : context->allPersonsInContext()) {
            portrait = static_cast<Person *>(o)->bestThumbnailImageWithSize(QSize(96, 96), true);
            if (!portrait.isNull()) {
                portrayed = static_cast<Person *>(o);
                break;
            }
        }
        QVERIFY2(portrayed, "the sample tree has portraits");
        // The configuration is created from a class name below, so the classes have to be
        // registered first.
        registerChartConfigurationClasses();
        // The round without photos is the counter-check: it shows that the picture area really
        // holds the fill when no portrait is drawn.
        for (bool shown : {false, true}) {
            AncestorChartBuilder builder;
            std::unique_ptr<BaseConfiguration> configuration(
                ConfigurationController::createConfigurationOfClass(builder.configurationClassName()));
            configuration->setValue(QStringLiteral("person"), portrayed->uniqueID());
            configuration->setValue(QStringLiteral("showPhotos"), shown);
            // The builder gets a plain pointer; the unique_ptr remains the owner, so the
            // configuration has to stay alive until the container is built.
            builder.setConfiguration(configuration.get());
            Error gatherError;
            // The two steps of a build are run by hand: the first reads the context, the second
            // works from the gathered input and a cancel flag that stays false here. No event loop
            // is involved, so nothing has to be waited for.
            const auto input = builder.gatherBuildInput(context, &gatherError);
            QVERIFY(input);
            std::atomic_bool cancelled{false};
            const std::unique_ptr<ChartCompositorObjectsContainer> container = builder.buildContainer(*input, cancelled);
            QVERIFY(container);
            auto *box = static_cast<ChartCompositorPersonItemObject *>(
                container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable()
                    .value(portrayed->uniqueID()));
            // The table gives null for an ID that is not in it, so this check has to come before
            // the box is used.
            QVERIFY(box);
            QCOMPARE(box->photo().isNull(), !shown);
            // Drawn at the box's left: the middle of the picture area shows the portrait, not the fill.
            const QRectF frame = box->frame();
            // Two pixels larger than the box, which leaves a margin of one on each side.
            QImage image(int(frame.width()) + 2, int(frame.height()) + 2, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // Moves the box from its place in the chart to (1, 1) in the image; without this a box
            // lying further out in the chart would be drawn outside it.
            painter.translate(-frame.topLeft() + QPointF(1, 1));
            ChartRenderer(container.get()).draw(&painter, frame, false);
            painter.end();
            // The picture is a square set in by 4 at top and bottom. A box 60 high has a side of
            // 52, so the point below is x = 4 + 26 + 1 = 31 and y = 30 + 1 = 31, the last 1 being
            // the margin.
            const double side = frame.height() - 8;
            const QPoint inPicture(int(4 + side / 2) + 1, int(frame.height() / 2) + 1);
            const QColor drawn = image.pixelColor(inPicture);
            const QColor fill = container->chartCompositorStyle().boxFillColorForGender(portrayed->gender());
            if (!shown) {
                // Without a photo the picture's square shows the fill; the name may cross part of it.
                int fillPixels = 0, pixels = 0;
                // Samples every second pixel, starting at 5 for the margin plus the inset. For a
                // side of 52 that is 5, 7 and so on to 53, hence 25 by 25 = 625 samples, of which
                // at least 313 must have the fill colour.
                for (int y = 5; y < int(4 + side) - 1; y += 2)
                    for (int x = 5; x < int(4 + side) - 1; x += 2, ++pixels)
                        fillPixels += image.pixelColor(x, y) == fill;
                QVERIFY2(fillPixels * 2 > pixels, qPrintable(QString::number(fillPixels) + " of " + QString::number(pixels)));
            } else {
                QVERIFY(drawn != fill);
                const QImage scaled = box->photo().scaled(QSize(int(side), int(side)));
                const QColor expected = scaled.pixelColor(scaled.width() / 2, scaled.height() / 2);
                // The differences of the three channels are added up and may reach 59, because the
                // renderer's scaling need not give exactly the colour that scaled() gives here.
                QVERIFY2(std::abs(drawn.red() - expected.red()) + std::abs(drawn.green() - expected.green())
                             + std::abs(drawn.blue() - expected.blue()) < 60,
                         qPrintable(drawn.name() + " " + expected.name()));
            }
        }
    }

    // Type column ---------------------------------------------------------------------------

    void typeColumnListsTheKindsAndFollowsTheOptions()
    {
        useTree(0);
        auto *pane = qobject_cast<DistributionChartPane *>(openChart(QStringLiteral("DistributionChart")));
        QVERIFY(pane);
        SharedSubView_TypeSelection *column = pane->typeView();
        QVERIFY(column);
        QStringList listed;
        for (const QVariant &kind : column->typeRepresentedObjects())
            listed << kind.toString();
        QVERIFY(!listed.contains(QStringLiteral("---")));
        QStringList expected = DistributionChartBuilder::allDistributionTypeIdentifiers();
        expected.removeAll(QStringLiteral("---"));
        // Compares the order as well as the content, which allows an index in expected to be used
        // as a row number below.
        QCOMPARE(listed, expected);
        QCOMPARE(column->viewForRow(0)->textField()->text(),
                 DistributionChartBuilder::localizedNameOfDistributionTypeIdentifier(expected[0]));
        // Choosing a row rebuilds the chart of that kind.
        const int row = int(expected.indexOf(QStringLiteral("gender")));
        column->tableView()->selectRow(row);
        // The handler is called directly, so the check of the configuration does not depend on
        // when a notification arrives.
        column->tableViewSelectionDidChange();
        BaseConfiguration *configuration = pane->chartsCreator()->chartBuilder()->configuration();
        QCOMPARE(configuration->value(DistributionChartBuilderConfiguration::DistributionTypeIdentifierKey).toString(),
                 QStringLiteral("gender"));
        // Either state will do, as the rebuild may still be waiting or may already have begun.
        QVERIFY(pane->chartsCreator()->isRebuildScheduled() || pane->chartsCreator()->isBuilding());
        QVERIFY(waitForChart(pane));
        runEventLoop(300);
        QVERIFY(chartHoldsText(pane, DistributionChartBuilder::localizedDescriptionOfDistributionTypeIdentifier(QStringLiteral("gender"))));
        // A kind chosen in the options moves the list.
        configuration->setValue(DistributionChartBuilderConfiguration::DistributionTypeIdentifierKey,
                                QStringLiteral("birthMonth"));
        // The opposite direction: here the configuration was written and the list has to follow,
        // without an event loop run in between.
        QCOMPARE(column->selectedRow(), int(expected.indexOf(QStringLiteral("birthMonth"))));
    }

    void hiddenTypeColumnGivesTheChartTheWidth()
    {
        useTree(0);
        auto *pane = qobject_cast<StatisticsChartPane *>(openChart(QStringLiteral("StatisticsChart")));
        QVERIFY(pane && pane->typeView());
        FunctionPaneContainerView *view = pane->functionPaneContainerView();
        const QRect bounds(0, 0, 1000, 600);
        auto *chart = view->functionPaneSubViewControllerWithName(BaseChartViewerFunctionPaneController::ChartViewColumnName);
        // The chart gets 740 of the width of 1000, the splitter one pixel, and the column the
        // remaining 1000 - 741 = 259.
        QCOMPARE(pane->rectOfSubViewController(chart, bounds, view), QRect(0, 0, 740, 600));
        QCOMPARE(pane->rectOfSubViewController(pane->typeView(), bounds, view), QRect(741, 0, 259, 600));
        // The splitters asked for belong to the caller.
        const QList<FunctionPaneContainerViewSplitterView *> splitters = pane->subViewControllerSplittersForBounds(bounds);
        // The number is noted before the splitters are deleted and compared only afterwards, so a
        // failed comparison cannot leave them behind.
        const qsizetype splitterCount = splitters.size();
        qDeleteAll(splitters);
        QCOMPARE(splitterCount, 1);
        view->toggleSubViewControllerHiddenWithName(StatisticsChartPane::TypeColumnClassName);
        // With the column hidden neither its width nor the splitter's pixel is held back.
        QCOMPARE(pane->rectOfSubViewController(chart, bounds, view), bounds);
        QVERIFY(pane->subViewControllerSplittersForBounds(bounds).isEmpty());
    }

    void sizeToFitModeFollowsTheProportion_data()
    {
        QTest::addColumn<QSizeF>("objects");
        QTest::addColumn<int>("mode");
        // The viewer in the test is 600 by 400, a proportion of 1.5. Objects of 1000 by 100 have
        // 10, nearly seven times that, and get mode 2; 400 by 100 has 4, about 2.7 times, and
        // stays at 0. The empty size must also give 0, although its proportion cannot be computed.
        QTest::newRow("ten times as wide") << QSizeF(1000, 100) << 2;
        QTest::newRow("under three times") << QSizeF(400, 100) << 0;
        QTest::newRow("wider than the viewer but not in proportion") << QSizeF(700, 400) << 0;
        QTest::newRow("empty") << QSizeF(0, 0) << 0;
    }
    void sizeToFitModeFollowsTheProportion()
    {
        QFETCH(QSizeF, objects);
        QFETCH(int, mode);
        QCOMPARE(typeSelectionChartSizeToFitMode(objects, QSizeF(600, 400)), mode);
    }

    // Every new chart over the sample tree and 10 000 persons, light and dark, saved for
    // looking at; each shows boxes.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("persons");
        // Zero persons stands for the sample tree, another number for a tree of that size.
        QTest::newRow("light sample") << false << 0;
        QTest::newRow("dark sample") << true << 0;
        QTest::newRow("light 10000") << false << 10000;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, persons);
        setDarkAppearance(dark);
        // The window from init() was opened in light appearance, so another is made after the
        // switch. The assignment destroys the old window only once the new one exists.
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        useTree(persons);
        const QString tag = QStringLiteral("%1-%2").arg(dark ? "dark" : "light").arg(persons ? "10000" : "sample");
        Person *deepest = personWithDeepestAncestry();
        // Done before the first chart opens, so that each of them is built from a tree that
        // already has the associates.
        addAssociates(deepest);
        for (const char *function : {"RelationshipChart", "SociogramChart", "GenogramChart", "FractalHVTreeChart",
                                     "FractalCircularTreeChart", "FractalSymmetricalTreeChart",
                                     "FractalFractalTreeChart", "TreeChart", "DoubleAncestorChart", "FanChart"}) {
            auto *pane = openChart(QString::fromLatin1(function));
            QVERIFY2(pane, function);
            // The pane is moved to the person with the large ancestry, so that the pictures show
            // well-filled charts whatever person it opened with.
            pane->selectPersonInCurrentPane(deepest);
            QVERIFY(waitForChart(pane, 30000));
            runEventLoop(300);
            // Fitting needs the extent of the finished chart and therefore comes after the wait.
            pane->sizeToFit();
            QVERIFY2(pane->hasAnyMeaningfulContentInObjectsContainer(), function);
            runEventLoop(300);
            TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("personcharts-%1-%2").arg(function, tag));
        }
        // The H-tree has no sidebar row: other panes open it.
        currentChart()->presentFunctionPane(QStringLiteral("FractalHTreeChartPane"),
                                            {{QStringLiteral("personObject"), QVariant::fromValue(static_cast<BaseObject *>(deepest))}});
        ShownWindow::settle();
        // Fetched anew, because the call above replaced the pane; the class name is then checked,
        // since another chart viewer would pass the cast as well.
        auto *hTree = currentChart();
        QVERIFY(hTree && hTree->className() == QLatin1String("FractalHTreeChartPane"));
        QVERIFY(waitForChart(hTree, 30000));
        QVERIFY(hTree->hasAnyMeaningfulContentInObjectsContainer());
        runEventLoop(300);
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("personcharts-FractalHTreeChart-%1").arg(tag));
        auto *distribution = openChart(QStringLiteral("DistributionChart"));
        QVERIFY(distribution);
        distribution->chartsCreator()->chartBuilder()->configuration()->setValue(
            DistributionChartBuilderConfiguration::ChartStyleKey, int(DistributionChartBuilderConfiguration::PieChartStyle));
        // The new style has to be built before the picture is taken, or it would still show the
        // former one.
        QVERIFY(waitForChart(distribution));
        runEventLoop(300);
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("personcharts-DistributionPie-%1").arg(tag));
    }
};

ALR_TEST_MAIN(TestPersonChartPanes)
#include "tst_personchartpanes.moc"
