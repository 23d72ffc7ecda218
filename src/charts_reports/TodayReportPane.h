#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of the anniversaries of today.
class TodayReportPane : public BaseFullSizeReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BaseFullSizeReportViewerFunctionPaneController, TodayReportBuilder)
};
