/*
 * Declares the builder of a report on one person together with its option set, which adds an
 * embedded ancestor chart to the options shared by person-based reports. Builder and option set
 * are tied by class name rather than by pointer, through ConfigurationClassName.
 */
#pragma once

#include "BaseReportBuilder.h"

// The person report's options: those of every person report, and an ancestor chart of the
// person embedded in the report.
class PersonReportBuilderConfiguration : public BasePersonBasedReportBuilderConfiguration
{
public:
    static inline const QString IncludeAncestorChartKey = QStringLiteral("includeAncestorChart");
    // Chart IDs are what ReportCreator works with: it asks chartIDs() for the list, asks
    // chartBuilderClassNameForChartID() for the builder of a new ID, and finds the chart for an
    // embedded-chart node by the ID the node carries.
    static inline const QString AncestorChartID = QStringLiteral("ancestorChart");
    QString configurationClassName() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    QStringList chartIDs() const override;
    QString titleForChartWithID(const QString &chartID) const override;
    QString chartBuilderClassNameForChartID(const QString &chartID) const override;
};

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
