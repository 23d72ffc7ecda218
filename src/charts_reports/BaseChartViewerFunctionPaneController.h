#pragma once

#include "charts_reports/BaseChartFunctionPaneController.h"

#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/ChartsCreator.h"
#include "controls/ErrorBadgeLayer.h"

#include <QPointer>

#include <memory>

class BaseChartBuilder;
class BaseObject;
class BaseChartViewerFunctionPaneControllerChartView;
class BaseConfiguration;
class ButtonsOptionsWidget;
class ButtonsOptionsWidgetButton;
class ChartsCreator;
class ConfigurationView;
class ErrorBadgeLayer;
class Person;
class PersonSelectionWidget;
class QTimer;

// A chart pane that builds its chart with the core: a subclass names its builder class; the
// pane runs a ChartsCreator for it, shows each new chart in its one column, offers the
// builder's, theme's and style's options as popovers, shows a failed build as a badge, hands
// the chart to the chart editor and builds private copies for saving and printing. A click on
// a person offers the person options popover.
class BaseChartViewerFunctionPaneController : public BaseChartFunctionPaneController
{
    Q_OBJECT
public:
    static inline const QString ChartViewColumnName =
        QStringLiteral("BaseChartViewerFunctionPaneControllerChartView");
    // How long a failed build waits before its badge shows, in milliseconds.
    static constexpr int ErrorBadgeDelayMs = 200;

    explicit BaseChartViewerFunctionPaneController(const FunctionPaneDescriptionPtr &description);
    ~BaseChartViewerFunctionPaneController() override;

    // Class answers (subclasses hide chartBuilderClassName; the pane table gives it).
    static QString chartBuilderClassName() { return {}; }
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    // The builder's chart name, and " <full name>" with the description's person.
    static QString displayNameForBuilderWithDescription(const QString &builderClassName,
                                                        const FunctionPaneDescription &description);
    static QImage displayIconForBuilder(const QString &builderClassName);
    // The builder class of this pane (the class's chartBuilderClassName()).
    virtual QString chartBuilderClass() const = 0;
    virtual bool canEnterEditModeForChart() const { return true; }
    bool supportsSaveAsChart() const override { return true; }
    virtual int sizeToFitMode() const { return 0; }

    ChartsCreator *chartsCreator() const { return m_chartsCreator; }
    BaseChartViewerFunctionPaneControllerChartView *chartsViewController() const;
    ChartsCoreAnimationViewer *chartsView() const override;
    ChartsCoreAnimationViewer *chartsCoreAnimationViewerToDisplayProgressWhileExporting() const override
    {
        return chartsView();
    }
    bool hasAnyMeaningfulContentInObjectsContainer() const override;
    void chartCompositorObjectsContainerToUseForSaveEditOrPrintWithCompletionHandler(
        ContainerHandler handler) override;
    void chartCompositorObjectsContainerDataToUseForEditWithCompletionHandler(
        std::function<void(const QByteArray &data)> handler);
    void configurePaginationInformationInObjectsContainerBeforeSavingEditingOrPrintingTheChart(
        ChartCompositorObjectsContainer *container) override;
    void configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
        ChartsPDFCGContextViewerConfiguration *configuration) override;

    void rebuild();
    void appearanceChanged();
    void assignChartCreatorCallbacks();
    virtual void chartsCreatorDidUpdateConfigurationTypes();
    void openChartBuilderConfiguration(QWidget *sender);
    void openChartCompositorConfiguration(QWidget *sender);
    void openChartCompositorStyleConfiguration(QWidget *sender);
    virtual void createOrUpdateConfigurationViewForChartBuilder();
    void createOrUpdateConfigurationViewForChartCompositor();
    void createOrUpdateConfigurationViewForChartStyle();
    void editChart();

    // Clicks on the chart (from the chart column).
    void coreDataObjectsHaveBeenClickedInView(const QList<BaseObject *> &objects, QWidget *view,
                                              const QPoint &location);
    void showOptionsForClickedPerson(Person *person, QWidget *view, const QPoint &location);
    void openChartWithPaneNameWithPerson(const QString &paneName, Person *person);
    virtual void selectPersonInCurrentPane(Person *person) { (void)person; }
    // The person the pane's list has selected (none in panes without one).
    virtual Person *firstSelectedPersonOfPane() const { return nullptr; }
    virtual bool isPersonSelectChartPane() const { return false; }
    void openFindPerson(QWidget *sender);
    // Whether the find button can offer its picker.
    virtual bool isFindPersonAvailable() const;
    // Moves the chart to the person chosen in the find picker (over the chart it was opened for).
    void findPersonWidgetDidCommit(Person *person, const ChartsCreator::Container &container);
    PersonSelectionWidget *findPersonWidget() const { return m_findPersonWidget.get(); }
    // The person options popover last shown (null before the first).
    ButtonsOptionsWidget *personOptionsWidget() const { return m_personOptionsWidget.get(); }

    // Pane framework.
    void didAssignPathPaneContainerController() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void updateBottomBarButtons() override;
    int pathPaneBackgroundMode() const override { return 1000; }
    bool topBarBackgroundIsVisible() const override;
    bool needsOpaqueTopAndBottomBar() const override;
    void layoutMarginsChanged() override;
    FunctionPaneDescriptionPtr functionPaneDescriptionForDeferredWindow() const override;
    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                  const QRect &bounds, FunctionPaneContainerView *view) override;
    void teardown() override;

    // The badge over the chart while the last build failed (null otherwise).
    ErrorBadgeLayer *currentErrorBadgeLayer() const { return m_currentErrorBadgeLayer; }
    bool isErrorBadgePending() const;
    ButtonBarButton *editButton() const { return m_editButton; }
    ButtonBarButton *findPersonButton() const { return m_findPersonButton; }
    ButtonBarButton *chartBuilderConfigurationButton() const { return m_builderButton; }
    ButtonBarButton *chartCompositorConfigurationButton() const { return m_compositorButton; }
    ButtonBarButton *chartCompositorStyleConfigurationButton() const { return m_styleButton; }
    ConfigurationView *chartBuilderConfigurationView() const { return m_builderView; }
    ConfigurationView *chartCompositorConfigurationView() const { return m_compositorView; }
    ConfigurationView *chartCompositorStyleConfigurationView() const { return m_styleView; }

