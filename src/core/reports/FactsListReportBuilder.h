/*
 * Declares the builder for the list of personal facts. It adds no state of its own: the overrides
 * return identifiers and a translated name, and buildReport reads the settings and creates the
 * table.
 */
#pragma once

#include "BaseListReportBuilder.h"

class FactsListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("FactsListReportBuilder");
    /* Shared by listOptions and configurationClassName, so both name the same configuration. */
    static inline const QString ConfigurationClassName =
        QStringLiteral("FactsListReportBuilderConfiguration");
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("FactsListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("FactsListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
