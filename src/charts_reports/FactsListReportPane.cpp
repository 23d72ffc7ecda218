/*
 * Registers the facts list pane as a report pane.
 */
#include "charts_reports/FactsListReportPane.h"

ALR_REGISTER_REPORT_PANE(FactsListReportPane)
