/*
 * Turns a report builder and its option sets into a container of nodes and a page layout, and
 * reports progress through callbacks. rebuild() gathers requests into one runRebuild(), which runs
 * the builder on the creator's thread and leaves the page layout to a worker in startLayout().
 * Results return as calls queued to the application object. A generation counter and a cancellable
 * channel, replaced with each build, keep late results from an earlier build out. A long list may
 * show its first rows first, with the whole report following through a completion or through
 * readWhole(). teardown() ends all of this and gives the option sets back.
 */
#include "ReportCreator.h"

#include "ReportConfigurations.h"
#include "ReportWriters.h"

#include "core/charts/BaseChartBuilder.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/configuration/ConfigurationController.h"
#include "core/store/CoreDataPackageController.h"

#include "platform/L10n.h"

#include <QCoreApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>

ReportCreator::ReportCreator(CoreDataPackageController *packageController, int mode,
                             const QString &targetClass, void *citationsContainer,
                             QObject *parent)
    : QObject(parent)
    , m_packageController(packageController)
    , m_context(packageController ? packageController->managedObjectContext() : nullptr)
{
    // Mode 0 with the report view as target is the only kind of creator there is; citations
    // containers belong to the list reports of later work.
    Q_UNUSED(mode)
    Q_UNUSED(targetClass)
    Q_UNUSED(citationsContainer)
    registerReportConfigurationClasses();
    // Registration comes before any use of the creator, since configurationOfClass() can have an
    // option set created by its class name.
    ReportBuilderRegistry::registerConfigurationClasses();
    ReportCSVWriterConfiguration::registerConfigurationClass();
}

ReportCreator::ReportCreator(ManagedObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    registerReportConfigurationClasses();
    ReportBuilderRegistry::registerConfigurationClasses();
    ReportCSVWriterConfiguration::registerConfigurationClass();
}

ReportCreator::~ReportCreator()
{
    // The configurations and the layout channel hold pointers to this object, so they must let go
    // of it before it disappears.
    teardown();
}

// Takes ownership of the builder and fills in its option sets but starts no build; that takes a
// call to rebuild(). A null builder is accepted, and the next build then reports an error.
void ReportCreator::setReportBuilder(std::unique_ptr<BaseReportBuilder> builder)
{
    // A list whose whole is still to be read belongs to the builder going away.
    if (m_readWhole)
        cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
    m_builder = std::move(builder);
    // The option sets are there at once, so a pane can name the report's subject before the
    // first build.
    if (m_builder && !m_tornDown)
        ensureConfigurations();
}

// Splits a key at the first separator: class name before it, usage identifier after it, including
// any further separators. A key without a separator is all class name and gives an empty
// identifier. With nothing before the separator it returns false and leaves both outputs
// untouched; either output may be null.
bool ReportCreator::decomposeKeyForConfigurationClassNameAndUsageIdentifierToConfigurationMap(
    const QString &key, QString *className, QString *usageIdentifier)
{
    const int at = key.indexOf(ConfigurationController::KeySeparator);
    const QString name = at < 0 ? key : key.left(at);
    if (name.isEmpty())
        return false;
    if (className)
        *className = name;
    if (usageIdentifier)
        *usageIdentifier =
            at < 0 ? QString() : key.mid(at + ConfigurationController::KeySeparator.size());
    return true;
}

// Looks first among the configurations already held, then asks the request callback, then has a
// default one created. Whatever is found is held under its key, so the delegate is added once per
// key and releaseConfigurations() knows what to give back. A failure is not remembered, and the
// next call tries again.
BaseConfiguration *ReportCreator::configurationOfClass(const QString &className)
{
    const QString key = ConfigurationController::keyForClassName(className, usageIdentifier());
    if (BaseConfiguration *held = m_configurations.value(key))
        return held;
    BaseConfiguration *configuration = m_request ? m_request(this, className, usageIdentifier())
                                                 : nullptr;
    if (!configuration)
        configuration = ConfigurationController::createConfigurationOfClass(className);
    if (!configuration)
        return nullptr;
    configuration->addDelegate(this);
    m_configurations.insert(key, configuration);
    return configuration;
}

