// GEDCOM engine figures: reading and writing synthetic files of 10 000 and 100 000 persons,
// printing persons per second and the peak memory of the process. Any GEDCOM or GEDZIP paths
// given on the command line are read too, with their counts and times.
//
//   build/bin/bench_gedcom [file.ged | archive.gdz ...]

#include "core/gedcom/GedZipUnarchiver.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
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

void benchFile(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QString gedcomPath = path;
    std::unique_ptr<GedZipUnarchiver> unarchiver;
    QTemporaryDir temp;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"zip" || suffix == u"gdz" || suffix == u"gedzip") {
        unarchiver = std::make_unique<GedZipUnarchiver>(path);
        Error error;
        unarchiver->unarchiveGedZipToURL(temp.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces)),
                                         {}, [&](const QString &g, const QString &, const Error &e) {
                                             gedcomPath = g;
                                             error = e;
                                         });
        if (error) {
            std::printf("%s: %s\n", qPrintable(path), qPrintable(error.localizedDescription()));
            return;
        }
    }
    GedcomParser parser;
    parser.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
    GedcomDocument document;
    const Error error = parser.parseFileAtPath(gedcomPath, document);
    const qint64 ms = timer.elapsed();
    if (error) {
        std::printf("%s: %s\n", qPrintable(path), qPrintable(error.localizedDescription()));
        return;
    }
    std::printf("%s\n  %lld persons, %lld families, %lld sources, %lld notes, %lld media records\n"
                "  %d lines, %s, GEDCOM %s, %lld issues, %lld ms, peak %ld MB\n",
                qPrintable(path), qint64(document.countRecords(u"INDI")),
                qint64(document.countRecords(u"FAM")), qint64(document.countRecords(u"SOUR")),
                qint64(document.countRecords(u"NOTE")), qint64(document.countRecords(u"OBJE")),
                document.lineCount, qPrintable(GedcomEncoding::charsetName(document.encoding)),
                qPrintable(document.versionText), qint64(document.issues.totalCount()), ms,
                peakMemoryMB());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList paths = app.arguments().mid(1);
    if (!paths.isEmpty()) {
        for (const QString &path : paths)
            benchFile(path);
        return 0;
    }
    benchSynthetic(10000);
    benchSynthetic(100000);
    return 0;
}
