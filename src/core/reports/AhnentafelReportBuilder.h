/*
 * Declares the numbered ancestor report, whose static members serve callers that have no builder:
 * the option list for registration and the chart picture.
 */
#pragma once

#include "BaseGenealogyReportBuilder.h"

#include <QImage>

class AhnentafelReportBuilder : public BaseGenealogyReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("AhnentafelReportBuilder");
    // registerConfigurationClasses() registers the options under this name and
    // configurationClassName() returns it, so both must keep using the same constant.
    static inline const QString ConfigurationClassName =
        QStringLiteral("AhnentafelReportBuilderConfiguration");
    // Numbers stay within 64 bits.
    static constexpr int MaximumGenerations = 63;
    // Only the options particular to this report; the configuration class appends them to the
    // shared ones.
    static QList<ConfigurationPropertyDescription> ownProperties();
    // The page of the ancestor chart the report can carry (up to six generations).
    static QImage ancestorChartImage(ManagedObjectContext *context, const Person *person,
                                     int generations);
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("AhnentafelReportName")); }
    QString reportMaskIconName() const override { return QStringLiteral("AhnentafelReportMaskIcon"); }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
