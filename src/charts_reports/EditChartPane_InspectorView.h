#pragma once

#include "charts_reports/SavedObjectEditorSupport.h"
#include "configuration/ConfigurationViewDelegate.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QPointer>

class ChartsCoreAnimationEditViewer;
class ConfigurationView;
class QLabel;
class QScrollArea;

// The inspector of the chart editor: the options of the selected objects in a panel that is
// made anew for every new set of options, or a faded-in explanation of why there are none.
class EditChartPane_InspectorView : public BaseFunctionPaneContainerSubViewController,
                                    public ConfigurationViewDelegate
{
    Q_OBJECT
public:
    static constexpr int FadeInDurationMs = 1500;

    explicit EditChartPane_InspectorView(FunctionPaneContainerView *containerView);
    ~EditChartPane_InspectorView() override;

    ChartsCoreAnimationEditViewer *chartsEditView() const;
    ConfigurationView *configurationView() const { return m_panel.configurationView(); }
    QScrollArea *configurationViewScrollView() const { return m_panel.scrollView(); }
    QLabel *placeholderLabel() const { return m_placeholderLabel; }

    bool showHeaderTab() const override { return false; }
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void subViewWillBeRemoved() override;
    void teardown() override;

    void updateConfigurationView();
    void updatePlaceholder();
    void layoutConfigurationView();

protected:
    bool manuallyCreateContentView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EditorInspectorPanel m_panel;
    QPointer<QLabel> m_placeholderLabel;
    QMetaObject::Connection m_editorConnection;
    bool m_chartEditorObserversAdded = false;
    bool m_inspectorTornDown = false;
};
