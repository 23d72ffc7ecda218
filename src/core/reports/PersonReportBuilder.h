#pragma once

#include "BaseReportBuilder.h"

class PersonReportBuilder : public BaseReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("PersonReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("PersonReportBuilderConfiguration");
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override;
    QString reportMaskIconName() const override { return QStringLiteral("PersonReportMaskIcon"); }
    bool itemContainerIsSuitableForCSVExport() const override;
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
