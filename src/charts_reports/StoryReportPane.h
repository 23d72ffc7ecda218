#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The pane of the report of one story with its sections.
class StoryReportPane : public BaseStorySelectReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BaseStorySelectReportViewerFunctionPaneController, StoryReportBuilder)
};
