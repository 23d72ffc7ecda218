// Geographic database benchmark: builds the full package from resources/gazetteer/ (time and
// size) and times searches of common names, a prefix and a misspelling (median and 95th
// percentile of 50 runs each).
//   bench_geography [input folder]      default: resources/gazetteer of the source tree

#include "core/database/ZipArchive.h"
#include "core/places/GazetteerBuilder.h"
#include "core/places/GeographicDatabase.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

// Works in one pass inside a temporary folder: the build writes a zip there, the zip is unpacked
// beside it, and the searches run on the unpacked SQLite file. Each stage needs the output of the
// one before, and a failed build or open ends the run with 1. The timings are only printed, so
// slow figures do not change the exit code.
int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_geography: the gazetteer package build and its searches, median and 95th percentile (figures, no baseline)");
    QCoreApplication app(argc, argv);
    const QString input = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : QStringLiteral(ARBORLORE_SOURCE_DIR "/resources/gazetteer");
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    if (const Error e = GazetteerBuilder::buildPackage(input, dir.path(), QStringLiteral("bench"))) {
        std::fprintf(stderr, "build failed: %s\n", qPrintable(e.localizedDescription()));
        return 1;
    }
    const QString archive = dir.filePath(QStringLiteral("GeographicDatabase-1.zip"));
    std::printf("build package: %lld ms, %.1f MB zipped\n", timer.elapsed(), QFileInfo(archive).size() / 1e6);
    const QString unpacked = dir.filePath(QStringLiteral("unpacked"));
    QDir().mkpath(unpacked);
    ZipArchive::unzipToFolder(archive, unpacked);
    const QString databasePath = unpacked + QStringLiteral("/GeographicDatabase/gazetteer.sqlite");
    std::printf("database: %.1f MB, ", QFileInfo(databasePath).size() / 1e6);
    // Declared after dir, so it is destroyed first, before the temporary folder holding its file
    // is removed.
    GeographicDatabase database;
    if (database.open(databasePath))
        return 1;
    // Completes the line begun with the database size.
    std::printf("%lld places\n", database.placeCount());
    for (const char *text : {"Springfield", "San", "Neustadt", "Zurich", "Frankfrut", "Sankt Georgen"}) {
        QVector<double> times;
        int found = 0;
        for (int i = 0; i < 50; ++i) {
            // Restarted for every run, so each sample covers one search, including the conversion
            // of its text.
            timer.restart();
            found = int(database.search(QString::fromUtf8(text)).size());
            times << timer.nsecsElapsed() / 1e6;
        }
        std::sort(times.begin(), times.end());
        // With 50 sorted samples, index 25 is the upper of the two middle ones, and index 47 (0.95
        // * 50 = 47.5, cut down) leaves two slower samples above it.
        std::printf("search %-14s %3d results  median %.2f ms  p95 %.2f ms\n", text, found, times[25], times[47]);
    }
    std::printf("memory: %.0f MB resident\n", BenchSupport::residentMegabytes());
    return 0;
}
