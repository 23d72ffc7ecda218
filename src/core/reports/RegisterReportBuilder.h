/*
 * Declares the register report of a person's descendants. buildReport() does the work with the
 * help of the base class, ownProperties() describes the generation limit and the events checkbox,
 * and romanNumeral() is static, as it needs nothing but its argument.
 */
#pragma once

#include "BaseGenealogyReportBuilder.h"

class RegisterReportBuilder : public BaseGenealogyReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("RegisterReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("RegisterReportBuilderConfiguration");
    static QList<ConfigurationPropertyDescription> ownProperties();
    // The lower-case Roman numeral of a child's place in its family ("iv").
    static QString romanNumeral(int value);
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("RegisterReportName")); }
    QString reportMaskIconName() const override { return QStringLiteral("RegisterReportMaskIcon"); }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
