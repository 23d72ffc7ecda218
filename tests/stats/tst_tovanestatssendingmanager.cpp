/*
 * Runs the statistics upload against a local HTTP server that records requests and replies as each
 * test asks. The tests share that server, so init() puts its request list and its reply back to a
 * plain 200 "OK" before each of them. A typical test fills its own temporary folder with run
 * files, starts a pass, lets the event loop run until isSending() turns false, then compares the
 * recorded requests with what is left on disk. What must hold throughout is that run files
 * disappear only after the server has acknowledged an archive.
 */
#include "support/FakeHttpServer.h"
#include "StatsTestHelpers.h"

#include "stats/TovaneStatsSendingManager.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace StatsTest;

// The data table of packsAndUploads() has a column of this type, and test data columns need a
// metatype. The macro has to stand at global scope, ahead of the first addColumn() that uses the
// type.
Q_DECLARE_METATYPE(FakeHttpServer::Mode)

class TestTovaneStatsSendingManager : public QObject
{
    Q_OBJECT
private:
    FakeHttpServer m_server;

    // Asks the server for its base address on every call, so it is of use only once initTestCase()
    // has made the server listen.
    QUrl uploadUrl() const
    {
        return m_server.baseUrl().resolved(QUrl(QStringLiteral("userstats.php")));
    }
    // The names come from the keys of a map: sorted by name, not in archive order, and a name
    // stored twice would show up once.
    static QStringList zipEntries(const QString &path) { return unzipBytes(readFile(path)).keys(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.listen()); }
    void init()
    {
        // QtTest calls init() before each data row as well, so a row that left the server hanging
        // or replying 500 does not affect the next one. The raw reply is not reset here;
        // packsAndUploads() sets it for each row itself.
        m_server.requests.clear();
        m_server.mode = FakeHttpServer::Mode::Reply;
        m_server.replyBody = "OK";
        m_server.status = 200;
    }

