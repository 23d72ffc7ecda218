/*
 * Asks the report builder registry for the class names of two kinds, the generic reports and the
 * book's own pages, keeping no list itself.
 */
#include "BookGenericReportBuilderSection.h"

#include "core/reports/BaseReportBuilder.h"

QStringList BookGenericReportBuilderSection::availableGenericReportBuilderClasses()
{
    return ReportBuilderRegistry::classNamesOfBookSectionKind(ReportBuilderRegistry::Generic);
}

QStringList BookGenericReportBuilderSection::availableGenericBookReportBuilderClasses()
{
    return ReportBuilderRegistry::classNamesOfBookSectionKind(ReportBuilderRegistry::BookElement);
}
