/*
 * Tests the chart viewer for zooming, fitting, clicking and hovering on a small chart made by
 * hand, then saves pictures of charts built from whole family trees. For the pictures, a GEDCOM
 * import or a generator fills a context, bestRoot() picks a person in it, buildChart() lets a
 * ChartsCreator make the chart, and the viewer shows the result. The hand-made chart has fixed
 * coordinates, and the numbers in the click and hover tests refer to them. A recording delegate
 * notes what the viewer reports.
 */
#include "support/TestSupport.h"

#include "core/charts/AncestorChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/ChartCompositorLinkObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartCompositorStyleConfiguration.h"
#include "core/charts/ChartsCreator.h"
#include "core/charts/PersonChartBuilderItem.h"
#include "core/configuration/ConfigurationController.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "corewidgets/ChartsCoreAnimationViewerDelegate.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>

class TestChartsCoreAnimationViewer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Done once before any test, and so before screenshots() builds charts and sets values in
    // their configurations.
    void initTestCase() { registerChartConfigurationClasses(); }
    void zoomLimits_data();
    void zoomLimits();
    void zoomKeepsPointInPlace();
    void sizeToFitShowsWholeChart();
    void clicksReachDelegate();
    void hoverMarksPersonBoxesOnly();
    void screenshots_data();
    void screenshots();
};

