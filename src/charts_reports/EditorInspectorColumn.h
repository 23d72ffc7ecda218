#pragma once

#include "charts_reports/SavedObjectEditorSupport.h"
#include "configuration/ConfigurationViewDelegate.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QList>
#include <QPointer>

class ConfigurationUserInterface;
class ConfigurationView;
class QLabel;
class QScrollArea;

// What the inspectors of the chart and report editors share: the options of the editor's
// selection in a panel, made anew for every new set of options, or a faded-in explanation of
// why there are none. The column follows the editor from the pane's set-up until it is removed.
class EditorInspectorColumn : public BaseFunctionPaneContainerSubViewController, public ConfigurationViewDelegate
{
    Q_OBJECT
public:
    static constexpr int FadeInDurationMs = 1500;

    using BaseFunctionPaneContainerSubViewController::BaseFunctionPaneContainerSubViewController;
    ~EditorInspectorColumn() override;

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
    // The option sets of the editor's selection.
    virtual QList<ConfigurationUserInterface *> configurationsToDisplay() const = 0;
    // Why there is no panel.
    virtual QString placeholderText() const = 0;
    // Calls updateConfigurationView whenever the editor has other options to show; no
    // connection while the pane has no editor.
    virtual QMetaObject::Connection observeConfigurationsToDisplay() = 0;

    bool manuallyCreateContentView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EditorInspectorPanel m_panel;
    QPointer<QLabel> m_placeholderLabel;
    QMetaObject::Connection m_editorConnection;
    bool m_inspectorTornDown = false;
};
