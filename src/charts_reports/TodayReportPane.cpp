/*
 * Registers the pane class, which adds no drawing code of its own.
 */
#include "charts_reports/TodayReportPane.h"

ALR_REGISTER_REPORT_PANE(TodayReportPane)
