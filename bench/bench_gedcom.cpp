// GEDCOM engine figures: reading, importing and exporting generated files of 10 000 and
// 100 000 persons, printing persons per second and the peak memory of the process (each size
// runs in a process of its own, so that the peaks do not mix). The generated file is shaped like
// real exports by default (20–30 lines a person: several events with dates, places and
// citations, notes with CONT, extension tags, CHAN blocks, media links and a few dangling
// pointers; connected families over a dozen generations and more; a place name for every four
// persons); "--simple" gives the old file of ~9 lines a person. Each run also times a bare line
// tokenizer over the same file, and the import and save as a whole process of its own. Any
// GEDCOM or GEDZIP paths given on the command line are imported into a temporary package, with
// one line of counts and the time, then exported and imported again with the same line. Where
// the `gramps` command is installed, its command-line import of the same file is timed too (as
// a whole process, under a time limit, in alternating pairs with ours; the best of each side)
// and the ratio to our whole process printed.
//
//   build/bin/bench_gedcom [file.ged | archive.gdz ...]
//   build/bin/bench_gedcom [--simple] [--peer-large] [--synthetic <persons>]
//                          (--peer-large: gramps is timed on the 100 000-person file too,
//                          which takes it over twenty minutes)
//   build/bin/bench_gedcom --import-and-save <file.ged> [package]   (one whole import, used
//                          for timing; the package is kept where one is named; prints the
//                          times of its steps and of main() as a whole)
//   build/bin/bench_gedcom --export <package> <file.ged>   (one export of a saved package, for
//                          profiling the exporter alone)
//   build/bin/bench_gedcom --stress     (100 000 events on one person; a note of 100 MB)

#include "core/gedcom/GedZipUnarchiver.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomWriter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace {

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

// CPU time of the calling thread, in ms: on a busy machine it says more of a change than the
// wall clock does (the work on other threads runs beside it).
qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

