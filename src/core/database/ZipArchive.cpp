/*
 * Packs a folder into a ZIP archive with minizip and unpacks one through ZipReader. Packing lists
 * the whole tree first, then streams file after file and compares the bytes read with the size
 * seen at opening, so that a changing folder gives an error and no archive. Unpacking leaves the
 * limits and checks to ZipReader and translates its failure into this namespace's codes. Both
 * directions clear away their partial output on failure.
 */
#include "ZipArchive.h"

#include "DatabaseFileUtilities.h"
#include "ZipReader.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <minizip/ioapi.h>
#include <minizip/zip.h>

#include <cstdio>
#include <cstring>

namespace ZipArchive {

namespace {

// Bit 11 of a ZIP entry's flags, which marks its name as UTF-8.
constexpr unsigned long Utf8NameFlag = 1 << 11;

// Writes the archive file as minizip's own functions do, but seeks over pieces that are all
// zero bytes (which minizip hands over in buffers of 64 KB): a sparse file, stored as it is,
// stays sparse in the archive. minizip only ever goes back to rewrite a few header bytes, and
// the archive ends with its directory, so every hole lies within the file.
uLong ZCALLBACK writeKeepingHoles(voidpf, voidpf stream, const void *buffer, uLong size)
{
    constexpr uLong MinimumHole = 4096;
    const auto *bytes = static_cast<const char *>(buffer);
    auto *file = static_cast<FILE *>(stream);
    // Comparing the buffer with itself shifted by one byte shows that all bytes equal the first,
    // which is zero. Short writes, such as headers, always go through fwrite. minizip takes any
    // result other than size as a failure, hence the 0 when seeking fails.
    if (size >= MinimumHole && bytes[0] == 0 && std::memcmp(bytes, bytes + 1, size - 1) == 0)
        return fseeko(file, off_t(size), SEEK_CUR) == 0 ? size : 0;
    return uLong(fwrite(buffer, 1, size, file));
}

Error makeError(int code, const QString &text, const QString &path)
{
    return Error(ErrorDomain, code, text, {{QStringLiteral("path"), path}});
}

zip_fileinfo fileInfoFor(const QFileInfo &file)
{
    // Zeroed first, because minizip uses tmz_date only while the dosDate field is 0.
    zip_fileinfo info{};
    const QDateTime date = file.lastModified();
    info.tmz_date.tm_sec = uInt(date.time().second());
    info.tmz_date.tm_min = uInt(date.time().minute());
    info.tmz_date.tm_hour = uInt(date.time().hour());
    info.tmz_date.tm_mday = uInt(date.date().day());
    // minizip counts months from 0, Qt from 1: March is 3 in Qt and 2 here.
    info.tmz_date.tm_mon = uInt(date.date().month() - 1);
    info.tmz_date.tm_year = uInt(date.date().year());
    return info;
}

// Files that are compressed already (pictures, sound, film, archives) are stored as they are:
// deflating them again costs time and gains nothing.
bool isStoredAsItIs(const QString &path)
{
    static const QSet<QString> compressed = {
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("gif"),  QStringLiteral("webp"), QStringLiteral("heic"),
        QStringLiteral("heif"), QStringLiteral("avif"), QStringLiteral("mp3"),
        QStringLiteral("m4a"),  QStringLiteral("aac"),  QStringLiteral("ogg"),
        QStringLiteral("opus"), QStringLiteral("mp4"),  QStringLiteral("m4v"),
        QStringLiteral("mov"),  QStringLiteral("mkv"),  QStringLiteral("webm"),
        QStringLiteral("avi"),  QStringLiteral("zip"),  QStringLiteral("gz"),
        QStringLiteral("xz"),   QStringLiteral("bz2"),  QStringLiteral("7z")};
    // Looks at the last suffix only, in lower case: "PHOTO.JPG" and "notes.tar.gz" are both
    // stored.
    return compressed.contains(QFileInfo(path).suffix().toLower());
}

bool openEntry(zipFile zip, const QByteArray &name, const zip_fileinfo &info, bool store)
{
    // Method 0 stores the data. The negative window size asks for raw deflate without a zlib
    // header, as ZIP requires, and the final 1 turns on ZIP64, so that an entry may exceed 4 GB.
    return zipOpenNewFileInZip4_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   store ? 0 : Z_DEFLATED, store ? 0 : Z_DEFAULT_COMPRESSION, 0,
                                   -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                   Utf8NameFlag, 1)
           == ZIP_OK;
}

Error writeEntries(zipFile zip, const QString &folderPath, const QString &archivePath,
                   const std::function<void(qint64, qint64)> &progress)
{
    // Every entry lies below the folder's own name: "/x/Tree.alrpkg" gives "Tree.alrpkg/" and
    // "Tree.alrpkg/Metadata.json". The path must not end in a slash, for which fileName() is
    // empty.
    const QString rootName = QFileInfo(folderPath).fileName();
    const qint64 total = DatabaseFileUtilities::byteSize(folderPath);
    const Error writeFailed = makeError(WriteFailed,
                                        QStringLiteral("The archive could not be written."),
                                        archivePath);
    qint64 done = 0;
    // The folder itself comes first, and the list is complete before anything is read, so files
    // created later are not archived.
    QStringList paths{folderPath};
    QDirIterator it(folderPath, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                    | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    for (const QString &path : paths) {
        const QFileInfo file(path);
        if (file.isSymLink())
            continue;
        // An item listed a moment ago that is gone (or changed its kind) fails the archive: an
        // empty entry in its place would pass for a good copy.
        if (!file.isDir() && !file.isFile())
            return makeError(ReadFailed, QStringLiteral("A file vanished while it was archived."),
                             path);
        QString name = rootName;
        const QString relative = QDir(folderPath).relativeFilePath(path);
        // The path of the folder relative to itself is ".", which must not become part of an entry
        // name.
        if (relative != QLatin1String("."))
            name += QLatin1Char('/') + relative;
        // The closing slash marks a folder entry, which is how empty folders survive the round
        // trip.
        if (file.isDir())
            name += QLatin1Char('/');
        QFile in(path);
        if (file.isFile() && !in.open(QIODevice::ReadOnly))
            return makeError(ReadFailed, in.errorString(), path);
        // Noted before reading and compared with the bytes read once the entry is closed.
        const qint64 size = file.isFile() ? in.size() : 0;
        if (!openEntry(zip, name.toUtf8(), fileInfoFor(file), isStoredAsItIs(path)))
            return writeFailed;
        qint64 read = 0;
        // For a folder the file was never opened, so the entry stays without data. Files go
        // through in pieces of 1 MB, which bounds the memory used.
        while (in.isOpen() && !in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
                // Closes the entry on the way out; zipFolder closes the archive itself.
                zipCloseFileInZip(zip);
                return makeError(ReadFailed, in.errorString(), path);
            }
            if (zipWriteInFileInZip(zip, chunk.constData(), unsigned(chunk.size())) != ZIP_OK) {
                zipCloseFileInZip(zip);
                return writeFailed;
            }
            read += chunk.size();
            done += chunk.size();
            if (progress)
                progress(done, total);
        }
        if (zipCloseFileInZip(zip) != ZIP_OK)
            return writeFailed;
        // A file emptied or cut while it was read is not the file that was listed.
        if (read != size)
            return makeError(ReadFailed, QStringLiteral("A file changed while it was archived."),
                             path);
    }
    return {};
}

int errorCodeFor(ZipReader::Failure failure)
{
    switch (failure) {
    case ZipReader::CannotOpen:
        return CannotOpen;
    case ZipReader::UnsafeEntry:
        return UnsafeEntry;
    case ZipReader::TooManyEntries:
    case ZipReader::TooLarge:
        return TooLarge;
    case ZipReader::CannotWrite:
        return WriteFailed;
    // Damage has no code of its own here and is reported as ReadFailed, with ZipReader's text
    // telling more.
    case ZipReader::Damaged:
    case ZipReader::NoFailure:
        break;
    }
    return ReadFailed;
}

} // namespace

