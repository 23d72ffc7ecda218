/*
 * Declares the list report on to-dos. The static options describe its sorting, grouping and status
 * filter, and buildReport supplies the rows.
 */
#pragma once

#include "BaseListReportBuilder.h"

class ToDoListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("ToDoListReportBuilder");
    /* Shared by listOptions and the configurationClassName override, which keeps both on the same
       configuration. */
    static inline const QString ConfigurationClassName =
        QStringLiteral("ToDoListReportBuilderConfiguration");
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("ToDoListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("ToDoListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
