#include "ThumbnailCache.h"

#include "core/model/MediaRelationAssignmentPicture.h"

#include <QImageReader>
#include <QThreadPool>

ThumbnailCache &ThumbnailCache::sharedCache()
{
    static ThumbnailCache cache;
    return cache;
}

ThumbnailCache::ThumbnailCache(qsizetype maximumBytes)
    : m_maximumBytes(maximumBytes)
{
}

ThumbnailCache::~ThumbnailCache()
{
    if (!m_pending.isEmpty())
        QThreadPool::globalInstance()->waitForDone();
}

void ThumbnailCache::clear()
{
    m_entries.clear();
    m_index.clear();
    m_bytes = 0;
}

QString ThumbnailCache::keyFor(const QString &filePath, const QSize &size,
                              const QRectF &relativeRect)
{
    return QStringLiteral("%1|%2x%3|%4,%5,%6,%7")
        .arg(filePath)
        .arg(size.width())
        .arg(size.height())
        .arg(relativeRect.x())
        .arg(relativeRect.y())
        .arg(relativeRect.width())
        .arg(relativeRect.height());
}

QImage ThumbnailCache::decode(const QString &filePath, const QSize &size, const QRectF &relativeRect)
{
    QImageReader reader(filePath);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(AllocationLimitMegabytes);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty() || full.width() > MaximumPictureSide
        || full.height() > MaximumPictureSide)
        return {};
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
    cut = cut.intersected(QRect(QPoint(0, 0), full));
    if (cut.isEmpty())
        return {};
    reader.setClipRect(cut);
    reader.setScaledSize(cut.size().scaled(size, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

void ThumbnailCache::insert(const QString &key, const QImage &image)
{
    // A failed read is remembered too, so that a broken file is not read on every paint.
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
    ++m_decodes;
    const QImage result = decode(filePath, size, relativeRect);
    insert(key, result);
    return result;
}

void ThumbnailCache::requestThumbnailForFile(const QString &filePath, const QSize &size,
                                             const QRectF &relativeRect, QObject *receiver,
                                             Completion completion)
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
    const bool running = m_pending.contains(key);
    m_pending[key].append({receiver, std::move(completion)});
    if (running)
        return;
    ++m_decodes;
    // The cache outlives its decodings: its destructor waits for them.
    QThreadPool::globalInstance()->start([this, key, filePath, size, relativeRect] {
        const QImage image = decode(filePath, size, relativeRect);
        QMetaObject::invokeMethod(
            &m_mainThreadContext,
            [this, key, image] {
                insert(key, image);
                const QList<Waiting> waiting = m_pending.take(key);
                for (const Waiting &w : waiting)
                    if (w.receiver && w.completion)
                        w.completion(image);
            },
            Qt::QueuedConnection);
    });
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
