#include "support/BenchSupport.h"

#include "core/dates/DateParser.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteExportController.h"
#include "core/web/WebSiteWriter.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

// The web site of a synthetic tree written for local viewing, against a GEDCOM export of the
// same tree (the least work that writes every person once), with the memory the export takes
// beyond the open tree, and the first preview page.
namespace {

bool g_failed = false;

template<typename Work>
double timed(Work &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char *what, double value, double bound, const char *unit)
{
    const bool ok = value <= bound;
    g_failed = g_failed || !ok;
    std::printf("  %-40s %10.1f %s  (bound %10.1f %s) %s\n", what, value, unit, bound, unit, ok ? "ok" : "MISSED");
}

void run(int persons)
{
    std::printf("%d persons\n", persons);
    ManagedObjectContext context;
    BenchSupport::generateTreeForEditing(&context, persons);
    const double treeMegabytes = BenchSupport::residentMegabytes();
    std::printf("  %d events, %d places, open tree %.0f MB\n", context.countForEntity(QStringLiteral("Event")),
                context.countForEntity(QStringLiteral("Place")), treeMegabytes);

    QTemporaryDir dir;
    const double gedcom = timed([&] {
        GedcomExporter exporter(dir.filePath(QStringLiteral("all.ged")), &context);
        exporter.exportGedcom();
    });
    std::printf("  %-40s %10.1f ms  (peak so far %.0f MB)\n", "GEDCOM export of the tree", gedcom,
                BenchSupport::peakResidentMegabytes());

    WebSiteExportController controller(&context);
    controller.setWebSite(std::make_unique<WebSite>());
    const QString folder = dir.filePath(QStringLiteral("site"));
    QDir().mkpath(folder);
    Error error;
    int written = 0;
    const double site = timed([&] {
        QEventLoop loop;
        controller.exportWebSiteToURL(folder, WebSiteWriter::LocalViewingExportMode, {},
                                      [&](const Error &e, const QStringList &personsWritten) {
                                          error = e;
                                          written = int(personsWritten.size());
                                          loop.quit();
                                      });
        loop.exec();
    });
    if (error) {
        std::printf("  the export failed: %s\n", qPrintable(error.localizedDescription()));
        g_failed = true;
        return;
    }
    report("web site for local viewing", site, 4 * gedcom, "ms");
    qint64 files = 0, bytes = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        ++files;
        bytes += it.fileInfo().size();
    }
    std::printf("  %lld files written, %.1f MB, %d persons\n", files, double(bytes) / (1024.0 * 1024.0), written);
    report("peak memory", BenchSupport::peakResidentMegabytes(), 1.5 * treeMegabytes, "MB");

    // The first preview page: the snapshot of the first persons and the index page.
    WebSiteExportController preview(&context);
    preview.setWebSite(std::make_unique<WebSite>());
    QByteArray page;
    const double first = timed([&] {
        preview.setupAndLoadWebsite();
        page = preview.previewContentsOfPath(QStringLiteral("/"));
    });
    report("first preview page", first, 300, "ms");
    if (page.isEmpty())
        g_failed = true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    DateParser::initDateParser();
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv))
        run(persons);
    return g_failed ? 1 : 0;
}
