/*
 * Hands files and addresses over to the desktop and writes the files that are to be shared.
 * Whatever is opened goes through one replaceable opener function, while copying goes to the
 * clipboard. A caller first has writeFilesForSharing put its documents into a fresh folder inside
 * a private per-user folder, then passes the returned URLs to performWithItems. Finished folders
 * stay on disk for the receiving program and are removed by a later call of writeFilesForSharing
 * once they are old enough.
 */
#include "ShareService.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPixmap>
#include <QSaveFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Returns a reference to a function-local static, so an assignment through it changes the opener
// for all later calls. It is created at first use, which avoids depending on static initialization
// order.
ShareService::UrlOpener &urlOpener()
{
    static ShareService::UrlOpener opener = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return opener;
}

// Counted in UTF-16 units and applied to the title only; the number and suffix are added
// afterwards.
constexpr int MaximumFileNameLength = 100;
// Folders of earlier shares are removed after this long.
constexpr qint64 ShareFolderLifetimeSeconds = 24 * 60 * 60;

// Removes folders named Share-* whose modification time is more than a day back. Links are
// skipped, so nothing outside the folder is deleted through them, and a folder that cannot be
// removed is simply left for the next call.
void removeOldShareFolders(const QString &folder)
{
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-ShareFolderLifetimeSeconds);
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral("Share-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        if (!entry.isSymLink() && entry.lastModified() < limit)
            QDir(entry.absoluteFilePath()).removeRecursively();
}

} // namespace

void ShareService::setUrlOpener(UrlOpener opener)
{
    // An empty function restores the default, so the stored opener can be called without a check.
    urlOpener() = opener ? std::move(opener)
                         : UrlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); });
}

bool ShareService::openWebAddressInBrowser(const QUrl &url)
{
    // The host test also refuses web addresses that have a valid scheme but name no server. A
    // refused URL does not reach the opener.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    return urlOpener()(url);
}

bool ShareService::openMailAddress(const QUrl &url)
{
    // Only a bare address passes: a mailto link that carries a subject or body in its query is
    // refused.
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("mailto") || url.path().isEmpty()
        || url.hasQuery() || url.hasFragment())
        return false;
    return urlOpener()(url);
}

ShareService::ShareService(Kind kind)
    : m_kind(kind)
{
}

QList<std::shared_ptr<ShareService>> ShareService::sharingServicesForFileSuffix(const QString &suffix)
{
    (void)suffix; // every file can be opened, shown and copied
    return {std::make_shared<ShareService>(OpenWithDefaultApplication),
            std::make_shared<ShareService>(ShowInFolder),
            std::make_shared<ShareService>(CopyToClipboard)};
}

QString ShareService::title() const
{
    switch (m_kind) {
    case OpenWithDefaultApplication:
        return L10n::app("_ShareService_OpenWithDefaultApplication", "ShareService");
    case ShowInFolder:
        return L10n::app("_ShareService_ShowInFolder", "ShareService");
    case CopyToClipboard:
        return L10n::app("_ShareService_Copy", "ShareService");
    }
    return {};
}