long peakMemoryMB()
{
    // VmHWM belongs to this program alone; the rusage figure of a child process can carry the
    // peak of the parent it was forked from.
    const long peak = procStatusMB("VmHWM:");
    if (peak >= 0)
        return peak;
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

// The families of a generated tree over many generations: founders marry, each couple has
// one to five children, the children marry children of other families or spouses from outside
// the tree (who have no parents in it), and some stay single.
struct GeneratedTree
{
    struct Member
    {
        bool female = false;
        int generation = 0;
        int childOf = -1;     // family index, -1: none in the tree
        std::vector<int> spouseIn;
    };
    struct Couple
    {
        int husband = -1, wife = -1;
        int generation = 0;
        std::vector<int> children;
    };
    std::vector<Member> persons;
    std::vector<Couple> families;
    int generations = 0;

    explicit GeneratedTree(int count)
    {
        persons.reserve(size_t(count));
        const auto person = [&](bool female, int generation, int childOf) {
            persons.push_back({female, generation, childOf, {}});
            return int(persons.size()) - 1;
        };
        const auto marry = [&](int husband, int wife, int generation) {
            families.push_back({husband, wife, generation, {}});
            persons[size_t(husband)].spouseIn.push_back(int(families.size()) - 1);
            persons[size_t(wife)].spouseIn.push_back(int(families.size()) - 1);
        };
        const int founders = qMax(1, count / 400);
        for (int f = 0; f < founders && int(persons.size()) + 2 <= count; ++f)
            marry(person(false, 0, -1), person(true, 0, -1), 0);
        size_t firstOfGeneration = 0;
        for (int generation = 1; int(persons.size()) < count; ++generation) {
            const size_t lastFamily = families.size();
            if (firstOfGeneration == lastFamily)
                break;
            std::vector<int> sons, daughters;
            for (size_t f = firstOfGeneration; f < lastFamily && int(persons.size()) < count; ++f) {
                const int children = 1 + int((f * 7 + size_t(generation)) % 5);
                for (int c = 0; c < children && int(persons.size()) < count; ++c) {
                    const bool female = (f + size_t(c)) % 2 == 1;
                    const int child = person(female, generation, int(f));
                    families[f].children.push_back(child);
                    (female ? daughters : sons).push_back(child);
                }
            }
            firstOfGeneration = lastFamily;
            // Sons marry daughters of the next family over; those left marry in from outside
            // or stay single.
            size_t d = 0;
            for (size_t i = 0; i < sons.size() && int(persons.size()) < count; ++i) {
                const int son = sons[i];
                if (i % 10 == 9)
                    continue; // single
                while (d < daughters.size()
                       && persons[size_t(daughters[d])].childOf == persons[size_t(son)].childOf)
                    ++d;
                if (d < daughters.size() && i % 3 != 2)
                    marry(son, daughters[d++], generation);
                else
                    marry(son, person(true, generation, -1), generation);
            }
            for (; d < daughters.size() && int(persons.size()) < count; ++d)
                if (d % 4 != 3)
                    marry(person(false, generation, -1), daughters[d], generation);
            generations = generation + 1;
        }
        while (int(persons.size()) < count)
            person(persons.size() % 2 == 1, generations, -1);
    }
};

// A place name of the tree: town, county, region and country, one of about a quarter as many
// as there are persons (as in real files), each used by several events.
QByteArray placeName(int k)
{
    static const char *heads[] = {"Ash", "Brook", "Crane", "Dun", "Elm", "Fair", "Glen", "Hart",
                                  "Iver", "Kings", "Lang", "Marsh", "North", "Oak", "Pen", "Rose",
                                  "Stan", "Thorn", "Wick", "Yar"};
    static const char *tails[] = {"ford", "ton", "ley", "bury", "field", "wick",
                                  "ham", "stead", "more", "worth", "by", "thorpe"};
    static const char *counties[] = {"Kent", "Essex", "Devon", "Fyn", "Brabant", "Suffolk",
                                     "Norfolk", "Zeeland", "Morava", "Tyrol", "Sjælland", "Cork",
                                     "Kerry", "Lorraine", "Saxony", "Bohemia", "Galicia", "Otago",
                                     "Ontario", "Quebec"};
    static const char *regions[] = {"North", "South", "East", "West", "Midlands", "Highlands"};
    static const char *countries[] = {"England", "Danmark", "Nederland", "Česko", "Ireland",
                                      "Deutschland", "USA", "Canada"};
    return QByteArray(heads[k % 20]) + tails[(k / 20) % 12] + ", " + counties[(k / 240) % 20]
           + ", " + regions[(k / 4800) % 6] + ", " + countries[(k / 28800) % 8];
}

// A file shaped like the exports of common genealogy programs: about 25 lines a person, over a
// tree of connected families many generations deep, with a place name for every four persons.
QByteArray realisticGedcom(int persons)
{
    static const char *given[] = {"Anna", "Johann", "Marie", "Karl", "Élise", "Søren", "Zofia",
                                  "William", "Margaret", "Pieter"};
    static const char *surnames[] = {"Müller", "Schmidt", "Dvořák", "Nowak", "Larsen", "Smith",
                                     "van der Berg", "O'Brien"};
    static const char *months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    static const char *occupations[] = {"Farmer", "Weaver", "Teacher", "Miller", "Merchant"};
    const GeneratedTree tree(persons);
    const int sources = qMax(1, persons / 50);
    const int media = qMax(1, persons / 20);
    const int placeCount = qMax(7, persons / 4);
    QByteArray out;
    out.reserve(qsizetype(persons) * 900);
    out += "0 HEAD\n1 SOUR BENCH\n2 VERS 1.0\n2 NAME Bench\n1 DEST ANY\n1 DATE 1 JAN 2024\n"
           "2 TIME 12:00:00\n1 SUBM @U1@\n1 FILE bench.ged\n1 GEDC\n2 VERS 5.5.1\n"
           "2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n1 PLAC\n2 FORM City, County, State, Country\n";
    const auto num = [](qint64 n) { return QByteArray::number(n); };
    const auto date = [&](int i, int year) {
        switch (i % 4) {
        case 0: return num(1 + i % 28) + ' ' + months[i % 12] + ' ' + num(year);
        case 1: return QByteArray("ABT ") + num(year);
        case 2: return QByteArray(months[i % 12]) + ' ' + num(year);
        default: return QByteArray("BET ") + num(year) + " AND " + num(year + 1);
        }
    };
    // The place of an event: spread over all place names, each used by several events.
    const auto place = [&](int i, int event) {
        return placeName(int((qint64(i) * 7919 + qint64(event) * 104729) % placeCount));
    };
    const auto citation = [&](int level, int i) {
        const QByteArray l = num(level);
        const QByteArray l1 = num(level + 1);
        return l + " SOUR @S" + num(i % sources) + "@\n" + l1 + " PAGE Film " + num(1000 + i % 977)
               + ", page " + num(i % 300) + "\n" + l1 + " QUAY " + num(i % 4) + "\n";
    };
    const auto chan = [&](int i) {
        return "1 CHAN\n2 DATE " + num(1 + i % 28) + ' ' + months[i % 12] + ' '
               + num(2000 + i % 24) + "\n3 TIME " + num(10 + i % 13) + ":" + num(10 + i % 50)
               + ":00\n";
    };
    const auto bornIn = [&](int generation, int i) { return 1500 + generation * 28 + i % 9; };
    for (int i = 0; i < persons; ++i) {
        const GeneratedTree::Member &member = tree.persons[size_t(i)];
        const int born = bornIn(member.generation, i);
        out += "0 @I" + num(i) + "@ INDI\n";
        const char *g = given[i % 10];
        // Children take their father's surname.
        int line = i;
        for (int f = member.childOf; f >= 0 && tree.families[size_t(f)].husband >= 0;) {
            line = tree.families[size_t(f)].husband;
            f = tree.persons[size_t(line)].childOf;
        }
        const char *sn = surnames[(line / 10) % 8];
        out += QByteArray("1 NAME ") + g + " /" + sn + "/\n2 GIVN " + g + "\n2 SURN " + sn + "\n";
        out += QByteArray("1 SEX ") + (member.female ? "F" : "M") + "\n";
        out += "1 BIRT\n2 DATE " + date(i, born) + "\n2 PLAC " + place(i, 0) + "\n"
               + citation(2, i);
        if (i % 2 == 0)
            out += "1 CHR\n2 DATE " + date(i + 1, born) + "\n2 PLAC " + place(i, 1) + "\n";
        if (i % 3 != 2) {
            out += "1 DEAT\n2 DATE " + date(i + 2, born + 40 + i % 50) + "\n2 PLAC "
                   + place(i, 2) + "\n" + citation(2, i + 7);
            if (i % 3 == 0)
                out += "1 BURI\n2 PLAC " + place(i, 2) + "\n";
        }
        if (i % 2 == 1)
            out += "1 OCCU " + QByteArray(occupations[i % 5]) + "\n2 DATE " + num(born + 25) + "\n";
        if (i % 4 == 0)
            out += "1 RESI\n2 DATE " + num(born + 30) + "\n2 PLAC " + place(i, 3) + "\n";
        if (i % 5 == 0)
            out += "1 NOTE A longer note about this person, written in the family bible and "
                   "copied\n2 CONT by a grandchild, with a second line\n2 CONT and a third.\n";
        out += "1 _UID " + QByteArray::number(0x10000000 + i, 16).toUpper() + "A1B2C3D4E5F6A7B8C9D0E1F2\n";
        if (i % 7 == 0)
            out += "1 _FSID K" + num(i) + "-XYZ\n";
        if (i % 6 == 0)
            out += "1 OBJE @M" + num(i % media) + "@\n";
        if (member.childOf >= 0)
            out += "1 FAMC @F" + num(member.childOf) + "@\n";
        for (const int f : member.spouseIn)
            out += "1 FAMS @F" + num(f) + "@\n";
        if (i % 1000 == 999)
            out += "1 FAMC @F" + num(qint64(tree.families.size())) + "@\n"; // never written
        out += chan(i);
    }
    for (size_t f = 0; f < tree.families.size(); ++f) {
        const GeneratedTree::Couple &family = tree.families[f];
        out += "0 @F" + num(qint64(f)) + "@ FAM\n";
        out += "1 HUSB @I" + num(family.husband) + "@\n";
        out += "1 WIFE @I" + num(family.wife) + "@\n";
        for (const int c : family.children)
            out += "1 CHIL @I" + num(c) + "@\n";
        if (f % 200 == 199)
            out += "1 CHIL @I" + num(persons + qint64(f)) + "@\n"; // a child never written
        const int year = bornIn(family.generation, int(f)) + 24;
        out += "1 MARR\n2 DATE " + date(int(f), year) + "\n2 PLAC " + place(int(f), 4) + "\n"
               + citation(2, int(f));
        out += chan(int(f));
    }
    for (int sIndex = 0; sIndex < sources; ++sIndex)
        out += "0 @S" + num(sIndex) + "@ SOUR\n1 TITL Parish register " + num(sIndex)
               + "\n1 AUTH Parish office\n1 PUBL Film archive\n1 REPO @R" + num(sIndex % 10)
               + "@\n2 CALN " + num(sIndex) + "\n";
    for (int r = 0; r < 10; ++r)
        out += "0 @R" + num(r) + "@ REPO\n1 NAME Archive " + num(r) + "\n";
    for (int m = 0; m < media; ++m)
        out += "0 @M" + num(m) + "@ OBJE\n1 FILE media/photo" + num(m) + ".jpg\n2 FORM jpg\n"
               "2 TITL Photo " + num(m) + "\n";
    out += "0 @U1@ SUBM\n1 NAME Bench\n0 TRLR\n";
    std::printf("generated tree: %zu families over %d generations, %d place names\n",
                 tree.families.size(), tree.generations, placeCount);
    return out;
}

// A bare line tokenizer (level, xref, tag and value of each line as strings): the floor any
// reader of the file has to pay.
qint64 tokenizeMs(const QByteArray &bytes, qsizetype *lines)
{
    QElapsedTimer timer;
    timer.start();
    const QString text = QString::fromUtf8(bytes);
    qsizetype count = 0;
    qsizetype total = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(start, end - start);
        start = end + 1;
        const qsizetype a = line.indexOf(u' ');
        if (a < 0)
            continue;
        const int level = line.left(a).toInt();
        QStringView rest = line.mid(a + 1);
        QString xref;
        if (rest.startsWith(u'@')) {
            const qsizetype b = rest.indexOf(u' ');
            xref = rest.left(b < 0 ? rest.size() : b).toString();
            rest = b < 0 ? QStringView() : rest.mid(b + 1);
        }
        const qsizetype c = rest.indexOf(u' ');
        const QString tag = rest.left(c < 0 ? rest.size() : c).toString();
        const QString value = c < 0 ? QString() : rest.mid(c + 1).toString();
        total += level + xref.size() + tag.size() + value.size();
        ++count;
    }
    *lines = count + (total == -1 ? 1 : 0);
    return timer.elapsed();
}

