/*
 * Takes a chart from request to finished container in three steps on the main thread with a worker
 * between the last two: rebuild() posts a zero timer, performRebuild() gathers the input and
 * starts the worker, finishBuild() receives the queued result. A shared Build record links them:
 * its flag tells the worker to stop, and comparing it with m_currentBuild tells whether a result
 * is still wanted. Setting a builder swaps its configuration but starts no build; changed values
 * do, through the delegate method. Timers and results can still arrive after teardown, so these
 * steps check m_tornDown first.
 */
#include "ChartsCreator.h"

#include "BaseChartBuilder.h"
#include "BasePersonBasedChartBuilder.h"
#include "BasePersonBasedChartBuilderConfiguration.h"
#include "ChartCompositorConfiguration.h"
#include "ChartCompositorObjectsContainer.h"
#include "ChartCompositorTheme.h"
#include "ChartCompositorStyleConfiguration.h"

#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConfigurationController.h"

#include "platform/L10n.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {

// A callback may tear the creator down, and teardown clears the callbacks: the one running
// must not be the one destroyed, so it runs from a copy.
template<typename Callback, typename... Args>
void invokeCallback(const Callback &callback, Args &&...args)
{
    if (!callback)
        return;
    const Callback running = callback;
    running(std::forward<Args>(args)...);
}

} // namespace

ChartsCreator::ChartsCreator(ManagedObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    // Done before the first requestConfiguration(), which may have to create a configuration from
    // its class name alone.
    registerChartConfigurationClasses();
}

ChartsCreator::~ChartsCreator()
{
    // Waits for the workers while this object is still whole, since they post their results to it.
    teardown();
}

// Asks the callback first and creates a configuration only when that gives none. The creator
// becomes its delegate, so each stored result must later go through removeDelegate() and
// returnConfiguration(). The result can be null.
BaseConfiguration *ChartsCreator::requestConfiguration(const QString &className)
{
    BaseConfiguration *configuration = nullptr;
    if (m_configurationRequestCallback)
        configuration = m_configurationRequestCallback(this, className);
    if (!configuration)
        configuration = ConfigurationController::createConfigurationOfClass(className);
    if (configuration)
        configuration->addDelegate(this);
    return configuration;
}

void ChartsCreator::releaseConfigurations()
{
    // Iterates over the addresses of the members so that each can be nulled. The delegate is
    // removed first, because the pointer is not used again once it has been returned.
    for (BaseConfiguration **held : {&m_builderConfiguration, &m_compositorConfiguration, &m_styleConfiguration}) {
        if (*held) {
            (*held)->removeDelegate(this);
            (*held)->returnConfiguration();
            *held = nullptr;
        }
    }
}

void ChartsCreator::setChartBuilder(std::shared_ptr<BaseChartBuilder> builder)
{
    if (m_tornDown)
        return;
    // The worker may still be using the old builder, which is about to lose its configuration. Its
    // result arrives later and is reported as ignored.
    cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
    // Others may share the old builder, so it is detached before its configuration is given back.
    if (m_builder)
        m_builder->setConfiguration(nullptr);
    // Read now, because the configuration is returned before the comparison at the end.
    const QString oldClass = m_builderConfiguration
                                 ? m_builderConfiguration->configurationClassName()
                                 : QString();
    if (m_builderConfiguration) {
        m_builderConfiguration->removeDelegate(this);
        m_builderConfiguration->returnConfiguration();
        m_builderConfiguration = nullptr;
    }
    m_builder = std::move(builder);
    if (m_builder) {
        m_builderConfiguration = requestConfiguration(m_builder->configurationClassName());
        m_builder->setConfiguration(m_builderConfiguration);
    }
    // The compositor and style configurations are requested once and outlive a change of builder;
    // only the builder's own is exchanged.
    if (!m_compositorConfiguration)
        m_compositorConfiguration = requestConfiguration(ChartCompositorConfiguration::ClassName);
    if (!m_styleConfiguration)
        m_styleConfiguration = requestConfiguration(ChartCompositorStyleConfiguration::ClassName);
    updateCompositorStyle();
    const QString newClass = m_builderConfiguration
                                 ? m_builderConfiguration->configurationClassName()
                                 : QString();
    // Two builders with the same configuration class raise no callback, while going from no
    // builder to a first one does. It comes last because the callback may tear the creator down.
    if (newClass != oldClass)
        invokeCallback(m_typesChangedCallback, this);
}

