#include "FakeStatsServer.h"

#include "stats/StatsEndpoint.h"
#include "stats/TovaneFirstLaunchNotification.h"

#include "platform/UserDefaults.h"

#include "support/TestSupport.h"

#include <QUrlQuery>

class TestTovaneFirstLaunchNotification : public QObject
{
    Q_OBJECT
private:
    FakeStatsServer m_server;
    const QString m_key = QStringLiteral("arborloreFirstLaunchDone");

    void check()
    {
        auto *notification = TovaneFirstLaunchNotification::sharedFirstLaunch();
        notification->checkFirstLaunch();
        QTRY_VERIFY(!notification->isRequestInFlight());
    }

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
        m_server.requests.clear();
        m_server.mode = FakeStatsServer::Mode::Reply;
        m_server.status = 200;
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.removeObjectForKey(m_key);
        defaults.setString(StatsEndpoint::FirstLaunchURLKey, m_server.baseUrl().toString());
    }

    void completeKey()
    {
        QCOMPARE(TovaneFirstLaunchNotification::completeKeyForFirstLaunch(), m_key);
        TovaneFirstLaunchNotification::setFirstLaunchVersion(3);
        QCOMPARE(TovaneFirstLaunchNotification::completeKeyForFirstLaunch(), m_key + "3");
        TovaneFirstLaunchNotification::setFirstLaunchVersion(0);
    }

    void sendsUntilAnsweredOnce()
    {
        m_server.mode = FakeStatsServer::Mode::Close; // a transport failure
        check();
        // Qt's HTTP client may resend once on a dropped connection.
        const qsizetype failed = m_server.requests.size();
        QVERIFY(failed >= 1);
        QVERIFY(!UserDefaults::standardUserDefaults().boolForKey(m_key));

        m_server.mode = FakeStatsServer::Mode::Reply;
        m_server.status = 500; // any answer counts
        check();
        QCOMPARE(m_server.requests.size(), failed + 1);
        QVERIFY(UserDefaults::standardUserDefaults().boolForKey(m_key));

        const FakeStatsServer::Request &r = m_server.requests.last();
        QCOMPARE(r.method, QByteArray("POST"));
        QVERIFY(r.body.isEmpty());
        const QUrl url(QString::fromLatin1(r.target));
        QCOMPARE(url.path(), QStringLiteral("/firstlaunch.php"));
        QVERIFY(r.target.contains("product=Arborlore%20Desktop%26x%3D1&version="));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems().size(), 4);
        QCOMPARE(query.queryItemValue(QStringLiteral("product"), QUrl::FullyDecoded),
                 QStringLiteral("Arborlore Desktop&x=1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("version")), QStringLiteral("UNKOWN"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(query.queryItemValue(QStringLiteral("system")))
                    .hasMatch());
        QVERIFY(!query.queryItemValue(QStringLiteral("locale")).isEmpty());

        check(); // answered once: never again
        QCOMPARE(m_server.requests.size(), failed + 1);
    }

    void noAddressSendsNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain http elsewhere") << "http://firstlaunch.example.org/";
    }
    void noAddressSendsNothing()
    {
        QFETCH(QString, address);
        UserDefaults::standardUserDefaults().setString(StatsEndpoint::FirstLaunchURLKey, address);
        check();
        QTest::qWait(100);
        QVERIFY(m_server.requests.isEmpty());
        QVERIFY(!UserDefaults::standardUserDefaults().boolForKey(m_key));
    }
};

ALR_TEST_MAIN(TestTovaneFirstLaunchNotification)
#include "tst_tovanefirstlaunchnotification.moc"
