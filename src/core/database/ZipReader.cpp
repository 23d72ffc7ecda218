/*
 * Reads an archive in two passes. readEntries walks the directory, checks names, file types, count
 * and declared sizes, and fills m_entries; extractTo walks the same archive again in the same
 * order and pairs the entry at hand with m_entries by index, so it needs a successful readEntries
 * before it and an unchanged file. Entries marked zip64 are read from the file itself with zlib,
 * the others through minizip, and both routes hand their bytes to one write step that counts and
 * sums them. Failures go through fail, which keeps the reason for failure() and failureText().
 */
#include "ZipReader.h"

#include "DatabaseFileUtilities.h"

#include "core/gedcom/GedcomCharset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>

namespace {

// Counted in the raw bytes of the name, before decoding; a name of 1025 bytes is refused even if
// it has fewer characters.
constexpr int MaxNameLength = 1024;
constexpr int MaxDepth = 64;
// Small enough that the casts of buffer sizes to unsigned and uInt lose nothing.
constexpr qint64 ChunkSize = 256 * 1024;

// Unix file types in the upper half of the external attributes.
constexpr unsigned UnixTypeMask = 0170000;
constexpr unsigned UnixRegular = 0100000;
constexpr unsigned UnixDirectory = 0040000;
constexpr unsigned MadeByUnix = 3;

constexpr ZPOS64_T Zip32Limit = 0xFFFFFFFFu;

// Both paths are compared with links resolved. canonicalFilePath answers an empty string for a
// path that does not exist, so the folder must be created before this is asked. The added slash
// keeps a sibling out: for the root /tmp/a the path /tmp/ab does not match, /tmp/a/b does.
bool isInside(const QString &canonicalRoot, const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty()
           && (canonical == canonicalRoot || canonical.startsWith(canonicalRoot + u'/'));
}

// Owns the minizip handle, so that every early return closes the archive. handle is null when the
// archive could not be opened, which callers test first; copying is off because two owners would
// close one handle twice.
struct Unzip
{
    explicit Unzip(const QString &path) : handle(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Unzip()
    {
        if (handle)
            unzClose(handle);
    }
    Unzip(const Unzip &) = delete;
    Unzip &operator=(const Unzip &) = delete;
    unzFile handle;
};

// Goes from the last byte to the first, so the result does not depend on the byte order of the
// machine: the bytes 34 12 give 0x1234. The caller makes sure that the bytes exist; eight is the
// most that fits.
quint64 readLittleEndian(const uchar *p, int bytes)
{
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The zip64 extra field (header 0x0001). It holds, in this order, the uncompressed size, the
// compressed size and the offset of the local header, each only where the header gives it as
// 0xFFFFFFFF; this system's minizip applies none of them.
struct Zip64Field
{
    bool found = false;
    qint64 uncompressed = 0;
    qint64 compressed = 0;
    qint64 localHeaderOffset = -1; // -1: in the header itself
};

// Walks the extra data, a chain of records with a 2-byte id, a 2-byte length and the content.
// found stays false when the record is absent, too short for the sizes asked for, or when an
// earlier record claims more bytes than are left.
Zip64Field readZip64Field(const QByteArray &extra, bool hasUncompressed, bool hasCompressed)
{
    Zip64Field result;
    const auto *p = reinterpret_cast<const uchar *>(extra.constData());
    qsizetype at = 0;
    while (at + 4 <= extra.size()) {
        const quint64 id = readLittleEndian(p + at, 2);
        const qsizetype size = qsizetype(readLittleEndian(p + at + 2, 2));
        if (at + 4 + size > extra.size())
            return result;
        if (id == 0x0001) {
            // With both sizes asked for, 16 bytes are required, and a record of 24 or more gives
            // the offset too. With one size these are 8 and 16.
            const int needed = 8 * (int(hasUncompressed) + int(hasCompressed));
            if (size < needed)
                return result;
            const uchar *field = p + at + 4;
            // Values are cut to 2^62 so that they stay positive as qint64 and leave room for the
            // additions made with them later.
            constexpr quint64 Limit = quint64(1) << 62;
            if (hasUncompressed) {
                result.uncompressed = qint64(std::min(readLittleEndian(field, 8), Limit));
                field += 8;
            }
            if (hasCompressed) {
                result.compressed = qint64(std::min(readLittleEndian(field, 8), Limit));
                field += 8;
            }
            if (size >= needed + 8)
                result.localHeaderOffset = qint64(std::min(readLittleEndian(field, 8), Limit));
            result.found = true;
            return result;
        }
        at += 4 + size;
    }
    return result;
}

// Where the data of the entry whose local header starts at offset begins, read from the local
// header itself; -1 when there is no local header there.
qint64 dataOffsetAfterLocalHeader(QFile &archive, qint64 offset)
{
    // Opened on first use and left open, so one QFile serves the entries that follow.
    if (!archive.isOpen() && !archive.open(QIODevice::ReadOnly))
        return -1;
    if (!archive.seek(offset))
        return -1;
    const QByteArray header = archive.read(30);
    if (header.size() != 30 || !header.startsWith("PK\x03\x04"))
        return -1;
    const auto *p = reinterpret_cast<const uchar *>(header.constData());
    // The fixed part has 30 bytes, with the lengths of the name and of the extra data at 26 and
    // 28. A header at 100 with an 8-byte name and 20 extra bytes puts the data at 100 + 30 + 8 +
    // 20 = 158.
    return offset + 30 + qint64(readLittleEndian(p + 26, 2)) + qint64(readLittleEndian(p + 28, 2));
}

// Where the entry's data starts in the archive file, and the zip64 field of its local header.
bool openLocalHeader(unzFile zip, qint64 *dataOffset, QByteArray *localExtra)
{
    // minizip knows the data position and the local extra data only while the entry is open, so it
    // is opened here and closed again without reading. The handle must stand on the wanted entry.
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    *dataOffset = qint64(unzGetCurrentFileZStreamPos64(zip));
    // With a null buffer the call answers the length; the second call fetches the bytes, and a
    // short answer counts as no extra data.
    const int length = unzGetLocalExtrafield(zip, nullptr, 0);
    localExtra->clear();
    if (length > 0) {
        localExtra->resize(length);
        if (unzGetLocalExtrafield(zip, localExtra->data(), unsigned(length)) != length)
            localExtra->clear();
    }
    unzCloseCurrentFile(zip);
    return *dataOffset > 0;
}

// Unpacks a stored or deflated entry from the archive file, handing the bytes to `write`;
// answers false on damaged data.
bool readEntryDirectly(QFile &archive, const ZipReader::Entry &entry,
                       const std::function<bool(const char *, qint64)> &write)
{
    if (!archive.seek(entry.dataOffset))
        return false;
    QByteArray in(ChunkSize, Qt::Uninitialized);
    qint64 left = entry.compressedSize;
    // Stored data is copied as it is. Reads never go past compressedSize, where the next header of
    // the archive begins.
    if (entry.method == 0) {
        while (left > 0) {
            const qint64 got = archive.read(in.data(), std::min<qint64>(left, in.size()));
            if (got <= 0 || !write(in.constData(), got))
                return false;
            left -= got;
        }
        return true;
    }
    if (entry.method != Z_DEFLATED)
        return false;
    // A negative window size tells zlib to expect bare deflate data, as zip holds it, without a
    // zlib header or check sum. The sum is therefore left to the caller.
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    QByteArray out(ChunkSize, Qt::Uninitialized);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            const qint64 got =
                left > 0 ? archive.read(in.data(), std::min<qint64>(left, in.size())) : 0;
            if (got <= 0)
                break;
            left -= got;
            stream.next_in = reinterpret_cast<Bytef *>(in.data());
            stream.avail_in = uInt(got);
        }
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const qint64 produced = out.size() - qint64(stream.avail_out);
        if (produced > 0 && !write(out.constData(), produced))
            break;
    }
    inflateEnd(&stream);
    // Data that is corrupt or cut short never reaches the end mark of the stream and leaves
    // another code here.
    return rc == Z_STREAM_END;
}

} // namespace

