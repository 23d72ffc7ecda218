/*
 * Registers the report pane whose whole class body comes from its header.
 */
#include "charts_reports/ChangesListReportPane.h"

ALR_REGISTER_REPORT_PANE(ChangesListReportPane)