void report(const char *what, qsizetype persons, qint64 ms, qsizetype bytes)
{
    std::printf("%-34s %8lld persons %9.1f MB %8lld ms %10.0f persons/s  peak %ld MB\n", what,
                qint64(persons), double(bytes) / 1e6, ms,
                ms > 0 ? double(persons) * 1000.0 / double(ms) : 0.0, peakMemoryMB());
}

void benchSynthetic(const QByteArray &bytes, int persons)
{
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

// ARBORLORE_BENCH_ISSUES=n lists the first n issues of each import, one a line.
void printIssues(const GedcomImporter &importer, const char *indent)
{
    const int shown = qEnvironmentVariableIntValue("ARBORLORE_BENCH_ISSUES");
    for (int i = 0; i < shown && i < int(importer.issues().issues().size()); ++i)
        std::printf("%s%s\n", indent, qPrintable(importer.issues().issues()[size_t(i)].description()));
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
        BenchSupport::verdict(false, "making a package");
        return -1;
    }
    controller->managedObjectContext()->setUndoRegistrationEnabled(false);
    GedcomImporter importer(controller->managedObjectContext());
    importer.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
    if (!mediaFolder.isEmpty())
        importer.setPathToImportMedia(mediaFolder);
    if (Error e = importer.importFileAtPath(gedcomPath)) {
        std::printf("  import failed: %s\n", qPrintable(e.localizedDescription()));
        BenchSupport::verdict(false, "an import");
        return -1;
    }
    const qint64 ms = timer.elapsed();
    *counts = countsOf(controller->managedObjectContext(), importer.issues().totalCount());
    printIssues(importer, "    ");
    if (keep)
        *keep = std::move(controller);
    return ms;
}

