// Report benchmark: on synthetic trees, the person report of the person with most events and
// the family group sheet of the family with most children (build and lay out), then a report
// of about 200 pages made from the tree: lay-out time, time to its first page, PDF time, and
// resident memory per laid-out page. Then the list reports: the person list of all persons
// (build, lay-out with its first page, CSV, PDF, resident memory above the open tree, the
// time to paint a page on screen) and the plausibility list; and the genealogy reports: the
// ahnentafel of 12 generations, the register of the founder with most descendants, the
// status report, and the 30-generation ahnentafel of the royal-lines fixture.
// Last, where the `gramps` command is installed, the descendant, detailed descendant (register)
// and ancestor (ahnentafel) reports of one person, written to PDF, and the book of those three
// and the kinship report as one PDF (the peer's book saved in its home, as it makes books from
// the command line only by name), as whole processes of both programs on the same GEDCOM file,
// each imported once into the program's own store first; alternating pairs, medians.
//   bench_reports [persons ...]      default: 10000 100000
//   bench_reports --peer persons     only the comparison with `gramps` (default 10000)
//   bench_reports --peer-file <file.ged>
//                                    only the comparison with `gramps`, on that file
//   --pairs n                        pairs of runs per comparison (default 3)
//   bench_reports --reports <package> <person unique ID> <generations> <folder>
//                                    one process of ours: open, write the three reports
//   bench_reports --book <package> <person unique ID> <generations> <file.pdf>
//                                    one process of ours: open, write the four-report book

#include "core/books/Book.h"
#include "core/books/BookController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/RoyalLinesTreeGenerator.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/configuration/ConfigurationController.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/store/CoreDataPackageController.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPageRenderer.h"
#include "core/reports/ReportWriters.h"
#include "platform/FontConfigLoader.h"

#include "support/BenchSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

