/*
 * Supplies the inspector column with what the chart's editor currently offers for configuration,
 * the text for an empty inspector and the signal that refreshes it. Everything is looked up
 * through the pane's viewer on each call and nothing is cached here, so a missing pane or viewer
 * gives an empty result.
 */
#include "EditChartPane_InspectorView.h"

#include "charts_reports/EditChartPane.h"
#include "core/charts/ChartsEditor.h"
#include "corewidgets/ChartsCoreAnimationEditViewer.h"
#include "platform/L10n.h"

EditChartPane_InspectorView::EditChartPane_InspectorView(FunctionPaneContainerView *containerView)
    : EditorInspectorColumn(containerView)
{
}

ChartsCoreAnimationEditViewer *EditChartPane_InspectorView::chartsEditView() const
{
    auto *pane = qobject_cast<EditChartPane *>(functionPane());
    return pane ? pane->chartsEditView() : nullptr;
}

QList<ConfigurationUserInterface *> EditChartPane_InspectorView::configurationsToDisplay() const
{
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    return viewer && viewer->chartsEditor() ? viewer->chartsEditor()->configurationsToDisplay()
                                            : QList<ConfigurationUserInterface *>();
}

QString EditChartPane_InspectorView::placeholderText() const
{
    auto *pane = qobject_cast<EditChartPane *>(functionPane());
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    const int selected = viewer && viewer->chartsEditor() ? int(viewer->chartsEditor()->selectedObjects().size()) : 0;
    // The default stands for an empty selection. Read-only is tested first and wins over the
    // count: with three objects selected in a read-only pane the read-only text appears, while in
    // an editable pane three give the text about different types and one gives the text about no
    // configuration.
    const char *key = "_EditChartPane_PleaseSelectObjectsToEditPlaceholder";
    if (pane && pane->isReadOnly())
        key = "_EditChartPane_IsInReadOnlyModePlaceholder";
    else if (selected >= 2)
        key = "_EditChartPane_SelectedObjectsOfDifferentTypePlaceholder";
    else if (selected == 1)
        key = "_EditChartPane_NoConfigurationPossibleForObjectPlaceholder";
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ChartPanes"));
}

QMetaObject::Connection EditChartPane_InspectorView::observeConfigurationsToDisplay()
{
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    // Without an editor the returned connection is a default one, which tests as false.
    return viewer && viewer->chartsEditor()
               ? connect(viewer->chartsEditor(), &ChartsEditor::configurationsToDisplayChanged, this,
                         &EditChartPane_InspectorView::updateConfigurationView)
               : QMetaObject::Connection();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(EditChartPane_InspectorView)