// Whether the peer is timed on the 100 000-person file too (it takes over 20 minutes there):
// only when asked for with --peer-large, so that the default run ends within minutes.
bool g_peerOnLargeFiles = false;

// Our import and save as a whole process against the peer's, where it is installed (on a
// large file only when asked for). Bound: the peer takes at least 50 times our whole process.
// The two are run in alternating pairs and the best run of each side counts, as the machine
// may be busy with other work: three pairs where our process is short, two where it is not,
// one on a large file.
void compareWholeProcesses(const QString &gedcomPath, bool large = false)
{
    const QString gramps = QStandardPaths::findExecutable(QStringLiteral("gramps"));
    const bool timesPeer = !gramps.isEmpty() && (!large || g_peerOnLargeFiles);
    // The package is made in a folder of this process, which takes it away afterwards (as the
    // peer's tree stays in the home folder it is given).
    QTemporaryDir packageFolder;
    qint64 ours = -1;
    qint64 theirs = -1;
    QByteArray bestOutput;
    for (int pair = 0, pairs = 1; pair < pairs; ++pair) {
        QByteArray output;
        const qint64 run = BenchSupport::timeProcess(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--import-and-save"), gedcomPath,
             packageFolder.filePath(QStringLiteral("Import%1.alrpkg").arg(pair))},
            600 * 1000, "ours", &output);
        if (run < 0)
            return;
        if (ours < 0 || run < ours) {
            ours = run;
            bestOutput = output;
        }
        if (pair == 0 && timesPeer)
            pairs = large ? 1 : ours < 250 ? 3 : 2;
        if (!timesPeer)
            continue;
        const qint64 peer = BenchSupport::timeProcess(
            gramps,
            {QStringLiteral("-y"), QStringLiteral("-C"), QStringLiteral("bench"), QStringLiteral("-i"),
             gedcomPath},
            qMax<qint64>(120 * 1000, run * 30), "gramps");
        if (peer < 0)
            return;
        theirs = theirs < 0 ? peer : qMin(theirs, peer);
    }
    // What the process spent outside main(): loading the libraries, their initialisers, and
    // ending.
    const QRegularExpressionMatch inMain =
        QRegularExpression(QStringLiteral("in main (\\d+) ms")).match(QString::fromUtf8(bestOutput));
    std::printf("  whole process: import and save %lld ms (start-up and exit %lld ms), %s\n", ours,
                inMain.hasMatch() ? ours - inMain.captured(1).toLongLong() : -1,
                bestOutput.trimmed().constData());
    if (gramps.isEmpty()) {
        std::printf("  gramps not installed: the comparison with it is skipped\n");
        return;
    }
    if (!timesPeer) {
        std::printf("  gramps not timed on this file (give --peer-large to time it)\n");
        return;
    }
    const double ratio = double(theirs) / double(qMax<qint64>(1, ours));
    std::printf("  gramps     import and save %lld ms: %.1fx our whole process   (>= 50x: %s)\n",
                theirs, ratio, BenchSupport::verdict(ratio >= 50, "import and save against gramps"));
}