namespace {

double buildAndLayOut(ManagedObjectContext *context, const QString &builderName,
                      const QString &key, const QString &uniqueID, int *pages)
{
    QElapsedTimer timer;
    timer.start();
    auto builder = ReportBuilderRegistry::createReportBuilder(builderName);
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    configuration->setValue(key, uniqueID);
    builder->setConfiguration(configuration.get());
    ReportBuildResult result = builder->buildReport(context);
    auto layout = ReportLayoutEngine::layoutNodes(*result.container, ReportPageFormat());
    *pages = layout->pageCount();
    return timer.nsecsElapsed() / 1e6;
}

double milliseconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

ReportBuildResult buildList(ManagedObjectContext *context, const QString &builderName,
                            std::unique_ptr<BaseConfiguration> *keep = nullptr)
{
    auto builder = ReportBuilderRegistry::createReportBuilder(builderName);
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    builder->setConfiguration(configuration.get());
    ReportBuildResult result = builder->buildReport(context);
    if (keep)
        *keep = std::move(configuration);
    return result;
}

void benchListReports(ManagedObjectContext *context)
{
    const double treeMemory = BenchSupport::residentMegabytes();
    QElapsedTimer timer;
    // The build's time is the best of three (the first also warms the caches); its memory is
    // the first's.
    timer.start();
    ReportBuildResult list = buildList(context, QStringLiteral("PersonListReportBuilder"));
    double buildMs = milliseconds(timer);
    const double builtMemory = BenchSupport::residentMegabytes();
    for (int again = 0; again < 2; ++again) {
        timer.restart();
        ReportBuildResult repeated = buildList(context, QStringLiteral("PersonListReportBuilder"));
        buildMs = std::min(buildMs, milliseconds(timer));
    }
    timer.restart();
    double firstPageMs = -1;
    auto layout = ReportLayoutEngine::layoutNodes(*list.container, ReportPageFormat(), nullptr,
                                                  [&](int page) {
                                                      if (page == 0)
                                                          firstPageMs = milliseconds(timer);
                                                  });
    const double layoutMs = milliseconds(timer);
    const double laidOutMemory = BenchSupport::residentMegabytes();
    std::printf("  person list of all persons (%lld rows): built in %.1f ms (best of 3), laid out in %.1f ms "
                "(%d pages, first page after %.1f ms)\n",
                (long long)list.items->rows.size(), buildMs, layoutMs, layout->pageCount(),
                firstPageMs);
    std::printf("    resident memory above the open tree: %.1f MB built, %.1f MB laid out\n",
                builtMemory - treeMemory, laidOutMemory - treeMemory);
    timer.restart();
    QByteArray csv;
    ReportCSVWriter csvWriter(list.items, nullptr, nullptr);
    csvWriter.startExport([&](const Error &, const QByteArray &data) { csv = data; });
    std::printf("    CSV: %.1f ms, %.1f MB\n", milliseconds(timer), csv.size() / 1048576.0);
    timer.restart();
    QByteArray pdf;
    ReportPDFWriter pdfWriter({ReportBaseWrapper(list.container.get())}, 0, ReportPageFormat());
    pdfWriter.startExport([&](const Error &, const QByteArray &data) { pdf = data; });
    std::printf("    PDF: %.1f ms, %.1f MB\n", milliseconds(timer), pdf.size() / 1048576.0);
    // Painting pages as the report view does at 100 %: a page of points on a device pixel grid.
    const QSizeF pageSize = ReportPageFormat().pageLayout().fullRectPoints().size();
    QImage image(pageSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    double slowest = 0, total = 0;
    const int step = std::max(1, layout->pageCount() / 50);
    int painted = 0;
    for (int page = 0; page < layout->pageCount(); page += step) {
        QPainter painter(&image);
        timer.restart();
        ReportPageRenderer::drawPage(&painter, *layout, page, *list.container);
        const double ms = milliseconds(timer);
        slowest = std::max(slowest, ms);
        total += ms;
        ++painted;
    }
    std::printf("    painting a page: %.2f ms on average, %.2f ms at most (%d pages)\n",
                total / std::max(1, painted), slowest, painted);
    layout.reset();
    list = {};

    timer.restart();
    ReportBuildResult plausibility = buildList(context, QStringLiteral("PlausibilityListReportBuilder"));
    std::printf("  plausibility list over all persons: %.1f ms, %lld findings\n", milliseconds(timer),
                (long long)plausibility.items->rows.size());
}

// Build and lay out one person-based report; answers the milliseconds and the pages.
double buildAndLayOutReport(ManagedObjectContext *context, const QString &builderName,
                            const QVariantMap &options, int *pages, int *nodes = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    auto builder = ReportBuilderRegistry::createReportBuilder(builderName);
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    for (auto it = options.begin(); it != options.end(); ++it)
        configuration->setValue(it.key(), it.value());
    builder->setConfiguration(configuration.get());
    ReportBuildResult result = builder->buildReport(context);
    auto layout = ReportLayoutEngine::layoutNodes(*result.container, ReportPageFormat());
    *pages = layout->pageCount();
    if (nodes)
        *nodes = result.container->nodesCount();
    return milliseconds(timer);
}

int descendantCount(Person *person)
{
    QSet<Person *> seen{person};
    QList<Person *> queue{person};
    while (!queue.isEmpty()) {
        Person *p = queue.takeLast();
        for (BaseObject *child : p->allChildren())
            if (!seen.contains(static_cast<Person *>(child))) {
                seen.insert(static_cast<Person *>(child));
                queue.append(static_cast<Person *>(child));
            }
    }
    return int(seen.size()) - 1;
}

void benchGenealogyReports(ManagedObjectContext *context)
{
    // The youngest person (latest birth) has the deepest ancestry; the founder (no parents)
    // with most descendants the largest register.
    Person *youngest = nullptr, *founder = nullptr;
    int most = -1;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *p = static_cast<Person *>(object);
        if (p->cachedBirthDateAsDate().isValid()
            && (!youngest || p->cachedBirthDateAsDate() > youngest->cachedBirthDateAsDate()))
            youngest = p;
        if (p->familiesWithPersonAsChild().empty() && !p->allChildren().empty()) {
            const int count = descendantCount(p);
            if (count > most) {
                most = count;
                founder = p;
            }
        }
    }
    int pages = 0, nodes = 0;
    double ms = buildAndLayOutReport(context, QStringLiteral("AhnentafelReportBuilder"),
                                     {{"person", youngest->uniqueID()}, {"generations", 12}},
                                     &pages, &nodes);
    std::printf("  ahnentafel of 12 generations: %.1f ms, %d nodes, %d pages\n", ms, nodes, pages);
    ms = buildAndLayOutReport(context, QStringLiteral("RegisterReportBuilder"),
                              {{"person", founder->uniqueID()}, {"generations", 50}}, &pages, &nodes);
    std::printf("  register of the founder with most descendants (%d): %.1f ms, %d nodes, %d pages\n",
                most, ms, nodes, pages);
    ms = buildAndLayOutReport(context, QStringLiteral("DescendancyReportBuilder"),
                              {{"person", founder->uniqueID()}, {"generations", 50}}, &pages, &nodes);
    std::printf("  descendancy report of that founder: %.1f ms, %d nodes, %d pages\n", ms, nodes, pages);
    ms = buildAndLayOutReport(context, QStringLiteral("StatusReportBuilder"), {}, &pages);
    std::printf("  status report: %.1f ms\n", ms);
    ms = buildAndLayOutReport(context, QStringLiteral("KinshipReportBuilder"),
                              {{"person", youngest->uniqueID()}}, &pages, &nodes);
    std::printf("  kinship report of the youngest person: %.1f ms, %d pages\n", ms, pages);
}

void benchRoyalLines()
{
    ManagedObjectContext context;
    RoyalLinesTreeOptions options;
    options.generations = 32;
    const auto generations = RoyalLinesTreeGenerator::generate(&context, options);
    Person *youngest = generations.last().first();
    int pages = 0, nodes = 0;
    // Twice: the first build also pays for loading the report texts.
    buildAndLayOutReport(&context, QStringLiteral("AhnentafelReportBuilder"),
                         {{"person", youngest->uniqueID()}, {"generations", 30}}, &pages, &nodes);
    const double ms = buildAndLayOutReport(&context, QStringLiteral("AhnentafelReportBuilder"),
                                           {{"person", youngest->uniqueID()}, {"generations", 30}},
                                           &pages, &nodes);
    std::printf("royal lines (%d persons): 30-generation ahnentafel %.1f ms, %d nodes, %d pages\n",
                context.countForEntity(QStringLiteral("Person")), ms, nodes, pages);
}

void run(int personCount)
{
    ManagedObjectContext context;
    SyntheticTreeOptions options;
    options.personCount = personCount;
    const SyntheticTreeStatistics stats = SyntheticTreeGenerator::generate(&context, options);
    std::printf("tree: %d persons, %d families, %d events\n", stats.persons, stats.families,
                stats.events);

    Person *person = nullptr;
    for (BaseObject *object : context.allObjectsOfEntity(QStringLiteral("Person")))
        if (!person || static_cast<Person *>(object)->events().size() > person->events().size())
            person = static_cast<Person *>(object);
    Family *family = nullptr;
    for (BaseObject *object : context.allObjectsOfEntity(QStringLiteral("Family")))
        if (!family || static_cast<Family *>(object)->children().size() > family->children().size())
            family = static_cast<Family *>(object);
    // The context builds its unique-ID index on the first lookup; reported on its own.
    QElapsedTimer indexTimer;
    indexTimer.start();
    context.objectForUniqueID(person->uniqueID(), QStringLiteral("Person"));
    std::printf("  first unique-ID lookup of the context: %.1f ms\n", indexTimer.nsecsElapsed() / 1e6);
    int pages = 0;
    const double personMs = buildAndLayOut(&context, QStringLiteral("PersonReportBuilder"),
                                           QStringLiteral("person"), person->uniqueID(), &pages);
    std::printf("  person report (%zu events): %.1f ms, %d page(s)\n", person->events().size(),
                personMs, pages);
    const double familyMs = buildAndLayOut(&context, QStringLiteral("FamilyGroupReportBuilder"),
                                           QStringLiteral("family"), family->uniqueID(), &pages);
    std::printf("  family group sheet (%zu children): %.1f ms, %d page(s)\n",
                family->children().size(), familyMs, pages);

    // About 200 pages: a heading, a paragraph and an events table per person.
    ReportNodesContainer big;
    big.setTitle(QStringLiteral("Large report"));
    int count = 0;
    for (BaseObject *object : context.allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *p = static_cast<Person *>(object);
        big.addNode(ReportNode::heading(p->fullName(), 2).representing(p->uniqueID(), p->entityName()));
        big.addNode(ReportNode::paragraph(p->fullNameWithBirthDateIfAvailable()));
        QList<QStringList> rows{{QStringLiteral("Event"), QStringLiteral("Date")}};
        for (BaseObject *e : p->events())
            rows.append({e->objectDescription(), e->value(QStringLiteral("date")).toString()});
        big.addNode(ReportNode::table(rows, 1));
        if (++count == 750)
            break;
    }
    const double memoryBefore = BenchSupport::residentMegabytes();
    QElapsedTimer timer;
    timer.start();
    double firstPageMs = -1;
    auto layout = ReportLayoutEngine::layoutNodes(big, ReportPageFormat(), nullptr, [&](int page) {
        if (page == 0)
            firstPageMs = timer.nsecsElapsed() / 1e6;
    });
    const double layoutMs = timer.nsecsElapsed() / 1e6;
    const double memoryAfter = BenchSupport::residentMegabytes();
    std::printf("  %d-page report: laid out in %.1f ms, first page after %.1f ms, %.1f KB resident "
                "per page\n",
                layout->pageCount(), layoutMs, firstPageMs,
                (memoryAfter - memoryBefore) * 1024 / std::max(1, layout->pageCount()));
    timer.restart();
    QByteArray pdf;
    ReportPDFWriter writer({ReportBaseWrapper(&big)}, 0, ReportPageFormat());
    writer.startExport([&](const Error &, const QByteArray &data) { pdf = data; });
    std::printf("  PDF of it: %.1f ms, %.1f MB\n", timer.nsecsElapsed() / 1e6, pdf.size() / 1048576.0);

    benchListReports(&context);
    benchGenealogyReports(&context);
}

// The three reports the comparison makes: our builder and the peer's report of the same kind.
struct PeerReport
{
    const char *builder;
    const char *peerName;
    const char *peerGenerationsKey;
};
const PeerReport peerReports[] = {
    {"DescendancyReportBuilder", "descend_report", "gen"},
    {"RegisterReportBuilder", "det_descendant_report", "gen"},
    {"AhnentafelReportBuilder", "ancestor_report", "maxgen"},
};

// The generations of the kinship report in the book, both ways (our report's default).
constexpr int kinshipGenerations = 4;

QString pdfName(const char *builder)
{
    return QString::fromLatin1(builder) + QStringLiteral(".pdf");
}

// One whole process of ours: open the package, build the three reports of the person and write
// each as PDF into the folder. Its exit code says how it went.
// Ends a process of ours with its result, without taking down the application and the
// program's objects one by one.
[[noreturn]] void endProcess(int result)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(result);
}

