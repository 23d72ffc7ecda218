#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <list>

// Scaled thumbnails of picture files, least recently used first out, so that a list scrolling
// back and forth decodes each picture once. Keyed by file, size and the part of the picture
// cut out. Main thread only; one shared instance.
class ThumbnailCache
{
public:
    static ThumbnailCache &sharedCache();

    explicit ThumbnailCache(qsizetype maximumBytes = 48 * 1024 * 1024);

    // The part of the picture file (relative rectangle, 0..1; a null rectangle is a centred
    // square) scaled to cover size. A null image when the file cannot be read.
    QImage thumbnailForFile(const QString &filePath, const QSize &size, const QRectF &relativeRect);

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

    qsizetype m_maximumBytes;
    qsizetype m_bytes = 0;
    int m_decodes = 0;
    std::list<Entry> m_entries; // most recent first
    QHash<QString, std::list<Entry>::iterator> m_index;
};
