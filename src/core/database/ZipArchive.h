#pragma once

#include "platform/Error.h"

#include <QString>

#include <functional>

// Zip archives of folders (minizip). Entry names are UTF-8 paths relative to the archive root.
namespace ZipArchive {

inline const QString ErrorDomain = QStringLiteral("ZipArchive");
enum ErrorCode { CannotCreate = 1, WriteFailed, CannotOpen, ReadFailed, UnsafeEntry, TargetExists,
                 TooLarge };

// Writes the folder (as the archive's top entry named like the folder) to a new archive at
// archivePath, which must not exist. A failed write removes the partial archive.
Error zipFolder(const QString &folderPath, const QString &archivePath,
                const std::function<void(qint64 done, qint64 total)> &progress = {});

// Unpacks the archive into targetFolder, which must exist and be empty, with ZipReader: unsafe
// entries fail the whole extraction, and the number of entries and the bytes unpacked are
// capped (TooLarge), so that a damaged or hostile backup cannot fill the disk. On failure what
// was written is removed.
Error unzipToFolder(const QString &archivePath, const QString &targetFolder,
                    int maximumEntryCount = 100000, qint64 maximumTotalSize = qint64(8) << 30);

} // namespace ZipArchive
