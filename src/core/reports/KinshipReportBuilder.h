/*
 * Declares the builder for the kinship report on one subject person. It takes subject and
 * generation handling from the genealogy base class and adds its own default number of generations
 * through ownProperties.
 */
#pragma once

#include "BaseGenealogyReportBuilder.h"

class KinshipReportBuilder : public BaseGenealogyReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("KinshipReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("KinshipReportBuilderConfiguration");
    static QList<ConfigurationPropertyDescription> ownProperties();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("KinshipReportName")); }
    QString reportMaskIconName() const override { return QStringLiteral("KinshipReportMaskIcon"); }
    QString configurationClassName() const override { return ConfigurationClassName; }
    /* Export works because buildReport fills result.items with the same rows as the tables, each
       prefixed with its group. */
    bool itemContainerIsSuitableForCSVExport() const override { return true; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
