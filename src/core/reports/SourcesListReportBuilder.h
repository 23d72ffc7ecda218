/*
 * Declares the list report on sources: the static options that describe it and the overrides
 * through which the base class gets its names and its content.
 */
#pragma once

#include "BaseListReportBuilder.h"

class SourcesListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("SourcesListReportBuilder");
    /* Used by both listOptions and the configurationClassName override, so the two always agree. */
    static inline const QString ConfigurationClassName =
        QStringLiteral("SourcesListReportBuilderConfiguration");
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("SourcesListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("SourcesListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
