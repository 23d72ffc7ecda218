// Report benchmark: on synthetic trees, the person report of the person with most events and
// the family group sheet of the family with most children (build and lay out), then a report
// of about 200 pages made from the tree: lay-out time, time to its first page, PDF time, and
// resident memory per laid-out page. Then the list reports: the person list of all persons
// (build, lay-out with its first page, CSV, PDF, resident memory above the open tree, the
// time to paint a page on screen) and the plausibility list; and the genealogy reports: the
// ahnentafel of 12 generations, the register of the founder with most descendants, the
// status report, and the 30-generation ahnentafel of the royal-lines fixture.
//   bench_reports [persons ...]      default: 10000 100000

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/RoyalLinesTreeGenerator.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/configuration/ConfigurationController.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPageRenderer.h"
#include "core/reports/ReportWriters.h"

#include "support/BenchSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QPainter>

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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ReportBuilderRegistry::registerConfigurationClasses();
    for (int size : BenchSupport::treeSizesFromArguments(argc, argv))
        run(size);
    benchRoyalLines();
    // Reports are not compared with another program's here (bench_gedcom compares the import
    // with `gramps` when it is installed): say so rather than suggest a comparison.
    std::printf("no comparison with another program's reports is made by this benchmark\n");
    return 0;
}
