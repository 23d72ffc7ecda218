/*
 * Copies, moves, removes, measures and compares files and folders for the database code, handing
 * failures back as Error values that carry the path concerned. copyItem checks both ends and then
 * runs the recursive copyTree, which gives single files to copyFile; that one pushes its pieces
 * through writeKeepingHoles and ends with finishKeepingHoles, while one byte counter shared by the
 * whole run feeds the progress callback. moveItem tries a rename and falls back on copyItem
 * followed by removeItem. Copying, measuring and comparing all leave symbolic links out, so
 * byteSize and verifyCopy agree with what a copy holds.
 */
#include "DatabaseFileUtilities.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstring>

namespace DatabaseFileUtilities {

namespace {

Error makeError(int code, const QString &text, const QString &path)
{
    return Error(ErrorDomain, code, text, {{QStringLiteral("path"), path}});
}

// The absolute, cleaned form of a path whose leading part may exist: the longest existing
// ancestor is resolved through its canonical path, the rest is appended as written (cleaned).
QString resolvedPath(const QString &path)
{
    QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString existing = absolute;
    QString rest;
    // Names are moved from the end of existing to the front of rest until something real is left.
    // If only /data exists and links to /mnt/d, then /data/new/a.alr gives rest "/new/a.alr" and
    // the answer /mnt/d/new/a.alr. When the slash found is the leading one, existing becomes
    // empty, and the root stands in for it below.
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return absolute;
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing.isEmpty() ? QStringLiteral("/") : existing)
                                  .canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

Error copyFile(const QString &source, const QString &target, qint64 *done, qint64 total,
               const std::function<void(qint64, qint64)> &progress)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return makeError(CopyFailed, in.errorString(), source);
    QFile out(target);
    // NewOnly makes the open fail when the file has appeared since copyItem looked, so existing
    // content is not overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return makeError(CopyFailed, out.errorString(), target);
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(1 << 20);
        // An empty piece alone is no failure; only the error state tells a failed read from the
        // end of the file.
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            return makeError(CopyFailed, in.errorString(), source);
        // Holes are found piece by piece: a one-megabyte piece is skipped only if all of it is
        // zero, otherwise it is written whole.
        if (!writeKeepingHoles(out, buffer.constData(), buffer.size()))
            return makeError(CopyFailed, out.errorString(), target);
        *done += buffer.size();
        if (progress)
            progress(*done, total);
    }
    // The size has to be settled while the file is open, and the flush brings out write errors
    // that buffering has held back until now.
    if (!finishKeepingHoles(out) || !out.flush())
        return makeError(CopyFailed, out.errorString(), target);
    out.close();
    if (out.error() != QFileDevice::NoError)
        return makeError(CopyFailed, out.errorString(), target);
    return {};
}

Error copyTree(const QString &source, const QString &target, qint64 *done, qint64 total,
               const std::function<void(qint64, qint64)> &progress)
{
    const QFileInfo info(source);
    // A link counts as copied without adding to done. byteSize leaves links out of the total as
    // well, so the progress still ends at the total.
    if (info.isSymLink())
        return {};
    if (info.isFile())
        return copyFile(source, target, done, total, progress);
    // mkdir makes one level only, so the parent must exist. Within the recursion it does, because
    // a folder is made before its entries are copied.
    if (!QDir().mkdir(target))
        return makeError(CopyFailed, QStringLiteral("Could not create the folder."), target);
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const Error error = copyTree(entry.filePath(), target + QLatin1Char('/') + entry.fileName(),
                                     done, total, progress);
        if (error)
            return error;
    }
    return {};
}

} // namespace

bool isPathInsideFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString resolvedFolder = resolvedPath(folder);
    const QString resolved = resolvedPath(path);
    // The closing slash keeps a sibling out: /data/Databases2/x does not lie in /data/Databases,
    // though the bare text would match. The size check matters for the root folder, where path and
    // prefix are both "/" and the path is not strictly inside.
    const QString prefix = resolvedFolder.endsWith(QLatin1Char('/'))
                               ? resolvedFolder
                               : resolvedFolder + QLatin1Char('/');
    return resolved.startsWith(prefix) && resolved.size() > prefix.size();
}

Error copyItem(const QString &sourcePath, const QString &targetPath,
               const std::function<void(qint64 done, qint64 total)> &progress)
{
    const QFileInfo source(sourcePath);
    if (!source.exists() || source.isSymLink())
        return makeError(SourceMissing, QStringLiteral("The item to copy does not exist."),
                         sourcePath);
    // exists() follows links and answers false for one whose target is gone; the second test
    // catches such a link, which still occupies the name.
    if (QFileInfo::exists(targetPath) || QFileInfo(targetPath).isSymLink())
        return makeError(TargetExists, QStringLiteral("An item of that name exists already."),
                         targetPath);
    qint64 done = 0;
    const Error error = copyTree(sourcePath, targetPath, &done, byteSize(sourcePath), progress);
    // The outcome of this clean-up is dropped on purpose of the return value: the caller gets the
    // reason why the copy failed. Nothing made yet is fine too, as removeItem accepts a missing
    // item.
    if (error)
        removeItem(targetPath);
    return error;
}

