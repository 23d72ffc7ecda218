#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of how every relative is related to one person.
class KinshipReportPane : public BasePersonSelectReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BasePersonSelectReportViewerFunctionPaneController, KinshipReportBuilder)
};
