/*
 * Declares the list report of recently changed objects: listOptions() describes its sorting,
 * grouping and period option, and buildReport() reads the period back and fills the table.
 */
#pragma once

#include "BaseListReportBuilder.h"

class ChangesListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("ChangesListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("ChangesListReportBuilderConfiguration");
    /* The day count declared here defaults to 30, and buildReport() treats a negative value as 0,
       meaning no limit. */
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("ChangesListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("ChangesListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
