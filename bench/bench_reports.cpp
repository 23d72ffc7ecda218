// Report benchmark: on synthetic trees, the person report of the person with most events and
// the family group sheet of the family with most children (build and lay out), then a report
// of about 200 pages made from the tree: lay-out time, time to its first page, PDF time, and
// resident memory per laid-out page. Then the list reports: the person list of all persons
// (build, lay-out with its first page, CSV, PDF, resident memory above the open tree, the
// time to paint a page on screen) and the plausibility list; and the genealogy reports: the
// ahnentafel of 12 generations, the register of the founder with most descendants, the
// status report, and the 30-generation ahnentafel of the royal-lines fixture.
// Last, where the `gramps` command is installed, the descendant, detailed descendant (register)
// and ancestor (ahnentafel) reports of one person, written to PDF, as whole processes of both
// programs on the same GEDCOM file, each imported once into the program's own store first.
//   bench_reports [persons ...]      default: 10000 100000
//   bench_reports --peer persons     only the comparison with `gramps` (default 10000)
//   bench_reports --reports <package> <person unique ID> <generations> <folder>
//                                    one process of ours: open, write the three reports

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

#include "support/BenchSupport.h"

#include <QDir>
#include <QElapsedTimer>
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

QString pdfName(const char *builder)
{
    return QString::fromLatin1(builder) + QStringLiteral(".pdf");
}

// One whole process of ours: open the package, build the three reports of the person and write
// each as PDF into the folder. Its exit code says how it went.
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
    return 0;
}

// The pages of the PDF files the reports were written to, counted by their page objects.
int pdfPages(const QString &folder)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    int pages = 0;
    for (const PeerReport &report : peerReports) {
        QFile file(QDir(folder).filePath(pdfName(report.builder)));
        if (file.open(QIODevice::ReadOnly))
            pages += int(QString::fromLatin1(file.readAll()).count(page));
    }
    return pages;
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

// The peer's ID of the person the GEDCOM file gives this unique ID: the number of the record's
// xref, zero-padded to four digits as the peer numbers what it imports ("@I12@" is "I0012").
QString peerIDOfPerson(const QString &gedcomPath, const QString &uniqueID)
{
    QFile file(gedcomPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray record;
    const QByteArray uidLine = "1 _UID " + uniqueID.toUtf8();
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("0 @I") && line.endsWith("@ INDI"))
            record = line.mid(4, line.indexOf('@', 3) - 4);
        else if (line.startsWith("0 "))
            record.clear();
        else if (!record.isEmpty() && line == uidLine)
            return QStringLiteral("I%1").arg(record.toInt(), 4, 10, QLatin1Char('0'));
    }
    return {};
}

struct PeerSubject
{
    const char *why;
    QString uniqueID;
    int ancestors = 0;
    int descendants = 0;
};

// Our three reports of one person against the peer's, as whole processes on the stores each
// imported from the same file.
void compareReportsOfPerson(const QString &gramps, const QString &package, const QString &peerHome,
                            const QString &gedcom, const PeerSubject &subject, int generations)
{
    const QString peerID = peerIDOfPerson(gedcom, subject.uniqueID);
    std::printf("  %s: %d ancestors and %d descendants in %d generations (%s in gramps)\n",
                subject.why, subject.ancestors, subject.descendants, generations, qPrintable(peerID));
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString ourFolder = dir.filePath(QStringLiteral("ours"));
    const QString peerFolder = dir.filePath(QStringLiteral("peer"));
    dir.mkpath(ourFolder);
    dir.mkpath(peerFolder);
    double ourPeak = -1, peerPeak = -1;
    const qint64 ours = BenchSupport::timeProcess(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--reports"), package, subject.uniqueID, QString::number(generations), ourFolder},
        600 * 1000, "ours", nullptr, &ourPeak);
    if (ours < 0)
        return;
    std::printf("    ours:   open, the three reports and their PDFs in %lld ms, peak %.1f MB, %d pages\n",
                ours, ourPeak, pdfPages(ourFolder));
    QStringList arguments{QStringLiteral("-O"), QStringLiteral("bench")};
    for (const PeerReport &report : peerReports)
        arguments << QStringLiteral("-a") << QStringLiteral("report") << QStringLiteral("-p")
                  << QStringLiteral("name=%1,pid=%2,%3=%4,off=pdf,of=%5")
                         .arg(QString::fromLatin1(report.peerName), peerID,
                              QString::fromLatin1(report.peerGenerationsKey),
                              QString::number(generations),
                              QDir(peerFolder).filePath(pdfName(report.builder)));
    // The limit: two minutes, or thirty times our time when that is longer.
    QByteArray output;
    const qint64 theirs = BenchSupport::timeProcess(gramps, arguments, std::max<qint64>(120 * 1000, ours * 30),
                                                    "gramps", &output, &peerPeak, peerHome);
    if (theirs < 0)
        return;
    // The peer says when a report could not be written but still ends well: look at its files.
    for (const PeerReport &report : peerReports)
        if (output.contains("Failed to write report")
            || QFileInfo(QDir(peerFolder).filePath(pdfName(report.builder))).size() == 0) {
            std::printf("    gramps did not write all three reports, no comparison:\n%s\n",
                        output.trimmed().constData());
            return;
        }
    std::printf("    gramps: open, the same three reports as PDF in %lld ms, peak %.1f MB, %d pages\n",
                theirs, peerPeak, pdfPages(peerFolder));
    const double ratio = double(theirs) / double(std::max<qint64>(1, ours));
    std::printf("    gramps takes %.1fx our whole process's time (>= 10x: %s), %.1fx its peak memory\n",
                ratio, BenchSupport::verdict(ratio >= 10, "reports against gramps"),
                peerPeak / std::max(1.0, ourPeak));
}

