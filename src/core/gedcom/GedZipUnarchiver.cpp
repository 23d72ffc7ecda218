#include "core/gedcom/GedZipUnarchiver.h"

#include "core/gedcom/GedcomCharset.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>

namespace {

constexpr int MaxNameLength = 1024;
constexpr int MaxDepth = 64;
constexpr qint64 ChunkSize = 64 * 1024;

// Unix file types in the upper half of the external attributes.
constexpr unsigned UnixTypeMask = 0170000;
constexpr unsigned UnixRegular = 0100000;
constexpr unsigned UnixDirectory = 0040000;
constexpr unsigned MadeByUnix = 3;

Error makeError(int code, const QString &text)
{
    return Error(GedZipUnarchiver::ErrorDomain, code, text);
}

bool isGedcomName(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == u"ged" || suffix == u"gedcom" || suffix == u"uged" || suffix == u"uged16";
}

bool isInside(const QString &canonicalRoot, const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty()
           && (canonical == canonicalRoot || canonical.startsWith(canonicalRoot + u'/'));
}

struct Unzip
{
    explicit Unzip(const QString &path) : handle(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Unzip()
    {
        if (handle)
            unzClose(handle);
    }
    unzFile handle;
};

constexpr ZPOS64_T Zip32Limit = 0xFFFFFFFFu;

quint64 readLittleEndian(const uchar *p, int bytes)
{
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The 64-bit sizes of a zip64 extra field (header 0x0001). It holds, in this order, the
// uncompressed and the compressed size for each of the two that the header gives as
// 0xFFFFFFFF. False when the field is missing or short.
bool readZip64Sizes(const QByteArray &extra, bool hasUncompressed, bool hasCompressed,
                    qint64 *uncompressed, qint64 *compressed)
{
    const auto *p = reinterpret_cast<const uchar *>(extra.constData());
    qsizetype at = 0;
    while (at + 4 <= extra.size()) {
        const quint64 id = readLittleEndian(p + at, 2);
        const qsizetype size = qsizetype(readLittleEndian(p + at + 2, 2));
        if (at + 4 + size > extra.size())
            return false;
        if (id == 0x0001) {
            const int needed = 8 * (int(hasUncompressed) + int(hasCompressed));
            if (size < needed)
                return false;
            const uchar *field = p + at + 4;
            constexpr quint64 Limit = quint64(1) << 62;
            if (hasUncompressed) {
                *uncompressed = qint64(std::min(readLittleEndian(field, 8), Limit));
                field += 8;
            }
            if (hasCompressed)
                *compressed = qint64(std::min(readLittleEndian(field, 8), Limit));
            return true;
        }
        at += 4 + size;
    }
    return false;
}

// Where the entry's data starts in the archive file, and the zip64 field of its local header.
bool openLocalHeader(unzFile zip, qint64 *dataOffset, QByteArray *localExtra)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    *dataOffset = qint64(unzGetCurrentFileZStreamPos64(zip));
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

struct Entry
{
    QString name;
    bool directory = false;
    qint64 size = 0;
    qint64 compressedSize = 0;
    quint32 crc = 0;
    int method = 0;
    // Zip64 sizes, which this system's minizip does not apply: such entries are read directly
    // from the archive file at dataOffset.
    bool zip64 = false;
    qint64 dataOffset = 0;
};

// Unpacks a stored or deflated entry from the archive file, handing the bytes to `write`;
// answers false on damaged data. At most `size` bytes are handed on (plus one to show more).
bool readEntryDirectly(QFile &archive, const Entry &entry,
                       const std::function<bool(const char *, qint64)> &write)
{
    if (!archive.seek(entry.dataOffset))
        return false;
    QByteArray in(ChunkSize, Qt::Uninitialized);
    qint64 left = entry.compressedSize;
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
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    QByteArray out(ChunkSize, Qt::Uninitialized);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            const qint64 got = left > 0 ? archive.read(in.data(), std::min<qint64>(left, in.size())) : 0;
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
    return rc == Z_STREAM_END;
}

} // namespace

GedZipUnarchiver::GedZipUnarchiver(const QString &gedZipPath)
    : m_archivePath(gedZipPath)
{
}

GedZipUnarchiver::~GedZipUnarchiver()
{
    cleanUpAllUnarchivedURLs();
}

void GedZipUnarchiver::cleanUpAllUnarchivedURLs()
{
    for (const QString &folder : std::as_const(m_createdFolders))
        QDir(folder).removeRecursively();
    m_createdFolders.clear();
}

QString GedZipUnarchiver::safeEntryName(const QByteArray &rawName, bool utf8Flag)
{
    if (rawName.isEmpty() || rawName.size() > MaxNameLength || rawName.contains('\0'))
        return QString();
    QString name = (utf8Flag || GedcomCharset::isValidUtf8(rawName)) ? QString::fromUtf8(rawName)
                                                                      : QString::fromLatin1(rawName);
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/') || (name.size() >= 2 && name[1] == u':'))
        return QString();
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

Error GedZipUnarchiver::unarchive(const QString &targetFolder, const ProgressHandler &progress,
                                  QString *gedcomPath)
{
    Unzip zip(m_archivePath);
    if (!zip.handle)
        return makeError(CannotOpenArchive,
                         QStringLiteral("“%1” is not a readable zip archive.")
                             .arg(QFileInfo(m_archivePath).fileName()));
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip.handle, &global) != UNZ_OK)
        return makeError(DamagedArchive, QStringLiteral("The archive is damaged."));
    if (global.number_entry > ZPOS64_T(m_maxEntries))
        return makeError(TooManyEntries,
                         QStringLiteral("The archive holds more than %1 files.").arg(m_maxEntries));

