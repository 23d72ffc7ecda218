/*
 * Wraps a minizip handle, which is an unzFile in Unzip mode and a zipFile in the two writing
 * modes, so methods check m_mode before they cast it. Entry data flows through ZipWriteStream and
 * ZipReadStream objects that the caller owns, while the archive keeps a plain pointer to the
 * current one. That pointer lets close(), or the opening of another entry, finish the older stream
 * first and detach it. For reading, a cursor inside minizip selects the entry:
 * goToFirstFileInZip(), goToNextFileInZip() and locateFileInZip() move it, and the methods for the
 * current entry work on wherever it stands.
 */
#include "ZipFile.h"

#include "ZipReadStream.h"
#include "ZipWriteStream.h"

#include <QFile>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstring>

namespace {

// The general-purpose flag bit that says entry names are UTF-8.
constexpr uLong Utf8NameFlag = 1u << 11;
// The zip format stores the name length in 16 bits, so 65535 bytes is the longest name an entry
// can have.
constexpr int MaxEntryNameBytes = 0xFFFF;

zipFile asZip(void *handle)
{
    return static_cast<zipFile>(handle);
}

unzFile asUnzip(void *handle)
{
    return static_cast<unzFile>(handle);
}

// minizip counts months from 0 but gives the full year, so only the month is shifted: tm_mon 2
// becomes March. The result is in local time, matching how writeFileInZip() stores dates.
QDateTime dateFromTmUnz(const tm_unz &t)
{
    const QDate date(int(t.tm_year), int(t.tm_mon) + 1, int(t.tm_mday));
    const QTime time(int(t.tm_hour), int(t.tm_min), int(t.tm_sec));
    return QDateTime(date, time);
}

} // namespace

// An error from closing is lost here, so a writer that needs to know whether the archive was
// completed calls close() itself.
ZipFile::~ZipFile()
{
    close();
}

// The minizip code is attached only when it is not 0, so errors detected by this class itself
// carry no such value.
Error ZipFile::makeError(int code, const QString &description, int minizipCode)
{
    Error error(ErrorDomain, code, description);
    if (minizipCode != 0)
        error.setUserInfoValue(QStringLiteral("minizipCode"), minizipCode);
    return error;
}

// Mode and file name are stored only after minizip has returned a handle. A failed open therefore
// leaves the object closed, and open() can be tried again.
Error ZipFile::open(const QString &fileName, Mode mode)
{
    if (isOpen())
        return makeError(OpenFailed, QStringLiteral("The archive is already open."));
    const QByteArray path = QFile::encodeName(fileName);
    switch (mode) {
    case Mode::Unzip:
        m_handle = unzOpen64(path.constData());
        break;
    case Mode::Create:
        m_handle = zipOpen64(path.constData(), APPEND_STATUS_CREATE);
        break;
    case Mode::Append:
        // ADDINZIP adds entries to an existing archive, whereas CREATE above starts the file
        // afresh.
        m_handle = zipOpen64(path.constData(), APPEND_STATUS_ADDINZIP);
        break;
    }
    if (!m_handle)
        return makeError(OpenFailed, QStringLiteral("Can't open zip file %1.").arg(fileName));
    m_mode = mode;
    m_fileName = fileName;
    return {};
}

// Closing a closed archive succeeds and does nothing, which lets the destructor call this
// unconditionally.
Error ZipFile::close()
{
    if (!isOpen())
        return {};
    Error error;
    if (m_mode == Mode::Unzip) {
        // The open stream is finished while the handle is still valid. This also clears the
        // stream's pointer to the archive, so its own destructor later does nothing.
        if (m_openReadStream)
            m_openReadStream->finishedReading();
        const int err = unzClose(asUnzip(m_handle));
        if (err != UNZ_OK)
            error = makeError(CloseFailed, QStringLiteral("Error closing zip file."), err);
    } else {
        if (m_openStream) {
            const Error streamError = m_openStream->finishedWriting();
            if (streamError)
                error = streamError;
        }
        // zipClose() writes the central directory, without which the archive can't be read, so it
        // runs even when finishing the entry failed. The earlier error is the one reported.
        const int err = zipClose(asZip(m_handle), nullptr);
        if (err != ZIP_OK && !error)
            error = makeError(CloseFailed, QStringLiteral("Error closing zip file."), err);
    }
    // The handle is dropped even after an error, because minizip has released it and it must not
    // be closed twice.
    m_handle = nullptr;
    return error;
}

