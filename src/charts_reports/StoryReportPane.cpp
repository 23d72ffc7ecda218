/*
 * Registers the pane, whose class is defined in its header.
 */
#include "charts_reports/StoryReportPane.h"

ALR_REGISTER_REPORT_PANE(StoryReportPane)
