/*
 * Registers the kinship pane as a report pane.
 */
#include "charts_reports/KinshipReportPane.h"

ALR_REGISTER_REPORT_PANE(KinshipReportPane)