// One import into a new package and its save; the process's exit code says how it went. The
// times are those of the steps and of all of main() from its first line (inMain).
int importAndSave(const QString &gedcomPath, const QString &packagePath, const QElapsedTimer &inMain)
{
    // A folder of its own only when no package is named (the parent, which times this process,
    // names one in a folder it takes away itself).
    std::optional<QTemporaryDir> temp;
    if (packagePath.isEmpty())
        temp.emplace();
    QElapsedTimer timer;
    timer.start();
    CoreDataPackageController controller(QUrl::fromLocalFile(
        packagePath.isEmpty() ? temp->filePath(QStringLiteral("A.alrpkg")) : packagePath));
    if (controller.open())
        return 1;
    const qint64 openMs = timer.restart();
    controller.managedObjectContext()->setUndoRegistrationEnabled(false);
    GedcomImporter importer(controller.managedObjectContext());
    importer.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
    qint64 cpu = threadCpuMs();
    if (importer.importFileAtPath(gedcomPath))
        return 2;
    const qint64 importMs = timer.restart();
    const qint64 importCpu = threadCpuMs() - cpu;
    printIssues(importer, "");
    cpu = threadCpuMs();
    const long importPeak = peakMemoryMB();
    if (controller.save())
        return 3;
    const qint64 saveMs = timer.restart();
    const qint64 saveCpu = threadCpuMs() - cpu;
    const long peak = peakMemoryMB();
    // The process ends once the package is closed, as a command-line import does: the tree is
    // left to the system, which takes the memory back at once.
    ManagedObjectContext::setObjectsLeftToProcessEnd(true);
    controller.close();
    std::printf("new package %lld ms, import %lld ms (peak %ld MB), save %lld ms, close %lld ms, "
                "in main %lld ms; peak %ld MB; main thread CPU: import %lld ms, save %lld ms\n",
                openMs, importMs, importPeak, saveMs, timer.elapsed(), inMain.elapsed(), peak,
                importCpu, saveCpu);
    // Nor are the importer's records and the program's objects taken down one by one.
    if (temp)
        temp->remove();
    std::fflush(stdout);
    std::_Exit(0);
}

