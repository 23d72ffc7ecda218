/*
 * Holds only the registration; the header declares the builder it answers.
 */
#include "charts_reports/PersonReportPane.h"

ALR_REGISTER_REPORT_PANE(PersonReportPane)