// Runs when a builder is set and again before each build, so a changed theme, style or window
// background is picked up then.
void ChartsCreator::updateCompositorStyle()
{
    const QString theme = ChartCompositorConfiguration::themeIdentifierOfConfiguration(m_compositorConfiguration);
    ChartCompositorStyle style = ChartCompositorStyle::styleFromConfiguration(m_styleConfiguration, theme);
    // A theme's own background, or one chosen in the style, is kept; else the window's shows.
    const bool ownBackground =
        ChartCompositorTheme::themeWithIdentifier(theme).hasOwnBackground()
        || (m_styleConfiguration
            && !m_styleConfiguration->value(QStringLiteral("backgroundColor")).toString().isEmpty());
    if (!ownBackground && m_fallbackBackgroundCallback) {
        const QColor fallback = m_fallbackBackgroundCallback(this);
        // An invalid colour counts as no answer and leaves the style's background as it was.
        if (fallback.isValid())
            style.setPredominantBackgroundColor(fallback);
    }
    m_compositor.setChartCompositorStyle(style);
}

void ChartsCreator::rebuild()
{
    if (m_tornDown || m_scheduled)
        return;
    // Set before the callback, so a rebuild() called from inside it returns at once. Three value
    // changes in one turn thus lead to one performRebuild().
    m_scheduled = true;
    invokeCallback(m_scheduledCallback, this);
    QTimer::singleShot(0, this, [this] { performRebuild(); });
}

void ChartsCreator::performRebuild()
{
    // Cleared first, so that a callback below can schedule the next build.
    m_scheduled = false;
    if (m_tornDown)
        return;
    if (!m_builder) {
        // Without a builder the done callback runs without a begins callback before it.
        invokeCallback(m_doneCallback, this,
                       Error(ErrorDomain, NoBuilderErrorCode,
                             L10n::core(QStringLiteral("_ChartsCreator_NoBuilderError"),
                                        QStringLiteral("CoreCharts"))),
                       false, nullptr);
        return;
    }
    // A newer build supersedes the running one: that one is cancelled and reported ignored.
    if (m_currentBuild)
        m_currentBuild->cancelled = true;

    updateCompositorStyle();
    // The builder needs the style before it gathers, since the worker gets only the builder, the
    // input and the build record.
    m_builder->setChartCompositorStyle(*m_compositor.chartCompositorStyle());
    Error error;
    std::shared_ptr<const BaseChartBuilder::BuildInput> input =
        m_builder->gatherBuildInput(m_context, &error);
    // Runs even if gathering failed, so the error below also follows a begins callback. The
    // callback may tear the creator down, which is checked straight after.
    invokeCallback(m_beginsCallback, this);
    if (m_tornDown)
        return;
    if (!input) {
        invokeCallback(m_doneCallback, this, error, false, nullptr);
        return;
    }
    auto build = std::make_shared<Build>();
    build->number = ++m_buildCounter;
    m_currentBuild = build;
    std::shared_ptr<BaseChartBuilder> builder = m_builder;
    QPointer<ChartsCreator> self(this);
    // Finished workers are dropped to keep the list short; superseded ones still running stay, so
    // that cancelling can wait for them too.
    m_running.removeIf([](const QFuture<void> &f) { return f.isFinished(); });
    m_running << QtConcurrent::run([builder, input, build, self] {
        // The task may have waited for a free thread, so a build cancelled meanwhile is not
        // started at all.
        std::unique_ptr<ChartCompositorObjectsContainer> made =
            build->cancelled ? nullptr : builder->buildContainer(*input, build->cancelled);
        Container container(made.release());
        // Back on the main thread; dropped by Qt when the creator is gone meanwhile.
        QMetaObject::invokeMethod(
            self.data(),
            [self, build, container] {
                if (self)
                    self->finishBuild(build, container);
            },
            Qt::QueuedConnection);
    });
}

