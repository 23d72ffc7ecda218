#include "RegularFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool RegularFileReader::open(QFile &file, const QString &path, qint64 maximumBytes)
{
    if (path.isEmpty() || file.isOpen())
        return false;
    // Non-blocking, so that opening a pipe does not wait for a writer; the type is then taken
    // from the open file itself, so that nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maximumBytes
        || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QByteArray RegularFileReader::readAll(const QString &path, qint64 maximumBytes, bool *ok)
{
    if (ok)
        *ok = false;
    QFile file;
    if (!open(file, path, maximumBytes))
        return {};
    // In pieces: a single read of the limit would take the limit's memory for a small file.
    QByteArray data;
    data.reserve(qsizetype(qMin(file.size(), maximumBytes)));
    char piece[64 * 1024];
    for (;;) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0)
            return {};
        if (got == 0)
            break;
        if (data.size() + got > maximumBytes)
            return {};
        data.append(piece, qsizetype(got));
    }
    if (ok)
        *ok = true;
    return data;
}
