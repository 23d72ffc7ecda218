/*
 * Opens the tree-wide chart panes in a real main window and checks what they show and how they
 * answer clicks. The chart tests share one path: put a tree into the window, open a pane by its
 * function name, change values in its builder's configuration, wait for the chart and then look at
 * the result. All of them work on m_shown, which init() makes afresh and cleanup() drops, so no
 * pane pointer outlives its test. Configuration changes have to come before the wait, and the wait
 * before reading positions or taking a picture.
 */
#include "support/TestSupport.h"
#include "app/tst_mainwindow_fixture.h"
#include "ChartPaneTestSupport.h"
#include "charts_reports/BaseFullSizeChartViewerFunctionPaneController.h"
#include "charts_reports/TimelineChartPane.h"
#include "core/charts/BaseChartBuilder.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartsCreator.h"
#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"
#include "core/charts/DistributionChartBuilder.h"
#include "core/charts/StatisticsChartBuilder.h"
#include "core/charts/TimelineChartBuilder.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "charts_reports/BaseChartViewerFunctionPaneControllerChartView.h"
#include "core/charts/GridGeneratorChartCompositorObject.h"
#include "panes/PathPaneContainerController.h"
#include "panes/UnavailableFeatureAlert.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/FakeHttpServer.h"
#include "controls/WebPageView.h"
#include "core/history/HistoryDatabase.h"
#include "core/web/WikipediaAPIQuery.h"
#include "panes/BaseFloatingWidget.h"
#include "research/HistoryEventsWidget.h"
#include "research/WebBrowserWidget.h"


using namespace MainWindowFixture;
using ChartPaneTestSupport::runEventLoop;
using ChartPaneTestSupport::waitForChart;

// The timeline, distribution and statistics panes opened from the sidebar.
class TestTreeChartPanes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;

    // Callers put the answer through QVERIFY before they use it, so a pane that did not open fails
    // the test instead of crashing it.
    BaseChartViewerFunctionPaneController *openChart(const QString &function)
    {
        return ChartPaneTestSupport::openChart(*m_shown, function, 20000);
    }

    void useTree(int persons)
    {
        ChartPaneTestSupport::useTree(*m_shown, persons);
    }

    // Shows a kind of the pane's chart and waits for it.
    void showKind(BaseChartViewerFunctionPaneController *pane, const QString &key, const QVariant &kind)
    {
        // The kind is stored first so that the rebuild after it works from the new value.
        pane->chartsCreator()->chartBuilder()->configuration()->setValue(key, kind);
        pane->chartsCreator()->rebuild();
        // A failed QVERIFY returns from this helper only; the calling test goes on with the
        // failure already recorded.
        QVERIFY(waitForChart(pane, 20000));
        // Fitting waits for the finished chart because the new kind can have another size; the
        // short event loop then lets the view settle before a picture is taken.
        pane->sizeToFit();
        runEventLoop(300);
    }

