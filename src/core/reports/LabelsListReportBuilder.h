/*
 * Ties the labels list report to its class name, its configuration's class name, its title and its
 * icon; the title is looked up with text() at each call, while the other names are constants.
 */
#pragma once

#include "BaseListReportBuilder.h"

class LabelsListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("LabelsListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("LabelsListReportBuilderConfiguration");
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("LabelsListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("LabelsListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
