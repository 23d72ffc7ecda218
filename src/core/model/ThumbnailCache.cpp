#include "ThumbnailCache.h"

#include "core/model/BaseMedia.h"
#include "core/media/GuardedPdfReader.h"
#include "core/model/MediaRelationAssignmentPicture.h"
#include "platform/ImageCatalog.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QReadWriteLock>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

struct MediaFolderRegistry
{
    QReadWriteLock lock;
    QHash<QString, QString> databaseIdentifierByFolder;
};

MediaFolderRegistry &mediaFolders()
{
    static MediaFolderRegistry registry;
    return registry;
}

QString databaseIdentifierForFile(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    MediaFolderRegistry &registry = mediaFolders();
    QReadLocker lock(&registry.lock);
    return registry.databaseIdentifierByFolder.value(QDir::cleanPath(folder));
}

// The part of a picture of the size full that a thumbnail shows: the relative rectangle, or
// the middle square without one.
QRect cutRect(const QSize &full, const QRectF &relativeRect)
{
    QRect cut;
    const QRectF unit(0, 0, 1, 1);
    if (!relativeRect.isNull() && relativeRect.isValid() && unit.intersects(relativeRect)) {
        // Picture rectangles count from the lower left, image rows from the top.
        const QRectF r = MediaRelationAssignmentPicture::topDownRect(relativeRect.intersected(unit));
        cut = QRectF(r.x() * full.width(), r.y() * full.height(), r.width() * full.width(),
                     r.height() * full.height())
                  .toAlignedRect();
    } else {
        const int side = qMin(full.width(), full.height());
        cut = QRect((full.width() - side) / 2, (full.height() - side) / 2, side, side);
    }
    return cut.intersected(QRect(QPoint(0, 0), full));
}

QString sizeAndRectKey(const QSize &size, const QRectF &relativeRect)
{
    return QStringLiteral("%1x%2|%3,%4,%5,%6")
        .arg(size.width())
        .arg(size.height())
        .arg(relativeRect.x())
        .arg(relativeRect.y())
        .arg(relativeRect.width())
        .arg(relativeRect.height());
}

// Decodings go before disk writes in the pool's queue, and both before sweeps of old copies.
constexpr int DecodePriority = 1;
constexpr int WritePriority = 0;
constexpr int SweepPriority = -1;

// Decoded thumbnails wait for the disk within this many bytes; beyond it the workers write
// them as they decode.
constexpr qsizetype UnwrittenBytesLimit = 48 * 1024 * 1024;

// Thumbnails on disk: their pixels packed as they are, which takes a write call to store and a
// read to load (compressing a photograph's pixels saves little and costs more time than its
// decoding: it made a gallery's first pass half as slow again). Files of the first version,
// zlib-compressed, are still read.
//   "ALTH", version (1 or 2), kind (0 opaque RGB, 1 RGBA), width and height (16 bits each, big
//   endian), then the rows (3 or 4 bytes a pixel): as qCompress makes them in version 1, as
//   they are in version 2.
constexpr char DiskThumbnailMagic[] = {'A', 'L', 'T', 'H'};
constexpr char CompressedVersion = 1;
constexpr char PackedVersion = 2;
constexpr int DiskThumbnailHeaderSize = 10;
constexpr int DiskThumbnailMaximumSide = 4096;

QByteArray encodeDiskThumbnail(const QImage &image)
{
    if (image.isNull() || image.width() > DiskThumbnailMaximumSide || image.height() > DiskThumbnailMaximumSide)
        return {};
    const bool alpha = image.hasAlphaChannel();
    const QImage packed = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(packed.width()) * (alpha ? 4 : 3);
    QByteArray data(DiskThumbnailMagic, sizeof DiskThumbnailMagic);
    data.reserve(DiskThumbnailHeaderSize + rowBytes * packed.height());
    data.append(PackedVersion);
    data.append(char(alpha ? 1 : 0));
    for (int side : {packed.width(), packed.height()}) {
        data.append(char(side >> 8));
        data.append(char(side & 0xff));
    }
    for (int y = 0; y < packed.height(); ++y)
        data.append(reinterpret_cast<const char *>(packed.constScanLine(y)), rowBytes);
    return data;
}

