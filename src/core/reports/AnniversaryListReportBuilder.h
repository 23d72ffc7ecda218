/*
 * Declares the list of upcoming birthdays and wedding anniversaries, which supplies its names,
 * options and rows and leaves the table layout to shared list code.
 */
#pragma once

#include "BaseListReportBuilder.h"

class AnniversaryListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("AnniversaryListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("AnniversaryListReportBuilderConfiguration");
    /* The choices offered here are tied to the column order in buildReport(), so change both
       together. */
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("AnniversaryListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("AnniversaryListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
