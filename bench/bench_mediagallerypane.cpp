// Media gallery figures: 10 000 generated JPEG pictures (640 x 480 to 1600 x 1200, made once in
// parallel into a folder kept between runs) attached to persons of synthetic trees. Measured per
// tree size, each against the least work doing the same job in the same run:
//   - the first item tree of the media list, against a plain loop grouping the relations by
//     their objects;
//   - the first screen of thumbnails of the gallery's list view;
//   - all thumbnails through the shared cache, against a parallel scaled QImageReader decode of
//     the same files on as many threads, with the longest main-thread stall (5 ms ticker) and
//     the resident memory the pass adds;
//   - a second opening, its thumbnails read back from the disk cache: the first screen and the
//     whole pass against generating;
//   - scrolling the whole list a page at a time: the longest frame.
// The cache folder starts with as many copies in the flat layout of earlier versions as there
// are pictures; they must be gone once the first pass is on disk, the first screen unslowed.
// Each bound is checked; the exit code is 1 when one is missed.
//
//   build/bin/bench_mediagallerypane [pictures] [persons ...]   (default 10000, trees 10000 100000)

#include "support/BenchSupport.h"

#include "core/media/MediaContainerListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/ThumbnailCache.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/MediaContainerListView.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdio>

#include <unistd.h>

namespace {

constexpr int ThumbnailSide = 128;

QSize sizeOfPicture(int index)
{
    static const QSize sizes[] = {QSize(640, 480), QSize(800, 600), QSize(1024, 768), QSize(1280, 960), QSize(1600, 1200)};
    const QSize size = sizes[index % 5];
    return index % 3 == 0 ? size.transposed() : size;
}

// The pictures, made once into a folder kept between runs (in parallel on all cores).
QString pictureFolder(int count)
{
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                               .filePath(QStringLiteral("arborlore-bench-gallery/%1").arg(count));
    QDir().mkpath(folder);
    std::atomic<int> made{0};
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("p%1.jpg").arg(i));
        if (QFileInfo::exists(path))
            continue;
        QThreadPool::globalInstance()->start([path, i, &made] {
            QImage image(sizeOfPicture(i), QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, image.width(), image.height());
            gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 120, 220));
            gradient.setColorAt(1, QColor::fromHsv((i * 91) % 360, 200, 80));
            painter.fillRect(image.rect(), gradient);
            QRandomGenerator random(quint32(i + 1));
            for (int s = 0; s < 12; ++s) {
                painter.setBrush(QColor::fromHsv(random.bounded(360), 160, random.bounded(60, 250)));
                painter.drawEllipse(random.bounded(image.width()), random.bounded(image.height()),
                                    random.bounded(40, 300), random.bounded(40, 300));
            }
            painter.end();
            const QString part = path + QStringLiteral(".part");
            if (image.save(part, "JPEG", 85))
                QFile::rename(part, path);
            ++made;
        });
    }
    QThreadPool::globalInstance()->waitForDone();
    if (made > 0)
        std::printf("made %d pictures in %.1f s into %s\n", made.load(), timer.nsecsElapsed() / 1e9, qPrintable(folder));
    return folder;
}

// The longest gap between the turns of the event loop beyond its 5 ms interval.
class StallTicker
{
public:
    StallTicker()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.nsecsElapsed() / 1e6 - 5);
            m_since.restart();
        });
    }
    void start()
    {
        m_longest = 0;
        m_since.start();
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return m_longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    double m_longest = 0;
};

// Turns the event loop until done, sleeping between events as the program's loop does: a loop
// that spins takes a core from the workers being measured (the raw decode's thread sleeps in
// waitForDone) and, being busy, is preempted by the scheduler, which the stall ticker then
// counts as a stall. A 10 ms timer makes sure the condition is looked at often.
void turnUntil(const std::function<bool()> &done)
{
    QTimer heartbeat;
    heartbeat.start(10);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Visible media items of the view that have their thumbnail.
int visibleMediaCount(MediaContainerListView *view)
{
    const QRect visible(0, view->verticalScrollBar()->value(), view->viewport()->width(), view->viewport()->height());
    int count = 0;
    for (const auto &itemView : view->itemViews())
        if (!itemView->isGroupItemView() && itemView->frame().intersects(visible))
            ++count;
    return count;
}

// Copies as earlier versions left them, flat in the database's folder (4 KB each, a small
// thumbnail's size); how many were written.
int writeFlatLayoutCopies(const QString &folder, int count)
{
    QDir().mkpath(folder);
    const QByteArray data(4096, 'x');
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray hash = QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha1).toHex();
        QFile file(QDir(folder).filePath(QString::fromLatin1(hash) + QStringLiteral(".thumbnail")));
        if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
            ++written;
    }
    return written;
}

