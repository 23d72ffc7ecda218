/*
 * Writes a zip archive by hand: each entry goes out as header, name and data, while its directory
 * record collects in a second buffer that is appended at the end. Names are copied unchecked.
 */
#include "support/StoredZip.h"

quint32 crc32OfData(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        // Works bit by bit without a table. The subtraction gives all ones when the lowest bit is
        // set and zero otherwise, so the polynomial is mixed in without a branch. Empty data
        // yields 0.
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

namespace {

void put16(QByteArray &out, quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); }
void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

} // namespace

QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    QByteArray out, central;
    for (const auto &[name, data] : entries) {
        // Taken before the local header is written, because the directory record has to point at
        // that header.
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32OfData(data);
        put32(out, 0x04034b50); put16(out, 20); put16(out, 0); put16(out, 0);
        put16(out, 0); put16(out, 0x21);
        put32(out, crc); put32(out, quint32(data.size())); put32(out, quint32(data.size()));
        put16(out, quint16(name.size())); put16(out, 0);
        out.append(name).append(data);
        put32(central, 0x02014b50); put16(central, 20); put16(central, 20); put16(central, 0);
        put16(central, 0); put16(central, 0); put16(central, 0x21);
        put32(central, crc); put32(central, quint32(data.size()));
        put32(central, quint32(data.size()));
        put16(central, quint16(name.size())); put16(central, 0); put16(central, 0);
        put16(central, 0); put16(central, 0); put32(central, 0); put32(central, offset);
        central.append(name);
    }
    // An entry "a.txt" of 3 bytes takes 30 + 5 + 3 = 38 bytes, so the directory starts at 38. It
    // is 46 + 5 = 51 bytes long.
    const quint32 centralOffset = quint32(out.size());
    out.append(central);
    put32(out, 0x06054b50); put16(out, 0); put16(out, 0);
    put16(out, quint16(entries.size())); put16(out, quint16(entries.size()));
    put32(out, quint32(central.size())); put32(out, centralOffset); put16(out, 0);
    return out;
}

