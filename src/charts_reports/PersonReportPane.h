#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of names, events, facts, notes, sources and relatives of one person.
class PersonReportPane : public BasePersonSelectReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BasePersonSelectReportViewerFunctionPaneController, PersonReportBuilder)
};
