/*
 * Unpacks a GEDZIP archive into a folder and finds the GEDCOM file in it. ZipReader does the
 * checking and extracting; this code sets its limits, translates its failures into its own error
 * codes and picks the file. Each folder it unpacks into is remembered and deleted on failure, on
 * cleanUpAllUnarchivedURLs() or in the destructor, so the paths given to the completion handler
 * last no longer than this object. The handlers run synchronously.
 */
#include "core/gedcom/GedZipUnarchiver.h"

#include "core/database/ZipReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace {

Error makeError(int code, const QString &text)
{
    return Error(GedZipUnarchiver::ErrorDomain, code, text);
}

bool isGedcomName(const QString &name)
{
    // Only the part after the last dot counts, in any case: "tree.GED" matches, "tree.ged.txt"
    // doesn't.
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == u"ged" || suffix == u"gedcom" || suffix == u"uged" || suffix == u"uged16";
}

int errorCodeFor(ZipReader::Failure failure)
{
    switch (failure) {
    case ZipReader::CannotOpen:
        return GedZipUnarchiver::CannotOpenArchive;
    case ZipReader::UnsafeEntry:
        return GedZipUnarchiver::UnsafeEntry;
    case ZipReader::TooManyEntries:
        return GedZipUnarchiver::TooManyEntries;
    case ZipReader::TooLarge:
        return GedZipUnarchiver::TooLarge;
    case ZipReader::CannotWrite:
        return GedZipUnarchiver::CannotWrite;
    case ZipReader::Damaged:
    // NoFailure shares the fallback, so a failed call yields an error code even if the reader
    // named no reason.
    case ZipReader::NoFailure:
        break;
    }
    return GedZipUnarchiver::DamagedArchive;
}

} // namespace

GedZipUnarchiver::GedZipUnarchiver(const QString &gedZipPath)
    : m_archivePath(gedZipPath)
{
}

GedZipUnarchiver::~GedZipUnarchiver()
{
    cleanUpAllUnarchivedURLs();
}

void GedZipUnarchiver::cleanUpAllUnarchivedURLs()
{
    for (const QString &folder : std::as_const(m_createdFolders))
        QDir(folder).removeRecursively();
    m_createdFolders.clear();
}

QString GedZipUnarchiver::safeEntryName(const QByteArray &rawName, bool utf8Flag)
{
    return ZipReader::safeEntryName(rawName, utf8Flag);
}

Error GedZipUnarchiver::unarchive(const QString &targetFolder, const ProgressHandler &progress,
                                  QString *gedcomPath)
{
    ZipReader zip(m_archivePath);
    // The limits have to be set before readEntries(), which does the checking.
    zip.setMaximumEntryCount(m_maxEntries);
    zip.setMaximumTotalSize(m_maxTotalSize);
    // Every entry is checked before anything is written.
    if (!zip.readEntries())
        return makeError(errorCodeFor(zip.failure()), zip.failureText());

    // The target folder is ours alone.
    QDir target(targetFolder);
    // Hidden and system files count as content too. Since cleaning up deletes the whole folder,
    // insisting on an empty one keeps files that were there before from being lost.
    if (target.exists() && !target.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                           | QDir::System))
        return makeError(CannotWrite,
                         QStringLiteral("The folder “%1” is not empty.").arg(targetFolder));
    if (!QDir().mkpath(targetFolder))
        return makeError(CannotWrite,
                         QStringLiteral("The folder “%1” could not be created.").arg(targetFolder));
    // Recorded before extraction, so that a half-written folder is removed as well. The absolute
    // path stays right if the working directory changes.
    m_createdFolders << QFileInfo(targetFolder).absoluteFilePath();
    // Must follow mkpath(), since canonicalFilePath() is empty for a path that doesn't exist.
    const QString root = QFileInfo(targetFolder).canonicalFilePath();
    if (!zip.extractTo(root, progress))
        return makeError(errorCodeFor(zip.failure()), zip.failureText());
    const std::vector<ZipReader::Entry> &entries = zip.entries();

    // The GEDCOM file: gedcom.ged at the top, else the shallowest GEDCOM file.
    QString best;
    int bestDepth = INT_MAX;
    for (const ZipReader::Entry &entry : entries) {
        if (entry.directory || !isGedcomName(entry.name))
            continue;
        const int depth = int(entry.name.count(u'/'));
        const bool preferred = depth == 0 && entry.name.compare(u"gedcom.ged", Qt::CaseInsensitive) == 0;
        if (preferred) {
            best = entry.name;
            break;
        }
        // Equal depths are settled by name, so the order of entries in the archive doesn't matter:
        // "a/tree.ged" beats "b/tree.ged", and both beat "a/b/c.ged".
        if (depth < bestDepth || (depth == bestDepth && entry.name < best)) {
            best = entry.name;
            bestDepth = depth;
        }
    }
    if (best.isEmpty())
        return makeError(NoGedcomFile, QStringLiteral("The archive holds no GEDCOM file."));
    *gedcomPath = root + u'/' + best;
    return Error();
}

void GedZipUnarchiver::unarchiveGedZipToURL(const QString &targetFolder,
                                            const ProgressHandler &progressHandler,
                                            const CompletionHandler &completionHandler)
{
    // Marks where this call's folders begin, so a failure leaves the results of earlier calls
    // alone. If the target was refused for not being empty, nothing was added and nothing is
    // deleted.
    const qsizetype before = m_createdFolders.size();
    QString gedcomPath;
    const Error error = unarchive(targetFolder, progressHandler, &gedcomPath);
    if (error) {
        while (m_createdFolders.size() > before)
            QDir(m_createdFolders.takeLast()).removeRecursively();
        // The folder is already gone when the handler hears of the error, so it gets empty paths.
        if (completionHandler)
            completionHandler(QString(), QString(), error);
        return;
    }
    if (completionHandler)
        completionHandler(gedcomPath, QFileInfo(gedcomPath).absolutePath(), Error());
}
