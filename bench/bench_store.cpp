// Store benchmark: generates synthetic trees and saves them completely; then five fresh
// processes each make one pair of a raw read of every row of our tables (the sqlite3 C API,
// every column touched once: the least work an open can do) and an open of the package, the
// pairs alternating which goes first; the open reads what lists and trees of persons need, and
// the rest (events, facts, citations) is read after it, as the first whole-tree job would. The
// ratio is the median of the five pairs' ratios of both together to the raw read. Each process
// prints its memory at the end of the open and once everything is read, its heap use and where
// the heap goes; one process saves after changing one person. Last, the program itself opens
// the largest package offscreen: how soon its first pane shows and its resident memory.
//   bench_store [persons ...]      default: 10000 100000
//   bench_store --generate <package path> <persons>
//   bench_store --open-child <package path> <raw-first 0|1>
//   bench_store --program <package path>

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
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// What the raw reads add up, kept so that they are not optimised away.
volatile qint64 readSink = 0;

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
    readSink = checksum;
    *rows = n;
    return timer.nsecsElapsed() / 1e6;
}

// Where the heap of an open tree goes, as far as it can be told from outside the objects:
// attribute cells, texts (each shared text once), to-many lists and the context's indexes; the
// rest is the objects themselves with their relationship slots.
struct HeapParts
{
    double cells = 0, texts = 0, lists = 0, indexes = 0;
};

double mallocChunk(double bytes)
{
    return std::max(32.0, std::ceil((bytes + 8) / 16) * 16);
}

HeapParts heapParts(ManagedObjectContext *context)
{
    HeapParts parts;
    QSet<const void *> texts;
    qint64 objects = 0;
    for (const EntityDescription *e : ModelSchema::instance().concreteEntities()) {
        const ObjectList all = context->allObjectsOfEntity(e->name(), false);
        objects += qint64(all.size());
        for (BaseObject *o : all) {
            for (const AttributeDescription &a : e->attributes()) {
                if (a.index < BaseObjectSlots::Count)
                    continue;
                const QVariant v = o->attributeValue(a.index);
                if (!v.isValid())
                    continue;
                const bool wide = a.type == AttributeType::String || a.type == AttributeType::Data;
                parts.cells += wide ? 24 : 8;
                if (a.type == AttributeType::String) {
                    const QString text = v.toString();
                    if (!text.isEmpty() && !texts.contains(text.constData())) {
                        texts.insert(text.constData());
                        parts.texts += mallocChunk(16 + 2.0 * (text.size() + 1));
                    }
                }
            }
            for (const RelationshipDescription &r : e->relationships()) {
                if (!r.toMany)
                    continue;
                const ObjectList &list = o->toMany(&r);
                if (!list.empty())
                    parts.lists += mallocChunk(sizeof(ObjectList)) + mallocChunk(8.0 * list.capacity());
            }
        }
    }
    // The list of every object, the table by row id and the lists by entity.
    parts.indexes = 3.0 * 8 * objects;
    return parts;
}

int openChild(const QString &packagePath, bool rawFirst)
{
    const double baseline = residentMegabytes();
    const double heapBefore = BenchSupport::heapBytesInUse();
    qint64 rows = 0;
    double raw = 0;
    const QString database = QDir(packagePath).filePath(PackageFormat::DatabaseFileName);
    if (rawFirst)
        raw = rawReadMilliseconds(database, &rows);
    QElapsedTimer timer;
    timer.start();
    CoreDataPackageController controller(QUrl::fromLocalFile(packagePath));
    if (Error e = controller.open()) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(e.localizedDescription()));
        return 1;
    }
    const double open = timer.nsecsElapsed() / 1e6;
    const double openPeak = BenchSupport::peakResidentMegabytes();
    const double openRss = residentMegabytes();
    const double openHeap = BenchSupport::heapBytesInUse() - heapBefore;
    // Then the rest, as the first whole-tree job reads it.
    ManagedObjectContext *context = controller.managedObjectContext();
    timer.restart();
    context->loadObjectsOnDemand();
    const double rest = timer.nsecsElapsed() / 1e6;
    const double peak = BenchSupport::peakResidentMegabytes();
    const double rss = residentMegabytes();
    const double heap = BenchSupport::heapBytesInUse() - heapBefore;
    if (!rawFirst)
        raw = rawReadMilliseconds(database, &rows);
    const HeapParts parts = heapParts(context);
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
    std::printf("rows=%lld raw=%.1f open=%.1f rest=%.1f openpeak=%.1f openrss=%.1f openheap=%.1f "
                "peak=%.1f rss=%.1f baseline=%.1f heap=%.1f "
                "cells=%.1f texts=%.1f lists=%.1f indexes=%.1f single=%.2f storeonly=%.2f "
                "written=%d objects=%d\n",
                rows, raw, open, rest, openPeak, openRss, openHeap / 1048576.0, peak, rss, baseline,
                heap / 1048576.0, parts.cells / 1048576.0,
                parts.texts / 1048576.0, parts.lists / 1048576.0, parts.indexes / 1048576.0,
                single, storeOnly, written, context->countForEntity(QStringLiteral("BaseObject")));
    return 0;
}

