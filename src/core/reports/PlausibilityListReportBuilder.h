/*
 * Declares the list report of plausibility findings: a static description of its options, its
 * names, and the method that runs the analysis and builds the table.
 */
#pragma once

#include "BaseListReportBuilder.h"

class PlausibilityListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("PlausibilityListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("PlausibilityListReportBuilderConfiguration");
    /* Takes the class name from ConfigurationClassName, as configurationClassName() does, so that
       both lead to the same option set. */
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("PlausibilityListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("PlausibilityListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