namespace {
// Keeps the reports in the order they came. "hovered" also takes null, which the viewer reports
// when the pointer leaves a marked box.
struct RecordingDelegate : ChartsCoreAnimationViewerDelegate
{
    QStringList clickedIDs;
    QStringList links;
    QList<BaseChartCompositorObject *> hovered;
    void chartsViewerDidClickOnDatabaseObjectWithUniqueID(ChartsCoreAnimationViewer *,
                                                          const QString &id, int) override
    {
        clickedIDs << id;
    }
    bool chartsViewerDidClickOnLinkObject(ChartsCoreAnimationViewer *,
                                          ChartCompositorLinkObject *link) override
    {
        links << link->targetObjectIdentifier();
        return true;
    }
    void chartsViewerDidHoverOverObject(ChartsCoreAnimationViewer *,
                                        BaseChartCompositorObject *object) override
    {
        hovered << object;
    }
};

// A person box "a" at the origin, one "b" far right, a link to "a" below "b".
std::shared_ptr<ChartCompositorObjectsContainer> smallChart()
{
    auto c = std::make_shared<ChartCompositorObjectsContainer>();
    // The boxes are 160 x 60 and lie at x = 0 and x = 1600, much further apart than the 600 pixel
    // wide viewers show at zoom 1. A test therefore has to bring an object into view before it
    // clicks or hovers there.
    for (auto [id, x] : {std::pair{"a", 0}, std::pair{"b", 1600}}) {
        auto *box = c->rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(QString::fromLatin1(id));
        box->setFrame(QRectF(x, 0, 160, 60));
        box->setPersonUniqueID(QStringLiteral("person-") + QString::fromLatin1(id));
        box->setTextLines({QString::fromLatin1(id)});
    }
    auto *link = c->rootNode()->addNewSubObject<ChartCompositorLinkObject>(QStringLiteral("l0"));
    // The middle of the link is (1660, 213), the point the tests click and hover at.
    link->setFrame(QRectF(1600, 200, 120, 26));
    // The target is the identifier of a box, "a", while the person ID is "person-a". The
    // difference shows whether a click was reported as a link or as a person.
    link->setTargetObjectIdentifier(QStringLiteral("a"));
    link->setPersonUniqueID(QStringLiteral("person-a"));
    link->setLabel(QStringLiteral("a"));
    return c;
}

// A move with no button held, sent straight to the viewport, so the place of the real pointer
// doesn't matter.
void sendMove(QWidget *viewport, const QPointF &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// The person with the most relatives the chart shows within a few generations.
Person *bestRoot(ManagedObjectContext *context, const QString &builderClass)
{
    Person *best = nullptr;
    // Starts below any count, so the first person is taken even with a score of 0. Null comes back
    // only for a context without persons.
    int bestScore = -1;
    int n = 0;
    for (BaseObject *o : context->allPersonsInContext()) {
        // Looks at the first 3000 persons at most, which bounds the time: with 10000 persons the
        // result is the best of those and not of the whole tree.
        if (++n > 3000)
            break;
        auto *p = static_cast<Person *>(o);
        // Gathers three generations up and none down; the next line does the reverse.
        const int up = PersonChartBuilderSnapshot::gather(p, 3, 0).persons.size();
        const int down = PersonChartBuilderSnapshot::gather(p, 0, 3).persons.size();
        // An hourglass needs relatives on both sides, so the smaller count decides: 40 up and 2
        // down score 2, while 10 up and 12 down score 10. On equal scores the earlier person
        // stays.
        const int score = builderClass.startsWith("Ancestor") ? up
                          : builderClass.startsWith("Descendant") ? down
                                                                  : std::min(up, down);
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    }
    return best;
}

// Makes the chart and waits for it. The context must hold at least one person, because the root's
// ID is read without a check. The result is null if no chart arrives within 10 seconds, which the
// caller has to test.
std::shared_ptr<ChartCompositorObjectsContainer>
buildChart(ManagedObjectContext *context, const QString &builderClass, bool dark, int generations)
{
    ChartsCreator creator(context);
    std::shared_ptr<ChartCompositorObjectsContainer> result;
    // Set before rebuild() is called, so the result can't be missed. The error is not looked at
    // here; what counts is whether a chart arrives.
    creator.setRebuildDoneCallback([&](ChartsCreator *, const Error &, bool, ChartsCreator::Container c) {
        result = c;
    });
    // The builder comes first, because the configurations changed below are those that belong to
    // it.
    creator.setChartBuilder(ChartBuilderRegistry::createBuilderOfClass(builderClass));
    // Builders name their depth differently, so the three keys are tried on each configuration and
    // set where they exist.
    for (BaseConfiguration *c : creator.allBuilderRelatedConfigurations())
        for (const char *key : {"generations", "ancestorGenerations", "descendantGenerations"})
            if (c->hasPropertyName(QString::fromLatin1(key)))
                c->setValue(QString::fromLatin1(key), generations);
    creator.allBuilderRelatedConfigurations().first()->setValue(
        BasePersonBasedChartBuilderConfiguration::PersonKey, bestRoot(context, builderClass)->uniqueID());
    creator.configurationOfClass(ChartCompositorStyleConfiguration::ClassName)
        ->setValue(QStringLiteral("darkAppearance"), dark);
    creator.rebuild();
    QElapsedTimer timer;
    timer.start();
    // qWait() runs the event loop, without which a result delivered through it would not arrive.
    while (!result && timer.elapsed() < 10000)
        QTest::qWait(5);
    return result;
}
} // namespace

void TestChartsCoreAnimationViewer::zoomLimits_data()
{
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("expected");
    // The limits are 0.05 and 5. A value outside them is moved to the nearer limit and not
    // refused.
    QTest::newRow("below minimum") << 0.001 << 0.05;
    QTest::newRow("inside") << 1.5 << 1.5;
    QTest::newRow("above maximum") << 100.0 << 5.0;
}

void TestChartsCoreAnimationViewer::zoomLimits()
{
    QFETCH(double, asked);
    QFETCH(double, expected);
    ChartsCoreAnimationViewer viewer;
    viewer.resize(600, 400);
    viewer.setChartCompositorObjectsContainer(smallChart());
    // Attached after the chart is set, so it counts the signals of setZoomFactor() alone.
    QSignalSpy spy(&viewer, &ChartsCoreAnimationViewer::zoomFactorChanged);
    viewer.setZoomFactor(asked);
    QCOMPARE(viewer.zoomFactor(), expected);
    // The Qt property has to give the same value as the getter.
    QCOMPARE(viewer.property("zoomFactor").toDouble(), expected);
    // No signal is expected when the zoom stays at 1. The three rows end at 0.05, 1.5 and 5, so
    // each expects exactly one.
    QCOMPARE(spy.size(), expected == 1.0 ? 0 : 1);
}

void TestChartsCoreAnimationViewer::zoomKeepsPointInPlace()
{
    ChartsCoreAnimationViewer viewer;
    viewer.resize(600, 400);
    viewer.show();
    // A wide chart, so that the view can scroll to keep any point of the middle in place.
    auto chart = smallChart();
    auto *far = chart->rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(QStringLiteral("c"));
    far->setFrame(QRectF(6000, 0, 160, 60));
    viewer.setChartCompositorObjectsContainer(chart);
    // b lies at x = 1600 in a chart that now reaches to 6160, so there is room to scroll to either
    // side. At an end of the chart the scroll bar would stop and the point would move.
    viewer.revealObjectToBeVisible(chart->rootNode()->findSubObjectWithIdentifier("b"), false);
    const QPointF viewPoint(420, 200); // off the centre
    for (double zoom : {2.0, 0.7, 3.5}) {
        // Read anew for each zoom, so small rounding errors of one step don't add up in the next.
        const QPointF fixed = viewer.convertPointToContainerSpace(viewPoint);
        viewer.setZoomFactor(zoom, fixed);
        QCOMPARE(viewer.zoomFactor(), zoom);
        const QPointF after = viewer.convertPointFromContainerSpace(fixed);
        // One pixel of difference is allowed, since scroll bars move in whole steps. The
        // comparison is of x, the direction in which the chart is wide.
        QVERIFY2(qAbs(after.x() - viewPoint.x()) <= 1, qPrintable(QString::number(zoom)));
    }
    // Without a point the centre stays.
    const QPointF centre = viewer.visibleCentre();
    // Compared in chart units, with a little room for rounding.
    viewer.setZoomFactor(1.25);
    QVERIFY(QLineF(viewer.visibleCentre(), centre).length() < 2);
}

void TestChartsCoreAnimationViewer::sizeToFitShowsWholeChart()
{
    ChartsCoreAnimationViewer viewer;
    viewer.resize(600, 400);
    viewer.show();
    auto chart = smallChart();
    viewer.setChartCompositorObjectsContainer(chart);
    // Starts far too large, so that fitting has to change the zoom.
    viewer.setZoomFactor(4);
    viewer.sizeToFit(ChartsCoreAnimationViewer::FitAll);
    const QRectF bounds = chart->boundsOfTopLevelObjects();
    const QRectF view(QPointF(0, 0), QSizeF(viewer.viewport()->size()));
    // Both corners of the chart must lie in the viewport, give or take a pixel.
    QVERIFY(view.adjusted(-1, -1, 1, 1).contains(viewer.convertPointFromContainerSpace(bounds.topLeft())));
    QVERIFY(view.adjusted(-1, -1, 1, 1).contains(viewer.convertPointFromContainerSpace(bounds.bottomRight())));
    // The chart is 1760 wide and the view at most 600, so the fitting zoom can't be above about
    // 0.34.
    QVERIFY(viewer.zoomFactor() < 1);
    // Fitting the height of a wide chart zooms by height and starts at its left end.
    viewer.sizeToFit(ChartsCoreAnimationViewer::FitHeightOfWideChart);
    QCOMPARE(viewer.horizontalScrollBar()->value(), 0);
}

void TestChartsCoreAnimationViewer::clicksReachDelegate()
{
    ChartsCoreAnimationViewer viewer;
    viewer.resize(600, 400);
    viewer.show();
    RecordingDelegate delegate;
    viewer.setDelegate(&delegate);
    auto chart = smallChart();
    viewer.setChartCompositorObjectsContainer(chart);
    viewer.setZoomFactor(1);
    // Converts at the moment of the click, because bringing an object into view moves the chart
    // under the viewport.
    auto clickAt = [&](const QPointF &containerPoint) {
        const QPoint p = viewer.convertPointFromContainerSpace(containerPoint).toPoint();
        QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, p);
    };
    viewer.revealObjectToBeVisible(chart->rootNode()->findSubObjectWithIdentifier("a"), false);
    clickAt(QPointF(80, 30));
    QCOMPARE(delegate.clickedIDs, QStringList{"person-a"});
    // The box ends at y = 60, so y = 100 meets nothing and must not be reported.
    clickAt(QPointF(80, 100)); // empty space
    QCOMPARE(delegate.clickedIDs.size(), 1);
    // A link leads to its first box: the view moves there.
    viewer.revealObjectToBeVisible(chart->rootNode()->findSubObjectWithIdentifier("l0"), false);
    clickAt(QPointF(1660, 213));
    QCOMPARE(delegate.links, QStringList{"a"});
    // The link carries the ID "person-a" too, but a click on it must not also count as one on the
    // person.
    QCOMPARE(delegate.clickedIDs.size(), 1);
    const QRectF view(QPointF(0, 0), QSizeF(viewer.viewport()->size()));
    // Tried repeatedly, so the view may take some time to get to the first box.
    QTRY_VERIFY(view.contains(viewer.convertPointFromContainerSpace(QPointF(80, 30))));
}

