/*
 * Checks PDF documents and renders their first page in a separate program, where a crash or a hang
 * does not take this process down. checkFile and checkData bound the size and let PdfStructure
 * examine the page tree. renderFirstPage runs checkFile first, starts the program found by
 * renderProgram and collects a PNG from its standard output within a time limit. Failures come
 * back as localized notes in a Check, and from rendering as a null image.
 */
#include "GuardedPdfReader.h"

#include "core/media/PdfStructure.h"
#include "core/media/RegularFileReader.h"
#include "platform/L10n.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QProcess>

#include <cstdio>
#include <exception>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

QString note(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreMedia"));
}

GuardedPdfReader::Check failed(const char *key)
{
    GuardedPdfReader::Check check;
    check.failure = note(key);
    return check;
}

GuardedPdfReader::Check fromTreeCheck(const PdfStructure::TreeCheck &tree)
{
    // The tree check may fail without naming a reason; the general note then stands in, so failed
    // does not get a null key.
    if (!tree.isReadable)
        return failed(tree.failureKey ? tree.failureKey : "_GuardedPdfReader_Unreadable");
    GuardedPdfReader::Check check;
    check.isReadable = true;
    check.pageCount = tree.pageCount;
    return check;
}

// Guards replacedProgram, which setRenderProgram may change while another thread renders.
QMutex programMutex;
QString replacedProgram;

constexpr const char *RenderProgramName = "arborlore_pdf_page";

} // namespace

QString GuardedPdfReader::unreadableDocumentNote()
{
    return note("_GuardedPdfReader_Unreadable");
}

GuardedPdfReader::Check GuardedPdfReader::checkFile(const QString &path)
{
    QFile file;
    // The size limit is passed to open; after a refusal the file's size only decides which note is
    // given.
    if (!RegularFileReader::open(file, path, MaximumDocumentBytes))
        return failed(QFileInfo(path).size() > MaximumDocumentBytes ? "_GuardedPdfReader_TooLarge"
                                                                    : "_GuardedPdfReader_Unreadable");
    // qpdf reads the opened file itself, only the parts it needs.
    const int fd = ::dup(file.handle());
    // The stream takes over the duplicated descriptor, so file can close its own; if fdopen fails,
    // the duplicate still has to be closed by hand.
    FILE *stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!stream) {
        if (fd >= 0)
            ::close(fd);
        return failed("_GuardedPdfReader_Unreadable");
    }
    const QByteArray description = QFile::encodeName(QFileInfo(path).fileName());
    return fromTreeCheck(PdfStructure::checkPageTree(stream, description.constData(), QByteArray()));
}

GuardedPdfReader::Check GuardedPdfReader::checkData(const QByteArray &data)
{
    if (data.size() > MaximumDocumentBytes)
        return failed("_GuardedPdfReader_TooLarge");
    if (data.isEmpty())
        return failed("_GuardedPdfReader_Unreadable");
    return fromTreeCheck(PdfStructure::checkPageTree(nullptr, "document.pdf", data));
}

QString GuardedPdfReader::renderProgram()
{
    {
        // A program set by setRenderProgram wins and is returned without a look at the disk.
        // Otherwise the application's folder is searched before the build folder.
        QMutexLocker lock(&programMutex);
        if (!replacedProgram.isEmpty())
            return replacedProgram;
    }
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef ARBORLORE_PDF_PAGE_BUILD_DIR
    folders.append(QStringLiteral(ARBORLORE_PDF_PAGE_BUILD_DIR));
#endif
    for (const QString &folder : std::as_const(folders)) {
        const QFileInfo program(QDir(folder).filePath(QString::fromLatin1(RenderProgramName)));
        if (!folder.isEmpty() && program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return {};
}

void GuardedPdfReader::setRenderProgram(const QString &program)
{
    QMutexLocker lock(&programMutex);
    replacedProgram = program;
}

QImage GuardedPdfReader::renderFirstPage(const QString &path, const QSize &box,
                                         Qt::AspectRatioMode mode, int timeoutMilliseconds,
                                         Check *check)
{
    Check checked = checkFile(path);
    // Filled in before the tests below: a null image with a readable check means that the box was
    // refused or no program was found.
    if (check)
        *check = checked;
    if (!checked.isReadable || box.isEmpty() || box.width() > MaximumRenderSide
        || box.height() > MaximumRenderSide)
        return {};
    const QString program = renderProgram();
    if (program.isEmpty())
        return {};

    const auto giveUp = [&](const char *key) {
        if (check) {
            check->isReadable = false;
            check->failure = note(key);
        }
        return QImage();
    };
    // One deadline covers start and rendering together; time spent on the start is missing for the
    // page.
    QDeadlineTimer deadline(timeoutMilliseconds);
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program,
                  {QFileInfo(path).absoluteFilePath(), QString::number(box.width()),
                   QString::number(box.height()),
                   mode == Qt::KeepAspectRatioByExpanding ? QStringLiteral("fill")
                                                          : QStringLiteral("fit")},
                  QIODevice::ReadOnly);
    if (!process.waitForStarted(int(qMax<qint64>(1, deadline.remainingTime()))))
        return giveUp("_GuardedPdfReader_Unreadable");

    // The picture, as PNG; a page can be no larger than its pixels, and some.
    const qint64 maximumOutput = qint64(MaximumRenderSide) * MaximumRenderSide * 4 + 1024 * 1024;
    QByteArray png;
    bool ended = false;
    while (!deadline.hasExpired()) {
        if (process.state() == QProcess::NotRunning) {
            ended = true;
            break;
        }
        // Waits at most 100 ms, and less near the deadline: with 40 ms left it waits 40. The wait
        // also lets QProcess notice that the program has ended, so the calling thread needs no
        // event loop.
        process.waitForReadyRead(int(qBound(qint64(1), deadline.remainingTime(), qint64(100))));
        png += process.readAllStandardOutput();
        if (png.size() > maximumOutput)
            break;
    }
    if (!ended) {
        process.kill();
        // Gives the killed program up to two seconds to end before process is destroyed.
        process.waitForFinished(2000);
        return giveUp("_GuardedPdfReader_TimedOut");
    }
    png += process.readAllStandardOutput();
    // Output alone is not enough: what a program wrote before it crashed or returned an error code
    // is discarded.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || png.size() > maximumOutput)
        return giveUp("_GuardedPdfReader_Unreadable");
    QImage image = QImage::fromData(png, "PNG");
    if (image.isNull())
        return giveUp("_GuardedPdfReader_Unreadable");
    return image;
}
