#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// The ways a written file can be passed on from the program: open it with the default
// application, show it in its folder, or copy it (its file URL and, for PDF files, the PDF
// data) to the clipboard. Panes list the services in their share menus and perform one with
// the files they wrote for it (writeFilesForSharing).
class ShareService
{
public:
    enum Kind { OpenWithDefaultApplication = 0, ShowInFolder = 1, CopyToClipboard = 2 };
    static inline const QString ErrorDomain = QStringLiteral("Arborlore Sharing");
    enum ErrorCode { NoFilesErrorCode = 1, CannotOpenErrorCode = 2, CannotWriteErrorCode = 3 };

    // Opens a URL outside the program (default: QDesktopServices::openUrl); tests replace it.
    using UrlOpener = std::function<bool(const QUrl &url)>;
    static void setUrlOpener(UrlOpener opener);
    // Opens an http or https address in the user's browser; false for any other address.
    static bool openWebAddressInBrowser(const QUrl &url);
    // Opens a "mailto:" address with the user's mail program; false for any other address.
    static bool openMailAddress(const QUrl &url);

    explicit ShareService(Kind kind);

    // The services offered for files with the suffix ("pdf", "png", ...), in menu order.
    static QList<std::shared_ptr<ShareService>> sharingServicesForFileSuffix(const QString &suffix);

    Kind kind() const { return m_kind; }
    QString title() const;
    QIcon image() const;

    // Passes the files on; an error when there are none or the system refused.
    Error performWithItems(const QList<QUrl> &fileUrls) const;

    // A title cleaned for use as a file name: no path separators, NUL or control characters,
    // no leading dot, at most 100 characters; "Chart" (or the fallback) when nothing is left.
    static QString cleanedFileName(const QString &title,
                                   const QString &fallback = QStringLiteral("Chart"));
    // Our private folder for shared files (mode 0700, under the program's temporary folder),
    // made when missing; empty with an error when it cannot be made or is not ours.
    static QString privateSharingFolder(Error *error = nullptr);
    // Writes the documents as "<title> <n>.<suffix>" (n from 1) into a new folder of their own
    // inside the private folder; the file URLs in order, or none with the error.
    static QList<QUrl> writeFilesForSharing(const QString &title, const QList<QByteArray> &documents,
                                            const QString &suffix, Error *error = nullptr);

private:
    Kind m_kind;
};
