/*
 * Drives a charts creator through its whole life: scheduling, building, cancelling, failing and
 * being torn down. A recorder turns the creator's callbacks into words, and the tests let the
 * event loop run until the expected number of finished builds has been counted. Two builders feed
 * most tests: the ordinary ancestor layout, and one that keeps running until its cancel flag is
 * set, so that a cancel or teardown is sure to hit a build in progress. The model context is
 * created before the creator in each test and so outlives it.
 */
#include "support/TestSupport.h"

#include "core/charts/AncestorChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartCompositorConfiguration.h"
#include "core/charts/ChartCompositorStyleConfiguration.h"
#include "core/charts/ChartsCreator.h"
#include "core/charts/DescendantChartBuilder.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>

class TestChartsCreator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void callbacksInOrderOnMainThread();
    // Qt Test pairs the two by name: the function ending in _data fills the table, and the test of
    // the same name runs once for each row.
    void configurationChangesRebuild_data();
    void configurationChangesRebuild();
    void requestedConfigurationsAreUsedAndReturned();
    void cancelInMidBuild();
    void teardownWhileBuildingReturnsPromptly();
    void doneCallbackMayTearDownItsCreator();
    void noBuilderReportsError();
};

namespace {
// Records the callbacks of a creator as short words.
struct Recorder
{
    QStringList events;
    // Holds the result of the last build that was not ignored, as does the error below, so a
    // cancelled build leaves both untouched.
    ChartsCreator::Container container;
    Error error;
    bool offMainThread = false;
    int done = 0;

    void attach(ChartsCreator *creator)
    {
        // Each callback stores the recorder's address through this lambda, so a recorder must stay
        // in place for as long as callbacks can arrive. The flag is only ever switched on: one
        // callback off the main thread is enough to fail the test.
        auto check = [this] { offMainThread |= QThread::currentThread() != qApp->thread(); };
        creator->setRebuildScheduledCallback([this, check](ChartsCreator *) {
            check();
            events << "scheduled";
        });
        creator->setRebuildBeginsCallback([this, check](ChartsCreator *) {
            check();
            events << "begins";
        });
        creator->setRebuildDoneCallback(
            [this, check](ChartsCreator *, const Error &e, bool ignored, ChartsCreator::Container c) {
                check();
                // Ignored is looked at before the error, so a cancelled build is recorded as
                // ignored whatever error comes with it.
                events << (ignored ? "ignored" : e ? "failed" : "done");
                if (!ignored) {
                    container = c;
                    error = e;
                }
                // Counts ignored builds too, which lets a test wait for a cancelled build as well.
                // It is raised last, when the other fields are already filled.
                ++done;
            });
    }
};

// A layout that runs until it is cancelled (at most ten seconds), polling the flag as the real
// layouts do: a build that is surely still running when the test cancels it.
class EndlessBuilder : public AncestorChartBuilder
{
public:
    std::unique_ptr<ChartCompositorObjectsContainer>
    buildContainer(const BuildInput &input, const std::atomic_bool &cancelled) const override
    {
        // Set before the loop, so a test that sees it true knows the layout itself has been
        // entered.
        running = true;
        QElapsedTimer timer;
        timer.start();
        while (!cancelled && timer.elapsed() < 10000)
            QThread::msleep(1);
        // A cancelled build has no container to give. If the ten seconds run out first, the normal
        // ancestor layout is made instead.
        return cancelled ? nullptr : AncestorChartBuilder::buildContainer(input, cancelled);
    }
    // Mutable because buildContainer is const, and atomic because the test polls it while the
    // build is running.
    mutable std::atomic_bool running{false};
};

std::unique_ptr<ManagedObjectContext> tree(int persons)
{
    auto context = std::make_unique<ManagedObjectContext>();
    SyntheticTreeOptions options;
    options.personCount = persons;
    SyntheticTreeGenerator::generate(context.get(), options);
    return context;
}
} // namespace

void TestChartsCreator::callbacksInOrderOnMainThread()
{
    auto context = tree(200);
    ChartsCreator creator(context.get());
    Recorder r;
    r.attach(&creator);
    creator.setChartBuilder(std::make_shared<AncestorChartBuilder>());
    creator.rebuild();
    creator.rebuild(); // the same turn: one build
    // Still only scheduled, since control has not gone back to the event loop. The waiting macro
    // on the next line runs that loop, and the build happens there.
    QVERIFY(creator.isRebuildScheduled());
    QTRY_COMPARE(r.done, 1);
    QCOMPARE(r.events, (QStringList{"scheduled", "begins", "done"}));
    QVERIFY(!r.offMainThread);
    QVERIFY(r.container && r.container->hasAnyContentInRootNode());
    // The creator must keep the very container it handed to the callback, not another one with the
    // same content.
    QCOMPARE(creator.chartCompositorObjectsContainer(), r.container);
    QVERIFY(creator.chartCompositor()->chartCompositorStyle()->predominantBackgroundColor().isValid());
}

