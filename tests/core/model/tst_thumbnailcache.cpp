/*
 * Drives a thumbnail cache through its answers from memory, from disk and by decoding, and tells
 * them apart by its counters for decodes, disk reads and dropped requests. Pictures are written to
 * a temporary folder and requested; the answer arrives through a callback bound to a receiver
 * object. Tests of the disk copies put the picture in an open package's media folder, then use a
 * second cache, whose memory is empty, on the same file. Others hold up or narrow the worker pool
 * to make order and priority observable.
 */
#include "core/model/ThumbnailCache.h"
#include "support/HandMadePdf.h"
#include "support/TestSupport.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/store/CoreDataPackageController.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QStandardPaths>
#include <QThreadPool>

#ifdef Q_OS_LINUX
#include <algorithm>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

// The two static helpers serve most tests: wait() turns a request into a plain call, and
// thumbnailFiles() shows what has reached the disk.
class TestThumbnailCache : public QObject
{
    Q_OBJECT

    static QImage wait(ThumbnailCache &cache, const QString &path, const QSize &size)
    {
        // The answer is tied to this object. When the helper returns, the receiver goes, and a
        // late answer has nobody to be delivered to.
        QObject receiver;
        QImage answer;
        bool answered = false;
        cache.requestThumbnailForFile(path, size, QRectF(), &receiver, [&](const QImage &image) {
            answer = image;
            answered = true;
        });
        // QTRY_VERIFY keeps the event loop running until the callback has come, and on failure
        // leaves its function with a bare return. That does not compile in a function returning an
        // image, hence the lambda. After a time-out the helper returns a null image.
        [&] { QTRY_VERIFY(answered); }();
        return answer;
    }

    // The thumbnail files under a database's cache folder, at any depth.
    static QStringList thumbnailFiles(const QString &folder)
    {
        QStringList files;
        // Subfolders are searched because copies lie one level down. Links to folders are not
        // followed, so files outside the cache folder do not show up, while a link to a file is
        // listed like a file.
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

private slots:
    // Runs once, before any test asks for a cache folder.
    void initTestCase() { TestSupport::isolateEnvironment(); }

    // A database's thumbnails outlive the memory cache: a new cache (the next run of the
    // program) reads them back from the cache folder instead of decoding.
    void thumbnailsComeFromMemoryThenFromDisk()
    {
        QTemporaryDir dir;
        CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Disk.alrpkg"))));
        QVERIFY(package.open().isNull());
        QVERIFY(QDir().mkpath(package.mediaFolderPath()));
        const QString path = QDir(package.mediaFolderPath()).filePath(QStringLiteral("a.png"));
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkMagenta);
        {
            // Something for the disk copy to get wrong.
            QPainter painter(&picture);
            // Smooth edges bring in many colours between yellow and magenta, so lost or shifted
            // pixels in the disk copy would show. The block ends the painter before the picture is
            // saved.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(Qt::yellow);
            painter.drawEllipse(90, 30, 120, 140);
        }
        QVERIFY(picture.save(path));
        QImage decoded;
        {
            // The block ends this cache, and its memory with it, so whatever the next cache knows
            // has to come from the disk.
            ThumbnailCache cache;
            decoded = wait(cache, path, QSize(40, 40));
            // The picture is 3:2 but the thumbnail is square: it has the size asked for, not the
            // picture's shape.
            QCOMPARE(decoded.size(), QSize(40, 40));
            QCOMPARE(cache.decodeCount(), 1);
            // The second time from memory, at once.
            bool atOnce = false;
            QObject receiver;
            cache.requestThumbnailForFile(path, QSize(40, 40), QRectF(), &receiver, [&](const QImage &) { atOnce = true; });
            // Checked without running the event loop: a thumbnail in memory is handed over inside
            // the request call itself.
            QVERIFY(atOnce);
            QCOMPARE(cache.decodeCount(), 1);
        }
        const QString folder = ThumbnailCache::diskCacheFolderForDatabase(package.databaseIdentifier());
        QVERIFY(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
        // Never inside the package, so never in its backups.
        QVERIFY(!folder.startsWith(package.packagePath()));
        // One picture in one size leaves one copy, though it was asked for twice.
        QCOMPARE(thumbnailFiles(folder).size(), 1);
        ThumbnailCache reopened;
        // The copy on disk is the thumbnail as it was decoded, pixel for pixel.
        QCOMPARE(wait(reopened, path, QSize(40, 40)).convertToFormat(QImage::Format_RGB32),
                 decoded.convertToFormat(QImage::Format_RGB32));
        // The two counters together show the way taken: nothing decoded, one copy read.
        QCOMPARE(reopened.decodeCount(), 0);
        QCOMPARE(reopened.diskReadCount(), 1);
        // A replaced picture is a new file, with a thumbnail of its own.
        const QString replaced = QDir(package.mediaFolderPath()).filePath(QStringLiteral("b.png"));
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(replaced));
        const QImage fresh = wait(reopened, replaced, QSize(40, 40));
        // Still the second cache, so the count goes from 0 to 1: b.png has no copy, and that of
        // a.png is not used for it.
        QCOMPARE(reopened.decodeCount(), 1);
        QCOMPARE(fresh.pixelColor(20, 20), QColor(Qt::darkGreen));
        package.close();
    }