void TestChartsCoreAnimationViewer::hoverMarksPersonBoxesOnly()
{
    ChartsCoreAnimationViewer viewer;
    viewer.resize(600, 400);
    viewer.show();
    RecordingDelegate delegate;
    viewer.setDelegate(&delegate);
    auto chart = smallChart();
    viewer.setChartCompositorObjectsContainer(chart);
    viewer.setZoomFactor(1);
    viewer.revealObjectToBeVisible(chart->rootNode()->findSubObjectWithIdentifier("b"), false);
    // The middle of b.
    sendMove(viewer.viewport(), viewer.convertPointFromContainerSpace(QPointF(1680, 30)));
    QVERIFY(viewer.hoveredObject());
    QCOMPARE(viewer.hoveredObject()->identifier(), QStringLiteral("b"));
    sendMove(viewer.viewport(), viewer.convertPointFromContainerSpace(QPointF(1660, 213)));
    QVERIFY(!viewer.hoveredObject()); // a link is not marked
    // Two reports: first b, then null when the pointer moved from b to the link.
    QCOMPARE(delegate.hovered.size(), 2);
    QVERIFY(!delegate.hovered.last());
}

void TestChartsCoreAnimationViewer::screenshots_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("builder");
    QTest::addColumn<bool>("dark");
    // Three builders, light and dark, make six rows for the sample tree; the two large trees below
    // are drawn in light colours only.
    for (const char *b : {"AncestorChartBuilder", "DescendantChartBuilder", "HourglassChartBuilder"})
        for (bool dark : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("sample %1 %2").arg(b, dark ? "dark" : "light")))
                << "sample" << QString::fromLatin1(b) << dark;
    QTest::newRow("10000 descendants") << "synthetic" << "DescendantChartBuilder" << false;
    QTest::newRow("10000 hourglass") << "synthetic" << "HourglassChartBuilder" << false;
}

