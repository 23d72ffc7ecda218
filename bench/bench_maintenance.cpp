// Maintenance figures over synthetic trees (10 000 and 100 000 persons by default): the scans of
// the repair dialogs - dates in a new format, the letter case of names, empty entries, dates
// that cannot be read, families with switched partners - each against a plain read pass over
// the same objects in the same run (at most 5 times it); the export of half the persons as a
// subtree against a GEDCOM export of those persons (at most 2 times it); the geographic IDs of
// every place against the gazetteer built from the source tree's input (at most 2 s), beside the
// bare R-tree searches. Peak memory is printed. The exit code is 1 when a bound is missed.
//
//   build/bin/bench_maintenance [persons ...]

#include "support/BenchSupport.h"

#include "core/dates/DateParser.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/maintenance/FindPlaceGeoNameIDController.h"
#include "core/maintenance/MaintenanceFailedDates.h"
#include "core/maintenance/MaintenanceOperations.h"
#include "core/maintenance/SliceController.h"
#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/places/GazetteerBuilder.h"
#include "core/places/PlaceLookupController.h"
#include "core/database/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <vector>

#include <sqlite3.h>

namespace {

bool g_failed = false;
// The gazetteer built from the source tree's input ("" when building failed).
QString g_gazetteer;

template<typename Work>
double timed(Work &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void check(const char *what, double ms, double baselineMs, double factor)
{
    // A floor keeps very short baselines from making noise a failure.
    const double bound = std::max(baselineMs * factor, 5.0);
    const bool ok = ms <= bound;
    g_failed = g_failed || !ok;
    std::printf("  %-34s %9.1f ms  (plain %8.1f ms, bound %8.1f ms) %s\n", what, ms, baselineMs, bound,
                ok ? "ok" : "MISSED");
}

// The least work that reads what a scan reads: each value once, no parsing.
double plainRead(ManagedObjectContext *context, const QStringList &entities, const QStringList &keys)
{
    qint64 sum = 0;
    const double ms = timed([&] {
        for (const QString &entity : entities)
            for (BaseObject *o : context->allObjectsOfEntity(entity))
                for (const QString &key : keys)
                    sum += o->value(key).toString().size();
    });
    if (sum < 0)
        std::printf("?");
    return ms;
}

// The least work that finds the nearest gazetteer entry of each coordinate: one R-tree search
// of the 10 km box per coordinate over a prepared statement, the nearest by a flat distance.
double nearestByBareRtree(const QString &database, const std::vector<std::pair<double, double>> &coordinates)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id, min_latitude, min_longitude FROM places_location WHERE max_latitude >= ?1 "
                       "AND min_latitude <= ?2 AND max_longitude >= ?3 AND min_longitude <= ?4",
                       -1, &s, nullptr);
    qint64 found = 0;
    const double ms = timed([&] {
        for (const auto &[latitude, longitude] : coordinates) {
            const double span = 10.0 / 111.0;
            const double longitudeSpan = std::min(180.0, span / std::max(0.01, std::cos(latitude * M_PI / 180)));
            sqlite3_bind_double(s, 1, latitude - span);
            sqlite3_bind_double(s, 2, latitude + span);
            sqlite3_bind_double(s, 3, longitude - longitudeSpan);
            sqlite3_bind_double(s, 4, longitude + longitudeSpan);
            qint64 best = 0;
            double bestDistance = 1e9;
            while (sqlite3_step(s) == SQLITE_ROW) {
                const double dy = sqlite3_column_double(s, 1) - latitude;
                const double dx = sqlite3_column_double(s, 2) - longitude;
                if (dx * dx + dy * dy < bestDistance) {
                    bestDistance = dx * dx + dy * dy;
                    best = sqlite3_column_int64(s, 0);
                }
            }
            found += best ? 1 : 0;
            sqlite3_reset(s);
        }
    });
    sqlite3_finalize(s);
    sqlite3_close(db);
    return found < 0 ? -1 : ms;
}

