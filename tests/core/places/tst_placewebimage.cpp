#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "core/model/Place.h"
#include "core/places/PlaceWebLinksControllerResultImage.h"
#include "support/FakeHttpServer.h"
#include "support/StoredZip.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QImage>
#include <QtEndian>

namespace {

QByteArray pngOf(const QSize &size)
{
    return TestSupport::encodedPlainImage(size, "PNG");
}

// The start of a PNG that claims the size: its header chunk and nothing more.
QByteArray pngHeaderClaiming(quint32 width, quint32 height)
{
    QByteArray chunk("IHDR");
    char number[4];
    qToBigEndian(width, number);
    chunk.append(number, 4);
    qToBigEndian(height, number);
    chunk.append(number, 4);
    chunk.append("\x08\x02\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    qToBigEndian(quint32(13), number);
    png.append(number, 4);
    png.append(chunk);
    qToBigEndian(crc32OfData(chunk), number);
    png.append(number, 4);
    return png;
}

} // namespace

class TestPlaceWebImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.listen()); }

    void downloads_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<QSize>("expected"); // invalid: no image
        QTest::newRow("picture") << QByteArray("/ok.png") << 200 << pngOf({300, 200}) << QByteArray() << true
                                 << QSize(300, 200);
        QTest::newRow("wide picture is scaled") << QByteArray("/wide.png") << 200 << pngOf({5000, 100})
                                                << QByteArray() << true << QSize(4096, 81);
        QTest::newRow("not found") << QByteArray("/missing.png") << 404 << pngOf({10, 10}) << QByteArray() << true
                                   << QSize();
        QTest::newRow("redirect is not followed")
            << QByteArray("/moved.png") << 302 << QByteArray() << QByteArray("Location: /ok.png\r\n") << true << QSize();
        QTest::newRow("not a picture") << QByteArray("/text.png") << 200 << QByteArray("hello") << QByteArray() << true
                                       << QSize();
        QTest::newRow("announced too large")
            << QByteArray("/huge.png") << 200 << pngOf({10, 10}) << QByteArray("Content-Length: 30000000\r\n") << false
            << QSize();
    }
    void downloads()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, headers);
        QFETCH(bool, withLength);
        QFETCH(QSize, expected);
        FakeHttpServer::Route route;
        route.status = status;
        route.body = body;
        route.headers = headers;
        route.withLength = withLength;
        route.hangHalfway = !withLength;
        m_server.routes.insert(path, route);

        QImage preview(40, 30, QImage::Format_RGB32);
        preview.fill(Qt::red);
        PlaceWebLinksControllerResultImage result(preview, m_server.baseUrl().resolved(QUrl(QString::fromLatin1(path))));
        bool answered = false;
        QImage loaded;
        result.loadFullImageWithCompletionHandler([&](const QImage &image) {
            answered = true;
            loaded = image;
        });
        QVERIFY(!answered);
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
        QCOMPARE(loaded.isNull(), !expected.isValid());
        if (expected.isValid())
            QCOMPARE(loaded.size(), expected);
        QCOMPARE(result.fullImage().size(), loaded.size());
        QCOMPARE(m_server.requests.last().target, path);
        QVERIFY(m_server.requests.last().headers.value("user-agent").startsWith("Arborlore/"));
    }

    void addressesOutsideTheRuleAreNotFetched_data()
    {
        QTest::addColumn<QUrl>("address");
        QTest::newRow("plain http elsewhere") << QUrl("http://example.org/a.png");
        QTest::newRow("file") << QUrl("file:///etc/passwd");
        QTest::newRow("with a password") << QUrl("https://user:secret@example.org/a.png");
    }
    void addressesOutsideTheRuleAreNotFetched()
    {
        QFETCH(QUrl, address);
        const qsizetype before = m_server.requests.size();
        PlaceWebLinksControllerResultImage result(QImage(8, 8, QImage::Format_RGB32), address);
        bool answered = false;
        QImage loaded(1, 1, QImage::Format_RGB32);
        result.loadFullImageWithCompletionHandler([&](const QImage &image) {
            answered = true;
            loaded = image;
        });
        QTRY_VERIFY(answered);
        QVERIFY(loaded.isNull());
        QCOMPARE(m_server.requests.size(), before);
    }

    // A served picture is read only as a raster picture whose bytes fit the content type: an
    // SVG would draw any file of this computer into the image the place keeps.
    void onlyRasterPicturesAreRead_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("hasImage");
        const QString local = QDir(TestSupport::temporaryHome()).filePath(QStringLiteral("secret.png"));
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngOf({40, 30}));
        file.close();
        const QByteArray svg =
            "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
            "width='40' height='30'><image width='40' height='30' xlink:href='"
            + QFile::encodeName(local) + "'/></svg>";
        QTest::newRow("svg naming a local file") << svg << QByteArray("image/svg+xml") << false;
        QTest::newRow("svg served as png") << svg << QByteArray("image/png") << false;
        QTest::newRow("png served as jpeg") << pngOf({40, 30}) << QByteArray("image/jpeg") << false;
        QTest::newRow("png") << pngOf({40, 30}) << QByteArray("image/png") << true;
        QTest::newRow("png with a parameter") << pngOf({40, 30}) << QByteArray("image/PNG; q=1")
                                              << true;
    }
    void onlyRasterPicturesAreRead()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, hasImage);
        FakeHttpServer::Route route;
        route.body = body;
        route.contentType = contentType;
        m_server.routes.insert("/typed", route);
        PlaceWebLinksControllerResultImage result(QImage(), m_server.baseUrl().resolved(QUrl("/typed")));
        bool answered = false;
        QImage loaded;
        result.loadFullImageWithCompletionHandler([&](const QImage &image) {
            answered = true;
            loaded = image;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
        QCOMPARE(!loaded.isNull(), hasImage);
        if (hasImage)
            QCOMPARE(loaded.size(), QSize(40, 30));
    }

    // A server that is never silent for long but sends a byte now and then is cut at the
    // download's deadline, not when it pleases.
    void slowServerIsCutAtTheDeadline()
    {
        FakeHttpServer::Route route;
        // A picture (with bytes after its end, which readers pass over) that would take more
        // than ten seconds in all.
        route.body = pngOf({20, 20}) + QByteArray(300, '\0');
        route.trickleMilliseconds = 40;
        m_server.routes.insert("/trickle.png", route);
        PlaceWebLinksControllerResultImage result(QImage(), m_server.baseUrl().resolved(QUrl("/trickle.png")));
        result.setDownloadTimeout(600);
        bool answered = false;
        QImage loaded(1, 1, QImage::Format_RGB32);
        QElapsedTimer timer;
        timer.start();
        result.loadFullImageWithCompletionHandler([&](const QImage &image) {
            answered = true;
            loaded = image;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
        QVERIFY(timer.elapsed() >= 500);
        QVERIFY(loaded.isNull());
    }

    void withoutAnAddressThePreviewIsTheFullImage()
    {
        QImage preview(64, 48, QImage::Format_RGB32);
        preview.fill(Qt::blue);
        PlaceWebLinksControllerResultImage result(preview, QStringLiteral("Harbour"));
        QImage loaded;
        result.loadFullImageWithCompletionHandler([&](const QImage &image) { loaded = image; });
        QTRY_VERIFY(!loaded.isNull());
        QCOMPARE(loaded.size(), QSize(64, 48));
    }

    void releasedDuringTheLoadNeverAnswers()
    {
        FakeHttpServer::Route slow;
        slow.body = pngOf({50, 50});
        slow.hangHalfway = true;
        m_server.routes.insert("/slow.png", slow);
        bool answered = false;
        {
            PlaceWebLinksControllerResultImage result(QImage(), m_server.baseUrl().resolved(QUrl("/slow.png")));
            result.loadFullImageWithCompletionHandler([&](const QImage &) { answered = true; });
            QTRY_VERIFY(!m_server.requests.isEmpty() && m_server.requests.last().target == "/slow.png");
        }
        QTest::qWait(100);
        QVERIFY(!answered);
    }

    void decodingIsLimited()
    {
        QVERIFY(PlaceWebLinksControllerResultImage::decodedImage(pngHeaderClaiming(20000, 20000)).isNull());
        QVERIFY(PlaceWebLinksControllerResultImage::decodedImage(QByteArray()).isNull());
        QCOMPARE(PlaceWebLinksControllerResultImage::decodedImage(pngOf({100, 6000})).size(), QSize(68, 4096));
    }

    void theDownloadedImageIsTheOneAdded()
    {
        QTemporaryDir dir;
        CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath("Images.alrpkg")));
        QCOMPARE(package.open(), Error());
        ManagedObjectContext *context = package.managedObjectContext();
        auto *place = static_cast<Place *>(context->createNewPlace());
        FakeHttpServer::Route route;
        route.body = pngOf({320, 240});
        m_server.routes.insert("/full.png", route);
        PlaceWebLinksControllerResultImage result(QImage(32, 24, QImage::Format_RGB32),
                                                  m_server.baseUrl().resolved(QUrl("/full.png")));
        QImage loaded;
        result.loadFullImageWithCompletionHandler([&](const QImage &image) { loaded = image; });
        QTRY_VERIFY(!loaded.isNull());
        bool added = false;
        result.addFullImageToPlace(place, [&](bool ok) { added = ok; });
        QVERIFY(added);
        const ObjectList pictures = context->allObjectsOfEntity(QStringLiteral("MediaPicture"));
        QCOMPARE(int(pictures.size()), 1);
        const QString file = QDir(package.mediaFolderPath()).filePath(pictures.front()->value("fileName").toString());
        QCOMPARE(QImage(file).size(), QSize(320, 240));
        package.close();
    }

private:
    FakeHttpServer m_server;
};

ALR_TEST_MAIN(TestPlaceWebImage)
#include "tst_placewebimage.moc"