void TestChartsCreator::configurationChangesRebuild_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("expectedBuilds");
    QTest::newRow("automatic") << true << 1;
    QTest::newRow("switched off") << false << 0;
}

void TestChartsCreator::configurationChangesRebuild()
{
    QFETCH(bool, automatic);
    QFETCH(int, expectedBuilds);
    auto context = tree(200);
    ChartsCreator creator(context.get());
    Recorder r;
    r.attach(&creator);
    creator.setChartBuilder(std::make_shared<AncestorChartBuilder>());
    creator.setAutomaticallyRebuildIfConfigurationsHaveBeenChanged(automatic);
    QCOMPARE(creator.allBuilderRelatedConfigurations().size(), 1);
    QCOMPARE(creator.allCompositorStyleRelatedConfigurations().size(), 1);
    BaseConfiguration *builderConfiguration =
        creator.configurationOfClass(AncestorChartBuilderConfiguration::ClassName);
    QVERIFY(builderConfiguration);
    // Two changes, of two configurations, in one turn.
    builderConfiguration->setValue(AncestorChartBuilderConfiguration::GenerationsKey, 2);
    creator.configurationOfClass(ChartCompositorStyleConfiguration::ClassName)
        ->setValue(QStringLiteral("darkAppearance"), true);
    // With rebuilding switched off the expected count is 0, which is already true at the start.
    // Without this wait the comparison would pass before an unwanted build had a chance to run.
    QTest::qWait(100);
    QTRY_COMPARE(r.done, expectedBuilds);
    // The two changes must lead to one build together. This pause gives a second one time to show
    // up.
    QTest::qWait(50);
    QCOMPARE(r.done, expectedBuilds);
    if (automatic) {
        QCOMPARE(r.container->chartCompositorStyle().predominantBackgroundColor(),
                 ChartCompositorStyle::darkStyle().predominantBackgroundColor());
        // The objects looked at are the children of the root's first child. The kind is tested
        // first, so the cast is reached for person items only, and with the option set to 2 none
        // may have a higher generation.
        for (const auto &o : r.container->rootNode()->subObjects().front()->subObjects())
            QVERIFY(o->kind() != BaseChartCompositorObject::PersonItemKind
                    || static_cast<ChartCompositorPersonItemObject *>(o.get())->generation() <= 2);
    }
}

void TestChartsCreator::requestedConfigurationsAreUsedAndReturned()
{
    auto context = tree(50);
    // Called by hand because a configuration is created by class name before the test has any
    // creator.
    registerChartConfigurationClasses();
    BaseConfiguration *given = ConfigurationController::createConfigurationOfClass(
        AncestorChartBuilderConfiguration::ClassName);
    given->increaseUsageCountOfConfiguration(); // the test keeps one use
    QStringList asked;
    {
        ChartsCreator creator(context.get());
        creator.setConfigurationRequestCallback([&](ChartsCreator *, const QString &className) {
            asked << className;
            return className == AncestorChartBuilderConfiguration::ClassName ? given : nullptr;
        });
        int typesChanged = 0;
        creator.setConfigurationTypesChangedCallback([&](ChartsCreator *) { ++typesChanged; });
        creator.setChartBuilder(std::make_shared<AncestorChartBuilder>());
        QCOMPARE(creator.configurationOfClass(AncestorChartBuilderConfiguration::ClassName), given);
        QCOMPARE(typesChanged, 1);
        // One use is the test's own and the other the creator's.
        QCOMPARE(given->usageCount(), 2);
        creator.setChartBuilder(std::make_shared<DescendantChartBuilder>());
        QCOMPARE(typesChanged, 2);
        QCOMPARE(given->usageCount(), 1); // given back when the builder changed
        creator.teardown();
        // Tearing down a second time must do no harm.
        creator.teardown();
    }
    // Changing the builder asks for the new builder's configuration alone; the two compositor
    // classes are asked for once and kept. Looking a configuration up does not ask again either.
    QCOMPARE(asked, (QStringList{AncestorChartBuilderConfiguration::ClassName,
                                 ChartCompositorConfiguration::ClassName,
                                 ChartCompositorStyleConfiguration::ClassName,
                                 DescendantChartBuilderConfiguration::ClassName}));
    // Gives back the use taken at the start of the test.
    given->returnConfiguration();
}

