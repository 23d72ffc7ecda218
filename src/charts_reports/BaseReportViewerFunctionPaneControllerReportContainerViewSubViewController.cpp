/*
 * Builds the report column's content: a report view plus an option set borrowed from the shared
 * ConfigurationController. After the pane has been added, the view's zoom changes flow to the
 * pane, which refreshes its slider and stores the factor under ZoomFactorKey. Connecting the zoom
 * and passing on margins do nothing until the view exists. Teardown undoes this once, in the order
 * signal, view, option set, base class.
 */
#include "charts_reports/BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController.h"

#include "charts_reports/BaseReportViewerFunctionPaneController.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/reports/ReportViewConfiguration.h"
#include "corewidgets/ReportView.h"

BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController::
    ~BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController()
{
    // Inside a destructor this call resolves to this class's own teardown(), which returns at once
    // if it has already run.
    teardown();
}

bool BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController::manuallyCreateContentView()
{
    m_reportView = new ReportView;
    m_reportView->setGeometry(0, 0, 100, 100);
    BaseFunctionPaneController *pane = functionPane();
    // Must come before the lookup below, which asks for the class by its name.
    ReportViewConfiguration::registerConfigurationClass();
    ManagedObjectContext *context = managedObjectContext();
    // Only a pane visible in the main window gets options kept per database; without a pane the
    // set is not kept.
    const bool mainWindow = pane && pane->isVisibleInMainWindow();
    BaseConfiguration *configuration =
        ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            ReportViewConfiguration::ClassName, context ? context->coreDataPackageController() : nullptr,
            mainWindow ? ConfigurationController::KeptPerDatabaseStoreType
                       : ConfigurationController::NotKeptStoreType,
            pane ? pane->className() : QString());
    m_reportViewConfiguration = dynamic_cast<ReportViewConfiguration *>(configuration);
    // A set of another class is handed back at once, since teardown() returns only what
    // m_reportViewConfiguration holds.
    if (m_reportViewConfiguration)
        m_reportView->setReportViewConfiguration(m_reportViewConfiguration);
    else if (configuration)
        configuration->returnConfiguration();
    setContentView(m_reportView);
    return true;
}

void BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController::
    pathPaneContainerControllerDidFinishAddingPane()
{
    BaseReportFunctionPaneControllerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    // The stored connection keeps a repeated call from connecting twice, which would handle each
    // zoom change twice.
    if (m_reportView && !m_zoomConnection)
        m_zoomConnection = connect(m_reportView, &ReportView::zoomFactorChanged, this,
                                   &BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController::zoomFactorChanged);
    if (auto *pane = qobject_cast<BaseReportFunctionPaneController *>(functionPane()))
        pane->updateZoomSlider();
}

void BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController::zoomFactorChanged(double zoomFactor)
{
    auto *pane = qobject_cast<BaseReportFunctionPaneController *>(functionPane());
    if (!pane)
        return;
    pane->updateZoomSlider();
    pane->setPreferenceValue(BaseReportViewerFunctionPaneController::ZoomFactorKey, zoomFactor);
}

void BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController::layoutMarginsChanged()
{
    BaseReportFunctionPaneControllerSubViewController::layoutMarginsChanged();
    if (m_reportView)
        m_reportView->setContentInsets(QMargins(leftLayoutMargin(), topLayoutMargin(), 0,
                                                bottomLayoutMargin()));
}

void BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController::teardown()
{
    if (m_columnTornDown)
        return;
    m_columnTornDown = true;
    // Cut first, so that zoom changes during the view's teardown no longer reach the pane.
    disconnect(m_zoomConnection);
    if (m_reportView)
        m_reportView->teardown();
    // Returned only after the view that uses it has been torn down.
    if (m_reportViewConfiguration)
        m_reportViewConfiguration->returnConfiguration();
    m_reportViewConfiguration = nullptr;
    BaseReportFunctionPaneControllerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController)
