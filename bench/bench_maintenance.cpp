// Maintenance figures over synthetic trees (10 000 and 100 000 persons by default): the scans of
// the repair dialogs - dates in a new format, the letter case of names, empty entries, dates
// that cannot be read, families with switched partners - each against a plain read pass over
// the same objects in the same run (at most 5 times it); the export of half the persons as a
// subtree against a GEDCOM export of those persons (at most 2 times it); the geographic IDs of
// every place against the fixture-sized gazetteer of the source tree when one is built (at most
// 2 s). Peak memory is printed. The exit code is 1 when a bound is missed.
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
#include "core/places/PlaceLookupController.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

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

    // Every place with a coordinate, against the gazetteer of the source tree when it is built.
    const QString gazetteer = PlaceLookupController::sharedPlaceLookupController()->geographicDatabasePath();
    if (gazetteer.isEmpty()) {
        std::printf("  geographic IDs: no gazetteer installed, left out\n");
    } else {
        int index = 0;
        for (BaseObject *place : context.allObjectsOfEntity(QStringLiteral("Place")))
            if (!place->toOne(QStringLiteral("coordinate"))) {
                auto *c = static_cast<Coordinate *>(context.insertNewObject(QStringLiteral("Coordinate")));
                c->setLatitude(35 + (index % 200) * 0.1);
                c->setLongitude(-10 + (index / 200 % 300) * 0.1);
                place->setToOne(QStringLiteral("coordinate"), c);
                ++index;
            }
        FindPlaceGeoNameIDController controller(&context);
        controller.userHasBeenAsked();
        const double ms = timed([&] { controller.startMatchingGeoNameIDsByCoordinates(); });
        const bool ok = ms <= 2000;
        g_failed = g_failed || !ok;
        std::printf("  %-34s %9.1f ms  (bound 2000 ms) %s, %d matched\n", "geographic IDs of every place", ms,
                    ok ? "ok" : "MISSED", controller.matchedCount());
    }
    std::printf("  peak memory %.0f MB\n", BenchSupport::peakResidentMegabytes());
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    DateParser::initDateParser();
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0)
            sizes << n;
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    for (int persons : sizes)
        run(persons);
    return g_failed ? 1 : 0;
}
