/*
 * Exercises the run that rewrites heavy, very high quality JPEGs in a package's media folder,
 * using real packages in temporary directories. The helpers draw pictures and encode them in
 * memory; a test stores them as media, saves, runs the recompressor and then checks both the
 * records and the files on disk. Progress reaches the test through a handler whose return value
 * decides whether the run goes on, and two tests use it to stop or kill a run at a chosen medium.
 * The kill test starts its own executable again as a child process, so two of the slots work as a
 * pair and talk through environment variables.
 */
#include "core/maintenance/DatabaseMediaRecompressor.h"

#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"

#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace {

// A picture with detail everywhere, so that its JPEG stays large at a high quality.
QImage noisyPicture(const QSize &size, quint32 seed)
{
    // Format_RGB32 stores a pixel as one 32-bit QRgb, which is what allows the scan lines to be
    // written through a QRgb pointer below.
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed makes the picture the same in every run, so file sizes compared with a
    // threshold do not vary; different seeds give the media of one test different contents.
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(int(random.bounded(256)), (x * 7 + y) & 0xff, int(random.bounded(256)));
    }
    return image;
}

// Large flat areas are the counterpart to the noise: the JPEG stays small even at many pixels, so
// pixel size and file size can be tested apart from each other.
QImage plainPicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size / 2), QColor(230, 120, 40));
    return image;
}

// Returns the bytes of the image file. For a JPEG, turn is written as orientation metadata and the
// pixels stay as they are, so a 1600 x 1200 image with a 90 degree turn is stored as 1600 x 1200
// but shows as 1200 x 1600.
QByteArray encoded(const QImage &image, const char *format, int quality,
                   QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
{
    QByteArray data;
    QBuffer buffer(&data);
    // The buffer has to be open for writing before the writer uses it; what is written lands in
    // data, which the buffer only points to.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setTransformation(turn);
    writer.write(image);
    return data;
}

// A JPEG above LargeFileBytes written at a quality above HighQuality: one that a run rewrites.
QByteArray heavyJpeg(quint32 seed, const QSize &size = QSize(1600, 1200),
                     QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
{
    // Quality 97 and noise are both needed: the table further down has a noisy picture at 88 and a
    // plain one at 97, and neither of them is rewritten.
    return encoded(noisyPicture(size, seed), "jpeg", 97, turn);
}

// One row of the rewrite test: what goes into the package and what is expected of it afterwards.
struct Picture
{
    // Also stored as the title of the medium and used to find the row again after reopening, so
    // names must differ between rows.
    const char *name;
    QByteArray data;
    bool rewritten;
    QSize sizeAfter; // as the picture shows, after its orientation
};

} // namespace

class TestDatabaseMediaRecompressor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void qualityIsReadFromTheTables_data();
    void qualityIsReadFromTheTables();
    void largeJpegsAreRewrittenAndTheRestStays();
    void stoppingKeepsWhatWasDone();
    void readOnlyDatabaseIsLeftAlone();
    void aKilledRunLeavesEveryMediumItsFile_data();
    void aKilledRunLeavesEveryMediumItsFile();
    void recompressUntilKilled();
};

// Seven qualities from 30 to 100, each a row named after its number.
void TestDatabaseMediaRecompressor::qualityIsReadFromTheTables_data()
{
    QTest::addColumn<int>("quality");
    for (int quality : {30, 50, 75, 85, 90, 95, 100})
        QTest::newRow(qPrintable(QString::number(quality))) << quality;
}

void TestDatabaseMediaRecompressor::qualityIsReadFromTheTables()
{
    QFETCH(int, quality);
    const QByteArray data = encoded(plainPicture(QSize(64, 48)), "jpeg", quality);
    // JPEG quantisation tables hold rounded integers, so a quality computed back from them can be
    // slightly off; 2 steps either way are accepted.
    QVERIFY(qAbs(DatabaseMediaRecompressor::estimatedJpegQuality(data) - quality) <= 2);
    // -1 is the answer for data that is no JPEG.
    QCOMPARE(DatabaseMediaRecompressor::estimatedJpegQuality(encoded(plainPicture(QSize(8, 8)), "png", 0)), -1);
    // Twenty bytes cannot hold a quantisation table, whose 8-bit form alone has 64 entries, so a
    // JPEG cut this short has to give -1 as well.
    QCOMPARE(DatabaseMediaRecompressor::estimatedJpegQuality(data.left(20)), -1);
}

