#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// A zip archive of stored (uncompressed) entries, written by hand so that a test can put in
// names that no archiver of ours would write.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>> &entries);

// The CRC-32 of zip archives and PNG chunks.
quint32 crc32OfData(const QByteArray &data);