    // First pass: check every entry before anything is written.
    std::vector<Entry> entries;
    qint64 declaredTotal = 0;
    int rc = unzGoToFirstFile(zip.handle);
    while (rc == UNZ_OK) {
        if (entries.size() >= size_t(m_maxEntries))
            return makeError(TooManyEntries,
                             QStringLiteral("The archive holds more than %1 files.")
                                 .arg(m_maxEntries));
        unz_file_info64 info;
        char nameBuffer[MaxNameLength + 2];
        QByteArray extra(0xFFFF, Qt::Uninitialized);
        if (unzGetCurrentFileInfo64(zip.handle, &info, nameBuffer, sizeof nameBuffer, extra.data(),
                                    uLong(extra.size()), nullptr, 0)
            != UNZ_OK)
            return makeError(DamagedArchive, QStringLiteral("The archive is damaged."));
        const qsizetype nameLength = qsizetype(std::min<uLong>(info.size_filename, MaxNameLength + 1));
        const QByteArray rawName(nameBuffer, nameLength);
        const QString name = info.size_filename > uLong(MaxNameLength)
                                 ? QString()
                                 : safeEntryName(rawName, info.flag & (1 << 11));
        if (name.isEmpty())
            return makeError(UnsafeEntry,
                             QStringLiteral("The archive holds an entry with an unsafe name (%1).")
                                 .arg(QString::fromLatin1(rawName.left(80).toPercentEncoding())));
        const unsigned unixType = unsigned(info.external_fa >> 16) & UnixTypeMask;
        if ((info.version >> 8) == MadeByUnix && unixType != 0 && unixType != UnixRegular
            && unixType != UnixDirectory)
            return makeError(UnsafeEntry,
                             QStringLiteral("The archive holds a link or special file (%1).")
                                 .arg(name));
        if (info.flag & 1)
            return makeError(DamagedArchive,
                             QStringLiteral("The archive is encrypted (%1).").arg(name));
        Entry entry;
        entry.name = name;
        entry.directory = name.endsWith(u'/');
        entry.size = qint64(std::min<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(1) << 62));
        entry.compressedSize = qint64(std::min<ZPOS64_T>(info.compressed_size, ZPOS64_T(1) << 62));
        entry.crc = quint32(info.crc);
        entry.method = int(info.compression_method);
        if (!entry.directory
            && (info.uncompressed_size == Zip32Limit || info.compressed_size == Zip32Limit)) {
            // 0xFFFFFFFF stands for "see the zip64 field" (of the central directory, else of
            // the local header); it is never taken as a size.
            extra.truncate(qsizetype(std::min<uLong>(info.size_file_extra, uLong(extra.size()))));
            QByteArray localExtra;
            const bool found = openLocalHeader(zip.handle, &entry.dataOffset, &localExtra)
                               && (readZip64Sizes(extra, info.uncompressed_size == Zip32Limit,
                                                  info.compressed_size == Zip32Limit, &entry.size,
                                                  &entry.compressedSize)
                                   || readZip64Sizes(localExtra, true, true, &entry.size,
                                                     &entry.compressedSize));
            if (!found)
                return makeError(DamagedArchive,
                                 QStringLiteral("The entry “%1” has no readable size.").arg(name));
            entry.zip64 = true;
        }
        declaredTotal += entry.size;
        if (entry.size > m_maxTotalSize || declaredTotal > m_maxTotalSize)
            return makeError(TooLarge, QStringLiteral("The archive unpacks to more than %1 MB.")
                                           .arg(m_maxTotalSize >> 20));
        entries.push_back(entry);
        rc = unzGoToNextFile(zip.handle);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        return makeError(DamagedArchive, QStringLiteral("The archive is damaged."));

