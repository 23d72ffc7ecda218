/*
 * Paints text on the main thread while charts and report layouts are made on other threads, then
 * draws the finished results there too. The first test runs its own threads, which share constant
 * inputs and pass results back through a locked queue. The second drives ReportCreator and
 * ChartsCreator and paints from their callbacks. Both take their persons from one synthetic tree
 * that initTestCase generates once. The checks on the results are light, since the main point is
 * that the threads overlap while fonts are in use.
 */
#include "support/TestSupport.h"

#include "core/charts/BaseChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartRenderer.h"
#include "core/charts/ChartsCreator.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/ReportConfigurations.h"
#include "core/reports/ReportCreator.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportNodesContainer.h"
#include "core/reports/ReportPageRenderer.h"

#include <QImage>
#include <QPainter>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Charts are built and reports laid out on worker threads while the main thread paints text.
// Qt's font engines are not safe to share between threads, so nothing a worker makes may hold
// one that the main thread then draws with. Run under ThreadSanitizer with `make test-tsan`.
class TestBuildsBesidePainting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void workersBuildWhileTheMainThreadPaints();
    void creatorsRebuildWhileTheMainThreadPaints();

private:
    // Owns the persons that m_persons points to, and so has to outlive every use of that list.
    ManagedObjectContext m_context;
    QList<Person *> m_persons;
};

namespace {

// A report with headings, paragraphs and a long table, as the list reports make.
std::unique_ptr<ReportNodesContainer> listLikeReport(const QList<Person *> &persons, int salt)
{
    auto container = std::make_unique<ReportNodesContainer>();
    // The salt varies family and size so that the reports need different fonts: 0 gives Sans Serif
    // at 9, 1 gives Serif at 10, 3 gives Serif at 12.
    container->setFontFamily(salt % 2 ? QStringLiteral("Serif") : QStringLiteral("Sans Serif"));
    container->setBaseFontSize(9 + salt % 4);
    container->addNode(ReportNode::heading(QStringLiteral("Persons %1").arg(salt)));
    container->addNode(ReportNode::paragraph(
        {{QStringLiteral("Bold lead "), true},
         {QStringLiteral("and a paragraph long enough to be wrapped over several lines of the "
                         "page, with words like Relationship and England in it.")}}));
    // One heading row and then one row per person, so 150 persons make a table of 151 rows.
    QList<QStringList> rows{{QStringLiteral("Name"), QStringLiteral("Birth"),
                             QStringLiteral("Relationship"), QStringLiteral("Place")}};
    for (Person *p : persons)
        rows.append({p->fullName(), p->cachedBirthDate(), QStringLiteral("great-grandchild"),
                     QStringLiteral("Kensington, London, England")});
    container->addNode(ReportNode::table(rows, 1));
    return container;
}

// Paints text of its own with a fresh painter, as widgets do between the builds.
void paintText(QImage *image, int round)
{
    QPainter painter(image);
    // Family, size and weight repeat after 2, 7 and 3 rounds, which gives 42 different fonts
    // before the first one returns. Round 6, for example, is Sans Serif, 14 points and bold.
    QFont font(round % 2 ? QStringLiteral("Serif") : QStringLiteral("Sans Serif"));
    font.setPointSizeF(8 + round % 7);
    font.setBold(round % 3 == 0);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, image->width(), image->height()), Qt::TextWordWrap,
                     QStringLiteral("Elizabeth Alexandra Mary Windsor %1 ÄÖÜ ßæøå").arg(round));
}

} // namespace

void TestBuildsBesidePainting::initTestCase()
{
    // Both registrations come first, because the tests create builders and configurations by class
    // name.
    registerChartConfigurationClasses();
    ReportBuilderRegistry::registerConfigurationClasses();
    SyntheticTreeOptions options;
    // Has to cover the fixed positions used below. The last report takes persons 300 to 449 and
    // the last chart uses person 411.
    options.personCount = 600;
    SyntheticTreeGenerator::generate(&m_context, options);
    m_context.processPendingChanges();
    for (BaseObject *o : m_context.allPersonsInContext())
        m_persons << static_cast<Person *>(o);
    QVERIFY(m_persons.size() >= 600);
}

