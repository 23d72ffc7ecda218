// Chart benchmark: on synthetic trees, the ancestor chart of the person with the deepest
// ancestry (10 generations), the full descendant chart of the founder with most descendants
// and the hourglass of the same person: gather (main thread) and layout (worker) timed apart,
// boxes, links and the heap each chart holds (with the peak resident memory); the ancestor chart
// also of a full 10-generation pedigree and of a royal-style collapsed pedigree grafted onto the
// tree; then drawing the descendant chart whole to a
// 4000 × 4000 picture and to PDF, a repaint of a window-sized region, storing and reading the
// chart back. Last the royal-lines tree: a 30-generation ancestor chart over heavy pedigree
// collapse. On each synthetic tree also every distribution and statistics kind (the slowest
// printed), a timeline of 1 000 persons and the capped "everyone" timeline.
//   bench_charts [persons ...]      default: 10000 100000

#include "core/charts/AncestorChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartRenderer.h"
#include "core/charts/ChartsPDFCGContextViewer.h"
#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"
#include "core/charts/DescendantChartBuilder.h"
#include "core/charts/DistributionChartBuilder.h"
#include "core/charts/FanChartBuilder.h"
#include "core/charts/FractalCircularTreeChartsBuilder.h"
#include "core/charts/FractalFractalTreeChartsBuilder.h"
#include "core/charts/FractalHTreeChartsBuilder.h"
#include "core/charts/FractalHVTreeChartsBuilder.h"
#include "core/charts/FractalSymmetricalTreeChartsBuilder.h"
#include "core/charts/GenogramChartBuilder.h"
#include "core/charts/RelationshipChartBuilder.h"
#include "core/relations/RelationshipPathFinder.h"
#include "core/reports/LocalizationManager.h"
#include "core/charts/StatisticsChartBuilder.h"
#include "core/charts/TimelineChartBuilder.h"
#include "core/charts/HourglassChartBuilder.h"
#include "core/charts/TreeChartBuilder.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/RoyalLinesTreeGenerator.h"
#include "core/model/SyntheticTreeGenerator.h"

#include "support/BenchSupport.h"

#include <QElapsedTimer>
#include <QSet>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

// Result of one chart build. It shares ownership of the chart, so the chart stays on the heap, and
// in the heap figure, until the container is reset or the figures go out of scope.
struct ChartFigures
{
    double gatherMs = 0, layoutMs = 0;
    int boxes = 0, links = 0, snapshotPersons = 0;
    std::shared_ptr<ChartCompositorObjectsContainer> container;
};

// Configures the builder, gathers on the calling thread, lays out from the gathered input alone,
// then counts what was built. The person must not be null and gathering must yield an input, since
// both are used directly. The values are applied after the person key, so an entry with that key
// would replace the person.
ChartFigures runChart(BasePersonBasedChartBuilder &builder, ManagedObjectContext *context,
                      Person *person, const QVariantMap &values)
{
    ChartFigures f;
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder.configurationClassName()));
    configuration->setValue(BasePersonBasedChartBuilderConfiguration::PersonKey, person->uniqueID());
    for (auto it = values.begin(); it != values.end(); ++it)
        configuration->setValue(it.key(), it.value());
    builder.setConfiguration(configuration.get());
    QElapsedTimer t;
    t.start();
    Error error;
    auto input = builder.gatherBuildInput(context, &error);
    f.gatherMs = t.nsecsElapsed() / 1e6;
    // The cast relies on the person-based builders answering a PersonBuildInput. The count
    // includes the start person, which is why callers subtract 1 to get the number of ancestors.
    f.snapshotPersons =
        static_cast<const BasePersonBasedChartBuilder::PersonBuildInput &>(*input).snapshot.persons.size();
    // Restarted after the snapshot is counted, so that reading belongs to neither of the two
    // times.
    t.restart();
    std::atomic_bool cancelled{false};
    f.container = builder.buildContainer(*input, cancelled);
    f.layoutMs = t.nsecsElapsed() / 1e6;
    f.boxes = f.container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable().size();
    // Walks the whole object tree with a stack of its own, so a deeply nested chart does not
    // deepen the call stack. The layout time is already taken, so the counting is not part of it.
    std::vector<BaseChartCompositorObject *> stack{f.container->rootNode()};
    while (!stack.empty()) {
        BaseChartCompositorObject *o = stack.back();
        stack.pop_back();
        // The comparison adds 1 for a link and 0 for any other kind.
        f.links += o->kind() == BaseChartCompositorObject::LinkKind;
        for (const auto &s : o->subObjects())
            stack.push_back(s.get());
    }
    // The configuration dies when this function returns, but the caller's builder lives on and may
    // be used again, as the ancestor builder is, so it must not keep the pointer.
    builder.setConfiguration(nullptr);
    return f;
}