int writeReports(const QString &packagePath, const QString &uniqueID, int generations,
                 const QString &folder)
{
    CoreDataPackageController controller(QUrl::fromLocalFile(packagePath));
    if (controller.open())
        return 1;
    ManagedObjectContext *context = controller.managedObjectContext();
    if (!context->objectForUniqueID(uniqueID, QStringLiteral("Person")))
        return 2;
    for (const PeerReport &report : peerReports) {
        auto builder = ReportBuilderRegistry::createReportBuilder(QString::fromLatin1(report.builder));
        std::unique_ptr<BaseConfiguration> configuration(
            ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
        configuration->setValue(QStringLiteral("person"), uniqueID);
        configuration->setValue(QStringLiteral("generations"), generations);
        builder->setConfiguration(configuration.get());
        ReportBuildResult result = builder->buildReport(context);
        if (!result.container)
            return 3;
        QByteArray pdf;
        ReportPDFWriter writer({ReportBaseWrapper(result.container.get())}, 0, ReportPageFormat());
        writer.startExport([&](const Error &, const QByteArray &data) { pdf = data; });
        QFile file(QDir(folder).filePath(pdfName(report.builder)));
        if (pdf.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            return 4;
    }
    // The process ends once its files are written, as a command-line export does: the package
    // is closed but its tree is left to the system, which takes the memory back at once.
    ManagedObjectContext::setObjectsLeftToProcessEnd(true);
    return 0;
}

// One whole process of ours: open the package and write the book of four reports of the person
// (ahnentafel, descendancy, register and kinship) to the PDF file, as the book pane saves it.
int writeBook(const QString &packagePath, const QString &uniqueID, int generations, const QString &path)
{
    CoreDataPackageController controller(QUrl::fromLocalFile(packagePath));
    if (controller.open())
        return 1;
    ManagedObjectContext *context = controller.managedObjectContext();
    auto *person = static_cast<Person *>(context->objectForUniqueID(uniqueID, QStringLiteral("Person")));
    if (!person)
        return 2;
    const std::unique_ptr<Book> book = BenchSupport::fourReportBook(context, person, generations);
    BookController bookController(book.get(), context);
    ReportPDFWriter writer(bookController.currentReportBookWrappersForPDFExport(), ReportPDFWriter::BookMode,
                           ReportPageFormat());
    bool written = false;
    QEventLoop loop;
    writer.generatePDFFileAtPathWithCompletionHandler(path, [&](bool done, const Error &error) {
        written = done && error.isNull();
        if (!written)
            std::fprintf(stderr, "the book was not written: %s\n", qPrintable(error.localizedDescription()));
        loop.quit();
    });
    loop.exec();
    bookController.teardown();
    // The process ends once its files are written, as a command-line export does: the package
    // is closed but its tree is left to the system, which takes the memory back at once.
    ManagedObjectContext::setObjectsLeftToProcessEnd(true);
    return written && QFileInfo(path).size() > 0 ? 0 : 3;
}

// The pages of the PDF files, counted by their page objects.
int pdfPages(const QStringList &paths)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    int pages = 0;
    for (const QString &path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            pages += int(QString::fromLatin1(file.readAll()).count(page));
    }
    return pages;
}

QStringList reportFiles(const QString &folder)
{
    QStringList paths;
    for (const PeerReport &report : peerReports)
        paths << QDir(folder).filePath(pdfName(report.builder));
    return paths;
}

// Persons reached from person in at most generations steps, up (parents) or down (children).
int relativesWithin(Person *person, int generations, bool up)
{
    QSet<BaseObject *> seen{person};
    QList<BaseObject *> level{person};
    for (int g = 0; g < generations && !level.isEmpty(); ++g) {
        QList<BaseObject *> next;
        for (BaseObject *o : std::as_const(level)) {
            auto *p = static_cast<Person *>(o);
            for (BaseObject *r : up ? p->allParents() : p->allChildren())
                if (!seen.contains(r)) {
                    seen.insert(r);
                    next.append(r);
                }
        }
        level = std::move(next);
    }
    return int(seen.size()) - 1;
}

struct PeerSubject
{
    const char *why;
    QString uniqueID;
    int ancestors = 0;
    int descendants = 0;
    QString peerID; // the peer's ID of the person
};

// A tree both programs have imported from the same GEDCOM file, each into its own store.
struct PeerTree
{
    QString gramps;
    QString package;  // ours
    QString peerHome; // the peer's home, holding its database "bench"
    QList<PeerSubject> subjects;
    int generations = 10;
    int pairs = 3;
};

// Runs of both programs alternate, pair after pair, so that a load on the machine falls on both;
// each side's figure is its median.
struct PairedTimes
{
    QList<qint64> ours, theirs;
    double ourPeak = -1, peerPeak = -1;
    static qint64 median(QList<qint64> times)
    {
        std::sort(times.begin(), times.end());
        return times.isEmpty() ? -1 : times[times.size() / 2];
    }
};

// The peer's ID of the record whose xref is given: its number zero-padded to four digits, as the
// peer numbers what it imports ("I12" is "I0012", "I0012" stays so).
QString peerIDOfXref(const QString &xref)
{
    return QStringLiteral("I%1").arg(xref.mid(1).toInt(), 4, 10, QLatin1Char('0'));
}

// The peer's verdict on its own output: it says when a report could not be written but still
// ends well, so its files are looked at too.
bool peerWroteAll(const QByteArray &output, const QStringList &paths)
{
    if (output.contains("Failed to write report") || output.contains("Failed to make"))
        return false;
    for (const QString &path : paths)
        if (QFileInfo(path).size() == 0)
            return false;
    return true;
}

// Times tree.pairs alternating runs of our child process (mode) and the peer with its arguments;
// outputs are the files each side writes (checked after every run). False when a run failed.
bool timePairs(const PeerTree &tree, const QStringList &ourArguments, const QStringList &peerArguments,
               const QStringList &ourFiles, const QStringList &peerFiles, PairedTimes *times)
{
    for (int pair = 0; pair < tree.pairs; ++pair) {
        for (const QString &path : ourFiles + peerFiles)
            QFile::remove(path);
        double peak = -1;
        const qint64 ours = BenchSupport::timeProcess(QCoreApplication::applicationFilePath(), ourArguments,
                                                      600 * 1000, "ours", nullptr, &peak);
        if (ours < 0)
            return false;
        times->ours.append(ours);
        times->ourPeak = std::max(times->ourPeak, peak);
        // The limit: two minutes, or thirty times our time when that is longer.
        QByteArray output;
        const qint64 theirs = BenchSupport::timeProcess(tree.gramps, peerArguments, std::max<qint64>(120 * 1000, ours * 30),
                                                        "gramps", &output, &peak, tree.peerHome);
        if (theirs < 0)
            return false;
        if (!peerWroteAll(output, peerFiles)) {
            std::printf("    gramps did not write everything, no comparison:\n%s\n", output.trimmed().constData());
            return false;
        }
        times->theirs.append(theirs);
        times->peerPeak = std::max(times->peerPeak, peak);
    }
    return true;
}

void printPairs(const char *ours, const char *theirs, const PairedTimes &times, int ourPages, int peerPages,
                const char *what)
{
    auto list = [](const QList<qint64> &values) {
        QStringList texts;
        for (qint64 v : values)
            texts << QString::number(v);
        return texts.join(QStringLiteral(", "));
    };
    const qint64 our = PairedTimes::median(times.ours);
    const qint64 their = PairedTimes::median(times.theirs);
    std::printf("    ours:   %s in %lld ms (median of %s), peak %.1f MB, %d pages\n", ours, our,
                qPrintable(list(times.ours)), times.ourPeak, ourPages);
    std::printf("    gramps: %s in %lld ms (median of %s), peak %.1f MB, %d pages\n", theirs, their,
                qPrintable(list(times.theirs)), times.peerPeak, peerPages);
    const double ratio = double(their) / double(std::max<qint64>(1, our));
    std::printf("    gramps takes %.1fx our whole process's time (>= 10x: %s), %.1fx its peak memory\n", ratio,
                BenchSupport::verdict(ratio >= 10, what), times.peerPeak / std::max(1.0, times.ourPeak));
    std::fflush(stdout);
}

// Our three reports of one person against the peer's, as whole processes on the stores each
// imported from the same file.
void compareReportsOfPerson(const PeerTree &tree, const PeerSubject &subject)
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString ourFolder = dir.filePath(QStringLiteral("ours"));
    const QString peerFolder = dir.filePath(QStringLiteral("peer"));
    dir.mkpath(ourFolder);
    dir.mkpath(peerFolder);
    QStringList arguments{QStringLiteral("-O"), QStringLiteral("bench")};
    for (const PeerReport &report : peerReports)
        arguments << QStringLiteral("-a") << QStringLiteral("report") << QStringLiteral("-p")
                  << QStringLiteral("name=%1,pid=%2,%3=%4,off=pdf,of=%5")
                         .arg(QString::fromLatin1(report.peerName), subject.peerID,
                              QString::fromLatin1(report.peerGenerationsKey), QString::number(tree.generations),
                              QDir(peerFolder).filePath(pdfName(report.builder)));
    PairedTimes times;
    if (!timePairs(tree,
                   {QStringLiteral("--reports"), tree.package, subject.uniqueID, QString::number(tree.generations),
                    ourFolder},
                   arguments, reportFiles(ourFolder), reportFiles(peerFolder), &times))
        return;
    printPairs("open, the three reports and their PDFs", "open, the same three reports as PDF", times,
               pdfPages(reportFiles(ourFolder)), pdfPages(reportFiles(peerFolder)), "reports against gramps");
}

