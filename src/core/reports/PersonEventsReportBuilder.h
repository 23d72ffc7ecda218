/*
 * Declares the events report for a single person, which, besides the report itself, announces that
 * its items are suitable for CSV export, so buildReport() has to fill the items container as well
 * as the nodes.
 */
#pragma once

#include "BaseReportBuilder.h"

class PersonEventsReportBuilder : public BaseReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("PersonEventsReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("PersonEventsReportBuilderConfiguration");
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override;
    QString reportMaskIconName() const override { return QStringLiteral("PersonEventsReportMaskIcon"); }
    bool itemContainerIsSuitableForCSVExport() const override;
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