private Q_SLOTS:
    // Defaults and appearance are set before the window is built, so it starts from the same state
    // whatever the previous test left behind.
    void init()
    {
        clearDefaults();
        setDarkAppearance(false);
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
    }
    // The window goes while the application still runs, and one pass over the pending events keeps
    // them from spilling into the next test.
    void cleanup()
    {
        m_shown.reset();
        QCoreApplication::processEvents();
    }

    // Each size is held against a viewer of 600 x 400. Only the content of 1000 x 100, wider than
    // the viewer, expects 2; 400 x 100 fits and 300 x 2000 overflows in height alone, and both
    // expect 0.
    void sizeToFitModeFollowsTheProportion_data()
    {
        QTest::addColumn<QSizeF>("objects");
        QTest::addColumn<int>("mode");
        QTest::newRow("wide") << QSizeF(1000, 100) << 2;
        QTest::newRow("fits") << QSizeF(400, 100) << 0;
        QTest::newRow("tall") << QSizeF(300, 2000) << 0;
        // A size of zero has no width-to-height ratio, and it must give the same 0 as content that
        // fits.
        QTest::newRow("empty") << QSizeF(0, 0) << 0;
    }
    void sizeToFitModeFollowsTheProportion()
    {
        QFETCH(QSizeF, objects);
        QFETCH(int, mode);
        // The mode is worked out from the two sizes alone by a static function, so no chart has to
        // be opened.
        QCOMPARE(BaseFullSizeChartViewerFunctionPaneController::sizeToFitModeForObjectsInViewer(objects, QSizeF(600, 400)),
                 mode);
    }

    void timelineFitsByAlignmentAndPaginates()
    {
        // A count of 0 asks for the sample tree and not for an empty one, which is why the content
        // check below can pass.
        useTree(0);
        auto *pane = qobject_cast<TimelineChartPane *>(openChart(QStringLiteral("TimelineChart")));
        QVERIFY(pane);
        QVERIFY(pane->hasAnyMeaningfulContentInObjectsContainer());
        BaseConfiguration *c = pane->chartsCreator()->chartBuilder()->configuration();
        QVERIFY(c);
        // The mode is asked for directly after each change, with no rebuild or wait between, so it
        // has to follow the configuration and not the chart already laid out. Alignments 0 and 1
        // share mode 1; alignment 2 gives mode 2.
        for (const auto &[alignment, mode] : {std::pair{0, 1}, {1, 1}, {2, 2}}) {
            c->setValue(TimelineChartBuilderConfiguration::AlignmentKey, alignment);
            QCOMPARE(pane->sizeToFitMode(), mode);
        }
        ChartsPDFCGContextViewerConfiguration print;
        pane->configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(&print);
        QVERIFY(print.value(ChartsPDFCGContextViewerConfiguration::PaginateKey).toBool());
    }

    // One chart takes three clicks in turn: on a year, beside the grid and on an event. The
    // widgets are closed after the first and the last, since each check looks only at the first
    // open widget or at an empty list.
    void theTimelineShowsHistoryAndAYearClickListsItsEvents()
    {
        // Articles are asked of a local server that never answers: nothing is fetched from
        // outside, and no page loads before the popover closes.
        FakeHttpServer silent;
        silent.mode = FakeHttpServer::Mode::Hang;
        QVERIFY(silent.listen());
        // The paths are joined on without a slash of their own, so baseUrl() has to end in one.
        UserDefaults::standardUserDefaults().setString(WikipediaAPIQuery::APIURLKey,
                                                       silent.baseUrl().toString() + QStringLiteral("w/api.php"));
        UserDefaults::standardUserDefaults().setString(WikipediaAPIQuery::ArticleURLPrefixKey,
                                                       silent.baseUrl().toString() + QStringLiteral("wiki/"));
        // The history source is in place before the pane opens, so the events are there when the
        // timeline is built.
        HistoryDatabase::initializeHistoryDatabase();
        HistoryDatabase::installAsTimelineHistoricalEventsSource();
        useTree(0);
        auto *pane = openChart(QStringLiteral("TimelineChart"));
        QVERIFY(pane);
        pane->chartsCreator()->chartBuilder()->configuration()->setValue(
            TimelineChartBuilderConfiguration::AlignmentKey, TimelineChartBuilder::AlignOnCalendar);
        QVERIFY(waitForChart(pane, 20000));
        runEventLoop(200);
        ChartsCoreAnimationViewer *viewer = pane->chartsView();
        // The cast gives null both when no object is called "grid" and when the one found is of
        // another type, so the single check below covers both.
        auto *grid = dynamic_cast<GridGeneratorChartCompositorObject *>(
            viewer->chartCompositorObjectsContainer()->rootNode()->findSubObjectWithIdentifier(QStringLiteral("grid")));
        QVERIFY(grid);
        const QRectF inner = grid->innerRect();
        using Column = BaseChartViewerFunctionPaneControllerChartView;
        // The left edge belongs to the grid and gives the whole year of its start: a
        // fromDateHint() of 1850.4 would be read as 1850.
        QCOMPARE(Column::yearOfGridAtPoint(viewer, QPointF(inner.left(), inner.center().y())),
                 std::optional<int>(int(std::floor(grid->fromDateHint()))));
        // The right edge still counts as inside, although QRectF::contains() is not what is asked
        // here.
        QCOMPARE(Column::yearOfGridAtPoint(viewer, QPointF(inner.right(), inner.center().y())),
                 std::optional<int>(int(std::floor(grid->toDateHint()))));
        // One unit outside, to the left or above, there is no year at all, and the optional comes
        // back empty.
        QVERIFY(!Column::yearOfGridAtPoint(viewer, QPointF(inner.left() - 1, inner.center().y())));
        QVERIFY(!Column::yearOfGridAtPoint(viewer, QPointF(inner.left(), inner.top() - 1)));

        // The sample tree's years carry historical events along the axis.
        std::vector<BaseChartCompositorObject *> stack{viewer->chartCompositorObjectsContainer()->rootNode()};
        BaseChartCompositorObject *history = nullptr;
        int events = 0;
        // Walks the whole object tree depth first with its own stack. It counts the events and
        // keeps the last one met; which one that is does not matter to the click further down.
        while (!stack.empty()) {
            BaseChartCompositorObject *object = stack.back();
            stack.pop_back();
            if (object->identifier().startsWith(QLatin1String("history:wiki/"))) {
                ++events;
                history = object;
            }
            for (const auto &sub : object->subObjects())
                stack.push_back(sub.get());
        }
        QVERIFY(events > 0);

        // Asks for the open widgets anew on each call, because every click and close changes the
        // list.
        auto openWidgets = [&] { return BaseFloatingWidget::currentWidgetsInWindow(viewer->window()); };
        // A click on a year lists that year's events.
        const int year = int(std::floor(grid->fromDateHint()));
        pane->chartsViewController()->chartsViewerDidClickAtPointInObjectsContainerSpace(
            viewer, QPointF(inner.left(), inner.center().y()));
        runEventLoop(100);
        // first() must not be called on an empty list, so a missing widget becomes null and fails
        // the check below.
        HistoryEventsWidget *yearEvents = openWidgets().isEmpty() ? nullptr : qobject_cast<HistoryEventsWidget *>(openWidgets().first());
        QVERIFY(yearEvents);
        // A click stands for a single year, so the range starts and ends with it.
        QCOMPARE(yearEvents->startYear(), qint64(year));
        QCOMPARE(yearEvents->endYear(), qint64(year));
        QCOMPARE(yearEvents->topLabel()->text(), QStringLiteral("Events around %1").arg(year));
        // The event loop gives the closed widget time to go; the next step expects the list to be
        // empty.
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        runEventLoop(300);
        // Beside the grid nothing opens.
        pane->chartsViewController()->chartsViewerDidClickAtPointInObjectsContainerSpace(
            viewer, QPointF(inner.left() - 1, inner.center().y()));
        runEventLoop(100);
        QVERIFY(openWidgets().isEmpty());
        // An event along the axis opens its article in the browser popover.
        pane->chartsViewController()->chartsViewerDidClickOnChartObject(viewer, history, 1);
        runEventLoop(100);
        WebBrowserWidget *browser = openWidgets().isEmpty() ? nullptr : qobject_cast<WebBrowserWidget *>(openWidgets().first());
        QVERIFY(browser);
        // The link is the identifier without its "history:" prefix, so "history:wiki/X" opens
        // "wiki/X".
        QCOMPARE(QStringLiteral("history:") + browser->wikiLink(), history->identifier());
        // The request reaches the server through the event loop, so the count is polled and not
        // read once.
        QTRY_COMPARE(silent.requests.size(), 1); // the article's languages are asked for
        // Passes with no page view, or with one that has not made its web engine view yet; the
        // server's silence holds it in that state.
        QVERIFY(!browser->webView() || !browser->webView()->webEngineView());
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        runEventLoop(300);
        // The server ends with this function, so the two settings that point to it are taken out
        // again.
        UserDefaults::standardUserDefaults().removeObjectForKey(WikipediaAPIQuery::APIURLKey);
        UserDefaults::standardUserDefaults().removeObjectForKey(WikipediaAPIQuery::ArticleURLPrefixKey);
    }

    // Each pane over the sample tree and 10 000 persons, light and dark, saved for looking at.
    void screenshots_data()
    {
        // The large tree is pictured in the light appearance only.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("persons");
        QTest::newRow("light sample") << false << 0;
        QTest::newRow("dark sample") << true << 0;
        QTest::newRow("light 10000") << false << 10000;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, persons);
        // The appearance is set before the window is made again, so that it is built in it. This
        // window replaces the one from init(), which is destroyed only once the new one exists.
        setDarkAppearance(dark);
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        useTree(persons);
        // Gives names such as "dark-sample". Any count other than 0 is tagged "10000", so a row
        // with another size would need its own tag.
        const QString tag = QStringLiteral("%1-%2").arg(dark ? "dark" : "light").arg(persons ? "10000" : "sample");

        auto *timeline = openChart(QStringLiteral("TimelineChart"));
        QVERIFY(timeline && timeline->hasAnyMeaningfulContentInObjectsContainer());
        showKind(timeline, TimelineChartBuilderConfiguration::PersonSelectionKey, TimelineChartBuilder::Everyone);
        TestSupport::grabToPng(m_shown->window.get(), "treecharts-timeline-" + tag);

        auto *distribution = openChart(QStringLiteral("DistributionChart"));
        QVERIFY(distribution && distribution->hasAnyMeaningfulContentInObjectsContainer());
        // Makes sure the pane has the distribution builder before that builder's own key is set on
        // it.
        QCOMPARE(distribution->chartsCreator()->chartBuilder()->chartBuilderClassName(), DistributionChartBuilder::ClassName);
        // Content is checked again for each kind, since a tree that fills one distribution may
        // lack the data for another.
        for (const char *kind : {"lastName", "birthMonth", "ageAtDeath"}) {
            showKind(distribution, DistributionChartBuilderConfiguration::DistributionTypeIdentifierKey,
                     QString::fromLatin1(kind));
            QVERIFY(distribution->hasAnyMeaningfulContentInObjectsContainer());
            TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("treecharts-distribution-%1-%2").arg(kind, tag));
        }

        auto *statistics = openChart(QStringLiteral("StatisticsChart"));
        QVERIFY(statistics && statistics->hasAnyMeaningfulContentInObjectsContainer());
        for (const char *kind : {"personsPerDecade", "lifeExpectancy", "knownData"}) {
            showKind(statistics, StatisticsChartBuilderConfiguration::StatisticTypeIdentifierKey,
                     QString::fromLatin1(kind));
            TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("treecharts-statistics-%1-%2").arg(kind, tag));
        }
    }
};

ALR_TEST_MAIN(TestTreeChartPanes)
#include "tst_treechartpanes.moc"