// The peer's saved book of the same four reports of the person, in its home's book list: the
// peer makes a book from the command line only by the name of a saved one.
bool savePeerBook(const PeerTree &tree, const PeerSubject &subject)
{
    const QDir peerDir(QDir(tree.peerHome).filePath(QStringLiteral(".gramps")));
    peerDir.mkpath(QStringLiteral("."));
    QFile file(peerDir.filePath(QStringLiteral("books.xml")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QString pid = subject.peerID.toHtmlEscaped();
    auto item = [&](const char *name, const QList<QPair<const char *, int>> &numbers) {
        QString xml = QStringLiteral("    <item name=\"%1\" trans_name=\"%1\">\n").arg(QString::fromLatin1(name));
        xml += QStringLiteral("      <option name=\"pid\" type=\"unicode\" value=\"%1\"/>\n").arg(pid);
        for (const auto &number : numbers)
            xml += QStringLiteral("      <option name=\"%1\" type=\"int\" value=\"%2\"/>\n")
                       .arg(QString::fromLatin1(number.first))
                       .arg(number.second);
        return xml + QStringLiteral("      <style name=\"default\"/>\n    </item>\n");
    };
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<booklist>\n"
                                 "  <book name=\"bench\" database=\"bench\">\n");
    xml += item("ancestor_report", {{"maxgen", tree.generations}});
    xml += item("descend_report", {{"gen", tree.generations}});
    xml += item("det_descendant_report", {{"gen", tree.generations}});
    xml += item("kinship_report", {{"maxdescend", kinshipGenerations}, {"maxascend", kinshipGenerations}});
    xml += QStringLiteral("  </book>\n</booklist>\n");
    return file.write(xml.toUtf8()) > 0;
}

// The book of the four reports of one person as one PDF, against the peer's book of the same.
void compareBookOfPerson(const PeerTree &tree, const PeerSubject &subject)
{
    if (!savePeerBook(tree, subject)) {
        std::printf("    the peer's book could not be saved in its home: no book comparison\n");
        return;
    }
    QTemporaryDir temp;
    const QString ourFile = QDir(temp.path()).filePath(QStringLiteral("ours.pdf"));
    const QString peerFile = QDir(temp.path()).filePath(QStringLiteral("peer.pdf"));
    PairedTimes times;
    if (!timePairs(tree,
                   {QStringLiteral("--book"), tree.package, subject.uniqueID, QString::number(tree.generations),
                    ourFile},
                   {QStringLiteral("-O"), QStringLiteral("bench"), QStringLiteral("-a"), QStringLiteral("book"),
                    QStringLiteral("-p"), QStringLiteral("name=bench,off=pdf,of=%1").arg(peerFile)},
                   {ourFile}, {peerFile}, &times))
        return;
    printPairs("open, the book of the four reports as one PDF", "open, its book of the same four reports as one PDF",
               times, pdfPages({ourFile}), pdfPages({peerFile}), "book against gramps");
}

// The subjects of the comparison in a tree: the person with most relatives both ways within the
// generations, and the person with most descendants.
QList<PeerSubject> chooseSubjects(ManagedObjectContext *context, int generations)
{
    PeerSubject balanced{"the person with most relatives both ways", {}, 0, 0, {}};
    PeerSubject widest{"the person with most descendants", {}, 0, 0, {}};
    // Both ways: the larger min(ancestors, descendants) within the generations, the larger sum on
    // a tie. Only persons with parents, so that the ancestor report has a person.
    for (BaseObject *o : context->allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        if (p->allParents().empty() || p->allChildren().empty())
            continue;
        const int up = relativesWithin(p, generations, true);
        const int down = relativesWithin(p, generations, false);
        const int least = std::min(balanced.ancestors, balanced.descendants);
        if (balanced.uniqueID.isEmpty() || std::min(up, down) > least
            || (std::min(up, down) == least && up + down > balanced.ancestors + balanced.descendants))
            balanced = {balanced.why, p->uniqueID(), up, down};
        if (widest.uniqueID.isEmpty() || down > widest.descendants)
            widest = {widest.why, p->uniqueID(), up, down};
    }
    QList<PeerSubject> subjects;
    for (const PeerSubject &subject : {balanced, widest})
        if (!subject.uniqueID.isEmpty())
            subjects.append(subject);
    return subjects;
}

// Our reports and book against the peer's as whole processes on the GEDCOM file, when the peer is
// installed: each program imports the file into its own store once (untimed), then both make
// the same reports of each subject.
void compareWithPeerOnFile(const QString &gedcom, int pairs, int generations = 10)
{
    PeerTree tree;
    tree.gramps = QStandardPaths::findExecutable(QStringLiteral("gramps"));
    if (tree.gramps.isEmpty()) {
        std::printf("gramps not installed: the comparison with it is skipped\n");
        return;
    }
    tree.generations = generations;
    tree.pairs = pairs;
    QTemporaryDir temp;
    const QDir dir(temp.path());
    tree.package = dir.filePath(QStringLiteral("Tree.alrpkg"));
    int persons = 0;
    {
        CoreDataPackageController controller(QUrl::fromLocalFile(tree.package));
        if (controller.open())
            return;
        ManagedObjectContext *context = controller.managedObjectContext();
        context->setUndoRegistrationEnabled(false);
        GedcomImporter importer(context);
        importer.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
        if (Error e = importer.importFileAtPath(gedcom)) {
            std::printf("  our import failed: %s\n", qPrintable(e.localizedDescription()));
            return;
        }
        persons = context->countForEntity(QStringLiteral("Person"));
        tree.subjects = chooseSubjects(context, generations);
        // The peer's ID of each subject, from the xref of the record it was made from.
        QHash<QString, QString> xrefOfPerson;
        QFile file(gedcom);
        if (!file.open(QIODevice::ReadOnly))
            return;
        static const QRegularExpression record(QStringLiteral("^0 @([^@]+)@ INDI\\b"));
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            const QRegularExpressionMatch match = record.match(line);
            if (match.hasMatch())
                if (BaseObject *object = importer.objectForXref(match.captured(1)))
                    xrefOfPerson.insert(object->uniqueID(), match.captured(1));
        }
        for (PeerSubject &subject : tree.subjects)
            subject.peerID = peerIDOfXref(xrefOfPerson.value(subject.uniqueID));
        if (controller.save())
            return;
    }
    std::printf("reports against gramps: %s, %d persons, GEDCOM %.1f MB; %d alternating pairs per comparison, "
                "medians\n",
                qPrintable(QFileInfo(gedcom).fileName()), persons, QFileInfo(gedcom).size() / 1048576.0, pairs);
    tree.peerHome = dir.filePath(QStringLiteral("peer-home"));
    dir.mkpath(tree.peerHome);
    const qint64 imported = BenchSupport::timeProcess(
        tree.gramps, {QStringLiteral("-y"), QStringLiteral("-C"), QStringLiteral("bench"), QStringLiteral("-i"), gedcom},
        3600 * 1000, "gramps", nullptr, nullptr, tree.peerHome);
    if (imported < 0)
        return;
    std::printf("  gramps imported it in %lld ms (not counted)\n", imported);
    std::fflush(stdout);
    for (const PeerSubject &subject : std::as_const(tree.subjects)) {
        std::printf("  %s: %d ancestors and %d descendants in %d generations (%s in gramps, %s here)\n",
                    subject.why, subject.ancestors, subject.descendants, generations, qPrintable(subject.peerID),
                    qPrintable(subject.uniqueID));
        compareReportsOfPerson(tree, subject);
        compareBookOfPerson(tree, subject);
    }
}

