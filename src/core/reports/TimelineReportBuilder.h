/*
 * Declares the timeline of one person, with a single option of its own that decides whether the
 * events of relatives and families are included. The rows are offered for CSV export.
 */
#pragma once

#include "BaseGenealogyReportBuilder.h"

class TimelineReportBuilder : public BaseGenealogyReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("TimelineReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("TimelineReportBuilderConfiguration");
    /* Links the checkbox made in ownProperties to the lookup in buildReport. Both use this
       constant, so the option cannot be stored under one name and read under another. */
    static inline const QString IncludeFamilyEventsKey = QStringLiteral("includeFamilyEvents");
    static QList<ConfigurationPropertyDescription> ownProperties();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("TimelineReportName")); }
    QString reportMaskIconName() const override { return QStringLiteral("TimelineReportMaskIcon"); }
    QString configurationClassName() const override { return ConfigurationClassName; }
    bool itemContainerIsSuitableForCSVExport() const override { return true; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
