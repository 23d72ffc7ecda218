// Batch place lookup benchmark: every place without coordinates of the synthetic trees is
// looked up in the full gazetteer by the batch controller (background thread, results on the
// main thread) and, for comparison, by the same searches run bare against the database in
// this thread (the synthetic trees' names carry numbers, so most find nothing; the work per
// search is the same). Reports both times and their ratio, the longest the main thread was kept from
// its event loop during the batch, and memory.
//   bench_placelookup [person counts...]   default: 10000 100000

#include "core/database/ZipArchive.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/places/GazetteerBuilder.h"
#include "core/places/GeographicDatabase.h"
#include "core/places/PlaceLookupBatchQueryController.h"
#include "core/places/PlaceLookupController.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

class Waiter : public PlaceLookupBatchQueryControllerDelegate
{
public:
    QEventLoop loop;
    int updates = 0;
    void placeLookupBatchQueryControllerDidUpdateResultsForPlaceOrPlaceDetail(PlaceLookupBatchQueryController *,
                                                                              BaseObject *) override
    {
        ++updates;
    }
    void placeLookupBatchQueryControllerDidCompleteQuerying(PlaceLookupBatchQueryController *) override { loop.quit(); }
};

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_placelookup: the batch place lookup against the same searches run bare against the gazetteer");
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    if (const Error e = GazetteerBuilder::buildPackage(QStringLiteral(ARBORLORE_SOURCE_DIR "/resources/gazetteer"), dir.path(),
                                                       QStringLiteral("bench"))) {
        std::fprintf(stderr, "build failed: %s\n", qPrintable(e.localizedDescription()));
        return 1;
    }
    const QString unpacked = dir.filePath(QStringLiteral("unpacked"));
    QDir().mkpath(unpacked);
    ZipArchive::unzipToFolder(dir.filePath(QStringLiteral("GeographicDatabase-1.zip")), unpacked);
    const QString databasePath = unpacked + QStringLiteral("/GeographicDatabase/") + GazetteerBuilder::DatabaseFileName;
    std::printf("gazetteer built in %lld ms\n", timer.elapsed());
    PlaceLookupController lookup;
    lookup.setGeographicDatabasePath(databasePath);
    GeographicDatabase bare;
    if (bare.open(databasePath))
        return 1;
    // Both sides search over an open connection: the search thread opens its own first.
    lookup.runOnSearchThread([](const GeographicDatabase *) {});
    lookup.waitForSearchThread();

    for (const int persons : BenchSupport::treeSizesFromArguments(argc, argv)) {
        ManagedObjectContext context;
        SyntheticTreeOptions options;
        options.personCount = persons;
        SyntheticTreeGenerator::generate(&context, options);
        PlaceLookupBatchQueryController batch(&context, &lookup);
        const ObjectList &objects = batch.combinedPlaceAndPlaceDetailsToQueryCoordinates();

        timer.restart();
        qint64 found = 0;
        for (BaseObject *object : objects)
            found += PlaceLookupController::searchPlaces(&bare, PlaceLookupBatchQueryController::searchNameForPlaceOrPlaceDetail(object),
                                                         {}, {})
                         .size();
        const double bareMs = timer.nsecsElapsed() / 1e6;

        Waiter waiter;
        batch.setDelegate(&waiter);
        QElapsedTimer gap;
        qint64 longestGapNs = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGapNs = std::max(longestGapNs, gap.nsecsElapsed());
            gap.restart();
        });
        timer.restart();
        gap.start();
        tick.start();
        batch.startQuerying();
        waiter.loop.exec();
        tick.stop();
        const double batchMs = timer.nsecsElapsed() / 1e6;
        std::printf("%6d persons: %5zu places without coordinates, %lld matches; bare %.0f ms, batch %.0f ms (%.2fx); "
                    "main thread blocked at most %.1f ms; %d reports; %.0f MB resident\n",
                    persons, objects.size(), found, bareMs, batchMs, bareMs > 0 ? batchMs / bareMs : 0.0,
                    longestGapNs / 1e6, waiter.updates, BenchSupport::residentMegabytes());
        batch.teardown();
    }
    return 0;
}
