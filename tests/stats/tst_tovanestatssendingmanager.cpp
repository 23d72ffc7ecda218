#include "FakeStatsServer.h"
#include "StatsTestHelpers.h"

#include "stats/TovaneStatsSendingManager.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

using namespace StatsTest;

Q_DECLARE_METATYPE(FakeStatsServer::Mode)

class TestTovaneStatsSendingManager : public QObject
{
    Q_OBJECT
private:
    FakeStatsServer m_server;

    QUrl uploadUrl() const
    {
        return m_server.baseUrl().resolved(QUrl(QStringLiteral("userstats.php")));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.listen()); }
    void init()
    {
        m_server.requests.clear();
        m_server.mode = FakeStatsServer::Mode::Reply;
        m_server.replyBody = "OK";
        m_server.status = 200;
    }

    void refusesWithoutWork()
    {
        QTemporaryDir dir;
        TovaneStatsSendingManager manager(uploadUrl());
        QVERIFY(!manager.startSendingFiles({}, QUrl::fromLocalFile(dir.path())));
        QVERIFY(!manager.startSendingFiles({dir.filePath(QStringLiteral("a.stat.csv"))}, QUrl()));
        TovaneStatsSendingManager noAddress{QUrl()};
        writeFile(dir.filePath(QStringLiteral("a.stat.csv")), "x");
        QVERIFY(!noAddress.startSendingFiles({dir.filePath(QStringLiteral("a.stat.csv"))},
                                             QUrl::fromLocalFile(dir.path())));
        QVERIFY(!manager.isSending());
    }

    void packsAndUploads_data()
    {
        QTest::addColumn<FakeStatsServer::Mode>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("archiveDeleted");
        QTest::newRow("OK") << FakeStatsServer::Mode::Reply << 200 << QByteArray("OK") << true;
        QTest::newRow("OK with error status")
            << FakeStatsServer::Mode::Reply << 500 << QByteArray("OK") << true;
        QTest::newRow("lower case") << FakeStatsServer::Mode::Reply << 200 << QByteArray("ok")
                                    << false;
        QTest::newRow("OK and line feed")
            << FakeStatsServer::Mode::Reply << 200 << QByteArray("OK\n") << false;
        QTest::newRow("empty reply") << FakeStatsServer::Mode::Reply << 200 << QByteArray()
                                     << false;
        QTest::newRow("connection dropped")
            << FakeStatsServer::Mode::Close << 200 << QByteArray() << false;
        QTest::newRow("time-out") << FakeStatsServer::Mode::Hang << 200 << QByteArray() << false;
    }
    void packsAndUploads()
    {
        QFETCH(FakeStatsServer::Mode, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, archiveDeleted);
        m_server.mode = mode;
        m_server.status = status;
        m_server.replyBody = reply;

        QTemporaryDir dir;
        const QStringList files = {dir.filePath(QStringLiteral("A.stat.csv")),
                                   dir.filePath(QStringLiteral("B.stat.csv")),
                                   dir.filePath(QStringLiteral("C.stat.csv"))};
        writeFile(files[0], "app_name,Arborlore\n#Pane,3\n");
        writeFile(files[1], ""); // empty: skipped, but deleted with the others
        writeFile(files[2], "app_name,Arborlore\ncrashed,Y\n");

        TovaneStatsSendingManager manager(uploadUrl());
        manager.setTimeoutInterval(500);
        QVERIFY(manager.startSendingFiles(files, QUrl::fromLocalFile(dir.path())));
        QVERIFY(manager.isSending());
        QVERIFY(!manager.startSendingFiles(files, QUrl::fromLocalFile(dir.path())));
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isSending(), 5000);

        // Qt's HTTP client may resend once on a dropped connection: the same archive again.
        QVERIFY(!m_server.requests.isEmpty());
        for (const auto &request : std::as_const(m_server.requests))
            QCOMPARE(request.target, m_server.requests.first().target);
        if (mode != FakeStatsServer::Mode::Close)
            QCOMPARE(m_server.requests.size(), 1);
        const FakeStatsServer::Request &r = m_server.requests.first();
        QCOMPARE(r.method, QByteArray("POST"));
        QVERIFY(r.target.startsWith("/userstats.php?filename="));
        const QString archiveName = QString::fromLatin1(r.target.mid(r.target.indexOf('=') + 1));
        QVERIFY(archiveName.endsWith(QStringLiteral(".zip")));
        QCOMPARE(r.headers.value("current-type"), QByteArray("application/zip"));
        QCOMPARE(r.headers.value("content-length").toInt(), r.body.size());
        const QMap<QString, QByteArray> entries = unzipBytes(r.body);
        QCOMPARE(entries.keys(), (QStringList{QStringLiteral("A.stat.csv"),
                                              QStringLiteral("C.stat.csv")}));
        QCOMPARE(entries.value(QStringLiteral("A.stat.csv")),
                 QByteArray("app_name,Arborlore\n#Pane,3\n"));
        QCOMPARE(entries.value(QStringLiteral("C.stat.csv")),
                 QByteArray("app_name,Arborlore\ncrashed,Y\n"));

        // The packed files are gone whatever the server said; the archive only on "OK".
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*.stat.csv")), QStringList());
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*.zip")),
                 archiveDeleted ? QStringList() : QStringList{archiveName});
        if (archiveDeleted)
            return;

        // The next pass uploads the archive that stayed, besides its own.
        m_server.mode = FakeStatsServer::Mode::Reply;
        m_server.status = 200;
        m_server.replyBody = "OK";
        m_server.requests.clear();
        writeFile(dir.filePath(QStringLiteral("D.stat.csv")), "app_name,Arborlore\n");
        QVERIFY(manager.startSendingFiles({dir.filePath(QStringLiteral("D.stat.csv"))},
                                          QUrl::fromLocalFile(dir.path())));
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isSending(), 5000);
        QCOMPARE(m_server.requests.size(), 2);
        QStringList targets;
        for (const auto &request : std::as_const(m_server.requests))
            targets.append(QString::fromLatin1(request.target));
        QVERIFY(targets.contains(QStringLiteral("/userstats.php?filename=") + archiveName));
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*")), QStringList());
    }

    void unzippableFilesKeepNothingBroken()
    {
        // A pass whose files are all unreadable still finishes and leaves no run files.
        QTemporaryDir dir;
        TovaneStatsSendingManager manager(uploadUrl());
        QVERIFY(manager.startSendingFiles({dir.filePath(QStringLiteral("gone.stat.csv"))},
                                          QUrl::fromLocalFile(dir.path())));
        QTRY_VERIFY(!manager.isSending());
        // The archive has no entries but is still a valid, non-empty zip, so it is uploaded.
        QCOMPARE(m_server.requests.size(), 1);
        QCOMPARE(unzipBytes(m_server.requests.first().body).size(), 0);
    }

    void stopUploadsNothing()
    {
        QTemporaryDir dir;
        QStringList files;
        const QByteArray content(200 * 1024, 'x');
        for (int i = 0; i < 60; ++i) {
            files.append(dir.filePath(QStringLiteral("F%1.stat.csv").arg(i)));
            writeFile(files.last(), content + QByteArray::number(i));
        }
        TovaneStatsSendingManager manager(uploadUrl());
        QVERIFY(manager.startSendingFiles(files, QUrl::fromLocalFile(dir.path())));
        manager.stop();
        QVERIFY(!manager.isSending());
        QTest::qWait(1500);
        QVERIFY(m_server.requests.isEmpty());
        const QStringList zips = filesIn(dir.path(), QStringLiteral("*.zip"));
        const QStringList left = filesIn(dir.path(), QStringLiteral("*.stat.csv"));
        // Either the pass was cancelled before its last file (no archive, files kept) or it had
        // packed everything already (the archive stays for a later pass).
        QVERIFY((zips.isEmpty() && !left.isEmpty()) || (zips.size() == 1 && left.isEmpty()));
    }

    void denyNotice()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("x.zip")), "keep");
        TovaneStatsSendingManager manager(uploadUrl());
        manager.sendDenyInfoWithCSVString(QStringLiteral("id,ABC\ncollecting_stats_allowed,N\n"));
        QVERIFY(manager.isSending());
        QTRY_VERIFY(!manager.isSending());
        QCOMPARE(m_server.requests.size(), 1);
        const FakeStatsServer::Request &r = m_server.requests.first();
        QVERIFY(r.target.endsWith(".csv"));
        QCOMPARE(r.body, QByteArray("id,ABC\ncollecting_stats_allowed,N\n"));
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*")), QStringList{QStringLiteral("x.zip")});
    }

    void teardownWhileZipping()
    {
        QTemporaryDir dir;
        QStringList files;
        for (int i = 0; i < 30; ++i) {
            files.append(dir.filePath(QStringLiteral("T%1.stat.csv").arg(i)));
            writeFile(files.last(), QByteArray(100 * 1024, 'y'));
        }
        {
            TovaneStatsSendingManager manager(uploadUrl());
            QVERIFY(manager.startSendingFiles(files, QUrl::fromLocalFile(dir.path())));
        } // destroyed at once: waits for the thread, nothing reaches the destroyed manager
        QTest::qWait(300);
        QVERIFY(m_server.requests.isEmpty());
    }
};

ALR_TEST_MAIN(TestTovaneStatsSendingManager)
#include "tst_tovanestatssendingmanager.moc"