Error moveItem(const QString &sourcePath, const QString &targetPath)
{
    if (!QFileInfo::exists(sourcePath))
        return makeError(SourceMissing, QStringLiteral("The item to move does not exist."),
                         sourcePath);
    if (QFileInfo::exists(targetPath) || QFileInfo(targetPath).isSymLink())
        return makeError(TargetExists, QStringLiteral("An item of that name exists already."),
                         targetPath);
    if (QDir().rename(sourcePath, targetPath))
        return {};
    // Another file system: copy, then remove the original only once the copy is complete.
    if (const Error error = copyItem(sourcePath, targetPath))
        return makeError(MoveFailed, error.localizedDescription(), sourcePath)
            .setUnderlyingError(error);
    // If the original cannot be removed, the move reports failure but the complete copy stays at
    // targetPath.
    if (const Error error = removeItem(sourcePath))
        return makeError(MoveFailed, error.localizedDescription(), sourcePath)
            .setUnderlyingError(error);
    return {};
}

Error removeItem(const QString &path)
{
    // A missing item counts as removed, so callers may clean up without looking first.
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    bool ok;
    // A link to a folder takes the other branch, where the link itself is removed and the folder
    // it points to keeps its content.
    if (info.isDir() && !info.isSymLink())
        ok = QDir(path).removeRecursively();
    else
        ok = QFile::remove(path);
    if (!ok)
        return makeError(RemoveFailed, QStringLiteral("The item could not be removed."), path);
    return {};
}

namespace {
// Relative path -> size of every file at or below path (a file alone answers its own name).
QHash<QString, qint64> fileSizes(const QString &path)
{
    QHash<QString, qint64> sizes;
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return sizes;
    if (info.isFile()) {
        // For single files the key is the file name, so verifyCopy expects the copy to bear the
        // same name as the original.
        sizes.insert(info.fileName(), info.size());
        return sizes;
    }
    const QDir root(path);
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Paths relative to the root make two trees comparable: /a/X/db/main below /a/X becomes
        // "db/main", as does /b/Y/db/main below /b/Y.
        sizes.insert(root.relativeFilePath(it.filePath()), it.fileInfo().size());
    }
    return sizes;
}
} // namespace

Error verifyCopy(const QString &sourcePath, const QString &copyPath)
{
    if (!QFileInfo::exists(sourcePath))
        return makeError(SourceMissing, QStringLiteral("The original is missing."), sourcePath);
    if (!QFileInfo::exists(copyPath))
        return makeError(CopyDiffers, QStringLiteral("The copy is missing."), copyPath);
    const QHash<QString, qint64> source = fileSizes(sourcePath);
    const QHash<QString, qint64> copy = fileSizes(copyPath);
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        const auto found = copy.constFind(it.key());
        if (found == copy.cend())
            return makeError(CopyDiffers, QStringLiteral("The copy lacks %1.").arg(it.key()), copyPath);
        if (found.value() != it.value())
            return makeError(CopyDiffers, QStringLiteral("The copy of %1 has another size.").arg(it.key()),
                             copyPath);
    }
    // By now each source file has been found in the copy, so equal counts mean equal sets and a
    // larger count means extra files. Contents are not read, and empty folders do not show up
    // here.
    if (copy.size() != source.size())
        return makeError(CopyDiffers, QStringLiteral("The copy holds files the original does not."),
                         copyPath);
    return {};
}

qint64 byteSize(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return 0;
    if (info.isFile())
        return info.size();
    qint64 total = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

bool writeKeepingHoles(QFile &file, const char *data, qint64 length)
{
    // Blocks of the file system's size at least; a short or mixed piece is written.
    constexpr qint64 MinimumHole = 4096;
    // If the first byte is zero and each byte equals the one after it, all are zero; comparing the
    // data with itself shifted by one tests that without a loop. The length test comes first and
    // also keeps data[0] from being read for an empty piece.
    if (length >= MinimumHole && data[0] == 0 && std::memcmp(data, data + 1, size_t(length - 1)) == 0)
        return file.seek(file.pos() + length);
    return file.write(data, length) == length;
}

// Seeking past the end does not enlarge a file. After 1 MiB of data and 1 MiB of skipped zeros the
// position is 2 MiB but the size 1 MiB, and the resize makes up the difference.
bool finishKeepingHoles(QFile &file)
{
    // A file that ends in a hole has not reached its size yet.
    return file.size() >= file.pos() || file.resize(file.pos());
}

QString freePath(const QString &folder, const QString &baseName, const QString &extension)
{
    const QString first = folder + QLatin1Char('/') + baseName + extension;
    if (!QFileInfo::exists(first) && !QFileInfo(first).isSymLink())
        return first;
    // The name is free at the moment of the check and is not reserved; copyItem and moveItem
    // therefore test their target again.
    for (int n = 2;; ++n) {
        const QString candidate = folder + QLatin1Char('/') + baseName
                                  + QStringLiteral(" %1").arg(n) + extension;
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

} // namespace DatabaseFileUtilities
