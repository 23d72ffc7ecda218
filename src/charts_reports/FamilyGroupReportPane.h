#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of the family group sheet of one family.
class FamilyGroupReportPane : public BaseFamilySelectReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BaseFamilySelectReportViewerFunctionPaneController, FamilyGroupReportBuilder)
};