void TestDatabaseMediaRecompressor::largeJpegsAreRewrittenAndTheRestStays()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tree.alrpkg"));
    // Wide but with few rows and an alpha channel, which a JPEG could not keep.
    QImage transparent(3500, 120, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    // No picture is made smaller in pixels: only the files of heavy, very high quality ones.
    const QList<Picture> pictures = {
        {"wide at a usual quality", encoded(plainPicture(QSize(4000, 3000)), "jpeg", 80), false, QSize(4000, 3000)},
        {"heavy at a high quality", heavyJpeg(1), true, QSize(1600, 1200)},
        {"heavy at a usual quality", encoded(noisyPicture(QSize(1600, 1200), 2), "jpeg", 88), false, QSize(1600, 1200)},
        {"small at a high quality", encoded(plainPicture(QSize(800, 600)), "jpeg", 97), false, QSize(800, 600)},
        {"transparent PNG", encoded(transparent, "png", 0), false, QSize(3500, 120)},
        {"wide and heavy", heavyJpeg(3, QSize(3400, 600)), true, QSize(3400, 600)},
        {"turned", heavyJpeg(4, QSize(1600, 1200), QImageIOHandler::TransformationRotate90), true, QSize(1200, 1600)},
    };
    // Guards the fixture: these four rows must be above the size limit. Row 2 is among them though
    // it is not rewritten, so that its quality of 88 is the only thing that can keep it out.
    for (int heavy : {1, 2, 5, 6})
        QVERIFY(pictures[heavy].data.size() > DatabaseMediaRecompressor::LargeFileBytes);
    QStringList oldNames;
    {
        // The block closes this package before the same path is opened again below, so the later
        // checks see what is on disk and not objects still in memory.
        CoreDataPackageController package{QUrl::fromLocalFile(path)};
        // A result that converts to false means success here, hence the negation on open, save and
        // setIsInReadOnlyMode throughout.
        QVERIFY(!package.open());
        ManagedObjectContext *context = package.managedObjectContext();
        for (const Picture &p : pictures) {
            // The PNG is added with the jpg suffix too, so a run cannot leave it out because of
            // the suffix it was given.
            const QString name = package.addMediaFileWithData(p.data, QStringLiteral("jpg"));
            QVERIFY(!name.isEmpty());
            auto *media = context->insertNew<BaseMedia>(QStringLiteral("MediaPicture"));
            media->setValue(QStringLiteral("title"), QString::fromLatin1(p.name));
            media->setValue(QStringLiteral("fileName"), name);
            // These bytes are no picture. If they are still there later, the thumbnail was not
            // touched; if a PNG loads instead, it was made anew.
            media->setValue(QStringLiteral("thumbnailData"), QByteArray("old thumbnail"));
            oldNames << name;
        }
        context->processPendingChanges();
        QVERIFY(!package.save());

        DatabaseMediaRecompressor recompressor(&package);
        int examined = 0;
        // Asking for the candidates rewrites nothing, as the run below still finds its 3 (rows 1,
        // 5 and 6). The number examined covers the media that are passed over too.
        QCOMPARE(int(recompressor.mediaToRecompress(&examined).size()), 3);
        QCOMPARE(examined, 7);
        QList<int> progress;
        // Returning true lets the run go on. A wrong total would return false, cancel the run and
        // so fail the checks that follow.
        recompressor.setProgressHandler([&](int done, int total) {
            progress << done;
            return total == 7;
        });
        QCOMPARE(recompressor.recompressMedia(), 3);
        QCOMPARE(recompressor.evaluatedMedia(), 7);
        // The handler is called once per medium evaluated, not once per medium rewritten: 7 calls
        // for 3 rewrites.
        QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QVERIFY(recompressor.failures().isEmpty());
        QVERIFY(!recompressor.wasCanceled());
        // Nothing of it can be undone.
        QCOMPARE(context->undoStack()->count(), 0);
    }
    // What the saved package holds: every medium names a complete file of its pixel size.
    CoreDataPackageController package{QUrl::fromLocalFile(path)};
    QVERIFY(!package.open());
    ManagedObjectContext *context = package.managedObjectContext();
    const QDir media(package.mediaFolderPath());
    // 4 files left alone plus 3 new ones. A total of 10 would mean that the replaced files were
    // not removed after the save.
    QCOMPARE(int(media.entryList(QDir::Files).size()), 7);
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("MediaPicture"))) {
        auto *medium = static_cast<BaseMedia *>(object);
        const QString title = medium->value(QStringLiteral("title")).toString();
        // The media are matched to their rows by title, so the test does not depend on the order
        // in which the context returns them.
        const auto it = std::find_if(pictures.begin(), pictures.end(),
                                     [&](const Picture &p) { return title == QLatin1String(p.name); });
        QVERIFY(it != pictures.end());
        const int index = int(it - pictures.begin());
        const QString name = medium->value(QStringLiteral("fileName")).toString();
        // A rewritten picture gets a new file name instead of being overwritten in place; an
        // untouched one keeps its name.
        QCOMPARE(name != oldNames[index], it->rewritten);
        QImageReader reader(medium->mediaFilePath());
        // Applies the orientation while reading, so the size compared below is the one a viewer
        // would show.
        reader.setAutoTransform(true);
        const QImage shown = reader.read();
        QVERIFY2(!shown.isNull(), qPrintable(title));
        QCOMPARE(shown.size(), it->sizeAfter);
        if (!it->rewritten) {
            QCOMPARE(QFileInfo(medium->mediaFilePath()).size(), qint64(it->data.size()));
            QCOMPARE(medium->value(QStringLiteral("thumbnailData")).toByteArray(), QByteArray("old thumbnail"));
            continue;
        }
        QVERIFY2(!media.exists(oldNames[index]), qPrintable(title));
        QVERIFY2(QFileInfo(medium->mediaFilePath()).size() < it->data.size(), qPrintable(title));
        // The stored dimensions follow the picture as shown: for the turned row the width is 1200
        // and the height 1600.
        QCOMPARE(medium->value(QStringLiteral("pixelWidth")).toInt(), it->sizeAfter.width());
        QCOMPARE(medium->value(QStringLiteral("pixelHeight")).toInt(), it->sizeAfter.height());
        QFile file(medium->mediaFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The new file must really be written at the target quality; the tolerance is the same as
        // in the test of the estimate.
        QVERIFY(qAbs(DatabaseMediaRecompressor::estimatedJpegQuality(file.readAll())
                     - DatabaseMediaRecompressor::RecompressQuality) <= 2);
        QImage thumbnail;
        QVERIFY(thumbnail.loadFromData(medium->value(QStringLiteral("thumbnailData")).toByteArray(), "PNG"));
        // The longer side is scaled to the limit exactly, whichever of the two it is, so the
        // turned picture is held to the same rule as the wide ones.
        QVERIFY(std::max(thumbnail.width(), thumbnail.height()) == DatabaseMediaRecompressor::ThumbnailSide);
        // A turned picture is stored the way it shows, without an orientation to apply.
        QImageReader plain(medium->mediaFilePath());
        // With the transformation off, a size of 1200 x 1600 can only come from pixels that were
        // turned themselves.
        plain.setAutoTransform(false);
        QCOMPARE(plain.size(), it->sizeAfter);
    }
    // A second run finds nothing more to do.
    DatabaseMediaRecompressor again(&package);
    // The rewritten files are now at the lower quality and no longer qualify, so repeated runs do
    // not degrade a picture further.
    QCOMPARE(again.recompressMedia(), 0);
    QCOMPARE(again.evaluatedMedia(), 7);
}

