/*
 * Detects a run that did not end cleanly, by means of a flag kept in the user defaults between
 * runs. appHasStartedUp() reads the flag left by the last run and then sets it for this one;
 * appIsAboutToGracefullyExit() clears it. The dates of crashes are stored as ISO texts in UTC, and
 * the questions about alerts and prompts are answered from them and from the launch count.
 */
#include "CrashChecker.h"

#include "platform/UserDefaults.h"

CrashChecker &CrashChecker::sharedCrashChecker()
{
    static CrashChecker checker(UserDefaults::standardUserDefaults());
    return checker;
}

CrashChecker::CrashChecker(UserDefaults &defaults)
    : m_defaults(defaults)
{
}

void CrashChecker::appHasStartedUp()
{
    // The old flag must be read before it is set below. A second call in the same run would find
    // it set and record a crash.
    m_lastRunCrashed = m_defaults.boolForKey(IsRunningKey);
    if (m_lastRunCrashed) {
        QVariantList dates = m_defaults.arrayForKey(CrashDatesKey);
        dates.append(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        // Old crashes do not matter any more; keep the list short.
        while (dates.size() > 20)
            dates.removeFirst();
        m_defaults.setObject(CrashDatesKey, dates);
    }
    m_defaults.setInteger(LaunchCountKey, totalLaunchCount() + 1);
    m_defaults.setBool(IsRunningKey, true);
    // Written out at once, since a crash later on would leave no chance to do so.
    m_defaults.synchronize();
}

void CrashChecker::appIsAboutToGracefullyExit()
{
    m_defaults.setBool(IsRunningKey, false);
    m_defaults.synchronize();
}

qint64 CrashChecker::totalLaunchCount() const
{
    return m_defaults.integerForKey(LaunchCountKey);
}

QList<QDateTime> CrashChecker::recentCrashDates(const QDateTime &now) const
{
    QList<QDateTime> result;
    const QDateTime limit = now.addDays(-RecentDays);
    for (const QVariant &value : m_defaults.arrayForKey(CrashDatesKey)) {
        const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        // Dates up to 60 seconds ahead are accepted, which allows for a small clock correction.
        if (date.isValid() && date >= limit && date <= now.addSecs(60))
            result.append(date);
    }
    return result;
}

bool CrashChecker::shouldAlertUserBecauseOfRecentCrashes() const
{
    if (!m_lastRunCrashed)
        return false;
    const QDateTime lastAlert = QDateTime::fromString(m_defaults.stringForKey(LastCrashAlertDateKey),
                                                      Qt::ISODateWithMs);
    // Without an earlier alert any recent crash counts; otherwise it must be later than that
    // alert.
    for (const QDateTime &date : recentCrashDates())
        if (!lastAlert.isValid() || date > lastAlert)
            return true;
    return false;
}

void CrashChecker::didAlertUserBecauseOfRecentCrashes()
{
    m_defaults.setString(LastCrashAlertDateKey,
                         QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
}

bool CrashChecker::appropriateToAskForUserReview() const
{
    return totalLaunchCount() >= 10 && recentCrashDates().isEmpty();
}

bool CrashChecker::appropriateToAskToBuyOtherAppFromOtherPlatform() const
{
    return totalLaunchCount() >= 5 && recentCrashDates().isEmpty();
}
