// Face scanner figures: 1 000 generated 2000 x 1500 pictures, each attached to a person of a
// 10 000-person synthetic tree, are scanned by the package's scanner while the main thread keeps
// turning its event loop. Printed: the time per picture against a scaled QImageReader decode of
// the same file measured in the same run, the number of worker threads, the longest stall of
// the main thread and the resident memory the scan adds. Each bound is checked; the exit code
// is 1 when one is missed.
//
//   build/bin/bench_gallery [pictures]

#include "support/BenchSupport.h"

#include "core/media/VisionMediaScanner.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <mutex>

namespace {

// A picture with something to look at: gradients and shapes, so that the encoder and the
// detector have real work.
QImage makePicture(int index)
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 2000, 1500);
    gradient.setColorAt(0, QColor::fromHsv((index * 37) % 360, 120, 220));
    gradient.setColorAt(1, QColor::fromHsv((index * 91) % 360, 200, 80));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(quint32(index + 1));
    for (int i = 0; i < 30; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), 160, random.bounded(60, 250)));
        painter.drawEllipse(random.bounded(1900), random.bounded(1400), random.bounded(40, 400), random.bounded(40, 400));
    }
    return image;
}

double scaledDecodeMilliseconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QImageReader reader(path);
    reader.setScaledSize(QSize(1024, 768));
    const QImage image = reader.read();
    return image.isNull() ? -1 : timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_gallery: the face scanner per picture against a scaled QImageReader decode of the same file");
    QCoreApplication app(argc, argv);
    const int pictures = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1000;
    QTemporaryDir dir;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Gallery.alrpkg"))));
    if (!package.open().isNull()) {
        std::printf("cannot open the package\n");
        return 1;
    }
    ManagedObjectContext *context = package.managedObjectContext();
    BenchSupport::generateTreeForEditing(context, 10000);
    QDir().mkpath(package.mediaFolderPath());
    const ObjectList persons = context->allObjectsOfEntity(QStringLiteral("Person"));

    std::printf("making %d pictures of 2000 x 1500...\n", pictures);
    QList<MediaPicture *> media;
    double decodeTotal = 0;
    for (int i = 0; i < pictures; ++i) {
        const QString name = QStringLiteral("g%1.jpg").arg(i);
        const QString path = QDir(package.mediaFolderPath()).filePath(name);
        makePicture(i).save(path, "JPEG", 85);
        auto *picture = context->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
        picture->setValue(QStringLiteral("fileName"), name);
        static_cast<Person *>(persons[size_t(i) % persons.size()])->addMedia(picture);
        media.append(picture);
    }
    context->processPendingChanges();
    // The reference, measured in this run: a scaled decode of each file.
    for (int i = 0; i < pictures; ++i)
        decodeTotal += scaledDecodeMilliseconds(media[i]->pictureFilePath());
    const double decodePerPicture = decodeTotal / pictures;

    VisionMediaScanner *scanner = package.visionMediaScanner();
    QSet<Qt::HANDLE> workers;
    std::mutex workersMutex;
    scanner->setDetector([&](const QImage &grey) {
        {
            std::lock_guard<std::mutex> lock(workersMutex);
            workers.insert(QThread::currentThreadId());
        }
        return VisionMediaScanner::defaultDetector(grey);
    });
    int done = 0;
    NotificationCenter::defaultCenter().addObserver(
        &done, VisionMediaScanner::DidUpdateInformationForMediaPictureNotification, [&](const Notification &) { ++done; });

    const double memoryBefore = BenchSupport::residentMegabytes();
    double longestStall = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double stall = sinceTick.nsecsElapsed() / 1e6 - 5;
        longestStall = std::max(longestStall, stall);
        sinceTick.restart();
    });
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    ticker.start();
    scanner->start();
    // The main thread asks as the canvases do, one picture at a time, turning its event loop
    // between the asks (a canvas asks when it shows its picture).
    for (MediaPicture *picture : std::as_const(media)) {
        QElapsedTimer ask;
        ask.start();
        scanner->visionInformationForMediaPicture(picture);
        longestStall = std::max(longestStall, ask.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    while (done < pictures)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ticker.stop();
    const double scanPerPicture = total.nsecsElapsed() / 1e6 / pictures;
    const double memoryGrowth = BenchSupport::residentMegabytes() - memoryBefore;
    int faces = 0;
    for (MediaPicture *picture : std::as_const(media))
        if (const auto information = scanner->visionInformationForMediaPicture(picture))
            faces += int(information->faceInformations.size());

    std::printf("tree: %zu persons, %d pictures of 2000 x 1500\n", persons.size(), pictures);
    std::printf("scaled decode (reference): %.1f ms per picture\n", decodePerPicture);
    std::printf("scan: %.1f ms per picture (%.1f x the decode), %d faces found\n", scanPerPicture,
                scanPerPicture / decodePerPicture, faces);
    std::printf("worker threads used: %lld\n", qlonglong(workers.size()));
    std::printf("longest main-thread stall: %.1f ms\n", longestStall);
    std::printf("memory growth: %.1f MB\n", memoryGrowth);
    bool ok = true;
    const auto check = [&ok](bool good, const char *what) {
        std::printf("%s: %s\n", good ? "ok" : "MISSED", what);
        ok = ok && good;
    };
    check(scanPerPicture <= 8 * decodePerPicture, "per picture at most 8 x the scaled decode");
    check(scanPerPicture < 250, "per picture under 250 ms");
    check(workers.size() == 1, "one worker thread");
    check(longestStall <= 20, "no main-thread stall over 20 ms");
    check(memoryGrowth < 100, "memory growth under 100 MB");
    package.close();
    return ok ? 0 : 1;
}
