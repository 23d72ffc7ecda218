/*
 * Holds only the registration of the places pane, without further logic.
 */
#include "charts_reports/PlacesListReportPane.h"

ALR_REGISTER_REPORT_PANE(PlacesListReportPane)
