#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of the persons who stand out.
class DistinctivePersonsListReportPane : public BaseFullSizeReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BaseFullSizeReportViewerFunctionPaneController, DistinctivePersonsListReportBuilder)
};
