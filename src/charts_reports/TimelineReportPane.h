#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of the events around one person on a timeline.
class TimelineReportPane : public BasePersonSelectReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BasePersonSelectReportViewerFunctionPaneController, TimelineReportBuilder)
};
