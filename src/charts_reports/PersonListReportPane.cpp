/*
 * Holds only the registration of the list pane, without further logic.
 */
#include "charts_reports/PersonListReportPane.h"

ALR_REGISTER_REPORT_PANE(PersonListReportPane)