// Cancels after the first of three heavy pictures and checks that the finished one is kept in a
// consistent state.
void TestDatabaseMediaRecompressor::stoppingKeepsWhatWasDone()
{
    QTemporaryDir dir;
    CoreDataPackageController package{QUrl::fromLocalFile(dir.filePath(QStringLiteral("Tree.alrpkg")))};
    QVERIFY(!package.open());
    ManagedObjectContext *context = package.managedObjectContext();
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        auto *media = context->insertNew<BaseMedia>(QStringLiteral("MediaPicture"));
        names << package.addMediaFileWithData(heavyJpeg(10 + quint32(i)), QStringLiteral("jpg"));
        media->setValue(QStringLiteral("fileName"), names.last());
    }
    context->processPendingChanges();
    QVERIFY(!package.save());
    DatabaseMediaRecompressor recompressor(&package);
    // Called with done = 1 after the first medium, this returns false. The medium just finished
    // still counts, which is why one rewrite and one evaluation are expected.
    recompressor.setProgressHandler([](int done, int) { return done < 1; });
    QCOMPARE(recompressor.recompressMedia(), 1);
    QVERIFY(recompressor.wasCanceled());
    QCOMPARE(recompressor.evaluatedMedia(), 1);
    // The one done is saved; the others and their files are as they were.
    QVERIFY(!context->hasChanges());
    // One old file was replaced by one new file, so the number of files stays 3.
    QCOMPARE(int(QDir(package.mediaFolderPath()).entryList(QDir::Files).size()), 3);
    // Counts the media that still have their first file name; with one rewritten, 2 must remain.
    int untouched = 0;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("MediaPicture")))
        untouched += names.contains(object->value(QStringLiteral("fileName")).toString()) ? 1 : 0;
    QCOMPARE(untouched, 2);
}

