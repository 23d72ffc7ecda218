/*
 * Registers the events list pane as a report pane.
 */
#include "charts_reports/EventsListReportPane.h"

ALR_REGISTER_REPORT_PANE(EventsListReportPane)