Error zipFolder(const QString &folderPath, const QString &archivePath,
                const std::function<void(qint64 done, qint64 total)> &progress)
{
    if (!QFileInfo(folderPath).isDir())
        return makeError(CannotOpen, QStringLiteral("There is no folder to archive."), folderPath);
    // Besides protecting an existing file, this ensures that the removal after a failure only hits
    // an archive begun by this call.
    if (QFileInfo::exists(archivePath))
        return makeError(TargetExists, QStringLiteral("The archive exists already."), archivePath);
    const QByteArray name = QFile::encodeName(archivePath);
    zlib_filefunc64_def io;
    fill_fopen64_filefunc(&io);
    // Must follow the fill call, which sets all the callbacks; only writing is replaced.
    io.zwrite_file = writeKeepingHoles;
    zipFile zip = zipOpen2_64(name.constData(), APPEND_STATUS_CREATE, nullptr, &io);
    if (!zip)
        return makeError(CannotCreate, QStringLiteral("The archive could not be made."),
                         archivePath);
    Error error = writeEntries(zip, folderPath, archivePath, progress);
    // Closing writes the archive's directory and frees the handle, so it runs after a failure too.
    // An earlier error is kept, as it names the cause.
    if (zipClose(zip, nullptr) != ZIP_OK && !error)
        error = makeError(WriteFailed, QStringLiteral("The archive could not be written."),
                          archivePath);
    if (error)
        QFile::remove(archivePath);
    return error;
}

Error unzipToFolder(const QString &archivePath, const QString &targetFolder,
                    int maximumEntryCount, qint64 maximumTotalSize)
{
    ZipReader zip(archivePath);
    // Both limits must be set before readEntries() and extractTo() run.
    zip.setMaximumEntryCount(maximumEntryCount);
    zip.setMaximumTotalSize(maximumTotalSize);
    if (zip.readEntries() && zip.extractTo(targetFolder))
        return {};
    // Clears everything in the target folder, including what was there before the call, so callers
    // should pass a new or empty folder, as SampleTree does. The folder itself stays.
    const QFileInfoList entries = QDir(targetFolder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries)
        DatabaseFileUtilities::removeItem(entry.filePath());
    return makeError(errorCodeFor(zip.failure()), zip.failureText(), archivePath);
}

} // namespace ZipArchive