// The program opens the package offscreen (with a home of its own); its resident memory is
// read until it has stayed level for three seconds, then the program is ended.
int programChild(const QString &packagePath)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("arborlore"));
    if (!QFile::exists(program)) {
        std::printf("program: %s not built\n", qPrintable(program));
        return 0;
    }
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // The program says when its first pane has been drawn.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("arborlore.startup.info=true"));
    // The program opens databases of its own databases folder without asking: the package is
    // copied there.
    const QString databases = home.filePath(QStringLiteral("data/Arborlore/Databases"));
    const QString copy = QDir(databases).filePath(QFileInfo(packagePath).fileName());
    QDir().mkpath(QDir(copy).filePath(QStringLiteral("Media")));
    for (const QString &name : QDir(packagePath).entryList(QDir::Files))
        QFile::copy(QDir(packagePath).filePath(name), QDir(copy).filePath(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {copy});
    if (!process.waitForStarted()) {
        std::printf("program: cannot start\n");
        return 1;
    }
    const qint64 pid = process.processId();
    double last = 0, peak = 0, rss = 0;
    QElapsedTimer level;
    level.start();
    QByteArray errors;
    double firstPane = -1;
    while (timer.elapsed() < 120000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(firstPane < 0 ? 10 : 200);
        errors += process.readAllStandardError();
        if (firstPane < 0 && errors.contains("first pane shown"))
            firstPane = timer.nsecsElapsed() / 1e6;
        rss = BenchSupport::residentMegabytesOfProcess(pid);
        peak = std::max(peak, BenchSupport::peakResidentMegabytesOfProcess(pid));
        if (std::abs(rss - last) > 2) {
            last = rss;
            level.restart();
        } else if (level.elapsed() > 3000 && rss > 100) {
            break;
        }
    }
    const double settled = (timer.elapsed() - level.elapsed()) / 1000.0;
    if (process.state() != QProcess::Running) {
        std::printf("program: ended by itself (exit code %d) before the package was open\n",
                    process.exitCode());
        return 1;
    }
    process.kill();
    process.waitForFinished();
    // A tree of 100 000 persons open in the program, no web view shown: under 300 MB, its
    // first pane shown within half a second of the start.
    constexpr double ProgramGoalMB = 300;
    constexpr double FirstPaneGoalMs = 500;
    std::printf("program: opened the package offscreen; first pane shown after %.0f ms, resident %.1f MB, "
                "peak %.1f MB (level after %.1f s)   (first pane < %.0f ms: %s; resident < %.0f MB: %s)\n",
                firstPane, rss, peak, settled, FirstPaneGoalMs,
                BenchSupport::verdict(firstPane >= 0 && firstPane < FirstPaneGoalMs, "first pane"),
                ProgramGoalMB, BenchSupport::verdict(rss < ProgramGoalMB, "program resident"));
    return BenchSupport::missCount() ? 1 : 0;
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
    if (args.isEmpty() || args[0].front().isDigit())
        BenchSupport::headline("bench_store: opening a saved package against a raw sqlite3 read of every row "
                               "of its tables, in alternating pairs of fresh processes; saves; the program "
                               "with the largest tree open");
    if (args.size() == 3 && args[0] == QLatin1String("--open-child"))
        return openChild(args[1], args[2] == QLatin1String("1"));
    if (args.size() == 2 && args[0] == QLatin1String("--program"))
        return programChild(args[1]);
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
    constexpr double RatioGoal = 1.5;
    constexpr double PeakGoalMB = 400;
    // The open reads persons, families, places and sources; events, facts and citations are
    // read by the first job that needs them ("rest"). The ratio compares both together, the
    // whole tree, with the raw read of every row.
    std::printf("%-8s %8s %8s %8s %7s %7s | %9s %9s %9s %8s %6s | %8s %8s %6s | %9s %9s %8s\n",
                "persons", "families", "events", "places", "sources", "cites", "raw ms", "open ms",
                "rest ms", "ratio", "goal", "peak MB", "heap MB", "goal", "full ms", "1-chg ms", "1-chg %");
    QString largest;
    for (int persons : sizes) {
        const QString path = dir.filePath(QStringLiteral("Bench%1.alrpkg").arg(persons));
        largest = path;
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
        std::vector<QHash<QString, double>> pairs;
        std::vector<double> ratios;
        for (int pair = 0; pair < 5; ++pair) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--open-child"), path, QString::number(pair % 2)});
            child.waitForFinished(-1);
            if (child.exitCode() != 0) {
                std::fprintf(stderr, "%s", child.readAllStandardError().constData());
                return 1;
            }
            pairs.push_back(parse(child.readAllStandardOutput()));
            ratios.push_back((pairs.back().value(QStringLiteral("open")) + pairs.back().value(QStringLiteral("rest")))
                             / pairs.back().value(QStringLiteral("raw")));
        }
        // The pair with the median ratio stands for the run; the peak is the highest of all.
        std::vector<size_t> order(pairs.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ratios[a] < ratios[b]; });
        const QHash<QString, double> &v = pairs[order[order.size() / 2]];
        const double ratio = ratios[order[order.size() / 2]];
        double peak = 0;
        for (const auto &p : pairs)
            peak = std::max(peak, p.value(QStringLiteral("peak")));
        std::printf("%-8d %8d %8d %8d %7d %7d | %9.1f %9.1f %9.1f %7.2fx %6s | %8.1f %8.1f %6s | %9.1f %9.2f %7.3f%%\n",
                    stats.persons, stats.families, stats.events, stats.places, stats.sources,
                    stats.citations, v.value(QStringLiteral("raw")), v.value(QStringLiteral("open")),
                    v.value(QStringLiteral("rest")), ratio,
                    BenchSupport::atMost(ratio, RatioGoal, "open and rest against the raw read"), peak,
                    v.value(QStringLiteral("heap")),
                    BenchSupport::verdict(peak < PeakGoalMB, "peak of the open"), fullSave, v.value(QStringLiteral("single")),
                    100.0 * v.value(QStringLiteral("single")) / fullSave);
        QStringList each;
        for (const double r : ratios)
            each << QString::number(r, 'f', 2);
        std::printf("         pair ratios (raw first, open first, ...): %s; goals: ratio <= %.1fx, peak < %.0f MB\n",
                    qPrintable(each.join(QStringLiteral(" "))), RatioGoal, PeakGoalMB);
        std::printf("         at the open: heap %.1f MB, resident %.1f MB, peak %.1f MB\n",
                    v.value(QStringLiteral("openheap")), v.value(QStringLiteral("openrss")),
                    v.value(QStringLiteral("openpeak")));
        std::printf("         heap of the whole tree %.1f MB: attribute cells %.1f, texts %.1f, to-many lists %.1f, "
                    "indexes %.1f, objects with their relationship slots (the rest) %.1f\n",
                    v.value(QStringLiteral("heap")), v.value(QStringLiteral("cells")),
                    v.value(QStringLiteral("texts")), v.value(QStringLiteral("lists")),
                    v.value(QStringLiteral("indexes")),
                    v.value(QStringLiteral("heap")) - v.value(QStringLiteral("cells"))
                        - v.value(QStringLiteral("texts")) - v.value(QStringLiteral("lists"))
                        - v.value(QStringLiteral("indexes")));
        std::printf("         rows read raw: %.0f, objects: %.0f, rows written by the one-change save: %.0f "
                    "(store part alone %.2f ms), package size: %.1f MB, resident before open: %.1f MB, "
                    "after: %.1f MB\n",
                    v.value(QStringLiteral("rows")), v.value(QStringLiteral("objects")),
                    v.value(QStringLiteral("written")), v.value(QStringLiteral("storeonly")),
                    CoreDataPackageController::byteSizeOfPackageAtURL(QUrl::fromLocalFile(path)) / 1048576.0,
                    v.value(QStringLiteral("baseline")), v.value(QStringLiteral("rss")));
        std::fflush(stdout);
    }
    if (!largest.isEmpty()) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--program"), largest});
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            BenchSupport::verdict(false, "the program with the largest tree open");
    }
    return BenchSupport::finish();
}
