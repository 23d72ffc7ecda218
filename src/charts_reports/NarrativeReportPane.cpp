/*
 * Supplies the text and language for reading a narrative report aloud, both taken from the current
 * report builder. Without a builder the text is empty and the language is the default one.
 */
#include "charts_reports/NarrativeReportPane.h"

#include "core/reports/LocalizationManager.h"
#include "core/reports/ReportCreator.h"

QString NarrativeReportPane::stringToSpeak() const
{
    const BaseReportBuilder *builder = reportCreator() ? reportCreator()->reportBuilder() : nullptr;
    return builder ? builder->narrativeReportStringToUseForSpeech() : QString();
}

bool NarrativeReportPane::hasStringToSpeak() const
{
    // Content is checked first, so the base class is not asked about an empty report.
    return nodesContainerHasContent() && BasePersonSelectReportViewerFunctionPaneController::hasStringToSpeak();
}

QString NarrativeReportPane::speechLocale() const
{
    const BaseReportBuilder *builder = reportCreator() ? reportCreator()->reportBuilder() : nullptr;
    const QString identifier =
        builder && builder->configuration()
            ? builder->configuration()->value(QStringLiteral("localizationIdentifier")).toString()
            : QString();
    return identifier.isEmpty() ? LocalizationManager::defaultLocalizationIdentifier() : identifier;
}

void NarrativeReportPane::updateBottomBarButtons()
{
    BasePersonSelectReportViewerFunctionPaneController::updateBottomBarButtons();
    // Each refresh of the bar also announces the speech text as changed, once the base class is
    // done.
    stringToSpeakChanged();
}

ALR_REGISTER_REPORT_PANE(NarrativeReportPane)
