#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

// The narrative report of one person, which can also be read aloud in the report's language.
class NarrativeReportPane : public BasePersonSelectReportViewerFunctionPaneController
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BasePersonSelectReportViewerFunctionPaneController, NarrativeReportBuilder)

public:
    bool supportsSpeech() const override { return true; }
    QString stringToSpeak() const override;
    bool hasStringToSpeak() const override;
    QString speechLocale() const override;
    void updateBottomBarButtons() override;
};