// The least work of gathering a chart: a breadth-first walk over parents (or children) up to
// the given depth, reading each person's name and dates once, as the chart's boxes show them.
double plainWalkMilliseconds(Person *start, bool descendants, int generations, size_t *persons)
{
    QElapsedTimer t;
    t.start();
    // Entries are never removed: the index below is the reading end of the queue. At the end its
    // size is therefore the number of distinct persons reached, the start included.
    std::vector<std::pair<Person *, int>> queue{{start, 0}};
    QSet<Person *> seen{start};
    // The summed text lengths flow into the person count through (sum < 0), which adds 0 because
    // lengths are not negative. That gives the reads a visible use, so the compiler cannot drop
    // them as dead work.
    qsizetype sum = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
        // Copied rather than bound by reference: the push_back below can reallocate the vector,
        // which would leave a reference into it dangling.
        const auto [person, depth] = queue[i];
        sum += person->fullName().size() + person->cachedBirthDate().size() + person->cachedDeathDate().size();
        // Persons at the depth limit are still read but not expanded. With 10 generations the
        // start has depth 0 and the last persons read have depth 10.
        if (depth >= generations)
            continue;
        for (BaseObject *o : descendants ? person->allChildren() : person->allParents()) {
            auto *next = static_cast<Person *>(o);
            // Marked when queued, not when read, so a person reached along two lines enters the
            // queue once, at the smallest depth.
            if (!seen.contains(next)) {
                seen.insert(next);
                queue.push_back({next, depth + 1});
            }
        }
    }
    *persons = queue.size() + (sum < 0);
    return t.nsecsElapsed() / 1e6;
}

// A chart's gathering against the plain walk of the same persons: within ratio times it, or
// within a frame (16 ms) where both are short.
void againstPlainWalk(const char *what, const ChartFigures &f, Person *start, bool descendants,
                      int generations, double ratio)
{
    size_t persons = 0;
    double plain = plainWalkMilliseconds(start, descendants, generations, &persons);
    // The fastest of three walks is the yardstick, which damps noise and cold caches. The
    // gathering was timed once, so the comparison leans towards the stricter side.
    for (int i = 0; i < 2; ++i)
        plain = std::min(plain, plainWalkMilliseconds(start, descendants, generations, &persons));
    // With ratio 10 and a plain walk of 3 ms, a gathering of up to 30 ms passes. With a walk of
    // 0.5 ms the ratio would allow 5 ms, but anything under 16 ms still passes.
    const bool met = f.gatherMs <= ratio * plain || f.gatherMs < 16;
    std::printf("    gather %.2fx the plain walk of the same %zu persons (%.1f ms)   (<= %gx or < 16 ms: %s)\n",
                plain > 0 ? f.gatherMs / plain : 0.0, persons, plain, ratio,
                BenchSupport::verdict(met, what));
}

// heapBeforeMb: the heap in use before the chart was built (the chart is still held): what the
// heap holds for it, and the process's peak resident memory so far.
void print(const char *what, const ChartFigures &f, double heapBeforeMb)
{
    const double memory = BenchSupport::heapMegabytesInUse() - heapBeforeMb;
    // The size per box is spread over boxes and links together: 10 MB for 4000 boxes and 1000
    // links prints 10 * 1024 / 5000 = 2.05 KB. A chart without boxes prints 0 instead of dividing.
    std::printf("  %-34s gather %8.1f ms  layout %8.1f ms  total %8.1f ms  boxes %7d  links %6d  "
                "heap +%.1f MB (%.2f KB/box), peak resident %.0f MB\n",
                what, f.gatherMs, f.layoutMs, f.gatherMs + f.layoutMs, f.boxes, f.links, memory,
                f.boxes ? memory * 1024 / (f.boxes + f.links) : 0.0,
                BenchSupport::peakResidentMegabytes());
}