    void refusesWithoutWork()
    {
        QTemporaryDir dir;
        TovaneStatsSendingManager manager(uploadUrl());
        // Files without a folder and a folder without files are both refused by the return value
        // alone, and no pass begins.
        QVERIFY(!manager.startSendingFiles({}, QUrl::fromLocalFile(dir.path())));
        QVERIFY(!manager.startSendingFiles({dir.filePath(QStringLiteral("a.stat.csv"))}, QUrl()));
        writeFile(dir.filePath(QStringLiteral("a.stat.csv")), "x");
        // No address, or one that is neither https nor the loopback address: nothing is sent.
        for (const QString &address :
             {QString(), QStringLiteral("http://stats.example.org/userstats.php"),
              QStringLiteral("http://localhost:%1/userstats.php").arg(uploadUrl().port())}) {
            // Braces are needed here: with parentheses the line would declare a function that
            // takes a QUrl named address. The localhost address carries the port of the running
            // server, so a request that slipped through could show up in m_server.requests.
            TovaneStatsSendingManager refused{QUrl(address)};
            QVERIFY(refused.uploadURL().isEmpty());
            QVERIFY(!refused.startSendingFiles({dir.filePath(QStringLiteral("a.stat.csv"))},
                                               QUrl::fromLocalFile(dir.path())));
            // This call returns nothing, so isSending() is the way to see that the notice was
            // refused too.
            refused.sendDenyInfoWithCSVString(QStringLiteral("id,X\n"));
            QVERIFY(!refused.isSending());
        }
        QVERIFY(!manager.isSending());
        // Requests travel only while the event loop runs. Without this wait the list would be
        // empty even if something had been queued by mistake.
        QTest::qWait(100);
        QVERIFY(m_server.requests.isEmpty());
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*")),
                 QStringList{QStringLiteral("a.stat.csv")});
    }

    void packsAndUploads_data()
    {
        // A reply counts as an acknowledgement only if it is complete, has a success status and
        // its body is exactly "OK". So 201 passes, while 500, "ok" and "OK\n" do not. The raw rows
        // ignore the reply column's body and carry status line, headers and body in one piece.
        QTest::addColumn<FakeHttpServer::Mode>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("raw"); // for the raw modes: the whole reply as sent
        QTest::addColumn<bool>("acknowledged");
        QTest::newRow("OK") << FakeHttpServer::Mode::Reply << 200 << QByteArray("OK") << QByteArray() << true;
        QTest::newRow("OK, 201") << FakeHttpServer::Mode::Reply << 201 << QByteArray("OK") << QByteArray() << true;
        QTest::newRow("OK with error status")
            << FakeHttpServer::Mode::Reply << 500 << QByteArray("OK") << QByteArray() << false;
        QTest::newRow("lower case") << FakeHttpServer::Mode::Reply << 200 << QByteArray("ok")
                                    << QByteArray() << false;
        QTest::newRow("OK and line feed")
            << FakeHttpServer::Mode::Reply << 200 << QByteArray("OK\n") << QByteArray() << false;
        QTest::newRow("empty reply") << FakeHttpServer::Mode::Reply << 200 << QByteArray()
                                     << QByteArray() << false;
        QTest::newRow("connection dropped")
            << FakeHttpServer::Mode::Close << 200 << QByteArray() << QByteArray() << false;
        QTest::newRow("time-out") << FakeHttpServer::Mode::Hang << 200 << QByteArray() << QByteArray() << false;
        // Replies that start well and are cut off: acknowledged only when they came whole.
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
        // Two of ten announced bytes arrive. What came reads "OK", so a check of the body alone
        // would take it for an acknowledgement and delete the run files.
        QTest::newRow("announces 10 bytes, sends OK and closes")
            << FakeHttpServer::Mode::Raw << 200 << QByteArray()
            << head + "Content-Length: 10\r\n\r\nOK" << false;
        QTest::newRow("stalls after OK")
            << FakeHttpServer::Mode::RawThenHang << 200 << QByteArray()
            << head + "Content-Length: 10\r\n\r\nOK" << false;
        // The chunk of size 2 is complete, but the closing chunk of size 0 is missing, so the body
        // has not ended. The "chunked, whole" row differs by just that chunk.
        QTest::newRow("chunked, cut after the OK chunk")
            << FakeHttpServer::Mode::Raw << 200 << QByteArray()
            << head + "Transfer-Encoding: chunked\r\n\r\n2\r\nOK\r\n" << false;
        // By the first length the body is complete, by the second it lacks 8 bytes. Such a reply
        // must not count as whole.
        QTest::newRow("conflicting lengths")
            << FakeHttpServer::Mode::Raw << 200 << QByteArray()
            << head + "Content-Length: 2\r\nContent-Length: 10\r\n\r\nOK" << false;
        QTest::newRow("chunked, whole")
            << FakeHttpServer::Mode::Raw << 200 << QByteArray()
            << head + "Transfer-Encoding: chunked\r\n\r\n2\r\nOK\r\n0\r\n\r\n" << true;
        // With neither a length nor chunks, HTTP lets the closing of the connection mark the end
        // of the body, so here the close is a regular end and not a cut.
        QTest::newRow("length by closing")
            << FakeHttpServer::Mode::Raw << 200 << QByteArray() << head + "Connection: close\r\n\r\nOK"
            << true;
    }
    void packsAndUploads()
    {
        QFETCH(FakeHttpServer::Mode, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, raw);
        QFETCH(bool, acknowledged);
        m_server.rawReply = raw;
        m_server.mode = mode;
        m_server.status = status;
        m_server.replyBody = reply;

        QTemporaryDir dir;
        const QStringList files = {dir.filePath(QStringLiteral("A.stat.csv")),
                                   dir.filePath(QStringLiteral("B.stat.csv")),
                                   dir.filePath(QStringLiteral("C.stat.csv"))};
        writeFile(files[0], "app_name,Arborlore\n#Pane,3\n");
        writeFile(files[1], ""); // empty: no entry, but deleted with the archive
        writeFile(files[2], "app_name,Arborlore\ncrashed,Y\n");

        TovaneStatsSendingManager manager(uploadUrl());
        // This limit is what ends the rows in which the server goes silent. It has to run out well
        // within the 5000 ms that the test waits below.
        manager.setTimeoutInterval(500);
        QVERIFY(manager.startSendingFiles(files, QUrl::fromLocalFile(dir.path())));
        QVERIFY(manager.isSending());
        // One pass at a time: while the first is running, a second start is turned down and must
        // add no request of its own.
        QVERIFY(!manager.startSendingFiles(files, QUrl::fromLocalFile(dir.path())));
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isSending(), 5000);

        // Qt's HTTP client may resend once on a dropped connection: the same archive again.
        QVERIFY(!m_server.requests.isEmpty());
        for (const auto &request : std::as_const(m_server.requests))
            QCOMPARE(request.target, m_server.requests.first().target);
        if (mode == FakeHttpServer::Mode::Reply || mode == FakeHttpServer::Mode::Hang)
            QCOMPARE(m_server.requests.size(), 1);
        const FakeHttpServer::Request &r = m_server.requests.first();
        QCOMPARE(r.method, QByteArray("POST"));
        QVERIFY(r.target.startsWith("/userstats.php?filename="));
        // Takes what follows the first '=', so "/userstats.php?filename=N.zip" gives "N.zip". The
        // same name is looked for on disk further down, which ties the uploaded archive to the one
        // kept.
        const QString archiveName = QString::fromLatin1(r.target.mid(r.target.indexOf('=') + 1));
        QVERIFY(archiveName.endsWith(QStringLiteral(".zip")));
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/zip"));
        QVERIFY(!r.headers.contains("current-type"));
        QCOMPARE(r.headers.value("content-length").toInt(), r.body.size());
        const QMap<QString, QByteArray> entries = unzipBytes(r.body);
        QCOMPARE(entries.keys(), (QStringList{QStringLiteral("A.stat.csv"),
                                              QStringLiteral("C.stat.csv")}));
        QCOMPARE(entries.value(QStringLiteral("A.stat.csv")),
                 QByteArray("app_name,Arborlore\n#Pane,3\n"));
        QCOMPARE(entries.value(QStringLiteral("C.stat.csv")),
                 QByteArray("app_name,Arborlore\ncrashed,Y\n"));

        // Run files and archive go only once the server has acknowledged the archive.
        if (acknowledged) {
            QCOMPARE(filesIn(dir.path(), QStringLiteral("*")), QStringList());
            return;
        }
        // B had no entry in the archive, yet it stays as well: without an acknowledgement nothing
        // in the folder may go.
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*.stat.csv")),
                 (QStringList{QStringLiteral("A.stat.csv"), QStringLiteral("B.stat.csv"),
                              QStringLiteral("C.stat.csv")}));
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*.zip")), QStringList{archiveName});

        // The next pass, given every run file again, uploads the archive that stayed and packs
        // only what it does not hold; both acknowledged, nothing is left.
        m_server.mode = FakeHttpServer::Mode::Reply;
        m_server.status = 200;
        m_server.replyBody = "OK";
        // Cleared so that the count of 2 below covers the second pass alone.
        m_server.requests.clear();
        const QString fourth = dir.filePath(QStringLiteral("D.stat.csv"));
        writeFile(fourth, "app_name,Arborlore\nrun,4\n");
        QVERIFY(manager.startSendingFiles(files + QStringList{fourth},
                                          QUrl::fromLocalFile(dir.path())));
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isSending(), 5000);
        QCOMPARE(m_server.requests.size(), 2);
        // Keyed by target because the test does not fix which of the two archives arrives first.
        // take() then removes the earlier one, so first() is the new archive. It holds only D, as
        // A and C are in the earlier archive and B is still empty.
        QMap<QByteArray, QStringList> entriesByTarget;
        for (const auto &request : std::as_const(m_server.requests))
            entriesByTarget.insert(request.target, unzipBytes(request.body).keys());
        const QByteArray earlierTarget = "/userstats.php?filename=" + archiveName.toLatin1();
        QVERIFY(entriesByTarget.contains(earlierTarget));
        QCOMPARE(entriesByTarget.take(earlierTarget),
                 (QStringList{QStringLiteral("A.stat.csv"), QStringLiteral("C.stat.csv")}));
        QCOMPARE(entriesByTarget.first(), QStringList{QStringLiteral("D.stat.csv")});
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*")), QStringList());
    }

    void unreadableFilesMakeNoArchive()
    {
        // Nothing to pack: no archive, no upload, and the pass still ends.
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("empty.stat.csv")), "");
        TovaneStatsSendingManager manager(uploadUrl());
        // One file was never written and the other has no bytes. The start still succeeds; that
        // there is nothing to pack turns up only during the pass. The empty file stays, since no
        // upload was acknowledged.
        QVERIFY(manager.startSendingFiles({dir.filePath(QStringLiteral("gone.stat.csv")),
                                           dir.filePath(QStringLiteral("empty.stat.csv"))},
                                          QUrl::fromLocalFile(dir.path())));
        QTRY_VERIFY(!manager.isSending());
        QTest::qWait(100);
        QVERIFY(m_server.requests.isEmpty());
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*")),
                 QStringList{QStringLiteral("empty.stat.csv")});
    }

    void stopWhilePackingLeavesNothingBehind()
    {
        // The second file is a named pipe: packing blocks on it until the test writes to it,
        // so the pass is stopped while it is certainly in the middle of packing.
        QTemporaryDir dir;
        const QStringList files = {dir.filePath(QStringLiteral("A.stat.csv")),
                                   dir.filePath(QStringLiteral("B.stat.csv")),
                                   dir.filePath(QStringLiteral("C.stat.csv"))};
        writeFile(files[0], "app_name,Arborlore\nrun,1\n");
        QCOMPARE(::mkfifo(QFile::encodeName(files[1]).constData(), 0600), 0);
        writeFile(files[2], "app_name,Arborlore\nrun,3\n");

        TovaneStatsSendingManager manager(uploadUrl());
        QVERIFY(manager.startSendingFiles(files, QUrl::fromLocalFile(dir.path())));
        // The archive is made with the first entry; then the thread waits for the pipe.
        QTRY_COMPARE(filesIn(dir.path(), QStringLiteral("*.zip")).size(), 1);
        // stop() has to return while the packing thread is still blocked on the pipe. If it waited
        // for the thread, the test would hang, because the pipe is written to only afterwards.
        manager.stop();
        QVERIFY(!manager.isSending());
        {
            // The inner block closes the pipe at its end. The reader sees the end of the file only
            // then; with the writer still open it would go on waiting for more.
            QFile pipe(files[1]);
            QVERIFY(pipe.open(QIODevice::WriteOnly));
            pipe.write("app_name,Arborlore\nrun,2\n");
        }
        // The thread finishes the file it had begun, then stops and deletes its archive.
        QTRY_COMPARE(filesIn(dir.path(), QStringLiteral("*.zip")), QStringList());
        QTest::qWait(300);
        QVERIFY(m_server.requests.isEmpty());
        QCOMPARE(readFile(files[0]), QByteArray("app_name,Arborlore\nrun,1\n"));
        // Only existence is checked: reading the pipe here would block, as nobody is writing to it
        // any more.
        QVERIFY(QFileInfo::exists(files[1]));
        QCOMPARE(readFile(files[2]), QByteArray("app_name,Arborlore\nrun,3\n"));
    }

    void stopAfterPackingKeepsArchiveAndFiles()
    {
        QTemporaryDir dir;
        QStringList files;
        // Sixty files of 200 KB make about 12 MB, enough work that stop() can arrive while packing
        // is going on. The appended number makes each file's content different.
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
        // Whether the pass was cancelled before its last file (no archive) or had packed
        // everything (a whole archive stays for a later pass), every run file is still there.
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*.stat.csv")).size(), 60);
        const QStringList zips = filesIn(dir.path(), QStringLiteral("*.zip"));
        QVERIFY(zips.size() <= 1);
        // An archive with fewer than 60 entries would mean that a cancelled pass had left a
        // partial file behind, which a later pass would then upload.
        if (zips.size() == 1)
            QCOMPARE(zipEntries(dir.filePath(zips.first())).size(), 60);
    }

    void denyNotice()
    {
        QTemporaryDir dir;
        // The notice is sent from a string and has nothing to do with run files, so an archive
        // lying in a folder must come through untouched.
        writeFile(dir.filePath(QStringLiteral("x.zip")), "keep");
        TovaneStatsSendingManager manager(uploadUrl());
        manager.sendDenyInfoWithCSVString(QStringLiteral("id,ABC\ncollecting_stats_allowed,N\n"));
        QVERIFY(manager.isSending());
        QTRY_VERIFY(!manager.isSending());
        QCOMPARE(m_server.requests.size(), 1);
        const FakeHttpServer::Request &r = m_server.requests.first();
        // The notice goes out as plain CSV, not zipped: the body must equal the string passed in,
        // byte for byte.
        QVERIFY(r.target.endsWith(".csv"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("text/csv; charset=utf-8"));
        QVERIFY(!r.headers.contains("current-type"));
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
        // Runs the event loop for a while after the manager is gone, so that anything still queued
        // by its thread would be delivered now and show itself.
        QTest::qWait(300);
        QVERIFY(m_server.requests.isEmpty());
        QCOMPARE(filesIn(dir.path(), QStringLiteral("*.stat.csv")).size(), 30);
    }
};

ALR_TEST_MAIN(TestTovaneStatsSendingManager)
#include "tst_tovanestatssendingmanager.moc"
