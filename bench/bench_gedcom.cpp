// GEDCOM engine figures: reading, importing and exporting synthetic files of 10 000 and
// 100 000 persons, printing persons per second and the peak memory of the process (each size
// runs in a process of its own, so that the peaks do not mix). Any GEDCOM or GEDZIP paths given
// on the command line are imported into a temporary package, with one line of counts and the
// time, then exported and imported again with the same line. Where the `gramps` command is
// installed, its command-line import of the same file is timed too and the ratio printed.
//
//   build/bin/bench_gedcom [file.ged | archive.gdz ...]
//   build/bin/bench_gedcom --synthetic <persons>
//   build/bin/bench_gedcom --stress     (100 000 events on one person; a note of 100 MB)

#include "core/gedcom/GedZipUnarchiver.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomWriter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <sys/resource.h>

#include <cstdio>

namespace {

long peakMemoryMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A plausible tree: couples with three children each, names, events with dates and places,
// a note now and then.
QByteArray syntheticGedcom(int persons)
{
    static const char *given[] = {"Anna", "Johann", "Marie", "Karl", "Élise", "Søren", "Zofia"};
    static const char *surnames[] = {"Müller", "Schmidt", "Dvořák", "Nowak", "Larsen", "Smith"};
    static const char *places[] = {"Berlin, Germany", "Praha, Česko", "Kraków, Polska",
                                   "Odense, Danmark", "Boston, Massachusetts, USA"};
    static const char *months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    QByteArray out;
    out.reserve(qsizetype(persons) * 220);
    out += "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
    for (int i = 0; i < persons; ++i) {
        out += "0 @I" + QByteArray::number(i) + "@ INDI\n";
        out += QByteArray("1 NAME ") + given[i % 7] + " /" + surnames[(i / 7) % 6] + "/\n";
        out += QByteArray("1 SEX ") + (i % 2 ? "F" : "M") + "\n";
        out += "1 BIRT\n2 DATE " + QByteArray::number(1 + i % 28) + " " + months[i % 12] + " "
               + QByteArray::number(1700 + i % 300) + "\n2 PLAC " + places[i % 5] + "\n";
        if (i % 3 == 0)
            out += "1 DEAT\n2 DATE ABT " + QByteArray::number(1760 + i % 300) + "\n";
        if (i % 10 == 0)
            out += "1 NOTE A longer note about this person, written across\n2 CONT two lines.\n";
        const int family = i / 5;
        out += (i % 5 < 2 ? "1 FAMS @F" : "1 FAMC @F") + QByteArray::number(family) + "@\n";
    }
    for (int f = 0; f * 5 < persons; ++f) {
        out += "0 @F" + QByteArray::number(f) + "@ FAM\n";
        out += "1 HUSB @I" + QByteArray::number(f * 5) + "@\n";
        out += "1 WIFE @I" + QByteArray::number(f * 5 + 1) + "@\n";
        for (int c = 2; c < 5 && f * 5 + c < persons; ++c)
            out += "1 CHIL @I" + QByteArray::number(f * 5 + c) + "@\n";
        out += "1 MARR\n2 DATE " + QByteArray::number(1720 + f % 280) + "\n";
    }
    out += "0 TRLR\n";
    return out;
}

void report(const char *what, qsizetype persons, qint64 ms, qsizetype bytes)
{
    std::printf("%-34s %8lld persons %9.1f MB %8lld ms %10.0f persons/s  peak %ld MB\n", what,
                qint64(persons), double(bytes) / 1e6, ms,
                ms > 0 ? double(persons) * 1000.0 / double(ms) : 0.0, peakMemoryMB());
}

void benchSynthetic(int persons)
{
    const QByteArray bytes = syntheticGedcom(persons);
    QElapsedTimer timer;
    timer.start();
    GedcomParser parser;
    GedcomDocument document;
    parser.parseDocument(bytes, document);
    const qint64 readMs = timer.elapsed();
    report(qPrintable(QStringLiteral("read %1").arg(persons)), document.countRecords(u"INDI"),
           readMs, bytes.size());

    for (const int encoding : {GedcomEncoding::Utf8, GedcomEncoding::Ansel}) {
        timer.restart();
        GedcomWriter writer(GedcomVersion::Gedcom551, encoding, GedcomWriter::LineFeed::CrLf);
        for (const GedcomNode &record : document.records)
            writer.writeNode(record);
        writer.writeTrailer();
        report(qPrintable(QStringLiteral("write %1 %2").arg(persons).arg(GedcomEncoding::charsetName(encoding))),
               document.countRecords(u"INDI"), timer.elapsed(), writer.data().size());
    }
}

struct Counts
{
    int persons = 0, families = 0, events = 0, places = 0, sources = 0, citations = 0,
        media = 0, notes = 0;
    qsizetype issues = 0;
};

Counts countsOf(ManagedObjectContext *ctx, qsizetype issues)
{
    Counts c;
    c.persons = ctx->personCountInContext();
    c.families = ctx->familyCountInContext();
    c.events = ctx->countForEntity(QStringLiteral("Event")) + ctx->countForEntity(QStringLiteral("PersonFact"));
    c.places = ctx->countForEntity(QStringLiteral("Place"));
    c.sources = ctx->countForEntity(QStringLiteral("Source"));
    c.citations = ctx->countForEntity(QStringLiteral("SourceRelation"));
    c.media = ctx->countForEntity(QStringLiteral("BaseMedia"));
    c.notes = ctx->countForEntity(QStringLiteral("Note"));
    c.issues = issues;
    return c;
}

void printCounts(const char *what, const Counts &c, qint64 ms)
{
    std::printf("  %-10s %d persons, %d families, %d events, %d places, %d sources, %d citations, "
                "%d media, %d notes, %lld issues; %lld ms, peak %ld MB\n",
                what, c.persons, c.families, c.events, c.places, c.sources, c.citations, c.media,
                c.notes, qint64(c.issues), ms, peakMemoryMB());
}

// Imports into a new package in dir; answers the time in ms, -1 on error.
qint64 importInto(const QString &gedcomPath, const QString &mediaFolder, const QString &package,
                  Counts *counts, std::unique_ptr<CoreDataPackageController> *keep = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    auto controller = std::make_unique<CoreDataPackageController>(QUrl::fromLocalFile(package));
    if (Error e = controller->open()) {
        std::printf("  cannot make a package: %s\n", qPrintable(e.localizedDescription()));
        return -1;
    }
    controller->managedObjectContext()->setUndoRegistrationEnabled(false);
    GedcomImporter importer(controller->managedObjectContext());
    importer.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
    if (!mediaFolder.isEmpty())
        importer.setPathToImportMedia(mediaFolder);
    if (Error e = importer.importFileAtPath(gedcomPath)) {
        std::printf("  import failed: %s\n", qPrintable(e.localizedDescription()));
        return -1;
    }
    const qint64 ms = timer.elapsed();
    *counts = countsOf(controller->managedObjectContext(), importer.issues().totalCount());
    // ARBORLORE_BENCH_ISSUES=n lists the first n issues of each import.
    const int shown = qEnvironmentVariableIntValue("ARBORLORE_BENCH_ISSUES");
    for (int i = 0; i < shown && i < int(importer.issues().issues().size()); ++i)
        std::printf("    %s\n", qPrintable(importer.issues().issues()[size_t(i)].description()));
    if (keep)
        *keep = std::move(controller);
    return ms;
}

// Times the peer's command-line import of the same file, where it is installed.
void compareWithGramps(const QString &gedcomPath, qint64 ourMs)
{
    const QString gramps = QStandardPaths::findExecutable(QStringLiteral("gramps"));
    if (gramps.isEmpty() || ourMs < 0)
        return;
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(gramps, {QStringLiteral("-y"), QStringLiteral("-C"), QStringLiteral("bench"),
                           QStringLiteral("-i"), gedcomPath});
    if (!process.waitForFinished(3600 * 1000)) {
        std::printf("  gramps did not finish\n");
        return;
    }
    const qint64 ms = timer.elapsed();
    std::printf("  gramps     import %lld ms (exit %d): %.1fx our import time\n", ms,
                process.exitCode(), ourMs > 0 ? double(ms) / double(ourMs) : 0.0);
}

void benchFile(const QString &path)
{
    QTemporaryDir temp;
    QString gedcomPath = path;
    QString mediaFolder;
    std::unique_ptr<GedZipUnarchiver> unarchiver;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"zip" || suffix == u"gdz" || suffix == u"gedzip") {
        unarchiver = std::make_unique<GedZipUnarchiver>(path);
        Error error;
        unarchiver->unarchiveGedZipToURL(temp.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces)),
                                         {}, [&](const QString &g, const QString &m, const Error &e) {
                                             gedcomPath = g;
                                             mediaFolder = m;
                                             error = e;
                                         });
        if (error) {
            std::printf("%s: %s\n", qPrintable(path), qPrintable(error.localizedDescription()));
            return;
        }
    }
    std::printf("%s (%.1f MB)\n", qPrintable(path), double(QFileInfo(gedcomPath).size()) / 1e6);
    Counts counts;
    std::unique_ptr<CoreDataPackageController> package;
    const qint64 ms = importInto(gedcomPath, mediaFolder, temp.filePath(QStringLiteral("A.alrpkg")),
                                 &counts, &package);
    if (ms < 0)
        return;
    printCounts("import", counts, ms);

    QElapsedTimer timer;
    timer.start();
    const QString exported = temp.filePath(QStringLiteral("export/Tree.ged"));
    GedcomExporter exporter(exported, package.get());
    exporter.useAllSources();
    exporter.useAllStories();
    if (Error e = exporter.exportGedcom()) {
        std::printf("  export failed: %s\n", qPrintable(e.localizedDescription()));
        return;
    }
    std::printf("  export     %lld ms, %.1f MB\n", timer.elapsed(),
                double(QFileInfo(exported).size()) / 1e6);
    package.reset();
    Counts again;
    const qint64 ms2 = importInto(exported, QString(), temp.filePath(QStringLiteral("B.alrpkg")), &again);
    if (ms2 >= 0)
        printCounts("re-import", again, ms2);
    compareWithGramps(gedcomPath, ms);
}