int countFlatLayoutCopies(const QString &folder)
{
    return int(QDir(folder).entryList({QStringLiteral("*.thumbnail")}, QDir::Files).size());
}

// Times the view's first screen: until every visible thumbnail is decoded.
double firstScreenMilliseconds(MediaContainerListController *list, std::unique_ptr<MediaContainerListView> &view)
{
    QElapsedTimer timer;
    timer.start();
    view = std::make_unique<MediaContainerListView>(list, QRect(0, 0, 1200, 800));
    view->setNonGroupItemHeight(ThumbnailSide);
    view->show();
    view->viewport()->repaint();
    const int visible = visibleMediaCount(view.get());
    turnUntil([&] {
        view->viewport()->repaint();
        return view->heldThumbnailCount() >= visible && ThumbnailCache::sharedCache().pendingRequestCount() == 0;
    });
    return timer.nsecsElapsed() / 1e6;
}

// All thumbnails through the cache, as the views ask, on the main thread's loop.
double allThumbnailsMilliseconds(const QList<MediaPicture *> &media, QObject *receiver, double *stall)
{
    StallTicker ticker;
    std::atomic<int> answered{0};
    QElapsedTimer timer;
    timer.start();
    ticker.start();
    const QSize size(ThumbnailSide, ThumbnailSide);
    for (qsizetype i = 0; i < media.size(); ++i) {
        ThumbnailCache::sharedCache().requestThumbnailForMedia(media[i], size, QRectF(), receiver,
                                                               [&answered](const QImage &) { ++answered; });
        // The views ask a screen at a time, turning the loop between.
        if (i % 64 == 0)
            QCoreApplication::processEvents();
    }
    turnUntil([&] { return answered.load() >= media.size(); });
    *stall = ticker.stop();
    return timer.nsecsElapsed() / 1e6;
}

