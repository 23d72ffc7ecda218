/*
 * Registers the pane, whose class is defined in its header.
 */
#include "charts_reports/SourcesListReportPane.h"

ALR_REGISTER_REPORT_PANE(SourcesListReportPane)