// The same on a synthetic tree of the given size, exported to GEDCOM.
void compareWithPeer(int personCount, int pairs)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gramps")).isEmpty()) {
        std::printf("gramps not installed: the comparison with it is skipped\n");
        return;
    }
    QTemporaryDir temp;
    const QString gedcom = QDir(temp.path()).filePath(QStringLiteral("Tree%1.ged").arg(personCount));
    {
        ManagedObjectContext context;
        SyntheticTreeOptions options;
        options.personCount = personCount;
        SyntheticTreeGenerator::generate(&context, options);
        GedcomExporter exporter(gedcom, &context);
        if (Error e = exporter.exportGedcom()) {
            std::printf("peer comparison: export failed: %s\n", qPrintable(e.localizedDescription()));
            return;
        }
    }
    compareWithPeerOnFile(gedcom, pairs);
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program does: the font configuration is read while the package opens.
    FontConfigLoader::start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ReportBuilderRegistry::registerConfigurationClasses();
    QStringList args = app.arguments().mid(1);
    if (args.size() == 5 && args[0] == u"--reports")
        endProcess(writeReports(args[1], args[2], args[3].toInt(), args[4]));
    if (args.size() == 5 && args[0] == u"--book")
        endProcess(writeBook(args[1], args[2], args[3].toInt(), args[4]));
    BenchSupport::headline("bench_reports: reports built, laid out and written on synthetic trees; our whole "
                           "process against gramps's for the same reports and book where gramps is installed");
    int pairs = 3;
    const qsizetype pairsAt = args.indexOf(QStringLiteral("--pairs"));
    if (pairsAt >= 0 && pairsAt + 1 < args.size()) {
        pairs = std::max(1, args[pairsAt + 1].toInt());
        args.remove(pairsAt, 2);
    }
    if (!args.isEmpty() && args[0] == u"--peer") {
        compareWithPeer(args.size() > 1 ? args[1].toInt() : 10000, pairs);
        return BenchSupport::finish();
    }
    if (args.size() == 2 && args[0] == u"--peer-file") {
        compareWithPeerOnFile(args[1], pairs);
        return BenchSupport::finish();
    }
    for (int size : BenchSupport::treeSizesFromArguments(argc, argv))
        run(size);
    benchRoyalLines();
    compareWithPeer(10000, pairs);
    return BenchSupport::finish();
}
