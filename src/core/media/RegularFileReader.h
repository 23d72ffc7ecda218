#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Opens a file that may have come from outside the program for reading, as the add path checks
// it: only a regular file (also through a link), never a device, a pipe or a socket, and only
// one of at most maximumBytes. A pipe is refused without waiting for a writer. Any thread.
namespace RegularFileReader {

// Opens file (unopened) on path; false, and file stays closed, for anything else.
bool open(QFile &file, const QString &path, qint64 maximumBytes);
// The whole file, or empty (ok false) for anything open() refuses or a file that grew past
// maximumBytes while it was read.
QByteArray readAll(const QString &path, qint64 maximumBytes, bool *ok = nullptr);

} // namespace RegularFileReader
