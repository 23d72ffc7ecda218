/*
 * Registers the family group pane as a report pane.
 */
#include "charts_reports/FamilyGroupReportPane.h"

ALR_REGISTER_REPORT_PANE(FamilyGroupReportPane)