QImage decodeDiskThumbnail(const QByteArray &data)
{
    if (data.size() < DiskThumbnailHeaderSize || !data.startsWith(QByteArray(DiskThumbnailMagic, sizeof DiskThumbnailMagic)))
        return {};
    const auto byte = [&data](int i) { return uint(uchar(data[i])); };
    const char version = data[4];
    const uint kind = byte(5);
    const int width = int(byte(6) << 8 | byte(7));
    const int height = int(byte(8) << 8 | byte(9));
    if ((version != CompressedVersion && version != PackedVersion) || kind > 1 || width < 1 || height < 1
        || width > DiskThumbnailMaximumSide || height > DiskThumbnailMaximumSide)
        return {};
    const qsizetype rowBytes = qsizetype(width) * (kind == 1 ? 4 : 3);
    const qsizetype length = rowBytes * height;
    QByteArray uncompressed;
    const char *rows = data.constData() + DiskThumbnailHeaderSize;
    if (version == PackedVersion) {
        // Exactly the rows the header names.
        if (data.size() - DiskThumbnailHeaderSize != length)
            return {};
    } else {
        // qCompress puts the length of the uncompressed data first: it must be the picture's,
        // so that a damaged file never asks for more.
        if (data.size() < DiskThumbnailHeaderSize + 4)
            return {};
        const quint32 stored = byte(10) << 24 | byte(11) << 16 | byte(12) << 8 | byte(13);
        if (quint64(stored) != quint64(length))
            return {};
        uncompressed = qUncompress(reinterpret_cast<const uchar *>(rows), data.size() - DiskThumbnailHeaderSize);
        if (uncompressed.size() != length)
            return {};
        rows = uncompressed.constData();
    }
    QImage packed(width, height, kind == 1 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (packed.isNull())
        return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(packed.scanLine(y), rows + y * rowBytes, size_t(rowBytes));
    return packed.convertToFormat(kind == 1 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage readDiskThumbnail(const QString &diskPath)
{
    QFile file(diskPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024 * 1024)
        return {};
    return decodeDiskThumbnail(file.readAll());
}

// The workers give way to the main thread. QThread::LowPriority changes nothing for ordinary
// threads on Linux, where a thread's niceness does: the workers run WorkerNiceness steps nicer
// than the main thread, so that a gallery decoding on every core still paints and answers
// promptly (on a busy machine the main thread shares its process's part of the processors with
// them). Higher values cost the decoding more than they give the main thread. The step is taken
// from the main thread's niceness, not set as a figure of its own: a program started niced
// (nice, a desktop's background launch) would otherwise have workers as nice as its main
// thread, or, where it may, lift them above it.
#ifdef Q_OS_LINUX
constexpr int WorkerNiceness = 5;
constexpr int NicestNiceness = 19;
#endif

void lowerThisWorkersPriority()
{
#ifdef Q_OS_LINUX
    static thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    // The process id names the main thread; -1 is a niceness too, so errno tells a failure.
    errno = 0;
    int mainThread = getpriority(PRIO_PROCESS, id_t(getpid()));
    if (errno != 0)
        mainThread = 0;
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), std::min(mainThread + WorkerNiceness, NicestNiceness));
#endif
}

// A name earlier versions gave a thumbnail in a database's folder itself (before the copies
// were spread over subfolders): the 40 lowercase hex digits of the key's SHA-1, ".thumbnail"
// (".png" before the pixels were packed), and "." <writing thread in hex> ".part" when the
// program stopped while the copy was being written.
bool isFlatLayoutThumbnailName(std::string_view name)
{
    const auto isHexDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    constexpr size_t HashLength = 40;
    if (name.size() < HashLength || !std::all_of(name.begin(), name.begin() + HashLength, isHexDigit))
        return false;
    name.remove_prefix(HashLength);
    for (const std::string_view extension : {std::string_view(".thumbnail"), std::string_view(".png")}) {
        if (!name.starts_with(extension))
            continue;
        name.remove_prefix(extension.size());
        if (name.empty())
            return true;
        constexpr std::string_view PartSuffix = ".part";
        if (name.size() <= 1 + PartSuffix.size() || name.front() != '.' || !name.ends_with(PartSuffix))
            return false;
        const std::string_view thread = name.substr(1, name.size() - 1 - PartSuffix.size());
        return thread.size() <= 16 && std::all_of(thread.begin(), thread.end(), isHexDigit);
    }
    return false;
}

// The files of earlier versions' flat layout in the folder (never below it); nothing else, and
// never through a link: a link is neither followed nor listed, and a folder that is itself a
// link is left alone.
std::vector<std::filesystem::path> listFlatLayoutThumbnails(const QString &folder, const std::atomic<bool> &stop)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> old;
    std::error_code error;
    const fs::path root(QFile::encodeName(folder).toStdString());
    if (!fs::is_directory(fs::symlink_status(root, error)))
        return old;
    for (fs::directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end && !stop; it.increment(error)) {
        if (!isFlatLayoutThumbnailName(it->path().filename().string()))
            continue;
        std::error_code statusError;
        if (it->symlink_status(statusError).type() == fs::file_type::regular && !statusError)
            old.push_back(it->path());
    }
    return old;
}

