#pragma once

#include "configuration/ConfigurationViewDelegate.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QPointer>

class ConfigurationView;
class QLabel;
class QScrollArea;
class ReportEditorController;

// The inspector of the report editor: the options of the selected nodes, made anew for every
// new set of options, or a text saying why there are none.
class EditReportInspectorFunctionPaneContainerSubViewController : public BaseFunctionPaneContainerSubViewController,
                                                                  public ConfigurationViewDelegate
{
    Q_OBJECT
public:
    using BaseFunctionPaneContainerSubViewController::BaseFunctionPaneContainerSubViewController;
    ~EditReportInspectorFunctionPaneContainerSubViewController() override;

    ReportEditorController *editorController() const;
    ConfigurationView *configurationView() const { return m_configurationView; }
    QLabel *placeholderLabel() const { return m_placeholderLabel; }

    bool showHeaderTab() const override { return false; }
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;
    void updateConfigurationView();
    void layoutConfigurationView();

protected:
    bool manuallyCreateContentView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QScrollArea> m_scrollView;
    QPointer<ConfigurationView> m_configurationView;
    QPointer<QLabel> m_placeholderLabel;
    QMetaObject::Connection m_editorConnection;
    bool m_inspectorTornDown = false;
};