QIcon ShareService::image() const
{
    // Indexed by the value of m_kind, so the order must follow the Kind enum, and a new kind needs
    // an entry here.
    static const char *const names[] = {"ShareOpenWithApplicationIcon", "ShareShowInFolderIcon",
                                         "ShareCopyIcon"};
    const QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(
        QString::fromLatin1(names[m_kind]), QSize(16, 16), CommonColorsHelper::labelColor(), 2.0);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

Error ShareService::performWithItems(const QList<QUrl> &fileUrls) const
{
    // The branches for showing and copying call first(), which requires a non-empty list.
    if (fileUrls.isEmpty())
        return Error(ErrorDomain, NoFilesErrorCode, L10n::app("_ShareService_NoFilesError", "ShareService"));
    switch (m_kind) {
    case OpenWithDefaultApplication:
        // Stops at the first file that fails; files opened before it stay open.
        for (const QUrl &url : fileUrls)
            if (!urlOpener()(url))
                return Error(ErrorDomain, CannotOpenErrorCode,
                             L10n::app("_ShareService_CannotOpenError", "ShareService").arg(url.fileName()));
        return {};
    case ShowInFolder: {
        // Every file lies in one folder of its own; showing the folder shows them all.
        const QUrl folder =
            QUrl::fromLocalFile(QFileInfo(fileUrls.first().toLocalFile()).absolutePath());
        if (!urlOpener()(folder))
            return Error(ErrorDomain, CannotOpenErrorCode,
                         L10n::app("_ShareService_CannotOpenError", "ShareService").arg(folder.fileName()));
        return {};
    }
    case CopyToClipboard: {
        // Has no parent, because the clipboard takes ownership in setMimeData.
        auto *data = new QMimeData;
        data->setUrls(fileUrls);
        const QString first = fileUrls.first().toLocalFile();
        // Only the first file's contents are added, though the URLs of all files are. If it cannot
        // be read, the copy still succeeds with the URLs alone.
        if (first.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            QFile file(first);
            if (file.open(QIODevice::ReadOnly))
                data->setData(QStringLiteral("application/pdf"), file.readAll());
        }
        QApplication::clipboard()->setMimeData(data);
        return {};
    }
    }
    return {};
}

// Replaces unsuitable characters, collapses white space, strips leading dots and then cuts the
// length. For example, "..Plan/A" becomes "..Plan A" and then "Plan A". The fallback is returned
// as given, without cleaning.
QString ShareService::cleanedFileName(const QString &title, const QString &fallback)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        // Format characters are invisible marks such as those for text direction. They become
        // spaces rather than vanish, so the words around them stay apart.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull() ||
            c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            name.append(QLatin1Char(' '));
        else
            name.append(c);
    }
    name = name.simplified();
    // Trimming inside the loop matters for a title like ". .x": removing the first dot exposes a
    // space and then a second dot.
    while (name.startsWith(QLatin1Char('.')))
        name = name.mid(1).trimmed();
    if (name.size() > MaximumFileNameLength) {
        name.truncate(MaximumFileNameLength);
        // The cut can fall inside a surrogate pair. Its first half alone is not a valid character,
        // so it is dropped and the name is 99 units long.
        if (name.back().isHighSurrogate())
            name.chop(1);
        name = name.trimmed();
    }
    return name.isEmpty() ? fallback : name;
}

// Makes the folder if needed, then checks what is really there, whether it was just made or found.
// The user id in the name gives each user a separate folder.
QString ShareService::privateSharingFolder(Error *error)
{
    const QString path =
        QDir::temp().filePath(QStringLiteral("Arborlore-%1").arg(uint(::getuid())));
    const auto fail = [&]() {
        if (error)
            *error = Error(ErrorDomain, CannotWriteErrorCode,
                           L10n::app("_ShareService_CannotWriteError", "ShareService"));
        return QString();
    };
    QFileInfo info(path);
    // exists() follows links, so a dangling link counts as missing; mkdir then fails on it and the
    // call ends with the error.
    if (!info.exists() &&
        !QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return fail();
    // QFileInfo caches what it read, so without this a folder just made would still look missing.
    info.refresh();
    // Someone else's folder, or a link planted under our name, is never written into.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return fail();
    const auto groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                               QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // A folder of our own that is open to others is narrowed to owner access instead of being
    // refused.
    if ((info.permissions() & groupOrOthers) &&
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return fail();
    return path;
}

QList<QUrl> ShareService::writeFilesForSharing(const QString &title,
                                               const QList<QByteArray> &documents,
                                               const QString &suffix, Error *error)
{
    if (documents.isEmpty()) {
        if (error)
            *error = Error(ErrorDomain, NoFilesErrorCode, L10n::app("_ShareService_NoFilesError", "ShareService"));
        return {};
    }
    // On failure privateSharingFolder has already filled in the error.
    const QString folder = privateSharingFolder(error);
    if (folder.isEmpty())
        return {};
    removeOldShareFolders(folder);
    // QTemporaryDir replaces the X letters with a unique ending and deletes the folder in its
    // destructor, so each early return below cleans up the files written so far.
    QTemporaryDir share(QDir(folder).filePath(QStringLiteral("Share-XXXXXX")));
    const Error writeError(ErrorDomain, CannotWriteErrorCode,
                           L10n::app("_ShareService_CannotWriteError", "ShareService"));
    if (!share.isValid()) {
        if (error)
            *error = writeError;
        return {};
    }
    const QString name = cleanedFileName(title);
    QList<QUrl> urls;
    for (qsizetype n = 0; n < documents.size(); ++n) {
        const QString path =
            QDir(share.path()).filePath(QStringLiteral("%1 %2.%3").arg(name).arg(n + 1).arg(suffix));
        // QSaveFile puts the data under the final name only at commit, so a partly written
        // document never appears there. A short write counts as a failure too.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(documents.at(n)) != documents.at(n).size() ||
            !file.commit()) {
            if (error)
                *error = Error(writeError).setLocalizedRecoverySuggestion(file.errorString());
            return {}; // the folder goes with `share`
        }
        urls.append(QUrl::fromLocalFile(path));
    }
    // Reached only when all documents are written. From here the folder must outlive this call,
    // since other programs read the files later.
    share.setAutoRemove(false);
    return urls;
}