// One size, in its own process.
void benchSyntheticImportExport(int persons)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("synthetic.ged"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(syntheticGedcom(persons));
    }
    benchSynthetic(persons);
    Counts counts;
    std::unique_ptr<CoreDataPackageController> package;
    // The best of a few runs, as the machine may be busy with other work; the peak memory is
    // that of one import (the runs do not overlap).
    const int runs = persons <= 10000 ? 3 : 1;
    qint64 ms = -1;
    for (int run = 0; run < runs; ++run) {
        package.reset();
        const qint64 t = importInto(path, QString(),
                                    temp.filePath(QStringLiteral("A%1.alrpkg").arg(run)), &counts,
                                    &package);
        if (t < 0)
            return;
        ms = ms < 0 ? t : qMin(ms, t);
    }
    report(qPrintable(QStringLiteral("import %1").arg(persons)), counts.persons, ms,
           QFileInfo(path).size());
    QElapsedTimer timer;
    timer.start();
    if (Error e = package->save())
        std::printf("  save failed: %s\n", qPrintable(e.localizedDescription()));
    report(qPrintable(QStringLiteral("save package %1").arg(persons)), counts.persons,
           timer.elapsed(), QFileInfo(package->databasePath()).size());
    timer.restart();
    const QString exported = temp.filePath(QStringLiteral("export/Tree.ged"));
    GedcomExporter exporter(exported, package.get());
    exporter.useAllSources();
    if (Error e = exporter.exportGedcom())
        std::printf("  export failed: %s\n", qPrintable(e.localizedDescription()));
    report(qPrintable(QStringLiteral("export %1").arg(persons)), exporter.statistics().persons,
           timer.elapsed(), QFileInfo(exported).size());
    printCounts("counts", counts, ms);
    if (persons <= 10000)
        compareWithGramps(path, ms);
}

