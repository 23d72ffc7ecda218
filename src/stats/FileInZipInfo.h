#pragma once

#include <QDateTime>
#include <QString>

// What an archive says about one of its entries.
struct FileInZipInfo
{
    enum class CompressionLevel { Default = -1, None = 0, Fastest = 1, Best = 9 };

    QString name;
    qint64 length = 0; // uncompressed size in bytes
    qint64 size = 0;   // compressed size in bytes
    QDateTime date;    // local time, two-second resolution of the zip format
    CompressionLevel level = CompressionLevel::None;
    bool crypted = false;
};
