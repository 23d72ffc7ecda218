#include "ThumbnailCache.h"

#include <QImageReader>

ThumbnailCache &ThumbnailCache::sharedCache()
{
    static ThumbnailCache cache;
    return cache;
}

ThumbnailCache::ThumbnailCache(qsizetype maximumBytes)
    : m_maximumBytes(maximumBytes)
{
}

void ThumbnailCache::clear()
{
    m_entries.clear();
    m_index.clear();
    m_bytes = 0;
}

QImage ThumbnailCache::thumbnailForFile(const QString &filePath, const QSize &size,
                                        const QRectF &relativeRect)
{
    if (filePath.isEmpty() || size.isEmpty())
        return {};
    const QString key = QStringLiteral("%1|%2x%3|%4,%5,%6,%7")
                            .arg(filePath)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(relativeRect.x())
                            .arg(relativeRect.y())
                            .arg(relativeRect.width())
                            .arg(relativeRect.height());
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_entries.splice(m_entries.begin(), m_entries, it.value());
        return m_entries.front().image;
    }
    ++m_decodes;
    QImageReader reader(filePath);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    QImage result;
    if (full.isValid() && !full.isEmpty()) {
        QRect cut;
        const QRectF unit(0, 0, 1, 1);
        if (!relativeRect.isNull() && relativeRect.isValid() && unit.intersects(relativeRect)) {
            const QRectF r = relativeRect.intersected(unit);
            cut = QRectF(r.x() * full.width(), r.y() * full.height(), r.width() * full.width(),
                         r.height() * full.height())
                      .toAlignedRect();
        } else {
            const int side = qMin(full.width(), full.height());
            cut = QRect((full.width() - side) / 2, (full.height() - side) / 2, side, side);
        }
        cut = cut.intersected(QRect(QPoint(0, 0), full));
        if (!cut.isEmpty()) {
            reader.setClipRect(cut);
            reader.setScaledSize(cut.size().scaled(size, Qt::KeepAspectRatioByExpanding));
            result = reader.read();
        }
    }
    // A failed read is remembered too, so that a broken file is not read on every paint.
    m_entries.push_front({key, result});
    m_index.insert(key, m_entries.begin());
    m_bytes += result.sizeInBytes();
    trim();
    return result;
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