// Plain threads hand their results over under a std::mutex, which the sanitizer sees.
void TestBuildsBesidePainting::workersBuildWhileTheMainThreadPaints()
{
    // Inputs are made here, on the main thread, as the creators make them.
    QList<std::shared_ptr<const ReportNodesContainer>> reports;
    for (int i = 0; i < 4; ++i)
        reports << std::shared_ptr<const ReportNodesContainer>(
            listLikeReport(m_persons.mid(i * 100, 150), i).release());
    std::vector<std::unique_ptr<BaseChartBuilder>> builders;
    std::vector<std::unique_ptr<BaseConfiguration>> configurations;
    std::vector<std::shared_ptr<const BaseChartBuilder::BuildInput>> inputs;
    for (const char *name : {"AncestorChartBuilder", "DescendantChartBuilder", "FanChartBuilder",
                             "FractalHVTreeChartsBuilder"}) {
        // The order matters: the builder gets its configuration, the person included, before
        // gatherBuildInput reads from the context. The workers later receive only the gathered
        // input and never the context.
        auto builder = ChartBuilderRegistry::createBuilderOfClass(QString::fromLatin1(name));
        configurations.emplace_back(
            ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
        // The list of inputs grows only at the end of each pass, so its size is the index of this
        // builder. The four charts start from persons 300, 337, 374 and 411.
        configurations.back()->setValue(BasePersonBasedChartBuilderConfiguration::PersonKey,
                                        m_persons.at(int(inputs.size()) * 37 + 300)->uniqueID());
        builder->setConfiguration(configurations.back().get());
        Error error;
        inputs.push_back(builder->gatherBuildInput(&m_context, &error));
        QVERIFY2(inputs.back(), qPrintable(error.localizedDescription()));
        builders.push_back(std::move(builder));
    }

    // Carries either a layout with its report or a chart, and the reader tells them apart by
    // whether layout is set. The report travels along because drawing a page needs the nodes as
    // well as the layout.
    struct Done
    {
        std::shared_ptr<ReportLayout> layout;
        std::shared_ptr<const ReportNodesContainer> report;
        std::shared_ptr<ChartCompositorObjectsContainer> chart;
    };
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Done> done;
    // Stays false throughout; buildContainer takes the flag by reference, so it has to live as
    // long as the workers.
    std::atomic_bool cancelled{false};
    constexpr int Rounds = 6;
    // The threads use the locals of this function by reference. Only w is copied, since the loop
    // changes it while the threads are already running.
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            for (int round = 0; round < Rounds; ++round) {
                Done result;
                // Neighbouring workers do different work at the same time, and each worker
                // switches in every round. Worker 1 in round 3 has the sum 4 and lays out report
                // 0; in round 2 it has 3 and builds chart 3.
                if ((w + round) % 2 == 0) {
                    result.report = reports.at((w + round) % reports.size());
                    ReportPageFormat format;
                    // Widths of 420, 480 and 540 make the same report wrap differently, so text is
                    // measured anew.
                    format.pageSize = QSizeF(420 + 60 * (round % 3), 595);
                    result.layout = ReportLayoutEngine::layoutNodes(*result.report, format);
                } else {
                    const size_t b = size_t(w + round) % builders.size();
                    // Two workers can be in the same builder at once: worker 0 in round 1 and
                    // worker 1 in round 0 both pick index 1. buildContainer must therefore not
                    // change shared state in the builder or its input.
                    result.chart = builders[b]->buildContainer(*inputs[b], cancelled);
                }
                // Taken only once the result is ready. Holding it during the build would make the
                // workers wait for each other and remove the overlap the test needs.
                std::lock_guard lock(mutex);
                done.push_back(std::move(result));
                ready.notify_one();
            }
        });

    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    int painted = 0, reportPages = 0, charts = 0;
    // Ends after 24 results, 4 workers with 6 rounds each. round counts the passes, including
    // those where nothing was ready, so the painted text keeps changing.
    for (int round = 0; painted < Rounds * int(workers.size()); ++round) {
        paintText(&image, round);
        Done next;
        {
            std::unique_lock lock(mutex);
            // Waits 2 ms at most and then goes back to painting text, so the main thread stays
            // busy with fonts during long builds. The condition also catches results queued before
            // the wait began.
            if (!ready.wait_for(lock, std::chrono::milliseconds(2), [&] { return !done.empty(); }))
                continue;
            next = std::move(done.front());
            done.pop_front();
        }
        ++painted;
        // The painter in paintText has already ended by now; an image can have only one active
        // painter at a time.
        QPainter painter(&image);
        if (next.layout) {
            QVERIFY(next.layout->pageCount() > 0);
            // Three pages at most, as the long tables would otherwise keep the main thread from
            // its own text for too long.
            for (int page = 0; page < std::min(3, next.layout->pageCount()); ++page, ++reportPages)
                ReportPageRenderer::drawPage(&painter, *next.layout, page, *next.report);
        } else {
            QVERIFY(next.chart && next.chart->hasAnyContentInRootNode());
            ChartRenderer(next.chart.get()).draw(&painter, QRectF(0, 0, 2000, 2000));
            ++charts;
        }
    }
    // Needed before the locals go away, and because destroying a std::thread that was not joined
    // ends the program.
    for (std::thread &t : workers)
        t.join();
    // Guards against a run that passes without ever having drawn one of the two kinds.
    QVERIFY(reportPages > 0);
    QVERIFY(charts > 0);
}

