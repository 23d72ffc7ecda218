/*
 * Registers the pane class; its behaviour comes from the class it derives from.
 */
#include "charts_reports/ToDoListReportPane.h"

ALR_REGISTER_REPORT_PANE(ToDoListReportPane)
