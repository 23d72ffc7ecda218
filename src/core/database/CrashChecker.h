#pragma once

#include <QDateTime>
#include <QList>

class UserDefaults;

// Tells whether the program's last run ended without a clean exit. Each start counts a launch
// and sets a "running" flag that a clean exit clears; a start that finds the flag still set
// records a crash. The prompts of the program ask it whether now is a good moment.
class CrashChecker
{
public:
    static inline const QString LaunchCountKey = QStringLiteral("CrashChecker_TotalLaunchCount");
    static inline const QString IsRunningKey = QStringLiteral("CrashChecker_AppIsRunning");
    static inline const QString CrashDatesKey = QStringLiteral("CrashChecker_CrashDates");
    static inline const QString LastCrashAlertDateKey =
        QStringLiteral("CrashChecker_LastCrashAlertDate");

    // Crashes within this many days count as recent.
    static constexpr int RecentDays = 14;

    static CrashChecker &sharedCrashChecker();
    // A checker over another store (tests).
    explicit CrashChecker(UserDefaults &defaults);

    // Start of a run: counts the launch and answers didLastRunCrash() from now on.
    void appHasStartedUp();
    // Clean end of a run.
    void appIsAboutToGracefullyExit();

    bool didLastRunCrash() const { return m_lastRunCrashed; }
    qint64 totalLaunchCount() const;
    // Crash dates of the last RecentDays days, oldest first.
    QList<QDateTime> recentCrashDates(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;

    // The last run crashed and at least one recent crash has not been reported to the user.
    bool shouldAlertUserBecauseOfRecentCrashes() const;
    void didAlertUserBecauseOfRecentCrashes();
    // Ten launches or more and no recent crash.
    bool appropriateToAskForUserReview() const;
    // Five launches or more and no recent crash.
    bool appropriateToAskToBuyOtherAppFromOtherPlatform() const;

private:
    UserDefaults &m_defaults;
    bool m_lastRunCrashed = false;
};
