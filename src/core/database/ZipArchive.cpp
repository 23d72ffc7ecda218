#include "ZipArchive.h"

#include "DatabaseFileUtilities.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace ZipArchive {

namespace {

constexpr unsigned long Utf8NameFlag = 1 << 11;

Error makeError(int code, const QString &text, const QString &path)
{
    return Error(ErrorDomain, code, text, {{QStringLiteral("path"), path}});
}

zip_fileinfo fileInfoFor(const QFileInfo &file)
{
    zip_fileinfo info{};
    const QDateTime date = file.lastModified();
    info.tmz_date.tm_sec = uInt(date.time().second());
    info.tmz_date.tm_min = uInt(date.time().minute());
    info.tmz_date.tm_hour = uInt(date.time().hour());
    info.tmz_date.tm_mday = uInt(date.date().day());
    info.tmz_date.tm_mon = uInt(date.date().month() - 1);
    info.tmz_date.tm_year = uInt(date.date().year());
    return info;
}

bool openEntry(zipFile zip, const QByteArray &name, const zip_fileinfo &info)
{
    return zipOpenNewFileInZip4_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                   Z_DEFAULT_STRATEGY, nullptr, 0, 0, Utf8NameFlag, 1)
           == ZIP_OK;
}

Error writeEntries(zipFile zip, const QString &folderPath, const QString &archivePath,
                   const std::function<void(qint64, qint64)> &progress)
{
    const QString rootName = QFileInfo(folderPath).fileName();
    const qint64 total = DatabaseFileUtilities::byteSize(folderPath);
    qint64 done = 0;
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
        QString name = rootName;
        const QString relative = QDir(folderPath).relativeFilePath(path);
        if (relative != QLatin1String("."))
            name += QLatin1Char('/') + relative;
        if (file.isDir())
            name += QLatin1Char('/');
        if (!openEntry(zip, name.toUtf8(), fileInfoFor(file)))
            return makeError(WriteFailed, QStringLiteral("The archive could not be written."),
                             archivePath);
        if (file.isFile()) {
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly)) {
                zipCloseFileInZip(zip);
                return makeError(ReadFailed, in.errorString(), path);
            }
            while (!in.atEnd()) {
                const QByteArray chunk = in.read(1 << 20);
                if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
                    zipCloseFileInZip(zip);
                    return makeError(ReadFailed, in.errorString(), path);
                }
                if (zipWriteInFileInZip(zip, chunk.constData(), unsigned(chunk.size())) != ZIP_OK) {
                    zipCloseFileInZip(zip);
                    return makeError(WriteFailed,
                                     QStringLiteral("The archive could not be written."),
                                     archivePath);
                }
                done += chunk.size();
                if (progress)
                    progress(done, total);
            }
        }
        if (zipCloseFileInZip(zip) != ZIP_OK)
            return makeError(WriteFailed, QStringLiteral("The archive could not be written."),
                             archivePath);
    }
    return {};
}

