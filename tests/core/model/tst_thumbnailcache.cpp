#include "core/model/ThumbnailCache.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <QThread>

class TestThumbnailCache : public QObject
{
    Q_OBJECT

private slots:
    void requestsDecodeOffTheMainThreadAndAreCached()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(path));
        ThumbnailCache cache;
        QObject receiver;
        QList<QImage> delivered;
        QThread *deliveredOn = nullptr;
        cache.requestThumbnailForFile(path, QSize(50, 50), QRectF(), &receiver, [&](const QImage &image) {
            delivered.append(image);
            deliveredOn = QThread::currentThread();
        });
        QVERIFY(delivered.isEmpty());
        QTRY_COMPARE(delivered.size(), 1);
        QCOMPARE(deliveredOn, QThread::currentThread());
        QCOMPARE(delivered.first().size(), QSize(50, 50));
        QCOMPARE(cache.pendingRequestCount(), 0);
        // Cached: handed over at once, without decoding again.
        const int decodes = cache.decodeCount();
        cache.requestThumbnailForFile(path, QSize(50, 50), QRectF(), &receiver,
                                      [&](const QImage &image) { delivered.append(image); });
        QCOMPARE(delivered.size(), 2);
        QCOMPARE(cache.decodeCount(), decodes);
    }

    void aBrokenFileGivesANullImageAndAGoneReceiverNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        ThumbnailCache cache;
        QObject receiver;
        int calls = 0;
        bool null = false;
        cache.requestThumbnailForFile(path, QSize(40, 40), QRectF(), &receiver, [&](const QImage &image) {
            ++calls;
            null = image.isNull();
        });
        QTRY_COMPARE(calls, 1);
        QVERIFY(null);
        auto *gone = new QObject;
        int goneCalls = 0;
        cache.requestThumbnailForFile(dir.filePath(QStringLiteral("other.png")), QSize(40, 40),
                                      QRectF(), gone, [&](const QImage &) { ++goneCalls; });
        delete gone;
        QTRY_COMPARE(cache.pendingRequestCount(), 0);
        QCOMPARE(goneCalls, 0);
    }
};

ALR_TEST_MAIN(TestThumbnailCache)
#include "tst_thumbnailcache.moc"
