// Draws the first page of a PDF document for GuardedPdfReader, in a process of its own so that
// a document the engine cannot finish is given up by ending this process.
//
//   arborlore_pdf_page <document> <width> <height> fit|fill
//
// writes the page, on white, as PNG to standard output; exits 0 only then.

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int MaximumSide = 8192;
// Processor seconds: a stuck page is ended by the caller long before, this ends it when the
// caller is gone.
constexpr rlim_t MaximumProcessorSeconds = 60;

} // namespace

int main(int argc, char **argv)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlimit processor{MaximumProcessorSeconds, MaximumProcessorSeconds};
    ::setrlimit(RLIMIT_CPU, &processor);

    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5)
        return 2;
    bool wideOk = false;
    bool highOk = false;
    const QSize box(arguments.at(2).toInt(&wideOk), arguments.at(3).toInt(&highOk));
    if (!wideOk || !highOk || box.isEmpty() || box.width() > MaximumSide
        || box.height() > MaximumSide)
        return 2;
    const Qt::AspectRatioMode mode = arguments.at(4) == QLatin1String("fill")
                                         ? Qt::KeepAspectRatioByExpanding
                                         : Qt::KeepAspectRatio;

    QPdfDocument document;
    if (document.load(arguments.at(1)) != QPdfDocument::Error::None || document.pageCount() < 1)
        return 1;
    const QSizeF points = document.pagePointSize(0);
    if (points.isEmpty())
        return 1;
    const QSize pixels = points.scaled(QSizeF(box), mode).toSize().expandedTo(QSize(1, 1));
    if (pixels.width() > MaximumSide || pixels.height() > MaximumSide)
        return 1;
    const QImage page = document.render(0, pixels);
    if (page.isNull())
        return 1;
    // Pages are paper: what the document leaves transparent is white.
    QImage paper(page.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, page);

    QFile out;
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly) || !paper.save(&out, "PNG") || !out.flush())
        return 1;
    return 0;
}
