/*
 * Creates the 3D tree view that fills its column, connects it to the pane as delegate and gives it
 * a configuration. Layout margins reach the view as content insets, so the view itself covers the
 * whole column. The configuration is looked up once, while the content is built, and the pane's
 * window at that moment decides whether it is kept.
 */
#include "treeviews/VirtualTreeDiagramPane_VirtualTreeSubViewController.h"

#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/trees/VirtualTreeConfiguration.h"
#include "corewidgets/VirtualTreeView.h"
#include "treeviews/VirtualTreeDiagramPane.h"

#include <QVBoxLayout>

VirtualTreeDiagramPane_VirtualTreeSubViewController::VirtualTreeDiagramPane_VirtualTreeSubViewController(
    FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

VirtualTreeDiagramPane_VirtualTreeSubViewController::~VirtualTreeDiagramPane_VirtualTreeSubViewController()
{
    VirtualTreeDiagramPane_VirtualTreeSubViewController::teardown();
}

bool VirtualTreeDiagramPane_VirtualTreeSubViewController::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(100, 100);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    ManagedObjectContext *context = managedObjectContext();
    m_virtualTreeView = new VirtualTreeView(content->rect(), context, content);
    layout->addWidget(m_virtualTreeView);
    // Null when the pane is of another class; the configuration is then fetched as for a pane
    // outside a main window.
    auto *pane = qobject_cast<VirtualTreeDiagramPane *>(functionPane());
    m_virtualTreeView->setVirtualTreeViewDelegate(pane);
    setContentView(content);
    VirtualTreeConfiguration::registerConfigurationClass();
    const bool mainWindow = pane && pane->isVisibleInMainWindow();
    if (auto *configuration = static_cast<VirtualTreeConfiguration *>(
            ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
                VirtualTreeConfiguration::ClassName, context ? context->coreDataPackageController() : nullptr,
                mainWindow ? ConfigurationController::KeptPerDatabaseStoreType : ConfigurationController::NotKeptStoreType,
                VirtualTreeDiagramPane::PaneClassName))) {
        // The configuration is returned only after the view has been given it.
        m_virtualTreeView->setVirtualTreeConfiguration(configuration);
        configuration->returnConfiguration();
    }
    return true;
}

void VirtualTreeDiagramPane_VirtualTreeSubViewController::layoutMarginsChanged()
{
    // Without a view there is nothing to inset; the right side stays at 0.
    if (m_virtualTreeView)
        m_virtualTreeView->setContentInsets(QMargins(leftLayoutMargin(), topLayoutMargin(), 0, bottomLayoutMargin()));
}

void VirtualTreeDiagramPane_VirtualTreeSubViewController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_virtualTreeView) {
        // The delegate goes first so the pane gets no calls while the view is torn down.
        // deleteLater() waits for the event loop, so virtualTreeView() can still return the
        // torn-down view until then.
        m_virtualTreeView->setVirtualTreeViewDelegate(nullptr);
        m_virtualTreeView->teardown();
        m_virtualTreeView->deleteLater();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(VirtualTreeDiagramPane_VirtualTreeSubViewController)