void run(int persons)
{
    std::printf("%d persons\n", persons);
    ManagedObjectContext context;
    BenchSupport::generateTreeForEditing(&context, persons);
    std::printf("  %d events, %d places\n", context.countForEntity(QStringLiteral("Event")),
                context.countForEntity(QStringLiteral("Place")));

    const double datesPlain = plainRead(&context,
                                        {QStringLiteral("Event"), QStringLiteral("PersonFact"),
                                         QStringLiteral("AssociateRelation"), QStringLiteral("SourceRelation"),
                                         QStringLiteral("BaseMedia")},
                                        {QStringLiteral("date")});
    check("date rewrite (dry run)",
          timed([&] { MaintenanceDateFormats::rewriteDates(&context, QStringLiteral("d MMMM y"), QStringLiteral("en"), true); }),
          datesPlain, 5);
    check("failed dates", timed([&] { MaintenanceFailedDates(&context).findFailedDates(); }), datesPlain, 5);
    const double namesPlain = plainRead(&context, {QStringLiteral("Person"), QStringLiteral("AdditionalName")},
                                        {QStringLiteral("firstName"), QStringLiteral("lastName"),
                                         QStringLiteral("nameMiddle"), QStringLiteral("namePrefix"),
                                         QStringLiteral("nameSuffix")});
    check("name case (dry run)", timed([&] { MaintenanceNameFormats::adjustNames(&context, {1, 2, 1, 1, 1}, true); }),
          namesPlain, 5);
    const double emptyPlain = plainRead(&context, {QStringLiteral("Person"), QStringLiteral("Family"), QStringLiteral("Place")},
                                        {QStringLiteral("uniqueID"), QStringLiteral("events")});
    check("empty entries", timed([&] { MaintenanceEmptyEntries::findEmptyEntries(&context); }), emptyPlain, 5);
    const double familiesPlain = plainRead(&context, {QStringLiteral("Family")}, {QStringLiteral("man"), QStringLiteral("woman")});
    check("gender switch", timed([&] { MaintenanceFamilyGenderSwitch::findGenderSwitchedFamilies(&context); }),
          familiesPlain, 5);

    // Half the persons, as a subtree package and as a GEDCOM file.
    QTemporaryDir dir;
    ObjectList half;
    const ObjectList all = context.allObjectsOfEntity(QStringLiteral("Person"));
    for (size_t i = 0; i < all.size(); i += 2)
        half.push_back(all[i]);
    const double gedcom = timed([&] {
        GedcomExporter exporter(dir.filePath(QStringLiteral("half.ged")), &context);
        exporter.setPersonsArray(half);
        exporter.exportGedcom();
    });
    check("subtree export of half", timed([&] {
              SliceController::exportPersonsToPackageAtPath(&context, half, dir.filePath(QStringLiteral("Half.alrpkg")));
          }),
          gedcom, 2);

    // Every place with a coordinate against the gazetteer built from the source tree, beside
    // the bare R-tree searches of the same boxes.
    if (g_gazetteer.isEmpty()) {
        std::printf("  geographic IDs: no gazetteer, left out\n");
    } else {
        int index = 0;
        std::vector<std::pair<double, double>> coordinates;
        for (BaseObject *place : context.allObjectsOfEntity(QStringLiteral("Place"))) {
            auto *c = static_cast<Coordinate *>(place->toOne(QStringLiteral("coordinate")));
            if (!c) {
                c = static_cast<Coordinate *>(context.insertNewObject(QStringLiteral("Coordinate")));
                c->setLatitude(35 + (index % 200) * 0.1);
                c->setLongitude(-10 + (index / 200 % 300) * 0.1);
                place->setToOne(QStringLiteral("coordinate"), c);
                ++index;
            }
            coordinates.emplace_back(c->latitude(), c->longitude());
        }
        context.processPendingChanges();
        const double plain = nearestByBareRtree(g_gazetteer, coordinates);
        PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(g_gazetteer);
        FindPlaceGeoNameIDController controller(&context);
        controller.userHasBeenAsked();
        const double ms = timed([&] { controller.startMatchingGeoNameIDsByCoordinates(); });
        PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(QString());
        const bool ok = ms <= 2000;
        g_failed = g_failed || !ok;
        std::printf("  %-34s %9.1f ms  (bare R-tree %6.1f ms, bound 2000 ms) %s, %d of %zu matched\n",
                    "geographic IDs of every place", ms, plain, ok ? "ok" : "MISSED", controller.matchedCount(),
                    coordinates.size());
    }
    std::printf("  peak memory %.0f MB\n", BenchSupport::peakResidentMegabytes());
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_maintenance: the repair dialogs' scans against a plain read pass over the same objects");
    QGuiApplication app(argc, argv);
    DateParser::initDateParser();
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0)
            sizes << n;
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    QTemporaryDir gazetteerDir;
    if (const Error e = GazetteerBuilder::buildPackage(QStringLiteral(ARBORLORE_SOURCE_DIR "/resources/gazetteer"),
                                                       gazetteerDir.path(), QStringLiteral("bench"))) {
        std::fprintf(stderr, "gazetteer not built: %s\n", qPrintable(e.localizedDescription()));
    } else {
        const QString unpacked = gazetteerDir.filePath(QStringLiteral("unpacked"));
        QDir().mkpath(unpacked);
        ZipArchive::unzipToFolder(gazetteerDir.filePath(QStringLiteral("GeographicDatabase-1.zip")), unpacked);
        g_gazetteer = unpacked + QStringLiteral("/GeographicDatabase/") + GazetteerBuilder::DatabaseFileName;
    }
    for (int persons : sizes)
        run(persons);
    return g_failed ? 1 : 0;
}
