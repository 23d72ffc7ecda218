/*
 * Registers AnniversaryListReportPane as a report pane through the registration macro.
 */
#include "charts_reports/AnniversaryListReportPane.h"

ALR_REGISTER_REPORT_PANE(AnniversaryListReportPane)