    // A damaged copy on disk is never shown: the picture is decoded again and its copy replaced.
    void aDamagedCopyOnDiskIsDecodedAgain_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("cut short") << 0;
        QTest::newRow("not a thumbnail") << 1;
        QTest::newRow("claims more pixels than it has") << 2;
        QTest::newRow("empty") << 3;
    }
    void aDamagedCopyOnDiskIsDecodedAgain()
    {
        QFETCH(int, damage);
        QTemporaryDir dir;
        CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Damaged.alrpkg"))));
        QVERIFY(package.open().isNull());
        QVERIFY(QDir().mkpath(package.mediaFolderPath()));
        const QString path = QDir(package.mediaFolderPath()).filePath(QStringLiteral("c.jpg"));
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(path));
        QImage first;
        {
            // Fills the disk with one good copy and keeps its image, to compare with the one
            // decoded after the damage.
            ThumbnailCache cache;
            first = wait(cache, path, QSize(30, 30));
        }
        const QStringList files = thumbnailFiles(ThumbnailCache::diskCacheFolderForDatabase(package.databaseIdentifier()));
        QCOMPARE(files.size(), 1);
        QFile copy(files.first());
        QVERIFY(copy.open(QIODevice::ReadWrite));
        QByteArray data = copy.readAll();
        switch (damage) {
        // For 30 by 30 pixels a copy has 10 + 30 * 30 * 3 = 2710 bytes; 1355 remain here, a whole
        // header with only half of the rows.
        case 0: data.chop(data.size() / 2); break;
        case 1: data.replace(0, 4, "GIF8"); break;
        // The length stays as it was, so only comparing the size named in the header with the
        // bytes present reveals this damage.
        case 2: data[8] = char(0x0f); break; // the height, far beyond the stored rows
        // The file itself stays, with no bytes in it, so even the header cannot be read.
        case 3: data.clear(); break;
        }
        // Cuts the file to nothing before the damaged bytes are written; otherwise the good tail
        // would remain behind shorter data. Resizing also brings the position, at the end after
        // readAll(), back to the start.
        QVERIFY(copy.resize(0));
        QVERIFY(copy.write(data) == data.size());
        copy.close();
        {
            ThumbnailCache reopened;
            const QImage again = wait(reopened, path, QSize(30, 30));
            // A copy that was found but refused does not count as a disk read.
            QCOMPARE(reopened.diskReadCount(), 0);
            QCOMPARE(reopened.decodeCount(), 1);
            QCOMPARE(again.convertToFormat(QImage::Format_RGB32), first.convertToFormat(QImage::Format_RGB32));
        }
        // The copy was written anew.
        ThumbnailCache third;
        QCOMPARE(wait(third, path, QSize(30, 30)).size(), QSize(30, 30));
        // A third cache with empty memory reads from disk, which only a sound copy allows, so the
        // damaged one has been replaced.
        QCOMPARE(third.diskReadCount(), 1);
        package.close();
    }

    void aPdfShowsItsFirstPage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.pdf"));
        {
            // The block ends the painter first and the writer after it, so the document is
            // complete when the cache opens it.
            QPdfWriter writer(path);
            QPainter painter(&writer);
            // The first page is blue and the second red, so the colour in the middle tells which
            // page was drawn.
            painter.fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::blue);
            writer.newPage();
            painter.fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::red);
        }
        ThumbnailCache cache;
        const QImage page = wait(cache, path, QSize(60, 60));
        QCOMPARE(page.size(), QSize(60, 60));
        const QColor centre = page.pixelColor(30, 30);
        QVERIFY2(centre.blue() > 200 && centre.red() < 60, qPrintable(centre.name()));
    }

    // A document whose page tree loops gives no thumbnail, quickly, and holds up nothing: a
    // good document asked for after it still gets its page, on the workers and synchronously.
    void aLoopingPdfGivesNoneAndBlocksNothing_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::newRow("node lists itself") << HandMadePdf::selfLoopingPageTree();
        QTest::newRow("two nodes in a loop") << HandMadePdf::twoNodeLoopingPageTree();
    }
    void aLoopingPdfGivesNoneAndBlocksNothing()
    {
        QFETCH(QByteArray, pdf);
        QTemporaryDir dir;
        const QString looping = dir.filePath(QStringLiteral("loop.pdf"));
        const QString good = dir.filePath(QStringLiteral("good.pdf"));
        for (const auto &[path, bytes] : {std::pair{looping, pdf}, std::pair{good, HandMadePdf::onePage()}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // One cache serves all four calls: a worker or lock still held by the looping document
        // would hold up the good one after it.
        ThumbnailCache cache;
        QElapsedTimer timer;
        timer.start();
        // The helper also gives a null image when it times out, so this line needs the time limit
        // at the end to show that the refusal came quickly.
        QVERIFY(wait(cache, looping, QSize(40, 40)).isNull());
        QCOMPARE(wait(cache, good, QSize(40, 40)).size(), QSize(40, 40));
        // Another size than above, so the cache cannot answer the synchronous calls with the 40 by
        // 40 thumbnails in its memory.
        QVERIFY(cache.thumbnailForFile(looping, QSize(50, 50), QRectF()).isNull());
        const QImage page = cache.thumbnailForFile(good, QSize(50, 50), QRectF());
        QCOMPARE(page.size(), QSize(50, 50));
        QCOMPARE(page.pixelColor(25, 25), QColor(Qt::white));
        // Covers all four calls together. QtTest waits five seconds by default before giving up,
        // so one request that timed out would already break this limit.
        QVERIFY2(timer.elapsed() < 5000, QByteArray::number(timer.elapsed()).constData());
    }

    // Newest first: while the workers are busy, the request made last is decoded first; one
    // whose receiver went away is dropped without decoding.
    // A copy stored by an earlier version (its rows compressed) is read as it is; copies are
    // written with their rows as they are, the size the header names.
    void aCopyOfTheEarlierCompressedKindIsStillRead()
    {
        QTemporaryDir dir;
        CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Earlier.alrpkg"))));
        QVERIFY(package.open().isNull());
        QVERIFY(QDir().mkpath(package.mediaFolderPath()));
        const QString path = QDir(package.mediaFolderPath()).filePath(QStringLiteral("e.jpg"));
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkMagenta);
        QVERIFY(picture.save(path));
        QImage first;
        {
            ThumbnailCache cache;
            first = wait(cache, path, QSize(30, 30));
        }
        const QStringList files = thumbnailFiles(ThumbnailCache::diskCacheFolderForDatabase(package.databaseIdentifier()));
        QCOMPARE(files.size(), 1);
        QFile copy(files.first());
        QVERIFY(copy.open(QIODevice::ReadWrite));
        QByteArray data = copy.readAll();
        // A header of 10 bytes, then three bytes for each pixel: 10 + 2700 = 2710. A row takes
        // exactly 90 bytes, with no padding as QImage would add.
        QCOMPARE(data.size(), qsizetype(10 + 30 * 30 * 3));
        // The fifth byte tells how the rows are stored: 2 for plain rows, 1 for compressed ones.
        QCOMPARE(data[4], char(2));
        // The same pixels as the earlier version stored them.
        QByteArray earlier = data.left(10);
        earlier[4] = char(1);
        // The header is left plain and only the rows after it are compressed. qCompress() puts the
        // uncompressed length in front of its data, so the reader must undo it with qUncompress().
        earlier.append(qCompress(data.mid(10), 1));
        QVERIFY(copy.resize(0));
        QVERIFY(copy.write(earlier) == earlier.size());
        copy.close();
        ThumbnailCache reopened;
        const QImage again = wait(reopened, path, QSize(30, 30));
        // One disk read and no decoding: the older kind is accepted, not treated as damage and
        // made again.
        QCOMPARE(reopened.diskReadCount(), 1);
        QCOMPARE(reopened.decodeCount(), 0);
        QCOMPARE(again.convertToFormat(QImage::Format_RGB32), first.convertToFormat(QImage::Format_RGB32));
        package.close();
    }

    // Copies earlier versions kept flat in a database's folder are never read: once the cache
    // has used the folder, they are gone, and nothing else in the folder is touched, nor
    // anything a link in it points to.
    void copiesOfTheFlatLayoutAreRemoved_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("requested") << false;
        QTest::newRow("read at once") << true;
    }
    void copiesOfTheFlatLayoutAreRemoved()
    {
        QFETCH(bool, atOnce);
        QTemporaryDir dir;
        CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Flat.alrpkg"))));
        QVERIFY(package.open().isNull());
        QVERIFY(QDir().mkpath(package.mediaFolderPath()));
        const QString path = QDir(package.mediaFolderPath()).filePath(QStringLiteral("f.png"));
        QImage picture(80, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QVERIFY(picture.save(path));

        const QString folder = ThumbnailCache::diskCacheFolderForDatabase(package.databaseIdentifier());
        const QString outside = dir.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside));
        // Forty lower-case hexadecimal digits, the form the names of copies have.
        const QString hash = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
        const QString other = QStringLiteral("fedcba9876543210fedcba9876543210fedcba98");
        // The names to go: forty digits, then .thumbnail or .png, with or without a hexadecimal
        // part and .part at the end.
        const QStringList removed = {
            hash + ".thumbnail",
            hash + ".png",
            hash + ".thumbnail.7f12ab34c0.part",
            hash + ".png.1a2b.part",
            other + ".thumbnail", // unreadable, below
        };
        // Each of these misses the pattern by one detail, such as upper case, 39 or 41 digits,
        // another ending, or a middle part that is empty or not hexadecimal. A looser match would
        // delete files that are not flat copies.
        const QStringList kept = {
            "notes.txt",
            hash.toUpper() + ".thumbnail",
            hash.left(39) + ".thumbnail",
            hash + "0.thumbnail",
            hash + ".thumbnail.bak",
            hash + ".jpg",
            hash + ".thumbnail.part",
            hash + ".thumbnail.xyz.part",
            hash + ".thumbnailx",
            hash.left(2) + "/" + hash + ".thumbnail", // the present layout
        };
        const auto write = [](const QString &file, const QByteArray &data) {
            // The cache has not used this folder yet, and some names lie in a subfolder, so the
            // parent folders are made first.
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(data), data.size());
        };
        for (const QString &name : removed + kept)
            write(QDir(folder).filePath(name), "ALTH" + name.toUtf8());
        // Takes away all access to the file, so a clean-up that had to read a copy before removing
        // it would leave this one behind.
        QVERIFY(QFile::setPermissions(QDir(folder).filePath(other + ".thumbnail"), {}));
        // A folder with a copy's name, and links with copies' names to a file and a folder
        // outside, the folder holding a copy's name.
        const QString folderNamedLikeACopy = other + ".png";
        // Both the folder and the file in it have names that match. They must stay, because only
        // files lying directly in the database's folder are flat copies.
        write(QDir(folder).filePath(folderNamedLikeACopy + "/" + hash + ".thumbnail"), "inside");
        write(QDir(outside).filePath("picture.thumbnail"), "outside");
        write(QDir(outside).filePath(hash + ".thumbnail"), "outside");
        const QString linkToFile = other + ".png.5.part";
        // With each 0 turned into e the name still has forty hexadecimal digits but differs from
        // the hash, so it matches the pattern without clashing with another entry.
        const QString linkToFolder = QString(hash).replace('0', 'e') + ".png";
        // The link's name matches the pattern, so only its being a link keeps it. QFile::link()
        // takes the target first, then the link to make.
        QVERIFY(QFile::link(QDir(outside).filePath("picture.thumbnail"), QDir(folder).filePath(linkToFile)));
        QVERIFY(QFile::link(outside, QDir(folder).filePath(linkToFolder)));

        {
            ThumbnailCache cache;
            if (atOnce)
                QCOMPARE(cache.thumbnailForFile(path, QSize(20, 20), QRectF()).size(), QSize(20, 20));
            else
                QCOMPARE(wait(cache, path, QSize(20, 20)).size(), QSize(20, 20));
            // Waits for work still running on the pool, so that the folder is looked at only when
            // nothing changes it any more.
            cache.waitForWorkers();
        }

        for (const QString &name : removed)
            QVERIFY2(!QFileInfo::exists(QDir(folder).filePath(name)), qPrintable(name));
        for (const QString &name : kept + QStringList{folderNamedLikeACopy + "/" + hash + ".thumbnail"})
            QVERIFY2(QFileInfo(QDir(folder).filePath(name)).isFile(), qPrintable(name));
        QVERIFY(QFileInfo(QDir(folder).filePath(linkToFile)).isSymLink());
        QVERIFY(QFileInfo(QDir(folder).filePath(linkToFolder)).isSymLink());
        // The links could survive while their targets were harmed, so the files outside are read
        // back as well. One of them has a copy's name, as following the folder link would find it.
        for (const QString &name : {QStringLiteral("picture.thumbnail"), hash + ".thumbnail"}) {
            QFile file(QDir(outside).filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            QCOMPARE(file.readAll(), QByteArray("outside"));
        }
        // Besides those, only the thumbnail made now, in the present layout (one read at once
        // is not written to disk).
        QStringList others;
        for (const QString &file : thumbnailFiles(folder)) {
            const QString name = QDir(folder).relativeFilePath(file);
            // Leaves out the files this test put there. The link to a file has to be named because
            // the listing includes it; the link to a folder is not entered.
            if (!kept.contains(name) && name != linkToFile && name != folderNamedLikeACopy + "/" + hash + ".thumbnail")
                others << name;
        }
        QCOMPARE(others.size(), atOnce ? 0 : 1);
        // The subfolder is named after the first two digits of the file name, which \1 requires to
        // be repeated: 2 + 38 makes the forty digits.
        if (!atOnce)
            QVERIFY2(QRegularExpression(QStringLiteral("^([0-9a-f]{2})/\\1[0-9a-f]{38}\\.thumbnail$")).match(others.first()).hasMatch(),
                     qPrintable(others.first()));
        package.close();
    }

    void workersGiveWayToTheMainThread_data()
    {
        QTest::addColumn<int>("nicerBy");
        QTest::newRow("as started") << 0;
        // A program started with nice: its workers still go below its main thread.
        QTest::newRow("started niced") << 7;
    }

    // The workers run below the main thread's priority, so that decoding on every core leaves
    // the main thread free to paint; writing thumbnails to disk too.
    void workersGiveWayToTheMainThread()
    {
#ifndef Q_OS_LINUX
        QSKIP("Thread priorities are the platform's");
#else
        QFETCH(int, nicerBy);
        // Linux keeps a niceness for each thread, and the thread's own id selects the calling one.
        // A higher value means a lower priority.
        const auto niceness = [] { return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))); };
        const int started = niceness();
        // The cap at 12 leaves room below the main thread for the workers, since 19 is the limit:
        // from 0 it goes to 7, from 8 to 12 and not 15. At 12 or more nothing is changed.
        if (nicerBy > 0 && started < 12)
            QVERIFY(setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), std::min(started + nicerBy, 12)) == 0);
        // Back where it was where the system lets a process lower its niceness again.
        const auto restore = qScopeGuard([&] { setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), started); });
        QTemporaryDir dir;
        CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Nice.alrpkg"))));
        QVERIFY(package.open().isNull());
        QVERIFY(QDir().mkpath(package.mediaFolderPath()));
        const QString path = QDir(package.mediaFolderPath()).filePath(QStringLiteral("n.png"));
        QImage picture(50, 50, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        QVERIFY(picture.save(path));
        // Read after the change above, as it is this value the workers have to go below.
        const int mainThread = niceness();
        ThumbnailCache cache;
        // One worker thread: the one that decoded (and wrote) is the one asked afterwards
        // (waiting for the pool would end its threads).
        cache.threadPool()->setMaxThreadCount(1);
        QVERIFY(!wait(cache, path, QSize(20, 20)).isNull());
        // Niceness lies between -20 and 19, so -100 can only mean that the worker has not answered
        // yet.
        std::atomic<int> worker{-100};
        // The function runs on the pool's one thread and so reports the niceness of the thread
        // that decoded, not of the caller.
        cache.threadPool()->start([&] { worker = niceness(); });
        QTRY_VERIFY(worker != -100);
        QVERIFY2(worker > mainThread, qPrintable(QStringLiteral("worker %1, main thread %2").arg(worker.load()).arg(mainThread)));
        cache.waitForWorkers();
        QCOMPARE(thumbnailFiles(ThumbnailCache::diskCacheFolderForDatabase(package.databaseIdentifier())).size(), 1);
        // The workers lower themselves alone: the main thread still has the niceness it had before
        // the cache was made.
        QCOMPARE(niceness(), mainThread);
        package.close();
#endif
    }

    void newestFirstAndGoneReceiversDropped()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            QImage picture(100, 100, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 100, 200, 200));
            paths << dir.filePath(QStringLiteral("%1.png").arg(i));
            QVERIFY(picture.save(paths.last()));
        }
        ThumbnailCache cache;
        // Keep every worker busy until the requests are made.
        QSemaphore gate;
        // One blocking task for each thread fills the pool, so none of the three requests can
        // start while they are being made.
        const int workers = cache.threadPool()->maxThreadCount();
        for (int i = 0; i < workers; ++i)
            cache.threadPool()->start([&gate] { gate.acquire(); });
        QObject receiver;
        auto *gone = new QObject;
        QStringList order;
        cache.requestThumbnailForFile(paths[0], QSize(20, 20), QRectF(), &receiver, [&](const QImage &) { order << "0"; });
        cache.requestThumbnailForFile(paths[1], QSize(20, 20), QRectF(), gone, [&](const QImage &) { order << "1"; });
        cache.requestThumbnailForFile(paths[2], QSize(20, 20), QRectF(), &receiver, [&](const QImage &) { order << "2"; });
        // Deleted while its request still waits in the queue, so the request must be dropped
        // before decoding, not merely left undelivered.
        delete gone;
        // Set before the gate opens, so the requests are decoded one after the other; with several
        // threads the order of the answers would be left to chance.
        cache.threadPool()->setMaxThreadCount(1);
        gate.release(workers);
        QTRY_COMPARE(order.size(), 2);
        // Picture 2 was asked for last and comes first. Picture 0 follows, and picture 1 has no
        // receiver left.
        QCOMPARE(order, (QStringList{"2", "0"}));
        QTRY_COMPARE(cache.pendingRequestCount(), 0);
        QCOMPARE(cache.droppedRequestCount(), 1);
        // The three requests add up: two decoded, one dropped.
        QCOMPARE(cache.decodeCount(), 2);
    }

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
        // Nothing can have arrived yet: a decoded image is delivered through the event loop, which
        // has not run since the request.
        QVERIFY(delivered.isEmpty());
        QTRY_COMPARE(delivered.size(), 1);
        // The callback runs on the thread of its receiver, so it may touch widgets or other
        // objects living there without locking.
        QCOMPARE(deliveredOn, QThread::currentThread());
        QCOMPARE(delivered.first().size(), QSize(50, 50));
        QCOMPARE(cache.pendingRequestCount(), 0);
        // Cached: handed over at once, without decoding again.
        const int decodes = cache.decodeCount();
        cache.requestThumbnailForFile(path, QSize(50, 50), QRectF(), &receiver,
                                      [&](const QImage &image) { delivered.append(image); });
        // No event loop has run since the second request, so the image came within the call.
        QCOMPARE(delivered.size(), 2);
        QCOMPARE(cache.decodeCount(), decodes);
    }

    void aBrokenFileGivesANullImageAndAGoneReceiverNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Has a picture's file name but no picture data, so the decoder has to fail on the
        // content.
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
        // A failure is answered too, with a null image, so whoever asked is not left waiting.
        QTRY_COMPARE(calls, 1);
        QVERIFY(null);
        auto *gone = new QObject;
        int goneCalls = 0;
        cache.requestThumbnailForFile(dir.filePath(QStringLiteral("other.png")), QSize(40, 40),
                                      QRectF(), gone, [&](const QImage &) { ++goneCalls; });
        // Goes before the event loop runs again, so even a finished request finds no receiver to
        // call. The file does not exist either, and that must not bring an answer.
        delete gone;
        // Checking the calls makes sense only when the request is over: a count of 0 before that
        // would prove nothing.
        QTRY_COMPARE(cache.pendingRequestCount(), 0);
        QCOMPARE(goneCalls, 0);
    }
};

ALR_TEST_MAIN(TestThumbnailCache)
#include "tst_thumbnailcache.moc"
