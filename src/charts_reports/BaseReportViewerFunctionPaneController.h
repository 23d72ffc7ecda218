#pragma once

#include "charts_reports/BaseReportFunctionPaneController.h"
#include "configuration/ConfigurationView.h"
#include "controls/ErrorBadgeLayer.h"
#include "corewidgets/ReportView.h"
#include "panes/FunctionPaneRegistration.h"

#include <QPointer>

#include <functional>
#include <memory>

class BaseReportBuilder;
class BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController;
class ButtonBarButton;
class ConfigurationView;
class ErrorBadgeLayer;
class ExternalViewWidget;
class QTimer;
class ReportCreator;

// The engine of every report pane: it runs a core report creator for the pane's builder, shows
// the report in the report column, answers the creator's requests for option sets, offers the
// option panels from the bottom bar, follows the document's page setup, remembers the zoom per
// pane class, opens the edit pane of an object clicked in the report and hands the report to
// the report editor.
class BaseReportViewerFunctionPaneController : public BaseReportFunctionPaneController,
                                               public ReportViewDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString ReportColumnClassName =
        QStringLiteral("BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController");
    static inline const QString ZoomFactorKey = QStringLiteral("zoomFactor");
    static inline const QString EditorPaneClassName = QStringLiteral("EditReportPane");
    static constexpr int BadgeDelayMilliseconds = 200;

    explicit BaseReportViewerFunctionPaneController(const FunctionPaneDescriptionPtr &description);
    ~BaseReportViewerFunctionPaneController() override;

    // The report's name (the builder's), and its icon.
    static QString displayNameForReportBuilderClass(const QString &builderClassName);
    static QImage displayIconForReportBuilderClass(const QString &builderClassName);
    static QString displayNameForReportBuilderAndDescription(const QString &builderClassName,
                                                             const FunctionPaneDescription &)
    {
        return displayNameForReportBuilderClass(builderClassName);
    }

    // The core builder class the pane shows.
    virtual QString reportBuilderClassName() const = 0;
    // A new builder of that class (the registry's; tests give others).
    virtual std::unique_ptr<BaseReportBuilder> makeReportBuilder() const;

    ReportCreator *reportCreator() const { return m_reportCreator.get(); }
    BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController *
    reportViewController() const;
    ReportView *reportView() const override;

    // Answers to the report pane base.
    bool canEnterEditMode() const override { return true; }
    bool supportsSaveAsReport() const override { return true; }
    bool supportsCSVExport() const override;
    bool supportsExportAsPlainText() const override;
    std::shared_ptr<ReportBuilderItemsContainer> itemsContainerToUseForCSVExport() const override;
    BaseConfiguration *stylerConfigurationToUseForCSVExport() const override;
    QString builderClassNameToUseForTextExport() const override { return reportBuilderClassName(); }
    QList<BaseConfiguration *> configurationsToUseForTextExport() const override;

    // Pane framework.
    void didAssignPathPaneContainerController() override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;
    void updateBottomBarButtons() override;
    bool showsWholeReport() const override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    int pathPaneBackgroundMode() const override { return 1; }
    bool topBarBackgroundIsVisible() const override;
    FunctionPaneDescriptionPtr functionPaneDescriptionForDeferredWindow() const override;

    void rebuild();
    void printInfoChanged();
    void openPageSetup(const void *configuration);

    // Report view delegate.
    void reportViewDidScroll(ReportView *view) override;
    void reportViewMouseDownOnNodeRepresentingObjectWithUniqueIDAndEntityName(
        ReportView *view, const QString &uniqueID, const QString &entityName) override;

    // The option panels and the options of charts inside the report.
    void openReportBuilderConfiguration(QWidget *sender);
    void openReportNodesCompositorConfiguration(QWidget *sender);
    void openReportStylerConfiguration(QWidget *sender);
    void openReportPageBackgroundRendererConfiguration(QWidget *sender);
    void showChartConfigurations(const QList<BaseConfiguration *> &configurations);
    ConfigurationView *reportBuilderConfigurationView() const { return m_builderView; }
    ConfigurationView *reportNodesCompositorConfigurationView() const { return m_compositorView; }
    ConfigurationView *reportStylerConfigurationView() const { return m_stylerView; }
    ConfigurationView *reportPageBackgroundRendererConfigurationView() const
    {
        return m_pageStyleView;
    }

    // Hand-over to the report editor.
    void editReport();
    void editReportFromButton(QWidget *) { editReport(); }
    void reportNodesContainerDataToUseForEditWithCompletionHandler(
        std::function<void(const QByteArray &data)> completion);

    // The creator's question for an option set.
    BaseConfiguration *configurationForRequest(const QString &className,
                                               const QString &usageIdentifier);

    ButtonBarButton *editButton() const { return m_editButton; }
    ButtonBarButton *reportBuilderConfigurationButton() const { return m_builderButton; }
    ButtonBarButton *reportNodesCompositorConfigurationButton() const { return m_compositorButton; }
    ButtonBarButton *reportStylerConfigurationButton() const { return m_stylerButton; }
    ButtonBarButton *reportPageBackgroundRendererConfigurationButton() const
    {
        return m_pageStyleButton;
    }
    ButtonBarPopUpButton *chartsInReportConfigurationsPopupButton() const { return m_chartsButton; }
    ErrorBadgeLayer *currentErrorBadgeLayer() const { return m_badge; }
    bool isErrorBadgePending() const;

    void teardown() override;