// One build of a whole-tree chart: gather and layout together, in milliseconds.
double runWholeTreeChart(BaseChartBuilder &builder, ManagedObjectContext *context, const QVariantMap &values,
                         int *objects = nullptr)
{
    // Unlike runChart this sets no person; the chart is described by the passed values alone. The
    // container is local, so the chart is released on return and each kind is measured without the
    // one before it.
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder.configurationClassName()));
    for (auto it = values.begin(); it != values.end(); ++it)
        configuration->setValue(it.key(), it.value());
    builder.setConfiguration(configuration.get());
    QElapsedTimer t;
    t.start();
    Error error;
    auto input = builder.gatherBuildInput(context, &error);
    std::atomic_bool cancelled{false};
    // When gathering yields no input the layout is skipped, the object count becomes 0 and the
    // time spent so far is still answered.
    auto container = input ? builder.buildContainer(*input, cancelled) : nullptr;
    const double ms = t.nsecsElapsed() / 1e6;
    if (objects)
        *objects = container ? container->objectsCount() : 0;
    builder.setConfiguration(nullptr);
    return ms;
}

// Every distribution and statistics kind and two timelines; answers the slowest kind's time.
double runWholeTreeCharts(ManagedObjectContext *context)
{
    double worst = 0;
    QString worstKind;
    // Taken before the first kind. As each chart is released after its build, the difference
    // printed later is what stays allocated after all kinds, not the size of one chart.
    const double before = BenchSupport::heapMegabytesInUse();
    // The two builders differ only in their list of kinds and in the configuration key that
    // selects one, so both pass through this loop and compete for the same worst time.
    const auto runKinds = [&](BaseChartBuilder &builder, const QStringList &kinds, const QString &key) {
        for (const QString &kind : kinds) {
            // Such an entry in the list does not name a kind, so there is nothing to build for it.
            if (kind == QLatin1String("---"))
                continue;
            const double ms = runWholeTreeChart(builder, context, {{key, kind}});
            if (ms > worst)
                worst = ms, worstKind = kind;
        }
    };
    DistributionChartBuilder distribution;
    runKinds(distribution, DistributionChartBuilder::allDistributionTypeIdentifiers(),
             DistributionChartBuilderConfiguration::DistributionTypeIdentifierKey);
    StatisticsChartBuilder statistics;
    runKinds(statistics, StatisticsChartBuilder::allStatisticsTypeIdentifiers(),
             StatisticsChartBuilderConfiguration::StatisticTypeIdentifierKey);
    std::printf("  distribution and statistics kinds (each alone): slowest %s %.1f ms  heap left "
                "+%.1f MB, peak resident %.0f MB\n",
                qPrintable(worstKind), worst, BenchSupport::heapMegabytesInUse() - before,
                BenchSupport::peakResidentMegabytes());
    TimelineChartBuilder timeline;
    int objects = 0;
    // The timelines' times are printed only. They do not enter the worst time, so the growth check
    // in main compares distribution and statistics kinds alone.
    double ms = runWholeTreeChart(timeline, context,
                                  {{TimelineChartBuilderConfiguration::PersonSelectionKey, TimelineChartBuilder::Everyone},
                                   {TimelineChartBuilderConfiguration::AlignmentKey, TimelineChartBuilder::AlignOnCalendar}},
                                  &objects);
    std::printf("  timeline of everyone (capped at %d persons): %.1f ms, %d objects\n",
                TimelineChartBuilder::MaximumPersons, ms, objects);
    ms = runWholeTreeChart(timeline, context,
                           {{TimelineChartBuilderConfiguration::PersonSelectionKey, TimelineChartBuilder::BornInPeriod},
                            {TimelineChartBuilderConfiguration::FromYearKey, -5000},
                            {TimelineChartBuilderConfiguration::ToYearKey, 3000},
                            {TimelineChartBuilderConfiguration::AlignmentKey, TimelineChartBuilder::AlignByBirth}},
                           &objects);
    std::printf("  timeline of 1 000 persons aligned by birth: %.1f ms, %d objects  resident %.1f MB\n", ms,
                objects, BenchSupport::residentMegabytes());
    return worst;
}