// Resident and peak memory of the process from /proc, in MB; the peak can be reset so that one
// step's own peak is seen.
long procStatusMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLong() / 1024;
    }
    return -1;
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Inputs that once took minutes or ran out of memory: many events on one person, one huge note.
void benchStress()
{
    QTemporaryDir temp;
    const QByteArray head = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n";
    {
        const int events = 100000;
        QByteArray file = head + "0 @I1@ INDI\n1 NAME Ann /Many/\n";
        for (int i = 0; i < events; ++i)
            file += "1 RESI\n2 DATE " + QByteArray::number(1800 + i % 200) + "\n";
        file += "0 TRLR\n";
        const QString path = temp.filePath(QStringLiteral("events.ged"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size())
            return;
        f.close();
        Counts counts;
        const qint64 ms = importInto(path, QString(), temp.filePath(QStringLiteral("E.alrpkg")), &counts);
        std::printf("%-34s %8d events  %9.1f MB %8lld ms  peak %ld MB\n",
                    "import 100000 events on one person", counts.events, double(file.size()) / 1e6,
                    ms, peakMemoryMB());
    }
    {
        // 100 MB of note text in CONC lines of 200 characters.
        const QByteArray piece = QByteArray("Lorem ipsum dolor sit amet, consectetur adipiscing. ")
                                     .repeated(4)
                                     .left(200);
        const int lines = 500000;
        QByteArray file = head + "0 @I1@ INDI\n1 NAME Ann /Note/\n1 NOTE " + piece + "\n";
        file.reserve(file.size() + qsizetype(lines) * 208);
        for (int i = 1; i < lines; ++i)
            file += "2 CONC " + piece + "\n";
        file += "0 TRLR\n";
        const QString path = temp.filePath(QStringLiteral("note.ged"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size())
            return;
        f.close();
        file.clear();
        file.squeeze();
        Counts counts;
        std::unique_ptr<CoreDataPackageController> package;
        const qint64 ms = importInto(path, QString(), temp.filePath(QStringLiteral("N.alrpkg")),
                                     &counts, &package);
        if (ms < 0)
            return;
        std::printf("%-34s %8d notes   %9.1f MB %8lld ms  peak %ld MB\n", "import a 100 MB note",
                    counts.notes, double(QFileInfo(path).size()) / 1e6, ms, peakMemoryMB());
        const long before = procStatusMB("VmRSS:");
        resetPeakMemory();
        QElapsedTimer timer;
        timer.start();
        const QString exported = temp.filePath(QStringLiteral("export/Note.ged"));
        GedcomExporter exporter(exported, package.get());
        if (Error e = exporter.exportGedcom())
            std::printf("  export failed: %s\n", qPrintable(e.localizedDescription()));
        std::printf("%-34s %8s         %9.1f MB %8lld ms  resident before %ld MB, peak %ld MB "
                    "(+%ld MB)\n",
                    "export a 100 MB note", "", double(QFileInfo(exported).size()) / 1e6,
                    timer.elapsed(), before, procStatusMB("VmHWM:"),
                    procStatusMB("VmHWM:") - before);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == u"--synthetic") {
        benchSyntheticImportExport(args[1].toInt());
        return 0;
    }
    if (args.size() == 1 && args[0] == u"--stress") {
        benchStress();
        return 0;
    }
    if (!args.isEmpty()) {
        for (const QString &path : std::as_const(args))
            benchFile(path);
        return 0;
    }
    for (const int persons : {10000, 100000}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--synthetic"), QString::number(persons)});
        child.waitForFinished(-1);
    }
    QProcess stress;
    stress.setProcessChannelMode(QProcess::ForwardedChannels);
    stress.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--stress")});
    stress.waitForFinished(-1);
    return 0;
}
