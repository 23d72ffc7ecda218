/*
 * Installs the bundled sample package into a folder the user can write to. The zipped resource is
 * copied to a uniquely named file beside the target and unpacked into a work folder, and its one
 * top folder is then renamed to the final name. Each failure after the copying has begun removes
 * both work items, so a package appears under its name complete or not at all.
 */
#include "core/database/SampleTree.h"

#include "core/database/ZipArchive.h"
#include "core/store/PackageFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace SampleTree {

namespace {

bool fail(Error *error, int code, const QString &text, const Error &underlying = Error())
{
    if (error) {
        *error = Error(ErrorDomain, code, text);
        if (underlying)
            error->setUnderlyingError(underlying);
    }
    return false;
}

// A package name that stays one plain file name inside its folder.
QString cleaned(const QString &name)
{
    QString out;
    // Drops control characters, path separators and colons: "a/b: c" becomes "ab c".
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && c != u'/' && c != u'\\' && c != u':')
            out += c;
    out = out.trimmed();
    // Leading dots would hide the package; a name such as ".." ends up empty and gets the default
    // name.
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    return out.isEmpty() ? DefaultName : out.left(200);
}

} // namespace

bool isSampleTreeAvailable()
{
    return QFileInfo::exists(ResourcePath);
}

bool copySampleTreeToFolder(const QString &folder, Error *error, const QString &name)
{
    if (!isSampleTreeAvailable())
        return fail(error, ResourceMissing, QStringLiteral("The sample tree is not available."));
    if (!QDir().mkpath(folder))
        return fail(error, CannotCopy, QStringLiteral("The folder cannot be created."));
    const QString target =
        QDir(folder).filePath(cleaned(name) + u'.' + PackageFormat::PackageExtension);
    if (QFileInfo::exists(target))
        return fail(error, TargetExists, QStringLiteral("A database of that name exists."));

    // Unpacked next to the target first, so that a half-copied package never has its name.
    const QString work = QDir(folder).filePath(
        QStringLiteral(".sample-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString zipPath = work + QStringLiteral(".zip");
    // Works at any stage, as removing an item that is not there does no harm.
    const auto cleanUp = [&] {
        QDir(work).removeRecursively();
        QFile::remove(zipPath);
    };
    if (!QFile::copy(ResourcePath, zipPath) || !QDir().mkpath(work)) {
        cleanUp();
        return fail(error, CannotCopy, QStringLiteral("The sample tree cannot be copied."));
    }
    // A file copied out of the Qt resources is read-only; this gives the owner write access.
    QFile::setPermissions(zipPath, QFile::ReadOwner | QFile::WriteOwner);
    if (const Error unzip = ZipArchive::unzipToFolder(zipPath, work)) {
        cleanUp();
        return fail(error, CannotCopy, QStringLiteral("The sample tree cannot be unpacked."),
                    unzip);
    }
    // The archive must hold exactly one top folder, whose own name does not matter. Work folder
    // and target share a parent, so the rename moves no data.
    const QStringList top = QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (top.size() != 1 || !QDir().rename(QDir(work).filePath(top.front()), target)) {
        cleanUp();
        return fail(error, CannotCopy, QStringLiteral("The sample tree cannot be unpacked."));
    }
    cleanUp();
    return true;
}

} // namespace SampleTree
