/*
 * Checks the coordinates read from a picture's EXIF data, first from bytes in memory, then through
 * the media objects of a package. The table feeds ExifCoordinate::fromData() with pictures made by
 * GpsJpeg, good ones and ones with a single defect, and expects either signed degrees or no value.
 * The second test writes such pictures into a package's media folder and asks BaseMedia objects
 * that refer to them by file name. There the folder and the files have to exist before the objects
 * are asked.
 */
#include "core/media/ExifCoordinate.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "support/GpsJpeg.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestExifCoordinate : public QObject
{
    Q_OBJECT

private slots:
    // South and west become negative: 12.0464 S, 77.0428 W is expected as -12.0464, -77.0428. Most
    // defective rows start from the good Zurich picture and change one thing, so a wrongly
    // accepted row points to its cause.
    void fromData_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        GpsJpeg zurich{47.3769, 8.5417};
        QTest::newRow("north east") << zurich.bytes() << true << 47.3769 << 8.5417;
        GpsJpeg lima{12.0464, 77.0428, 'S', 'W'};
        QTest::newRow("south west") << lima.bytes() << true << -12.0464 << -77.0428;
        GpsJpeg big = lima;
        // Same place, other byte order in the EXIF block; the result must not depend on it.
        big.bigEndian = true;
        QTest::newRow("big-endian") << big.bytes() << true << -12.0464 << -77.0428;
        GpsJpeg noRef = zurich;
        noRef.latitudeRef = 0;
        QTest::newRow("no latitude reference") << noRef.bytes() << false << 0.0 << 0.0;
        GpsJpeg badRef = zurich;
        badRef.longitudeRef = 'X';
        QTest::newRow("unknown reference") << badRef.bytes() << false << 0.0 << 0.0;
        GpsJpeg zero = zurich;
        zero.denominatorZero = true;
        QTest::newRow("zero denominator") << zero.bytes() << false << 0.0 << 0.0;
        // 95 degrees is well formed as a number but no latitude, so the range is checked as well
        // as the format.
        GpsJpeg beyond{95, 8.5};
        QTest::newRow("latitude beyond 90") << beyond.bytes() << false << 0.0 << 0.0;
        GpsJpeg noGps = zurich;
        noGps.withGps = false;
        QTest::newRow("EXIF without GPS") << noGps.bytes() << false << 0.0 << 0.0;
        QTest::newRow("not a picture") << QByteArray("GIF89a not really") << false << 0.0 << 0.0;
        QTest::newRow("cut-off EXIF") << zurich.bytes().left(40) << false << 0.0 << 0.0;
        QTest::newRow("empty") << QByteArray() << false << 0.0 << 0.0;
    }

    void fromData()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, found);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const std::optional<ExifCoordinate> c = ExifCoordinate::fromData(bytes);
        // Also protects the lines below: on a mismatch QCOMPARE leaves the function, so c is read
        // only when it has a value.
        QCOMPARE(c.has_value(), found);
        if (found) {
            // EXIF keeps an angle as fractions for degrees, minutes and seconds, so the decimal
            // value need not come back bit for bit. A millionth of a degree is about 11
            // centimetres on the ground.
            QVERIFY(std::abs(c->latitude - latitude) < 1e-6);
            QVERIFY(std::abs(c->longitude - longitude) < 1e-6);
        }
    }

    void picturesOfAPackage()
    {
        QTemporaryDir dir;
        CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Tree.alrpkg"))));
        // open() returns an error, so the negation means that there was none.
        QVERIFY(!package.open());
        ManagedObjectContext *context = package.managedObjectContext();
        QDir().mkpath(package.mediaFolderPath());
        // The lambda returns nothing, which lets QVERIFY be used inside it. A second call with the
        // same name replaces the file.
        auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile file(package.mediaFolderPath() + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write(QStringLiteral("zurich.jpg"), GpsJpeg{47.3769, 8.5417}.bytes());
        GpsJpeg noGps;
        noGps.withGps = false;
        write(QStringLiteral("plain.jpg"), noGps.bytes());
        // The cast is unchecked, so the entity passed in has to be a kind of BaseMedia. The file
        // name is stored as given, whether or not the file exists.
        auto media = [&](const char *entity, const char *file) {
            auto *m = static_cast<BaseMedia *>(context->insertNewObject(QLatin1String(entity)));
            m->setValue(QStringLiteral("fileName"), QLatin1String(file));
            return m;
        };
        BaseMedia *picture = media("MediaPicture", "zurich.jpg");
        QVERIFY(picture->hasCoordinateFromExif());
        QVERIFY(std::abs(picture->latitudeFromExifData() - 47.3769) < 1e-6);
        QVERIFY(std::abs(picture->longitudeFromExifData() - 8.5417) < 1e-6);
        QVERIFY(!media("MediaPicture", "plain.jpg")->hasCoordinateFromExif());
        QVERIFY(!media("MediaPicture", "missing.jpg")->hasCoordinateFromExif());
        QVERIFY(!media("MediaPicture", "../zurich.jpg")->hasCoordinateFromExif());
        QVERIFY(!media("MediaPDF", "zurich.jpg")->hasCoordinateFromExif()); // pictures only
        // Without a coordinate the getter returns 0.0, which is also a real latitude on the
        // equator. hasCoordinateFromExif() is what tells the two apart.
        QCOMPARE(media("MediaPDF", "zurich.jpg")->latitudeFromExifData(), 0.0);

        // A replaced file is read again.
        write(QStringLiteral("zurich.jpg"), GpsJpeg{12.0464, 77.0428, 'S', 'W'}.bytes() + QByteArray(10, '\0'));
        // The new latitude is south, so adding 12.0464 to the expected -12.0464 gives 0. The ten
        // extra bytes change the file's length, a difference that remains even if both versions
        // were written within one tick of the file's time stamp.
        QVERIFY(std::abs(picture->latitudeFromExifData() + 12.0464) < 1e-6);
        package.close();
    }
};

ALR_TEST_MAIN(TestExifCoordinate)
#include "tst_exifcoordinate.moc"