protected:
    bool manuallyCreateContentView() override;
    // Whether the builder's charts hold person boxes (the find button is offered then).
    bool builderUsesPersonItems() const;
    BaseConfiguration *configurationForCreatorRequest(const QString &className);

private:
    void showErrorBadge(const QString &text);
    void removeErrorBadge();
    void openConfigurationPopover(ConfigurationView *&view, int width, QWidget *sender,
                                  void (BaseChartViewerFunctionPaneController::*update)());
    void updateConfigurationView(ConfigurationView *&view, const QList<BaseConfiguration *> &list,
                                 int displayIntent);

    QPointer<ChartsCreator> m_chartsCreator;
    QPointer<ChartsCreator> m_privateCreator;
    QPointer<ErrorBadgeLayer> m_currentErrorBadgeLayer;
    QTimer *m_delayedShowErrorBadgeLayerTimer = nullptr;
    QString m_pendingErrorText;
    QPointer<ButtonBarButton> m_editButton;
    QPointer<ButtonBarButton> m_builderButton;
    QPointer<ButtonBarButton> m_compositorButton;
    QPointer<ButtonBarButton> m_styleButton;
    QPointer<ButtonBarButton> m_findPersonButton;
    ConfigurationView *m_builderView = nullptr;
    ConfigurationView *m_compositorView = nullptr;
    ConfigurationView *m_styleView = nullptr;
    std::shared_ptr<ButtonsOptionsWidget> m_personOptionsWidget;
    std::shared_ptr<PersonSelectionWidget> m_findPersonWidget;
    bool m_viewerTornDown = false;
};

// The class answers of a concrete chart pane: its builder, and the names and icons made from it.
#define ALR_CHART_PANE_BUILDER(BuilderClassName)                                                   \
public:                                                                                            \
    static QString chartBuilderClassName() { return QStringLiteral(BuilderClassName); }            \
    QString chartBuilderClass() const override { return chartBuilderClassName(); }                 \
    static QString displayNameWithDescription(const FunctionPaneDescription &description)          \
    {                                                                                              \
        return displayNameForBuilderWithDescription(chartBuilderClassName(), description);        \
    }                                                                                              \
    static QImage displayIconWithDescription(const FunctionPaneDescription &)                      \
    {                                                                                              \
        return displayIconForBuilder(chartBuilderClassName());                                    \
    }

// Registers a chart pane once its builder exists; until then the sidebar shows the function as
// not available.
#define ALR_REGISTER_CHART_PANE(Class)                                                             \
    namespace {                                                                                    \
    const bool alrChartPaneRegistered_##Class = [] {                                               \
        if (ChartBuilderRegistry::isBuilderAvailable(Class::chartBuilderClassName()))              \
            registerFunctionPane<Class>(QStringLiteral(#Class));                                   \
        return true;                                                                               \
    }();                                                                                           \
    }
