#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <QObject>
#include <QPointer>

#include <functional>
#include <list>

// Scaled thumbnails of picture files, least recently used first out, so that a list scrolling
// back and forth decodes each picture once. Keyed by file, size and the part of the picture
// cut out. Main thread only; one shared instance.
class ThumbnailCache
{
public:
    static ThumbnailCache &sharedCache();

    explicit ThumbnailCache(qsizetype maximumBytes = 48 * 1024 * 1024);
    // Waits for decodings still running.
    ~ThumbnailCache();

    // The part of the picture file (relative rectangle, 0..1, measured from the picture's lower
    // left corner as person rectangles are; a null rectangle is a centred square) scaled to
    // cover size. A null image when the file cannot be read.
    QImage thumbnailForFile(const QString &filePath, const QSize &size, const QRectF &relativeRect);

    // The same without blocking: a cached thumbnail is handed over at once, any other is decoded
    // on a worker thread and handed over on the main thread, unless the receiver is gone by
    // then. A file that cannot be read (or is too large to decode) gives a null image.
    using Completion = std::function<void(const QImage &image)>;
    void requestThumbnailForFile(const QString &filePath, const QSize &size,
                                 const QRectF &relativeRect, QObject *receiver,
                                 Completion completion);
    int pendingRequestCount() const { return int(m_pending.size()); }

    // Pictures larger than this on either side are not decoded; nor are pictures whose decoding
    // would take more memory than the allocation limit.
    static constexpr int MaximumPictureSide = 30000;
    static constexpr int AllocationLimitMegabytes = 256;

    qsizetype costInBytes() const { return m_bytes; }
    int count() const { return int(m_entries.size()); }
    int decodeCount() const { return m_decodes; }
    void clear();

private:
    struct Entry
    {
        QString key;
        QImage image;
    };
    void trim();
    static QString keyFor(const QString &filePath, const QSize &size, const QRectF &relativeRect);
    static QImage decode(const QString &filePath, const QSize &size, const QRectF &relativeRect);
    void insert(const QString &key, const QImage &image);
    struct Waiting
    {
        QPointer<QObject> receiver;
        Completion completion;
    };
    QHash<QString, QList<Waiting>> m_pending;
    QObject m_mainThreadContext;

    qsizetype m_maximumBytes;
    qsizetype m_bytes = 0;
    int m_decodes = 0;
    std::list<Entry> m_entries; // most recent first
    QHash<QString, std::list<Entry>::iterator> m_index;
};
