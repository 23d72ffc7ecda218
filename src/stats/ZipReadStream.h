#pragma once

#include "platform/Error.h"

#include <QByteArray>

// The data of the current entry of a ZipFile opened for reading. finishedReading() closes
// the entry and reports a CRC mismatch; the destructor closes it too.
class ZipFile;

class ZipReadStream
{
public:
    ~ZipReadStream();
    ZipReadStream(const ZipReadStream &) = delete;
    ZipReadStream &operator=(const ZipReadStream &) = delete;

    // Reads up to maxLength bytes; an empty result without error means the end.
    QByteArray readDataOfLength(qint64 maxLength, Error *error = nullptr);
    Error finishedReading();

private:
    explicit ZipReadStream(ZipFile *zip);
    ZipFile *m_zip;

    friend class ZipFile;
};
