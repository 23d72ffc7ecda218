#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <memory>

class BaseMedia;
class QThreadPool;

// Scaled thumbnails of media files, the one cache of them in the program: lists, the forms'
// image browser, person thumbnails and the media views ask here.
//
// - In memory, least recently used first out, so that a list scrolling back and forth decodes
//   each picture once; keyed by file, size and the part of the picture cut out.
// - On disk in the user's cache folder (Thumbnails/<database id>/<two hash digits>/, never inside
//   the package, so never in backups), for the files of a media folder registered with its database's
//   identifier; keyed by the file's name, size and modification time, the size asked for and
//   the part cut out. A replaced picture is a new file (media files are never rewritten in
//   place), so a thumbnail never outlives its picture. Earlier versions kept a database's
//   thumbnails flat in its folder; those files are never read, so the first time a folder is
//   used in a run they are removed on a worker, while no decoding runs.
// - Requests are decoded on the cache's own pool of low-priority threads, newest request first;
//   a request whose receivers are all gone is dropped before it is decoded. Thumbnails are
//   written to disk after the receivers have them, when no decoding waits.
// - Pictures are decoded within an allocation limit; PDF documents show their first page; other
//   media show their icon.
// Main thread only, apart from its workers; one shared instance.
class ThumbnailCache
{
public:
    static ThumbnailCache &sharedCache();

    explicit ThumbnailCache(qsizetype maximumBytes = 48 * 1024 * 1024);
    // Waits for decodings still running.
    ~ThumbnailCache();

    // The part of the picture file (relative rectangle, 0..1, measured from the picture's lower
    // left corner as person rectangles are; a null rectangle is a centred square) scaled to
    // cover size. A null image when the file cannot be read. Decodes on the calling thread
    // when it is not cached: views use the request below.
    QImage thumbnailForFile(const QString &filePath, const QSize &size, const QRectF &relativeRect);

    // The same without blocking: a thumbnail in memory is handed over at once, any other is
    // read from disk or decoded on a worker thread and handed over on the main thread, unless
    // the receiver is gone by then. A file that cannot be read (or is too large to decode)
    // gives a null image.
    using Completion = std::function<void(const QImage &image)>;
    void requestThumbnailForFile(const QString &filePath, const QSize &size,
                                 const QRectF &relativeRect, QObject *receiver,
                                 Completion completion);
    // A medium's thumbnail: a picture's, a PDF document's first page, the icon of any other.
    void requestThumbnailForMedia(const BaseMedia *media, const QSize &size, const QRectF &relativeRect,
                                  QObject *receiver, Completion completion);
    int pendingRequestCount() const { return int(m_pending.size()); }

    // Thumbnails of the files in the media folder are kept on disk under the database's
    // identifier; an empty identifier forgets the folder.
    static void registerMediaFolder(const QString &mediaFolderPath, const QString &databaseIdentifier);
    // The folder of a database's thumbnails on disk.
    static QString diskCacheFolderForDatabase(const QString &databaseIdentifier);

    // Pictures larger than this on either side are not decoded; nor are pictures whose decoding
    // would take more memory than the allocation limit.
    static constexpr int MaximumPictureSide = 30000;
    static constexpr int AllocationLimitMegabytes = 256;

    qsizetype costInBytes() const { return m_bytes; }
    int count() const { return int(m_entries.size()); }
    // Decodings of files (not counting thumbnails read back from disk).
    int decodeCount() const { return m_decodes.load(); }
    int diskReadCount() const { return m_diskReads.load(); }
    // Requests dropped before decoding because every receiver was gone.
    int droppedRequestCount() const { return m_dropped.load(); }
    void clear();
    // Waits until the workers are idle and every thumbnail is on disk (tests and benchmarks).
    void waitForWorkers();
    QThreadPool *threadPool() const { return m_pool.get(); }

private:
    struct Entry
    {
        QString key;
        QImage image;
    };
    struct Job
    {
        QString key;
        QString filePath;
        QSize size;
        QRectF relativeRect;
        bool isPdf = false;
        std::atomic<bool> cancelled{false};
    };
    void trim();
    // Marks the database folder of a thumbnail's disk path to be swept of the flat copies of
    // earlier versions, once in the cache's life, and starts the sweep when no worker decodes.
    void noteDiskFolder(const QString &diskPath);
    // Starts sweeping, on a worker below decoding and writing, when a folder waits and no
    // worker decodes (under the queue's mutex).
    void startSweepsLocked();
    // Sweeps the folders waiting, a few files at a time, until a worker decodes again.
    void runSweeps();
    static QString keyFor(const QString &filePath, const QSize &size, const QRectF &relativeRect);
    static QString diskPathFor(const QString &filePath, const QSize &size, const QRectF &relativeRect);
    static QImage decode(const QString &filePath, const QSize &size, const QRectF &relativeRect);
    static QImage decodePicture(const QString &filePath, const QSize &size, const QRectF &relativeRect);
    static QImage renderFirstPdfPage(const QString &filePath, const QSize &size);
    void insert(const QString &key, const QImage &image);
    void request(const QString &filePath, const QSize &size, const QRectF &relativeRect, bool isPdf,
                 QObject *receiver, Completion completion);
    // A worker's loop: the newest request waiting, until none waits.
    void runJobs();
    // False when no request waits (the worker then leaves the loop, counted out).
    bool runNewestJob();
    // Writes the oldest thumbnail waiting to go to disk.
    void writeOldestThumbnail();
    // A thumbnail decoded but not yet on disk, or null.
    QImage unwrittenThumbnail(const QString &diskPath);
    bool tooManyUnwritten();
    void receiverGone(QObject *receiver);
    struct Waiting
    {
        QPointer<QObject> receiver;
        Completion completion;
    };
    QHash<QString, QList<Waiting>> m_pending;
    QHash<QString, std::shared_ptr<Job>> m_jobsByKey;
    QHash<QObject *, QMetaObject::Connection> m_watchedReceivers;
    QObject m_mainThreadContext;
    std::unique_ptr<QThreadPool> m_pool;
    QMutex m_queueMutex;
    std::deque<std::shared_ptr<Job>> m_queue; // newest last
    // Workers in runJobs(), under the queue's mutex: a request starts one only when none runs,
    // since starting a task wakes a thread, which costs the asking (main) thread more than the
    // request itself; a worker that takes a request while others wait starts another, up to the
    // pool's threads.
    int m_runningWorkers = 0;
    // Thumbnails waiting to be written to disk, oldest first, under the queue's mutex.
    std::deque<std::pair<QString, QImage>> m_writes;
    QHash<QString, QImage> m_unwritten;
    qsizetype m_unwrittenBytes = 0;
    QSet<QString> m_madeFolders;
    // Database folders seen, and those not yet swept, under the queue's mutex; at most one
    // task sweeps at a time.
    struct Sweep;
    QSet<QString> m_sweptFolders;
    std::deque<std::shared_ptr<Sweep>> m_sweeps;
    bool m_sweeping = false;
    std::atomic<bool> m_stopping{false};

    qsizetype m_maximumBytes;
    qsizetype m_bytes = 0;
    std::atomic<int> m_decodes{0};
    std::atomic<int> m_diskReads{0};
    std::atomic<int> m_dropped{0};
    std::list<Entry> m_entries; // most recent first
    QHash<QString, std::list<Entry>::iterator> m_index;
};
