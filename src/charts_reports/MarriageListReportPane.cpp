/*
 * Registers the marriage list pane as a report pane.
 */
#include "charts_reports/MarriageListReportPane.h"

ALR_REGISTER_REPORT_PANE(MarriageListReportPane)