// One export of a saved package; the process's exit code says how it went.
int exportPackage(const QString &packagePath, const QString &gedcomPath)
{
    CoreDataPackageController controller(QUrl::fromLocalFile(packagePath));
    if (controller.open())
        return 1;
    QElapsedTimer timer;
    timer.start();
    const qint64 cpu = threadCpuMs();
    GedcomExporter exporter(gedcomPath, &controller);
    exporter.useAllSources();
    if (exporter.exportGedcom())
        return 2;
    std::printf("export %lld ms (main thread CPU %lld ms), %d persons, peak %ld MB\n",
                timer.elapsed(), threadCpuMs() - cpu, exporter.statistics().persons,
                peakMemoryMB());
    return 0;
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
            BenchSupport::verdict(false, "unpacking a GEDZIP file");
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
        BenchSupport::verdict(false, "an export");
        return;
    }
    std::printf("  export     %lld ms, %.1f MB\n", timer.elapsed(),
                double(QFileInfo(exported).size()) / 1e6);
    package.reset();
    Counts again;
    const qint64 ms2 = importInto(exported, QString(), temp.filePath(QStringLiteral("B.alrpkg")), &again);
    if (ms2 >= 0)
        printCounts("re-import", again, ms2);
    compareWholeProcesses(gedcomPath);
}

