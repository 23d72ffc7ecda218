/*
 * Assembles a zip archive in memory from queued entries: add only stores an entry, and build does
 * all the encoding. For each entry it appends a local header and the bytes to the output while
 * collecting the matching central directory record in a second buffer. That buffer and the end
 * record follow once every offset is known. build leaves the entries untouched, so it can be
 * called repeatedly.
 */
#include "ZipBuilder.h"

#include <QFile>

namespace {

// Zip numbers are little-endian, low byte first: 0x04034b50 comes out through put32 as 50 4B 03
// 04. Bits above the low 16 are dropped.
void put16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void put64(QByteArray &out, quint64 v)
{
    put32(out, quint32(v & 0xFFFFFFFFu));
    put32(out, quint32(v >> 32));
}

// The 16 is the length of the two 8-byte sizes, not counting the 4 bytes of id and length before
// them. The uncompressed size must come first.
QByteArray zip64Field(quint64 size, quint64 compressed)
{
    QByteArray field;
    put16(field, 0x0001);
    put16(field, 16);
    put64(field, size);
    put64(field, compressed);
    return field;
}

} // namespace

quint32 ZipBuilder::crc32(const QByteArray &data)
{
    static quint32 table[256];
    static bool ready = false;
    if (!ready) {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    // Starting from all ones and inverting at the end is part of the zip CRC; empty data gives 0.
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data)
        crc = table[(crc ^ uchar(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void ZipBuilder::add(const QByteArray &name, const QByteArray &data, bool deflate)
{
    Entry entry;
    entry.name = name;
    entry.data = data;
    entry.deflate = deflate;
    m_entries << entry;
}

QByteArray ZipBuilder::build() const
{
    QByteArray out, central;
    for (const Entry &e : m_entries) {
        // qCompress writes a 4-byte length, a 2-byte zlib header, raw deflate, a 4-byte check.
        const QByteArray stored = e.deflate ? qCompress(e.data, 9).mid(6).chopped(4) : e.data;
        // The checksum covers the real uncompressed data, even when declaredSize gives another
        // size.
        const quint32 crc = crc32(e.data);
        const quint32 size = quint32(e.declaredSize >= 0 ? e.declaredSize : e.data.size());
        const quint32 flags = e.utf8Name ? (1u << 11) : 0;
        const quint32 method = e.deflate ? 8 : 0;
        // Taken before the local header is appended, because the central record must point at that
        // header's first byte.
        const quint32 offset = quint32(out.size());
        const bool zip64 = e.zip64 != Entry::Zip64::None;
        const QByteArray field = zip64 ? zip64Field(quint64(e.zip64Size >= 0 ? e.zip64Size : e.data.size()),
                                                    quint64(stored.size()))
                                       : QByteArray();
        // With LocalOnly the central record still says 0xFFFFFFFF for both sizes but carries no
        // field with the real ones.
        const QByteArray centralField = e.zip64 == Entry::Zip64::Both ? field : QByteArray();

        put32(out, 0x04034b50);
        put16(out, zip64 ? 45 : 20);
        put16(out, flags);
        put16(out, method);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        put32(out, zip64 ? 0xFFFFFFFFu : quint32(stored.size()));
        put32(out, zip64 ? 0xFFFFFFFFu : size);
        put16(out, quint32(e.name.size()));
        put16(out, quint32(field.size()));
        out.append(e.name);
        out.append(field);
        out.append(stored);

        put32(central, 0x02014b50);
        put16(central, (3u << 8) | 20u); // made by Unix
        put16(central, zip64 ? 45 : 20);
        put16(central, flags);
        put16(central, method);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, zip64 ? 0xFFFFFFFFu : quint32(stored.size()));
        put32(central, zip64 ? 0xFFFFFFFFu : size);
        put16(central, quint32(e.name.size()));
        put16(central, quint32(centralField.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        // Unix modes sit in the upper half of the external attributes: 0100644 is 0x81A4 and
        // becomes 0x81A40000. Readers take them as such because the "made by" field above names
        // Unix.
        put32(central, e.unixMode << 16);
        put32(central, offset);
        central.append(e.name);
        central.append(centralField);
    }
    // Must be read before the directory is appended, as it is where the directory starts.
    const quint32 centralOffset = quint32(out.size());
    out.append(central);
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(m_entries.size()));
    put16(out, quint32(m_entries.size()));
    put32(out, quint32(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

bool ZipBuilder::writeTo(const QString &path) const
{
    QFile file(path);
    // A failed open skips the write, and a failed write returns -1, so both give false.
    return file.open(QIODevice::WriteOnly) && file.write(build()) >= 0;
}