// Runs when a builder is set and again at every build; configurations already held are simply
// found again. The new builder thus gets its own option set, while theme, style and page style
// stay the same objects.
void ReportCreator::ensureConfigurations()
{
    m_compositor.m_configuration = configurationOfClass(ReportNodesCompositorConfiguration::ClassName);
    m_compositor.m_styler.m_configuration = configurationOfClass(ReportStylerConfiguration::ClassName);
    m_compositor.m_styler.m_pageStyle = static_cast<ReportPageBackgroundRendererConfiguration *>(
        configurationOfClass(ReportPageBackgroundRendererConfiguration::ClassName));
    if (m_builder)
        m_builder->setConfiguration(configurationOfClass(m_builder->configurationClassName()));
}

ChartsCreator *ReportCreator::chartsCreatorForChartID(const QString &chartID) const
{
    const auto it = m_chartsCreators.find(chartID);
    return it == m_chartsCreators.end() ? nullptr : it->second.get();
}

void ReportCreator::removeChartsCreator(const QString &chartID)
{
    const auto it = m_chartsCreators.find(chartID);
    if (it == m_chartsCreators.end())
        return;
    ChartsCreator *charts = it->second.get();
    // The delegate is removed while the charts creator can still name its configurations, before
    // its teardown, so that none of them calls back into this object later.
    for (BaseConfiguration *c : charts->allBuilderRelatedConfigurations()
                                    + charts->allCompositorRelatedConfigurations()
                                    + charts->allCompositorStyleRelatedConfigurations())
        if (c)
            c->removeDelegate(this);
    charts->teardown();
    // teardown() passes the key of the entry itself by reference, so chartID must not be used
    // after this line.
    m_chartsCreators.erase(it);
}

void ReportCreator::ensureChartsCreators()
{
    const QStringList ids = m_builder ? m_builder->chartIDs() : QStringList();
    // Collected first and removed afterwards, because removal erases from the map being walked
    // through.
    QStringList gone;
    for (const auto &entry : m_chartsCreators)
        if (!ids.contains(entry.first))
            gone.append(entry.first);
    for (const QString &id : gone)
        removeChartsCreator(id);
    for (const QString &id : ids) {
        // A chart that stays keeps its creator and with it the options already set.
        if (m_chartsCreators.count(id))
            continue;
        std::shared_ptr<BaseChartBuilder> chartBuilder(
            ChartBuilderRegistry::createBuilderOfClass(m_builder->chartBuilderClassNameForChartID(id)));
        if (!chartBuilder)
            continue;
        auto charts = std::make_unique<ChartsCreator>(m_context);
        // The report rebuilds for the chart's options; the charts creator never builds alone.
        charts->setShouldRebuildForChangedConfigurations(false);
        // The chart's ID takes the place of the report's usage identifier, which keeps the options
        // of two embedded charts of the same class apart.
        charts->setConfigurationRequestCallback(
            [this, id](ChartsCreator *, const QString &className) -> BaseConfiguration * {
                return m_request ? m_request(this, className, id) : nullptr;
            });
        charts->setChartBuilder(chartBuilder);
        // Listening to the chart's options as well makes a change to them rebuild the report.
        for (BaseConfiguration *c : charts->allBuilderRelatedConfigurations()
                                        + charts->allCompositorRelatedConfigurations()
                                        + charts->allCompositorStyleRelatedConfigurations())
            if (c)
                c->addDelegate(this);
        m_chartsCreators.emplace(id, std::move(charts));
    }
}

// Fills the embedded-chart nodes with finished charts, on the calling thread and before the layout
// starts. It works on a list of its own and writes it back once at the end. A node whose chart
// cannot be made stays as it is, and the report goes on without that chart.
void ReportCreator::buildEmbeddedCharts(ReportNodesContainer *container)
{
    QList<ReportNode> nodes = container->nodes();
    bool built = false;
    for (ReportNode &node : nodes) {
        if (node.kind != ReportNode::EmbeddedChart)
            continue;
        ChartsCreator *charts = chartsCreatorForChartID(node.chartID);
        BaseChartBuilder *chartBuilder = charts ? charts->chartBuilder() : nullptr;
        if (!chartBuilder)
            continue;
        BaseConfiguration *options = chartBuilder->configuration();
        const QString person = QStringLiteral("person");
        // The chart follows the person of its node: with P1 in the options and P2 in the node, P2
        // is set. An equal value is left alone.
        if (options && options->hasPropertyName(person) && !node.objectUniqueID.isEmpty()
            && options->value(person).toString() != node.objectUniqueID) {
            // This object is a delegate of these options, so setting the value would lead back to
            // rebuild(). The flag makes didChangeValueForPropertyName() ignore the change.
            m_preparingCharts = true;
            options->setValue(person, node.objectUniqueID);
            m_preparingCharts = false;
        }
        Error error;
        const auto input = chartBuilder->gatherBuildInput(m_context, &error);
        if (!input)
            continue;
        // These builds run to their end; the flag just satisfies the builder's interface.
        const std::atomic_bool notCancelled{false};
        std::unique_ptr<ChartCompositorObjectsContainer> chart =
            chartBuilder->buildContainer(*input, notCancelled);
        if (!chart)
            continue;
        // Hands ownership of the chart to the node.
        node.chart.reset(chart.release());
        built = true;
    }
    if (built)
        container->setNodes(nodes);
}

