#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of the objects of each label.
class LabelsListReportPane : public BaseFullSizeReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BaseFullSizeReportViewerFunctionPaneController, LabelsListReportBuilder)
};
