/*
 * Plays successive program runs against CrashChecker to check how it tells a crash from a clean
 * exit. A run builds a UserDefaults over an ini file in a temporary directory, passes it to a
 * checker, reports startup and, unless it is meant to crash, reports a graceful exit. The queries
 * come after appHasStartedUp, so the launch count already includes the current run. Each test uses
 * its own ini name, which keeps the launch counts of the tests apart.
 */
#include "support/TestSupport.h"

#include "core/database/CrashChecker.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QTemporaryDir>

// Each "run" gets its own UserDefaults object over the same file, as a new process would.
class TestCrashChecker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanExitIsNotACrash();
    void runWithoutCleanExitIsACrashOnTheNextStart();
    void promptsWaitForEnoughCleanLaunches();

private:
    QTemporaryDir m_dir;
    QString iniFile(const QString &name) const { return m_dir.filePath(name + ".ini"); }
};

void TestCrashChecker::cleanExitIsNotACrash()
{
    {
        UserDefaults defaults(iniFile("clean"));
        CrashChecker checker(defaults);
        checker.appHasStartedUp();
        QVERIFY(!checker.didLastRunCrash());
        QCOMPARE(checker.totalLaunchCount(), 1);
        checker.appIsAboutToGracefullyExit();
    }
    // The first run's objects went out of scope above, so this run starts from new ones, and the
    // launch count of 2 has to come through the file.
    UserDefaults defaults(iniFile("clean"));
    CrashChecker checker(defaults);
    checker.appHasStartedUp();
    QVERIFY(!checker.didLastRunCrash());
    QVERIFY(!checker.shouldAlertUserBecauseOfRecentCrashes());
    QCOMPARE(checker.totalLaunchCount(), 2);
    QVERIFY(checker.recentCrashDates().isEmpty());
}

void TestCrashChecker::runWithoutCleanExitIsACrashOnTheNextStart()
{
    {
        UserDefaults defaults(iniFile("crash"));
        CrashChecker checker(defaults);
        checker.appHasStartedUp(); // ... and the process dies here
    }
    {
        UserDefaults defaults(iniFile("crash"));
        CrashChecker checker(defaults);
        checker.appHasStartedUp();
        QVERIFY(checker.didLastRunCrash());
        QCOMPARE(checker.recentCrashDates().size(), 1);
        QVERIFY(checker.shouldAlertUserBecauseOfRecentCrashes());
        checker.didAlertUserBecauseOfRecentCrashes();
        QVERIFY(!checker.shouldAlertUserBecauseOfRecentCrashes());
        QVERIFY(!checker.appropriateToAskForUserReview());
        checker.appIsAboutToGracefullyExit();
    }
    UserDefaults defaults(iniFile("crash"));
    CrashChecker checker(defaults);
    checker.appHasStartedUp();
    QVERIFY(!checker.didLastRunCrash());
    QVERIFY(!checker.shouldAlertUserBecauseOfRecentCrashes());
    // The crashed run counts as a launch too: the crash, the run that showed the alert, and this
    // one make 3.
    QCOMPARE(checker.totalLaunchCount(), 3);
    // Long ago, the crash no longer counts as recent.
    QVERIFY(checker.recentCrashDates(QDateTime::currentDateTimeUtc().addDays(30)).isEmpty());
}

void TestCrashChecker::promptsWaitForEnoughCleanLaunches()
{
    UserDefaults defaults(iniFile("prompts"));
    CrashChecker checker(defaults);
    // One checker serves all ten launches here. At launch 4 both questions are refused, from 5 to
    // 9 only the one about the other app is allowed, and from 10 both are.
    for (int launch = 1; launch <= 10; ++launch) {
        checker.appHasStartedUp();
        QCOMPARE(checker.appropriateToAskToBuyOtherAppFromOtherPlatform(), launch >= 5);
        QCOMPARE(checker.appropriateToAskForUserReview(), launch >= 10);
        checker.appIsAboutToGracefullyExit();
    }
}

ALR_TEST_MAIN(TestCrashChecker)
#include "tst_crashchecker.moc"