// The picture would qualify for a rewrite, so only the read-only mode can be the reason for a
// result of 0.
void TestDatabaseMediaRecompressor::readOnlyDatabaseIsLeftAlone()
{
    QTemporaryDir dir;
    CoreDataPackageController package{QUrl::fromLocalFile(dir.filePath(QStringLiteral("Tree.alrpkg")))};
    QVERIFY(!package.open());
    ManagedObjectContext *context = package.managedObjectContext();
    auto *media = context->insertNew<BaseMedia>(QStringLiteral("MediaPicture"));
    const QString name = package.addMediaFileWithData(heavyJpeg(20), QStringLiteral("jpg"));
    media->setValue(QStringLiteral("fileName"), name);
    context->processPendingChanges();
    QVERIFY(!package.save());
    // Switched on only after the save, because the set-up itself has to write to the package.
    QVERIFY(!package.setIsInReadOnlyMode(true));
    DatabaseMediaRecompressor recompressor(&package);
    QCOMPARE(recompressor.recompressMedia(), 0);
    QCOMPARE(media->value(QStringLiteral("fileName")).toString(), name);
    QCOMPARE(int(QDir(package.mediaFolderPath()).entryList(QDir::Files).size()), 1);
}

void TestDatabaseMediaRecompressor::aKilledRunLeavesEveryMediumItsFile_data()
{
    // The value of done at which the child kills itself. With three media, 3 is the last progress
    // call, when all new files are written but nothing is saved.
    QTest::addColumn<int>("killedAfter");
    QTest::newRow("after the first picture") << 1;
    QTest::newRow("after the last picture, before the save") << 3;
}

// Checks the order a run must keep: write new files, save the records, and only then remove the
// old files. With any other order a kill could leave a record naming a file that is gone.
void TestDatabaseMediaRecompressor::aKilledRunLeavesEveryMediumItsFile()
{
    QFETCH(int, killedAfter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tree.alrpkg"));
    QStringList names;
    {
        CoreDataPackageController package{QUrl::fromLocalFile(path)};
        QVERIFY(!package.open());
        ManagedObjectContext *context = package.managedObjectContext();
        for (int i = 0; i < 3; ++i) {
            auto *media = context->insertNew<BaseMedia>(QStringLiteral("MediaPicture"));
            names << package.addMediaFileWithData(heavyJpeg(30 + quint32(i)), QStringLiteral("jpg"));
            media->setValue(QStringLiteral("fileName"), names.last());
        }
        context->processPendingChanges();
        QVERIFY(!package.save());
    }
    // A run in a process of its own, killed in the middle.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ALR_RECOMPRESS_PACKAGE"), path);
    environment.insert(QStringLiteral("ALR_RECOMPRESS_KILLED_AFTER"), QString::number(killedAfter));
    child.setProcessEnvironment(environment);
    // The function name as argument makes the test executable run that one slot, on the package
    // closed above.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("recompressUntilKilled")});
    QVERIFY(child.waitForFinished(60000));
    // Death by a signal is reported as CrashExit. A normal exit would mean that the child never
    // reached the kill.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    CoreDataPackageController package{QUrl::fromLocalFile(path)};
    QVERIFY(!package.open());
    QStringList named;
    for (BaseObject *object : package.managedObjectContext()->allObjectsOfEntity(QStringLiteral("MediaPicture"))) {
        auto *medium = static_cast<BaseMedia *>(object);
        named << medium->value(QStringLiteral("fileName")).toString();
        QVERIFY2(!QImage(medium->mediaFilePath()).isNull(), qPrintable(named.last()));
    }
    named.sort();
    names.sort();
    // Nothing was saved: the media name their old files, which are all still there.
    QCOMPARE(named, names);
    // The new files that were written complete stay behind, unnamed; a later run does the work.
    QCOMPARE(int(QDir(package.mediaFolderPath()).entryList(QDir::Files).size()), 3 + killedAfter);
    // The records still name the old heavy files, so all 3 are done again, including those whose
    // new files were already written.
    DatabaseMediaRecompressor again(&package);
    QCOMPARE(again.recompressMedia(), 3);
}

void TestDatabaseMediaRecompressor::recompressUntilKilled()
{
    const QString path = qEnvironmentVariable("ALR_RECOMPRESS_PACKAGE");
    // An ordinary run of all tests calls this slot too, without the variable, and must skip it.
    if (path.isEmpty())
        QSKIP("the child process of aKilledRunLeavesEveryMediumItsFile");
    const int killedAfter = qEnvironmentVariableIntValue("ALR_RECOMPRESS_KILLED_AFTER");
    CoreDataPackageController package{QUrl::fromLocalFile(path)};
    QVERIFY(!package.open());
    DatabaseMediaRecompressor recompressor(&package);
    // SIGKILL cannot be handled, so no destructor or clean-up code runs in the child, much as in a
    // power cut or a forced quit.
    recompressor.setProgressHandler([killedAfter](int done, int) {
        if (done == killedAfter)
            ::kill(::getpid(), SIGKILL);
        return true;
    });
    recompressor.recompressMedia();
}

ALR_TEST_MAIN(TestDatabaseMediaRecompressor)
#include "tst_databasemediarecompressor.moc"
