/*
 * Unpacks the archive's current entry piece by piece through the handle of the ZipFile that
 * created the stream. Finishing it closes the entry and cuts the link to the archive.
 */
#include "ZipReadStream.h"

#include "ZipFile.h"

#include <minizip/unzip.h>

#include <limits>

ZipReadStream::ZipReadStream(ZipFile *zip)
    : m_zip(zip)
{
}

ZipReadStream::~ZipReadStream()
{
    finishedReading();
}

QByteArray ZipReadStream::readDataOfLength(qint64 maxLength, Error *error)
{
    if (error)
        *error = {};
    // A finished stream answers like one at its end: empty, without an error.
    if (!m_zip || !m_zip->isOpen() || maxLength <= 0)
        return {};
    // minizip returns the count as an int, so the request is capped; truncate() below then drops
    // the unfilled, uninitialized tail.
    QByteArray buffer(int(qMin<qint64>(maxLength, std::numeric_limits<int>::max() / 2)),
                      Qt::Uninitialized);
    const int read = unzReadCurrentFile(static_cast<unzFile>(m_zip->m_handle), buffer.data(),
                                        unsigned(buffer.size()));
    if (read < 0) {
        if (error)
            *error = ZipFile::makeError(ZipFile::ReadFailed,
                                        QStringLiteral("Error reading from file in zip."), read);
        return {};
    }
    buffer.truncate(read);
    return buffer;
}

// The link is cleared first, so later calls, the destructor's included, return success without
// closing anything.
Error ZipReadStream::finishedReading()
{
    if (!m_zip)
        return {};
    ZipFile *zip = m_zip;
    m_zip = nullptr;
    if (zip->m_openReadStream == this)
        zip->m_openReadStream = nullptr;
    if (!zip->isOpen())
        return {};
    const int err = unzCloseCurrentFile(static_cast<unzFile>(zip->m_handle));
    if (err != UNZ_OK)
        return ZipFile::makeError(ZipFile::ReadFailed,
                                  QStringLiteral("Error closing file in zip (CRC mismatch?)."),
                                  err);
    return {};
}