// A person as many parent and child links away from the start as asked (breadth first), or null.
Person *personLinksAway(Person *start, int links)
{
    // Serves both as the distance table and as the set of persons already seen. A person is
    // entered once, when first reached, which in a breadth-first walk is by the shortest way.
    QHash<Person *, int> depth{{start, 0}};
    std::vector<Person *> queue{start};
    for (size_t i = 0; i < queue.size(); ++i) {
        Person *p = queue[i];
        // Persons leave the queue in order of distance, so the first match has no shorter
        // connection to the start. Zero links answers the start itself; null means that nobody
        // reachable is that far away.
        if (depth.value(p) == links)
            return p;
        // Only parent and child links count: a sibling is two links away, and two partners with a
        // common child are two links apart through that child.
        for (const ObjectList &next : {p->allParents(), p->allChildren()})
            for (BaseObject *o : next) {
                auto *q = static_cast<Person *>(o);
                if (!depth.contains(q)) {
                    depth.insert(q, depth.value(p) + 1);
                    queue.push_back(q);
                }
            }
    }
    return nullptr;
}

// The relationship paths between two persons, timed; answers the time in milliseconds.
double runRelationshipPaths(const char *what, Person *start, Person *target)
{
    // Fetched before the timer starts, so any cost of getting the language stays out of the path
    // search's time.
    const LocalizationManager *language = LocalizationManager::localizationManagerForLocaleIdentifier(
        LocalizationManager::defaultLocalizationIdentifier());
    QElapsedTimer t;
    t.start();
    const auto paths = RelationshipPathFinder::pathsBetween(start, target, false, language);
    const double ms = t.nsecsElapsed() / 1e6;
    // The first path is printed as the shortest, which relies on pathsBetween answering them in
    // order of length. Without any path the line shows 0 links and a dash.
    std::printf("  relationship paths, %-26s %8.1f ms  paths %3d (cap %d)  shortest %d links: %s\n", what, ms,
                int(paths.size()), RelationshipPathFinder::MaximumPaths,
                paths.empty() ? 0 : int(paths.front().steps.size()),
                paths.empty() ? "-" : qPrintable(paths.front().kinshipName));
    return ms;
}

// The pedigree charts that walk the ancestors: each person drawn once, repeats as links.
void runPedigreeCharts(ManagedObjectContext *context, Person *person, int generations)
{
    FractalHTreeChartsBuilder hTree;
    FractalHVTreeChartsBuilder hvTree;
    FractalCircularTreeChartsBuilder circular;
    FractalSymmetricalTreeChartsBuilder symmetrical;
    FractalFractalTreeChartsBuilder fractal;
    FanChartBuilder fan;
    // Holds plain pointers to the local builders above, which outlive the loop. Another chart kind
    // that understands the "generations" key needs a builder and an entry here.
    const std::pair<const char *, BasePersonBasedChartBuilder *> builders[] = {
        {"H-tree", &hTree}, {"HV-tree", &hvTree}, {"circular tree", &circular},
        {"symmetrical tree", &symmetrical}, {"fractal tree", &fractal}, {"fan", &fan}};
    for (const auto &[name, builder] : builders) {
        // Sampled anew for each chart. The figures of the previous turn have gone out of scope by
        // then, so its chart is no longer held.
        const double before = BenchSupport::heapMegabytesInUse();
        ChartFigures f = runChart(*builder, context, person, {{"generations", generations}});
        const QString what = QStringLiteral("%1, %2 generations").arg(QString::fromLatin1(name)).arg(generations);
        print(qPrintable(what), f, before);
        // Because repeats become links, the second number should follow the first and not the
        // doubling of places per generation. The distinct persons here include the start person.
        std::printf("    distinct persons %d, boxes + links %d\n", f.snapshotPersons, f.boxes + f.links);
    }
}