// Removes a file listed above, unless it has become anything but a plain file since; one
// vanished or refusing meanwhile is passed over.
void removeListedThumbnail(const std::filesystem::path &path)
{
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::regular)
        std::filesystem::remove(path, error);
}

// Files removed between looks at the requests: a request arriving stops the sweep within so many.
constexpr size_t SweepBatch = 32;

bool isPdfFile(const QString &filePath)
{
    return filePath.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

} // namespace

// A folder to sweep: its old copies, listed once, and how many of them are gone.
struct ThumbnailCache::Sweep
{
    QString folder;
    bool listed = false;
    std::vector<std::filesystem::path> files;
    size_t next = 0;
};

ThumbnailCache &ThumbnailCache::sharedCache()
{
    static ThumbnailCache cache;
    return cache;
}

ThumbnailCache::ThumbnailCache(qsizetype maximumBytes)
    : m_pool(std::make_unique<QThreadPool>())
    , m_maximumBytes(maximumBytes)
{
    // One core is left to the main thread.
    m_pool->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    m_pool->setThreadPriority(QThread::LowPriority);
}

ThumbnailCache::~ThumbnailCache()
{
    m_stopping = true;
    {
        QMutexLocker lock(&m_queueMutex);
        for (const auto &job : m_queue)
            job->cancelled = true;
    }
    m_pool->waitForDone();
    for (auto it = m_watchedReceivers.cbegin(); it != m_watchedReceivers.cend(); ++it)
        QObject::disconnect(it.value());
}

void ThumbnailCache::clear()
{
    m_entries.clear();
    m_index.clear();
    m_bytes = 0;
}

void ThumbnailCache::waitForWorkers()
{
    m_pool->waitForDone();
}

void ThumbnailCache::registerMediaFolder(const QString &mediaFolderPath, const QString &databaseIdentifier)
{
    if (mediaFolderPath.isEmpty())
        return;
    MediaFolderRegistry &registry = mediaFolders();
    QWriteLocker lock(&registry.lock);
    const QString folder = QDir::cleanPath(QFileInfo(mediaFolderPath).absoluteFilePath());
    if (databaseIdentifier.isEmpty())
        registry.databaseIdentifierByFolder.remove(folder);
    else
        registry.databaseIdentifierByFolder.insert(folder, databaseIdentifier);
}

QString ThumbnailCache::diskCacheFolderForDatabase(const QString &databaseIdentifier)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty() || databaseIdentifier.isEmpty())
        return {};
    // The identifier becomes a folder name only when it is a plain name.
    QString safe = databaseIdentifier;
    for (QChar &c : safe)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return QDir(base).filePath(QStringLiteral("Thumbnails/") + safe.left(100));
}

QString ThumbnailCache::keyFor(const QString &filePath, const QSize &size,
                              const QRectF &relativeRect)
{
    return filePath + QLatin1Char('|') + sizeAndRectKey(size, relativeRect);
}

QString ThumbnailCache::diskPathFor(const QString &filePath, const QSize &size, const QRectF &relativeRect)
{
    const QString identifier = databaseIdentifierForFile(filePath);
    if (identifier.isEmpty())
        return {};
    const QFileInfo info(filePath);
    if (!info.isFile())
        return {};
    const QString key = QStringLiteral("%1|%2|%3|")
                            .arg(info.fileName())
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                        + sizeAndRectKey(size, relativeRect);
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    const QString folder = diskCacheFolderForDatabase(identifier);
    // Spread over 256 subfolders by the hash's first two digits: creating a file locks its
    // folder, and workers writing side by side into one folder wait for each other (it made
    // writing a gallery's thumbnails cost as much as decoding them).
    return folder.isEmpty() ? QString()
                            : folder + QLatin1Char('/') + hash.left(2) + QLatin1Char('/') + hash
                                  + QStringLiteral(".thumbnail");
}

