/*
 * Holds only the registration; person selection comes from the base class.
 */
#include "charts_reports/RegisterReportPane.h"

ALR_REGISTER_REPORT_PANE(RegisterReportPane)
