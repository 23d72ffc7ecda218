/*
 * Declares the narrative report, which has a language option of its own and, besides the report,
 * keeps the text of its last build for speech output.
 */
#pragma once

#include "BaseGenealogyReportBuilder.h"

class NarrativeReportBuilder : public BaseGenealogyReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("NarrativeReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("NarrativeReportBuilderConfiguration");
    static QList<ConfigurationPropertyDescription> ownProperties();
    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("NarrativeReportName")); }
    QString reportMaskIconName() const override { return QStringLiteral("NarrativeReportMaskIcon"); }
    QString configurationClassName() const override { return ConfigurationClassName; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
    // The text of the last build as it is read aloud: the paragraphs without heading or marks.
    QString narrativeReportStringToUseForSpeech() const override { return m_speechString; }

private:
    // Set at the end of a successful buildReport() and emptied at the start of each one, so it is
    // empty before the first build and after a failed one.
    QString m_speechString;
};
