/*
 * Assembles a JPEG with a hand-written EXIF block: a plain picture is encoded first, a TIFF
 * structure is written byte by byte, and that structure is then spliced in behind the picture's
 * first marker. Offsets inside the TIFF are computed before the data they point to is written, so
 * the order of the writes and the offset sums have to change together.
 */
#include "support/GpsJpeg.h"

#include <QBuffer>
#include <QImage>
#include <QList>

#include <cmath>

namespace {

class TiffWriter
{
public:
    explicit TiffWriter(bool bigEndian) : m_big(bigEndian) {}
    void u16(quint32 v) { put(v, 2); }
    void u32(quint32 v) { put(v, 4); }
    void raw(const QByteArray &bytes) { m_data += bytes; }
    QByteArray data() const { return m_data; }

private:
    // Takes the bytes from the lowest up and mirrors their place for big-endian: 0x8825 in two
    // bytes becomes 88 25 there, and 25 88 otherwise.
    void put(quint32 v, int bytes)
    {
        QByteArray b(bytes, 0);
        for (int i = 0; i < bytes; ++i)
            b[m_big ? bytes - 1 - i : i] = char((v >> (8 * i)) & 0xff);
        m_data += b;
    }
    bool m_big;
    QByteArray m_data;
};

QByteArray plainJpeg()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return jpeg;
}

// The TIFF data as an APP1 "Exif" segment right after the start-of-image marker.
QByteArray withExif(QByteArray jpeg, const QByteArray &tiff)
{
    // The explicit length keeps the two zero bytes, at which a plain C string would end.
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    // A segment's length counts its own two bytes but not the marker. It is written high byte
    // first whatever order the TIFF uses.
    const int length = int(exif.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    jpeg.insert(2, segment + exif);
    return jpeg;
}

} // namespace

QByteArray GpsJpeg::bytes() const
{
    TiffWriter t(bigEndian);
    t.raw(bigEndian ? "MM" : "II");
    t.u16(42);
    t.u32(8);
    // IFD0 (at 8): only the pointer to the GPS IFD, which follows it at 26.
    t.u16(withGps ? 1 : 0);
    if (withGps) {
        t.u16(0x8825);
        t.u16(4);
        t.u32(1);
        t.u32(26);
    }
    t.u32(0);
    if (!withGps)
        return withExif(plainJpeg(), t.data());

    struct Entry
    {
        quint16 tag;
        char ref;
        double value;
    };
    QList<Entry> entries;
    if (latitudeRef)
        entries.append({1, latitudeRef, 0});
    entries.append({2, 0, latitude});
    if (longitudeRef)
        entries.append({3, longitudeRef, 0});
    entries.append({4, 0, longitude});
    // Values too big for an entry go behind the directory: 2 bytes of count, 12 per entry, 4 for
    // the next-directory link. With four entries that is 26 + 2 + 48 + 4 = 80, so the latitude
    // lies at 80 and the longitude at 104.
    quint32 dataAt = 26 + 2 + 12 * quint32(entries.size()) + 4;
    t.u16(quint32(entries.size()));
    for (const Entry &e : entries) {
        t.u16(e.tag);
        if (e.ref) {
            t.u16(2); // ASCII: the letter and its terminating zero, inline
            t.u32(2);
            t.raw(QByteArray(1, e.ref) + QByteArray(3, '\0'));
        } else {
            t.u16(5); // three RATIONALs: degrees, minutes, seconds
            t.u32(3);
            t.u32(dataAt);
            dataAt += 24;
        }
    }
    t.u32(0);
    // Must visit the entries in the order of the loop above, since the offsets handed out there
    // assume it.
    for (const Entry &e : entries) {
        if (e.ref)
            continue;
        // 10.2625 gives 10 degrees, 15 minutes (0.2625 * 60 = 15.75) and 45 seconds, stored as
        // 450000 / 10000.
        const double degrees = std::floor(e.value);
        const double minutes = std::floor((e.value - degrees) * 60);
        const double seconds = ((e.value - degrees) * 60 - minutes) * 60;
        t.u32(quint32(degrees));
        t.u32(1);
        t.u32(quint32(minutes));
        t.u32(1);
        t.u32(quint32(std::llround(seconds * 10000)));
        t.u32(denominatorZero && e.tag == 2 ? 0 : 10000);
    }
    return withExif(plainJpeg(), t.data());
}
