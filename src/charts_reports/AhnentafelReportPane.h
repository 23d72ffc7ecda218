#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of the numbered ancestors of one person.
class AhnentafelReportPane : public BasePersonSelectReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BasePersonSelectReportViewerFunctionPaneController, AhnentafelReportBuilder)
};