protected:
    bool manuallyCreateContentView() override { return createContainerContentView(); }
    // The usage identifier of stored option sets: "<pane class>_<creator identifier>".
    QString usageIdentifierForCreatorIdentifier(const QString &creatorIdentifier) const;

private:
    void setUpReportCreator();
    void showErrorBadge(const QString &text);
    void removeErrorBadge();
    void openConfigurationPanel(QPointer<ConfigurationView> &panel, QWidget *sender,
                                const QList<BaseConfiguration *> &configurations, int intent);
    ButtonBarButton *makeBarButton(const char *image, const char *label,
                                   void (BaseReportViewerFunctionPaneController::*action)(QWidget *));

    std::unique_ptr<ReportCreator> m_reportCreator;
    std::unique_ptr<ReportCreator> m_editCreator;
    QPointer<ErrorBadgeLayer> m_badge;
    QPointer<QTimer> m_badgeTimer;
    QPointer<ButtonBarButton> m_editButton;
    QPointer<ButtonBarButton> m_builderButton;
    QPointer<ButtonBarButton> m_compositorButton;
    QPointer<ButtonBarButton> m_stylerButton;
    QPointer<ButtonBarButton> m_pageStyleButton;
    QPointer<ButtonBarPopUpButton> m_chartsButton;
    QPointer<ConfigurationView> m_builderView;
    QPointer<ConfigurationView> m_compositorView;
    QPointer<ConfigurationView> m_stylerView;
    QPointer<ConfigurationView> m_pageStyleView;
    QPointer<ConfigurationView> m_chartView;
    std::shared_ptr<ExternalViewWidget> m_openWidget;
    bool m_viewerTornDown = false;
};

namespace ReportBuilderAvailability {
// Whether the core can make a builder of that class.
bool isReportBuilderAvailable(const QString &builderClassName);
} // namespace ReportBuilderAvailability

// Registers a report pane class only while the core has its builder, so that the sidebar
// offers the rest as "not available".
template <typename T> void registerReportFunctionPane(const QString &className, const QString &builder)
{
    if (ReportBuilderAvailability::isReportBuilderAvailable(builder))
        registerFunctionPane<T>(className);
}

#define ALR_REGISTER_REPORT_PANE(Class)                                                            \
    namespace {                                                                                    \
    const bool alrReportPaneRegistered_##Class = [] {                                              \
        registerReportFunctionPane<Class>(QStringLiteral(#Class), Class::reportBuilderClass());    \
        return true;                                                                               \
    }();                                                                                           \
    }