ZipReader::ZipReader(const QString &archivePath)
    : m_archivePath(archivePath)
{
}

// Answers false so that a check can return its result directly. A later call replaces the reason
// of an earlier one, so whoever has already failed must return before the next check.
bool ZipReader::fail(Failure failure, const QString &text)
{
    m_failure = failure;
    m_failureText = text;
    return false;
}

// Decodes and normalizes first and judges the result, as a check on the raw bytes could miss what
// decoding brings out. For example a\b//c/ becomes a/b/c/, while ../x, /x and C:x give an empty
// string.
QString ZipReader::safeEntryName(const QByteArray &rawName, bool utf8Flag)
{
    if (rawName.isEmpty() || rawName.size() > MaxNameLength || rawName.contains('\0'))
        return QString();
    // Many archives hold UTF-8 names without setting the flag, so valid UTF-8 is taken as such;
    // only the remaining names are read as Latin-1.
    QString name = (utf8Flag || GedcomCharset::isValidUtf8(rawName)) ? QString::fromUtf8(rawName)
                                                      : QString::fromLatin1(rawName);
    // Must come before the tests for a leading slash and for "..", which look for forward slashes
    // only.
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/') || (name.size() >= 2 && name[1] == u':'))
        return QString();
    // U+FFFD is what fromUtf8 puts in place of invalid bytes, so a name that claims UTF-8 but is
    // not is refused here with the control characters.
    for (const QChar c : std::as_const(name))
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar(0xFFFD))
            return QString();
    const bool directory = name.endsWith(u'/');
    QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > MaxDepth)
        return QString();
    for (const QString &part : std::as_const(parts))
        if (part == u".." || part == u".")
            return QString();
    return parts.join(u'/') + (directory ? QStringLiteral("/") : QString());
}

