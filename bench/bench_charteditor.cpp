// Chart editor benchmark: the descendant chart of the founder with most descendants on
// synthetic trees, readied for editing, then the editor's whole-chart operations timed: select
// every box, align them (one undo step) and undo it, move them all, bring them to the front,
// fit the background around the chart, snap everything to the grid, re-index for drawing and
// hit tests, and store and read back the edited chart.
//   bench_charteditor [persons ...]      default: 10000 100000

#include "core/charts/BackgroundGeneratorChartCompositorObject.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartRenderer.h"
#include "core/charts/ChartsEditor.h"
#include "core/charts/DescendantChartBuilder.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"

#include "support/BenchSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QUndoStack>

#include <atomic>
#include <cstdio>

using namespace BenchSupport;

namespace {

// Runs the work once, on the calling thread, and answers wall-clock milliseconds with fractions.
// Anything the work leaves for the event loop is not counted.
double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Gathers and lays out in one go on the calling thread, untimed here. The answer is null when
// gathering yields no input, which the caller reports as "no chart".
std::shared_ptr<ChartCompositorObjectsContainer> descendantChart(ManagedObjectContext *context, Person *person)
{
    DescendantChartBuilder builder;
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder.configurationClassName()));
    configuration->setValue(BasePersonBasedChartBuilderConfiguration::PersonKey, person->uniqueID());
    // A depth limit meant to take in all the descendants; the chart benchmark uses the same number
    // for its full descendant chart.
    configuration->setValue(QStringLiteral("generations"), 99);
    builder.setConfiguration(configuration.get());
    Error error;
    auto input = builder.gatherBuildInput(context, &error);
    if (!input)
        return nullptr;
    // Nothing sets this flag, so the layout is never asked to stop early.
    std::atomic_bool cancelled{false};
    std::shared_ptr<ChartCompositorObjectsContainer> container = builder.buildContainer(*input, cancelled);
    // The configuration was declared after the builder and is therefore destroyed first. Detaching
    // it here keeps the builder from holding a dangling pointer while it is destroyed itself.
    builder.setConfiguration(nullptr);
    return container;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_charteditor: the chart editor's whole-chart operations on the founder's descendant chart (figures, no baseline)");
    // An already chosen platform is kept. The check has to come before the application object,
    // which loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Configurations are created from a class name further down, so the classes are registered
    // before the first chart is built.
    registerChartConfigurationClasses();
    // Each size gets its own context, which is gone before the next size starts. A size without a
    // chart is reported and skipped, and the others still run.
    for (int persons : treeSizesFromArguments(argc, argv)) {
        ManagedObjectContext context;
        SyntheticTreeOptions options;
        options.personCount = persons;
        SyntheticTreeGenerator::generate(&context, options);
        context.processPendingChanges();
        Person *founder = founderWithMostDescendants(&context);
        auto chart = founder ? descendantChart(&context, founder) : nullptr;
        if (!chart) {
            std::printf("%d persons: no chart\n", persons);
            continue;
        }
        const int boxes = chart->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable().size();
        ChartsEditor editor;
        // The chart is readied before the editor receives it and before the list of boxes is
        // taken. These steps stay outside the timed lines, so the figures cover the operations
        // alone.
        chart->prepareForEditing();
        editor.setChartCompositorObjectsContainer(chart);
        // What a rubber band over the whole chart selects: every box.
        const QList<BaseChartCompositorObject *> all =
            chart->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable().values();
        std::printf("%d persons: descendant chart of %d boxes, %d objects\n", persons, boxes, chart->objectsCount());
        // Each timed call runs while the arguments of printf are evaluated, so its line appears
        // once the operation has ended. The selection made here stays in force for the move below.
        std::printf("  select all %5d boxes            %8.1f ms\n", int(all.size()),
                    timed([&] { editor.setSelectedObjects(all); }));
        std::printf("  align left edges                 %8.1f ms\n",
                    timed([&] { editor.performAlignMode(ChartsEditor::AlignLeftEdges, all); }));
        // Undoes whatever is on top of the undo stack, so it must directly follow the alignment.
        // An undoable operation put between the two would be undone and timed instead.
        std::printf("  undo the alignment               %8.1f ms\n", timed([&] { chart->undoStack()->undo(); }));
        // Works on the editor's current selection rather than on a list passed in, so it depends
        // on the select step above.
        std::printf("  move everything                  %8.1f ms\n",
                    timed([&] { editor.moveSelectedObjectsByDelta(QPointF(13, 7)); }));
        std::printf("  bring everything to the front    %8.1f ms\n",
                    timed([&] { chart->bringSubObjectsToFront(all); }));
        std::printf("  fit the background               %8.1f ms\n",
                    timed([&] { editor.getOrUpdateBackgroundGeneratorChartCompositorObjectForEdit(); }));
        std::printf("  snap to the grid                 %8.1f ms\n", timed([&] {
                        chart->performRealignmentMode(ChartCompositorObjectsContainer::SnapToGridRealignmentMode);
                    }));
        // Constructed outside the timed call, after all the edits, so only the re-indexing of the
        // edited chart is measured.
        ChartRenderer renderer(chart.get());
        std::printf("  re-index for drawing             %8.1f ms\n", timed([&] { renderer.invalidate(); }));
        QByteArray data;
        // Timed in a statement of its own because C++ leaves the order of function arguments open:
        // within one printf, data.size() could be read before the chart had been stored.
        const double storeMs = timed([&] { data = chart->serialize(); });
        // Megabytes are decimal here, 1e6 bytes each, while the chart benchmark divides by 1048576
        // for its stored size.
        std::printf("  store the edited chart           %8.1f ms (%.1f MB)\n", storeMs, data.size() / 1e6);
        // The chart read back is discarded, so this line gives a time only.
        std::printf("  read it back                     %8.1f ms\n", timed([&] {
                        Error error;
                        ChartCompositorObjectsContainer::deserializeFromData(data, &error);
                    }));
        std::printf("  undo steps kept: %d; resident %.0f MB\n", int(chart->undoStack()->count()), residentMegabytes());
        // The editor goes first, since it still refers to the chart and to the objects selected in
        // it.
        editor.teardown();
        chart->teardown();
    }
    return 0;
}
