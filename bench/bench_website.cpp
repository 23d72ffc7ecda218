// The web site of a synthetic tree written for local viewing, against a GEDCOM export of the
// same tree (the least work that writes every person once), with the memory the export takes
// beyond the open tree, and the first preview page. From the smallest tree to the largest the
// site's time per person may grow at most 1.5x as much as the GEDCOM export's (it stays
// linear); a tree of 100 000 persons or more is written in under 2 minutes and 600 MB peak.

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
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool g_failed = false;

// Of each tree: persons, the site's and the GEDCOM export's time.
struct Measured
{
    int persons = 0;
    double site = 0;
    double gedcom = 0;
};
std::vector<Measured> g_measured;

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
    // The heap and the resident memory while the site is written, sampled every 5 ms.
    const double heapBeforeExport = BenchSupport::heapMegabytesInUse();
    double heapPeak = heapBeforeExport, residentPeak = BenchSupport::residentMegabytes();
    QTimer sampler;
    sampler.setInterval(5);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        heapPeak = std::max(heapPeak, BenchSupport::heapMegabytesInUse());
        residentPeak = std::max(residentPeak, BenchSupport::residentMegabytes());
    });
    sampler.start();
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
    sampler.stop();
    std::printf("  while writing: heap up to %.1f MB above the open tree, resident up to %.1f MB\n",
                heapPeak - heapBeforeExport, residentPeak);
    if (error) {
        std::printf("  the export failed: %s\n", qPrintable(error.localizedDescription()));
        g_failed = true;
        return;
    }
    report("web site for local viewing", site, 4 * gedcom, "ms");
    g_measured.push_back({persons, site, gedcom});
    if (persons >= 100000) {
        report("web site of 100 000 persons or more", site / 1000, 120, "s");
        report("peak memory (the tree included)", BenchSupport::peakResidentMegabytes(), 600, "MB");
    }
    qint64 files = 0, bytes = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        ++files;
        bytes += it.fileInfo().size();
    }
    std::printf("  %lld files written, %.1f MB, %d persons\n", files, double(bytes) / (1024.0 * 1024.0), written);
    report("peak memory", BenchSupport::peakResidentMegabytes(), 1.5 * treeMegabytes, "MB");
    // Where the memory goes, measured on its own once the export is done (it would raise the
    // peak above): the heap a snapshot with every person's details holds, as the preview's does.
    {
        const double heapBefore = BenchSupport::heapMegabytesInUse();
        WebSite site;
        std::shared_ptr<const WebSiteSnapshot> snapshot;
        const double snapshotTime = timed([&] {
            snapshot = WebSiteSnapshot::snapshotOfTree(&context, *site.webSiteConfiguration(), site.selectedTheme());
        });
        std::printf("  %-40s %10.1f ms\n", "snapshot of every person", snapshotTime);
        const double heapSnapshot = BenchSupport::heapMegabytesInUse();
        WebSiteWriter writer(snapshot, WebSiteWriter::LocalViewingExportMode);
        const double heapWriter = BenchSupport::heapMegabytesInUse();
        const QStringList paths = writer.filePaths();
        std::printf("  heap of the snapshot of every person %.1f MB (%lld persons, %lld places), of the "
                    "writer's indexes %.1f MB, of the list of files %.1f MB\n",
                    heapSnapshot - heapBefore, qint64(snapshot->persons.size()), qint64(snapshot->places.size()),
                    heapWriter - heapSnapshot, BenchSupport::heapMegabytesInUse() - heapWriter);
    }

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
    BenchSupport::headline("bench_website: the web site export against a GEDCOM export of the same tree (the least work that writes every person once), and the memory it takes beyond the open tree");
    QGuiApplication app(argc, argv);
    DateParser::initDateParser();
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv))
        run(persons);
    if (g_measured.size() >= 2) {
        const Measured &small = g_measured.front(), &large = g_measured.back();
        const double siteGrowth = (large.site / large.persons) / (small.site / small.persons);
        const double gedcomGrowth = (large.gedcom / large.persons) / (small.gedcom / small.persons);
        std::printf("time per person from %d to %d persons: the site %.2f x, the GEDCOM export %.2f x\n", small.persons,
                    large.persons, siteGrowth, gedcomGrowth);
        report("the site's growth per person", siteGrowth, 1.5 * std::max(1.0, gedcomGrowth), "x");
    }
    return g_failed ? 1 : 0;
}
