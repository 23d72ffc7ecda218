#pragma once

#include "core/charts/ChartsEditorDelegate.h"
#include "corewidgets/ChartsCoreAnimationEditViewer.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QPointer>


class EditChartPane;

// The chart column of the chart editor: the core's editing viewer filling the column, its zoom
// reported to the pane's slider, its margins following the pane's bars, and selection changes
// reported to the pane's top bar.
class EditChartPane_ChartEditView : public BaseFunctionPaneContainerSubViewController,
                                    public ChartsEditorDelegate
{
    Q_OBJECT
public:
    explicit EditChartPane_ChartEditView(FunctionPaneContainerView *containerView);
    ~EditChartPane_ChartEditView() override;

    ChartsCoreAnimationEditViewer *chartsEditView() const { return m_chartsEditView; }
    EditChartPane *editChartPane() const;

    int backgroundMode() const override { return 0; }
    bool showHeaderTab() const override { return false; }
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void didEndOrderInPaneAnimation() override;
    void teardown() override;

    // ChartsEditorDelegate
    void chartsEditorDidChangeSelectedObjectsFromToNewSelectedObjects(
        ChartsEditor *editor, const QList<BaseChartCompositorObject *> &oldSelectedObjects,
        const QList<BaseChartCompositorObject *> &newSelectedObjects) override;

protected:
    bool manuallyCreateContentView() override;

private:
    QPointer<ChartsCoreAnimationEditViewer> m_chartsEditView;
    bool m_observingZoom = false;
    bool m_animationsDisabled = false;
    bool m_columnTornDown = false;
};
