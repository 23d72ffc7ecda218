#pragma once

#include "platform/Error.h"

#include <QByteArray>

class ZipFile;

// The data of one entry being written into a ZipFile. finishedWriting() closes the entry;
// the destructor does so too when it was not called.
class ZipWriteStream
{
public:
    ~ZipWriteStream();
    ZipWriteStream(const ZipWriteStream &) = delete;
    ZipWriteStream &operator=(const ZipWriteStream &) = delete;

    Error writeData(const QByteArray &data);
    Error finishedWriting();
    bool isFinished() const { return m_zip == nullptr; }

private:
    explicit ZipWriteStream(ZipFile *zip);
    ZipFile *m_zip;

    friend class ZipFile;
};
