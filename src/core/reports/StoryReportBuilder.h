/*
 * Declares the report that prints a single story as headings and paragraphs. It derives directly
 * from the general report base, and the story to print comes from the configuration.
 */
#pragma once

#include "BaseReportBuilder.h"

class StoryReportBuilder : public BaseReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("StoryReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("StoryReportBuilderConfiguration");
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override;
    QString reportMaskIconName() const override { return QStringLiteral("StoryReportMaskIcon"); }
    bool itemContainerIsSuitableForCSVExport() const override;
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
