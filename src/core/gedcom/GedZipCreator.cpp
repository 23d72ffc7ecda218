/*
 * Packs a GEDCOM file and its media folder into one zip through minizip. It first lists all inputs
 * with their sizes, which gives the total for the progress, then streams each file in chunks into
 * a ".part" file beside the target. Only after the archive has been closed without error does that
 * file take the target's name. Everything runs synchronously, so the completion handler is called
 * before createGedZipAtURL() returns.
 */
#include "core/gedcom/GedZipCreator.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <minizip/zip.h>

#include <vector>

namespace {

constexpr qint64 ChunkSize = 64 * 1024;
// Bit 11 of a zip entry's flags declares its name to be UTF-8; without it readers may take umlauts
// for another encoding.
constexpr unsigned long Utf8NamesFlag = 1 << 11;

struct Item
{
    QString sourcePath;
    QString entryName;
    // The size when the files were listed; it feeds the progress total and the choice of zip64.
    qint64 size = 0;
};

zip_fileinfo fileInfoFor(const QFileInfo &info)
{
    // Zeroing leaves dosDate at 0, which makes minizip use tmz_date.
    zip_fileinfo zi{};
    const QDateTime t = info.lastModified();
    zi.tmz_date.tm_sec = uInt(t.time().second());
    zi.tmz_date.tm_min = uInt(t.time().minute());
    zi.tmz_date.tm_hour = uInt(t.time().hour());
    zi.tmz_date.tm_mday = uInt(t.date().day());
    // minizip counts months from 0, QDate from 1: March is 2 here. The year is passed in full.
    zi.tmz_date.tm_mon = uInt(t.date().month() - 1);
    zi.tmz_date.tm_year = uInt(t.date().year());
    // The upper 16 bits carry the Unix mode, which readers heed because the entry is marked as
    // made on Unix (the 3 in the version passed below).
    zi.external_fa = (0100644u << 16); // a regular file, rw-r--r--
    return zi;
}

} // namespace

GedZipCreator::GedZipCreator(const QString &gedcomFilePath, const QString &mediaFolderPath)
    : m_gedcomPath(gedcomFilePath)
    , m_mediaPath(mediaFolderPath)
{
}

void GedZipCreator::createGedZipAtURL(const QString &zipPath,
                                      const ProgressHandler &progressHandler,
                                      const CompletionHandler &completionHandler)
{
    const Error error = create(zipPath, progressHandler);
    if (completionHandler)
        completionHandler(error);
}

Error GedZipCreator::create(const QString &zipPath, const ProgressHandler &progress)
{
    const QFileInfo gedcomInfo(m_gedcomPath);
    if (!gedcomInfo.isFile())
        return Error(ErrorDomain, CannotReadInput,
                     QStringLiteral("The GEDCOM file “%1” does not exist.").arg(m_gedcomPath));

    std::vector<Item> items;
    items.push_back({gedcomInfo.absoluteFilePath(), QStringLiteral("gedcom.ged"), gedcomInfo.size()});
    const QFileInfo mediaInfo(m_mediaPath);
    if (!m_mediaPath.isEmpty() && mediaInfo.isDir() && !mediaInfo.isSymLink()) {
        // For a media folder /data/Photos, the file /data/Photos/a/1.jpg becomes "Photos/a/1.jpg".
        const QDir base = mediaInfo.dir(); // entries are named from the media folder's parent
        QDirIterator it(mediaInfo.absoluteFilePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo file = it.fileInfo();
            if (file.isSymLink() || !file.isFile())
                continue;
            items.push_back({file.absoluteFilePath(), base.relativeFilePath(file.absoluteFilePath()),
                             file.size()});
        }
        // Directory iteration has no fixed order, so sorting keeps the entry order stable. It
        // starts at the second item to leave gedcom.ged first.
        std::sort(items.begin() + 1, items.end(),
                  [](const Item &a, const Item &b) { return a.entryName < b.entryName; });
    }
    qint64 total = 0;
    for (const Item &item : items)
        total += item.size;

    const QString partPath = zipPath + QStringLiteral(".part");
    QFile::remove(partPath);
    zipFile zip = zipOpen64(QFile::encodeName(partPath).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return Error(ErrorDomain, CannotWriteArchive,
                     QStringLiteral("The archive “%1” could not be created.").arg(zipPath));

    // Usable only while zip is open, as it closes the handle. The failures after the final
    // zipClose() therefore clean up by themselves.
    auto fail = [&](int code, const QString &text) {
        zipClose(zip, nullptr);
        QFile::remove(partPath);
        return Error(ErrorDomain, code, text);
    };

    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    qint64 done = 0;
    for (const Item &item : items) {
        QFile in(item.sourcePath);
        if (!in.open(QIODevice::ReadOnly))
            return fail(CannotReadInput, QStringLiteral("“%1” could not be read.").arg(item.sourcePath));
        const zip_fileinfo zi = fileInfoFor(QFileInfo(item.sourcePath));
        const QByteArray name = item.entryName.toUtf8();
        // The entry's header is written before its data, so the need for zip64 sizes must be known
        // up front. 0xFFFFFFFF itself is included because the 32-bit field reserves it as the
        // zip64 marker.
        const bool large = item.size >= 0xFFFFFFFFLL;
        if (zipOpenNewFileInZip4_64(zip, name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                    DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                    (3u << 8) | 20u, Utf8NamesFlag, large ? 1 : 0)
            != ZIP_OK)
            return fail(CannotWriteArchive, QStringLiteral("The archive could not be written."));
        qint64 got = 0;
        while ((got = in.read(buffer.data(), buffer.size())) > 0) {
            if (zipWriteInFileInZip(zip, buffer.constData(), unsigned(got)) != ZIP_OK) {
                zipCloseFileInZip(zip);
                return fail(CannotWriteArchive, QStringLiteral("The archive could not be written."));
            }
            done += got;
            // When all files are empty the total is 0 and the division is skipped.
            if (progress && total > 0)
                progress(double(done) / double(total));
        }
        // The entry is closed before got is looked at, so it is also closed after a failed read,
        // where got is negative.
        if (zipCloseFileInZip(zip) != ZIP_OK || got < 0)
            return fail(CannotWriteArchive, QStringLiteral("The archive could not be written."));
    }
    // Closing writes the central directory, without which the archive can't be read, so its result
    // counts like that of any write.
    if (zipClose(zip, nullptr) != ZIP_OK) {
        QFile::remove(partPath);
        return Error(ErrorDomain, CannotWriteArchive,
                     QStringLiteral("The archive could not be written."));
    }
    // QFile::rename() doesn't replace an existing file, so the target has to be gone first.
    QFile::remove(zipPath);
    if (!QFile::rename(partPath, zipPath)) {
        QFile::remove(partPath);
        return Error(ErrorDomain, CannotWriteArchive,
                     QStringLiteral("The archive “%1” could not be created.").arg(zipPath));
    }
    // Reported once the archive is in place, and also when there were no bytes to count.
    if (progress)
        progress(1.0);
    return Error();
}