// One size, in its own process.
void benchSyntheticImportExport(int persons, bool realistic)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("synthetic.ged"));
    const QByteArray bytes = realistic ? realisticGedcom(persons) : syntheticGedcom(persons);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(bytes);
    }
    std::printf("%s file of %d persons: %.1f MB, %lld lines\n",
                realistic ? "realistic" : "simple", persons, double(bytes.size()) / 1e6,
                qint64(bytes.count('\n')));
    qsizetype lines = 0;
    qint64 tokenize = tokenizeMs(bytes, &lines);
    for (int run = 0; run < 2; ++run)
        tokenize = qMin(tokenize, tokenizeMs(bytes, &lines));
    report(qPrintable(QStringLiteral("tokenize %1").arg(persons)), persons, tokenize, bytes.size());
    benchSynthetic(bytes, persons);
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
    if (Error e = package->save()) {
        std::printf("  save failed: %s\n", qPrintable(e.localizedDescription()));
        BenchSupport::verdict(false, "a save");
    }
    const qint64 saveMs = timer.elapsed();
    report(qPrintable(QStringLiteral("save package %1").arg(persons)), counts.persons, saveMs,
           QFileInfo(package->databasePath()).size());
    std::printf("  import and save %lld ms: %.1fx the bare tokenizer\n", ms + saveMs,
                double(ms + saveMs) / double(qMax<qint64>(1, tokenize)));
    timer.restart();
    const QString exported = temp.filePath(QStringLiteral("export/Tree.ged"));
    GedcomExporter exporter(exported, package.get());
    exporter.useAllSources();
    if (Error e = exporter.exportGedcom()) {
        std::printf("  export failed: %s\n", qPrintable(e.localizedDescription()));
        BenchSupport::verdict(false, "an export");
    }
    report(qPrintable(QStringLiteral("export %1").arg(persons)), exporter.statistics().persons,
           timer.elapsed(), QFileInfo(exported).size());
    printCounts("counts", counts, ms);
    package.reset();
    compareWholeProcesses(path, persons > 10000);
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
        if (Error e = exporter.exportGedcom()) {
            std::printf("  export failed: %s\n", qPrintable(e.localizedDescription()));
            BenchSupport::verdict(false, "an export");
        }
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
    QElapsedTimer inMain;
    inMain.start();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool simple = args.removeAll(QStringLiteral("--simple")) > 0;
    if ((args.size() == 2 || args.size() == 3) && args[0] == u"--import-and-save")
        return importAndSave(args[1], args.value(2), inMain);
    if (args.size() == 3 && args[0] == u"--export")
        return exportPackage(args[1], args[2]);
    if (args.size() == 3 && args[0] == u"--write") {
        // The generated file alone, for profiling the import with other tools.
        QFile f(args[2]);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(simple ? syntheticGedcom(args[1].toInt()) : realisticGedcom(args[1].toInt()));
        return 0;
    }
    g_peerOnLargeFiles = args.removeAll(QStringLiteral("--peer-large")) > 0;
    if (args.size() == 2 && args[0] == u"--synthetic") {
        benchSyntheticImportExport(args[1].toInt(), !simple);
        return BenchSupport::missCount() ? 1 : 0;
    }
    if (args.size() == 1 && args[0] == u"--stress") {
        benchStress();
        return 0;
    }
    BenchSupport::headline("bench_gedcom: GEDCOM reading, import, save and export against a bare line tokenizer "
                           "over the same file; our whole import-and-save process against gramps's where it is "
                           "installed");
    if (!args.isEmpty()) {
        for (const QString &path : std::as_const(args))
            benchFile(path);
        return BenchSupport::finish();
    }
    QElapsedTimer whole;
    whole.start();
    const auto runChild = [](const QStringList &childArgs, const char *what) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), childArgs);
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            BenchSupport::verdict(false, what);
    };
    for (const int persons : {10000, 100000}) {
        QStringList childArgs{QStringLiteral("--synthetic"), QString::number(persons)};
        if (simple)
            childArgs << QStringLiteral("--simple");
        if (g_peerOnLargeFiles)
            childArgs << QStringLiteral("--peer-large");
        runChild(childArgs, persons == 10000 ? "the 10 000-person file" : "the 100 000-person file");
    }
    runChild({QStringLiteral("--stress")}, "the stress files");
    // The default run, the peer on the large file aside, is done within five minutes.
    const double minutes = whole.elapsed() / 60000.0;
    std::printf("\nwhole run: %.1f minutes   (< 5: %s)\n", minutes,
                g_peerOnLargeFiles ? "not bounded with --peer-large"
                                   : BenchSupport::verdict(minutes < 5, "the whole default run"));
    return BenchSupport::finish();
}
