/*
 * Holds only the registration; the class itself is in the header.
 */
#include "charts_reports/PersonEventsReportPane.h"

ALR_REGISTER_REPORT_PANE(PersonEventsReportPane)