// The same decode without the cache: a parallel scaled read of every file.
double rawDecodeMilliseconds(const QStringList &paths, int threads)
{
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : paths)
        pool.start([path] {
            QImageReader reader(path);
            QSize size = reader.size();
            size.scale(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatioByExpanding);
            reader.setScaledSize(size);
            const QImage image = reader.read();
            (void)image;
        });
    pool.waitForDone();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_mediagallerypane: the media gallery pane against plain loops grouping the same relations and decoding the same files");
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int pictureCount = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    QList<int> trees;
    for (int i = 2; i < argc; ++i)
        trees << QString::fromLocal8Bit(argv[i]).toInt();
    if (trees.isEmpty())
        trees = {10000, 100000};
    const QString folder = pictureFolder(pictureCount);
    bool ok = true;
    const auto check = [&ok](bool good, const QString &what) {
        std::printf("%s: %s\n", good ? "ok" : "MISSED", qPrintable(what));
        ok = ok && good;
    };

    for (int persons : trees) {
        QTemporaryDir dir;
        QTemporaryDir cacheHome;
        CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Gallery.alrpkg"))));
        if (!package.open().isNull()) {
            std::printf("cannot open the package\n");
            return 1;
        }
        ManagedObjectContext *context = package.managedObjectContext();
        BenchSupport::generateTreeForEditing(context, persons);
        QDir().mkpath(package.mediaFolderPath());
        // The disk cache of this run's database starts empty.
        context->setDatabaseIdentifier(QStringLiteral("bench-gallery-%1-%2").arg(persons).arg(getpid()));
        ThumbnailCache::registerMediaFolder(package.mediaFolderPath(), context->databaseIdentifier());
        const QString cacheFolder = ThumbnailCache::diskCacheFolderForDatabase(context->databaseIdentifier());
        const int flatCopies = writeFlatLayoutCopies(cacheFolder, pictureCount);
        const ObjectList people = context->allObjectsOfEntity(QStringLiteral("Person"));
        QList<MediaPicture *> media;
        QStringList paths;
        context->setUndoRegistrationEnabled(false);
        for (int i = 0; i < pictureCount; ++i) {
            const QString name = QStringLiteral("p%1.jpg").arg(i);
            const QString target = QDir(package.mediaFolderPath()).filePath(name);
            const QString source = QDir(folder).filePath(name);
            if (::link(qPrintable(source), qPrintable(target)) != 0)
                QFile::copy(source, target);
            auto *picture = context->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
            picture->setValue(QStringLiteral("fileName"), name);
            picture->setValue(QStringLiteral("title"), QStringLiteral("Picture %1").arg(i));
            MediaRelation::createMediaRelation(people[size_t(i * 7919) % people.size()], picture);
            media.append(picture);
            paths.append(target);
        }
        context->setUndoRegistrationEnabled(true);
        context->processPendingChanges();
        std::printf("\ntree: %zu persons, %d pictures of 640 x 480 to 1600 x 1200\n", people.size(), pictureCount);

        // First item tree, against grouping the relations by object in a plain loop.
        QElapsedTimer timer;
        timer.start();
        QHash<BaseObject *, QList<BaseObject *>> grouped;
        for (BaseObject *relation : context->allObjectsOfEntity(QStringLiteral("MediaRelation")))
            grouped[static_cast<MediaRelation *>(relation)->mediaContainer()].append(relation);
        const double plainGrouping = timer.nsecsElapsed() / 1e6;
        MediaContainerListController list(&package);
        list.setTopLevelGroupsAreAlwaysFullWidth(false);
        timer.restart();
        list.start();
        const double itemTree = timer.nsecsElapsed() / 1e6;
        std::printf("item tree: %.1f ms (plain grouping loop %.1f ms), %lld media items in %lld groups\n", itemTree,
                    plainGrouping, qlonglong(list.allItems().size()), qlonglong(grouped.size()));

        const double memoryBefore = BenchSupport::residentMegabytes();
        ThumbnailCache::sharedCache().clear();
        std::unique_ptr<MediaContainerListView> view;
        const double firstScreen = firstScreenMilliseconds(&list, view);
        QObject receiver;
        double stall = 0;
        const double all = allThumbnailsMilliseconds(media, &receiver, &stall);
        // The thumbnails go to disk after they are handed over; the raw decode gets the
        // workers' cores to itself.
        QElapsedTimer writing;
        writing.start();
        ThumbnailCache::sharedCache().waitForWorkers();
        const double written = all + writing.nsecsElapsed() / 1e6;
        const int threads = ThumbnailCache::sharedCache().threadPool()->maxThreadCount();
        const double raw = rawDecodeMilliseconds(paths, threads);
        const double memoryGrowth = BenchSupport::residentMegabytes() - memoryBefore;
        std::printf("first screen: %.0f ms\n", firstScreen);
        std::printf("all thumbnails: %.0f ms, raw scaled decode on %d threads %.0f ms (%.2f x)\n", all, threads, raw,
                    all / raw);
        std::printf("all thumbnails on disk after %.0f ms\n", written);
        const int flatCopiesLeft = countFlatLayoutCopies(cacheFolder);
        std::printf("flat copies of earlier versions: %d written before, %d left\n", flatCopies, flatCopiesLeft);
        std::printf("longest main-thread stall: %.1f ms; memory growth %.0f MB (peak %.0f MB)\n", stall, memoryGrowth,
                    BenchSupport::peakResidentMegabytes());

        // A second opening: the memory cache is gone, the disk cache has the thumbnails.
        view.reset();
        ThumbnailCache::sharedCache().waitForWorkers();
        ThumbnailCache::sharedCache().clear();
        const double firstScreenFromDisk = firstScreenMilliseconds(&list, view);
        ThumbnailCache::sharedCache().clear();
        double stallFromDisk = 0;
        const double allFromDisk = allThumbnailsMilliseconds(media, &receiver, &stallFromDisk);
        std::printf("from the disk cache: first screen %.0f ms, all thumbnails %.0f ms (%.2f x generating)\n",
                    firstScreenFromDisk, allFromDisk, allFromDisk / all);

        // Scrolling the whole list a page at a time.
        double longestFrame = 0;
        QScrollBar *bar = view->verticalScrollBar();
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            QElapsedTimer frame;
            frame.start();
            bar->setValue(value);
            view->viewport()->repaint();
            longestFrame = std::max(longestFrame, frame.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
        }
        std::printf("scrolling %d pages: longest frame %.1f ms\n", bar->maximum() / std::max(1, bar->pageStep()) + 1,
                    longestFrame);

        const QString size = QStringLiteral(" (%1 persons)").arg(people.size());
        if (persons >= 100000)
            check(itemTree < 300, QStringLiteral("item tree under 300 ms") + size);
        check(firstScreen < 500, QStringLiteral("first screen under 0.5 s") + size);
        check(all <= 1.3 * raw, QStringLiteral("all thumbnails within 1.3 x the raw decode") + size);
        check(stall <= 20, QStringLiteral("no main-thread stall over 20 ms") + size);
        check(memoryGrowth < 150, QStringLiteral("memory growth under 150 MB") + size);
        check(firstScreenFromDisk < 100, QStringLiteral("from the cache, first screen under 100 ms") + size);
        check(allFromDisk < 0.25 * all, QStringLiteral("from the cache, whole pass under 0.25 x generating") + size);
        check(longestFrame <= 16, QStringLiteral("no frame over 16 ms while scrolling") + size);
        check(flatCopiesLeft == 0, QStringLiteral("flat copies of earlier versions removed") + size);
        view.reset();
        list.teardown();
        ThumbnailCache::sharedCache().waitForWorkers();
        QDir(ThumbnailCache::diskCacheFolderForDatabase(context->databaseIdentifier())).removeRecursively();
        package.close();
    }
    return ok ? 0 : 1;
}
