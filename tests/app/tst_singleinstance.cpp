#include "support/TestSupport.h"
#include "AppTestSupport.h"

#include "app/ApplicationInstanceChannel.h"
#include "core/database/DatabasesManager.h"

#include <QDirIterator>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>

namespace {

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/arborlore");
}

QString serverName()
{
    return ApplicationInstanceChannel::serverNameForDataFolder(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Every file below the temporary home except the test's own sockets and outputs.
QStringList filesOfHome()
{
    QStringList files;
    QDirIterator it(TestSupport::temporaryHome(), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

bool waitForServer(const QString &name, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200)) {
            probe.disconnectFromServer();
            return true;
        }
        QTest::qWait(100);
    }
    return false;
}

} // namespace

// One program per user and databases folder: a later start hands its files to the running one.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("written here")
            << ApplicationInstanceChannel::requestForFiles({"/a/Tree.ged", "/b/My \"Tree\".alrpkg"})
            << true << QStringList{"/a/Tree.ged", "/b/My \"Tree\".alrpkg"};
        QTest::newRow("no files") << ApplicationInstanceChannel::requestForFiles({}) << true
                                  << QStringList{};
        QTest::newRow("relative path") << QByteArray(R"({"files":["Tree.ged"]})") << false
                                       << QStringList{};
        QTest::newRow("not text") << QByteArray(R"({"files":[3]})") << false << QStringList{};
        QTest::newRow("no list") << QByteArray(R"({"open":"/a"})") << false << QStringList{};
        QTest::newRow("not JSON") << QByteArray("open /a/Tree.ged") << false << QStringList{};
    }
    void requestLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        QFETCH(QStringList, files);
        QStringList read;
        QCOMPARE(ApplicationInstanceChannel::filesFromRequest(line, &read), valid);
        if (valid)
            QCOMPARE(read, files);
    }

    void namesDifferPerFolder()
    {
        QCOMPARE(ApplicationInstanceChannel::serverNameForDataFolder("/home/a/data"),
                 ApplicationInstanceChannel::serverNameForDataFolder("/home/a/data"));
        QVERIFY(ApplicationInstanceChannel::serverNameForDataFolder("/home/a/data")
                != ApplicationInstanceChannel::serverNameForDataFolder("/home/b/data"));
    }

    void withoutARunningProgramNothingIsHandedOver()
    {
        ApplicationInstanceChannel channel(serverName() + QStringLiteral("-nobody"));
        QCOMPARE(channel.handOverToRunningInstance({"/a/Tree.ged"}, 500),
                 ApplicationInstanceChannel::NoRunningInstance);
        // A socket left behind by an ended process does not stop the next one from listening.
        QVERIFY(channel.listen());
        channel.teardown();
        ApplicationInstanceChannel next(serverName() + QStringLiteral("-nobody"));
        QVERIFY(next.listen());
    }

    // The real program started a second time hands its file over and ends, without touching
    // the settings (no launch counted, no crash recorded) or the databases.
    void aSecondStartHandsItsFilesOverAndEnds()
    {
        ApplicationInstanceChannel running(serverName());
        QVERIFY(running.listen());
        QStringList received;
        running.setFilesHandler([&received](const QStringList &files, std::function<void()> done) {
            received = files;
            // Opening takes a moment; the start waits for it.
            QTimer::singleShot(200, done);
        });
        const QStringList before = filesOfHome();
        QProcess second;
        second.start(programPath(), {QStringLiteral("relative/Tree.ged")});
        QVERIFY(second.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(received, QStringList{QDir::current().absoluteFilePath("relative/Tree.ged")});
        QCOMPARE(filesOfHome(), before);
    }

    // Two real processes: the second opens its database in the first; the first, asked to end
    // by the session, quits cleanly, so its next start reports no crash.
    void firstProgramOpensTheFileAndEndsCleanly()
    {
        const QString databases = DatabasesManager::sharedDatabasesManager().localDatabasesPath();
        QVERIFY(QDir().mkpath(databases));
        const QString database = AppTestSupport::makeDatabase(databases, "Handed", 3);
        QVERIFY(!database.isEmpty());
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(programPath(), {});
        QVERIFY(first.waitForStarted());
        QVERIFY(waitForServer(serverName(), 20000));

        QProcess second;
        second.start(programPath(), {database});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 0);
        // A file that is open already is handed over too: its window comes to the front.
        QProcess third;
        third.start(programPath(), {database});
        QVERIFY(third.waitForFinished(60000));
        QCOMPARE(third.exitCode(), 0);

        ::kill(pid_t(first.processId()), SIGTERM);
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);

        QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                           QCoreApplication::organizationName(), QCoreApplication::applicationName());
        QCOMPARE(settings.value("CrashChecker_TotalLaunchCount").toInt(), 1);
        QCOMPARE(settings.value("CrashChecker_AppIsRunning").toBool(), false);
        QVERIFY(settings.value("CrashChecker_CrashDates").toList().isEmpty());
        // The first process opened the handed file: it is its most recent document.
        const QStringList recent = settings.value("RecentDocumentURLs").toStringList();
        QVERIFY2(!recent.isEmpty(), "nothing was opened");
        QCOMPARE(recent.first(), QUrl::fromLocalFile(database).toString());
    }
};

ALR_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