QImage ThumbnailCache::decodePicture(const QString &filePath, const QSize &size, const QRectF &relativeRect)
{
    QImageReader reader(filePath);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(AllocationLimitMegabytes);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty() || full.width() > MaximumPictureSide
        || full.height() > MaximumPictureSide)
        return {};
    // The reader cuts and scales before it turns the picture: a turned picture is cut and
    // scaled whole, then turned, then cut.
    if (reader.transformation() != QImageIOHandler::TransformationNone) {
        QImage whole = reader.read();
        if (whole.isNull())
            return {};
        const QRect cut = cutRect(whole.size(), relativeRect);
        if (cut.isEmpty())
            return {};
        return whole.copy(cut).scaled(cut.size().scaled(size, Qt::KeepAspectRatioByExpanding),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QRect cut = cutRect(full, relativeRect);
    if (cut.isEmpty())
        return {};
    reader.setClipRect(cut);
    reader.setScaledSize(cut.size().scaled(size, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

QImage ThumbnailCache::renderFirstPdfPage(const QString &filePath, const QSize &size)
{
    // In a process of its own, given up after a time: a document the engine cannot finish
    // would otherwise keep this worker, and the engine's lock that every other PDF waits for.
    const QImage page = GuardedPdfReader::renderFirstPage(filePath, size,
                                                          Qt::KeepAspectRatioByExpanding);
    if (page.isNull())
        return {};
    // A page is shown from its top.
    const QImage scaled = page.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - size.width()) / 2, 0, size.width(), size.height());
}

QImage ThumbnailCache::decode(const QString &filePath, const QSize &size, const QRectF &relativeRect)
{
    if (isPdfFile(filePath))
        return renderFirstPdfPage(filePath, size);
    return decodePicture(filePath, size, relativeRect);
}

void ThumbnailCache::insert(const QString &key, const QImage &image)
{
    // A failed read is remembered too, so that a broken file is not read on every paint.
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_bytes -= it.value()->image.sizeInBytes();
        m_entries.erase(it.value());
        m_index.erase(it);
    }
    m_entries.push_front({key, image});
    m_index.insert(key, m_entries.begin());
    m_bytes += image.sizeInBytes();
    trim();
}

QImage ThumbnailCache::thumbnailForFile(const QString &filePath, const QSize &size,
                                        const QRectF &relativeRect)
{
    if (filePath.isEmpty() || size.isEmpty())
        return {};
    const QString key = keyFor(filePath, size, relativeRect);
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_entries.splice(m_entries.begin(), m_entries, it.value());
        return m_entries.front().image;
    }
    const QString diskPath = diskPathFor(filePath, size, relativeRect);
    QImage result;
    if (!diskPath.isEmpty()) {
        noteDiskFolder(diskPath);
        result = readDiskThumbnail(diskPath);
        if (!result.isNull())
            ++m_diskReads;
    }
    if (result.isNull()) {
        ++m_decodes;
        result = decode(filePath, size, relativeRect);
    }
    insert(key, result);
    return result;
}

void ThumbnailCache::receiverGone(QObject *receiver)
{
    m_watchedReceivers.remove(receiver);
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        QList<Waiting> &waiting = it.value();
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [receiver](const Waiting &w) { return !w.receiver || w.receiver == receiver; }),
                      waiting.end());
        if (waiting.isEmpty())
            if (const std::shared_ptr<Job> job = m_jobsByKey.value(it.key()))
                job->cancelled = true;
    }
}

void ThumbnailCache::requestThumbnailForFile(const QString &filePath, const QSize &size,
                                             const QRectF &relativeRect, QObject *receiver,
                                             Completion completion)
{
    request(filePath, size, relativeRect, isPdfFile(filePath), receiver, std::move(completion));
}

