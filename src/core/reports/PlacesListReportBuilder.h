/*
 * Declares the list report of places: a static description of its options, its names, and the
 * method that builds its table.
 */
#pragma once

#include "BaseListReportBuilder.h"

class PlacesListReportBuilder : public BaseListReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("PlacesListReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("PlacesListReportBuilderConfiguration");
    /* Takes the class name from ConfigurationClassName, as configurationClassName() does, so that
       options and builder refer to the same option set. */
    static ListReportOptions listOptions();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("PlacesListReportName")); }
    QString reportMaskIconName() const override
    {
        return QStringLiteral("PlacesListReportMaskIcon");
    }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