QList<BaseConfiguration *> ReportCreator::allBuilderRelatedConfigurations() const
{
    if (!m_builder || !m_builder->configuration())
        return {};
    return {m_builder->configuration()};
}

// The builder's options come first, then theme, style and page style. The options of embedded
// charts are not among them; those are reached through their charts creators.
QList<BaseConfiguration *> ReportCreator::allReportConfigurations() const
{
    QList<BaseConfiguration *> list = allBuilderRelatedConfigurations();
    for (BaseConfiguration *c : {m_compositor.m_configuration, m_compositor.m_styler.m_configuration,
                                 static_cast<BaseConfiguration *>(m_compositor.m_styler.m_pageStyle)})
        if (c)
            list.append(c);
    return list;
}

void ReportCreator::rebuild()
{
    // A request made while one is waiting adds nothing: five options changed in a row give one
    // scheduled callback and one build.
    if (m_tornDown || m_pending)
        return;
    m_pending = true;
    if (m_scheduled)
        m_scheduled(this);
    // Every request of one turn ends in this one rebuild.
    QTimer::singleShot(0, this, [this] { runRebuild(); });
}

// Makes everything under way obsolete without blocking. The new generation number makes queued
// results recognizable as old, and clearing m_pending turns a timer still due into a no-op in
// runRebuild().
void ReportCreator::cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled()
{
    // The worker only reads its own copy of the nodes, so dropping its result is enough.
    releaseLayoutChannel();
    m_readWhole = {};
    ++m_generation;
    m_pending = false;
    m_running = false;
}

// The worker and the queued calls hold their own share of the channel, so the flag can still be
// read after the reset. The worker itself looks at the atomic flag only; the creator pointer is
// read in calls queued to the application object, where null means there is nobody to deliver to.
void ReportCreator::releaseLayoutChannel()
{
    if (m_cancel) {
        m_cancel->cancelled.store(true);
        m_cancel->creator = nullptr;
    }
    m_cancel.reset();
}

