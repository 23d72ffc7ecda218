// qpdf before the Qt headers, as its own headers expect.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "GuardedPdfReader.h"

#include "core/media/RegularFileReader.h"
#include "platform/L10n.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QPdfDocument>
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

// Walks the page tree from the catalogue, as the engine does: a node with a /Kids array lists
// pages, any other dictionary is a page.
GuardedPdfReader::Check checkPageTree(QPDF &pdf)
{
    QPDFObjectHandle catalogue = pdf.getRoot();
    if (!catalogue.isDictionary())
        return failed("_GuardedPdfReader_Damaged");
    QPDFObjectHandle top = catalogue.getKey("/Pages");
    if (!top.isDictionary())
        return failed("_GuardedPdfReader_Damaged");

    struct Node
    {
        QPDFObjectHandle object;
        int depth;
    };
    std::vector<Node> pending{{top, 0}};
    std::vector<QPDFObjectHandle> nodes;
    std::set<QPDFObjGen> seen;
    int pages = 0;
    while (!pending.empty()) {
        Node node = pending.back();
        pending.pop_back();
        if (!node.object.isDictionary())
            continue; // the engine passes over what is no dictionary
        if (int(nodes.size()) >= GuardedPdfReader::MaximumTreeNodes)
            return failed("_GuardedPdfReader_TooComplex");
        // A node reached twice is a loop (or a shared node, which leads to one as easily).
        if (node.object.isIndirect() && !seen.insert(node.object.getObjGen()).second)
            return failed("_GuardedPdfReader_PageTreeLoop");
        nodes.push_back(node.object);
        QPDFObjectHandle kids = node.object.getKey("/Kids");
        if (!kids.isArray()) {
            ++pages;
            continue;
        }
        if (node.depth >= GuardedPdfReader::MaximumTreeDepth)
            return failed("_GuardedPdfReader_TooComplex");
        const int count = kids.getArrayNItems();
        for (int i = count - 1; i >= 0; --i)
            pending.push_back({kids.getArrayItem(i), node.depth + 1});
    }

    // Inherited attributes are looked up along /Parent: every chain must end, and soon.
    std::set<QPDFObjGen> ending;
    for (const QPDFObjectHandle &start : nodes) {
        std::set<QPDFObjGen> chain;
        QPDFObjectHandle at = start;
        for (int steps = 0;; ++steps) {
            if (!at.isIndirect()) {
                at = at.getKey("/Parent");
                if (!at.isDictionary())
                    break;
                continue;
            }
            const QPDFObjGen id = at.getObjGen();
            if (ending.count(id))
                break;
            if (!chain.insert(id).second || steps > GuardedPdfReader::MaximumTreeDepth + 1)
                return failed("_GuardedPdfReader_PageTreeLoop");
            at = at.getKey("/Parent");
            if (!at.isDictionary())
                break;
        }
        ending.insert(chain.begin(), chain.end());
    }

    GuardedPdfReader::Check check;
    if (pages < 1)
        return failed("_GuardedPdfReader_NoPages");
    check.isReadable = true;
    check.pageCount = pages;
    return check;
}

template <typename Open>
GuardedPdfReader::Check checkWith(Open open)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        if (!open(pdf))
            return failed("_GuardedPdfReader_Unreadable");
        return checkPageTree(pdf);
    } catch (const std::exception &) {
    } catch (...) {
    }
    return failed("_GuardedPdfReader_Unreadable");
}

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
    if (!RegularFileReader::open(file, path, MaximumDocumentBytes))
        return failed(QFileInfo(path).size() > MaximumDocumentBytes ? "_GuardedPdfReader_TooLarge"
                                                                    : "_GuardedPdfReader_Unreadable");
    // qpdf reads the opened file itself, only the parts it needs.
    const int fd = ::dup(file.handle());
    FILE *stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!stream) {
        if (fd >= 0)
            ::close(fd);
        return failed("_GuardedPdfReader_Unreadable");
    }
    const QByteArray description = QFile::encodeName(QFileInfo(path).fileName());
    return checkWith([&](QPDF &pdf) {
        pdf.processFile(description.constData(), stream, true);
        return true;
    });
}

GuardedPdfReader::Check GuardedPdfReader::checkData(const QByteArray &data)
{
    if (data.size() > MaximumDocumentBytes)
        return failed("_GuardedPdfReader_TooLarge");
    if (data.isEmpty())
        return failed("_GuardedPdfReader_Unreadable");
    return checkWith([&](QPDF &pdf) {
        pdf.processMemoryFile("document.pdf", data.constData(), size_t(data.size()));
        return true;
    });
}

GuardedPdfReader::Check GuardedPdfReader::loadCheckedFile(QPdfDocument &document,
                                                          const QString &path)
{
    Check check = checkFile(path);
    if (!check.isReadable)
        return check;
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() < 1) {
        document.close();
        return failed("_GuardedPdfReader_Unreadable");
    }
    return check;
}

QString GuardedPdfReader::renderProgram()
{
    {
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
        process.waitForReadyRead(int(qBound(qint64(1), deadline.remainingTime(), qint64(100))));
        png += process.readAllStandardOutput();
        if (png.size() > maximumOutput)
            break;
    }
    if (!ended) {
        process.kill();
        process.waitForFinished(2000);
        return giveUp("_GuardedPdfReader_TimedOut");
    }
    png += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || png.size() > maximumOutput)
        return giveUp("_GuardedPdfReader_Unreadable");
    QImage image = QImage::fromData(png, "PNG");
    if (image.isNull())
        return giveUp("_GuardedPdfReader_Unreadable");
    return image;
}
