// Checks an installed tree from its bin/ folder, where scripts/check-install copies it (it is
// never installed itself): the optional modules are looked for by the installed libraries as
// the program looks for them (beside its libraries, bin/../lib), and each is made to work once:
// the web views' module makes a view (which, under a window system, shows a page), a PDF
// document passes the page-tree check and has its first page drawn by the helper program, a
// picture goes through face detection. Every module and the helper must come from the tree,
// none from the build folder.
//   arborlore_module_probe <installed tree>
// Prints one line per module and ends with 0 when all were found in the tree and work.

#include "core/media/FaceDetector.h"
#include "core/media/GuardedPdfReader.h"
#include "corewidgets/EmbeddedWebView.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// The file of the loaded library whose name ends so, from the process's own mappings.
QString loadedFile(const QString &fileName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path >= 0 && line.endsWith('/' + fileName.toUtf8()))
            return QString::fromUtf8(line.mid(path));
    }
    return {};
}

bool inTree(const QString &file, const QString &tree)
{
    return !file.isEmpty() && QFileInfo(file).canonicalFilePath().startsWith(tree + QLatin1Char('/'));
}

int failures = 0;

void report(const char *what, bool works, const QString &file, const QString &tree)
{
    const bool ok = works && inTree(file, tree);
    if (!ok)
        ++failures;
    std::printf("%-22s %s  %s\n", what, ok ? "ok  " : "FAIL",
                qUtf8Printable(file.isEmpty() ? QStringLiteral("(not loaded)") : file));
}

QByteArray onePagePdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("Arborlore"));
    painter.end();
    return buffer.data();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: arborlore_module_probe <installed tree>\n");
        return 2;
    }
    const QString tree = QDir(QString::fromLocal8Bit(argv[1])).canonicalPath();
    if (tree.isEmpty() || QDir(QCoreApplication::applicationDirPath()).canonicalPath() != tree + QStringLiteral("/bin")) {
        std::fprintf(stderr, "arborlore_module_probe: must run from <installed tree>/bin\n");
        return 2;
    }

    // The web engine: a view made by the module, which shows a page from HTML text. The engine
    // draws through OpenGL and shows nothing without a display: offscreen, the view is enough.
    // A build without the engine has no such module.
#ifdef ARBORLORE_HAS_WEBENGINE
    bool webViews = false;
    if (EmbeddedWebView *view = EmbeddedWebView::create({})) {
        webViews = QGuiApplication::platformName() == QLatin1String("offscreen");
        if (!webViews) {
            QEventLoop loop;
            QObject::connect(view, &EmbeddedWebView::loadFinished, &loop, [&](bool ok) {
                webViews = ok;
                loop.quit();
            });
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            view->resize(400, 300);
            view->show();
            view->setHtml(QStringLiteral("<html><body><p>Arborlore</p></body></html>"));
            loop.exec();
        }
        view->teardown();
        delete view;
    }
    report("web views", webViews, loadedFile(QStringLiteral("libArborloreWebViews.so")), tree);
#else
    std::printf("%-22s not built\n", "web views");
#endif

    // The PDF structure: a written one-page document passes the check, and the helper draws it.
    const QByteArray pdf = onePagePdf();
    const GuardedPdfReader::Check check = GuardedPdfReader::checkData(pdf);
    report("PDF structure", check.isReadable && check.pageCount == 1,
           loadedFile(QStringLiteral("libArborlorePdfStructure.so")), tree);
    QTemporaryDir folder;
    const QString pdfPath = folder.filePath(QStringLiteral("page.pdf"));
    QFile file(pdfPath);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
    file.close();
    const QImage page = written ? GuardedPdfReader::renderFirstPage(pdfPath, QSize(200, 200)) : QImage();
    report("PDF page helper", !page.isNull(), GuardedPdfReader::renderProgram(), tree);

    // Face detection: a grey picture without faces.
    QImage grey(160, 120, QImage::Format_Grayscale8);
    grey.fill(128);
    const bool detects = FaceDetector::isAvailable() &&
                         FaceDetector::detectFaces(grey.constBits(), grey.width(), grey.height(),
                                                   int(grey.bytesPerLine()))
                             .isEmpty();
    report("face detection", detects, loadedFile(QStringLiteral("libArborloreFaceDetection.so")), tree);
    report("core library", true, loadedFile(QStringLiteral("libArborloreCore.so")), tree);
    return failures == 0 ? 0 : 1;
}
