#pragma once

#include <QByteArray>
#include <QImage>
#include <QPdfDocument>
#include <QSize>
#include <QString>

// The one way a PDF document reaches the PDF engine. The engine can spin for good on a damaged
// document (a page tree whose pages list an ancestor), so a document is first checked with qpdf
// (through PdfStructure): a regular file of at most MaximumDocumentBytes, a catalogue, and a
// page tree that is a tree - no node reached twice, no parent chain that loops, depth and size
// bounded. Only a document that passes is handed to the engine in this process. A first-page
// picture is drawn in a helper process that is ended after a time-out, so that a document the
// check lets through and the engine still cannot finish costs that time and no more.
//
// A document that fails shows as unreadable with Check::failure as its note.
class GuardedPdfReader
{
public:
    static constexpr qint64 MaximumDocumentBytes = 256LL * 1024 * 1024;
    static constexpr int MaximumTreeDepth = 64;
    static constexpr int MaximumTreeNodes = 1 << 20;
    static constexpr int MaximumRenderSide = 8192;
    static constexpr int FirstPageTimeoutMilliseconds = 8000;

    struct Check
    {
        bool isReadable = false;
        int pageCount = 0;
        // For a document that fails: why, in a sentence for the user.
        QString failure;
    };

    // Any thread; bounded in time by the document's size.
    static Check checkFile(const QString &path);
    static Check checkData(const QByteArray &data);

    // Checks the file and loads it into document only when it passes (main thread or the
    // document's own). Answers the check; a document the engine then refuses is unreadable too.
    // Written here, in the caller, so that the core itself does not load the PDF engine.
    static Check loadCheckedFile(QPdfDocument &document, const QString &path)
    {
        Check check = checkFile(path);
        if (!check.isReadable)
            return check;
        if (document.load(path) != QPdfDocument::Error::None || document.pageCount() < 1) {
            document.close();
            check = Check();
            check.failure = unreadableDocumentNote();
        }
        return check;
    }

    // The first page drawn at the size that fits into (KeepAspectRatio) or fills
    // (KeepAspectRatioByExpanding) box, on white. Null when the document fails the check or the
    // drawing did not end within timeoutMilliseconds. Any thread; blocks until then.
    static QImage renderFirstPage(const QString &path, const QSize &box,
                                  Qt::AspectRatioMode mode = Qt::KeepAspectRatio,
                                  int timeoutMilliseconds = FirstPageTimeoutMilliseconds,
                                  Check *check = nullptr);

    // The helper program that draws first pages: beside the application, else in the build.
    static QString renderProgram();
    // Puts another program in its place (empty: the usual one); for trying out the time-out.
    static void setRenderProgram(const QString &program);

    // The note of a document that cannot be read at all.
    static QString unreadableDocumentNote();
};