// Our three reports against the peer's as whole processes, when the peer is installed: of the
// person with most relatives both ways, and of the person with most descendants.
void compareWithPeer(int personCount, int generations = 10)
{
    const QString gramps = QStandardPaths::findExecutable(QStringLiteral("gramps"));
    if (gramps.isEmpty()) {
        std::printf("gramps not installed: the comparison with it is skipped\n");
        return;
    }
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString gedcom = dir.filePath(QStringLiteral("Tree.ged"));
    PeerSubject balanced{"the person with most relatives both ways", {}};
    PeerSubject widest{"the person with most descendants", {}};
    {
        ManagedObjectContext context;
        SyntheticTreeOptions options;
        options.personCount = personCount;
        SyntheticTreeGenerator::generate(&context, options);
        // Both ways: the larger min(ancestors, descendants) within the generations, the larger
        // sum on a tie. Only persons with parents, so that the ancestor report has a person.
        for (BaseObject *o : context.allPersonsInContext()) {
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
        GedcomExporter exporter(gedcom, &context);
        if (Error e = exporter.exportGedcom()) {
            std::printf("peer comparison: export failed: %s\n", qPrintable(e.localizedDescription()));
            return;
        }
    }
    std::printf("reports against gramps: %d persons, GEDCOM %.1f MB\n", personCount,
                QFileInfo(gedcom).size() / 1048576.0);
    // Each program imports the file into its own store once, untimed here.
    const QString package = dir.filePath(QStringLiteral("Tree.alrpkg"));
    {
        CoreDataPackageController controller(QUrl::fromLocalFile(package));
        if (controller.open())
            return;
        controller.managedObjectContext()->setUndoRegistrationEnabled(false);
        GedcomImporter importer(controller.managedObjectContext());
        importer.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
        if (Error e = importer.importFileAtPath(gedcom)) {
            std::printf("  our import failed: %s\n", qPrintable(e.localizedDescription()));
            return;
        }
        if (controller.save())
            return;
    }
    const QString peerHome = dir.filePath(QStringLiteral("peer-home"));
    dir.mkpath(peerHome);
    const qint64 imported = BenchSupport::timeProcess(
        gramps, {QStringLiteral("-y"), QStringLiteral("-C"), QStringLiteral("bench"), QStringLiteral("-i"), gedcom},
        3600 * 1000, "gramps", nullptr, nullptr, peerHome);
    if (imported < 0)
        return;
    std::printf("  gramps imported it in %lld ms (not counted)\n", imported);
    for (const PeerSubject &subject : {balanced, widest})
        compareReportsOfPerson(gramps, package, peerHome, gedcom, subject, generations);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ReportBuilderRegistry::registerConfigurationClasses();
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 5 && args[0] == u"--reports")
        return writeReports(args[1], args[2], args[3].toInt(), args[4]);
    BenchSupport::headline("bench_reports: reports built, laid out and written on synthetic trees; our whole "
                           "process against gramps's for the same reports where gramps is installed");
    if (!args.isEmpty() && args[0] == u"--peer") {
        compareWithPeer(args.size() > 1 ? args[1].toInt() : 10000);
        return BenchSupport::finish();
    }
    for (int size : BenchSupport::treeSizesFromArguments(argc, argv))
        run(size);
    benchRoyalLines();
    compareWithPeer(10000);
    return BenchSupport::finish();
}
