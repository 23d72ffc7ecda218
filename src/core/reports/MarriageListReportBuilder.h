/*
 * Ties the marriage list report to its class name, its configuration's class name, its title and
 * its icon, and declares the options and the build step that are particular to marriages; the
 * title is looked up with text() at each call.
 */
#pragma once

#include "BaseListReportBuilder.h"

class MarriageListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("MarriageListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("MarriageListReportBuilderConfiguration");
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("MarriageListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("MarriageListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