// The entry's path below the target, or empty when the name is not a plain relative path.
QString safeRelativePath(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return {};
    QString trimmed = name;
    if (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QStringList parts = trimmed.split(QLatin1Char('/'));
    for (const QString &part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
    return trimmed;
}

Error extractEntries(unzFile unz, const QString &archivePath, const QString &targetFolder,
                     int maximumEntryCount, qint64 maximumTotalSize)
{
    const Error tooLarge = makeError(TooLarge, QStringLiteral("The archive unpacks to more "
                                                              "files or bytes than allowed."),
                                     archivePath);
    int rc = unzGoToFirstFile(unz);
    if (rc == UNZ_END_OF_LIST_OF_FILE)
        return {};
    int entryCount = 0;
    qint64 totalWritten = 0;
    while (rc == UNZ_OK) {
        if (++entryCount > maximumEntryCount)
            return tooLarge;
        unz_file_info64 info;
        char nameBuffer[4096];
        if (unzGetCurrentFileInfo64(unz, &info, nameBuffer, sizeof nameBuffer, nullptr, 0, nullptr,
                                    0)
            != UNZ_OK)
            return makeError(ReadFailed, QStringLiteral("The archive is damaged."), archivePath);
        const QString name = QString::fromUtf8(nameBuffer);
        const QString relative = safeRelativePath(name);
        if (relative.isEmpty() || info.size_filename >= sizeof nameBuffer)
            return makeError(UnsafeEntry, QStringLiteral("The archive holds an unsafe entry."),
                             archivePath);
        const QString path = targetFolder + QLatin1Char('/') + relative;
        if (!DatabaseFileUtilities::isPathInsideFolder(path, targetFolder))
            return makeError(UnsafeEntry, QStringLiteral("The archive holds an unsafe entry."),
                             archivePath);
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path))
                return makeError(WriteFailed, QStringLiteral("A folder could not be made."), path);
        } else {
            if (!QDir().mkpath(QFileInfo(path).absolutePath()))
                return makeError(WriteFailed, QStringLiteral("A folder could not be made."), path);
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return makeError(WriteFailed, out.errorString(), path);
            if (info.uncompressed_size > quint64(maximumTotalSize - totalWritten))
                return tooLarge;
            if (unzOpenCurrentFile(unz) != UNZ_OK)
                return makeError(ReadFailed, QStringLiteral("The archive is damaged."), archivePath);
            QByteArray buffer(1 << 16, Qt::Uninitialized);
            quint64 written = 0;
            int read;
            while ((read = unzReadCurrentFile(unz, buffer.data(), unsigned(buffer.size()))) > 0) {
                if (out.write(buffer.constData(), read) != read) {
                    unzCloseCurrentFile(unz);
                    return makeError(WriteFailed, out.errorString(), path);
                }
                written += quint64(read);
                totalWritten += read;
                if (written > info.uncompressed_size || totalWritten > maximumTotalSize) {
                    unzCloseCurrentFile(unz);
                    return written > info.uncompressed_size
                               ? makeError(ReadFailed, QStringLiteral("The archive is damaged."),
                                           archivePath)
                               : tooLarge;
                }
            }
            // unzCloseCurrentFile checks the entry's CRC.
            const int closed = unzCloseCurrentFile(unz);
            if (read < 0 || closed != UNZ_OK || written != info.uncompressed_size)
                return makeError(ReadFailed, QStringLiteral("The archive is damaged."), archivePath);
            if (!out.flush())
                return makeError(WriteFailed, out.errorString(), path);
        }
        rc = unzGoToNextFile(unz);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        return makeError(ReadFailed, QStringLiteral("The archive is damaged."), archivePath);
    return {};
}

} // namespace

Error zipFolder(const QString &folderPath, const QString &archivePath,
                const std::function<void(qint64 done, qint64 total)> &progress)
{
    if (!QFileInfo(folderPath).isDir())
        return makeError(CannotOpen, QStringLiteral("There is no folder to archive."), folderPath);
    if (QFileInfo::exists(archivePath))
        return makeError(TargetExists, QStringLiteral("The archive exists already."), archivePath);
    const QByteArray name = QFile::encodeName(archivePath);
    zipFile zip = zipOpen64(name.constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return makeError(CannotCreate, QStringLiteral("The archive could not be made."),
                         archivePath);
    Error error = writeEntries(zip, folderPath, archivePath, progress);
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
    const QByteArray name = QFile::encodeName(archivePath);
    unzFile unz = unzOpen64(name.constData());
    if (!unz)
        return makeError(CannotOpen, QStringLiteral("The archive could not be opened."),
                         archivePath);
    const Error error = extractEntries(unz, archivePath, targetFolder, maximumEntryCount,
                                       maximumTotalSize);
    unzClose(unz);
    if (error) {
        const QFileInfoList entries = QDir(targetFolder).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo &entry : entries)
            DatabaseFileUtilities::removeItem(entry.filePath());
    }
    return error;
}

} // namespace ZipArchive
