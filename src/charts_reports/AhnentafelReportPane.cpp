/*
 * Registers AhnentafelReportPane as a report pane through the registration macro.
 */
#include "charts_reports/AhnentafelReportPane.h"

ALR_REGISTER_REPORT_PANE(AhnentafelReportPane)
