/*
 * Registers the report pane that works on one selected person.
 */
#include "charts_reports/DescendancyReportPane.h"

ALR_REGISTER_REPORT_PANE(DescendancyReportPane)