// Stops at the first bad entry. m_entries then still holds those read before it, so callers may go
// on to extractTo only after true.
bool ZipReader::readEntries()
{
    m_entries.clear();
    m_failure = NoFailure;
    m_failureText.clear();
    const QString notReadable = QStringLiteral("“%1” is not a readable zip archive.")
                                    .arg(QFileInfo(m_archivePath).fileName());
    Unzip zip(m_archivePath);
    if (!zip.handle)
        return fail(CannotOpen, notReadable);
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip.handle, &global) != UNZ_OK)
        return fail(Damaged, QStringLiteral("The archive is damaged."));
    const QString tooMany = QStringLiteral("The archive holds more than %1 files.").arg(m_maxEntries);
    // The count the archive states is a quick test; the loop counts again, since the stated number
    // need not agree with the entries found.
    if (global.number_entry > ZPOS64_T(m_maxEntries))
        return fail(TooManyEntries, tooMany);

    // Tested after every addition, so it is at most the cap before the next size of up to 2^62 is
    // added; with the default cap the sum cannot overflow.
    qint64 declaredTotal = 0;
    QFile archiveFile(m_archivePath);
    int rc = unzGoToFirstFile(zip.handle);
    while (rc == UNZ_OK) {
        if (m_entries.size() >= size_t(m_maxEntries))
            return fail(TooManyEntries, tooMany);
        unz_file_info64 info;
        char nameBuffer[MaxNameLength + 2];
        // The length of the extra data is a 16-bit number in the header, so this buffer holds the
        // longest there can be.
        QByteArray extra(0xFFFF, Qt::Uninitialized);
        if (unzGetCurrentFileInfo64(zip.handle, &info, nameBuffer, sizeof nameBuffer, extra.data(),
                                    uLong(extra.size()), nullptr, 0)
            != UNZ_OK)
            return fail(Damaged, QStringLiteral("The archive is damaged."));
        // One byte more than allowed is kept for an overlong name. Such a name is refused by its
        // stated length and never reaches safeEntryName, but its beginning still shows in the
        // message.
        const qsizetype nameLength =
            qsizetype(std::min<uLong>(info.size_filename, MaxNameLength + 1));
        const QByteArray rawName(nameBuffer, nameLength);
        const QString name = info.size_filename > uLong(MaxNameLength)
                                 ? QString()
                                 : safeEntryName(rawName, info.flag & (1 << 11));
        if (name.isEmpty())
            return fail(UnsafeEntry,
                        QStringLiteral("The archive holds an entry with an unsafe name (%1).")
                            .arg(QString::fromLatin1(rawName.left(80).toPercentEncoding())));
        // The upper 16 bits are the Unix mode: 0100644 gives the regular type 0100000, a link with
        // 0120777 gives 0120000 and is refused. Type 0 means that no type was recorded and is let
        // through.
        const unsigned unixType = unsigned(info.external_fa >> 16) & UnixTypeMask;
        if ((info.version >> 8) == MadeByUnix && unixType != 0 && unixType != UnixRegular
            && unixType != UnixDirectory)
            return fail(UnsafeEntry,
                        QStringLiteral("The archive holds a link or special file (%1).").arg(name));
        if (info.flag & 1)
            return fail(Damaged, QStringLiteral("The archive is encrypted (%1).").arg(name));
        Entry entry;
        entry.name = name;
        entry.directory = name.endsWith(u'/');
        entry.size = qint64(std::min<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(1) << 62));
        entry.compressedSize = qint64(std::min<ZPOS64_T>(info.compressed_size, ZPOS64_T(1) << 62));
        entry.crc = quint32(info.crc);
        entry.method = int(info.compression_method);
        // 0xFFFFFFFF stands for "see the zip64 field" (of the central directory, else of the
        // local header); it is never taken as a size or an offset. An entry with any of them is
        // read straight from the archive file.
        const bool bigUncompressed = info.uncompressed_size == Zip32Limit;
        const bool bigCompressed = info.compressed_size == Zip32Limit;
        extra.truncate(qsizetype(std::min<uLong>(info.size_file_extra, uLong(extra.size()))));
        // Only the sizes marked in the header are asked for, because the field leaves out the
        // others and the positions inside it shift accordingly.
        const Zip64Field central = readZip64Field(extra, bigUncompressed, bigCompressed);
        // With an offset in the zip64 field the local header is looked up in the file directly.
        // Without one, minizip can still find the header and only the sizes need replacing.
        if (!entry.directory && central.localHeaderOffset >= 0) {
            entry.dataOffset = dataOffsetAfterLocalHeader(archiveFile, central.localHeaderOffset);
            if (entry.dataOffset < 0)
                return fail(Damaged,
                            QStringLiteral("The entry “%1” cannot be found.").arg(name));
            if (bigUncompressed)
                entry.size = central.uncompressed;
            if (bigCompressed)
                entry.compressedSize = central.compressed;
            entry.zip64 = true;
        } else if (!entry.directory && (bigUncompressed || bigCompressed)) {
            QByteArray localExtra;
            Zip64Field local;
            const bool opened = openLocalHeader(zip.handle, &entry.dataOffset, &localExtra);
            // A local zip64 field holds both sizes together. It is read with both flags set
            // whatever the central directory marks, and below both sizes are then taken from it.
            if (opened && !central.found)
                local = readZip64Field(localExtra, true, true);
            if (!opened || (!central.found && !local.found))
                return fail(Damaged,
                            QStringLiteral("The entry “%1” has no readable size.").arg(name));
            const Zip64Field &sizes = central.found ? central : local;
            if (bigUncompressed || !central.found)
                entry.size = sizes.uncompressed;
            if (bigCompressed || !central.found)
                entry.compressedSize = sizes.compressed;
            entry.zip64 = true;
        }
        declaredTotal += entry.size;
        if (entry.size > m_maxTotalSize || declaredTotal > m_maxTotalSize)
            return fail(TooLarge, QStringLiteral("The archive unpacks to more than %1 MB.")
                                      .arg(m_maxTotalSize >> 20));
        m_entries.push_back(entry);
        rc = unzGoToNextFile(zip.handle);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        return fail(Damaged, QStringLiteral("The archive is damaged."));
    return true;
}