void ReportCreator::runRebuild()
{
    // The timer may fire after a cancel or a teardown, and both are caught here.
    if (!m_pending || m_tornDown)
        return;
    m_pending = false;
    cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
    // Reported through the callback like a finished build, with an error and no container.
    if (!m_builder) {
        if (m_didRebuild)
            m_didRebuild(this, Error(QStringLiteral("ArborloreReportErrorDomain"), 3,
                                     L10n::core(QStringLiteral("_ReportCreator_NoReportBuilder"),
                                                QStringLiteral("CoreReports"))),
                         false, nullptr);
        return;
    }
    ensureConfigurations();
    // Permission for first rows first is given for this one call and withdrawn at once, so other
    // uses of the same builder are not affected.
    m_builder->setMayAnswerFirstRowsFirst(true);
    ReportBuildResult result = m_builder->buildReport(m_context);
    m_builder->setMayAnswerFirstRowsFirst(false);
    // Comes before buildEmbeddedCharts(), which finds the chart for a node among these creators.
    ensureChartsCreators();
    if (result.container)
        buildEmbeddedCharts(result.container.get());
    // A failed build passes on the builder's error and drops the rows, while the container shown
    // before stays in place.
    if (!result.container) {
        m_items.reset();
        m_showingFirstRowsOnly = false;
        if (m_didRebuild)
            m_didRebuild(this, result.error, false, nullptr);
        return;
    }
    if (BaseConfiguration *style = m_compositor.m_styler.m_configuration) {
        result.container->setFontFamily(style->value(ReportStylerConfiguration::FontFamilyKey).toString());
        // Bounds the stored size to the control's range, so 50 gives 36.
        result.container->setBaseFontSize(
            qBound(6.0, style->value(ReportStylerConfiguration::FontSizeKey).toDouble(), 36.0));
    }
    if (auto *theme = static_cast<ReportNodesCompositorConfiguration *>(m_compositor.m_configuration))
        result.container->setAccentColor(theme->accentColor());
    if (m_compositor.m_styler.m_pageStyle)
        result.container->setPageBackgroundRendererConfiguration(
            m_compositor.m_styler.m_pageStyle->values());

    // The old container lives on until m_willRebuild has told the listener of the new one, so a
    // view still pointing to it is not left with a deleted object.
    std::unique_ptr<ReportNodesContainer> previous = std::move(m_container);
    m_container = std::move(result.container);
    // The rows of a list answered first rows first are those of the whole report only once
    // it is complete.
    std::function<ReportBuildResult()> completion = std::move(result.completion);
    m_readWhole = std::move(result.readWhole);
    // Either a completion or a whole still to be read means that these rows are a beginning, and
    // m_items stays null until takeOver() brings the full set.
    m_showingFirstRowsOnly = bool(completion) || bool(m_readWhole);
    m_items = m_showingFirstRowsOnly ? nullptr : result.items;
    // The old layout belongs to the old container, so it goes before the callback can see the two
    // together.
    m_layout.reset();
    m_running = true;
    if (m_willRebuild)
        m_willRebuild(this, m_container.get());
    previous.reset();

    // A fresh channel for this build; the previous one stays cancelled for whoever still holds it.
    m_cancel = std::make_shared<LayoutChannel>();
    m_cancel->creator = this;
    // The worker gets a copy, so the container on this side can be used or replaced while pages
    // are being found.
    std::shared_ptr<const ReportNodesContainer> nodes(m_container->copy().release());
    startLayout(nodes, completion, 0, bool(m_readWhole));
}

namespace {

// Posted at the priority of a widget's repaint, after the one the first pages ask for: the
// whole list is read once they are painted.
class ReadWholeEvent : public QEvent
{
public:
    static QEvent::Type eventType()
    {
        // Registered at the first call and then reused, which keeps the type clear of other
        // registered event types.
        static const int type = QEvent::registerEventType();
        return QEvent::Type(type);
    }
    ReadWholeEvent(quint64 generation)
        : QEvent(eventType())
        , generation(generation)
    {
    }
    // Tells readWhole() which build the event was posted for, as it may arrive after a newer one
    // has begun.
    quint64 generation;
};

} // namespace

void ReportCreator::customEvent(QEvent *event)
{
    if (event->type() == ReadWholeEvent::eventType())
        readWhole(static_cast<ReadWholeEvent *>(event)->generation, m_readWholeShownBefore);
}

// Second stage of a list shown first rows first. It runs on the creator's thread, reads the whole
// list there and passes the resulting completion to a worker, with the number of pages already
// shown. An event from an older, cancelled or finished build is ignored.
void ReportCreator::readWhole(quint64 generation, int shownBefore)
{
    if (m_tornDown || generation != m_generation || !m_running || !m_readWhole || !m_cancel || m_cancel->cancelled.load())
        return;
    const auto read = std::move(m_readWhole);
    // A moved-from std::function has no defined content, so it is emptied explicitly; the tests of
    // m_readWhole rely on that.
    m_readWhole = {};
    std::function<ReportBuildResult()> completion = read();
    // Without a completion nothing more will come: the pages shown stand as the result, and the
    // build is reported as finished.
    if (!completion) {
        m_running = false;
        m_showingFirstRowsOnly = false;
        releaseLayoutChannel();
        if (m_didRebuild)
            m_didRebuild(this, Error(), false, m_container.get());
        return;
    }
    // The null nodes skip the layout of the first rows, which are on show already.
    startLayout(nullptr, std::move(completion), shownBefore, false);
}

