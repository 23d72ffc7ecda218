#include "ReportCreator.h"

#include "ReportConfigurations.h"
#include "ReportWriters.h"

#include "core/configuration/ConfigurationController.h"
#include "core/store/CoreDataPackageController.h"

#include "platform/L10n.h"

#include <QCoreApplication>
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
    teardown();
}

void ReportCreator::setReportBuilder(std::unique_ptr<BaseReportBuilder> builder)
{
    m_builder = std::move(builder);
    // The option sets are there at once, so a pane can name the report's subject before the
    // first build.
    if (m_builder && !m_tornDown)
        ensureConfigurations();
}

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

void ReportCreator::ensureConfigurations()
{
    m_compositor.m_configuration = configurationOfClass(ReportNodesCompositorConfiguration::ClassName);
    m_compositor.m_styler.m_configuration = configurationOfClass(ReportStylerConfiguration::ClassName);
    m_compositor.m_styler.m_pageStyle = static_cast<ReportPageBackgroundRendererConfiguration *>(
        configurationOfClass(ReportPageBackgroundRendererConfiguration::ClassName));
    if (m_builder)
        m_builder->setConfiguration(configurationOfClass(m_builder->configurationClassName()));
}

QList<BaseConfiguration *> ReportCreator::allBuilderRelatedConfigurations() const
{
    if (!m_builder || !m_builder->configuration())
        return {};
    return {m_builder->configuration()};
}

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
    if (m_tornDown || m_pending)
        return;
    m_pending = true;
    if (m_scheduled)
        m_scheduled(this);
    // Every request of one turn ends in this one rebuild.
    QTimer::singleShot(0, this, [this] { runRebuild(); });
}

void ReportCreator::cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled()
{
    // The worker only reads its own copy of the nodes, so dropping its result is enough.
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
    ++m_generation;
    m_pending = false;
    m_running = false;
}

void ReportCreator::runRebuild()
{
    if (!m_pending || m_tornDown)
        return;
    m_pending = false;
    cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
    if (!m_builder) {
        if (m_didRebuild)
            m_didRebuild(this, Error(QStringLiteral("ArborloreReportErrorDomain"), 3,
                                     L10n::core(QStringLiteral("_ReportCreator_NoReportBuilder"),
                                                QStringLiteral("CoreReports"))),
                         false, nullptr);
        return;
    }
    ensureConfigurations();
    ReportBuildResult result = m_builder->buildReport(m_context);
    if (!result.container) {
        m_items.reset();
        if (m_didRebuild)
            m_didRebuild(this, result.error, false, nullptr);
        return;
    }
    if (BaseConfiguration *style = m_compositor.m_styler.m_configuration) {
        result.container->setFontFamily(style->value(ReportStylerConfiguration::FontFamilyKey).toString());
        result.container->setBaseFontSize(
            qBound(6.0, style->value(ReportStylerConfiguration::FontSizeKey).toDouble(), 36.0));
    }
    if (auto *theme = static_cast<ReportNodesCompositorConfiguration *>(m_compositor.m_configuration))
        result.container->setAccentColor(theme->accentColor());
    if (m_compositor.m_styler.m_pageStyle)
        result.container->setPageBackgroundRendererConfiguration(
            m_compositor.m_styler.m_pageStyle->values());

    std::unique_ptr<ReportNodesContainer> previous = std::move(m_container);
    m_container = std::move(result.container);
    m_items = result.items;
    m_layout.reset();
    m_running = true;
    if (m_willRebuild)
        m_willRebuild(this, m_container.get());
    previous.reset();

    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_cancel = cancel;
    const quint64 generation = m_generation;
    std::shared_ptr<const ReportNodesContainer> nodes(m_container->copy().release());
    const ReportPageFormat format = m_pageFormat;
    QPointer<ReportCreator> self(this);
    QThreadPool::globalInstance()->start([self, cancel, generation, nodes, format] {
        std::shared_ptr<ReportLayout> layout =
            ReportLayoutEngine::layoutNodes(*nodes, format, cancel.get());
        if (cancel->load())
            return;
        // Delivered on the main thread; a creator gone or rebuilt meanwhile drops it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, cancel, generation, layout] {
                if (!self || cancel->load() || self->m_generation != generation)
                    return;
                self->m_running = false;
                self->m_cancel.reset();
                self->m_layout = layout;
                if (self->m_didRebuild)
                    self->m_didRebuild(self, Error(), false, self->m_container.get());
            },
            Qt::QueuedConnection);
    });
}

void ReportCreator::didChangeValueForPropertyName(const QString &propertyName,
                                                  const QVariant &fromValue,
                                                  const QVariant &toValue,
                                                  BaseConfiguration *configuration)
{
    Q_UNUSED(propertyName)
    Q_UNUSED(fromValue)
    Q_UNUSED(toValue)
    Q_UNUSED(configuration)
    if (m_rebuildOnChange)
        rebuild();
}

void ReportCreator::releaseConfigurations()
{
    const auto held = m_configurations;
    m_configurations.clear();
    for (BaseConfiguration *configuration : held) {
        configuration->removeDelegate(this);
        configuration->returnConfiguration();
    }
    m_compositor.m_configuration = nullptr;
    m_compositor.m_styler.m_configuration = nullptr;
    m_compositor.m_styler.m_pageStyle = nullptr;
    if (m_builder)
        m_builder->setConfiguration(nullptr);
}

void ReportCreator::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
    releaseConfigurations();
    m_scheduled = {};
    m_willRebuild = {};
    m_didRebuild = {};
    m_request = {};
    if (m_container)
        m_container->teardown();
}
