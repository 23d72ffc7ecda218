/*
 * Looks up the editor controller afresh on every call, through the pane that holds this column,
 * and takes from it the configurations to show, the choice of placeholder text and the signal that
 * refreshes the column. Without a controller the column gets an empty list, the general
 * placeholder and an empty connection.
 */
#include "EditReportInspectorFunctionPaneContainerSubViewController.h"

#include "charts_reports/EditReportPane.h"
#include "core/reports/ReportEditorController.h"
#include "platform/L10n.h"

ReportEditorController *EditReportInspectorFunctionPaneContainerSubViewController::editorController() const
{
    // The cast gives null for a pane of another class; the callers below treat that like an editor
    // whose view does not exist yet.
    auto *pane = qobject_cast<EditReportPane *>(functionPane());
    return pane ? pane->editorController() : nullptr;
}

QList<ConfigurationUserInterface *> EditReportInspectorFunctionPaneContainerSubViewController::configurationsToDisplay() const
{
    ReportEditorController *controller = editorController();
    return controller ? controller->configurationsToDisplay() : QList<ConfigurationUserInterface *>();
}

QString EditReportInspectorFunctionPaneContainerSubViewController::placeholderText() const
{
    // Nothing selected counts as one kind.
    ReportEditorController *controller = editorController();
    // Without a controller the count is 0, so the test below stops at selected >= 2 before it
    // reaches the null pointer.
    const int selected = controller ? controller->selectionInformation().nodeCount : 0;
    const char *key = selected >= 2 && !controller->allSelectedNodesOfSameType()
                          ? "_Reports_Editor_Configurations_SelectedObjectsOfDifferentTypePlaceholder"
                          : "_Reports_Editor_Configurations_PleaseSelectObjectsToEditPlaceholder";
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreReports"));
}

QMetaObject::Connection EditReportInspectorFunctionPaneContainerSubViewController::observeConfigurationsToDisplay()
{
    ReportEditorController *controller = editorController();
    return controller ? connect(controller, &ReportEditorController::configurationsToDisplayChanged, this,
                                &EditReportInspectorFunctionPaneContainerSubViewController::updateConfigurationView)
                      : QMetaObject::Connection();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(EditReportInspectorFunctionPaneContainerSubViewController)
