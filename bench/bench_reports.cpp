// Report benchmark: on synthetic trees, the person report of the person with most events and
// the family group sheet of the family with most children (build and lay out), then a report
// of about 200 pages made from the tree: lay-out time, time to its first page, PDF time, and
// resident memory per laid-out page.
//   bench_reports [persons ...]      default: 10000 100000

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/configuration/ConfigurationController.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportWriters.h"

#include "support/BenchSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>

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
    return 0;
}
