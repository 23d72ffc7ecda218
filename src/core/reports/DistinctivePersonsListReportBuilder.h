/*
 * Declares the builder for the ranking report of persons and marriages. Its overrides supply fixed
 * identifiers and a translated name, while buildReport does the work with the options that
 * listOptions describes.
 */
#pragma once

#include "BaseListReportBuilder.h"

class DistinctivePersonsListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("DistinctivePersonsListReportBuilder");
    /* listOptions and configurationClassName both use this constant, which keeps the options tied
       to this builder. */
    static inline const QString ConfigurationClassName =
        QStringLiteral("DistinctivePersonsListReportBuilderConfiguration");
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("DistinctivePersonsListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("DistinctivePersonsListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
