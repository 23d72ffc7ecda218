/*
 * Registers the map pane as a report pane.
 */
#include "charts_reports/MapReportPane.h"

ALR_REGISTER_REPORT_PANE(MapReportPane)