// Lays out pages on a pool thread in up to two steps: the given nodes, if there are some, and then
// the whole report made by the completion. With readsWholeNext it stops after the first step and
// leaves the rest to readWhole(). What the worker needs is copied into locals here, so that it
// need not touch a creator that may be gone by then.
void ReportCreator::startLayout(std::shared_ptr<const ReportNodesContainer> nodes,
                                std::function<ReportBuildResult()> completion, int shownBefore, bool readsWholeNext)
{
    const std::shared_ptr<LayoutChannel> channel = m_cancel;
    // The bare pointer stays valid because the worker also holds a share of the channel.
    std::atomic_bool *cancel = &channel->cancelled;
    const quint64 generation = m_generation;
    // The whole report takes the style of the container shown.
    const QString fontFamily = m_container->fontFamily();
    const double baseFontSize = m_container->baseFontSize();
    const QColor accentColor = m_container->accentColor();
    const auto pageStyle = m_container->pageBackgroundRendererConfiguration();
    const ReportPageFormat format = m_pageFormat;
    QThreadPool::globalInstance()->start([=] {
        // What the main thread takes over with the next pages handed over: the whole report
        // once made by the completion, with its rows.
        struct Whole
        {
            std::unique_ptr<ReportNodesContainer> container;
            std::shared_ptr<ReportBuilderItemsContainer> items;
        };
        using WholePointer = std::shared_ptr<Whole>;
        // Swaps the whole report in and returns the container it replaces, which the caller keeps
        // until its callback has run. The swap happens once: the first call empties
        // whole->container, so the same Whole given again at the final delivery changes nothing.
        const auto takeOver = [](ReportCreator *creator, const WholePointer &whole) {
            if (!whole || !whole->container)
                return std::unique_ptr<ReportNodesContainer>();
            std::unique_ptr<ReportNodesContainer> shown = std::move(creator->m_container);
            creator->m_container = std::move(whole->container);
            creator->m_items = whole->items;
            creator->m_showingFirstRowsOnly = false;
            return shown; // the container shown until now, kept until the view has the new one
        };
        // The first page is handed over as soon as it is found, and the pages found so far now
        // and then, so that a long report shows before all its pages are counted.
        auto handOver = [channel, generation, takeOver](const std::shared_ptr<ReportLayout> &layout,
                                                        const WholePointer &whole) {
            // Queued to the application object rather than to the creator, which may be deleted
            // before the call runs; the channel then tells whether it still exists.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [channel, generation, layout, whole, takeOver] {
                    ReportCreator *self = channel->creator;
                    if (!self || channel->cancelled.load() || self->m_generation != generation
                        || !self->m_running)
                        return;
                    std::unique_ptr<ReportNodesContainer> shown = takeOver(self, whole);
                    self->m_layout = layout;
                    if (self->m_pagesFound)
                        self->m_pagesFound(self);
                },
                Qt::QueuedConnection);
        };
        // A layout's pages are handed over once `shownBefore` of them are found (the pages of
        // the first rows shown until then), and then now and then.
        const auto findPages = [&](const std::shared_ptr<ReportLayout> &layout, const WholePointer &whole,
                                   int shownBefore) {
            QElapsedTimer sinceHandedOver;
            bool handedOver = false;
            // With shownBefore 3, the first handover comes at page index 2, since 2 + 1 >= 3, so
            // the view never drops from three pages to one. Later ones follow whenever
            // PagesFoundInterval has passed. A layout that ends with fewer pages is handed over by
            // the final delivery instead.
            return ReportLayoutEngine::findPages(*layout, cancel, [&](int pageIndex) {
                if (!handedOver ? pageIndex + 1 >= shownBefore : sinceHandedOver.hasExpired(PagesFoundInterval)) {
                    sinceHandedOver.start();
                    // The whole report goes along with the first handover only; later ones bring
                    // just the layout.
                    handOver(layout, handedOver ? WholePointer() : whole);
                    handedOver = true;
                }
            });
        };
        std::shared_ptr<ReportLayout> layout;
        int pagesShown = shownBefore;
        if (nodes) {
            layout = ReportLayoutEngine::prepareLayout(*nodes, format);
            // With 1 as the threshold, the first page found is shown right away.
            if (!findPages(layout, nullptr, 1) || cancel->load())
                return;
            // The whole report must reach this many pages before it replaces the first rows.
            pagesShown = layout->pageCount();
        }
        if (readsWholeNext) {
            // All pages of the first rows are shown; the whole list is read from the tree on the
            // creator's thread once they are painted.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [channel, generation, layout, pagesShown] {
                    ReportCreator *self = channel->creator;
                    if (!self || channel->cancelled.load() || self->m_generation != generation || !self->m_running)
                        return;
                    self->m_layout = layout;
                    if (self->m_pagesFound)
                        self->m_pagesFound(self);
                    // Set before the event is posted, because customEvent() reads it from here.
                    // m_running stays true meanwhile: the build is not finished, and readWhole()
                    // checks for that.
                    self->m_readWholeShownBefore = pagesShown;
                    QCoreApplication::postEvent(self, new ReadWholeEvent(generation), Qt::LowEventPriority);
                },
                Qt::QueuedConnection);
            return;
        }
        WholePointer whole;
        if (completion) {
            // All pages of the first rows are shown; the whole report follows, in the same
            // style, and takes their place once it has as many pages.
            if (layout)
                handOver(layout, nullptr);
            // Runs on the worker, so the builder's completion must not depend on the creator's
            // thread.
            ReportBuildResult result = completion();
            if (cancel->load() || !result.container)
                return;
            // The completion's container knows nothing of the chosen style, and fonts affect the
            // page breaks, so this has to come before prepareLayout().
            result.container->setFontFamily(fontFamily);
            result.container->setBaseFontSize(baseFontSize);
            result.container->setAccentColor(accentColor);
            result.container->setPageBackgroundRendererConfiguration(pageStyle);
            whole = std::make_shared<Whole>();
            layout = ReportLayoutEngine::prepareLayout(*result.container, format);
            whole->container = std::move(result.container);
            whole->items = result.items;
            if (!findPages(layout, whole, pagesShown) || cancel->load())
                return;
        }
        // Delivered on the main thread; a creator gone or rebuilt meanwhile drops it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [channel, generation, layout, whole, takeOver] {
                ReportCreator *self = channel->creator;
                // A cancelled build, or one overtaken by a newer generation, is dropped here
                // without a callback.
                if (!self || channel->cancelled.load() || self->m_generation != generation)
                    return;
                std::unique_ptr<ReportNodesContainer> shown = takeOver(self, whole);
                // The state is settled before m_didRebuild runs, so a rebuild requested in the
                // callback starts from a finished build.
                self->m_running = false;
                self->releaseLayoutChannel();
                self->m_layout = layout;
                if (self->m_didRebuild)
                    self->m_didRebuild(self, Error(), false, self->m_container.get());
            },
            Qt::QueuedConnection);
    });
}

