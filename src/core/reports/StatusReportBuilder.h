/*
 * Declares the report on the size and completeness of the database. It takes no subject and has no
 * properties of its own, and its rows are offered for CSV export.
 */
#pragma once

#include "BaseGenealogyReportBuilder.h"

class StatusReportBuilder : public BaseGenealogyReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("StatusReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("StatusReportBuilderConfiguration");
    static QList<ConfigurationPropertyDescription> ownProperties();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("StatusReportName")); }
    QString reportMaskIconName() const override { return QStringLiteral("StatusReportMaskIcon"); }
    QString configurationClassName() const override { return ConfigurationClassName; }
    /* Relies on buildReport filling result.items with rows as wide as the header row. */
    bool itemContainerIsSuitableForCSVExport() const override { return true; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