void ThumbnailCache::request(const QString &filePath, const QSize &size, const QRectF &relativeRect,
                             bool isPdf, QObject *receiver, Completion completion)
{
    if (!completion)
        return;
    if (filePath.isEmpty() || size.isEmpty()) {
        completion({});
        return;
    }
    const QString key = keyFor(filePath, size, relativeRect);
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_entries.splice(m_entries.begin(), m_entries, it.value());
        completion(m_entries.front().image);
        return;
    }
    if (receiver && !m_watchedReceivers.contains(receiver))
        m_watchedReceivers.insert(receiver, QObject::connect(receiver, &QObject::destroyed, &m_mainThreadContext,
                                                             [this, receiver] { receiverGone(receiver); }));
    const bool running = m_pending.contains(key);
    m_pending[key].append({receiver, std::move(completion)});
    if (running) {
        // Asked again: it becomes the newest request.
        std::shared_ptr<Job> job = m_jobsByKey.value(key);
        QMutexLocker lock(&m_queueMutex);
        auto found = std::find(m_queue.begin(), m_queue.end(), job);
        if (found != m_queue.end()) {
            m_queue.erase(found);
            m_queue.push_back(job);
        }
        job->cancelled = false;
        return;
    }
    auto job = std::make_shared<Job>();
    job->key = key;
    job->filePath = filePath;
    job->size = size;
    job->relativeRect = relativeRect;
    job->isPdf = isPdf;
    m_jobsByKey.insert(key, job);
    {
        QMutexLocker lock(&m_queueMutex);
        m_queue.push_back(job);
        if (m_runningWorkers > 0)
            return; // a running worker takes it, or starts another that does
        ++m_runningWorkers;
    }
    // Each worker takes the newest request waiting, again and again.
    m_pool->start([this] { runJobs(); }, DecodePriority);
}

void ThumbnailCache::runJobs()
{
    lowerThisWorkersPriority();
    while (runNewestJob()) {
    }
}

bool ThumbnailCache::runNewestJob()
{
    std::shared_ptr<Job> job;
    bool startAnother = false;
    {
        QMutexLocker lock(&m_queueMutex);
        if (m_queue.empty()) {
            --m_runningWorkers;
            // The last worker out starts the sweep of the old copies of the folders seen.
            startSweepsLocked();
            return false;
        }
        job = m_queue.back();
        m_queue.pop_back();
        startAnother = !m_queue.empty() && m_runningWorkers < m_pool->maxThreadCount();
        if (startAnother)
            ++m_runningWorkers;
    }
    // More requests wait: the workers wake each other, so that the asking thread wakes one.
    if (startAnother)
        m_pool->start([this] { runJobs(); }, DecodePriority);
    QImage image;
    if (job->cancelled) {
        ++m_dropped;
    } else {
        // The disk path asks the file system, so it is found here rather than on the main thread.
        const QString diskPath = diskPathFor(job->filePath, job->size, job->relativeRect);
        if (!diskPath.isEmpty()) {
            noteDiskFolder(diskPath);
            image = unwrittenThumbnail(diskPath);
            if (image.isNull()) {
                image = readDiskThumbnail(diskPath);
                if (!image.isNull())
                    ++m_diskReads;
            }
        }
        if (image.isNull()) {
            ++m_decodes;
            image = job->isPdf ? renderFirstPdfPage(job->filePath, job->size)
                               : decodePicture(job->filePath, job->size, job->relativeRect);
            // Written once the decodings waiting now are done.
            if (!image.isNull() && !diskPath.isEmpty()) {
                {
                    QMutexLocker lock(&m_queueMutex);
                    m_writes.emplace_back(diskPath, image);
                    m_unwritten.insert(diskPath, image);
                    m_unwrittenBytes += image.sizeInBytes();
                }
                m_pool->start([this] { writeOldestThumbnail(); }, WritePriority);
            }
        }
    }
    const bool cancelled = job->cancelled;
    QMetaObject::invokeMethod(
        &m_mainThreadContext,
        [this, job, image, cancelled] {
            m_jobsByKey.remove(job->key);
            QList<Waiting> waiting = m_pending.take(job->key);
            if (cancelled) {
                // Asked again after it was dropped: asked anew.
                for (Waiting &w : waiting)
                    if (w.receiver && w.completion)
                        request(job->filePath, job->size, job->relativeRect, job->isPdf, w.receiver,
                                std::move(w.completion));
                return;
            }
            insert(job->key, image);
            for (const Waiting &w : waiting)
                if (w.receiver && w.completion)
                    w.completion(image);
        },
        Qt::QueuedConnection);
    // When decoding outruns the disk, this worker writes before it decodes again.
    while (tooManyUnwritten())
        writeOldestThumbnail();
    return true;
}

void ThumbnailCache::noteDiskFolder(const QString &diskPath)
{
    // <database folder>/<two hash digits>/<hash>.thumbnail
    const qsizetype subfolder = diskPath.lastIndexOf(QLatin1Char('/'));
    const qsizetype end = subfolder > 0 ? diskPath.lastIndexOf(QLatin1Char('/'), subfolder - 1) : -1;
    if (end <= 0)
        return;
    const QString folder = diskPath.left(end);
    QMutexLocker lock(&m_queueMutex);
    if (m_sweptFolders.contains(folder))
        return;
    m_sweptFolders.insert(folder);
    m_sweeps.push_back(std::make_shared<Sweep>(Sweep{folder, false, {}, 0}));
    // Begins at once when no worker decodes (a thumbnail read at once); else the last worker
    // out begins it.
    startSweepsLocked();
}

