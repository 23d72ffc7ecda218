/*
 * Declares the builder for the sheet about a single family. It derives from the general report
 * builder, not the list one, and so has no listOptions.
 */
#pragma once

#include "BaseReportBuilder.h"

class FamilyGroupReportBuilder : public BaseReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("FamilyGroupReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("FamilyGroupReportBuilderConfiguration");
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override;
    QString reportMaskIconName() const override { return QStringLiteral("FamilyGroupReportMaskIcon"); }
    /* Returns false, in keeping with a report made of mixed blocks. */
    bool itemContainerIsSuitableForCSVExport() const override;
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