// The creators' own thread pool: a report and a chart rebuilt again and again while the main
// thread paints what each build delivers.
void TestBuildsBesidePainting::creatorsRebuildWhileTheMainThreadPaints()
{
    ReportCreator reports(&m_context);
    // Answers each request with a new configuration of the class asked for. It is installed before
    // the builder is set, so it is in place for any request that follows.
    reports.setConfigurationRequestCallback([](ReportCreator *, const QString &cls, const QString &) {
        return ConfigurationController::createConfigurationOfClass(cls);
    });
    int reportBuilds = 0;
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    reports.setDidRebuildCallback([&](ReportCreator *creator, const Error &error, bool ignored,
                                      ReportNodesContainer *container) {
        // Only deliveries that can be painted are counted, so the wait at the end can't be
        // satisfied by failed or ignored builds.
        if (!error.isNull() || ignored || !container || !creator->layout())
            return;
        ++reportBuilds;
        QPainter painter(&image);
        ReportPageRenderer::drawPage(&painter, *creator->layout(), 0, *container);
    });
    reports.setReportBuilder(ReportBuilderRegistry::createReportBuilder("PersonListReportBuilder"));

    ChartsCreator charts(&m_context);
    int chartBuilds = 0;
    charts.setRebuildDoneCallback([&](ChartsCreator *, const Error &error, bool ignored,
                                      std::shared_ptr<ChartCompositorObjectsContainer> container) {
        if (!error.isNull() || ignored || !container)
            return;
        ++chartBuilds;
        QPainter painter(&image);
        ChartRenderer(container.get()).draw(&painter, QRectF(0, 0, 2000, 2000));
    });
    charts.setChartBuilder(ChartBuilderRegistry::createBuilderOfClass("AncestorChartBuilder"));
    // value(0) gives null for an empty list where at(0) would assert, and the check after it then
    // fails the test cleanly.
    BaseConfiguration *chartOptions = charts.allBuilderRelatedConfigurations().value(0);
    QVERIFY(chartOptions);
    chartOptions->setValue(BasePersonBasedChartBuilderConfiguration::PersonKey,
                           m_persons.last()->uniqueID());

    // Does not wait for the previous builds, so a new request may come while one is still running.
    // That is why the end asks for one delivery of each kind and not for twelve.
    for (int round = 0; round < 12; ++round) {
        reports.rebuild();
        charts.rebuild();
        // Painting text while the builds run on the pool.
        for (int i = 0; i < 20; ++i) {
            // Numbers the paintings from 0 to 239 without repeats, so font and text change with
            // every call.
            paintText(&image, round * 20 + i);
            // Gives deliveries waiting in the event queue a chance to run between two paintings.
            QCoreApplication::processEvents();
        }
    }
    // Twelve queued rounds of both builds: on a loaded machine, or under the sanitizers, the
    // first delivery can take longer than Qt Test's five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(reportBuilds > 0 && chartBuilds > 0, 120000);
    // The callbacks refer to the image and the counters, some of which are destroyed before the
    // creators themselves. Both creators are therefore shut down while these still exist.
    reports.teardown();
    charts.teardown();
}

ALR_TEST_MAIN(TestBuildsBesidePainting)
#include "tst_buildsbesidepainting.moc"
