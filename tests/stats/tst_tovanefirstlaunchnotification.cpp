#include "support/FakeHttpServer.h"
#include "StatsTestHelpers.h"

#include "stats/StatsEndpoint.h"
#include "stats/TovaneFirstLaunchNotification.h"
#include "stats/TovaneStats.h"

#include "platform/UserDefaults.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrlQuery>

#include <memory>

using namespace StatsTest;

class TestTovaneFirstLaunchNotification : public QObject
{
    Q_OBJECT
private:
    FakeHttpServer m_server;
    const QString m_key = QStringLiteral("arborloreFirstLaunchDone");
    TestStatsDelegate m_delegate;
    std::unique_ptr<TovaneStats> m_stats;

    void check()
    {
        auto *notification = TovaneFirstLaunchNotification::sharedFirstLaunch();
        notification->checkFirstLaunch();
        QTRY_VERIFY(!notification->isRequestInFlight());
    }
    // The usage statistics component, with or without the user's consent.
    void startStats(bool consent)
    {
        m_stats.reset();
        writeConfig(QStringLiteral("ID"), consent, QDateTime::currentDateTime(), {},
                    QDateTime::currentDateTime());
        m_stats = TovaneStats::initWithDelegate(&m_delegate, false);
        QVERIFY(m_stats);
        QCOMPARE(m_stats->collectingStatsAllowed(), consent);
    }
    bool done() const { return UserDefaults::standardUserDefaults().boolForKey(m_key); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        TovaneFirstLaunchNotification::setPreferenceKeyForFirstLaunchCheck(m_key);
        TovaneFirstLaunchNotification::setIdentifierForFirstLaunchCheck(
            QStringLiteral("Arborlore Desktop&x=1"));
    }
    void init()
    {
        resetFiles();
        m_server.requests.clear();
        m_server.mode = FakeHttpServer::Mode::Reply;
        m_server.status = 200;
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.removeObjectForKey(m_key);
        defaults.setString(StatsEndpoint::FirstLaunchURLKey, m_server.baseUrl().toString());
        defaults.setString(StatsEndpoint::UploadURLKey, m_server.baseUrl().toString());
        startStats(true);
    }
    void cleanup() { m_stats.reset(); }

    void completeKey()
    {
        QCOMPARE(TovaneFirstLaunchNotification::completeKeyForFirstLaunch(), m_key);
        TovaneFirstLaunchNotification::setFirstLaunchVersion(3);
        QCOMPARE(TovaneFirstLaunchNotification::completeKeyForFirstLaunch(), m_key + "3");
        TovaneFirstLaunchNotification::setFirstLaunchVersion(0);
    }

    void onlyWithConsent()
    {
        m_stats.reset(); // no statistics component: no consent known
        check();
        startStats(false);
        check();
        QTest::qWait(100);
        QVERIFY(m_server.requests.isEmpty());
        QVERIFY(!done());

        startStats(true);
        check();
        QCOMPARE(m_server.requests.size(), 1);
        QVERIFY(done());
    }

    void onlyASuccessCounts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("counts");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("299") << 299 << true;
        QTest::newRow("301") << 301 << false;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    void onlyASuccessCounts()
    {
        QFETCH(int, status);
        QFETCH(bool, counts);
        m_server.status = status;
        check();
        QCOMPARE(m_server.requests.size(), 1);
        QCOMPARE(done(), counts);
        // Until it has succeeded, the next launch sends it again; afterwards never.
        m_server.status = 200;
        check();
        QCOMPARE(m_server.requests.size(), counts ? 1 : 2);
        QVERIFY(done());
    }

    void transportFailureSendsAgain()
    {
        m_server.mode = FakeHttpServer::Mode::Close;
        check();
        // Qt's HTTP client may resend once on a dropped connection.
        const qsizetype failed = m_server.requests.size();
        QVERIFY(failed >= 1);
        QVERIFY(!done());
        m_server.mode = FakeHttpServer::Mode::Reply;
        check();
        QCOMPARE(m_server.requests.size(), failed + 1);
        QVERIFY(done());
    }

    void requestEncodesEveryValue()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0 beta&x=2#?"));
        check();
        QCoreApplication::setApplicationVersion(QString());
        QCOMPARE(m_server.requests.size(), 1);
        const FakeHttpServer::Request &r = m_server.requests.last();
        QCOMPARE(r.method, QByteArray("POST"));
        QVERIFY(r.body.isEmpty());
        // Exactly four items, each value made of unreserved characters and escapes only.
        const QString value = QStringLiteral("([A-Za-z0-9._~-]|%[0-9A-F]{2})+");
        const QRegularExpression form(QStringLiteral("^/firstlaunch\\.php\\?product=%1&version=%1"
                                                     "&system=%1&locale=%1$")
                                          .arg(value));
        QVERIFY2(form.match(QString::fromLatin1(r.target)).hasMatch(), r.target.constData());
        QVERIFY(r.target.contains("product=Arborlore%20Desktop%26x%3D1&"));
        QVERIFY(r.target.contains("version=2.0%20beta%26x%3D2%23%3F&"));
        const QUrlQuery query(QUrl(QString::fromLatin1(r.target)));
        QCOMPARE(query.queryItemValue(QStringLiteral("product"), QUrl::FullyDecoded),
                 QStringLiteral("Arborlore Desktop&x=1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("version"), QUrl::FullyDecoded),
                 QStringLiteral("2.0 beta&x=2#?"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(query.queryItemValue(QStringLiteral("system")))
                    .hasMatch());
        QVERIFY(!query.queryItemValue(QStringLiteral("locale")).isEmpty());
    }

    void noVersionSendsUnknown()
    {
        check();
        const QUrlQuery query(QUrl(QString::fromLatin1(m_server.requests.last().target)));
        QCOMPARE(query.queryItemValue(QStringLiteral("version")), QStringLiteral("UNKOWN"));
    }

    void noAddressSendsNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain http elsewhere") << "http://firstlaunch.example.org/";
        QTest::newRow("plain http by name") << "http://localhost:1/";
    }
    void noAddressSendsNothing()
    {
        QFETCH(QString, address);
        UserDefaults::standardUserDefaults().setString(StatsEndpoint::FirstLaunchURLKey, address);
        check();
        QTest::qWait(100);
        QVERIFY(m_server.requests.isEmpty());
        QVERIFY(!done());
    }
};

ALR_TEST_MAIN(TestTovaneFirstLaunchNotification)
#include "tst_tovanefirstlaunchnotification.moc"