// Returns null on failure, with the reason in error when the caller passed one. On success error
// is reset, so a value left from an earlier call can't be mistaken for a new failure.
std::unique_ptr<ZipWriteStream> ZipFile::writeFileInZip(const QString &name,
                                                        const QDateTime &date, int level,
                                                        Error *error)
{
    auto fail = [error](const Error &e) {
        if (error)
            *error = e;
        return std::unique_ptr<ZipWriteStream>();
    };
    if (!isOpen())
        return fail(makeError(NotOpen, QStringLiteral("The archive is not open.")));
    if (m_mode == Mode::Unzip)
        return fail(makeError(WrongMode, QStringLiteral("The archive is open for reading.")));
    // Closing an entry in minizip acts on whichever entry is open. An older stream left attached
    // would close the new entry from its destructor, so it is finished and detached first.
    if (m_openStream)
        m_openStream->finishedWriting();
    const QByteArray entryName = name.toUtf8();
    // The limit applies to the UTF-8 bytes, not the characters: a name of 40000 two-byte letters
    // is 80000 bytes and is refused.
    if (entryName.isEmpty() || entryName.size() > MaxEntryNameBytes)
        return fail(makeError(EntryFailed, QStringLiteral("Invalid entry name.")));

    zip_fileinfo info;
    std::memset(&info, 0, sizeof info);
    // Zip entry times carry no time zone, so the date is converted to local time. An invalid date
    // is replaced by the current time.
    const QDateTime local = (date.isValid() ? date : QDateTime::currentDateTime()).toLocalTime();
    info.tmz_date.tm_sec = uInt(local.time().second());
    info.tmz_date.tm_min = uInt(local.time().minute());
    info.tmz_date.tm_hour = uInt(local.time().hour());
    info.tmz_date.tm_mday = uInt(local.date().day());
    // minizip expects months from 0, so March goes in as 2, while the year below is passed in
    // full.
    info.tmz_date.tm_mon = uInt(local.date().month() - 1);
    info.tmz_date.tm_year = uInt(local.date().year());

    // Level 0 selects method 0 (stored), and other levels, -1 included, select deflate. The
    // negative window bits give raw deflate data without a zlib header, as zip requires. The final
    // 1 turns on zip64, so an entry may grow beyond 4 GiB.
    const int err = zipOpenNewFileInZip4_64(asZip(m_handle), entryName.constData(), &info,
                                            nullptr, 0, nullptr, 0, nullptr,
                                            level == 0 ? 0 : Z_DEFLATED, level, 0, -MAX_WBITS,
                                            DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                            Utf8NameFlag, 1);
    if (err != ZIP_OK)
        return fail(makeError(EntryFailed,
                              QStringLiteral("Error opening %1 in zip file.").arg(name), err));
    // The stream's constructor is private and open to ZipFile as a friend, so std::make_unique
    // can't be used.
    std::unique_ptr<ZipWriteStream> stream(new ZipWriteStream(this));
    m_openStream = stream.get();
    if (error)
        *error = {};
    return stream;
}

Error ZipFile::writeFileInZip(const QString &name, const QByteArray &data, const QDateTime &date,
                              int level)
{
    Error error;
    std::unique_ptr<ZipWriteStream> stream = writeFileInZip(name, date, level, &error);
    if (!stream)
        return error;
    error = stream->writeData(data);
    // The entry is finished even after a failed write, so that the archive can take further
    // entries. The write error comes first in the result, since a closing error may only follow
    // from it.
    const Error finishError = stream->finishedWriting();
    return error ? error : finishError;
}

// 0 stands for an empty archive, a closed one, one opened for writing and a failed query alike.
int ZipFile::numFilesInZip() const
{
    if (!isOpen() || m_mode != Mode::Unzip)
        return 0;
    unz_global_info64 info;
    if (unzGetGlobalInfo64(asUnzip(m_handle), &info) != UNZ_OK)
        return 0;
    return int(info.number_entry);
}

// On success error is left as it was, so the caller passes in a fresh value.
bool ZipFile::goToFirstFileInZip(Error *error)
{
    if (!isOpen() || m_mode != Mode::Unzip) {
        if (error)
            *error = makeError(WrongMode, QStringLiteral("The archive is not open for reading."));
        return false;
    }
    const int err = unzGoToFirstFile(asUnzip(m_handle));
    if (err != UNZ_OK) {
        if (error)
            *error = makeError(ReadFailed, QStringLiteral("Error going to the first file in zip."),
                               err);
        return false;
    }
    return true;
}

bool ZipFile::goToNextFileInZip(Error *error)
{
    if (error)
        *error = {};
    if (!isOpen() || m_mode != Mode::Unzip) {
        if (error)
            *error = makeError(WrongMode, QStringLiteral("The archive is not open for reading."));
        return false;
    }
    // Reaching the end is reported by minizip as a code of its own. It returns false with error
    // still empty, which is how a loop tells the end from a failure.
    const int err = unzGoToNextFile(asUnzip(m_handle));
    if (err == UNZ_END_OF_LIST_OF_FILE)
        return false;
    if (err != UNZ_OK) {
        if (error)
            *error = makeError(ReadFailed, QStringLiteral("Error going to the next file in zip."),
                               err);
        return false;
    }
    return true;
}

