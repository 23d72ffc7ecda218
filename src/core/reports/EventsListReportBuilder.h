/*
 * Declares the builder for the events list, which can be narrowed by period and by event type. The
 * overrides identify the report and its configuration class; buildReport produces the table.
 */
#pragma once

#include "BaseListReportBuilder.h"

class EventsListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("EventsListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("EventsListReportBuilderConfiguration");
    /* Static, so the options can be obtained without creating a builder. */
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("EventsListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("EventsListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