// All charts share one context, and the order matters: the grafts below add persons to it, so the
// whole-tree charts at the end run over the enlarged tree. The descendant chart is kept until the
// end for drawing, PDF and storing, while the other charts are released once printed. The two out
// parameters feed the growth checks in main.
void runTree(int persons, double *descendantTotalMs, double *wholeTreeWorstMs)
{
    ManagedObjectContext context;
    SyntheticTreeOptions options;
    options.personCount = persons;
    QElapsedTimer t;
    t.start();
    SyntheticTreeGenerator::generate(&context, options);
    std::printf("\n%d persons (generated in %.1f s)\n", persons, t.elapsed() / 1000.0);
    // Both persons are picked before anything is grafted, so they come from the synthetic tree
    // itself.
    Person *deep = BenchSupport::personsWithDeepestAncestry(&context, 1).value(0);
    Person *founder = BenchSupport::founderWithMostDescendants(&context);
    // The first look-up by unique ID builds the context's index (once per open database).
    t.restart();
    // The result is not needed. Charts are given their person by unique ID, so without this call
    // the first chart's gather time would carry the cost of the index.
    context.objectForUniqueID(deep->uniqueID(), QStringLiteral("Person"));
    std::printf("  first look-up by unique ID (the context's index): %.1f ms\n",
                t.nsecsElapsed() / 1e6);

    double before = BenchSupport::heapMegabytesInUse();
    AncestorChartBuilder ancestor;
    ChartFigures a = runChart(ancestor, &context, deep, {{"generations", 10}});
    print("ancestors, 10 generations", a, before);
    // The first 10 is the number of generations, which must match the chart's so that both walk
    // the same persons; the second is the allowed ratio.
    againstPlainWalk("ancestor chart gather", a, deep, false, 10, 10);
    std::printf("    (the synthetic tree's deepest ancestry: %d distinct ancestors)\n", a.snapshotPersons - 1);
    // Released before the next chart is built, so the peak resident memory is not raised by charts
    // that are no longer needed.
    a.container.reset();

    // Real trees have full pedigrees and pedigree collapse: both grafted onto the tree.
    Person *full = BenchSupport::graftFullPedigree(&context, 10);
    before = BenchSupport::heapMegabytesInUse();
    ChartFigures fullFigures = runChart(ancestor, &context, full, {{"generations", 10}});
    print("ancestors, 10 generations, full", fullFigures, before);
    // The expected number is the sum of the places per generation: 2 + 4 + ... + 1024 = 2^11 - 2 =
    // 2046.
    std::printf("    (a full pedigree grafted: %d distinct ancestors, 2046 expected)\n",
                fullFigures.snapshotPersons - 1);
    fullFigures.container.reset();
    RoyalLinesTreeOptions royalOptions;
    // Two more than the chart shows: the last of 12 generations has 11 above it, enough for the 10
    // asked for.
    royalOptions.generations = 12;
    royalOptions.couplesPerGeneration = 16;
    const auto royal = RoyalLinesTreeGenerator::generate(&context, royalOptions);
    before = BenchSupport::heapMegabytesInUse();
    // The last list is the youngest generation, so its first person has the whole grafted pedigree
    // above them.
    ChartFigures collapsed = runChart(ancestor, &context, royal.last().first(), {{"generations", 10}});
    print("ancestors, 10 generations, collapse", collapsed, before);
    std::printf("    (a royal-style pedigree grafted: %d distinct ancestors in 2046 ancestor places)\n",
                collapsed.snapshotPersons - 1);
    collapsed.container.reset();

    before = BenchSupport::heapMegabytesInUse();
    DescendantChartBuilder descendant;
    ChartFigures d = runChart(descendant, &context, founder, {{"generations", 99}});
    print("descendants of founder, all", d, before);
    againstPlainWalk("descendant chart gather", d, founder, true, 99, 10);
    *descendantTotalMs = d.gatherMs + d.layoutMs;

    before = BenchSupport::heapMegabytesInUse();
    HourglassChartBuilder hourglass;
    // The descendant chart is still held at this point, but it was already in the heap when the
    // figure before was taken, so only the hourglass is counted.
    ChartFigures h = runChart(hourglass, &context, founder,
                              {{"ancestorGenerations", 10}, {"descendantGenerations", 99}});
    print("hourglass of the same person", h, before);
    h.container.reset();

    before = BenchSupport::heapMegabytesInUse();
    FanChartBuilder fan;
    ChartFigures fanFigures = runChart(fan, &context, deep, {{"generations", 10}});
    print("fan, 10 generations", fanFigures, before);
    fanFigures.container.reset();

    before = BenchSupport::heapMegabytesInUse();
    TreeChartBuilder tree;
    ChartFigures treeFigures = runChart(tree, &context, founder,
                                        {{"ancestorGenerations", 10}, {"descendantGenerations", 99}});
    print("tree chart of the same founder", treeFigures, before);
    treeFigures.container.reset();

    runPedigreeCharts(&context, deep, 12);
    before = BenchSupport::heapMegabytesInUse();
    GenogramChartBuilder genogram;
    ChartFigures g = runChart(genogram, &context, deep, {{"ancestorGenerations", 3}, {"descendantGenerations", 3}});
    print("genogram, 3 generations up and down", g, before);
    g.container.reset();
    // A tree in which nobody is 15 links away prints no line here.
    if (Person *far = personLinksAway(deep, 15))
        runRelationshipPaths("15 links apart", deep, far);
    std::printf("  resident %.1f MB\n", BenchSupport::residentMegabytes());

    // Drawing the whole descendant chart.
    ChartRenderer renderer(d.container.get());
    const QRectF bounds = d.container->boundsOfTopLevelObjects();
    // The renderer and the bounds are ready by now, so the time covers creating the image and
    // drawing into it.
    t.restart();
    QImage image(4000, 4000, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&image);
        // The smaller factor makes the whole chart fit. Bounds of 20000 × 5000 give 0.2 and 0.8;
        // 0.2 is taken and the drawing covers 4000 × 1000 pixels.
        const double s = std::min(4000 / bounds.width(), 4000 / bounds.height());
        // QPainter applies the transformation set last to the coordinates first: the chart's top
        // left corner is moved to the origin in chart points, then scaled. In the reverse order
        // the shift would count in pixels and the chart would be displaced.
        p.scale(s, s);
        p.translate(-bounds.topLeft());
        renderer.draw(&p);
    }
    std::printf("  whole descendant chart (%.0f × %.0f points) to a 4000 × 4000 image: %.1f ms\n",
                bounds.width(), bounds.height(), t.nsecsElapsed() / 1e6);
    ChartsPDFCGContextViewerConfiguration pdfConfiguration;
    ChartsPDFCGContextViewer pdf(d.container, &pdfConfiguration);
    t.restart();
    // The callback writes to this local variable by reference and it is read right after generate
    // returns, so the measurement counts on the callback having run by then. An empty list of
    // documents gives 0 bytes.
    qint64 pdfBytes = 0;
    pdf.generate([&](const Error &, const QList<QByteArray> &docs) {
        pdfBytes = docs.isEmpty() ? 0 : docs.first().size();
    });
    std::printf("  whole descendant chart to PDF: %.1f ms (%.1f MB)\n", t.nsecsElapsed() / 1e6,
                pdfBytes / 1048576.0);
    // A window-sized repaint at 100 % around the root.
    const QPointF centre = d.container->findObjectToUseAsRoot()->frame().center();
    // Created once for all repaints, so allocating the picture is not part of their times.
    QImage window(1400, 900, QImage::Format_ARGB32_Premultiplied);
    double worst = 0;
    for (int i = 0; i < 20; ++i) {
        // The first region is centred on the root, as 700 and 450 are half the window. Each step
        // moves 300 right and 40 down, so the twentieth starts 5000 to the right of the root's
        // centre and 310 below it.
        const QRectF region(centre + QPointF(i * 300 - 700, i * 40 - 450), QSizeF(1400, 900));
        t.restart();
        QPainter p(&window);
        p.translate(-region.topLeft());
        renderer.draw(&p, region);
        // Ended explicitly so that finishing the painting falls inside the measured time; the
        // destructor would do it only after the time had been read.
        p.end();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
    }
    std::printf("  window-sized repaint (1400 × 900 at 100 %%), worst of 20: %.2f ms\n", worst);
    t.restart();
    const QByteArray stored = d.container->serialize();
    // Saved before the timer is restarted for reading back, since both times are printed in one
    // line.
    const double writeMs = t.nsecsElapsed() / 1e6;
    t.restart();
    Error error;
    auto read = ChartCompositorObjectsContainer::deserializeFromData(stored, &error);
    std::printf("  descendant chart stored: %.1f ms (%.1f MB), read back: %.1f ms (%d objects)\n",
                writeMs, stored.size() / 1048576.0, t.nsecsElapsed() / 1e6, read->objectsCount());
    *wholeTreeWorstMs = runWholeTreeCharts(&context);
}