void ChartsCreator::finishBuild(const std::shared_ptr<Build> &build, Container container)
{
    if (m_tornDown)
        return;
    // If build 2 starts while build 1 runs, the result of build 1 finds m_currentBuild pointing to
    // build 2, leaves it in place and is reported as ignored.
    const bool current = build == m_currentBuild;
    if (current)
        m_currentBuild.reset();
    // A null container counts as cancelled as well, even when the flag was not set.
    if (build->cancelled || !current || !container) {
        invokeCallback(m_doneCallback, this,
                       Error(ErrorDomain, CancelledErrorCode,
                             L10n::core(QStringLiteral("_ChartsCreator_CancelledError"),
                                        QStringLiteral("CoreCharts"))),
                       true, nullptr);
        return;
    }
    // Replaced only on success, so the previous chart stays available through failed and cancelled
    // builds. Stored before the callback, which may read it from the creator.
    m_container = container;
    invokeCallback(m_doneCallback, this, Error(), false, container);
}

QList<BaseConfiguration *> ChartsCreator::allBuilderRelatedConfigurations() const
{
    return m_builderConfiguration ? QList<BaseConfiguration *>{m_builderConfiguration}
                                  : QList<BaseConfiguration *>{};
}

QList<BaseConfiguration *> ChartsCreator::allCompositorRelatedConfigurations() const
{
    return m_compositorConfiguration ? QList<BaseConfiguration *>{m_compositorConfiguration}
                                     : QList<BaseConfiguration *>{};
}

QList<BaseConfiguration *> ChartsCreator::allCompositorStyleRelatedConfigurations() const
{
    return m_styleConfiguration ? QList<BaseConfiguration *>{m_styleConfiguration}
                                : QList<BaseConfiguration *>{};
}

BaseConfiguration *ChartsCreator::configurationOfClass(const QString &className) const
{
    for (BaseConfiguration *c : {m_builderConfiguration, m_compositorConfiguration, m_styleConfiguration})
        if (c && c->configurationClassName() == className)
            return c;
    return nullptr;
}

void ChartsCreator::didChangeValueForPropertyName(const QString &, const QVariant &,
                                                  const QVariant &, BaseConfiguration *)
{
    if (m_autoRebuild)
        rebuild();
}

void ChartsCreator::cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled()
{
    // Superseded builds were flagged when their successor began, so only the current one needs it.
    // A rebuild scheduled but not yet begun is left alone.
    if (m_currentBuild)
        m_currentBuild->cancelled = true;
    // The worker polls the flag and never waits for this thread, so this returns promptly.
    for (QFuture<void> &f : m_running)
        f.waitForFinished();
    m_running.clear();
}

// Looks at the workers only: it can be false while a finished result still waits in the event
// queue.
bool ChartsCreator::isBuilding() const
{
    for (const QFuture<void> &f : m_running)
        if (!f.isFinished())
            return true;
    return false;
}

void ChartsCreator::teardown()
{
    if (m_tornDown)
        return;
    // Comes first, while the builder still has its configuration, because the worker may be using
    // both.
    cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
    m_tornDown = true;
    m_currentBuild.reset();
    if (m_builder)
        m_builder->setConfiguration(nullptr);
    releaseConfigurations();
    m_builder.reset();
    m_scheduledCallback = nullptr;
    m_beginsCallback = nullptr;
    m_doneCallback = nullptr;
    m_configurationRequestCallback = nullptr;
    m_typesChangedCallback = nullptr;
    m_fallbackBackgroundCallback = nullptr;
}
