#pragma once

#include "platform/Error.h"

#include <QFile>
#include <QString>

#include <functional>

// File operations shared by the database services. Every operation reports failure as an Error;
// none overwrites an existing item. Safe on worker threads.
namespace DatabaseFileUtilities {

inline const QString ErrorDomain = QStringLiteral("DatabaseFileUtilities");
enum ErrorCode { SourceMissing = 1, TargetExists, CopyFailed, RemoveFailed, MoveFailed, CopyDiffers };

// True when path (existing or not) lies strictly inside folder, after resolving "." and ".."
// and, where they exist, symbolic links of both.
bool isPathInsideFolder(const QString &path, const QString &folder);

// Copies a file or a folder with everything below it to targetPath, which must not exist.
// Symbolic links are not followed (they are left out). A failed copy removes what it made.
// progress, when given, is called with the bytes copied so far and the total.
Error copyItem(const QString &sourcePath, const QString &targetPath,
               const std::function<void(qint64 done, qint64 total)> &progress = {});

// Moves a file or folder; across file systems it copies and then removes the source.
Error moveItem(const QString &sourcePath, const QString &targetPath);

// Removes a file or a folder with its content (symbolic links are removed, not followed).
Error removeItem(const QString &path);

// Checks a finished copy against its source: the same files below the same relative paths, each
// of the same size (CopyDiffers names the first that is missing, extra or of another size).
Error verifyCopy(const QString &sourcePath, const QString &copyPath);

// Total size in bytes of a file, or of the files below a folder.
qint64 byteSize(const QString &path);

// Writes data at the file's position, seeking over it instead where it is all zero bytes, so
// that a sparse file stays sparse and long runs of zeros take no room. A file written so must
// end with finishKeepingHoles(), which gives it its full size.
bool writeKeepingHoles(QFile &file, const char *data, qint64 length);
bool finishKeepingHoles(QFile &file);

// "<folder>/<baseName><extension>", or with " 2", " 3", ... appended to the base name until no
// item of that name exists. extension includes its dot (or is empty).
QString freePath(const QString &folder, const QString &baseName, const QString &extension);

} // namespace DatabaseFileUtilities