void runRoyalLines()
{
    ManagedObjectContext context;
    RoyalLinesTreeOptions options;
    // The last of 32 generations has 31 above it, so the 30 generations of the chart are covered.
    // The tree is separate from those of runTree and has its own context.
    options.generations = 32;
    options.couplesPerGeneration = 16;
    const auto generations = RoyalLinesTreeGenerator::generate(&context, options);
    AncestorChartBuilder ancestor;
    const double before = BenchSupport::heapMegabytesInUse();
    ChartFigures f = runChart(ancestor, &context, generations.last().first(), {{"generations", 30}});
    std::printf("\nroyal lines, %d persons in %d generations\n",
                int(context.allPersonsInContext().size()), int(generations.size()));
    print("ancestors, 30 generations", f, before);
    // The ratio shows how well repeated ancestors are folded: 1500 boxes and links for 1000
    // distinct ancestors print 1.50. The lower bound of 1 avoids a division by zero.
    std::printf("  distinct ancestors gathered %d; boxes + links %d (%.2f × the distinct ancestors; "
                "a naive walk: 2^30)\n",
                f.snapshotPersons - 1, f.boxes + f.links,
                double(f.boxes + f.links) / std::max(1, f.snapshotPersons - 1));
    // The same person and depth as the ancestor chart above, for the other pedigree layouts. Any
    // that drew repeats in full would face a number of places doubling with each of the 30
    // generations.
    runPedigreeCharts(&context, generations.last().first(), 30);
    runRelationshipPaths("last generation cousins", generations.last().first(), generations.last().last());
    // A founder and one of the last generation: descended in countless ways, so the path cap is reached.
    runRelationshipPaths("founder to descendant", generations.last().first(), generations.first().first());
    std::printf("  resident %.1f MB\n", BenchSupport::residentMegabytes());
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the application object, which chooses its platform when constructed; a
    // platform set by the caller is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchSupport::headline("bench_charts: chart gathering against a plain breadth-first walk of the same persons; "
                           "whole-tree and descendant charts against ten times fewer persons; drawing, PDF, storing");
    registerChartConfigurationClasses();
    QList<int> sizes;
    // Taken from the application instead of argv, because Qt removes the options it handles
    // itself. The first entry is the program's name.
    for (const QString &arg : app.arguments().mid(1))
        sizes << arg.toInt();
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    // Filled in the order of the sizes, so the first and last entries belong to the first and last
    // size in the checks below.
    std::vector<double> descendantTimes, wholeTreeTimes;
    for (int persons : sizes) {
        double ms = 0, wholeTreeMs = 0;
        runTree(persons, &ms, &wholeTreeMs);
        descendantTimes.push_back(ms);
        wholeTreeTimes.push_back(wholeTreeMs);
    }
    // Ten times the persons: at most 12 times the time.
    if (wholeTreeTimes.size() >= 2) {
        // Compares the last size with the first, whatever lies between. For sizes ten times apart,
        // like the defaults, linear work gives about 10x and quadratic work about 100x, so 12
        // leaves room for noise only. The lower bound keeps a first time of zero from being
        // divided by.
        const double ratio = wholeTreeTimes.back() / std::max(0.001, wholeTreeTimes.front());
        std::printf("\nslowest distribution or statistics kind, %d against %d persons: %.2fx (at most 12x: %s)\n",
                    sizes.back(), sizes.front(), ratio,
                    BenchSupport::atMost(ratio, 12, "whole-tree charts against the tree size"));
    }
    // With a single size there is nothing to compare, so neither growth check runs.
    if (descendantTimes.size() >= 2) {
        const double ratio = descendantTimes.back() / descendantTimes.front();
        std::printf("\nfull descendant chart, %d against %d persons: %.2fx (at most 12x: %s)\n",
                    sizes.back(), sizes.front(), ratio,
                    BenchSupport::atMost(ratio, 12, "descendant chart against the tree size"));
    }
    // Its tree does not depend on the sizes asked for, so it runs once, after all of them.
    runRoyalLines();
    return BenchSupport::finish();
}
