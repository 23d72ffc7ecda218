// The face scanner: what it answers and when, each file scanned once (also across openings),
// the setting and the closing of the database stopping it, and the detector over real bytes.

#include "core/media/FaceDetector.h"
#include "core/media/VisionMediaScanner.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

class TestVisionMediaScanner : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;

    std::unique_ptr<CoreDataPackageController> openPackage(const QString &name)
    {
        auto package = std::make_unique<CoreDataPackageController>(QUrl::fromLocalFile(m_dir.filePath(name)));
        [&] {
            QVERIFY(package->open().isNull());
            QVERIFY(QDir().mkpath(package->mediaFolderPath()));
        }();
        return package;
    }
    MediaPicture *addPicture(CoreDataPackageController *package, const QSize &size = QSize(640, 480))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(120, 90, 60));
        const QString name = QStringLiteral("f%1.jpg").arg(++m_count);
        [&] { QVERIFY(image.save(QDir(package->mediaFolderPath()).filePath(name))); }();
        auto *picture = package->managedObjectContext()->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
        picture->setValue(QStringLiteral("fileName"), name);
        return picture;
    }

private slots:
    void initTestCase() { TestSupport::isolateEnvironment(); }
    void cleanup() { UserDefaults::standardUserDefaults().removeObjectForKey(VisionMediaScanner::EnabledDefaultsKey); }

    void answersLaterOnceAndFromDiskAfterReopening()
    {
        auto package = openPackage(QStringLiteral("Scan.alrpkg"));
        MediaPicture *picture = addPicture(package.get(), QSize(2000, 1500));
        VisionMediaScanner *scanner = package->visionMediaScanner();
        std::atomic<int> detections{0};
        QSize scannedSize;
        scanner->setDetector([&](const QImage &grey) {
            ++detections;
            scannedSize = grey.size();
            return QList<QRect>{QRect(100, 50, 200, 150)};
        });
        int notified = 0;
        NotificationCenter::defaultCenter().addObserver(
            this, VisionMediaScanner::DidUpdateInformationForMediaPictureNotification,
            static_cast<const BaseObject *>(picture), [&](const Notification &) { ++notified; });
        scanner->start();
        QVERIFY(!scanner->visionInformationForMediaPicture(picture));
        QTRY_COMPARE(notified, 1);
        NotificationCenter::defaultCenter().removeObserver(this);
        // Scanned as a copy at most 1024 long.
        QCOMPARE(scannedSize, QSize(1024, 768));
        const auto information = scanner->visionInformationForMediaPicture(picture);
        QVERIFY(information);
        QCOMPARE(information->faceInformations.size(), 1);
        // Relative, from the lower left: the face's top is 50 of 768 rows down.
        const QRectF face = information->faceInformations.first()->relativeFaceRect;
        QCOMPARE(face, QRectF(100.0 / 1024, 1 - (50.0 + 150.0) / 768, 200.0 / 1024, 150.0 / 768));
        // Asked again: the same answer, no second scan.
        QCOMPARE(scanner->visionInformationForMediaPicture(picture), information);
        QCOMPARE(scanner->scanCount(), 1);
        QVERIFY(QDir(scanner->cacheFolderPath()).exists());

        // Opened again: read from the cache folder, never scanned.
        const QString uniqueID = picture->uniqueID();
        QVERIFY(package->save().isNull());
        package->close();
        package = openPackage(QStringLiteral("Scan.alrpkg"));
        auto *again = static_cast<MediaPicture *>(
            package->managedObjectContext()->objectForUniqueID(uniqueID, QStringLiteral("MediaPicture")));
        QVERIFY(again);
        VisionMediaScanner *reopened = package->visionMediaScanner();
        reopened->setDetector([&](const QImage &) {
            ++detections;
            return QList<QRect>();
        });
        reopened->start();
        const auto cached = reopened->visionInformationForMediaPicture(again);
        QVERIFY(cached);
        QCOMPARE(cached->faceInformations.first()->relativeFaceRect, face);
        QCOMPARE(reopened->scanCount(), 0);
        QCOMPARE(detections.load(), 1);
        package->close();
    }

    void theSettingAndClosingStopIt()
    {
        auto package = openPackage(QStringLiteral("Stop.alrpkg"));
        MediaPicture *first = addPicture(package.get());
        MediaPicture *second = addPicture(package.get());
        VisionMediaScanner *scanner = package->visionMediaScanner();
        // Slow enough to be asked again while it runs.
        scanner->setDetector([](const QImage &) {
            QThread::msleep(200);
            return QList<QRect>();
        });
        UserDefaults::standardUserDefaults().setBool(VisionMediaScanner::EnabledDefaultsKey, false);
        scanner->start();
        QVERIFY(!scanner->isRunning());
        scanner->visionInformationForMediaPicture(first);
        QTest::qWait(100);
        QCOMPARE(scanner->scanCount(), 0);
        QCOMPARE(scanner->queuedCount(), 1);
        // Turned on: the queue is worked through.
        UserDefaults::standardUserDefaults().setBool(VisionMediaScanner::EnabledDefaultsKey, true);
        QTRY_COMPARE(scanner->scanCount(), 1);
        // Asked again during its scan, the picture is not scanned a second time.
        QVERIFY(scanner->isScanning());
        QVERIFY(!scanner->visionInformationForMediaPicture(first));
        QCOMPARE(scanner->queuedCount(), 0);
        QTRY_VERIFY(scanner->visionInformationForMediaPicture(first));
        // Stopped (the window closed): nothing more is scanned.
        scanner->stop();
        QVERIFY(!scanner->isRunning());
        scanner->visionInformationForMediaPicture(second);
        QTest::qWait(100);
        QCOMPARE(scanner->scanCount(), 1);
        // Closing the database drops the scanner with its queue.
        QPointer<VisionMediaScanner> guard(scanner);
        package->close();
        QVERIFY(!guard);
    }

    void theDetectorRunsOverRealBytes()
    {
        // The detector is a module of its own, opened on first use: it must be there.
        QVERIFY(FaceDetector::isAvailable());
        // No face photograph here: a plain picture and a drawn one must run without a fault
        // and find nothing; the set-up is paid once.
        QImage plain(640, 480, QImage::Format_Grayscale8);
        plain.fill(128);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(FaceDetector::detectFaces(plain.constBits(), plain.width(), plain.height(),
                                           int(plain.bytesPerLine())),
                 QList<QRect>());
        QImage drawn(500, 400, QImage::Format_Grayscale8);
        drawn.fill(200);
        QPainter painter(&drawn);
        painter.setBrush(QColor(90, 90, 90));
        painter.drawEllipse(150, 100, 200, 240);
        painter.end();
        const QList<QRect> found =
            FaceDetector::detectFaces(drawn.constBits(), drawn.width(), drawn.height(), int(drawn.bytesPerLine()));
        for (const QRect &r : found)
            QVERIFY(QRect(0, 0, 500, 400).contains(r));
        // Too small or broken input answers nothing.
        QCOMPARE(FaceDetector::detectFaces(nullptr, 100, 100, 100), QList<QRect>());
        QCOMPARE(FaceDetector::detectFaces(plain.constBits(), 10, 10, 10), QList<QRect>());
        qInfo("detector set-up and two scans: %lld ms", timer.elapsed());
    }

    // By hand: ARBORLORE_FACE_PHOTO names a photograph of one person facing the camera; the
    // scanner finds one face there, and the picture with its mark is written for a look.
    void aPhotographOfOneFaceGetsOneMark()
    {
        const QString path = qEnvironmentVariable("ARBORLORE_FACE_PHOTO");
        if (path.isEmpty() || !QFileInfo::exists(path))
            QSKIP("no face photograph given (ARBORLORE_FACE_PHOTO)");
        const QList<QRectF> faces = VisionMediaScanner::scanFile(path, &VisionMediaScanner::defaultDetector);
        QCOMPARE(faces.size(), 1);
        QImage photo(path);
        QVERIFY(!photo.isNull());
        photo = photo.convertToFormat(QImage::Format_RGB32);
        // Relative from the lower left; image rows from the top.
        const QRectF r = faces.first();
        const QRectF drawn(r.x() * photo.width(), (1 - r.y() - r.height()) * photo.height(),
                           r.width() * photo.width(), r.height() * photo.height());
        QPainter painter(&photo);
        painter.setPen(QPen(Qt::white, 3, Qt::DashLine));
        painter.drawRoundedRect(drawn, 8, 8);
        painter.end();
        QVERIFY(photo.save(TestSupport::outputDirectory() + QStringLiteral("/face-photo-mark.png")));
    }
};

QTEST_MAIN(TestVisionMediaScanner)
#include "tst_visionmediascanner.moc"
