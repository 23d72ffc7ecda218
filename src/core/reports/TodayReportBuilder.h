/*
 * Declares a report builder that identifies itself to its base class through fixed names and a
 * text key, and leaves the report's content to buildReport().
 */
#pragma once

#include "BaseGenealogyReportBuilder.h"

class TodayReportBuilder : public BaseGenealogyReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("TodayReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("TodayReportBuilderConfiguration");
    static QList<ConfigurationPropertyDescription> ownProperties();
    QString builderClassName() const override { return ClassName; }
    /* Returns what text() gives for the key at the time of the call, while the other name getters
       return constants. */
    QString reportName() const override { return text(QStringLiteral("TodayReportName")); }
    QString reportMaskIconName() const override { return QStringLiteral("TodayReportMaskIcon"); }
    QString configurationClassName() const override { return ConfigurationClassName; }
    bool itemContainerIsSuitableForCSVExport() const override { return true; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