void ThumbnailCache::startSweepsLocked()
{
    if (m_sweeping || m_sweeps.empty() || m_runningWorkers > 0)
        return;
    m_sweeping = true;
    m_pool->start([this] { runSweeps(); }, SweepPriority);
}

void ThumbnailCache::runSweeps()
{
    lowerThisWorkersPriority();
    for (;;) {
        std::shared_ptr<Sweep> sweep;
        {
            // Decoding goes first: the sweep goes on once no worker decodes.
            QMutexLocker lock(&m_queueMutex);
            if (m_stopping || m_sweeps.empty() || m_runningWorkers > 0) {
                m_sweeping = false;
                return;
            }
            sweep = m_sweeps.front();
        }
        // Only this task touches the sweep, one at a time.
        if (!sweep->listed) {
            sweep->files = listFlatLayoutThumbnails(sweep->folder, m_stopping);
            sweep->listed = true;
        }
        const size_t end = std::min(sweep->next + SweepBatch, sweep->files.size());
        for (; sweep->next < end; ++sweep->next)
            removeListedThumbnail(sweep->files[sweep->next]);
        if (sweep->next == sweep->files.size()) {
            QMutexLocker lock(&m_queueMutex);
            m_sweeps.pop_front();
        }
    }
}

QImage ThumbnailCache::unwrittenThumbnail(const QString &diskPath)
{
    QMutexLocker lock(&m_queueMutex);
    return m_unwritten.value(diskPath);
}

void ThumbnailCache::writeOldestThumbnail()
{
    lowerThisWorkersPriority();
    QString diskPath;
    QImage image;
    bool folderMade = false;
    {
        QMutexLocker lock(&m_queueMutex);
        if (m_writes.empty())
            return;
        std::tie(diskPath, image) = std::move(m_writes.front());
        m_writes.pop_front();
        folderMade = m_madeFolders.contains(QFileInfo(diskPath).path());
    }
    const QString folder = QFileInfo(diskPath).path();
    if (!folderMade && QDir().mkpath(folder)) {
        QMutexLocker lock(&m_queueMutex);
        m_madeFolders.insert(folder);
    }
    // Written under a name of its own, then renamed over the thumbnail's name, so that a reader
    // never sees half a file. Not synced to disk: a thumbnail lost in a crash is decoded again.
    const QString part = diskPath + QStringLiteral(".%1.part").arg(quintptr(QThread::currentThreadId()), 0, 16);
    bool written = false;
    {
        QFile file(part);
        const QByteArray data = encodeDiskThumbnail(image);
        written = !data.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    }
    std::error_code error;
    if (written)
        std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(diskPath).toStdString(), error);
    if (!written || error)
        QFile::remove(part);
    QMutexLocker lock(&m_queueMutex);
    m_unwritten.remove(diskPath);
    m_unwrittenBytes -= image.sizeInBytes();
}

bool ThumbnailCache::tooManyUnwritten()
{
    QMutexLocker lock(&m_queueMutex);
    return m_unwrittenBytes > UnwrittenBytesLimit && !m_writes.empty();
}

void ThumbnailCache::requestThumbnailForMedia(const BaseMedia *media, const QSize &size,
                                              const QRectF &relativeRect, QObject *receiver,
                                              Completion completion)
{
    if (!completion)
        return;
    if (!media || media->isDeleted() || size.isEmpty()) {
        completion({});
        return;
    }
    if (media->isKindOfEntity(QStringLiteral("MediaPicture")) || media->isKindOfEntity(QStringLiteral("MediaPDF"))) {
        const QString path = media->mediaFilePath();
        if (!path.isEmpty()) {
            // A PDF is shown by its first page whatever its file is called.
            const bool pdf = media->isKindOfEntity(QStringLiteral("MediaPDF"));
            request(path, size, pdf ? QRectF() : relativeRect, pdf, receiver, std::move(completion));
            return;
        }
    }
    completion(ImageCatalog::imageNamed(media->objectIcon(), size));
}

void ThumbnailCache::trim()
{
    while (m_bytes > m_maximumBytes && m_entries.size() > 1) {
        Entry &last = m_entries.back();
        m_bytes -= last.image.sizeInBytes();
        m_index.remove(last.key);
        m_entries.pop_back();
    }
}
