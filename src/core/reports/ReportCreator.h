#pragma once

#include "BaseReportBuilder.h"
#include "core/charts/ChartsCreator.h"
#include "ReportLayout.h"

#include "core/configuration/ConfigurationDelegate.h"

#include <QHash>
#include <QObject>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

class BaseConfiguration;
class CoreDataPackageController;
class ManagedObjectContext;
class ReportNodesCompositorConfiguration;
class ReportPageBackgroundRendererConfiguration;
class ReportStylerConfiguration;

// The styler: the style option set and the page style it carries.
class ReportStyler
{
public:
    BaseConfiguration *configuration() const { return m_configuration; }
    ReportPageBackgroundRendererConfiguration *pageBackgroundRendererConfiguration() const
    {
        return m_pageStyle;
    }

private:
    friend class ReportCreator;
    BaseConfiguration *m_configuration = nullptr;
    ReportPageBackgroundRendererConfiguration *m_pageStyle = nullptr;
};

// The compositor: the theme option set and the styler.
class ReportNodesCompositor
{
public:
    BaseConfiguration *configuration() const { return m_configuration; }
    ReportStyler *styler() { return &m_styler; }

private:
    friend class ReportCreator;
    BaseConfiguration *m_configuration = nullptr;
    ReportStyler m_styler;
};

// Builds a report for a pane: on rebuild (coalesced to one per event-loop turn) the builder
// gathers the nodes on the main thread, a worker lays them out into pages for the page format,
// and the result is delivered on the main thread. A new rebuild or cancel drops the running
// one without waiting for it. Option sets come through the configuration request callback,
// keyed "<class>###<usage identifier>".
class ReportCreator : public QObject, public ConfigurationDelegate
{
    Q_OBJECT
public:
    using RebuildScheduledCallback = std::function<void(ReportCreator *)>;
    using WillRebuildCallback = std::function<void(ReportCreator *, ReportNodesContainer *)>;
    using DidRebuildCallback =
        std::function<void(ReportCreator *, const Error &, bool ignored, ReportNodesContainer *)>;
    using ConfigurationRequestCallback = std::function<BaseConfiguration *(
        ReportCreator *, const QString &className, const QString &usageIdentifier)>;

    ReportCreator(CoreDataPackageController *packageController, int mode,
                  const QString &targetClass, void *citationsContainer,
                  QObject *parent = nullptr);
    // For tests and books: a context without a package controller.
    explicit ReportCreator(ManagedObjectContext *context, QObject *parent = nullptr);
    ~ReportCreator() override;

    void setRebuildScheduledCallback(RebuildScheduledCallback cb) { m_scheduled = std::move(cb); }
    void setWillRebuildCallback(WillRebuildCallback cb) { m_willRebuild = std::move(cb); }
    void setDidRebuildCallback(DidRebuildCallback cb) { m_didRebuild = std::move(cb); }
    // Called on the main thread while a rebuild's pages are still being found: first once the
    // first page is ready, then now and then; layout() answers the pages found so far.
    using PagesFoundCallback = std::function<void(ReportCreator *)>;
    void setPagesFoundCallback(PagesFoundCallback cb) { m_pagesFound = std::move(cb); }
    void setConfigurationRequestCallback(ConfigurationRequestCallback cb)
    {
        m_request = std::move(cb);
    }

    void setReportBuilder(std::unique_ptr<BaseReportBuilder> builder);
    BaseReportBuilder *reportBuilder() const { return m_builder.get(); }
    void setShouldRebuildForChangedConfigurations(bool should) { m_rebuildOnChange = should; }
    void setPageFormat(const ReportPageFormat &format) { m_pageFormat = format; }
    ReportPageFormat pageFormat() const { return m_pageFormat; }

    void rebuild();
    bool isRebuilding() const { return m_pending || m_running; }
    // Whether the container shown holds only the first rows of a long list while the whole
    // report is made (its pages and rows follow before the rebuild ends): nothing should be
    // written or printed from it.
    bool isShowingFirstRowsOnly() const { return m_showingFirstRowsOnly; }
    void cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();

