#pragma once

#include "FileInZipInfo.h"

#include "platform/Error.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class ZipReadStream;
class ZipWriteStream;

// A small object wrapper over minizip. One ZipFile is either being read (Unzip) or written
// (Create, Append). Failures come back as Error values in ZipFile::ErrorDomain.
// A ZipFile is used by one thread at a time; its streams must not outlive it.
class ZipFile
{
public:
    enum class Mode { Unzip, Create, Append };

    enum ErrorCode {
        OpenFailed = 1,
        NotOpen,
        WrongMode,
        EntryFailed,
        WriteFailed,
        ReadFailed,
        CloseFailed,
        TooLarge,
    };
    static inline const QString ErrorDomain = QStringLiteral("ZipErrorDomain");

    ZipFile() = default;
    ~ZipFile();
    ZipFile(const ZipFile &) = delete;
    ZipFile &operator=(const ZipFile &) = delete;

    Error open(const QString &fileName, Mode mode);
    Error close();
    bool isOpen() const { return m_handle != nullptr; }
    Mode mode() const { return m_mode; }
    const QString &fileName() const { return m_fileName; }

    // Writing: starts a new entry; the stream writes its data and finishes it. Only one entry
    // is open at a time. level is 0 (stored) to 9 (best), or -1 for zlib's default.
    std::unique_ptr<ZipWriteStream> writeFileInZip(const QString &name, const QDateTime &date,
                                                   int level, Error *error);
    // Convenience: one whole entry at once.
    Error writeFileInZip(const QString &name, const QByteArray &data, const QDateTime &date,
                         int level);

    // Reading: the entries in archive order.
    int numFilesInZip() const;
    QList<FileInZipInfo> listFileInZipInfos(Error *error = nullptr);
    bool goToFirstFileInZip(Error *error = nullptr);
    bool goToNextFileInZip(Error *error = nullptr); // false at the end (no error) or on error
    bool locateFileInZip(const QString &name, Error *error = nullptr);
    FileInZipInfo currentFileInZipInfo(Error *error = nullptr);
    std::unique_ptr<ZipReadStream> readCurrentFileInZip(Error *error = nullptr);
    // Convenience: the current entry's whole content, refused above maxSize bytes.
    QByteArray readCurrentFileData(qint64 maxSize, Error *error = nullptr);

    static Error makeError(int code, const QString &description, int minizipCode = 0);

private:
    void *m_handle = nullptr;
    Mode m_mode = Mode::Unzip;
    QString m_fileName;
    ZipWriteStream *m_openStream = nullptr;
    ZipReadStream *m_openReadStream = nullptr;

    friend class ZipWriteStream;
    friend class ZipReadStream;
};
