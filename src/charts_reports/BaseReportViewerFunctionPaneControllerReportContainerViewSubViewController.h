#pragma once

#include "charts_reports/BaseReportFunctionPaneController.h"

#include <QPointer>

class ReportViewConfiguration;

// The report column of report panes: it owns the report view and the view's option set, keeps
// the view's insets at the pane's margins and tells the pane when the zoom changes (which the
// pane class remembers).
class BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController
    : public BaseReportFunctionPaneControllerSubViewController
{
    Q_OBJECT
public:
    using BaseReportFunctionPaneControllerSubViewController::BaseReportFunctionPaneControllerSubViewController;
    ~BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController() override;

    ReportView *reportView() const override { return m_reportView; }
    ReportViewConfiguration *reportViewConfiguration() const { return m_reportViewConfiguration; }

    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void teardown() override;

private:
    void zoomFactorChanged(double zoomFactor);

    QPointer<ReportView> m_reportView;
    ReportViewConfiguration *m_reportViewConfiguration = nullptr;
    QMetaObject::Connection m_zoomConnection;
    bool m_columnTornDown = false;
};
