// Store benchmark: generates synthetic trees, saves them completely, then (in a fresh
// process, so that resident memory means the open tree only) reads the tables raw with the
// sqlite3 C API, opens the package, and saves after changing one person.
//   bench_store [persons ...]      default: 10000 100000
//   bench_store --generate <package path> <persons>
//   bench_store --open-child <package path>

#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"
#include "core/store/SqliteStore.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using BenchSupport::residentMegabytes;

// Reads every row and column of our tables, touching each value once.
double rawReadMilliseconds(const QString &databasePath, qint64 *rows)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    QStringList tables{QStringLiteral("Z_REL")};
    for (const EntityDescription *e : ModelSchema::instance().concreteEntities())
        tables << e->name();
    qint64 n = 0;
    qint64 checksum = 0;
    for (const QString &table : tables) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + '"';
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: checksum += sqlite3_column_int64(st, c); break;
                case SQLITE_FLOAT: checksum += qint64(sqlite3_column_double(st, c)); break;
                case SQLITE_TEXT:
                    checksum += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
                    break;
                case SQLITE_BLOB:
                    checksum += sqlite3_column_bytes(st, c) + (sqlite3_column_blob(st, c) ? 1 : 0);
                    break;
                default: break;
                }
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    *rows = n + (checksum == 42 ? 1 : 0) * 0;
    return timer.nsecsElapsed() / 1e6;
}

int openChild(const QString &packagePath)
{
    const double baseline = residentMegabytes();
    qint64 rows = 0;
    const double raw = rawReadMilliseconds(QDir(packagePath).filePath(PackageFormat::DatabaseFileName), &rows);
    QElapsedTimer timer;
    timer.start();
    CoreDataPackageController controller(QUrl::fromLocalFile(packagePath));
    if (Error e = controller.open()) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(e.localizedDescription()));
        return 1;
    }
    const double open = timer.nsecsElapsed() / 1e6;
    const double rss = residentMegabytes();
    ManagedObjectContext *context = controller.managedObjectContext();
    auto *person = static_cast<Person *>(context->anyPersonInContext());
    // Saves after one change are short and dominated by the disk's flushes: the median of
    // several runs is reported.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> singles, storeOnlys;
    int written = 0;
    for (int run = 0; run < 7; ++run) {
        person->setFirstName(person->firstName() + QStringLiteral("x"));
        timer.restart();
        if (Error e = controller.save()) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(e.localizedDescription()));
            return 1;
        }
        singles.push_back(timer.nsecsElapsed() / 1e6);
        written = controller.store()->lastSaveStatistics().total();
        // The same through the store alone (no notifications, no metadata file).
        person->setLastName(person->lastName() + QStringLiteral("y"));
        timer.restart();
        context->save();
        storeOnlys.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double single = median(singles);
    const double storeOnly = median(storeOnlys);
    std::printf("rows=%lld raw=%.1f open=%.1f rss=%.1f baseline=%.1f single=%.2f storeonly=%.2f "
                "written=%d objects=%d\n",
                rows, raw, open, rss, baseline, single, storeOnly, written,
                context->countForEntity(QStringLiteral("BaseObject")));
    return 0;
}

QHash<QString, double> parse(const QByteArray &line)
{
    QHash<QString, double> values;
    for (const QByteArray &part : line.trimmed().split(' ')) {
        const qsizetype eq = part.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromLatin1(part.left(eq)), part.mid(eq + 1).toDouble());
    }
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--open-child"))
        return openChild(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("--generate")) {
        // Leaves a package on disk for profiling the open.
        CoreDataPackageController controller(QUrl::fromLocalFile(args[1]));
        if (controller.open())
            return 1;
        SyntheticTreeOptions options;
        options.personCount = args[2].toInt();
        SyntheticTreeGenerator::generate(controller.managedObjectContext(), options);
        return controller.save() ? 1 : 0;
    }

    QList<int> sizes;
    for (const QString &a : args)
        sizes << a.toInt();
    if (sizes.isEmpty())
        sizes = {10000, 100000};

    QTemporaryDir dir;
    std::printf("%-8s %8s %8s %8s %7s %7s | %9s %9s %9s %6s | %8s | %9s %9s %8s\n", "persons",
                "families", "events", "places", "sources", "cites", "raw ms", "open ms", "ratio",
                "target", "RSS MB", "full ms", "1-chg ms", "1-chg %");
    for (int persons : sizes) {
        const QString path = dir.filePath(QStringLiteral("Bench%1.alrpkg").arg(persons));
        SyntheticTreeStatistics stats;
        double fullSave = 0;
        {
            CoreDataPackageController controller(QUrl::fromLocalFile(path));
            if (Error e = controller.open()) {
                std::fprintf(stderr, "cannot create: %s\n", qPrintable(e.localizedDescription()));
                return 1;
            }
            SyntheticTreeOptions options;
            options.personCount = persons;
            stats = SyntheticTreeGenerator::generate(controller.managedObjectContext(), options);
            QElapsedTimer timer;
            timer.start();
            if (Error e = controller.save()) {
                std::fprintf(stderr, "full save failed: %s\n", qPrintable(e.localizedDescription()));
                return 1;
            }
            fullSave = timer.nsecsElapsed() / 1e6;
        }
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-child"), path});
        child.waitForFinished(-1);
        const QByteArray out = child.readAllStandardOutput();
        if (child.exitCode() != 0) {
            std::fprintf(stderr, "%s", child.readAllStandardError().constData());
            return 1;
        }
        const auto v = parse(out);
        const double ratio = v.value(QStringLiteral("open")) / v.value(QStringLiteral("raw"));
        std::printf("%-8d %8d %8d %8d %7d %7d | %9.1f %9.1f %8.2fx %6s | %8.1f | %9.1f %9.2f %7.3f%%\n",
                    stats.persons, stats.families, stats.events, stats.places, stats.sources,
                    stats.citations, v.value(QStringLiteral("raw")), v.value(QStringLiteral("open")),
                    ratio, ratio <= 3.0 ? "ok" : "MISS", v.value(QStringLiteral("rss")), fullSave,
                    v.value(QStringLiteral("single")),
                    100.0 * v.value(QStringLiteral("single")) / fullSave);
        std::printf("         rows read raw: %.0f, objects: %.0f, rows written by the one-change save: %.0f "
                    "(store part alone %.2f ms), package size: %.1f MB, RSS before open: %.1f MB\n",
                    v.value(QStringLiteral("rows")), v.value(QStringLiteral("objects")),
                    v.value(QStringLiteral("written")), v.value(QStringLiteral("storeonly")),
                    CoreDataPackageController::byteSizeOfPackageAtURL(QUrl::fromLocalFile(path)) / 1048576.0,
                    v.value(QStringLiteral("baseline")));
        std::fflush(stdout);
    }
    return 0;
}
