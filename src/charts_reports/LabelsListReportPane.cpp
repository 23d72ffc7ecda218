/*
 * Registers the labels list pane as a report pane.
 */
#include "charts_reports/LabelsListReportPane.h"

ALR_REGISTER_REPORT_PANE(LabelsListReportPane)
