/*
 * Tells the format from the first twelve bytes, then divides two header fields to get seconds.
 * secondsOfFile hands its open QFile to mp4Duration or wavDuration, which seek to absolute
 * offsets, so the position left by the first read does not matter. Both hop from block to block by
 * the stored sizes and skip the media data unread. A short read, a failed seek or a zero divisor
 * gives 0, the same answer as a file of zero length.
 */
#include "MediaDuration.h"

#include "core/media/RegularFileReader.h"

#include <QFile>
#include <QtEndian>

#include <limits>

namespace {

// Headers are walked box by box (chunk by chunk); a file of tiny boxes ends the walk here.
constexpr int MaximumBoxes = 100000;

quint32 be32(const char *p)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(p));
}

quint64 be64(const char *p)
{
    return qFromBigEndian<quint64>(reinterpret_cast<const uchar *>(p));
}

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(p));
}

// Walks the boxes between begin and end looking for the movie header, descending into "moov".
double mp4Duration(QFile &file, qint64 begin, qint64 end, int depth)
{
    qint64 at = begin;
    for (int boxes = 0; depth < 3 && at + 8 <= end && boxes < MaximumBoxes; ++boxes) {
        if (!file.seek(at))
            return 0;
        // Sixteen bytes cover the long header, but eight are enough, since a small last box may
        // end the file.
        const QByteArray header = file.read(16);
        if (header.size() < 8)
            return 0;
        quint64 size = be32(header.constData());
        const QByteArray type = header.mid(4, 4);
        qint64 headerSize = 8;
        // Size 1 means the real size follows as 64 bits; size 0 means the box runs to the end of
        // the range.
        if (size == 1) {
            if (header.size() < 16)
                return 0;
            size = be64(header.constData() + 8);
            headerSize = 16;
        } else if (size == 0) {
            size = quint64(end - at);
        }
        // A size below the header's own would leave the walk standing still or rereading the
        // header as a box.
        if (size < quint64(headerSize) || at + qint64(size) > end)
            return 0;
        // The result is final: boxes after this one are not searched, even when it gives 0.
        if (type == "moov")
            return mp4Duration(file, at + headerSize, at + qint64(size), depth + 1);
        if (type == "mvhd") {
            // Version and flags first, then the times, the time scale and the duration.
            if (!file.seek(at + headerSize))
                return 0;
            const QByteArray box = file.read(qMin<qint64>(qint64(size) - headerSize, 40));
            if (box.size() < 28)
                return 0;
            const int version = uchar(box.at(0));
            quint64 timescale = 0;
            quint64 duration = 0;
            // Version 1 has 64-bit times, so the time scale moves from 4 + 2 * 4 = 12 to 4 + 2 * 8
            // = 20.
            if (version == 1 && box.size() >= 32) {
                timescale = be32(box.constData() + 20);
                duration = be64(box.constData() + 24);
            } else if (version == 0) {
                timescale = be32(box.constData() + 12);
                duration = be32(box.constData() + 16);
            }
            return timescale ? double(duration) / double(timescale) : 0;
        }
        at += qint64(size);
    }
    return 0;
}

double wavDuration(QFile &file)
{
    quint32 byteRate = 0;
    qint64 at = 12;
    for (int chunks = 0; chunks < MaximumBoxes && file.seek(at); ++chunks) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return 0;
        const quint32 size = le32(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = file.read(12);
            if (format.size() < 12)
                return 0;
            // The format chunk must precede the data; otherwise the rate is still 0 and so is the
            // answer.
            byteRate = le32(format.constData() + 8);
        } else if (chunk.startsWith("data")) {
            return byteRate ? double(size) / double(byteRate) : 0;
        }
        // Chunks are padded to even length: a size of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + qint64(size) + (size & 1);
    }
    return 0;
}

} // namespace

double MediaDuration::secondsOfFile(const QString &path)
{
    // Only a regular file: opening a pipe would wait for a writer, a device never ends.
    QFile file;
    if (!RegularFileReader::open(file, path, std::numeric_limits<qint64>::max()))
        return 0;
    const QByteArray start = file.read(12);
    if (start.size() < 12)
        return 0;
    if (start.startsWith("RIFF") && start.mid(8, 4) == "WAVE")
        return wavDuration(file);
    // The type follows the four size bytes. The walk restarts at 0 because this first box may
    // itself be the "moov" sought.
    if (start.mid(4, 4) == "ftyp" || start.mid(4, 4) == "moov" || start.mid(4, 4) == "mdat"
        || start.mid(4, 4) == "wide")
        return mp4Duration(file, 0, file.size(), 0);
    return 0;
}