    QString usageIdentifier() const { return QStringLiteral("Main"); }
    ReportBuilderItemsContainer *reportBuilderItemsContainer() const { return m_items.get(); }
    std::shared_ptr<ReportBuilderItemsContainer> reportBuilderItemsContainerPointer() const
    {
        return m_items;
    }
    ReportNodesContainer *reportNodesContainer() const { return m_container.get(); }
    // The pages of the last build, for the creator's page format.
    std::shared_ptr<ReportLayout> layout() const { return m_layout; }
    ReportNodesCompositor *nodesCompositor() { return &m_compositor; }

    QList<BaseConfiguration *> allReportConfigurations() const;
    QList<BaseConfiguration *> allBuilderRelatedConfigurations() const;
    // The creator of a chart the report embeds (its option sets), or null for an ID the
    // builder does not name.
    ChartsCreator *chartsCreatorForChartID(const QString &chartID) const;
    // Keeps one charts creator per chart the builder names; their option sets rebuild the
    // report. A rebuild calls it; an owner that only shows the options calls it once itself.
    void ensureChartsCreators();
    const QHash<QString, BaseConfiguration *> &configurationClassNameAndUsageIdentifierToConfigurationMap() const
    {
        return m_configurations;
    }
    static bool decomposeKeyForConfigurationClassNameAndUsageIdentifierToConfigurationMap(
        const QString &key, QString *className, QString *usageIdentifier);

    void teardown();

    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue,
                                       BaseConfiguration *configuration) override;
    using ConfigurationDelegate::didChangeValueForPropertyName;

protected:
    void customEvent(QEvent *event) override;

private:
    // Lays out on a worker: the nodes given (none: only the whole report the completion makes),
    // then the whole report when there is a completion, taking the place of the pages shown
    // once it has shownBefore of them. With readsWholeNext the first rows' pages are all that
    // this worker lays out, and the whole report is read from the tree next.
    void startLayout(std::shared_ptr<const ReportNodesContainer> nodes, std::function<ReportBuildResult()> completion,
                     int shownBefore, bool readsWholeNext);
    // Once the first rows' pages are shown: reads the whole list from the tree, on this thread,
    // and has it made and laid out on a worker.
    void readWhole(quint64 generation, int shownBefore);
    BaseConfiguration *configurationOfClass(const QString &className);
    void ensureConfigurations();
    void runRebuild();
    void releaseConfigurations();
    void removeChartsCreator(const QString &chartID);
    // Builds the chart of every embedded-chart node, for the object the node stands for.
    void buildEmbeddedCharts(ReportNodesContainer *container);

    CoreDataPackageController *m_packageController = nullptr;
    ManagedObjectContext *m_context = nullptr;
    std::unique_ptr<BaseReportBuilder> m_builder;
    RebuildScheduledCallback m_scheduled;
    WillRebuildCallback m_willRebuild;
    DidRebuildCallback m_didRebuild;
    PagesFoundCallback m_pagesFound;
    static constexpr qint64 PagesFoundInterval = 250; // milliseconds
    ConfigurationRequestCallback m_request;
    QHash<QString, BaseConfiguration *> m_configurations;
    ReportNodesCompositor m_compositor;
    ReportPageFormat m_pageFormat;
    std::unique_ptr<ReportNodesContainer> m_container;
    std::unique_ptr<ReportNodesContainer> m_building;
    std::shared_ptr<ReportBuilderItemsContainer> m_items;
    std::shared_ptr<ReportLayout> m_layout;
    // What a layout task on the pool shares with this creator: the flag that cancels it, which
    // either thread may read, and the creator its results go to, which only the main thread
    // reads and which is cleared when the task is let go (a rebuild, the creator going). The
    // task holds no pointer to the creator itself, so nothing of the creator's is dropped on a
    // pool thread.
    struct LayoutChannel
    {
        std::atomic_bool cancelled{false};
        ReportCreator *creator = nullptr;
    };
    void releaseLayoutChannel();
    std::shared_ptr<LayoutChannel> m_cancel;
    quint64 m_generation = 0;
    // Of a list answered first rows first whose whole is still to be read from the tree.
    std::function<std::function<ReportBuildResult()>()> m_readWhole;
    int m_readWholeShownBefore = 0;
    std::map<QString, std::unique_ptr<ChartsCreator>> m_chartsCreators;
    bool m_preparingCharts = false;
    bool m_showingFirstRowsOnly = false;
    bool m_rebuildOnChange = true;
    bool m_pending = false;
    bool m_running = false;
    bool m_tornDown = false;
};
