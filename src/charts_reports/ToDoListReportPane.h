#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of a table of to-dos.
class ToDoListReportPane : public BaseFullSizeReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BaseFullSizeReportViewerFunctionPaneController, ToDoListReportBuilder)
};
