#pragma once

#include <QString>

class QWidget;
class TovaneStats;

// What the usage statistics ask of the application.
class TovaneStatsDelegateProtocol
{
public:
    virtual ~TovaneStatsDelegateProtocol() = default;

    // Called at the clean end of a run, before the final write, to add values.
    virtual void updateStatisticValuesBeforeFinishedForStats(TovaneStats *stats) = 0;
    // Whether the consent question may be shown now (automatic questioning only).
    virtual bool isUserQuestAllowedNow() = 0;
    // The window the question is shown on as a sheet, or null for a modal alert.
    virtual QWidget *windowForUserQuestAlert() = 0;

    // Texts that replace the standard question and explanation when not empty.
    virtual QString customStatsUserQuest() { return QString(); }
    virtual QString customStatsUserQuestDescription() { return QString(); }
};