// Any change of any option leads to a full rebuild, whichever property it was, unless rebuilding
// on change is switched off or the change came from buildEmbeddedCharts().
void ReportCreator::didChangeValueForPropertyName(const QString &propertyName,
                                                  const QVariant &fromValue,
                                                  const QVariant &toValue,
                                                  BaseConfiguration *configuration)
{
    Q_UNUSED(propertyName)
    Q_UNUSED(fromValue)
    Q_UNUSED(toValue)
    Q_UNUSED(configuration)
    if (m_rebuildOnChange && !m_preparingCharts)
        rebuild();
}

void ReportCreator::releaseConfigurations()
{
    // The map is emptied before the configurations are given back, so a call arriving meanwhile
    // finds none that has already been returned.
    const auto held = m_configurations;
    m_configurations.clear();
    for (BaseConfiguration *configuration : held) {
        // Stops listening before the return, as others may go on using the configuration.
        configuration->removeDelegate(this);
        configuration->returnConfiguration();
    }
    // These pointers led to the configurations just returned and must not outlive them; the
    // builder's is cleared for the same reason.
    m_compositor.m_configuration = nullptr;
    m_compositor.m_styler.m_configuration = nullptr;
    m_compositor.m_styler.m_pageStyle = nullptr;
    if (m_builder)
        m_builder->setConfiguration(nullptr);
}

// Can be called early and is called again by the destructor; the second call does nothing.
// Afterwards rebuild() has no effect.
void ReportCreator::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so that a change reported during the steps below cannot schedule a new build.
    m_tornDown = true;
    cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
    // Each removal erases its entry, so the loop takes the first one until the map is empty.
    while (!m_chartsCreators.empty())
        removeChartsCreator(m_chartsCreators.begin()->first);
    releaseConfigurations();
    // Drops the callbacks along with whatever they captured.
    m_scheduled = {};
    m_willRebuild = {};
    m_didRebuild = {};
    m_request = {};
    if (m_container)
        m_container->teardown();
}
