#pragma once

#include "ChartCompositor.h"

#include "core/configuration/ConfigurationDelegate.h"

#include "platform/Error.h"

#include <QColor>
#include <QFuture>
#include <QList>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class BaseChartBuilder;
class BaseConfiguration;
class ChartCompositorObjectsContainer;
class ManagedObjectContext;

// Runs a chart builder for a pane: gathers on the main thread, lays out on a worker thread and
// hands the finished container over on the main thread. Calls to rebuild() within one
// event-loop turn make one build; a build started while another runs supersedes it (the older
// one is cancelled and reported as ignored). A change of a configuration the creator handed
// out rebuilds unless switched off. Every callback runs on the main thread; none runs after
// teardown().
class ChartsCreator : public QObject, public ConfigurationDelegate
{
    Q_OBJECT
public:
    using Container = std::shared_ptr<ChartCompositorObjectsContainer>;
    using RebuildScheduledCallback = std::function<void(ChartsCreator *)>;
    using RebuildBeginsCallback = std::function<void(ChartsCreator *)>;
    using RebuildDoneCallback =
        std::function<void(ChartsCreator *, const Error &error, bool ignored, Container container)>;
    using ConfigurationRequestCallback =
        std::function<BaseConfiguration *(ChartsCreator *, const QString &className)>;
    using ConfigurationTypesChangedCallback = std::function<void(ChartsCreator *)>;
    using FallbackBackgroundColorCallback = std::function<QColor(ChartsCreator *)>;

    static inline const QString ErrorDomain = QStringLiteral("Charts Creator");
    enum ErrorCode { NoBuilderErrorCode = 1, CancelledErrorCode = 2 };

    explicit ChartsCreator(ManagedObjectContext *context, QObject *parent = nullptr);
    ~ChartsCreator() override;

    void setRebuildScheduledCallback(RebuildScheduledCallback c) { m_scheduledCallback = std::move(c); }
    void setRebuildBeginsCallback(RebuildBeginsCallback c) { m_beginsCallback = std::move(c); }
    void setRebuildDoneCallback(RebuildDoneCallback c) { m_doneCallback = std::move(c); }
    // Answers a configuration of the class with one use for the creator; when unset or null,
    // the creator makes one that is kept nowhere.
    void setConfigurationRequestCallback(ConfigurationRequestCallback c)
    {
        m_configurationRequestCallback = std::move(c);
    }
    void setConfigurationTypesChangedCallback(ConfigurationTypesChangedCallback c)
    {
        m_typesChangedCallback = std::move(c);
    }
    void setFallbackBackgroundColorCallback(FallbackBackgroundColorCallback c)
    {
        m_fallbackBackgroundCallback = std::move(c);
    }

    // Takes the builder and asks for its configurations.
    void setChartBuilder(std::shared_ptr<BaseChartBuilder> builder);
    BaseChartBuilder *chartBuilder() const { return m_builder.get(); }
    // Schedules a build for the next event-loop turn (once however often it is called).
    void rebuild();
    bool isRebuildScheduled() const { return m_scheduled; }
    bool isBuilding() const;

    bool automaticallyRebuildIfConfigurationsHaveBeenChanged() const { return m_autoRebuild; }
    void setAutomaticallyRebuildIfConfigurationsHaveBeenChanged(bool on) { m_autoRebuild = on; }
    void setShouldRebuildForChangedConfigurations(bool on) { m_autoRebuild = on; }

    QList<BaseConfiguration *> allBuilderRelatedConfigurations() const;
    QList<BaseConfiguration *> allCompositorRelatedConfigurations() const;
    QList<BaseConfiguration *> allCompositorStyleRelatedConfigurations() const;
    QList<BaseConfiguration *> allReportConfigurations() const { return {}; }
    BaseConfiguration *configurationOfClass(const QString &className) const;

    const ChartCompositor *chartCompositor() const { return &m_compositor; }
    // The last container built (null before the first build finishes).
    Container chartCompositorObjectsContainer() const { return m_container; }

    // Cancels a running build and waits for its worker; the main thread is never needed.
    void cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
    // Cancels, returns the configurations and drops all callbacks; safe to call twice.
    void teardown();

    // ConfigurationDelegate
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue,
                                       BaseConfiguration *configuration) override;
    using ConfigurationDelegate::didChangeValueForPropertyName;

private:
    struct Build
    {
        std::atomic_bool cancelled{false};
        quint64 number = 0;
    };
    void performRebuild();
    void finishBuild(const std::shared_ptr<Build> &build, Container container);
    BaseConfiguration *requestConfiguration(const QString &className);
    void releaseConfigurations();
    void updateCompositorStyle();

    ManagedObjectContext *m_context;
    std::shared_ptr<BaseChartBuilder> m_builder;
    BaseConfiguration *m_builderConfiguration = nullptr;
    BaseConfiguration *m_compositorConfiguration = nullptr;
    BaseConfiguration *m_styleConfiguration = nullptr;
    ChartCompositor m_compositor;
    Container m_container;
    std::shared_ptr<Build> m_currentBuild;
    QList<QFuture<void>> m_running; // the current worker and superseded ones still running
    quint64 m_buildCounter = 0;
    bool m_scheduled = false;
    bool m_autoRebuild = true;
    bool m_tornDown = false;

    RebuildScheduledCallback m_scheduledCallback;
    RebuildBeginsCallback m_beginsCallback;
    RebuildDoneCallback m_doneCallback;
    ConfigurationRequestCallback m_configurationRequestCallback;
    ConfigurationTypesChangedCallback m_typesChangedCallback;
    FallbackBackgroundColorCallback m_fallbackBackgroundCallback;
};