void TestChartsCoreAnimationViewer::screenshots()
{
    QFETCH(QString, tree);
    QFETCH(QString, builder);
    QFETCH(bool, dark);
    // Declared first, so it outlives the chart and the viewer made from it.
    ManagedObjectContext context;
    if (tree == QLatin1String("sample")) {
        const QString path = TestSupport::fixturePath("../../resources/sample/Sample Tree.ged");
        // Without the sample file these rows are skipped and don't fail.
        if (!QFile::exists(path))
            QSKIP("sample tree missing");
        GedcomImporter importer(&context);
        importer.setShouldImportMedia(false);
        QVERIFY(!importer.importFileAtPath(path));
    } else {
        SyntheticTreeOptions options;
        options.personCount = 10000;
        SyntheticTreeGenerator::generate(&context, options);
    }
    // Four generations for the sample tree, six for the large one.
    auto chart = buildChart(&context, builder, dark, tree == QLatin1String("sample") ? 4 : 6);
    QVERIFY(chart && chart->hasAnyContentInRootNode());
    ChartsCoreAnimationViewer viewer;
    viewer.resize(1100, 760);
    viewer.show();
    viewer.setChartCompositorObjectsContainer(chart);
    viewer.sizeToFit(ChartsCoreAnimationViewer::FitAll);
    if (viewer.zoomFactor() < 0.4) // a large chart: look at its root at a readable size
        viewer.revealObjectToBeVisible(chart->findObjectToUseAsRoot(), false, 0.8);
    // For example "chart_sample_ancestor_dark". remove() changes the string it is called on, so it
    // works on a copy of the builder's name.
    const QString name = QStringLiteral("chart_%1_%2_%3")
                             .arg(tree, QString(builder).remove("ChartBuilder").toLower(),
                                  dark ? "dark" : "light");
    // An empty result means no picture was saved. The picture isn't compared with anything, so
    // this test checks that a chart can be built and drawn, not how it looks.
    QVERIFY(!TestSupport::grabToPng(&viewer, name).isEmpty());
}

ALR_TEST_MAIN(TestChartsCoreAnimationViewer)
#include "tst_chartscoreanimationviewer.moc"
