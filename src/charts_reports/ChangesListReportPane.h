#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of the latest changes of the tree.
class ChangesListReportPane : public BaseFullSizeReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BaseFullSizeReportViewerFunctionPaneController, ChangesListReportBuilder)
};
