/*
 * Declares the list report of the person analysis on top of the shared list report base. The
 * static names and listOptions() can be used without an instance, while the overrides give the
 * same class names, the texts and the report itself for an instance. The chosen analysis is kept
 * as a number under DataModeKey.
 */
#pragma once

#include "BaseListReportBuilder.h"

class PersonAnalysisListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("PersonAnalysisListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("PersonAnalysisListReportBuilderConfiguration");
    // The analysis shown: a number of PersonAnalysisAnalyzer::allDataModes().
    static inline const QString DataModeKey = QStringLiteral("dataMode");
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("PersonAnalysisListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("PersonAnalysisListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
