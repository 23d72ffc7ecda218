/*
 * Declares the numbered descendant outline of one person, with its options in ownProperties(), the
 * numbering rule in childNumber() and the walk through the generations in buildReport().
 */
#pragma once

#include "BaseGenealogyReportBuilder.h"

class DescendancyReportBuilder : public BaseGenealogyReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("DescendancyReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("DescendancyReportBuilderConfiguration");
    // The popup in ownProperties() offers these values and buildReport() reads the choice back as
    // a plain int, which is why childNumber() takes an int.
    enum NumberingStyle { DAbovilleNumbering = 0, HenryNumbering = 1 };
    static QList<ConfigurationPropertyDescription> ownProperties();
    // The number of a parent's n-th child (1-based): "1.2.3" or Henry's "123", "12(10)".
    static QString childNumber(const QString &parentNumber, int childIndex, int style);
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("DescendancyReportName")); }
    QString reportMaskIconName() const override { return QStringLiteral("DescendancyReportMaskIcon"); }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};
