/*
 * Passes data to the entry that its ZipFile has opened in minizip, and closes that entry once.
 */
#include "ZipWriteStream.h"

#include "ZipFile.h"

#include <minizip/zip.h>

#include <limits>

ZipWriteStream::ZipWriteStream(ZipFile *zip)
    : m_zip(zip)
{
}

ZipWriteStream::~ZipWriteStream()
{
    finishedWriting();
}

Error ZipWriteStream::writeData(const QByteArray &data)
{
    if (!m_zip || !m_zip->isOpen())
        return ZipFile::makeError(ZipFile::NotOpen, QStringLiteral("The entry is not open."));
    const char *bytes = data.constData();
    qint64 left = data.size();
    // minizip takes an unsigned count, so large data goes in parts: 3221225472 bytes are written
    // as 2147483647 and then 1073741825. Empty data writes nothing and succeeds.
    while (left > 0) {
        const unsigned chunk = unsigned(qMin<qint64>(left, std::numeric_limits<int>::max()));
        const int err = zipWriteInFileInZip(static_cast<zipFile>(m_zip->m_handle), bytes, chunk);
        if (err != ZIP_OK)
            return ZipFile::makeError(ZipFile::WriteFailed,
                                      QStringLiteral("Error writing to file in zip."), err);
        bytes += chunk;
        left -= chunk;
    }
    return {};
}

// The link to the archive is cleared before closing, so isFinished() is true even if closing
// fails, and the error is reported only by this first call.
Error ZipWriteStream::finishedWriting()
{
    if (!m_zip)
        return {};
    ZipFile *zip = m_zip;
    m_zip = nullptr;
    if (zip->m_openStream == this)
        zip->m_openStream = nullptr;
    if (!zip->isOpen())
        return {};
    const int err = zipCloseFileInZip(static_cast<zipFile>(zip->m_handle));
    if (err != ZIP_OK)
        return ZipFile::makeError(ZipFile::WriteFailed,
                                  QStringLiteral("Error closing file in zip."), err);
    return {};
}
