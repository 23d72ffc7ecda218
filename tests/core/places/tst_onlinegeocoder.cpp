#include "core/model/ManagedObjectContext.h"
#include "core/places/PlaceLookupController.h"
#include "core/places/PlaceLookupControllerPinQuery.h"
#include "core/places/PlaceLookupOnlineGeocoder.h"
#include "platform/UserDefaults.h"
#include "core/web/WebAddress.h"
#include "support/FakeHttpServer.h"
#include "support/GazetteerFixture.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Answers every request with the scripted reply (or never, when it is empty).
class FakeServer : public QTcpServer
{
public:
    QByteArray reply;
    QByteArray lastRequest;
    FakeServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                lastRequest += socket->readAll();
                if (!lastRequest.contains("\r\n\r\n") || reply.isEmpty())
                    return;
                socket->write(reply);
                socket->flush();
                socket->disconnectFromHost();
            });
        });
    }
    QUrl address() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/search").arg(serverPort())); }
};

QByteArray httpReply(const QByteArray &status, const QByteArray &body, const QByteArray &headers = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\n" + headers + "Connection: close\r\n\r\n" + body;
}

const QByteArray kTwoPlaces = R"([
  {"lat": "50.2632", "lon": "-5.0510", "display_name": "Truro, Cornwall, England, United Kingdom",
   "type": "town", "address": {"country_code": "gb"}},
  {"lat": "95", "lon": "0", "display_name": "Nowhere"},
  {"lat": "-37.5622", "lon": "143.8503", "display_name": "Ballarat, Victoria, Australia", "type": "city"}
])";

} // namespace