bool ZipFile::locateFileInZip(const QString &name, Error *error)
{
    if (error)
        *error = {};
    if (!isOpen() || m_mode != Mode::Unzip) {
        if (error)
            *error = makeError(WrongMode, QStringLiteral("The archive is not open for reading."));
        return false;
    }
    const QByteArray entryName = name.toUtf8();
    // The 1 asks for a case-sensitive match. A name that isn't found gives false with no error.
    const int err = unzLocateFile(asUnzip(m_handle), entryName.constData(), 1);
    if (err == UNZ_END_OF_LIST_OF_FILE)
        return false;
    if (err != UNZ_OK) {
        if (error)
            *error = makeError(ReadFailed, QStringLiteral("Error locating file in zip."), err);
        return false;
    }
    return true;
}

FileInZipInfo ZipFile::currentFileInZipInfo(Error *error)
{
    if (error)
        *error = {};
    FileInZipInfo result;
    if (!isOpen() || m_mode != Mode::Unzip) {
        if (error)
            *error = makeError(WrongMode, QStringLiteral("The archive is not open for reading."));
        return result;
    }
    unz_file_info64 info;
    // One byte more than the longest possible name leaves room for the terminator, which minizip
    // writes only when the name is shorter than the buffer.
    char name[MaxEntryNameBytes + 1];
    const int err = unzGetCurrentFileInfo64(asUnzip(m_handle), &info, name, sizeof name, nullptr,
                                            0, nullptr, 0);
    if (err != UNZ_OK) {
        if (error)
            *error = makeError(ReadFailed,
                               QStringLiteral("Error getting current file info in zip."), err);
        return result;
    }
    name[sizeof name - 1] = '\0';
    // Names without the UTF-8 flag have no declared encoding. Latin-1 maps each byte to a
    // character, so the conversion can't fail.
    result.name = (info.flag & Utf8NameFlag) ? QString::fromUtf8(name)
                                             : QString::fromLatin1(name);
    result.length = qint64(info.uncompressed_size);
    result.size = qint64(info.compressed_size);
    result.date = dateFromTmUnz(info.tmu_date);
    result.crypted = (info.flag & 1) != 0;
    if (info.compression_method == 0) {
        result.level = FileInZipInfo::CompressionLevel::None;
    } else {
        // For deflate, bits 1 and 2 of the flag hold the compression option. With flag 0x802,
        // 0x802 & 0x6 is 2 and half of that is 1, so the level is Best; 0x804 gives 2, so Fastest.
        switch ((info.flag & 0x6) / 2) {
        case 1:
            result.level = FileInZipInfo::CompressionLevel::Best;
            break;
        case 2:
        case 3:
            result.level = FileInZipInfo::CompressionLevel::Fastest;
            break;
        default:
            result.level = FileInZipInfo::CompressionLevel::Default;
            break;
        }
    }
    return result;
}

// Leaves the archive's cursor moved, so a caller that had selected an entry must locate it again.
// After a failure the entries gathered so far are returned along with the error.
QList<FileInZipInfo> ZipFile::listFileInZipInfos(Error *error)
{
    QList<FileInZipInfo> infos;
    Error e;
    if (numFilesInZip() == 0 || !goToFirstFileInZip(&e)) {
        if (error)
            *error = e;
        return infos;
    }
    do {
        infos.append(currentFileInZipInfo(&e));
        if (e)
            break;
    } while (goToNextFileInZip(&e));
    if (error)
        *error = e;
    return infos;
}

std::unique_ptr<ZipReadStream> ZipFile::readCurrentFileInZip(Error *error)
{
    if (error)
        *error = {};
    if (!isOpen() || m_mode != Mode::Unzip) {
        if (error)
            *error = makeError(WrongMode, QStringLiteral("The archive is not open for reading."));
        return {};
    }
    // An older stream is detached before the new entry opens, as otherwise its destructor would
    // close the new entry.
    if (m_openReadStream)
        m_openReadStream->finishedReading();
    const int err = unzOpenCurrentFile(asUnzip(m_handle));
    if (err != UNZ_OK) {
        if (error)
            *error = makeError(ReadFailed, QStringLiteral("Error opening current file in zip."),
                               err);
        return {};
    }
    std::unique_ptr<ZipReadStream> stream(new ZipReadStream(this));
    m_openReadStream = stream.get();
    return stream;
}

// Measures the data really unpacked rather than the length recorded in the archive. With maxSize
// 100000, the first full chunk brings 65536 bytes and passes, the second makes 131072 and ends in
// TooLarge. Exactly maxSize bytes are accepted.
QByteArray ZipFile::readCurrentFileData(qint64 maxSize, Error *error)
{
    Error e;
    std::unique_ptr<ZipReadStream> stream = readCurrentFileInZip(&e);
    QByteArray data;
    if (stream) {
        for (;;) {
            const QByteArray chunk = stream->readDataOfLength(64 * 1024, &e);
            if (e || chunk.isEmpty())
                break;
            data.append(chunk);
            if (data.size() > maxSize) {
                e = makeError(TooLarge, QStringLiteral("The entry is too large."));
                break;
            }
        }
        // Finishing the stream is what reveals a CRC mismatch, so its error counts as well and the
        // data is then discarded.
        const Error finishError = stream->finishedReading();
        if (!e)
            e = finishError;
    }
    if (error)
        *error = e;
    return e ? QByteArray() : data;
}
