#pragma once

#include "BaseListReportBuilder.h"

class PersonListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("PersonListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("PersonListReportBuilderConfiguration");
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("PersonListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("PersonListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
