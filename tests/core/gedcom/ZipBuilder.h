#pragma once

#include <QByteArray>
#include <QList>

// Writes zip archives byte by byte for tests, including archives no honest zip tool would
// write: unsafe names, links, sizes that lie.
class ZipBuilder
{
public:
    struct Entry
    {
        QByteArray name;
        QByteArray data;
        bool deflate = false;
        qint64 declaredSize = -1;   // the uncompressed size written; -1 for the true one
        quint32 unixMode = 0100644; // file type and permissions; 0120777 makes a link
        bool utf8Name = true;
        // Sizes of 0xFFFFFFFF with the real ones in a zip64 field: in the local header only, or
        // in both headers (as zip tools write them).
        enum class Zip64 { None, LocalOnly, Both } zip64 = Zip64::None;
        qint64 zip64Size = -1; // the uncompressed size in the zip64 field; -1 for the true one
    };

    void add(const QByteArray &name, const QByteArray &data, bool deflate = false);
    void add(const Entry &entry) { m_entries << entry; }
    QByteArray build() const;
    bool writeTo(const QString &path) const;

    static quint32 crc32(const QByteArray &data);

private:
    QList<Entry> m_entries;
};