void TestChartsCreator::cancelInMidBuild()
{
    auto context = tree(200);
    ChartsCreator creator(context.get());
    Recorder r;
    r.attach(&creator);
    auto builder = std::make_shared<EndlessBuilder>();
    creator.setChartBuilder(builder);
    creator.rebuild();
    // Cancelling earlier could catch the build before it enters the layout, and the test would
    // then prove nothing about stopping a running one.
    QTRY_VERIFY(builder->running);
    QVERIFY(creator.isBuilding());
    QElapsedTimer timer;
    timer.start();
    creator.cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
    // The layout would run for ten seconds if left alone, so returning within two shows that the
    // flag ended it.
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(!creator.isBuilding());
    QTRY_COMPARE(r.done, 1);
    QCOMPARE(r.events.last(), QStringLiteral("ignored"));
    QVERIFY(!r.container);
    // A build after the cancel runs normally.
    creator.setChartBuilder(std::make_shared<AncestorChartBuilder>());
    // The endless builder has been replaced just above; with it this build would spin for ten
    // seconds again.
    creator.rebuild();
    QTRY_COMPARE(r.done, 2);
    QCOMPARE(r.events.last(), QStringLiteral("done"));
}

void TestChartsCreator::teardownWhileBuildingReturnsPromptly()
{
    auto context = tree(200);
    Recorder r;
    // Held by pointer so that it can be destroyed in mid-test, while the recorder, declared
    // earlier, is still there to note a late callback.
    auto creator = std::make_unique<ChartsCreator>(context.get());
    r.attach(creator.get());
    auto builder = std::make_shared<EndlessBuilder>();
    creator->setChartBuilder(builder);
    creator->rebuild();
    QTRY_VERIFY(builder->running);
    QElapsedTimer timer;
    timer.start();
    creator->teardown();
    QVERIFY(timer.elapsed() < 2000);
    creator->rebuild(); // does nothing now
    QTest::qWait(100);
    // Unlike a cancel, which reports an ignored build, a teardown must stay silent.
    QCOMPARE(r.done, 0); // no callback after teardown
    creator.reset();
    QTest::qWait(20);
    QCOMPARE(r.done, 0);
}

// As an export does with a creator of its own: the completion tears its creator down and then
// still uses what it captured.
void TestChartsCreator::doneCallbackMayTearDownItsCreator()
{
    auto context = tree(50);
    auto *creator = new ChartsCreator(context.get());
    // The guarded pointer turns null once the creator is deleted, which the callback and the wait
    // at the end both depend on.
    QPointer<ChartsCreator> guard(creator);
    auto reports = std::make_shared<QStringList>();
    creator->setRebuildDoneCallback(
        [guard, reports](ChartsCreator *, const Error &, bool ignored, ChartsCreator::Container c) {
            if (ignored || !guard)
                return;
            guard->teardown();
            reports->append(c ? QStringLiteral("built") : QStringLiteral("empty"));
            // The creator is still calling this function, so deleting it directly would pull the
            // object away from under its own code. The deletion waits for the event loop.
            guard->deleteLater();
        });
    creator->setChartBuilder(std::make_shared<AncestorChartBuilder>());
    creator->rebuild();
    QTRY_VERIFY(!guard);
    QCOMPARE(*reports, QStringList{QStringLiteral("built")});
}

void TestChartsCreator::noBuilderReportsError()
{
    // A context with no persons in it, so the second half can reuse it for the missing person
    // error.
    ManagedObjectContext empty;
    ChartsCreator creator(&empty);
    Recorder r;
    r.attach(&creator);
    creator.rebuild();
    QTRY_COMPARE(r.done, 1);
    QCOMPARE(r.events.last(), QStringLiteral("failed"));
    QCOMPARE(r.error.code(), int(ChartsCreator::NoBuilderErrorCode));
    // A builder without a person to show fails the same way, with its own error.
    creator.setChartBuilder(std::make_shared<AncestorChartBuilder>());
    creator.rebuild();
    QTRY_COMPARE(r.done, 2);
    QCOMPARE(r.error.code(), int(BaseChartBuilder::NoPersonErrorCode));
}

ALR_TEST_MAIN(TestChartsCreator)
#include "tst_chartscreator.moc"
