/*
 * Declares the builder for the list of LDS ordinances per person. The overrides give its
 * identifiers and translated name; buildReport makes the table, using the scope and grouping
 * declared in listOptions.
 */
#pragma once

#include "BaseListReportBuilder.h"

class LDSOrdinancesListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("LDSOrdinancesListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("LDSOrdinancesListReportBuilderConfiguration");
    /* Names Person as the scope entity, matching the objects buildReport asks for. */
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("LDSOrdinancesListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("LDSOrdinancesListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
