#pragma once

#include "BaseListReportBuilder.h"

class PersonListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("PersonListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("PersonListReportBuilderConfiguration");
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("PersonListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("PersonListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;

private:
    struct Layout;
    Layout layout() const;
    // Every row, sorted: the report, or its first rows first and its completion.
    ReportBuildResult wholeReport(ManagedObjectContext *context, bool firstRowsFirst);
    // A long list's first rows, found without making every row, and how to read the rest
    // (false: the list is not long enough for it).
    bool firstRowsReport(ManagedObjectContext *context, ReportBuildResult *result);
};
