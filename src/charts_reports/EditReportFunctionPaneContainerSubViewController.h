#pragma once

#include "charts_reports/BaseReportFunctionPaneController.h"

#include <QPointer>

class ReportEditorView;

// The pages column of the report editor: it owns the editor view, keeps the view's insets at
// the pane's margins (right 0) and tells the pane when the zoom changes.
class EditReportFunctionPaneContainerSubViewController : public BaseReportFunctionPaneControllerSubViewController
{
    Q_OBJECT
public:
    using BaseReportFunctionPaneControllerSubViewController::BaseReportFunctionPaneControllerSubViewController;
    ~EditReportFunctionPaneContainerSubViewController() override;

    ReportView *reportView() const override;
    ReportEditorView *reportEditorView() const { return m_editorView; }

    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void teardown() override;

private:
    QPointer<ReportEditorView> m_editorView;
    QMetaObject::Connection m_zoomConnection;
    bool m_columnTornDown = false;
};