// Overwrites nothing and takes the entry list as readEntries left it; with an empty list it
// succeeds without writing.
bool ZipReader::extractTo(const QString &folder, const std::function<void(double)> &progress)
{
    m_failure = NoFailure;
    m_failureText.clear();
    const QString root = QFileInfo(folder).canonicalFilePath();
    Unzip zip(m_archivePath);
    if (root.isEmpty() || !zip.handle)
        return fail(CannotOpen, QStringLiteral("“%1” is not a readable zip archive.")
                                    .arg(QFileInfo(m_archivePath).fileName()));
    qint64 written = 0;
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    QFile archiveFile(m_archivePath);
    int rc = unzGoToFirstFile(zip.handle);
    for (size_t index = 0; index < m_entries.size() && rc == UNZ_OK;
         ++index, rc = unzGoToNextFile(zip.handle)) {
        const Entry &entry = m_entries[index];
        const QString path = root + u'/' + entry.name;
        const QString parent = entry.directory ? path : QFileInfo(path).absolutePath();
        // The folder is created first because isInside can only resolve a path that exists. The
        // test catches links already present below the root, which the name check cannot see.
        if (!QDir().mkpath(parent) || !isInside(root, parent))
            return fail(UnsafeEntry,
                        QStringLiteral("The entry “%1” would leave its folder.").arg(entry.name));
        if (entry.directory)
            continue;
        QFile out(path);
        // NewOnly: never overwrite, never follow a link someone placed there.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return fail(CannotWrite, QStringLiteral("“%1” could not be written.").arg(entry.name));
        // Every byte goes through here: the caps, the declared size and the check sum.
        qint64 entryBytes = 0;
        uLong crc = crc32(0, nullptr, 0);
        bool writeFailed = false;
        auto write = [&](const char *data, qint64 length) {
            // Counted before writing, so the block that crosses a limit is not written. An entry
            // declared with 10 bytes fails as soon as an 11th arrives.
            entryBytes += length;
            written += length;
            if (written > m_maxTotalSize || entryBytes > entry.size) {
                fail(TooLarge, QStringLiteral("The archive unpacks to more than it declares or "
                                              "than %1 MB.")
                                   .arg(m_maxTotalSize >> 20));
                writeFailed = true;
                return false;
            }
            crc = crc32_z(crc, reinterpret_cast<const Bytef *>(data), size_t(length));
            if (!DatabaseFileUtilities::writeKeepingHoles(out, data, length)) {
                fail(CannotWrite, QStringLiteral("“%1” could not be written.").arg(entry.name));
                writeFailed = true;
                return false;
            }
            return true;
        };
        bool readOk = true;
        if (entry.zip64) {
            if (!archiveFile.isOpen() && !archiveFile.open(QIODevice::ReadOnly))
                return fail(CannotOpen, QStringLiteral("“%1” is not a readable zip archive.")
                                            .arg(QFileInfo(m_archivePath).fileName()));
            readOk = readEntryDirectly(archiveFile, entry, write);
        } else {
            if (unzOpenCurrentFile(zip.handle) != UNZ_OK)
                return fail(Damaged,
                            QStringLiteral("The entry “%1” cannot be read.").arg(entry.name));
            int got = 0;
            // Zero means the end of the entry and a negative value an error, which the test of got
            // below turns into damage.
            while ((got = unzReadCurrentFile(zip.handle, buffer.data(), unsigned(buffer.size())))
                   > 0) {
                if (!write(buffer.constData(), got))
                    break;
            }
            // minizip checks the sum too, once it has read the declared size.
            readOk = unzCloseCurrentFile(zip.handle) == UNZ_OK && got >= 0;
        }
        // Comes before the other checks: the write step has already recorded the reason, and a
        // later fail would replace it with Damaged.
        if (writeFailed)
            return false;
        if (!DatabaseFileUtilities::finishKeepingHoles(out))
            return fail(CannotWrite, QStringLiteral("“%1” could not be written.").arg(entry.name));
        // The write step stops entries that are too long; this comparison finds those that end too
        // early, and the sum finds changed bytes.
        if (!readOk || entryBytes != entry.size || quint32(crc) != entry.crc)
            return fail(Damaged, QStringLiteral("The entry “%1” is damaged.").arg(entry.name));
        // Folders count in the fraction but make no call of their own: with a folder as second of
        // four entries the calls bring 0.25, 0.75 and 1.0.
        if (progress)
            progress(double(index + 1) / double(m_entries.size()));
    }
    // The loop steps on before it tests the index, so after the last entry the end-of-list code is
    // the normal outcome.
    if (rc != UNZ_OK && rc != UNZ_END_OF_LIST_OF_FILE)
        return fail(Damaged, QStringLiteral("The archive is damaged."));
    return true;
}