class TestOnlineGeocoder : public QObject
{
    Q_OBJECT

private slots:
    void allowedAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://geocoder.example.org/search" << true;
        QTest::newRow("http elsewhere") << "http://geocoder.example.org/search" << false;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/search" << true;
        QTest::newRow("http loopback 6") << "http://[::1]:8080/search" << true;
        // A name is resolved outside the program: it may point anywhere.
        QTest::newRow("http localhost") << "http://localhost/search" << false;
        QTest::newRow("with login") << "https://user:secret@geocoder.example.org/" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void allowedAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        // The geocoder follows the program's one rule for addresses.
        QCOMPARE(WebAddress::isAllowedAddress(QUrl(address)), allowed);
        UserDefaults::standardUserDefaults().setString(PlaceLookupOnlineGeocoder::AddressDefaultsKey,
                                                       address);
        QCOMPARE(!PlaceLookupOnlineGeocoder::configuredAddress().isEmpty(), allowed);
        UserDefaults::standardUserDefaults().removeObjectForKey(PlaceLookupOnlineGeocoder::AddressDefaultsKey);
        bool refused = false;
        PlaceLookupOnlineGeocoder geocoder;
        geocoder.search(QUrl(address), QStringLiteral("Truro"), {},
                        [&](const PlaceLookupResultPlaces &, const QString &note) {
                            refused = !note.isEmpty();
                        });
        if (!allowed)
            QVERIFY(refused); // answered at once, without a request
    }

    // A server that sends a byte now and then is never silent long enough for the time-out of
    // silence; the geocoder's deadline ends the request all the same.
    void slowServerIsCutAtTheDeadline()
    {
        FakeHttpServer server;
        QVERIFY(server.listen());
        FakeHttpServer::Route route;
        route.body = kTwoPlaces; // one byte each 40 ms: more than ten seconds in all
        route.trickleMilliseconds = 40;
        server.routes.insert("/slow", route);
        PlaceLookupOnlineGeocoder geocoder;
        geocoder.setTimeout(600);
        bool answered = false;
        QString note;
        QElapsedTimer timer;
        timer.start();
        geocoder.search(server.baseUrl().resolved(QUrl(QStringLiteral("/slow"))), QStringLiteral("Truro"), {},
                        [&](const PlaceLookupResultPlaces &results, const QString &n) {
                            answered = results.isEmpty();
                            note = n;
                        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
        QVERIFY(timer.elapsed() >= 500);
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(!note.isEmpty());
    }

    void repliesBecomeOnlineResults()
    {
        bool ok = false;
        const PlaceLookupResultPlaces results = PlaceLookupOnlineGeocoder::resultsFromReply(kTwoPlaces, &ok);
        QVERIFY(ok);
        QCOMPARE(results.size(), 2);
        QCOMPARE(results[0]->geographicPlace().name, QStringLiteral("Truro"));
        QCOMPARE(results[0]->countryCode(), QStringLiteral("GB"));
        QCOMPARE(results[0]->geographicPlace().countryName, QStringLiteral("United Kingdom"));
        QCOMPARE(results[0]->geographicPlace().divisionName, QStringLiteral("Cornwall, England"));
        QCOMPARE(results[1]->latitude(), -37.5622);
        QVERIFY(results[0]->isOnlineResult());
        PlaceLookupOnlineGeocoder::resultsFromReply("{\"not\": \"a list\"}", &ok);
        QVERIFY(!ok);
    }

    void searchesTheFakeServer_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("note");
        QTest::newRow("answer") << httpReply("200 OK", kTwoPlaces) << 2 << false;
        QTest::newRow("redirect") << httpReply("302 Found", "[]", "Location: http://127.0.0.1:1/elsewhere\r\n") << 0 << true;
        QTest::newRow("server error") << httpReply("500 Internal Server Error", "oops") << 0 << true;
        QTest::newRow("oversized") << httpReply("200 OK", "[" + QByteArray(1100 * 1024, ' ') + "]") << 0 << true;
        QTest::newRow("silent") << QByteArray() << 0 << true;
    }
    void searchesTheFakeServer()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QFETCH(bool, note);
        FakeServer server;
        QVERIFY(server.isListening());
        server.reply = reply;
        PlaceLookupOnlineGeocoder geocoder;
        geocoder.setTimeout(300);
        bool answered = false;
        int found = -1;
        QString givenNote;
        geocoder.search(server.address(), QStringLiteral("Truro"), QStringLiteral("UK"),
                        [&](const PlaceLookupResultPlaces &results, const QString &n) {
                            QVERIFY(!answered);
                            answered = true;
                            found = int(results.size());
                            givenNote = n;
                        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
        QCOMPARE(found, count);
        QCOMPARE(!givenNote.isEmpty(), note);
        QVERIFY(server.lastRequest.contains("User-Agent: Arborlore/"));
        QVERIFY(server.lastRequest.contains("q=Truro,%20UK") || server.lastRequest.contains("q=Truro%2C%20UK"));
    }

    void onlineResultsFollowTheOfflineOnes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("note");
        QTest::newRow("merged") << httpReply("200 OK", kTwoPlaces)
                                << QStringList{"Graz", "Truro", "Ballarat"} << false;
        QTest::newRow("failing service") << httpReply("500 Internal Server Error", "")
                                         << QStringList{"Graz"} << true;
    }
    void onlineResultsFollowTheOfflineOnes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, names);
        QFETCH(bool, note);
        QTemporaryDir dir;
        const QString database = GazetteerFixture::buildFixtureDatabase(dir.path());
        QVERIFY(!database.isEmpty());
        FakeServer server;
        server.reply = reply;
        UserDefaults::standardUserDefaults().setString(PlaceLookupOnlineGeocoder::AddressDefaultsKey,
                                                       server.address().toString());
        PlaceLookupController lookup;
        lookup.setGeographicDatabasePath(database);
        ManagedObjectContext context;
        auto query = lookup.newPinQueryInCoreDataPackageControllerToLookUpNewPlace(&context);
        query->setQueryParameters(QStringLiteral("Graz"), {});
        PlaceLookupResultPlaces results;
        bool done = false;
        QVERIFY(query->queryPlacesWithCompletionHandler([&](const PlaceLookupResultPlaces &r) {
            results = r;
            done = true;
        }));
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QStringList found;
        for (const auto &result : results)
            found << result->geographicPlace().name;
        QCOMPARE(found, names);
        QVERIFY(!results.first()->isOnlineResult());
        QVERIFY(results.last()->isOnlineResult() || names.size() == 1);
        QCOMPARE(!query->resultsNote().isEmpty(), note);
        query->teardown();
        UserDefaults::standardUserDefaults().removeObjectForKey(PlaceLookupOnlineGeocoder::AddressDefaultsKey);
    }

    void onlyAnAllowedSetAddressIsUsed()
    {
        UserDefaults::standardUserDefaults().removeObjectForKey(PlaceLookupOnlineGeocoder::AddressDefaultsKey);
        QVERIFY(PlaceLookupOnlineGeocoder::configuredAddress().isEmpty());
        UserDefaults::standardUserDefaults().setString(PlaceLookupOnlineGeocoder::AddressDefaultsKey,
                                                       QStringLiteral("http://geocoder.example.org/search"));
        QVERIFY(PlaceLookupOnlineGeocoder::configuredAddress().isEmpty());
        UserDefaults::standardUserDefaults().removeObjectForKey(PlaceLookupOnlineGeocoder::AddressDefaultsKey);
    }

    void refusedAddressAsksNobody()
    {
        PlaceLookupOnlineGeocoder geocoder;
        bool answered = false;
        QString note;
        geocoder.search(QUrl(QStringLiteral("http://geocoder.example.org/")), QStringLiteral("Truro"), {},
                        [&](const PlaceLookupResultPlaces &results, const QString &n) {
                            answered = results.isEmpty();
                            note = n;
                        });
        QVERIFY(answered);
        QVERIFY(!note.isEmpty());
    }
};

ALR_TEST_MAIN(TestOnlineGeocoder)
#include "tst_onlinegeocoder.moc"