    // The target folder is ours alone.
    QDir target(targetFolder);
    if (target.exists() && !target.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                           | QDir::System))
        return makeError(CannotWrite,
                         QStringLiteral("The folder “%1” is not empty.").arg(targetFolder));
    if (!QDir().mkpath(targetFolder))
        return makeError(CannotWrite,
                         QStringLiteral("The folder “%1” could not be created.").arg(targetFolder));
    m_createdFolders << QFileInfo(targetFolder).absoluteFilePath();
    const QString root = QFileInfo(targetFolder).canonicalFilePath();

    qint64 written = 0;
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    QFile archiveFile(m_archivePath);
    rc = unzGoToFirstFile(zip.handle);
    for (size_t index = 0; index < entries.size() && rc == UNZ_OK;
         ++index, rc = unzGoToNextFile(zip.handle)) {
        const Entry &entry = entries[index];
        const QString path = root + u'/' + entry.name;
        const QString folder = entry.directory ? path : QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder) || !isInside(root, folder))
            return makeError(UnsafeEntry,
                             QStringLiteral("The entry “%1” would leave its folder.").arg(entry.name));
        if (entry.directory)
            continue;
        QFile out(path);
        // NewOnly: never overwrite, never follow a link someone placed there.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return makeError(CannotWrite, QStringLiteral("“%1” could not be written.").arg(entry.name));
        // Every byte goes through here: the caps, the declared size and the check sum.
        qint64 entryBytes = 0;
        uLong crc = crc32(0, nullptr, 0);
        Error writeError;
        auto write = [&](const char *data, qint64 length) {
            entryBytes += length;
            written += length;
            if (written > m_maxTotalSize || entryBytes > entry.size) {
                writeError = makeError(TooLarge, QStringLiteral("The archive unpacks to more than "
                                                                "it declares or than %1 MB.")
                                                     .arg(m_maxTotalSize >> 20));
                return false;
            }
            crc = crc32(crc, reinterpret_cast<const Bytef *>(data), uInt(length));
            if (out.write(data, length) != length) {
                writeError = makeError(CannotWrite,
                                       QStringLiteral("“%1” could not be written.").arg(entry.name));
                return false;
            }
            return true;
        };
        bool readOk = true;
        if (entry.zip64) {
            if (!archiveFile.isOpen() && !archiveFile.open(QIODevice::ReadOnly))
                return makeError(CannotOpenArchive,
                                 QStringLiteral("“%1” is not a readable zip archive.")
                                     .arg(QFileInfo(m_archivePath).fileName()));
            readOk = readEntryDirectly(archiveFile, entry, write);
        } else {
            if (unzOpenCurrentFile(zip.handle) != UNZ_OK)
                return makeError(DamagedArchive,
                                 QStringLiteral("The entry “%1” cannot be read.").arg(entry.name));
            int got = 0;
            while ((got = unzReadCurrentFile(zip.handle, buffer.data(), unsigned(buffer.size())))
                   > 0) {
                if (!write(buffer.constData(), got))
                    break;
            }
            // minizip checks the sum too, once it has read the declared size.
            readOk = unzCloseCurrentFile(zip.handle) == UNZ_OK && got >= 0;
        }
        if (writeError)
            return writeError;
        if (!readOk || entryBytes != entry.size || quint32(crc) != entry.crc)
            return makeError(DamagedArchive,
                             QStringLiteral("The entry “%1” is damaged.").arg(entry.name));
        if (progress)
            progress(double(index + 1) / double(entries.size()));
    }

    // The GEDCOM file: gedcom.ged at the top, else the shallowest GEDCOM file.
    QString best;
    int bestDepth = INT_MAX;
    for (const Entry &entry : entries) {
        if (entry.directory || !isGedcomName(entry.name))
            continue;
        const int depth = int(entry.name.count(u'/'));
        const bool preferred = depth == 0 && entry.name.compare(u"gedcom.ged", Qt::CaseInsensitive) == 0;
        if (preferred) {
            best = entry.name;
            break;
        }
        if (depth < bestDepth || (depth == bestDepth && entry.name < best)) {
            best = entry.name;
            bestDepth = depth;
        }
    }
    if (best.isEmpty())
        return makeError(NoGedcomFile, QStringLiteral("The archive holds no GEDCOM file."));
    *gedcomPath = root + u'/' + best;
    return Error();
}

void GedZipUnarchiver::unarchiveGedZipToURL(const QString &targetFolder,
                                            const ProgressHandler &progressHandler,
                                            const CompletionHandler &completionHandler)
{
    const qsizetype before = m_createdFolders.size();
    QString gedcomPath;
    const Error error = unarchive(targetFolder, progressHandler, &gedcomPath);
    if (error) {
        while (m_createdFolders.size() > before)
            QDir(m_createdFolders.takeLast()).removeRecursively();
        if (completionHandler)
            completionHandler(QString(), QString(), error);
        return;
    }
    if (completionHandler)
        completionHandler(gedcomPath, QFileInfo(gedcomPath).absolutePath(), Error());
}
